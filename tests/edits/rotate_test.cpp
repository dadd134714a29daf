// Rotate and Radial Copy and the helpers they turn points with: the decimal
// constants' results, the angle fields, the count and angle limits, and
// clicks while a value is awaited.
#include "core/plane.h"
#include "core/undo.h"
#include "display/primitives.h"
#include "edit_fixture.h"
#include "edits/edit_geometry.h"
#include "model/angles.h"

using namespace pel;
using namespace pel::test;

// Y grows downward in these drawings, so an angle counted counter-clockwise gives a negative y:
// length 10 at HalfPi lands on (0, -10).
TEST(EditGeometry, PolarPointWorksThroughTheFirstQuadrant) {
    struct Case {
        double w, a;
        float x, y;
        // A tolerance of 0 selects the exact comparison below. Any other value is passed to
        // expectNear.
        float tol;
    };
    const Case cases[] = {
        {10, HalfPi, 0, -10, 0}, // exact on the axis
        {10, -HalfPi, 0, 10, 0}, // brought into the turn: 4.712389
        {10, Pi, -10, 0, 0},
        {10, 0, 10, 0, 0},
        {100, 90 * RadiansPerDegree, -0.0000627f, -100, 2e-6f},
        {10, TwoPi + HalfPi, 0, -10, 1e-5f},
        {10, 0.7853982, 7.0710678f, -7.0710678f, 1e-5f},
    };
    // The 90 * RadiansPerDegree case misses the axis because the decimal constant is slightly
    // large: 90 degrees becomes 1.570797 instead of 1.5707963, which at length 100 is about
    // 0.00006 sideways.
    for (const Case& c : cases) {
        const PointF p = polarPoint({0, 0}, c.w, c.a);
        if (c.tol == 0) {
            EXPECT_EQ(p.x, c.x) << c.a;
            EXPECT_EQ(p.y, c.y) << c.a;
        } else {
            expectNear(p.x, p.y, c.x, c.y, "near", c.tol);
        }
    }
}

TEST(EditGeometry, TextEndPointLiesOneTextWidthAlongTheDirection) {
    Edit e;
    DrawingObject text;
    text.text = "ROOM";
    text.fontName = "Arial";
    const float w = measureTextWidth(e.s, "Arial", 48, "ROOM");
    // With a width of 0 both end points would equal the start and the checks below would prove
    // nothing.
    ASSERT_GT(w, 0);
    const PointF a = textEndPoint(e.s, text, {10, 20}, 48, 0);
    expectNear(a.x, a.y, 10 + w, 20, "along 0 degrees");
    // The direction is given in degrees here, while polarPoint takes radians.
    const PointF b = textEndPoint(e.s, text, {10, 20}, 48, 90);
    expectNear(b.x, b.y, 10, 20 - w, "above at 90 degrees", 1e-2f);
}

namespace {

// The selection turned: Rotate about (0, 0) by the typed angle.
void rotateBy(Edit& e, const char* degrees) {
    e.command("editsrotate");
    e.press(0, 0);
    e.enter(degrees);
}

} // namespace

// Rows 1 to 3 are the sources and rows 4 to 6 their copies, in the same order. The arc's start
// shows the wrap into one turn: 6.0 + 1.570797 - 6.2831853 = 1.2876117.
TEST(Rotate, TurnsByTheDecimalConstantsAndReplacesTheSelection) {
    Edit e;
    AppState& s = e.s;
    e.point(100, 0);
    // A text's startAngle is in degrees and an arc's in radians, so both units go through the same
    // turn.
    DrawingObject text;
    text.kind = Kind::Text, text.x1 = 0, text.y1 = 0, text.x4 = 0, text.y4 = 0, text.text = "A", text.startAngle = 0;
    e.add(text); // lies on the centre
    DrawingObject arc;
    arc.kind = Kind::Arc, arc.x1 = 50, arc.y1 = 0, arc.radius = 10, arc.startAngle = 6.0, arc.endAngle = 1.0;
    e.add(arc);
    const int32_t group = s.undo.undoGroup, position = s.undo.undoPosition;
    rotateBy(e, "90");
    ASSERT_EQ(e.rows(), 6);
    expectNear(e.row(4).x1, e.row(4).y1, -0.0000627f, -100, "a little past straight above", 2e-6f);
    EXPECT_EQ(e.row(5).x1, 0) << "a point on the centre stays exactly";
    EXPECT_EQ(e.row(5).y1, 0);
    EXPECT_NEAR(e.row(5).startAngle, 90.0000393, 1e-6);
    EXPECT_NEAR(e.row(6).startAngle, 1.2876117, 1e-7);
    EXPECT_NEAR(e.row(6).endAngle, 1.0 + 1.570797, 1e-9);
    for (int32_t i : {1, 2, 3}) EXPECT_EQ(e.row(i).status, Status::Out);
    EXPECT_EQ(s.undo.undoPosition, position + 6);
    EXPECT_EQ(e.record(position + 3).action, UndoAction::Out) << "records of the copies, then the retirements";
    EXPECT_EQ(s.undo.undoGroup, group + 1);
    EXPECT_EQ(s.cmd.currentFunction, "Line");
    EXPECT_EQ(e.countStatus(Status::Sel), 0);
    // One undo takes back the whole group, so the sources come on again and the copies go out
    // together.
    undo(s);
    EXPECT_EQ(e.row(1).status, Status::On);
    EXPECT_EQ(e.row(4).status, Status::Out);
}

TEST(Rotate, AngleFieldsAndLimits) {
    struct Case {
        const char* typed;
        double startAngle; // an arc's, radians
        double expected;
    };
    // The first case wraps upward: -0.5 - 0.523599 + 6.2831853 = 5.2595863.
    const Case cases[] = {
        {"-30", -0.5, 5.2595863},
        {"400", 1.0, 1.0 + 360 * RadiansPerDegree - TwoPi}, // taken as 360
        {"0", 2.0, 2.0},
    };
    for (const Case& c : cases) {
        Edit e;
        DrawingObject arc;
        arc.kind = Kind::Arc, arc.x1 = 50, arc.radius = 10, arc.startAngle = c.startAngle;
        e.add(arc);
        rotateBy(e, c.typed);
        // Even a turn by 0 makes a copy and retires the source.
        ASSERT_EQ(e.rows(), 2) << c.typed;
        EXPECT_NEAR(e.row(2).startAngle, c.expected, 1e-7) << c.typed;
        EXPECT_EQ(e.row(1).status, Status::Out) << c.typed;
    }
}

namespace {

// Radial Copy of one point 100 right of (0, 0): the angles of the copies in
// degrees, counter-clockwise.
std::vector<double> radialCopyAngles(const char* degrees, const char* count) {
    // The source lies at angle 0, so the angle of each copy about the centre is the turn it was
    // given.
    Edit e;
    e.point(100, 0);
    e.command("editsradialcopy");
    e.press(0, 0);
    e.enter(degrees);
    // EXPECT is needed here, since gtest's ASSERT macros cannot be used in a function that returns
    // a value.
    EXPECT_EQ(e.s.cmd.stepPrompt, "(Enter total number of copies:)");
    e.enter(count);
    const std::vector<double> out = anglesAbout(e, {0, 0}, 2);
    EXPECT_EQ(e.row(1).status, Status::On) << "the selection stays, released";
    EXPECT_EQ(e.s.cmd.currentFunction, "Line");
    return out;
}

} // namespace

TEST(RadialCopy, SpreadsTheCopiesOverTheTotalAngle) {
    struct Case {
        const char *degrees, *count;
        std::vector<double> angles;
    };
    // The count includes the source. Below a full turn the step is total / (count - 1), so 90 with
    // 4 gives 30. For 360 it is total / count, so that the last copy does not land on the source:
    // 360 with 4 gives 90.
    const Case cases[] = {
        {"90", "4", {30, 60, 90}}, {"360", "4", {90, 180, 270}}, {"-360", "4", {270, 180, 90}},
        {"360", "", {180}},                            // an empty count is two objects
        {"90", "1", {90}},                             // fewer than two is two
        {"90", "0", {90}},         {"0", "3", {0, 0}}, // stacked on the selection
    };
    for (const Case& c : cases)
        EXPECT_EQ(radialCopyAngles(c.degrees, c.count), c.angles) << c.degrees << ' ' << c.count;
    EXPECT_EQ(radialCopyAngles("360", "100").size(), 63u) << "at most 64 objects";
}

TEST(RadialCopy, ClicksWhileAValueIsAwaitedChangeNothing) {
    Edit e;
    AppState& s = e.s;
    e.point(100, 0);
    e.command("editsradialcopy");
    e.press(0, 0);
    e.press(30, 30); // the angle is awaited
    EXPECT_EQ(s.cmd.step, 1);
    e.enter("90");
    e.press(40, 40); // the count is awaited
    e.press(50, 50);
    EXPECT_EQ(s.cmd.step, 2);
    EXPECT_EQ(e.rows(), 1) << "no edit by leftover values";
    // Two objects mean one copy, turned by the whole 90 degrees.
    e.enter("2");
    EXPECT_EQ(e.rows(), 2);
    expectNear(e.row(2).x1, e.row(2).y1, 0, -100, "turned about the clicked centre", 1e-2f);

    Edit r;
    r.point(100, 0);
    r.command("editsrotate");
    r.press(0, 0);
    r.press(30, 30);
    EXPECT_EQ(r.s.cmd.step, 1);
    EXPECT_EQ(r.s.cmd.stepPrompt, "(Enter number of degrees:)");
    r.enter("180");
    // Had the stray click replaced the centre, the point would have landed on (-40, 60).
    expectNear(r.row(2).x1, r.row(2).y1, -100, 0, "turned about the first click");
}
