// Scale: each kind's copy under unequal, negative and collapsing factors, the
// two runs of undo records in one group, clicks while a factor is awaited,
// and the room and ring checks.
#include "core/function_memory.h"
#include "core/undo.h"
#include "edit_fixture.h"
#include "edits/transform_pass.h"
#include "files/drawing_file.h"
#include "files/file_test_support.h"

using namespace pel;
using namespace pel::test;

namespace {

// The selection scaled about `ref` by a user: the Edits item, the reference
// point, the two factors typed.
void scale(Edit& e, PointF ref, const char* fx, const char* fy) {
    // The prompts are checked on the way, so each test that goes through this helper also checks
    // that X is asked before Y. The second factor sets off the scaling.
    e.command("editsscale");
    e.press(ref.x, ref.y);
    EXPECT_EQ(e.s.cmd.stepPrompt, "(Enter X scale:)");
    EXPECT_EQ(e.s.ui.focus, Focus::Entry);
    e.enter(fx);
    EXPECT_EQ(e.s.cmd.stepPrompt, "(Enter Y scale:)");
    e.enter(fy);
}

// One row scaled about (0, 0); the copy.
DrawingObject scaled(DrawingObject source, const char* fx, const char* fy) {
    // A drawing of its own for each call makes the source row 1 and the copy row 2.
    Edit e;
    e.add(std::move(source));
    scale(e, {0, 0}, fx, fy);
    EXPECT_EQ(e.rows(), 2) << fx << ' ' << fy;
    EXPECT_EQ(e.row(1).status, Status::Out);
    // Returned by value, because the drawing that holds the row ends with this function.
    return e.row(2);
}

// For a text x2 is the height, radius the stored width and startAngle the direction in degrees.
// The values in y2, x3 and lineStyle differ from each other, so that a lost or exchanged field
// shows.
DrawingObject textRow(const char* text, float x, float y, double degrees) {
    DrawingObject t;
    t.kind = Kind::Text, t.text = text, t.fontName = "Arial", t.x1 = x, t.y1 = y, t.x4 = x, t.y4 = y;
    t.x2 = 10, t.y2 = 2, t.x3 = 1, t.radius = 30, t.startAngle = degrees, t.lineStyle = 3;
    return t;
}

// The second, third and fourth point pairs are the arc's start, end and middle. They are computed
// from the angles (radians), since scaling fits the arc again through these points and they must
// agree with its centre and radius.
DrawingObject arcRow(float cx, float cy, float r, double start, double end) {
    DrawingObject a;
    a.kind = Kind::Arc, a.x1 = cx, a.y1 = cy, a.radius = r, a.startAngle = start, a.endAngle = end;
    const PointF s = pointAtAngle({cx, cy}, r, start), e = pointAtAngle({cx, cy}, r, end);
    const PointF m = pointAtAngle({cx, cy}, r, middleAngle(start, end));
    a.x2 = s.x, a.y2 = s.y, a.x3 = e.x, a.y3 = e.y, a.x4 = m.x, a.y4 = m.y;
    a.text = "Hatch";
    return a;
}

// The line style and colour are there to be found again on the copy.
DrawingObject circleRow(float cx, float cy, float r) {
    DrawingObject c;
    c.kind = Kind::Circle, c.x1 = cx, c.y1 = cy, c.radius = r, c.lineStyle = 2, c.colour = Colour::Purple;
    return c;
}

} // namespace

TEST(Scale, ByTwoAndTwoReplacesTheSelectionInTwoRunsOfOneGroup) {
    Edit e;
    AppState& s = e.s;
    e.line(10, 0, 20, 5);
    e.add(circleRow(10, 10, 5));
    e.add(arcRow(50, 0, 10, 0.3, 2.0));
    e.line(0, 0, 1, 1, false);
    // Both counters are read after the rows are added and before the command, so the differences
    // below belong to the scaling alone.
    const int32_t group = s.undo.undoGroup, position = s.undo.undoPosition;
    e.command("editsscale");
    e.press(0, 0);
    e.enter("2");
    // Cleared just before the second factor, so the calls looked at next are those of the commit
    // and not of the prompts or the reference point.
    e.pic.clear();
    e.enter("2");
    EXPECT_FALSE(e.pic.has(SurfaceCall::FromBacking)) << "the arc is refitted without a picture of its own";
    EXPECT_EQ(e.pic.of(SurfaceCall::Cls).size(), 1u) << "one repaint at the end";
    ASSERT_EQ(e.rows(), 7);
    expectNear(e.row(5).x1, e.row(5).y1, 20, 0, "line start");
    expectNear(e.row(5).x2, e.row(5).y2, 40, 10, "line end");
    EXPECT_EQ(e.row(6).radius, 10);
    EXPECT_EQ(e.row(6).lineStyle, 2);
    EXPECT_EQ(e.row(6).colour, Colour::Purple);
    // With equal positive factors the fit gives back a circle of the same shape: centre (50, 0)
    // becomes (100, 0) and radius 10 becomes 20. The tolerances allow for the fit through float
    // points.
    const DrawingObject& arc = e.row(7);
    expectNear(arc.x1, arc.y1, 100, 0, "arc centre", 1e-3f);
    EXPECT_NEAR(arc.radius, 20, 1e-4);
    EXPECT_NEAR(arc.startAngle, 0.3, 1e-6) << "the angles are kept";
    EXPECT_NEAR(arc.endAngle, 2.0, 1e-6);
    const PointF end = pointAtAngle({100, 0}, 20, 2.0);
    expectNear(arc.x3, arc.y3, end.x, end.y, "arc end on the refitted arc");
    EXPECT_EQ(arc.text, "Hatch") << "a hatch member stays one";

    // The "on" records of the copies, then the "out" records of the sources.
    const int32_t expected[][2] = {{5, 0}, {6, 0}, {7, 0}, {1, 1}, {2, 1}, {3, 1}};
    // Each pair holds a row and 1 for a retirement. All six records carry the group number from
    // before the command, and the group counter moves on once, after them, which is what lets a
    // single undo take back the whole edit.
    for (int k = 0; k < 6; ++k) {
        const UndoRecord& r = e.record(position + k);
        EXPECT_EQ(r.objectIndex, expected[k][0]) << k;
        EXPECT_EQ(r.action, expected[k][1] ? UndoAction::Out : UndoAction::On) << k;
        EXPECT_EQ(r.group, group) << k;
    }
    EXPECT_EQ(s.undo.undoGroup, group + 1);
    EXPECT_EQ(e.row(4).status, Status::On) << "not selected: untouched";
    EXPECT_EQ(e.countStatus(Status::Sel), 0);
    EXPECT_EQ(s.cmd.currentFunction, "Line");
    EXPECT_FALSE(s.cmd.editHoldsSelection);
    // The selection was used up by the edit, so a second Scale has nothing to work on and says so
    // in the entry box.
    e.command("editsscale");
    EXPECT_EQ(s.ui.entry, "Nothing selected!");

    undo(s);
    // Undo exchanges the statuses and leaves the copies in their rows as Out.
    for (int32_t i : {1, 2, 3}) EXPECT_EQ(e.row(i).status, Status::On);
    for (int32_t i : {5, 6, 7}) EXPECT_EQ(e.row(i).status, Status::Out);
}

TEST(Scale, TextsTakeTheStretchAlongTheirLineOfWriting) {
    // The height is multiplied by the change in length of the run, and the rotation is the
    // direction of the scaled run. At -45 degrees the run of 30 goes (21.2, 21.2); by 2 and 1 it
    // becomes (42.4, 21.2), which is 47.4 long, a factor of 1.5811, and points 26.565 degrees
    // below the horizontal.
    struct Case {
        const char *fx, *fy;
        double degrees;
        PointF start;
        float height;
        double rotation;
    };
    // The stub measures "ABCDE" at height 10 as 30 units.
    const Case cases[] = {
        {"2", "2", 0, {20, 0}, 20, 0},
        {"2", "1", 0, {20, 0}, 20, 0},
        {"2", "1", 90, {20, 0}, 10, 90},    // across the stretch: unchanged
        {"-1", "1", 0, {-40, 0}, 10, 0},    // starts at the mirrored end of its run
        {"-1", "-1", 0, {-10, 0}, 10, 180}, // turned half a turn
        {"-1", "-1", 270, {-10, 0}, 10, 90},
        {"2", "1", -45, {20, 0}, 10 * 1.5811388f, 360 - 26.565051},
        {"2", "1", 315, {20, 0}, 10 * 1.5811388f, 360 - 26.565051}, // the same as -45
    };
    // One negative factor turns the order of the run round: from 10 to 40 it becomes -10 to -40,
    // and the text starts at -40 so that it still reads at 0 degrees. With two negative factors it
    // keeps its start, -10, and turns by 180 degrees.
    for (const Case& c : cases) {
        const DrawingObject t = scaled(textRow("ABCDE", 10, 0, c.degrees), c.fx, c.fy);
        const std::string what = std::string(c.fx) + " " + c.fy + " at " + std::to_string(c.degrees);
        expectNear(t.x1, t.y1, c.start.x, c.start.y, what.c_str(), 1e-3f);
        EXPECT_NEAR(t.x2, c.height, 1e-3) << what;
        EXPECT_NEAR(t.startAngle, c.rotation, 1e-3) << what;
        EXPECT_EQ(t.radius, 30) << "the stored width is not recomputed";
        EXPECT_EQ(t.y2, 2);
        EXPECT_EQ(t.x3, 1);
        EXPECT_EQ(t.lineStyle, 3);
        EXPECT_EQ(t.text, "ABCDE");
    }

    // An empty text is measured as twelve question marks: 72 units here.
    const DrawingObject empty = scaled(textRow("", 0, 0, 90), "1", "3");
    EXPECT_EQ(empty.text, "");
    EXPECT_NEAR(empty.x2, 30, 1e-3);
    EXPECT_NEAR(empty.startAngle, 90, 1e-3);
}

// A circle stays a circle: its centre takes both factors, its radius the X factor alone.
TEST(Scale, CirclesArcsAndEllipsesAreRebuilt) {
    const DrawingObject wide = scaled(circleRow(10, 10, 5), "2", "1");
    expectNear(wide.x1, wide.y1, 20, 10, "the centre moves in x only");
    EXPECT_EQ(wide.radius, 10);
    const DrawingObject tall = scaled(circleRow(10, 10, 5), "1", "2");
    EXPECT_EQ(tall.radius, 5) << "the Y factor does not change the radius";

    // In an ellipse x1, y1 is the end of the first axis, x2, y2 the centre and x3 the ratio of the
    // second axis to the first. Here the axes are 20 and 10. Doubling Y gives 20 / 20 = 1,
    // doubling X gives 10 / 40 = 0.25.
    DrawingObject ellipse;
    ellipse.kind = Kind::Ellipse, ellipse.x1 = 30, ellipse.y1 = 0, ellipse.x2 = 10, ellipse.y2 = 0, ellipse.x3 = 0.5f;
    EXPECT_NEAR(scaled(ellipse, "1", "2").x3, 1, 1e-6);
    EXPECT_NEAR(scaled(ellipse, "2", "1").x3, 0.25, 1e-6);

    DrawingObject line;
    line.kind = Kind::Line, line.x1 = 10, line.y1 = 5, line.x2 = 30, line.y2 = -5;
    const DrawingObject mirroredLine = scaled(line, "-1", "1");
    expectNear(mirroredLine.x1, mirroredLine.y1, -10, 5, "line start");
    expectNear(mirroredLine.x2, mirroredLine.y2, -30, -5, "line end");

    // Mirrored in the vertical through (0, 0): from 90 to 180 degrees.
    const DrawingObject arc = scaled(arcRow(50, 0, 10, 0, HalfPi), "-1", "1");
    // Arcs run counter-clockwise, and a mirror reverses that, so start and end are exchanged: the
    // old end (50, -10) becomes the start (-50, -10), and the old start (60, 0) the end (-60, 0).
    expectNear(arc.x1, arc.y1, -50, 0, "centre", 1e-3f);
    EXPECT_NEAR(arc.radius, 10, 1e-4);
    EXPECT_NEAR(arc.startAngle, HalfPi, 1e-5);
    EXPECT_NEAR(arc.endAngle, Pi, 1e-5);
    expectNear(arc.x2, arc.y2, -50, -10, "start", 1e-3f);
    expectNear(arc.x3, arc.y3, -60, 0, "end", 1e-3f);

    // Unequal factors: the circular arc through the scaled start, middle and
    // end points.
    const DrawingObject flat = scaled(arcRow(0, 0, 10, 0, Pi), "2", "1");
    // The scaled points are (20, 0), (0, -10) and (-20, 0). The circle through them has its centre
    // at (0, 15) and the radius (20 * 20 + 10 * 10) / (2 * 10) = 25.
    expectNear(flat.x2, flat.y2, 20, 0, "start", 1e-3f);
    expectNear(flat.x3, flat.y3, -20, 0, "end", 1e-3f);
    expectNear(flat.x4, flat.y4, 0, -10, "middle", 1e-3f);
    EXPECT_NEAR(flat.radius, 25, 1e-3);
}

TEST(Scale, DimensionsScaleTheirArrowsWithTheirText) {
    DrawingObject ortho;
    ortho.kind = Kind::OrthoDimension, ortho.x1 = 0, ortho.y1 = 10, ortho.x2 = 40, ortho.y2 = 10;
    ortho.x3 = 40, ortho.y3 = 0, ortho.x4 = 0, ortho.y4 = 0, ortho.x5 = 10, ortho.y5 = -5;
    ortho.arrowSize = 10, ortho.arrowStyle = 2, ortho.endAngle = 10, ortho.text = "ABCDE";
    const DrawingObject o = scaled(ortho, "2", "2");
    expectNear(o.x5, o.y5, 20, -10, "text position");
    expectNear(o.x4, o.y4, 0, 0, "x4");
    EXPECT_EQ(o.arrowSize, 20);
    // For an ortho dimension endAngle holds the arrow size a second time, so it has to grow along
    // with arrowSize.
    EXPECT_EQ(o.endAngle, 20);
    EXPECT_EQ(o.arrowStyle, 2);
    EXPECT_EQ(o.text, "ABCDE") << "the measured value is kept";

    // The tip lies 10 from the centre on the way to the elbow. Doubled, it lies 20 away in the
    // same direction, which is 14.142 on each axis.
    DrawingObject radial = ortho;
    radial.kind = Kind::RadialDimension, radial.x1 = 0, radial.y1 = 0, radial.x2 = 30, radial.y2 = -30;
    radial.x4 = 7.0710678f, radial.y4 = -7.0710678f;
    const DrawingObject r = scaled(radial, "2", "2");
    expectNear(r.x4, r.y4, 14.142136f, -14.142136f, "the tip twice as far toward the elbow");

    // Rays and drawn arc exchanged by one negative factor.
    DrawingObject ang;
    // The vertex is (10, 0), with one ray point to the right at angle 0 and the other straight up
    // at a quarter turn. x4, y4 is where the drawn arc starts, one radius from the vertex.
    ang.kind = Kind::AngularDimension, ang.x1 = 10, ang.y1 = 0, ang.x2 = 60, ang.y2 = 0, ang.x3 = 10, ang.y3 = -50;
    ang.x4 = 30, ang.y4 = 0, ang.radius = 20, ang.startAngle = 0, ang.endAngle = HalfPi;
    ang.x5 = 15, ang.y5 = -25, ang.textAngle = 0, ang.arrowSize = 10, ang.arrowStyle = 10, ang.lineStyle = 2;
    ang.text = "ABCDE";
    const DrawingObject m = scaled(ang, "-1", "1");
    expectNear(m.x1, m.y1, -10, 0, "vertex");
    // x2, y2 must stay the ray at the start angle. After the mirror the upright ray comes first,
    // so the two ray points change places and the arc starts at (-10, -20), straight above the
    // vertex.
    expectNear(m.x2, m.y2, -10, -50, "x2: the other ray point");
    expectNear(m.x3, m.y3, -60, 0, "x3");
    EXPECT_NEAR(m.startAngle, HalfPi, 1e-6);
    EXPECT_NEAR(m.endAngle, Pi, 1e-6);
    EXPECT_EQ(m.radius, 20);
    expectNear(m.x4, m.y4, -10, -20, "the drawn arc's start");
    EXPECT_EQ(m.lineStyle, 2);
    const DrawingObject big = scaled(ang, "2", "2");
    EXPECT_EQ(big.arrowSize, 20);
    EXPECT_EQ(big.arrowStyle, 20) << "this kind keeps its arrow size in both fields";
    EXPECT_EQ(big.radius, 40);
}

// The factors 1 and 0 put every y on 0. Rows 1 to 5 are the line, the two arcs, the ellipse and
// the angular dimension. The first and the last get copies, rows 6 and 7.
TEST(Scale, WhatCollapsesKeepsItsSizeOrStaysAsItWas) {
    Edit e;
    AppState& s = e.s;
    e.line(10, 0, 20, 5);
    const int32_t arc = e.add(arcRow(50, 20, 10, 0.2, 2.5));  // flattened onto one line
    const int32_t full = e.add(arcRow(50, 20, 10, 1.0, 1.0)); // start on end: a whole turn
    DrawingObject ellipse;
    ellipse.kind = Kind::Ellipse, ellipse.x1 = 10, ellipse.y1 = 30, ellipse.x2 = 10, ellipse.y2 = 10, ellipse.x3 = 0.5f;
    const int32_t upright = e.add(ellipse); // its first axis is gone
    DrawingObject ang;
    ang.kind = Kind::AngularDimension, ang.x1 = 10, ang.y1 = 10, ang.x2 = 60, ang.y2 = 10, ang.x3 = 10, ang.y3 = -40;
    ang.radius = 20, ang.startAngle = 0, ang.endAngle = HalfPi, ang.arrowSize = 10, ang.arrowStyle = 10;
    e.add(ang); // its drawn arc's end meets the vertex
    // A copy, not a reference: the comparison after the scaling needs the old values.
    const DrawingObject arcBefore = e.row(arc);
    const int32_t position = s.undo.undoPosition;
    scale(e, {0, 0}, "1", "0");

    for (int32_t i : {arc, full, upright}) {
        EXPECT_EQ(e.row(i).status, Status::On) << i << " stays as it was, released";
        EXPECT_EQ(e.row(i).x1, i == upright ? 10 : 50);
    }
    EXPECT_EQ(e.row(arc).startAngle, arcBefore.startAngle);
    ASSERT_EQ(e.rows(), 7) << "copies of the line and the angular dimension only";
    // Two records for each of the two replaced objects. The three left alone write none.
    EXPECT_EQ(s.undo.undoPosition, position + 4);
    expectNear(e.row(6).x2, e.row(6).y2, 20, 0, "the line flattened");

    const DrawingObject& a = e.row(7);
    // The first ray point goes to (60, 0) and still gives angle 0. The second goes to (10, 0), the
    // vertex itself, which has no direction.
    EXPECT_NEAR(a.startAngle, 0, 1e-9);
    EXPECT_EQ(a.endAngle, HalfPi) << "an end on the vertex keeps its angle";
    for (int32_t i = 1; i <= e.rows(); ++i) EXPECT_TRUE(rowWithinBound(e.row(i))) << i;

    // A text whose run shrinks to a point keeps its height and direction.
    const DrawingObject text = scaled(textRow("ABCDE", 10, 10, 0), "0", "1");
    // The run of 30 shrinks to 0, and taking that as the stretch would leave a height of 0.
    EXPECT_EQ(text.x2, 10);
    EXPECT_EQ(text.startAngle, 0);
    expectNear(text.x1, text.y1, 0, 10, "at its scaled start");
}

TEST(Scale, WhatAFactorOf0WouldLeaveWithNoSizeStaysAsItWasAndIsCounted) {
    DrawingObject ellipse; // a horizontal first axis of 20, the second 10
    ellipse.kind = Kind::Ellipse, ellipse.x1 = 320, ellipse.y1 = 300, ellipse.x2 = 300, ellipse.y2 = 300;
    ellipse.x3 = 0.5f, ellipse.colour = Colour::Red;
    struct Case {
        const char *fx, *fy;
        std::vector<int32_t> copied; // the rows that get a copy, in order
        const char* entry;
    };
    // Rows: 1 a horizontal line, 2 a vertical line, 3 a circle, 4 the ellipse.
    const Case cases[] = {
        {"0", "0", {}, "4 objects were left as they were: the scale leaves them no size."},
        {"0", "1", {2}, "3 objects were left as they were: the scale leaves them no size."},
        {"1", "0", {1, 3}, "2 objects were left as they were: the scale leaves them no size."},
        {"2", "2", {1, 2, 3, 4}, ""},
    };
    // A line is lost when its own direction gets the factor 0. The circle depends on X alone, so
    // it survives a Y factor of 0 with radius 50. The ellipse has an axis in each direction and is
    // lost to either. For 0 and 1 that leaves rows 1, 3 and 4, hence the count of 3.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fx) + " " + c.fy);
        Edit e;
        AppState& s = e.s;
        e.line(100, 100, 200, 100);
        e.line(100, 100, 100, 200);
        e.add(circleRow(400, 400, 50));
        e.add(ellipse);
        const int32_t position = s.undo.undoPosition;
        scale(e, {300, 300}, c.fx, c.fy);
        ASSERT_EQ(e.rows(), 4 + static_cast<int32_t>(c.copied.size()));
        EXPECT_EQ(s.undo.undoPosition, position + 2 * static_cast<int32_t>(c.copied.size()))
            << "no record for what was left";
        for (int32_t i = 1; i <= 4; ++i) {
            const bool copied = std::find(c.copied.begin(), c.copied.end(), i) != c.copied.end();
            EXPECT_EQ(e.row(i).status, copied ? Status::Out : Status::On) << i;
        }
        // Copies are appended in the order of their sources, so row 5 belongs to the first entry
        // of c.copied. For factors 1 and 0, rows 5 and 6 are copies of rows 1 and 3.
        for (int32_t i = 5; i <= e.rows(); ++i)
            EXPECT_EQ(e.row(i).kind, e.row(c.copied[static_cast<size_t>(i - 5)]).kind);
        EXPECT_EQ(e.row(3).radius, 50);
        EXPECT_EQ(s.ui.entry, c.entry);
        EXPECT_EQ(e.countStatus(Status::Sel), 0);
        EXPECT_EQ(s.cmd.currentFunction, "Line");
        // What is left in the drawing saves, opens and saves back unchanged.
        const auto dir = testFolder();
        // This part comes last because opening the file loads it into the same state the checks
        // above look at. The second file is written from what was read, so equal bytes show that
        // nothing was lost or altered on the way.
        const std::string first = (dir / "scaled.pmd").string(), second = (dir / "again.pmd").string();
        ASSERT_TRUE(writeDrawing(s, first).ok());
        ASSERT_TRUE(readDrawing(s, first, DrawingReadMode::Open, 0).ok());
        ASSERT_TRUE(writeDrawing(s, second).ok());
        EXPECT_EQ(readBytes(first), readBytes(second));
    }
}

TEST(Scale, ClicksWhileAFactorIsAwaitedChangeNothing) {
    Edit e;
    AppState& s = e.s;
    e.line(10, 0, 20, 0);
    // If a click were taken for a typed value, the scaling would go ahead with this 5 and a second
    // row would appear.
    coreMemory(s).scale.factorX = 5; // left by an earlier Scale
    e.command("editsscale");
    e.press(0, 0);
    e.press(30, 30);
    EXPECT_EQ(s.cmd.step, 1);
    EXPECT_EQ(s.cmd.stepPrompt, "(Enter X scale:)");
    e.enter("3");
    e.press(40, 40);
    e.press(50, 50);
    EXPECT_EQ(s.cmd.step, 2);
    EXPECT_EQ(e.rows(), 1) << "no scale by leftover factors";
    // A Blank Line hand-over is no factor either.
    e.command("Command9");
    e.press(60, 60);
    e.command("Command9");
    // After Command9, a press and Command9 again, Scale must be the current function once more and
    // still wait for its Y factor.
    EXPECT_EQ(s.cmd.currentFunction, "Scale");
    EXPECT_EQ(s.cmd.step, 2);
    EXPECT_EQ(e.rows(), 1);
    e.enter("2");
    ASSERT_EQ(e.rows(), 2);
    // The end 20 times 3 gives 60. The leftover factor would have given 100, and a centre moved to
    // (30, 30) would have given 0.
    expectNear(e.row(2).x2, e.row(2).y2, 60, 0, "about the first click, by the typed factors");

    // Esc before the second factor scales nothing and releases the selection.
    Edit c;
    c.line(10, 0, 20, 0);
    c.command("editsscale");
    c.press(0, 0);
    c.enter("3");
    c.esc();
    EXPECT_EQ(c.rows(), 1);
    EXPECT_EQ(c.row(1).status, Status::On);
    EXPECT_EQ(c.s.cmd.currentFunction, "Line");
}

TEST(Scale, NeedsARowAndTwoUndoRecordsPerObject) {
    Edit e;
    AppState& s = e.s;
    // Two records per object make 30002 for 15001 objects, which is enough to bring up the
    // question about the ring.
    for (int i = 0; i < 15001; ++i) e.point(static_cast<float>(i), 1);
    const int32_t position = s.undo.undoPosition;
    e.dialogs().messageAnswers = {MsgResult::No};
    scale(e, {0, 0}, "2", "2");
    ASSERT_EQ(e.dialogs().messages.size(), 1u);
    EXPECT_EQ(e.dialogs().messages[0].text, UndoRingFullQuestion);
    EXPECT_EQ(e.rows(), 15001) << "No changes nothing";
    EXPECT_EQ(s.undo.undoPosition, position);
    EXPECT_EQ(e.countStatus(Status::Sel), 15001);
    // Declining keeps the command, the selection and the X factor, so typing the Y factor again is
    // enough to retry.
    EXPECT_EQ(s.cmd.step, 2) << "the Y factor is asked again";
    EXPECT_TRUE(s.cmd.editHoldsSelection);
    e.dialogs().messageAnswers = {MsgResult::Yes};
    e.enter("2");
    EXPECT_EQ(e.rows(), 30002);
    EXPECT_EQ(e.countStatus(Status::Out), 15001);

    Edit full;
    full.s.objects.nextObjectIndex = ObjectTable::MaxObjects - 1; // the two rows fill the table
    full.line(0, 0, 10, 0);
    full.line(0, 5, 10, 5);
    // Taken after the two lines are in, so next - 1 is the second of them. No row is left for the
    // copies, and unlike a declined question this ends the command.
    const int32_t next = full.s.objects.nextObjectIndex;
    scale(full, {0, 0}, "2", "2");
    ASSERT_EQ(full.dialogs().messages.size(), 1u);
    EXPECT_EQ(full.dialogs().messages[0].text, DrawingFullMessage);
    EXPECT_EQ(full.s.objects.nextObjectIndex, next);
    EXPECT_EQ(full.row(next - 1).status, Status::On) << "ends as a cancel does";
    EXPECT_EQ(full.s.cmd.currentFunction, "Line");

    // Copies the drawing could not hold are refused whole.
    Edit far;
    far.line(0, 0, 10, 0);
    far.line(0, 0, 1.0e4f, 0);
    // The second line would reach 1.0e4 * 200000 = 2.0e9. That one end is enough to refuse the
    // copy of the short line as well.
    scale(far, {0, 0}, "200000", "1");
    ASSERT_EQ(far.dialogs().messages.size(), 1u);
    EXPECT_EQ(far.dialogs().messages[0].text, BeyondBoundMessage);
    EXPECT_EQ(far.rows(), 2);
    EXPECT_EQ(far.row(1).status, Status::On);
    EXPECT_EQ(far.row(2).status, Status::On);
}
