// The dimension functions as a user drives them: snapped clicks, pointer
// moves, typed distances and Esc through the window's handlers. Each commit
// is checked against its stored row redrawn, line by line and text by text.
#include "dimensions/dimension_functions.h"
#include "dimensions/function_memory.h"
#include "support/undo_step.h"

#include "core/entry_typing.h"
#include "dimensions/placing.h"
#include "display/primitives.h"
#include "display/redraw.h"
#include "display/view.h"
#include "model/kinds/dimension_text.h"
#include "model/kinds/leader.h"
#include "model/kinds/text.h"
#include "model/object_table.h"
#include "support/rows.h"
#include "support/scenario.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace pel;
using namespace pel::test;

namespace {

struct Dims : Scenario {
    Dims() {
        s.settings.arrowSize = 10;
        s.settings.arrowStyle = 2;
        s.ui.settsColour = s.settings.currentColour = Colour::Red;
        // The origin in the middle of the view, nothing culled.
        pic.setScale({-1000, -1000, 2000, 2000});
        updateViewBox(s);
    }
    void line(float x1, float y1, float x2, float y2) {
        appendLineWithAttributes(s, x1, y1, x2, y2, 0, Colour::Green, 0);
        commitNewRow(s);
        closeUndoStep(s);
    }
    void circle(float cx, float cy, float r) {
        DrawingObject& o = newRow(s);
        o.kind = Kind::Circle, o.status = Status::On, o.x1 = cx, o.y1 = cy, o.radius = r;
        commitNewRow(s);
        closeUndoStep(s);
    }
    // A press with the point snap parked, as the Ctrl key parks it.
    void snapPress(float x, float y) {
        key(Key::Ctrl);
        press(x, y);
    }
    void typeEntry(const std::string& text) {
        for (char ch : text) entryKey(s, static_cast<unsigned char>(ch));
        entryKey(s, Key::Enter);
    }
    const DrawingObject& last() const { return s.objects[s.objects.nextObjectIndex - 1]; }

    struct Picture {
        std::vector<SurfaceCall> lines, arcs, texts;
    };
    // What was drawn after the last restore of the clean picture.
    Picture sinceRestore() const {
        Picture p;
        for (const SurfaceCall& c : pic.calls) {
            if (c.kind == SurfaceCall::FromBacking) p = {};
            if (c.kind == SurfaceCall::Line) p.lines.push_back(c);
            if (c.kind == SurfaceCall::Arc || c.kind == SurfaceCall::Circle) p.arcs.push_back(c);
            // An empty text shows nothing, however it is drawn.
            if (c.kind == SurfaceCall::Text && !c.text.empty()) p.texts.push_back(c);
        }
        return p;
    }
    // The last row alone, redrawn.
    Picture redrawnLast() {
        const int32_t row = s.objects.nextObjectIndex - 1;
        std::vector<Status> kept;
        for (int32_t i = 1; i < row; ++i) {
            kept.push_back(s.objects[i].status);
            s.objects[i].status = Status::Off;
        }
        pic.clear();
        redrawAll(s);
        for (int32_t i = 1; i < row; ++i) s.objects[i].status = kept[static_cast<size_t>(i - 1)];
        return sinceRestore();
    }
};

void expectSamePicture(const Dims::Picture& drawn, const Dims::Picture& redrawn) {
    ASSERT_EQ(drawn.lines.size(), redrawn.lines.size());
    for (size_t i = 0; i < drawn.lines.size(); ++i) {
        const SurfaceCall &a = drawn.lines[i], &b = redrawn.lines[i];
        EXPECT_FLOAT_EQ(a.x1, b.x1) << "line " << i;
        EXPECT_FLOAT_EQ(a.y1, b.y1) << "line " << i;
        EXPECT_FLOAT_EQ(a.x2, b.x2) << "line " << i;
        EXPECT_FLOAT_EQ(a.y2, b.y2) << "line " << i;
        EXPECT_EQ(a.colour, b.colour);
        EXPECT_EQ(a.style, b.style);
    }
    ASSERT_EQ(drawn.arcs.size(), redrawn.arcs.size());
    for (size_t i = 0; i < drawn.arcs.size(); ++i) {
        EXPECT_FLOAT_EQ(drawn.arcs[i].x2, redrawn.arcs[i].x2);
        EXPECT_DOUBLE_EQ(drawn.arcs[i].a1, redrawn.arcs[i].a1);
        EXPECT_DOUBLE_EQ(drawn.arcs[i].a2, redrawn.arcs[i].a2);
    }
    ASSERT_EQ(drawn.texts.size(), redrawn.texts.size());
    for (size_t i = 0; i < drawn.texts.size(); ++i) {
        const SurfaceCall &a = drawn.texts[i], &b = redrawn.texts[i];
        EXPECT_EQ(a.text, b.text);
        EXPECT_FLOAT_EQ(a.x1, b.x1);
        EXPECT_FLOAT_EQ(a.y1, b.y1);
        EXPECT_DOUBLE_EQ(a.a1, b.a1);
        EXPECT_DOUBLE_EQ(a.fontSize, b.fontSize);
        EXPECT_EQ(a.fontName, b.fontName);
        EXPECT_EQ(a.colour, b.colour);
    }
}

// A dimension of M1 = (0, 0) and M2 = (150, 0), the offset point 40 above M2.
struct OrthoDims : Dims {
    OrthoDims() {
        line(0, 0, 150, 0);
        line(150, 0, 300, 0);
        command("funkdo");
    }
    void measure() {
        snapPress(1, 1);
        snapPress(149, -1);
    }
    // The offset point was refused for `why`: nothing kept beyond `rowsBefore`,
    // and the offset point asked again.
    void expectOffsetAskedAgain(const char* why, int32_t rowsBefore) {
        EXPECT_EQ(rows(), rowsBefore);
        EXPECT_EQ(s.cmd.step, 2);
        EXPECT_EQ(s.cmd.stepPrompt, "(Enter off-set point:)");
        EXPECT_EQ(s.ui.entry, why);
    }
    void place() {
        measure();
        move(150, -40);
        pic.clear();
        press(150, -40);
    }
};

} // namespace

TEST(OrthoDimension, TwoSnappedPointsAndAnOffsetStoreTheDimensionAsItWasDrawn) {
    OrthoDims t;
    t.measure();
    EXPECT_EQ(t.s.cmd.stepPrompt, "(Enter off-set point:)");
    t.pic.clear();
    t.move(151, -40); // squared above M2
    const Dims::Picture rubber = t.sinceRestore();
    EXPECT_EQ(rubber.lines.size(), 7u) << "extension lines, dimension line, two open heads";
    ASSERT_EQ(rubber.texts.size(), 1u);
    EXPECT_EQ(rubber.texts[0].text, "1'-0 1/2\"");
    EXPECT_EQ(rubber.lines[0].colour, Colour::White);
    EXPECT_EQ(rubber.lines[0].style, PenStyle::Dot);

    t.move(150, -40);
    t.pic.clear();
    t.press(150, -40);
    ASSERT_EQ(t.rows(), 3);
    const DrawingObject& o = t.last();
    EXPECT_EQ(o.kind, Kind::OrthoDimension);
    EXPECT_EQ(o.text, "1'-0 1/2\"");
    EXPECT_EQ((std::array{o.x1, o.y1, o.x2, o.y2}), (std::array<float, 4>{0, 0, 150, 0}));
    EXPECT_EQ((std::array{o.x3, o.y3, o.x4, o.y4}), (std::array<float, 4>{150, -40, 0, -40}));
    EXPECT_EQ(o.startAngle, 0);
    EXPECT_EQ(o.arrowStyle, 2);
    EXPECT_EQ(o.arrowSize, 10);
    EXPECT_EQ(o.endAngle, 10);
    EXPECT_EQ(o.colour, Colour::Red);
    EXPECT_EQ(o.lineStyle, 0);
    EXPECT_NEAR(o.y5, -40 - 17.5, 1e-3) << "the text stands 1.75 arrow sizes above the line";
    EXPECT_EQ(t.s.cmd.step, 3);
    EXPECT_EQ(t.s.cmd.anchorX, 150);

    const Dims::Picture drawn = t.sinceRestore();
    EXPECT_EQ(drawn.lines[0].colour, Colour::Red);
    EXPECT_EQ(drawn.lines[0].style, PenStyle::Solid);
    EXPECT_TRUE(t.pic.has(SurfaceCall::ToBacking)) << "the dimension belongs to the clean picture";
    expectSamePicture(drawn, t.redrawnLast());
}

TEST(OrthoDimension, UnsnappedPointsStartAgainAndZeroLengthsAreNotKept) {
    OrthoDims t;
    t.press(1, 1);
    EXPECT_EQ(t.s.cmd.step, 0);
    EXPECT_EQ(t.s.cmd.stepPrompt, "(Enter first dimension point:)");
    t.snapPress(1, 1);
    t.press(149, 1);
    EXPECT_EQ(t.s.cmd.step, 0) << "the second point needs a snap too";

    // An offset point squared onto the line of the measured points: "0" in
    // feet and inches. Nothing is kept, the user is told why, and the next
    // click is taken as the offset point.
    t.measure();
    t.move(300, 0);
    t.press(300, 0);
    t.expectOffsetAskedAgain(OffsetSquaredInLineMessage, 2);
    t.move(150, -40);
    t.press(150, -40);
    ASSERT_EQ(t.rows(), 3);
    EXPECT_EQ(DimensionTextFields{t.last()}.string(), "1'-0 1/2\"");
    EXPECT_EQ(t.s.ui.entry, "");
}

// A dimension that would measure nothing is refused in every number style,
// commas or not, whether its offset point is clicked or typed: no row, no
// undo step, and the offset point is asked again. Squared there from a
// sideways pointer, the words say what squared it and where to give it.
TEST(OrthoDimension, AnOffsetInLineWithTheMeasuredPointsIsRefusedInEveryNumberStyle) {
    struct Style {
        const char* units;
        int16_t comma;
    };
    const Style styles[] = {{"us", 0}, {"2f", 0}, {"3i", 0}, {"br", 0}, {"cm", 0}, {"mm", 0},
                            {"us", 1}, {"2f", 1}, {"3i", 1}, {"br", 1}, {"cm", 1}, {"mm", 1}};
    for (const Style& style : styles) {
        for (const bool typed : {false, true}) {
            SCOPED_TRACE(std::string(style.units) + (style.comma ? " with commas" : "") +
                         (typed ? ", typed offset" : ", clicked offset"));
            OrthoDims t;
            t.s.settings.unitsCode = style.units;
            t.s.settings.commaMetric = style.comma;
            t.measure();
            const int32_t undoAt = t.s.undo.undoPosition;
            if (typed) {
                t.move(300, -5); // the pointer's sector: right, along the line
                enterInBox(t.s, "40");
            } else {
                // Above the middle of the line, more sideways than up from
                // the second point: squared onto the line.
                t.move(75, -40);
                t.press(75, -40);
            }
            t.expectOffsetAskedAgain(OffsetSquaredInLineMessage, 2);
            EXPECT_EQ(t.s.undo.undoPosition, undoAt);

            // Given above the second point, the same dimension is kept.
            t.move(150, -40);
            t.press(150, -40);
            EXPECT_EQ(t.rows(), 3);
        }
    }
}

// In line for another reason than the squaring, the words say only that.
TEST(OrthoDimension, AnOffsetInLineNotBySquaringSaysSoWithoutOrtho) {
    // Measured points one above the other, the offset squared straight up
    // from the second: giving it above or below would not help.
    {
        OrthoDims t;
        t.line(0, -300, 0, 0);
        t.s.settings.unitsCode = "br";
        t.snapPress(1, -299);
        t.snapPress(1, -1);
        t.move(3, -60);
        t.press(3, -60);
        t.expectOffsetAskedAgain(OffsetInLineMessage, 3);
    }
    // A snapped offset point on the measured line is not squared.
    {
        OrthoDims t;
        t.s.settings.unitsCode = "mm";
        t.measure();
        t.move(300, -5);
        t.snapPress(299, 1);
        t.expectOffsetAskedAgain(OffsetInLineMessage, 2);
    }
}

// The function squares its offset point with Ortho on or off: the words name
// Ortho only when it is on, never send the user to turn it off (which would
// change nothing), and their advice, followed, places the dimension.
TEST(OrthoDimension, ARefusedSidewaysOffsetNamesOnlyTheCauseThatHoldsAndAdviceThatHelps) {
    struct Case {
        bool ortho;
        const char* words;
    };
    const Case cases[] = {
        {true, "Ortho squared the offset point onto the measured line: give it straight above or below the second "
               "point."},
        {false, "The offset point lies more to the side of the second point than above or below it, so the "
                "dimension squares it onto the measured line: give it straight above or below the second point."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ortho ? "Ortho on" : "Ortho off");
        OrthoDims t;
        t.s.settings.unitsCode = "mm";
        if (!c.ortho) t.command("Command8");
        ASSERT_EQ(t.s.cmd.ortho, c.ortho);
        t.measure();
        t.move(75, -40);
        t.press(75, -40);
        t.expectOffsetAskedAgain(c.words, 2);
        EXPECT_EQ(t.s.ui.entry.find("turn Ortho off"), std::string::npos);

        // Straight above the second point, as the words say.
        t.move(150, -40);
        t.press(150, -40);
        ASSERT_EQ(t.rows(), 3);
        EXPECT_EQ(DimensionTextFields{t.last()}.string(), "317.743 mm");
    }
}

// Only a length with no digit but 0 reads as nothing: a dimension of a few
// millimetres, or a few tenths of a metre, each digit once, is kept as it
// reads.
TEST(OrthoDimension, ADimensionReadingAnyDigitButZeroIsKept) {
    for (int digit = 1; digit <= 9; ++digit) {
        for (const bool metres : {false, true}) {
            const std::string reads = metres ? "0." + std::to_string(digit) + " m" : std::to_string(digit) + " mm";
            SCOPED_TRACE(reads);
            Dims t;
            t.s.settings.unitsCode = metres ? "br" : "mm";
            const float length = static_cast<float>(digit * (metres ? 472.08 / 10 : 472.08 / 1000));
            t.line(0, 0, length, 0);
            t.command("funkdo");
            t.snapPress(0, 0);
            t.snapPress(length, 0);
            t.move(length, -40);
            t.press(length, -40);
            ASSERT_EQ(t.rows(), 2) << t.s.ui.entry;
            EXPECT_EQ(DimensionTextFields{t.last()}.string(), reads);
            EXPECT_EQ(t.s.ui.entry, "");
        }
    }
}

// A chained point in line with the last extension line adds nothing: the link
// is refused aloud, no row and no undo step, and the chain goes on from the
// link before at the next point further along.
TEST(OrthoDimension, AChainedLinkOfNoLengthIsRefusedAloudAndTheChainGoesOn) {
    for (const char* units : {"us", "mm"}) {
        SCOPED_TRACE(units);
        OrthoDims t;
        t.s.settings.unitsCode = units;
        t.line(150, 300, 160, 300);
        t.place();
        ASSERT_EQ(t.last().kind, Kind::OrthoDimension);
        const int32_t rows = t.rows(), undoAt = t.s.undo.undoPosition;

        t.snapPress(151, 299); // straight below the second point: on its extension line
        EXPECT_EQ(t.rows(), rows);
        EXPECT_EQ(t.s.undo.undoPosition, undoAt);
        EXPECT_EQ(t.s.ui.entry, ChainedInLineMessage);
        EXPECT_EQ(t.s.cmd.step, 3);
        EXPECT_EQ(t.s.cmd.stepPrompt, "(Enter next dimension point:)");

        t.snapPress(299, 1);
        ASSERT_EQ(t.rows(), rows + 1);
        const DrawingObject& link = t.last();
        EXPECT_EQ((std::array{link.x4, link.y4, link.x3, link.y3}), (std::array<float, 4>{150, -40, 300, -40}))
            << "from where the first dimension ended";
        EXPECT_EQ(t.s.ui.entry, "");
    }
}

TEST(OrthoDimension, ChainsKeepTheFirstTextAngleAndEachIsOneUndo) {
    OrthoDims t;
    t.line(0, 0, 0, -300);
    t.line(0, 100, 10, 100);
    // A vertical first dimension, its line left of the points, reads upward.
    t.snapPress(1, -299);
    t.snapPress(1, -1);
    t.move(-40, 0);
    t.press(-40, 0);
    ASSERT_EQ(t.rows(), 5);
    EXPECT_NEAR(t.last().startAngle, 90, 1e-4);
    EXPECT_EQ(dimensionMemory(t.s).orthoDimension.textFlip, 2) << "drawn downward, read the other way";

    // Onward: from where the first ended, on the same line.
    t.snapPress(1, 101);
    ASSERT_EQ(t.rows(), 6);
    const DrawingObject onward = t.last();
    EXPECT_EQ((std::array{onward.x4, onward.y4, onward.x3, onward.y3}), (std::array<float, 4>{-40, 0, -40, 100}));
    EXPECT_NEAR(onward.startAngle, 90, 1e-4);
    EXPECT_NEAR(onward.x5, -40 - 17.5, 1e-3) << "its text on the same side";

    // Turning back: the other way along the line, the reading kept.
    t.snapPress(149, 1);
    ASSERT_EQ(t.rows(), 7);
    EXPECT_EQ((std::array{t.last().x4, t.last().y4, t.last().x3, t.last().y3}),
              (std::array<float, 4>{-40, 100, -40, 0}));
    EXPECT_NEAR(t.last().startAngle, 90, 1e-4);
    EXPECT_EQ(dimensionMemory(t.s).orthoDimension.textFlip, 2);
    // Placed from the same end as before, which now lies at the line's start,
    // the text stands clear on the line's other side, still reading upward.
    EXPECT_NEAR(t.last().x5, -40 + 17.5, 1e-3);

    t.command("undu");
    EXPECT_EQ(t.last().status, Status::Out) << "one Undo removes the last link only";
    EXPECT_EQ(t.s.objects[6].status, Status::On);
}

TEST(OrthoDimension, ATypedDistanceAtTheOffsetStepSetsTheLine) {
    OrthoDims t;
    t.measure();
    t.move(150, -5);       // the pointer's sector: up
    enterInBox(t.s, "40"); // inches
    ASSERT_EQ(t.rows(), 3);
    EXPECT_EQ(t.last().y3, -480);
    EXPECT_EQ(t.last().y4, -480);

    t.command("funkdo");
    enterInBox(t.s, "40");
    EXPECT_EQ(t.s.cmd.step, 0) << "a typed first point carries no snap";
}

TEST(OrthoDimension, AFullDrawingTakesNothingAndStartsAgain) {
    OrthoDims t;
    t.measure();
    t.move(150, -40);
    t.s.objects.nextObjectIndex = ObjectTable::MaxObjects + 1;
    const int32_t undoAt = t.s.undo.undoPosition;
    t.app.dialogs.messageAnswers.push_back(MsgResult::Ok);
    t.press(150, -40);
    ASSERT_EQ(t.app.dialogs.messages.size(), 1u);
    EXPECT_EQ(t.app.dialogs.messages[0].text, DrawingFullMessage);
    EXPECT_EQ(t.s.objects.nextObjectIndex, ObjectTable::MaxObjects + 1);
    EXPECT_EQ(t.s.undo.undoPosition, undoAt);
    EXPECT_EQ(t.s.cmd.step, 0);
    EXPECT_EQ(t.s.cmd.stepPrompt, "(Enter first dimension point:)");
}

// With the largest arrow size a dimension or leader placed far out would
// pass the coordinate bound: the user is told, nothing is stored, and only
// the last click is to be given again.
TEST(OrthoDimension, OneNoDrawingCouldHoldIsRefusedAloudAndItsLineCanBePlacedAgain) {
    OrthoDims t;
    t.s.settings.arrowSize = 2.4e8f;
    t.measure();
    const int32_t undoAt = t.s.undo.undoPosition;
    t.app.dialogs.messageAnswers.push_back(MsgResult::Ok);
    t.move(150, -8e8f);
    t.press(150, -8e8f); // its text would stand 1.75 arrow sizes further up
    ASSERT_EQ(t.app.dialogs.messages.size(), 1u);
    EXPECT_EQ(t.app.dialogs.messages[0].text, DimensionBeyondBoundMessage);
    EXPECT_EQ(t.rows(), 2);
    EXPECT_EQ(t.s.undo.undoPosition, undoAt);
    EXPECT_EQ(t.s.cmd.step, 2) << "the two measured points stay";
    t.move(150, -40);
    t.press(150, -40);
    ASSERT_EQ(t.rows(), 3);
    EXPECT_EQ(t.last().kind, Kind::OrthoDimension);
    EXPECT_EQ((std::array{t.last().x1, t.last().y1, t.last().x2, t.last().y2}), (std::array<float, 4>{0, 0, 150, 0}));
}

TEST(Leader, OneNoDrawingCouldHoldIsRefusedAloudAndItsSideCanBeGivenAgain) {
    Dims t;
    t.s.settings.arrowSize = 2.4e8f;
    t.command("funkdl");
    t.typeEntry("NOTE");
    t.press(10, 10);
    t.move(8e8f, -100);
    t.press(8e8f, -100);
    t.app.dialogs.messageAnswers.push_back(MsgResult::Ok);
    t.move(9e8f, -100);
    t.press(9e8f, -100); // the shoulder and text to the right would pass the bound
    ASSERT_EQ(t.app.dialogs.messages.size(), 1u);
    EXPECT_EQ(t.app.dialogs.messages[0].text, LeaderBeyondBoundMessage);
    EXPECT_EQ(t.rows(), 0);
    EXPECT_EQ(t.s.cmd.step, 3) << "tip, elbow and text stay";
    t.move(7e8f, -100);
    t.press(7e8f, -100);
    ASSERT_EQ(t.rows(), 1);
    EXPECT_EQ(t.last().text, "NOTE");
    EXPECT_EQ(t.last().x1, 10);
    EXPECT_EQ(t.last().x3, 8e8f - 2.4e8f) << "the shoulder runs left";
}

TEST(RadialDimension, PickedCircleAndElbowStoreTheRadiusAsDrawn) {
    Dims t;
    t.circle(0, 0, 100);
    t.line(300, 300, 400, 300);
    t.command("funkdr");
    t.press(301, 301);
    EXPECT_EQ(t.s.cmd.step, 0) << "a line is no circle";
    EXPECT_EQ(t.s.cmd.stepPrompt, "(Click near circle or arc:)");

    t.press(100, 1);
    EXPECT_EQ(t.s.cmd.stepPrompt, "(Enter shoulder point:)");
    t.move(200, -100);
    EXPECT_EQ(t.sinceRestore().lines.size(), 8u) << "line, open head, shoulder and the centre cross";
    t.pic.clear();
    t.press(200, -100);
    ASSERT_EQ(t.rows(), 3);
    const DrawingObject& o = t.last();
    EXPECT_EQ(o.kind, Kind::RadialDimension);
    EXPECT_NE(o.text.find(" R"), std::string::npos) << o.text;
    EXPECT_NEAR(o.x4, 100 * 2 / std::sqrt(5.0), 1e-3);
    EXPECT_NEAR(o.y4, -100 / std::sqrt(5.0), 1e-3);
    EXPECT_EQ((std::array{o.x3, o.y3, o.x5, o.y5}), (std::array<float, 4>{210, -100, 212, -106.25f}));
    EXPECT_EQ(t.s.cmd.step, 0);
    expectSamePicture(t.sinceRestore(), t.redrawnLast());

    // An elbow on the centre: the tip falls on the centre, nothing is NaN.
    t.press(100, 1);
    t.move(0, 0);
    t.press(0, 0);
    ASSERT_EQ(t.rows(), 4);
    EXPECT_EQ(t.last().x4, 0);
    EXPECT_EQ(t.last().y4, 0);
    t.command("undu");
    EXPECT_EQ(t.last().status, Status::Out);
    EXPECT_EQ(t.s.objects[3].status, Status::On);
}

TEST(Leader, TextFirstThenTipElbowAndSide) {
    Dims t;
    t.command("funkdl");
    EXPECT_EQ(t.s.ui.focus, Focus::Entry);
    t.typeEntry("SEE NOTE");
    EXPECT_EQ(t.s.cmd.stepPrompt, "(Enter beginning point of leader:)");
    t.press(10, 10);
    t.move(100, -100);
    t.press(100, -100);
    t.move(50, -100); // left of the elbow
    const Dims::Picture rubber = t.sinceRestore();
    ASSERT_EQ(rubber.texts.size(), 1u);
    t.pic.clear();
    t.press(50, -100);
    ASSERT_EQ(t.rows(), 1);
    const DrawingObject& o = t.last();
    EXPECT_EQ(o.kind, Kind::Leader);
    EXPECT_EQ(o.text, "SEE NOTE");
    EXPECT_EQ(o.x3, 90) << "the shoulder runs left";
    const float width = measureTextWidth(t.s, "", 10, "SEE NOTE");
    const DimensionTextFields text{o};
    EXPECT_NEAR(text.point().x, 100 - 12 - width, 1e-3) << "the text ends 1.2 arrow sizes left of the elbow";
    EXPECT_EQ(text.point().y, -106.25f) << "the text stands an arrow size over 1.6 above the elbow";
    EXPECT_EQ(t.s.ui.focus, Focus::Entry);
    EXPECT_EQ(t.s.cmd.stepPrompt, "(Enter leader text:)");
    expectSamePicture(t.sinceRestore(), t.redrawnLast());

    // Esc before the side is given keeps nothing of the next leader.
    t.typeEntry("OTHER");
    t.press(10, 10);
    t.press(100, -100);
    t.esc();
    EXPECT_EQ(t.rows(), 1);
    EXPECT_EQ(t.s.cmd.step, 0);
    EXPECT_EQ(t.s.ui.focus, Focus::Entry);
}

// Zoom All while a leader is placed draws its text again at the tip, level
// as the leader places it however the drawing's own texts turn, and the tip
// stays where it was given, not at the pixel the text was drawn from.
TEST(Leader, ZoomAllMidwayDrawsItsTextLevelAndKeepsTheTipAsGiven) {
    Dims t;
    DrawingObject turned = test::shape(Kind::Text, {-300, 200});
    const TextFields<DrawingObject> upright{turned};
    upright.height() = 20;
    upright.string() = "UP";
    upright.angle() = 90;
    test::add(t.s, turned);
    t.command("funkdl");
    t.typeEntry("SEE NOTE");
    const PointF tip{10.3f, 10.7f};
    t.press(tip.x, tip.y);
    t.press(100, -100);
    t.pic.clear();
    t.command("Command42");
    std::vector<double> angles;
    for (const auto& drawn : t.pic.texts())
        if (drawn.text == "SEE NOTE") angles.push_back(drawn.a1);
    EXPECT_EQ(angles, std::vector<double>{0}) << "drawn again once, level";
    t.press(150, -100);
    ASSERT_EQ(t.rows(), 2);
    const LeaderFields leader{t.last()};
    EXPECT_EQ(leader.arrowTip().x, tip.x);
    EXPECT_EQ(leader.arrowTip().y, tip.y);
}

// An arrow size asked for while the leader's text is typed leaves the text
// typed so far, which Zoom All draws again; once Enter has taken the text,
// it is the leader's, and a size asked for between its points leaves it,
// whatever the entry box holds.
TEST(Leader, ItsTextStaysWhenTheArrowSizeIsAskedFor) {
    for (const char* answer : {"6", "abc"}) {
        SCOPED_TRACE(answer);
        Dims t;
        t.line(-50, -50, 50, 50);
        t.command("funkdl");
        for (char ch : std::string("SEE")) entryKey(t.s, ch);
        t.app.dialogs.inputAnswers.push_back(answer);
        t.app.dialogs.messageAnswers.push_back(MsgResult::Ok);
        t.command("dim7");
        t.pic.clear();
        t.command("Command42");
        ASSERT_EQ(t.pic.texts().size(), 1u);
        EXPECT_EQ(t.pic.texts()[0].text, "SEE");
        t.typeEntry(" NOTE");
        t.press(10, 10);
        t.app.dialogs.inputAnswers.push_back(answer);
        t.app.dialogs.messageAnswers.push_back(MsgResult::Ok);
        t.command("dim7");
        t.press(100, -100);
        t.press(150, -100);
        ASSERT_EQ(t.rows(), 2);
        EXPECT_EQ(DimensionTextFields{t.last()}.string(), "SEE NOTE");
    }
}

// Leader started by its button straight from Line, without Esc: its first
// point, snapped onto the end of the line just drawn, lies on the point the
// line went on from, and is still the leader's first point, not a press on
// an anchor the leader never gave.
TEST(Leader, StartedStraightFromLineItsFirstPointOnTheLinesEndGoesOn) {
    Dims t;
    t.command("funkli");
    t.press(-200, 0);
    t.press(0, 0);
    ASSERT_EQ(t.rows(), 1);
    ASSERT_EQ(t.s.cmd.currentFunction, "Line") << "the line goes on from its end";
    t.command("funkdl");
    t.typeEntry("PIPE");
    t.snapPress(3, -3);
    EXPECT_EQ(t.s.cmd.currentFunction, "Leader");
    EXPECT_EQ(t.s.cmd.stepPrompt, "(Enter shoulder point:)");
    t.press(100, -100);
    t.press(150, -100);
    ASSERT_EQ(t.rows(), 2);
    const LeaderFields leader{t.last()};
    EXPECT_EQ(leader.arrowTip().x, 0) << "the tip on the line's end";
    EXPECT_EQ(leader.arrowTip().y, 0);
}

// A message the program puts into the entry box while the leader's text is
// typed (File > Print with nothing selected) is never that text: the next
// key, Enter too, acts on what the user typed before it.
TEST(Leader, AMessageInTheEntryBoxIsNeverItsText) {
    struct Case {
        const char* before; // typed before the message
        const char* after;  // typed after it, then Enter
        const char* text;   // the leader's
    };
    const Case cases[] = {{"", "", ""}, {"NO", "", "NO"}, {"NO", "TE", "NOTE"}};
    for (const Case& c : cases) {
        Dims t;
        t.command("funkdl");
        for (char ch : std::string(c.before)) entryKey(t.s, ch);
        t.command("picset");
        ASSERT_EQ(t.s.ui.entry, "Nothing selected!");
        t.s.routines.events.entryChange(t.s, EntryChange::Assigned); // as the window shows it
        t.typeEntry(c.after);
        t.press(10, 10);
        t.press(100, -100);
        t.press(150, -100);
        ASSERT_EQ(t.rows(), 1) << c.before << "|" << c.after;
        EXPECT_EQ(DimensionTextFields{t.last()}.string(), c.text) << c.before << "|" << c.after;
    }
}

// Enter takes whatever is in the box as the leader's text, nothing too, and
// asks for the tip, also in the middle of a leader: typed key by key as the
// window passes them to the box.
TEST(Leader, EnterTakesAnyTypedTextAtAnyStep) {
    struct Case {
        int16_t step;
        std::string typed; // \r is Enter
        const char* text;
    };
    const Case cases[] = {{0, "Door\r", "Door"}, {0, "\r", ""}, {3, "\r", ""}, {0, "7-,.x/+'\r", "7-,.x/+'"}};
    for (const Case& c : cases) {
        Dims t;
        t.command("funkdl");
        t.s.cmd.step = c.step;
        t.s.cmd.stepPrompt = "(kept)";
        typeInEntry(t.s, c.typed);
        const std::string what = "step " + std::to_string(c.step) + ", typed " + visibleKeys(c.typed);
        EXPECT_EQ(t.s.ui.entry, "") << what;
        EXPECT_EQ(t.s.cmd.step, 1) << what;
        EXPECT_EQ(t.s.ui.focus, Focus::Pic1) << what;
        EXPECT_EQ(t.s.cmd.stepPrompt, "(Enter beginning point of leader:)") << what;
        EXPECT_EQ(t.s.ui.text1, c.text) << what;
    }
}

TEST(Leader, SlashStyleDrawsAnOpenHeadAndAnUnmovedThirdClickGoesRight) {
    Dims t;
    t.s.settings.arrowStyle = 3;
    t.command("funkdl");
    t.typeEntry("");
    t.press(10, 10);
    t.press(100, -100);
    t.pic.clear();
    t.press(100, -100 + 1);
    ASSERT_EQ(t.rows(), 1);
    const DrawingObject& o = t.last();
    EXPECT_EQ(o.x3, 110);
    EXPECT_EQ(o.x5, 112);
    EXPECT_EQ(o.text, "");
    const Dims::Picture drawn = t.sinceRestore();
    ASSERT_EQ(drawn.lines.size(), 4u) << "open head: line from the very tip, shoulder, two sides";
    EXPECT_EQ(drawn.lines[0].x1, 10);
    EXPECT_TRUE(drawn.texts.empty());
    expectSamePicture(drawn, t.redrawnLast());
    t.command("undu");
    EXPECT_EQ(t.last().status, Status::Out);
}

namespace {

// Two rays from the origin: right and straight up.
struct AngularDims : Dims {
    AngularDims() {
        line(0, 0, 200, 0);
        line(0, 0, 0, -200);
        command("funkda");
    }
    void rays(float x1, float y1, float x2, float y2) {
        snapPress(1, 1);
        snapPress(x1, y1);
        snapPress(x2, y2);
    }
};

} // namespace

TEST(AngularDimension, RightAngleCounterClockwiseAndItsReflex) {
    AngularDims t;
    t.rays(199, 1, 1, -199);
    EXPECT_EQ(t.s.ui.text1, "90.000\xC2\xB0");
    EXPECT_EQ(t.s.cmd.stepPrompt, "(Enter off-set point:)");
    t.move(60, -80);
    const Dims::Picture rubber = t.sinceRestore();
    EXPECT_EQ(rubber.arcs.size(), 1u);
    EXPECT_EQ(rubber.lines.size(), 6u);
    t.pic.clear();
    t.press(60, -80);
    ASSERT_EQ(t.rows(), 3);
    const DrawingObject& o = t.last();
    EXPECT_EQ(o.kind, Kind::AngularDimension);
    EXPECT_EQ(o.text, "90.000\xC2\xB0");
    EXPECT_EQ(o.radius, 100);
    EXPECT_EQ(o.lineStyle, 2) << "this kind keeps its style as line style";
    EXPECT_EQ(o.arrowStyle, 10) << "and its size as arrow style";
    EXPECT_EQ(o.startAngle, 0);
    EXPECT_NEAR(o.endAngle, 1.5707963, 1e-7);
    EXPECT_NEAR(o.textAngle, 315, 1e-4);
    expectSamePicture(t.sinceRestore(), t.redrawnLast());

    t.rays(1, -199, 199, 1);
    EXPECT_EQ(t.s.ui.text1, "270.000\xC2\xB0");
    t.move(60, -80);
    t.press(60, -80);
    EXPECT_NEAR(t.last().startAngle, 1.5707963, 1e-7);
    EXPECT_EQ(t.last().endAngle, 0);
    t.command("undu");
    EXPECT_EQ(t.last().status, Status::Out);
}

// The arc's point may come from Blank Line, moved there by a typed distance:
// the dimension is the one a click on that point places.
TEST(AngularDimension, AnArcPointBlankLineMovedToByATypedDistanceIsTakenAsAClickThere) {
    AngularDims clicked;
    clicked.rays(199, 1, 1, -199);
    clicked.move(60, -40);
    clicked.press(60, -40);
    ASSERT_EQ(clicked.rows(), 3);

    AngularDims handed;
    handed.rays(199, 1, 1, -199);
    handed.command("Command9");
    handed.press(60, 20); // the reference point
    handed.move(60, -50);
    handed.typeEntry("5"); // 60 units up, to (60, -40)
    EXPECT_EQ(handed.rows(), 2) << "nothing is placed while Blank Line runs";
    handed.command("Command9");
    ASSERT_EQ(handed.rows(), 3);
    const DrawingObject &a = clicked.last(), &b = handed.last();
    EXPECT_EQ(b.radius, a.radius);
    EXPECT_EQ(b.textAngle, a.textAngle);
    EXPECT_EQ(PointF(DimensionTextFields{b}.point()).x, PointF(DimensionTextFields{a}.point()).x);
    EXPECT_EQ(PointF(DimensionTextFields{b}.point()).y, PointF(DimensionTextFields{a}.point()).y);
}

TEST(AngularDimension, UnsnappedPointsAndZeroAnglesStartAgain) {
    AngularDims t;
    t.snapPress(1, 1);
    t.press(199, 1);
    EXPECT_EQ(t.s.cmd.step, 0);
    EXPECT_EQ(t.s.cmd.stepPrompt, "(Enter point of angle:)");
    t.line(0, 0, 200, 0); // the same ray twice
    t.rays(199, 1, 199, -1);
    EXPECT_EQ(t.s.cmd.step, 0);
    EXPECT_EQ(t.rows(), 3);
}

TEST(AngularDimension, AFullDrawingTakesNothing) {
    AngularDims t;
    t.rays(199, 1, 1, -199);
    t.s.objects.nextObjectIndex = ObjectTable::MaxObjects + 1;
    t.app.dialogs.messageAnswers.push_back(MsgResult::Ok);
    t.move(60, -80);
    t.press(60, -80);
    EXPECT_EQ(t.app.dialogs.messages.size(), 1u);
    EXPECT_EQ(t.s.objects.nextObjectIndex, ObjectTable::MaxObjects + 1);
    EXPECT_EQ(t.s.cmd.step, 0);
}

TEST(AngularDimension, OneNoDrawingCouldHoldIsRefusedAloudAndItsArcCanBePlacedAgain) {
    AngularDims t;
    t.s.settings.arrowSize = 2.4e8f;
    t.rays(199, 1, 1, -199);
    t.app.dialogs.messageAnswers.push_back(MsgResult::Ok);
    t.move(7e8f, -7e8f);
    t.press(7e8f, -7e8f); // an arc of radius 9.9e8: its text would pass the bound
    ASSERT_EQ(t.app.dialogs.messages.size(), 1u);
    EXPECT_EQ(t.app.dialogs.messages[0].text, DimensionBeyondBoundMessage);
    EXPECT_EQ(t.rows(), 2);
    EXPECT_EQ(t.s.cmd.step, 3) << "the vertex and both rays stay";
    t.move(60, -80);
    t.press(60, -80);
    ASSERT_EQ(t.rows(), 3);
    EXPECT_EQ(t.last().radius, 100);
    EXPECT_EQ(t.last().text, "90.000\xC2\xB0");
}

namespace {

DrawingObject& addDimension(AppState& s, int16_t kind, Status status) {
    DrawingObject& o = newRow(s);
    o.kind = kind;
    o.status = status;
    o.arrowSize = 10;
    o.x2 = 100;
    if (kind == Kind::AngularDimension) {
        o.arrowStyle = 10;
        o.lineStyle = 1;
    } else {
        o.arrowStyle = 1;
    }
    commitNewRow(s);
    return o;
}

} // namespace

TEST(ChangeSelectedStyle, CopiesTakeTheStyleInOneUndoGroup) {
    AngularDims t;
    t.s.settings.arrowStyle = 1;
    t.rays(199, 1, 1, -199);
    t.move(60, -80);
    t.press(60, -80);
    const DrawingObject closed = t.last();
    addDimension(t.s, Kind::OrthoDimension, Status::Sel);
    addDimension(t.s, Kind::Leader, Status::Sel);
    t.s.objects[3].status = Status::Sel;
    t.s.objects[1].status = Status::Sel; // a line: only deselected
    const int32_t rows = t.rows();
    t.s.settings.arrowStyle = 2;
    t.command("dim5b");
    ASSERT_EQ(t.rows(), rows + 3);
    EXPECT_EQ(t.s.objects[1].status, Status::On);
    for (int32_t r : {3, 4, 5}) EXPECT_EQ(t.s.objects[r].status, Status::Out);
    const DrawingObject& opened = t.s.objects[rows + 1];
    EXPECT_EQ(opened.lineStyle, 2);
    EXPECT_NEAR(opened.startAngle, 0, 1e-7) << "the arc reaches the first ray";
    EXPECT_EQ(opened.arrowStyle, 10) << "the size stays";
    EXPECT_EQ(t.s.objects[rows + 2].arrowStyle, 2);
    EXPECT_EQ(t.s.objects[rows + 2].arrowSize, 10);

    t.command("undu");
    for (int32_t r : {3, 4, 5}) EXPECT_EQ(t.s.objects[r].status, Status::On);
    for (int32_t r = rows + 1; r <= rows + 3; ++r) EXPECT_EQ(t.s.objects[r].status, Status::Out);

    // Opened and closed again: back where it started.
    t.s.objects[3].status = Status::Sel;
    t.command("dim5b");
    t.s.objects[t.rows()].status = Status::Sel;
    t.s.settings.arrowStyle = 1;
    t.command("dim5b");
    EXPECT_NEAR(t.last().startAngle, closed.startAngle, 1e-6);
    EXPECT_NEAR(t.last().endAngle, closed.endAngle, 1e-6);
    EXPECT_NEAR(t.last().x4, closed.x4, 1e-3);
    EXPECT_NEAR(t.last().y4, closed.y4, 1e-3);
}

TEST(ChangeSelectedStyle, LeadersRefuseTheSlashAndTextsAreNoValidEntity) {
    Dims t;
    addDimension(t.s, Kind::Leader, Status::Sel);
    t.s.settings.arrowStyle = 3;
    const int32_t group = t.s.undo.undoGroup;
    t.command("dim5b");
    EXPECT_EQ(t.rows(), 1);
    EXPECT_EQ(t.s.objects[1].status, Status::On);
    EXPECT_EQ(t.s.undo.undoGroup, group + 1);
    EXPECT_TRUE(t.app.dialogs.messages.empty());

    DrawingObject& text = newRow(t.s);
    text.kind = Kind::Text, text.status = Status::Sel;
    commitNewRow(t.s);
    t.app.dialogs.messageAnswers.push_back(MsgResult::Ok);
    t.command("dim5b");
    ASSERT_EQ(t.app.dialogs.messages.size(), 1u);
    EXPECT_EQ(t.app.dialogs.messages[0].text, "No valid entity selected!");
    EXPECT_EQ(t.s.objects[2].status, Status::On);
    EXPECT_EQ(t.rows(), 2);
}

TEST(ChangeSelectedStyle, NothingChangesWithoutRoomOrWhenTheRingWouldOverflow) {
    Dims t;
    for (int i = 0; i < 15001; ++i) addDimension(t.s, Kind::OrthoDimension, Status::Sel);
    const int32_t rows = t.rows();
    const UndoRing before = t.s.undo;

    t.s.objects.nextObjectIndex = ObjectTable::MaxObjects + 1 - 15000;
    t.app.dialogs.messageAnswers.push_back(MsgResult::Ok);
    t.s.settings.arrowStyle = 3;
    // Rows up to the full mark are empty; only the selection counts.
    t.command("dim5b");
    ASSERT_EQ(t.app.dialogs.messages.size(), 1u);
    EXPECT_EQ(t.app.dialogs.messages[0].text, DrawingFullMessage);
    EXPECT_EQ(t.s.objects.nextObjectIndex, ObjectTable::MaxObjects + 1 - 15000);
    EXPECT_EQ(t.s.objects[1].status, Status::Sel);
    t.s.objects.nextObjectIndex = rows + 1;

    // 30,002 records: asked first, and No keeps everything.
    t.app.dialogs.messageAnswers.push_back(MsgResult::No);
    t.command("dim5b");
    ASSERT_EQ(t.app.dialogs.messages.size(), 2u);
    EXPECT_EQ(t.app.dialogs.messages[1].buttons, MsgButtons::YesNo);
    EXPECT_EQ(t.rows(), rows);
    EXPECT_EQ(t.s.undo.undoPosition, before.undoPosition);
    EXPECT_EQ(t.s.objects[rows].arrowStyle, 1);

    t.app.dialogs.messageAnswers.push_back(MsgResult::Yes);
    t.command("dim5b");
    EXPECT_EQ(t.rows(), 2 * rows);
    EXPECT_EQ(t.last().arrowStyle, 3);
}
