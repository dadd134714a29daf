// The shared arc rules: the angle of a point about a centre with its exact
// axis directions, the point at an angle, the middle angle, and the arc
// through three points with its side choice, its degenerate inputs and the
// refit mode of the 3pt. Arc preview.
#include "geometry/arc_geometry.h"
#include "geometry/arcs.h"
#include "model/angles.h"
#include "support/scenario.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace pel;

TEST(AngleRule, EachPositionAboutTheCentreInTheUpwardSense) {
    const PointF c{10, 20};
    struct Case {
        PointF q;
        double angle;
    };
    // y grows downward: "above" is a smaller y.
    const Case cases[] = {
        {{20, 10}, std::atan(1.0)},     {{10, 5}, HalfPi},         {{0, 10}, Pi - std::atan(1.0)},     {{-5, 20}, Pi},
        {{0, 30}, std::atan(1.0) + Pi}, {{10, 40}, ThreeHalvesPi}, {{20, 30}, TwoPi - std::atan(1.0)}, {{30, 20}, 0.0},
    };
    for (const Case& k : cases) {
        const std::optional<double> a = angleAbout(c, k.q);
        ASSERT_TRUE(a) << k.q.x << "," << k.q.y;
        EXPECT_EQ(*a, k.angle) << k.q.x << "," << k.q.y; // exact: the same arithmetic
    }
    EXPECT_FALSE(angleAbout(c, c)) << "a point on the centre has no angle";
}

TEST(PointRule, AxisAnglesGiveExactPointsAndOthersFollowTheCircle) {
    const PointF c{1.5f, -2.25f};
    const float r = 7.3f;
    struct Case {
        double a;
        PointF p;
    };
    const Case axes[] = {
        {0, {c.x + r, c.y}}, {HalfPi, {c.x, c.y - r}}, {Pi, {c.x - r, c.y}}, {ThreeHalvesPi, {c.x, c.y + r}}};
    for (const Case& k : axes) {
        const PointF p = pointAtAngle(c, r, k.a);
        EXPECT_EQ(p.x, k.p.x) << k.a;
        EXPECT_EQ(p.y, k.p.y) << k.a;
    }
    const PointF p = pointAtAngle({0, 0}, 100, 0.7853982);
    EXPECT_NEAR(p.x, 70.7107, 1e-3);
    EXPECT_NEAR(p.y, -70.7107, 1e-3);
}

TEST(MiddleAngle, HalfwayCounterClockwiseAcrossTheZeroDirection) {
    EXPECT_DOUBLE_EQ(middleAngle(0, HalfPi), HalfPi / 2);
    // From 350 to 20 degrees the middle is at 5 degrees, not 185.
    EXPECT_NEAR(middleAngle(6.1086524, 0.3490659), 0.0872665, 1e-7);
    EXPECT_NEAR(middleAngle(Pi, HalfPi), 5.497787, 1e-6) << "three quarter turns from Pi";
}

TEST(SideProbes, RightAndLeftAsSeenOnTheScreenAtTheChordLength) {
    // Heading right on the screen, right is down (larger y).
    const SideProbes p = sideProbes({0, 0}, {10, 0});
    EXPECT_EQ(p.right.x, 5);
    EXPECT_EQ(p.right.y, 10);
    EXPECT_EQ(p.left.x, 5);
    EXPECT_EQ(p.left.y, -10);
    const SideProbes far = sideProbes({0, 0}, {0, -10}, 10000); // heading up: right is +x
    EXPECT_EQ(far.right.x, 10000);
    EXPECT_EQ(far.left.x, -10000);
}

namespace {

// Within the rounding of the points given (three decimals at most).
void expectArc(const std::optional<ThreePointArc>& arc, PointF centre, double radius, double start, double end) {
    ASSERT_TRUE(arc);
    EXPECT_NEAR(arc->centre.x, centre.x, 2e-3);
    EXPECT_NEAR(arc->centre.y, centre.y, 2e-3);
    EXPECT_NEAR(arc->radius, radius, 2e-3);
    EXPECT_NEAR(arc->startAngle, start, 1e-4);
    EXPECT_NEAR(arc->endAngle, end, 1e-4);
}

std::optional<ThreePointArc> through(PointF p1, PointF p2, PointF p3) {
    return arcThroughThreePoints(p1, p2, p3, sideProbes(p1, p2));
}

} // namespace

TEST(ArcThroughThreePoints, RunsFromOneOuterPointThroughTheSecondToTheOther) {
    // P3 right of P1 -> P2: from P3 to P1; the same arc in either order.
    expectArc(through({0, 0}, {50, -50}, {100, 0}), {50, 0}, 50, 0, Pi);
    expectArc(through({100, 0}, {50, -50}, {0, 0}), {50, 0}, 50, 0, Pi);
    // More than half a circle, the second point near the first: the centre
    // lies beyond the chord P1P2 from P3.
    expectArc(through({100, 10}, {93.054f, 10.608f}, {139.392f, 56.946f}), {100, 50}, 40, HalfPi, 6.1086524);
    // An obtuse angle at P1; P3 left of P1 -> P2, so from P1 to P3.
    expectArc(through({0, 0}, {10, 0}, {-5, -5}), {5, -10}, std::sqrt(125.0), std::atan(2.0) + Pi, std::atan(0.5) + Pi);
}

TEST(ArcThroughThreePoints, PointsOnOneLineOrARepeatedPointGiveNoArc) {
    EXPECT_FALSE(through({0, 0}, {10, 10}, {25, 25}));
    EXPECT_FALSE(through({0, 0}, {10, 10}, {-7, -7}));
    EXPECT_FALSE(through({0, 0}, {10, 10}, {10, 10})) << "the last point on the second";
    EXPECT_FALSE(through({0, 0}, {10, 10}, {0, 0})) << "the last point on the first";
    // So nearly on one line that the centre lies beyond the coordinate bound.
    EXPECT_FALSE(through({0, 0}, {1e6f, 0}, {2e6f, 1e-3f}));
}
