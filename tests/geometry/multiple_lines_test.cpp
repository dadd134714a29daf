// Multiple Lines: the mitred corners of every kind of turn, the path drawn
// segment by segment in the style's colours, a style that names no rows,
// points that give a segment no length, and a segment that does not fit.
#include "core/undo.h"
#include "drafting.h"
#include "geometry/function_memory.h"
#include "geometry/multiple_lines.h"
#include "model/kinds/line.h"
#include "model/object_table.h"
#include "support/finite_state.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace pel;

namespace {

// A style of three lines, offsets 0, +10 and -10, each its own colour and
// line style, picked in the selection list as the user picks it.
void pickStyle(test::Drafting& t, const std::string& name = "wall") {
    MultiLineLibrary& lib = t.s.multiLines;
    const float offsets[] = {0, 10, -10};
    const int32_t colours[] = {Colour::Red, Colour::Green, Colour::Blue};
    for (int i = 0; i < 3; ++i) {
        MultiLineElement& e = lib.rows[static_cast<size_t>(lib.multiLineElementCount++)];
        e.offset = offsets[i];
        e.colour = colours[i];
        e.lineStyle = static_cast<int16_t>(i);
        e.styleName = name;
    }
    t.command("mla1");
    t.s.routines.events.list1Click(t.s, static_cast<int>(t.s.ui.list1.size()) - 1);
    t.ortho(false);
}

void expectLine(const DrawingObject& o, PointF a, PointF b, const std::string& what) {
    EXPECT_EQ(o.kind, Kind::Line) << what;
    EXPECT_NEAR(o.x1, a.x, 1e-3) << what;
    EXPECT_NEAR(o.y1, a.y, 1e-3) << what;
    EXPECT_NEAR(o.x2, b.x, 1e-3) << what;
    EXPECT_NEAR(o.y2, b.y, 1e-3) << what;
}

// The segment (0, 0) -> (100, 0) of the style of pickStyle, square at both
// ends, in rows first to first + 2.
void expectFirstSegmentSquare(const test::Drafting& t, int first) {
    const float offsets[] = {0, 10, -10};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("offset " + std::to_string(offsets[i]));
        ASSERT_EQ(t.row(first + i).kind, Kind::Line);
        const LineFields l{t.row(first + i)};
        EXPECT_EQ(l.start().x, 0);
        EXPECT_EQ(l.start().y, offsets[i]);
        EXPECT_EQ(l.end().x, 100);
        EXPECT_EQ(l.end().y, offsets[i]);
    }
}

// The signed distance of q from the line through a along (ux, uy), positive
// to its right on the screen.
double offsetOf(PointF q, PointF a, double ux, double uy) { return (q.x - a.x) * -uy + (q.y - a.y) * ux; }

} // namespace

TEST(MultipleLines, CornersOfEveryKindOfTurn) {
    struct Case {
        const char* what;
        PointF c;
        PointF plus10, minus10; // the corners of offsets +10 and -10
    };
    // The segment (0, 0) -> (100, 0); y grows downward.
    const Case cases[] = {
        {"right turn", {100, 100}, {90, 10}, {110, -10}},
        {"left turn", {100, -100}, {110, 10}, {90, -10}},
        {"straight on", {200, 0}, {100, 10}, {100, -10}},
        {"full reversal", {50, 0}, {100, 10}, {100, -10}},
    };
    for (const Case& k : cases) {
        const std::optional<Mitre> m = mitreAt({0, 0}, {100, 0}, k.c);
        ASSERT_TRUE(m) << k.what;
        EXPECT_NEAR(m->corner(0).x, 100, 1e-4) << k.what;
        EXPECT_NEAR(m->corner(0).y, 0, 1e-4) << k.what;
        EXPECT_NEAR(m->corner(10).x, k.plus10.x, 1e-4) << k.what;
        EXPECT_NEAR(m->corner(10).y, k.plus10.y, 1e-4) << k.what;
        EXPECT_NEAR(m->corner(-10).x, k.minus10.x, 1e-4) << k.what;
        EXPECT_NEAR(m->corner(-10).y, k.minus10.y, 1e-4) << k.what;
    }
    // Any real turn, sharp ones included: the corner lies on both offset lines.
    for (PointF c : {PointF{0, 100}, PointF{-50, -20}, PointF{160, 30}, PointF{90, -300}, PointF{20, 5}}) {
        const std::optional<Mitre> m = mitreAt({0, 0}, {100, 0}, c);
        ASSERT_TRUE(m);
        const double len = distance({100, 0}, c);
        for (float o : {10.0f, -10.0f}) {
            const PointF q = m->corner(o);
            EXPECT_NEAR(offsetOf(q, {0, 0}, 1, 0), o, 1e-3) << c.x << "," << c.y;
            EXPECT_NEAR(offsetOf(q, {100, 0}, (c.x - 100) / len, c.y / len), o, 1e-3) << c.x << "," << c.y;
        }
    }
    EXPECT_FALSE(mitreAt({0, 0}, {0, 0}, {5, 5}));
    EXPECT_FALSE(mitreAt({0, 0}, {100, 0}, {100, 0}));
}

TEST(MultipleLines, APathIsStoredSegmentBySegmentInTheStylesColours) {
    test::Drafting t;
    AppState& s = t.s;
    pickStyle(t);
    EXPECT_EQ(s.cmd.currentFunction, "Multiple Lines");
    EXPECT_EQ(s.cmd.stepPrompt, "(Enter beginning point of reference line:)");
    t.press(0, 0);
    EXPECT_EQ(s.cmd.stepPrompt, "(Enter ending point of reference line:)");
    t.press(100, 0);
    EXPECT_EQ(t.rows(), 0) << "the first segment waits for its corner";
    t.pic.clear();
    t.move(100, 100);
    EXPECT_EQ(t.pic.lines().size(), 6u) << "each line to its corner, and square ends at the cursor";
    t.press(100, 100);
    ASSERT_EQ(t.rows(), 3);
    expectLine(t.row(1), {0, 0}, {100, 0}, "offset 0");
    expectLine(t.row(2), {0, 10}, {90, 10}, "offset +10");
    expectLine(t.row(3), {0, -10}, {110, -10}, "offset -10");
    t.press(100, 200);
    ASSERT_EQ(t.rows(), 6);
    expectLine(t.row(4), {100, 0}, {100, 100}, "offset 0, second");
    expectLine(t.row(5), {90, 10}, {90, 100}, "offset +10, second");
    expectLine(t.row(6), {110, -10}, {110, 100}, "offset -10, second");
    const int32_t colours[] = {Colour::Red, Colour::Green, Colour::Blue};
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(t.row(i).colour, colours[(i - 1) % 3]) << i;
        EXPECT_EQ(t.row(i).lineStyle, (i - 1) % 3) << i;
        EXPECT_EQ(t.row(i).layer, s.settings.workingLayer) << i;
        EXPECT_EQ(s.undo.records[static_cast<size_t>(i - 1)].group, (i - 1) / 3) << "one undo group per segment";
    }
    // Esc keeps the segment the band showed, square at its end.
    t.esc();
    ASSERT_EQ(t.rows(), 9);
    expectLine(t.row(7), {100, 100}, {100, 200}, "offset 0, last");
    expectLine(t.row(8), {90, 100}, {90, 200}, "offset +10, last");
    expectLine(t.row(9), {110, 100}, {110, 200}, "offset -10, last");
    undo(s);
    for (int i = 7; i <= 9; ++i) EXPECT_EQ(t.row(i).status, Status::Out);
    EXPECT_EQ(t.row(6).status, Status::On);
}

// However the path ends, the segment up to its last point is kept, square at
// both ends when it is the only one, as one undo group of its own; a path of
// one point keeps nothing.
TEST(MultipleLines, EveryEndOfThePathKeepsItsLastSegment) {
    struct Case {
        const char* how;
        void (*end)(test::Drafting&);
    };
    const Case cases[] = {
        {"Esc", [](test::Drafting& t) { t.esc(); }},
        {"a press on the last point", [](test::Drafting& t) { t.press(100, 0); }},
        {"Quit Current Function", [](test::Drafting& t) { t.command("quitcurrentfunction"); }},
        {"another function's button", [](test::Drafting& t) { t.command("funkli"); }},
        {"another style picked", [](test::Drafting& t) { pickStyle(t, "fence"); }},
        {"Esc while Blank Line interrupts the path",
         [](test::Drafting& t) {
             t.command("Command9");
             t.press(120, 40);
             t.esc();
         }},
        {"another function's button while Blank Line interrupts the path",
         [](test::Drafting& t) {
             t.command("Command9");
             t.command("funkli");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        test::Drafting t;
        AppState& s = t.s;
        pickStyle(t);
        t.press(0, 0);
        t.press(100, 0);
        t.move(150, 80);
        c.end(t);
        ASSERT_EQ(t.rows(), 3);
        expectLine(t.row(1), {0, 0}, {100, 0}, "offset 0");
        expectLine(t.row(2), {0, 10}, {100, 10}, "offset +10");
        expectLine(t.row(3), {0, -10}, {100, -10}, "offset -10");
        EXPECT_EQ(t.row(3).colour, Colour::Blue);
        EXPECT_EQ(s.undo.undoGroup, 1) << "one group for the segment";
        EXPECT_EQ(s.cmd.step, 0);
        EXPECT_TRUE(t.pic.has(test::SurfaceCall::ToBacking)) << "the lines belong to the clean picture";
        undo(s);
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(t.row(i).status, Status::Out);
    }

    test::Drafting t;
    pickStyle(t);
    t.press(0, 0);
    t.esc();
    EXPECT_EQ(t.rows(), 0);
    EXPECT_EQ(t.s.undo.undoGroup, 0);
}

// A function started from a menu or a box ends the path as every other way
// of leaving it does: the segment up to its last point is kept, as one undo
// group. Some starters want a selection or rows to work on: four lines lie
// far off, one of them selected.
TEST(MultipleLines, EveryStarterOutsideThePathKeepsItsLastSegment) {
    struct Case {
        const char* how;
        void (*leave)(test::Drafting&);
    };
    const Case cases[] = {
        {"Utilities > Measure Distance", [](test::Drafting& t) { t.command("ut3"); }},
        {"Utilities > Measure Angle", [](test::Drafting& t) { t.command("ut9"); }},
        {"Utilities > Measure Area", [](test::Drafting& t) { t.command("ut4"); }},
        {"Total Length of the selection", [](test::Drafting& t) { t.command("speca3"); }},
        {"Hatch > Create", [](test::Drafting& t) { t.command("ht5"); }},
        {"Associates > Create", [](test::Drafting& t) { t.command("ass7"); }},
        {"Multiple Lines > Create", [](test::Drafting& t) { t.command("ml3"); }},
        {"Edits > Change Properties", [](test::Drafting& t) { t.command("editschange"); }},
        {"Edits > Intersection Trim", [](test::Drafting& t) { t.command("editsintersectiontrim"); }},
        {"Edits > Delete", [](test::Drafting& t) { t.command("editsdelete"); }},
        {"Hatch > Explode Selected", [](test::Drafting& t) { t.command("ht22"); }},
        {"File > Print, its scale not given",
         [](test::Drafting& t) {
             t.app.dialogs.inputAnswers.push_back(std::nullopt);
             t.command("picset");
         }},
        {"M in the angle box", [](test::Drafting& t) { t.typeInBox("angle", "m"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        test::Drafting t;
        AppState& s = t.s;
        for (int i = 0; i < 4; ++i) t.addFarLine();
        pickStyle(t);
        t.press(0, 0);
        t.press(100, 0);
        t.move(150, 80);
        s.objects[1].status = Status::Sel;
        const int32_t groups = s.undo.undoGroup;
        c.leave(t);
        EXPECT_EQ(t.rows(), 7);
        if (t.rows() != 7) continue;
        expectFirstSegmentSquare(t, 5);
        // The segment is one undo step of its own, before any the starter makes.
        int inGroup = 0;
        for (int32_t p = 0; p < s.undo.undoPosition; ++p) {
            const UndoRecord& r = s.undo.records[static_cast<size_t>(p)];
            if (r.group != groups) continue;
            ++inGroup;
            EXPECT_TRUE(r.objectIndex >= 5 && r.objectIndex <= 7) << r.objectIndex;
        }
        EXPECT_EQ(inGroup, 3);
    }
}

// Undo while the path runs takes back its last segment; the segment pending
// after it, which started from that segment's mitred corner, starts square
// at its first point, as the first segment of a path does. So too when Blank
// Line interrupts the path at the Undo and hands it back without a point.
TEST(MultipleLines, AfterAnUndoThePathGoesOnFromASquareEnd) {
    for (const bool underBlankLine : {false, true}) {
        SCOPED_TRACE(underBlankLine ? "under Blank Line" : "as the path runs");
        test::Drafting t;
        AppState& s = t.s;
        pickStyle(t);
        t.press(0, 0);
        t.press(100, 0);
        t.press(100, 100);
        ASSERT_EQ(t.rows(), 3);
        if (underBlankLine) t.command("Command9");
        undo(s);
        if (underBlankLine) t.command("Command9");
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(t.row(i).status, Status::Out);
        EXPECT_EQ(s.cmd.currentFunction, "Multiple Lines");
        t.move(200, 100);
        t.press(200, 100);
        ASSERT_EQ(t.rows(), 6);
        const float xs[] = {100, 90, 110}, offsets[] = {0, 10, -10};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE("offset " + std::to_string(offsets[i]));
            const LineFields l{t.row(4 + i)};
            EXPECT_EQ(l.start().x, xs[i]);
            EXPECT_EQ(l.start().y, 0) << "square at (100, 0)";
            EXPECT_EQ(l.end().x, xs[i]);
            EXPECT_NEAR(l.end().y, 100 + offsets[i], 1e-4) << "mitred toward (200, 100)";
        }
    }
}

TEST(MultipleLines, ATypedDistanceGivesTheNextPointAlongOrtho) {
    test::Drafting t;
    AppState& s = t.s;
    pickStyle(t);
    t.ortho(true);
    t.press(0, 0);
    t.move(50, 3);
    t.type("10"); // ten inches: 120 drawing units to the right
    EXPECT_EQ(s.cmd.step, 2);
    EXPECT_EQ(geometryMemory(s).multipleLines.to.x, 120);
    EXPECT_EQ(geometryMemory(s).multipleLines.to.y, 0);
}

TEST(MultipleLines, WithoutACurrentStyleNothingIsStored) {
    test::Drafting t;
    AppState& s = t.s;
    pickStyle(t);
    s.multiLines.currentMultiLineName = NoName; // as Save leaves it
    for (PointF p : {PointF{0, 0}, PointF{100, 0}, PointF{100, 100}, PointF{200, 100}}) t.press(p.x, p.y);
    EXPECT_EQ(t.rows(), 0);
    EXPECT_EQ(s.undo.undoPosition, 0);
}

// A point that gives a segment no length is not taken: nothing is stored and
// the path goes on from where it was.
TEST(MultipleLines, PointsThatGiveASegmentNoLengthAreNotTaken) {
    test::Drafting t;
    AppState& s = t.s;
    pickStyle(t);
    t.handOver(0, 0);
    t.handOver(0, 0);
    EXPECT_EQ(s.cmd.step, 1);
    t.handOver(100, 0);
    t.handOver(100, 0);
    EXPECT_EQ(s.cmd.step, 2);
    EXPECT_EQ(t.rows(), 0);
    t.handOver(100, 100);
    ASSERT_EQ(t.rows(), 3);
    t.handOver(100, 100);
    EXPECT_EQ(t.rows(), 3);
    EXPECT_EQ(s.cmd.step, 3);
    t.handOver(200, 100);
    ASSERT_EQ(t.rows(), 6);
    expectLine(t.row(5), {90, 10}, {90, 110}, "the path went on from (100, 100), turning left");
    EXPECT_TRUE(test::numbersOutOfBound(s).empty());
}

TEST(MultipleLines, ASegmentThatDoesNotFitStoresNoneOfItsLines) {
    test::Drafting t;
    AppState& s = t.s;
    pickStyle(t);
    t.press(0, 0);
    t.press(100, 0);
    s.objects.nextObjectIndex = ObjectTable::MaxObjects - 1; // room for two of three
    t.press(100, 100);
    EXPECT_EQ(s.objects.nextObjectIndex, ObjectTable::MaxObjects - 1);
    EXPECT_EQ(s.undo.undoPosition, 0);
    ASSERT_EQ(t.app.dialogs.messages.size(), 1u);
    EXPECT_EQ(t.app.dialogs.messages[0].text, DrawingFullMessage);
    EXPECT_EQ(s.cmd.step, 2) << "the path waits at its last point";
}
