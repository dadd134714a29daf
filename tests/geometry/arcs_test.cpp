// 3pt. Arc and 2pt. Arc: the arcs three points give, the direction 2pt. Arc
// takes from the sweep of the pointer, the full circle of equal angles, the
// typed radius, and the rubber bands.
#include "core/undo.h"
#include "drafting.h"
#include "geometry/function_memory.h"
#include "model/angles.h"
#include "model/kinds/arc.h"

#include <gtest/gtest.h>

#include <vector>

using namespace pel;
using test::SurfaceCall;

namespace {

// Within the rounding of points given to three decimals.
void expectPoint(float x, float y, PointF p, const char* what) {
    // The order is actual x and y first, then the expected point; what names the point in the
    // failure message.
    EXPECT_NEAR(x, p.x, 5e-3) << what;
    EXPECT_NEAR(y, p.y, 5e-3) << what;
}

} // namespace

// Plays the whole command through clicks and pointer moves and then reads the stored row, so the
// prompts, the rubber band and the saved fields are checked together. The first two cases click
// the same points in opposite order and must store the same arc.
TEST(ThreePointArc, TheArcThroughThreeClickedPoints) {
    struct Case {
        PointF p1, p2, p3;
        PointF centre;
        double radius, start, end;
        PointF atStart, atEnd, atMiddle;
    };
    // Angles run counter-clockwise on the screen while y grows downward. In the third case the arc
    // runs from 90 to 350 degrees, so its middle is at 220 degrees: cosine -0.766 and sine -0.643,
    // which puts the middle point left of the centre and below it.
    const Case cases[] = {
        {{0, 0}, {50, -50}, {100, 0}, {50, 0}, 50, 0, Pi, {100, 0}, {0, 0}, {50, -50}},
        {{100, 0}, {50, -50}, {0, 0}, {50, 0}, 50, 0, Pi, {100, 0}, {0, 0}, {50, -50}},
        // 260 degrees, the second point near the first.
        {{100, 10},
         {93.054f, 10.608f},
         {139.392f, 56.946f},
         {100, 50},
         40,
         HalfPi,
         6.1086524,
         {100, 10},
         {139.392f, 56.946f},
         {100 - 40 * 0.7660444f, 50 + 40 * 0.6427876f}},
    };
    for (const Case& k : cases) {
        // A new drafting for each case keeps the row count at 1 and the arc in row 1.
        test::Drafting t;
        AppState& s = t.s;
        t.ortho(true); // the function takes no ortho whatever the button shows
        t.command("funka3");
        EXPECT_EQ(s.cmd.stepPrompt, "(Enter first point on arc:)");
        t.press(k.p1.x, k.p1.y);
        EXPECT_EQ(s.cmd.stepPrompt, "(Enter second point on arc:)");
        t.move(k.p2.x, k.p2.y);
        EXPECT_EQ(t.pic.lines().size(), 1u);
        EXPECT_FALSE(t.pic.has(SurfaceCall::Arc));
        t.press(k.p2.x, k.p2.y);
        EXPECT_EQ(s.cmd.stepPrompt, "(Enter last point on arc:)");
        // Drops what the earlier steps drew, so the counts and lines()[0] below concern this one
        // move only.
        t.pic.clear();
        t.move(k.p3.x, k.p3.y);
        ASSERT_EQ(t.pic.of(SurfaceCall::Arc).size(), 1u) << "the arc through the pointer";
        EXPECT_EQ(t.pic.lines()[0].x1, k.p2.x) << "and a line from the second point";
        t.press(k.p3.x, k.p3.y);

        ASSERT_EQ(t.rows(), 1);
        const DrawingObject& o = t.row(1);
        EXPECT_EQ(o.kind, Kind::Arc);
        expectPoint(o.x1, o.y1, k.centre, "centre");
        EXPECT_NEAR(o.radius, k.radius, 2e-3);
        EXPECT_NEAR(o.startAngle, k.start, 1e-4);
        EXPECT_NEAR(o.endAngle, k.end, 1e-4);
        expectPoint(o.x2, o.y2, k.atStart, "start");
        expectPoint(o.x3, o.y3, k.atEnd, "end");
        expectPoint(o.x4, o.y4, k.atMiddle, "middle");
        EXPECT_EQ(s.cmd.step, 0);
        EXPECT_EQ(s.cmd.stepPrompt, "(Enter first point on arc:)");
        // The row stays readable after Undo; only its status changes to Out.
        undo(s);
        EXPECT_EQ(t.row(1).status, Status::Out) << "one Undo takes the arc back";
    }
}

namespace {

struct Sweep {
    const char* name;
    bool ortho;
    PointF second;
    std::vector<PointF> moves;
    PointF third;
    // Expected: an arc from start to end, or a circle when full.
    bool full;
    // Not read for a full circle, whose case leaves the loop before the angles are compared.
    double start, end;
    PointF atEnd; // the point at the end angle
};

} // namespace

TEST(TwoPointArc, TheSweepOfThePointerChoosesTheWayTheArcRuns) {
    // A clockwise sweep is stored with its ends swapped, since arcs run counter-clockwise: "swept
    // down" starts at the last click, 270 degrees, and ends at the first, (100, 0). Without moves,
    // the same last click gives the 270 degree arc from 0 instead. A last click at distance 300
    // still ends on the radius of 100.
    const Sweep cases[] = {
        {"swept up", false, {100, 0}, {{90, -40}, {60, -80}, {20, -98}}, {0, -100}, false, 0, HalfPi, {0, -100}},
        {"swept down", false, {100, 0}, {{90, 40}, {60, 80}, {20, 98}}, {0, 100}, false, ThreeHalvesPi, 0, {100, 0}},
        {"no move: the click's vote", false, {100, 0}, {}, {0, 100}, false, 0, ThreeHalvesPi, {0, 100}},
        {"beyond the radius", false, {100, 0}, {}, {0, -300}, false, 0, HalfPi, {0, -100}},
        {"ortho, both ends right", true, {100, 5}, {{90, -40}}, {120, 10}, true, 0, 0, {}},
    };
    for (const Sweep& k : cases) {
        test::Drafting t;
        AppState& s = t.s;
        t.ortho(k.ortho);
        t.command("funka2");
        EXPECT_EQ(s.cmd.stepPrompt, "(Enter center of arc:)");
        t.press(0, 0);
        EXPECT_EQ(s.cmd.stepPrompt, "(Enter radius of arc:)");
        t.move(k.second.x, k.second.y);
        t.press(k.second.x, k.second.y);
        EXPECT_EQ(s.cmd.stepPrompt, "(Enter end of arc:)");
        // The moves must come before the last click, because the way the pointer passes decides
        // the direction.
        for (const PointF& m : k.moves) t.move(m.x, m.y);
        t.press(k.third.x, k.third.y);

        ASSERT_EQ(t.rows(), 1) << k.name;
        const DrawingObject& o = t.row(1);
        EXPECT_EQ(o.x1, 0) << k.name;
        EXPECT_EQ(o.y1, 0) << k.name;
        EXPECT_EQ(s.cmd.step, 0) << k.name;
        EXPECT_EQ(s.undo.undoGroup, 1) << k.name;
        if (k.full) {
            EXPECT_EQ(o.kind, Kind::Circle) << k.name;
            // The radius is the true distance to (100, 5), the root of 10025, and not the 100
            // along the ortho direction.
            EXPECT_NEAR(o.radius, 100.125, 1e-3) << k.name;
            continue;
        }
        EXPECT_EQ(o.kind, Kind::Arc) << k.name;
        EXPECT_EQ(o.radius, 100) << k.name;
        EXPECT_NEAR(o.startAngle, k.start, 1e-9) << k.name;
        EXPECT_NEAR(o.endAngle, k.end, 1e-9) << k.name;
        EXPECT_NEAR(o.x3, k.atEnd.x, 1e-3) << k.name;
        EXPECT_NEAR(o.y3, k.atEnd.y, 1e-3) << k.name;
    }
}

// The ends are compared exactly: a plain cosine of HalfPi times 100 would leave a tiny remainder
// instead of 0. The middle, at 45 degrees, needs a tolerance.
TEST(TwoPointArc, TheQuarterArcKeepsItsExactEndsAndItsMiddle) {
    test::Drafting t;
    t.ortho(false);
    t.command("funka2");
    t.press(0, 0);
    t.press(100, 0);
    t.move(70, -70);
    t.press(0, -100);
    const DrawingObject& o = t.row(1);
    EXPECT_EQ(o.x2, 100);
    EXPECT_EQ(o.y2, 0);
    EXPECT_EQ(o.x3, 0);
    EXPECT_EQ(o.y3, -100);
    EXPECT_NEAR(o.x4, 70.71, 1e-2);
    EXPECT_NEAR(o.y4, -70.71, 1e-2);
}

TEST(TwoPointArc, ATypedDistanceAfterTheCentreIsTheRadiusAlongTheOrthoDirection) {
    test::Drafting t;
    AppState& s = t.s;
    t.ortho(true);
    t.command("funka2");
    t.press(10, 20);
    // The offset is 50 across and 3 down, so ortho takes it as straight right and the start angle
    // is exactly 0.
    t.move(60, 23); // right of the centre
    t.type("4");    // 48 drawing units
    EXPECT_EQ(s.cmd.step, 2);
    EXPECT_EQ(geometryMemory(s).twoPointArc.radius, 48);
    EXPECT_EQ(geometryMemory(s).twoPointArc.startAngle, 0);
    // A distance typed for the end gives only its direction.
    t.move(10, -30);
    // The pointer is straight above the centre, hence HalfPi below; the radius stays 48 whatever
    // number is typed here.
    t.type("10");
    ASSERT_EQ(t.rows(), 1);
    EXPECT_EQ(t.row(1).kind, Kind::Arc);
    EXPECT_EQ(t.row(1).radius, 48);
    EXPECT_EQ(t.row(1).endAngle, HalfPi);
    const ArcFields arc{t.row(1)};
    EXPECT_EQ(arc.start().x, 58) << "the start point the typed radius gave";
    EXPECT_EQ(arc.start().y, 20);
}

TEST(TwoPointArc, TheFirstVoteComparesWithTheStartPointNotAnEarlierAngle) {
    test::Drafting t;
    AppState& s = t.s;
    t.ortho(false);
    // The move below lies at about 0.11 radians. Measured against this 6 it would look clockwise;
    // against the start angle 0 it is counter-clockwise, which gives the count of 1.
    geometryMemory(s).twoPointArc.voteAngle = 6; // what the arc before left there
    t.command("funka2");
    t.press(0, 0);
    t.press(100, 0);
    t.move(90, -10); // a little counter-clockwise of the start
    EXPECT_EQ(geometryMemory(s).twoPointArc.directionCount, 1);
    EXPECT_EQ(geometryMemory(s).twoPointArc.startAngle, 0);
    // A clockwise vote would have swapped the ends and left 0 here.
    EXPECT_GT(geometryMemory(s).twoPointArc.endAngle, 0);
    // The rubber band: the arc and a line from the centre to the pointer.
    const auto arcs = t.pic.of(SurfaceCall::Arc);
    // Stops the test before back() is called on an empty list.
    ASSERT_FALSE(arcs.empty());
    EXPECT_EQ(arcs.back().x2, 100);
    EXPECT_EQ(t.pic.lines().back().x1, 0);
    EXPECT_EQ(t.pic.lines().back().x2, 90);
}
