// Curve: the first piece through three points, the tangent pieces after it
// with the chain's direction, the points that give no piece, and a drawing
// that is full.
#include "core/undo.h"
#include "drafting.h"
#include "geometry/curve.h"
#include "geometry/function_memory.h"
#include "model/angles.h"
#include "model/object_table.h"
#include "support/finite_state.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace pel;
using test::SurfaceCall;

namespace {

PointF startOf(const DrawingObject& o) { return {o.x2, o.y2}; }
PointF endOf(const DrawingObject& o) { return {o.x3, o.y3}; }

// The direction in which the chain leaves the arc at q, travelling
// counter-clockwise along it when `ccw`.
PointF travel(const DrawingObject& arc, PointF q, bool ccw) {
    const double a = *angleAbout({arc.x1, arc.y1}, q);
    const double sgn = ccw ? 1 : -1;
    return {static_cast<float>(-sgn * std::sin(a)), static_cast<float>(-sgn * std::cos(a))};
}

} // namespace

TEST(Curve, TheFirstPieceRunsFromP1ThroughP2ToP3WhicheverSideP3Lies) {
    struct Case {
        PointF p3;
        PointF start, end;
        int16_t flag;
    };
    // P1 (0, 0), P2 (100, 0): up on the screen is left of the chord.
    for (const Case& k : {Case{{50, -50}, {0, 0}, {50, -50}, 1}, Case{{50, 50}, {50, 50}, {0, 0}, 0}}) {
        test::Drafting t;
        AppState& s = t.s;
        t.command("funkcv");
        EXPECT_EQ(s.cmd.stepPrompt, "(Enter first point on curve:)");
        t.press(0, 0);
        t.press(100, 0);
        EXPECT_EQ(s.cmd.anchorX, 123);
        EXPECT_EQ(s.cmd.anchorY, 27) << "the anchor is P2 + (23, 27)";
        t.pic.clear();
        t.move(k.p3.x, k.p3.y);
        EXPECT_EQ(t.pic.of(SurfaceCall::Arc).size(), 1u) << "the rubber first piece";
        t.press(k.p3.x, k.p3.y);
        ASSERT_EQ(t.rows(), 1);
        const DrawingObject& o = t.row(1);
        EXPECT_EQ(o.kind, Kind::Arc);
        EXPECT_NEAR(o.x1, 50, 1e-3);
        EXPECT_NEAR(o.y1, 0, 1e-3);
        EXPECT_NEAR(o.radius, 50, 1e-3);
        EXPECT_NEAR(o.x2, k.start.x, 1e-3);
        EXPECT_NEAR(o.y2, k.start.y, 1e-3);
        EXPECT_NEAR(o.x3, k.end.x, 1e-3);
        EXPECT_NEAR(o.y3, k.end.y, 1e-3);
        EXPECT_EQ(geometryMemory(s).curve.counterClockwise, k.flag == 1);
        EXPECT_EQ(s.undo.undoGroup, 1);
        EXPECT_EQ(s.cmd.stepPrompt, "(Enter next point on curve:)");
        t.esc();
        EXPECT_EQ(t.rows(), 1) << "Esc keeps the piece";
        undo(s);
        EXPECT_EQ(t.row(1).status, Status::Out);
    }
}

TEST(Curve, AFirstPieceWithP3BehindP1StillEndsAtP3AndItsMiddlePointHalvesTheSweep) {
    test::Drafting t;
    t.command("funkcv");
    t.press(0, 0);
    t.press(100, 0);
    t.press(-20, -40); // the angle at P1 is above 90 degrees
    ASSERT_EQ(t.rows(), 1);
    const DrawingObject& o = t.row(1);
    const PointF c{o.x1, o.y1};
    for (PointF p : {PointF{0, 0}, PointF{100, 0}, PointF{-20, -40}})
        EXPECT_NEAR(distance(c, p), o.radius, 1e-3) << p.x;
    EXPECT_NEAR(o.x3, -20, 1e-3);
    EXPECT_NEAR(o.y3, -40, 1e-3);
    double sweep = o.endAngle - o.startAngle;
    if (sweep < 0) sweep += TwoPi;
    double mid = o.startAngle + sweep / 2;
    if (mid > TwoPi) mid -= TwoPi;
    const PointF m = pointAtAngle(c, o.radius, mid);
    EXPECT_NEAR(o.x4, m.x, 1e-3);
    EXPECT_NEAR(o.y4, m.y, 1e-3);
}

// After the first piece (centre (50, 0), ending at S = (50, -50) heading left
// on the screen), each point gives an arc from S tangent to the chain in its
// direction of travel, turning on or reversing its curvature.
TEST(Curve, EveryTangentPieceLeavesTheChainsEndInItsDirection) {
    for (PointF p :
         {PointF{50, -150}, PointF{0, -20}, PointF{-30, -90}, PointF{120, -80}, PointF{100, -30}, PointF{-100, -60}}) {
        test::Drafting t;
        AppState& s = t.s;
        t.command("funkcv");
        t.press(0, 0);
        t.press(100, 0);
        t.press(50, -50);
        t.move(p.x, p.y);
        t.press(p.x, p.y);
        ASSERT_EQ(t.rows(), 2) << p.x << "," << p.y;
        const DrawingObject& o = t.row(2);
        const PointF S{50, -50};
        const bool startsAtS = distance(startOf(o), S) < 1e-3;
        EXPECT_TRUE(startsAtS || distance(endOf(o), S) < 1e-3);
        EXPECT_LT(distance(startsAtS ? endOf(o) : startOf(o), p), 1e-3);
        // The centre lies on the normal at S: the line through S and (50, 0).
        EXPECT_NEAR(o.x1, 50, 1e-3) << p.x << "," << p.y;
        const PointF dir = travel(o, S, startsAtS);
        EXPECT_NEAR(dir.x, -1, 1e-6) << p.x << "," << p.y;
        EXPECT_NEAR(dir.y, 0, 1e-6);
        EXPECT_EQ(geometryMemory(s).curve.counterClockwise, startsAtS) << "the flag follows the way the chain now runs";
        EXPECT_EQ(s.undo.undoGroup, 2);
    }
}

TEST(Curve, AnEndOnTheNormalGivesAHalfCircleAndTheChainGoesOnFromIt) {
    test::Drafting t;
    t.command("funkcv");
    t.press(0, 0);
    t.press(100, 0);
    t.press(50, -50);
    t.press(50, -150);
    ASSERT_EQ(t.rows(), 2);
    EXPECT_NEAR(t.row(2).radius, 50, 1e-3);
    EXPECT_NEAR(t.row(2).y1, -100, 1e-3) << "an S bend: the centre crosses to the other side";
    // The S bend reached (50, -150) heading right; a third piece carries on.
    t.press(150, -50);
    ASSERT_EQ(t.rows(), 3);
    const DrawingObject& o = t.row(3);
    const bool startsAtS = distance(startOf(o), {50, -150}) < 1e-3;
    const PointF dir = travel(o, {50, -150}, startsAtS);
    EXPECT_NEAR(dir.x, 1, 1e-6);
    EXPECT_NEAR(dir.y, 0, 1e-6);
}

// A point that defines no piece is not taken: nothing is stored and the chain
// waits at the same step for a better point.
TEST(Curve, PointsThatDefineNoPieceAreNotTaken) {
    test::Drafting t;
    AppState& s = t.s;
    t.command("funkcv");
    t.handOver(0, 0);
    t.handOver(0, 0); // P2 on P1
    EXPECT_EQ(s.cmd.step, 1);
    t.press(100, 0);
    t.press(200, 0); // three points on one line
    EXPECT_EQ(t.rows(), 0);
    EXPECT_EQ(s.cmd.step, 2);
    t.press(50, -50);
    ASSERT_EQ(t.rows(), 1);
    for (PointF p : {PointF{0, -50}, PointF{50, -50}}) { // on the tangent at S, and S itself
        t.press(p.x, p.y);
        EXPECT_EQ(t.rows(), 1) << p.x;
        EXPECT_EQ(s.cmd.step, 3) << p.x;
    }
    EXPECT_EQ(s.undo.undoGroup, 1);
    t.press(50, -150);
    EXPECT_EQ(t.rows(), 2) << "the chain still goes on from S";
    EXPECT_NEAR(t.row(2).radius, 50, 1e-3);
    EXPECT_TRUE(test::numbersOutOfBound(s).empty());
}

TEST(Curve, APieceThatDoesNotFitIsNotStoredAndTheChainStays) {
    test::Drafting t;
    AppState& s = t.s;
    t.command("funkcv");
    t.press(0, 0);
    t.press(100, 0);
    s.objects.nextObjectIndex = ObjectTable::MaxObjects + 1;
    t.press(50, -50);
    ASSERT_EQ(t.app.dialogs.messages.size(), 1u);
    EXPECT_EQ(t.app.dialogs.messages[0].text, DrawingFullMessage);
    EXPECT_EQ(s.objects.nextObjectIndex, ObjectTable::MaxObjects + 1);
    EXPECT_EQ(s.undo.undoPosition, 0);
    EXPECT_EQ(s.cmd.step, 2);
    EXPECT_EQ(geometryMemory(s).curve.points.first.x, 0) << "P1 is kept";
    EXPECT_EQ(geometryMemory(s).curve.points.second.x, 100) << "P2 is kept";
}

TEST(Curve, ATypedDistanceReachesNoCurveRoutine) {
    test::Drafting t;
    AppState& s = t.s;
    t.command("funkcv");
    t.press(0, 0);
    t.type("10");
    EXPECT_EQ(s.cmd.step, 1);
    EXPECT_EQ(t.rows(), 0);
}
