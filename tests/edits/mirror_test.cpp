// Mirror Copy: the reflection, each kind's copy with the text, arc and
// angular rules, the edit as one undo group, the rubber mirror line, and a
// mirror line of no length.
#include "core/undo.h"
#include "display/primitives.h"
#include "edit_fixture.h"
#include "edits/mirror.h"
#include "edits/transform_pass.h"

using namespace pel;
using namespace pel::test;

// Each case gives two points on the line, the point to reflect and where it must land. In the line
// y = 20 the reflection is y → 40 - y, so (10, 5) goes to (10, 35) and (35, 20) stays put.
TEST(MirrorPoint, ReflectsInTheLineThroughTwoPoints) {
    struct Case {
        PointF a, b, p, image;
    };
    const Case cases[] = {
        {{0, 20}, {50, 20}, {0, 0}, {0, 40}},   {{0, 20}, {50, 20}, {10, 5}, {10, 35}},
        {{20, 0}, {20, 50}, {10, 0}, {30, 0}},  {{0, 0}, {10, 10}, {10, 0}, {0, 10}},    // the diagonal swaps x and y
        {{0, 0}, {10, 10}, {-3, 7}, {7, -3}},   {{0, 20}, {50, 20}, {35, 20}, {35, 20}}, // on the line: its own image
        {{0, 20}, {50, 20}, {0, 20}, {0, 20}},                                           // the first point itself
        {{50, 20}, {0, 20}, {10, 5}, {10, 35}}, // the line's sense makes no difference
    };
    for (const Case& c : cases) {
        const PointF m = mirrorPoint(c.a, c.b, c.p);
        expectNear(m.x, m.y, c.image.x, c.image.y, "image", 1e-4f);
    }
}

namespace {

// The selection of one row mirrored in the line from a to b by a user: the
// Edits item, two presses. The copy's row.
DrawingObject mirrored(DrawingObject source, PointF a, PointF b) {
    // The source goes in as row 1, selected, so the command has something to act on, and the copy
    // is appended as row 2. The checks are EXPECT rather than ASSERT because a fatal assertion
    // can't be used in a function that returns a value.
    Edit e;
    e.add(std::move(source));
    e.command("editsmirrorcopy");
    e.press(a.x, a.y);
    e.press(b.x, b.y);
    EXPECT_EQ(e.rows(), 2);
    EXPECT_EQ(e.row(1).status, Status::On) << "the source stays, released";
    return e.row(2);
}

DrawingObject textRow(const char* text, float h, double degrees) {
    DrawingObject t;
    // For a text, x2 is the height and startAngle the rotation in degrees, unlike an arc's
    // radians. The other fields get distinct values so that a caller can tell a field that was
    // carried over from one that was reset, as lineStyle 3 is.
    t.kind = Kind::Text, t.text = text, t.fontName = "Arial", t.x2 = h, t.startAngle = degrees;
    t.y2 = 2, t.x3 = 1, t.radius = 30, t.lineStyle = 3, t.colour = Colour::Green, t.layer = 4;
    return t;
}

} // namespace

TEST(MirrorCopy, LinesArcsAndEllipsesCarryTheirFields) {
    DrawingObject line;
    line.kind = Kind::Line, line.x2 = 10, line.y2 = 5, line.text = "Hatch", line.lineStyle = 2, line.layer = 7;
    line.colour = Colour::Yellow;
    const DrawingObject l = mirrored(line, {0, 20}, {50, 20});
    // Mirroring in y = 20 sends y to 40 - y and leaves x alone, so the ends (0, 0) and (10, 5)
    // become (0, 40) and (10, 35). A line's ends keep their order, unlike an arc's.
    expectNear(l.x1, l.y1, 0, 40, "start");
    expectNear(l.x2, l.y2, 10, 35, "end");
    EXPECT_EQ(l.text, "Hatch") << "a hatch member stays one";
    EXPECT_EQ(l.lineStyle, 2);
    EXPECT_EQ(l.layer, 7) << "never the working layer";
    EXPECT_EQ(l.colour, Colour::Yellow);
    EXPECT_EQ(l.status, Status::On);

    // The reflected ends change places, and the angles follow them.
    DrawingObject arc;
    // A quarter arc about the origin with y growing downward: angle 0 is (10, 0), a quarter turn
    // is (0, -10), and the middle lies at 10 · cos 45° = 7.071. Mirroring in x = 20 sends x to 40
    // - x. The new start angle is Pi less the old end, Pi/2, and the new end is Pi less the old
    // start, Pi. Without the swap the arc would sweep the wrong way round.
    arc.kind = Kind::Arc, arc.radius = 10, arc.startAngle = 0, arc.endAngle = HalfPi;
    arc.x2 = 10, arc.y2 = 0, arc.x3 = 0, arc.y3 = -10, arc.x4 = 7.0710678f, arc.y4 = -7.0710678f;
    const DrawingObject a = mirrored(arc, {20, 0}, {20, 50});
    expectNear(a.x1, a.y1, 40, 0, "centre");
    expectNear(a.x2, a.y2, 40, -10, "start: the image of the end");
    expectNear(a.x3, a.y3, 30, 0, "end: the image of the start");
    expectNear(a.x4, a.y4, 32.928932f, -7.0710678f, "middle");
    EXPECT_NEAR(a.startAngle, HalfPi, 1e-6);
    EXPECT_NEAR(a.endAngle, Pi, 1e-6);
    EXPECT_EQ(a.radius, 10);

    DrawingObject ellipse;
    // The first pair is the axis end and the second the centre, and both are reflected. x3 is a
    // plain number, not a coordinate, so it must come through as 0.5.
    ellipse.kind = Kind::Ellipse, ellipse.x1 = 30, ellipse.y1 = 0, ellipse.x2 = 10, ellipse.y2 = 0, ellipse.x3 = 0.5f;
    ellipse.text = "Hatch";
    const DrawingObject el = mirrored(ellipse, {0, 20}, {50, 20});
    expectNear(el.x1, el.y1, 30, 40, "axis end");
    expectNear(el.x2, el.y2, 10, 40, "centre");
    EXPECT_EQ(el.x3, 0.5f);
    EXPECT_EQ(el.text, "") << "an ellipse's text is not copied";
}

TEST(MirrorCopy, TextReadsFromTheImageOfItsFarEnd) {
    Edit probe;
    // The expected points below are all worked out from a run of 30 units for this string at
    // height 10, so the test stops here if the measured width differs.
    ASSERT_NEAR(measureTextWidth(probe.s, "Arial", 10, "ABCDE"), 30, 1e-3) << "the stub measures 30 units";
    struct Case {
        PointF a, b;
        double degrees;
        PointF output;
        double rotation;
    };
    // The copy starts at the image of the far end and is turned toward the image of the old start.
    // In x = 100 a level text ends at (30, 0), which maps to (170, 0), and its start maps to (200,
    // 0), so it still reads at 0 degrees. Turned by 90 it ends at (0, -30), which maps to (200,
    // -30), and it then runs down to (200, 0), which is 270.
    const Case cases[] = {
        {{100, 0}, {100, 50}, 0, {170, 0}, 0},      // in a vertical line: still left to right
        {{0, 50}, {100, 50}, 0, {30, 100}, 180},    // in a horizontal line: upside down, not mirror-written
        {{100, 0}, {100, 50}, 90, {200, -30}, 270}, // reads down the image of its line
        // A negative rotation measures its run the same way: the far end
        // lies at -45 degrees, below and to the right.
        {{100, 0}, {100, 50}, -45, {200 - 21.213203f, 21.213203f}, 45},
    };
    for (const Case& c : cases) {
        DrawingObject t = textRow("ABCDE", 10, c.degrees);
        // The insertion point is set apart from the output point, so a copy that moved both to the
        // far end's image would show. In x = 100 it goes to (195, 0), while the output point goes
        // to (170, 0).
        t.x4 = 5, t.y4 = 0;
        const DrawingObject m = mirrored(t, c.a, c.b);
        expectNear(m.x1, m.y1, c.output.x, c.output.y, "output point");
        EXPECT_NEAR(m.startAngle, c.rotation, 1e-3) << c.degrees;
        const PointF insertion = mirrorPoint(c.a, c.b, {5, 0});
        expectNear(m.x4, m.y4, insertion.x, insertion.y, "the insertion point is plainly reflected");
        EXPECT_EQ(m.x2, 10);
        EXPECT_EQ(m.y2, 2) << "justification kept";
        EXPECT_EQ(m.x3, 1);
        EXPECT_EQ(m.radius, 30);
        EXPECT_EQ(m.fontName, "Arial");
        EXPECT_EQ(m.lineStyle, 0);
        EXPECT_EQ(m.layer, 4);
    }

    // An empty text has no run: the copy keeps the rotation it had.
    const DrawingObject empty = mirrored(textRow("", 10, 30), {100, 0}, {100, 50});
    expectNear(empty.x1, empty.y1, 200, 0, "the image of its output point");
    EXPECT_EQ(empty.startAngle, 30);
}

TEST(MirrorCopy, DimensionsMirrorTheirPointsAndRereadTheirText) {
    DrawingObject dim;
    // The text runs 30 units from (10, -5) to (40, -5). In x = 100 its far end maps to x = 200 -
    // 40 = 160, which is where the copy's text must start to read left to right.
    dim.kind = Kind::OrthoDimension, dim.x1 = 0, dim.y1 = 10, dim.x2 = 40, dim.y2 = 10, dim.x3 = 40, dim.y3 = 0;
    dim.x4 = 0, dim.y4 = 0, dim.x5 = 10, dim.y5 = -5, dim.arrowSize = 10, dim.arrowStyle = 2, dim.endAngle = 7;
    dim.text = "ABCDE", dim.fontName = "Arial", dim.lineStyle = 4;
    const DrawingObject d = mirrored(dim, {100, 0}, {100, 50});
    expectNear(d.x1, d.y1, 200, 10, "x1");
    expectNear(d.x4, d.y4, 200, 0, "x4");
    expectNear(d.x5, d.y5, 160, -5, "the text starts at the image of its far end");
    EXPECT_NEAR(d.startAngle, 0, 1e-4);
    EXPECT_EQ(d.arrowSize, 10);
    EXPECT_EQ(d.arrowStyle, 2);
    EXPECT_EQ(d.endAngle, 7);
    EXPECT_EQ(d.lineStyle, 0);

    DrawingObject leader = dim;
    // The pair is set to 3 so that each wrong outcome is visible: a plain copy would leave x4 at 3
    // and a reflection would make it 197.
    leader.kind = Kind::Leader, leader.x4 = 3, leader.y4 = 3;
    const DrawingObject l = mirrored(leader, {100, 0}, {100, 50});
    EXPECT_EQ(l.x4, 0) << "a leader's fourth pair is neither mirrored nor copied";
    EXPECT_EQ(l.y4, 0);

    // The vertex stays a vertex, the rays change places and so do the ends of
    // the drawn arc; the arrow style in lineStyle is kept.
    DrawingObject ang;
    // The rays point along angles 0 and Pi/2. The text's rotation is in textAngle here, because
    // startAngle and endAngle hold the drawn arc. x4 and y4 are not set in the source, so the
    // copy's (200, -20) has to come from its vertex, radius 20 and new start angle Pi/2.
    ang.kind = Kind::AngularDimension, ang.x1 = 0, ang.y1 = 0, ang.x2 = 50, ang.y2 = 0, ang.x3 = 0, ang.y3 = -50;
    ang.radius = 20, ang.startAngle = 0, ang.endAngle = HalfPi, ang.x5 = 5, ang.y5 = -25, ang.textAngle = 0;
    ang.arrowSize = 10, ang.arrowStyle = 10, ang.lineStyle = 3, ang.text = "ABCDE";
    const DrawingObject m = mirrored(ang, {100, 0}, {100, 50});
    expectNear(m.x1, m.y1, 200, 0, "vertex");
    expectNear(m.x2, m.y2, 200, -50, "x2: the image of the second ray point");
    expectNear(m.x3, m.y3, 150, 0, "x3: the image of the first");
    expectNear(m.x4, m.y4, 200, -20, "the drawn arc starts at the image of its end");
    EXPECT_NEAR(m.startAngle, HalfPi, 1e-6);
    EXPECT_NEAR(m.endAngle, Pi, 1e-6);
    EXPECT_NEAR(m.textAngle, 0, 1e-4);
    EXPECT_EQ(m.lineStyle, 3);
    EXPECT_EQ(m.radius, 20);

    // A drawn arc of radius 0 has no angles to mirror: the copy keeps them.
    ang.radius = 0;
    const DrawingObject z = mirrored(ang, {100, 0}, {100, 50});
    EXPECT_EQ(z.startAngle, 0);
    EXPECT_EQ(z.endAngle, HalfPi);
}

TEST(MirrorCopy, CopiesTheSelectionAsOneUndoGroupAndReleasesIt) {
    Edit e;
    AppState& s = e.s;
    e.command("funkos"); // the edit returns to Object Select
    DrawingObject hatch;
    hatch.kind = Kind::Line;
    // The three markers must come out in the same order and next to one another, as rows 7 to 9,
    // for the copy to be a hatch of its own.
    for (const char* marker : {"Beginhatch", "Hatch", "Endhatch"}) {
        hatch.text = marker;
        e.add(hatch);
    }
    e.line(0, 0, 5, 5, false); // not selected
    DrawingObject off;
    off.kind = Kind::Point;
    const int32_t hidden = e.add(off, false);
    s.objects[hidden].status = Status::Off;
    DrawingObject layerName;
    layerName.kind = Kind::LayerName;
    e.add(layerName); // selected, but no drawable kind
    // Taken after the rows are added and before the command, so that the differences below belong
    // to the edit alone.
    const int32_t group = s.undo.undoGroup, position = s.undo.undoPosition;

    e.command("editsmirrorcopy");
    EXPECT_EQ(s.cmd.stepPrompt, "(Enter beginning of mirror line:)");
    e.press(0, 20);
    EXPECT_EQ(s.cmd.stepPrompt, "(Enter end of mirror line:)");
    e.press(50, 20);
    // Six rows were there before: three hatch members, the unselected line, the hidden point and
    // the layer name. Just the hatch members are both selected and drawable, which makes 6 + 3 =
    // 9.
    ASSERT_EQ(e.rows(), 9);
    EXPECT_EQ(e.row(7).text, "Beginhatch");
    EXPECT_EQ(e.row(8).text, "Hatch");
    EXPECT_EQ(e.row(9).text, "Endhatch");
    EXPECT_EQ(s.undo.undoPosition, position + 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(e.record(position + k).objectIndex, 7 + k);
        EXPECT_EQ(e.record(position + k).action, UndoAction::On);
        EXPECT_EQ(e.record(position + k).group, group);
    }
    // The group number moves on once, after the last copy, so one undo takes back all three. The
    // selection is released on the layer name too, although it was not copied.
    EXPECT_EQ(s.undo.undoGroup, group + 1);
    EXPECT_EQ(e.countStatus(Status::Sel), 0);
    EXPECT_EQ(s.objects[hidden].status, Status::Off);
    EXPECT_EQ(s.cmd.currentFunction, "Object Select");
    EXPECT_EQ(s.cmd.step, 0);
    EXPECT_FALSE(s.cmd.editHoldsSelection);

    undo(s);
    // Undo marks the copies Out and leaves their rows in the table, so they can still be read by
    // index.
    for (int32_t i : {7, 8, 9}) EXPECT_EQ(e.row(i).status, Status::Out);
    for (int32_t i : {1, 2, 3}) EXPECT_EQ(e.row(i).status, Status::On) << "the sources have no records";
}

TEST(MirrorCopy, TheRubberLineFollowsOrthoAndEscMakesNothing) {
    Edit e;
    AppState& s = e.s;
    e.point(10, 5);
    e.command("Command8"); // Ortho/On
    ASSERT_NE(s.ui.orthoCaption, "Ortho/Off");
    e.command("editsmirrorcopy");
    e.pic.clear();
    e.move(40, 40);
    EXPECT_TRUE(e.pic.lines().empty()) << "nothing before the first point";
    e.press(0, 20);
    e.pic.clear();
    e.move(50, 23);
    ASSERT_EQ(e.pic.lines().size(), 1u);
    const SurfaceCall rubber = e.pic.lines()[0];
    EXPECT_EQ(rubber.x1, 0);
    EXPECT_EQ(rubber.y1, 20);
    EXPECT_FLOAT_EQ(rubber.y2, 20) << "squared to the ortho direction";
    EXPECT_EQ(rubber.style, PenStyle::Dot);
    EXPECT_TRUE(e.pic.has(SurfaceCall::FromBacking));
    // The press is off the line just as the move was, so the commit has to square it again.
    // Reflecting (10, 5) in the unsquared line to (50, 23) would give about (8.1, 36.1) instead of
    // (10, 35).
    e.press(50, 23);
    ASSERT_EQ(e.rows(), 2);
    expectNear(e.row(2).x1, e.row(2).y1, 10, 35, "mirrored in the squared line");

    Edit c;
    c.point(10, 5);
    c.command("editsmirrorcopy");
    c.press(0, 20);
    c.esc();
    EXPECT_EQ(c.rows(), 1);
    EXPECT_EQ(c.row(1).status, Status::On);
    EXPECT_FALSE(c.s.cmd.editHoldsSelection);
}

TEST(MirrorCopy, AMirrorLineOfNoLengthWaitsForASecondPoint) {
    Edit e;
    AppState& s = e.s;
    e.point(10, 5);
    const int32_t position = s.undo.undoPosition;
    e.command("editsmirrorcopy");
    e.press(0, 20);
    // The Blank Line aid hands the first point back as the second.
    e.command("Command9");
    e.press(0, 20);
    e.command("Command9");
    EXPECT_EQ(s.cmd.currentFunction, "Mirror Copy");
    EXPECT_EQ(s.cmd.step, 1);
    EXPECT_EQ(s.cmd.stepPrompt, "(Enter end of mirror line:)");
    EXPECT_EQ(e.rows(), 1);
    EXPECT_EQ(s.undo.undoPosition, position);
    EXPECT_EQ(e.row(1).status, Status::Sel);
    // The refused point must leave the first one in place: (10, 5) reaches (10, 35) only if the
    // line still starts at (0, 20).
    e.press(50, 20);
    ASSERT_EQ(e.rows(), 2);
    expectNear(e.row(2).x1, e.row(2).y1, 10, 35, "the line the user then gave");
}

TEST(MirrorCopy, NeedsARowAndAnUndoRecordPerCopy) {
    Edit e;
    AppState& s = e.s;
    // Index MaxObjects is the last usable row, and the two points take the counter up to it. Two
    // copies need two rows, so the edit is refused as a whole and the counter does not move,
    // rather than copying one point and dropping the other.
    s.objects.nextObjectIndex = ObjectTable::MaxObjects - 2; // one row left after the two
    e.point(1, 1);
    e.point(2, 2);
    e.command("editsmirrorcopy");
    e.press(0, 20);
    e.press(50, 20);
    ASSERT_EQ(e.dialogs().messages.size(), 1u);
    EXPECT_EQ(e.dialogs().messages[0].text, DrawingFullMessage);
    EXPECT_EQ(s.objects.nextObjectIndex, ObjectTable::MaxObjects);
    EXPECT_EQ(e.countStatus(Status::Sel), 0) << "ends as a cancel does";

    Edit r;
    // Each copy takes one undo record, so this many selected points raise the question about the
    // full ring before anything is written.
    for (int i = 0; i < 30001; ++i) r.point(static_cast<float>(i), 1);
    r.command("editsmirrorcopy");
    r.press(0, 20);
    // The answer has to be queued before the press, since that press opens the message box.
    r.dialogs().messageAnswers = {MsgResult::No};
    r.press(50, 20);
    ASSERT_EQ(r.dialogs().messages.size(), 1u);
    EXPECT_EQ(r.dialogs().messages[0].text, UndoRingFullQuestion);
    EXPECT_EQ(r.rows(), 30001) << "No changes nothing";
    EXPECT_EQ(r.s.cmd.step, 1) << "the end of the mirror line is asked again";
    EXPECT_EQ(r.countStatus(Status::Sel), 30001);
}
