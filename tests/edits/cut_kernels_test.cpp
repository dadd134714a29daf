// The geometry of the cutting edits: each kernel's defined results, its exact
// comparisons and its degenerate inputs, which must give no value rather
// than a non-finite point.
#include "edits/cut_kernels.h"
#include "model/angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace pel;

namespace {

// The geometry kernels are called directly with plain points and compared with results worked out
// by hand. Angles are in radians and grow counter-clockwise as seen on screen, where a smaller y
// is up, so HalfPi points towards smaller y. With its default tolerance of 0 expectPoint demands
// exact equality; a positive tolerance allows for rounding. Kernels that may have no answer return
// an optional, and the tests check that it is empty for degenerate input.
void expectPoint(PointF p, float x, float y, const char* what, float tol = 0) {
    if (tol == 0) {
        EXPECT_EQ(p.x, x) << what;
        EXPECT_EQ(p.y, y) << what;
    } else {
        EXPECT_NEAR(p.x, x, tol) << what;
        EXPECT_NEAR(p.y, y, tol) << what;
    }
}

} // namespace

TEST(CutKernels, AnglesAboutACentreAndPointsAtThemMeetTheAxesExactly) {
    const PointF c{3, 4};
    struct Case {
        PointF p;
        double angle;
    };
    // The four points lie 10 from the centre (3, 4), one on each axis: (3, -6) is straight above
    // it and so at HalfPi.
    const Case cases[] = {{{13, 4}, 0.0}, {{3, -6}, HalfPi}, {{-7, 4}, Pi}, {{3, 14}, ThreeHalvesPi}};
    for (const Case& k : cases) {
        EXPECT_EQ(*angleAbout(c, k.p), k.angle) << k.p.x << "," << k.p.y;
        // The way back must be exact too, so an axis point turned into an angle and back does not
        // drift.
        expectPoint(pointAtAngle(c, 10, k.angle), k.p.x, k.p.y, "exact axis point");
    }
    // Ten right and ten up is an eighth of a turn; the next point, ten right and ten down, is
    // seven eighths.
    EXPECT_NEAR(*angleAbout(c, {13, -6}), 0.7853982, 1e-7);
    EXPECT_NEAR(*angleAbout(c, {13, 14}), 5.4977871, 1e-7);
    EXPECT_FALSE(angleAbout(c, c));
}

TEST(CutKernels, SweepsAndMiddleAnglesUseTheDecimalFullTurn) {
    struct Case {
        double a, b, sweep, middle;
    };
    // From 6.0 to 0.2 the sweep passes angle 0: 0.2 - 6.0 + 6.2831853 = 0.4831853. From 6.0 to 1.0
    // the middle is 6.0 + 0.64159265 = 6.64159265, which is brought back below a full turn as
    // 0.35840735.
    const Case cases[] = {
        {6.0, 0.2, 0.4831853, 6.24159265}, {6.0, 1.0, 1.2831853, 0.35840735}, {1.0, 1.0, 0.0, 1.0},
        {0.0, Pi, Pi, 1.57079635},         {Pi, 0.0, 3.1415926, 4.712389},
    };
    for (const Case& k : cases) {
        // The tolerance is far smaller than the gap of about 7e-9 between 6.2831853 and a full
        // turn in double precision, so a kernel using the more precise value fails.
        EXPECT_NEAR(ccwSweep(k.a, k.b), k.sweep, 1e-12) << k.a << " to " << k.b;
        EXPECT_NEAR(middleAngle(k.a, k.b), k.middle, 1e-12) << k.a << " to " << k.b;
    }
    EXPECT_EQ(ccwSweep(1, 1), 0.0) << "equal angles are no full turn";
    EXPECT_LT(ccwSweep(Pi, 0), ccwSweep(0, Pi)) << "6.2831853 is not twice 3.1415927";
}

TEST(CutKernels, DirectionsPointUpAndDegenerateInputsHaveTheirOwnResults) {
    const Direction up = unitDirection({5, 5}, {5, 1});
    EXPECT_EQ(up.x, 0.0f);
    EXPECT_EQ(up.y, 1.0f) << "a smaller y is up";
    // Two equal points have no direction. The result is the zero vector, not the non-finite values
    // that dividing by a zero length would give.
    const Direction none = unitDirection({5, 5}, {5, 5});
    EXPECT_EQ(none.x, 0.0f);
    EXPECT_EQ(none.y, 0.0f);

    // (30, -40) is 50 from the centre, so a radius of 5 scales it by a tenth.
    expectPoint(radialPoint({0, 0}, 5, {30, -40}), 3, -4, "on the ray through the point", 1e-6f);
    expectPoint(radialPoint({2, 2}, 5, {2, 2}), 2, 2, "a point on the centre gives the centre");

    const Direction east = unitDirection({0, 0}, {10, 0});
    // The line has no ends for this kernel: feet behind the base point and beyond the far end are
    // returned where they fall, not clamped.
    expectPoint(perpendicularFoot({0, 0}, east, {-6, 8}), -6, 0, "behind the base point", 1e-5f);
    expectPoint(perpendicularFoot({0, 0}, east, {4, -3}), 4, 0, "inside", 1e-5f);
    expectPoint(perpendicularFoot({0, 0}, east, {25, 5}), 25, 0, "beyond the far end", 1e-5f);
    expectPoint(perpendicularFoot({7, 1}, east, {7, 1}), 7, 1, "the base point itself");
    const Direction slant = unitDirection({0, 0}, {3, -4});
    // The direction is (0.6, 0.8) with up positive. The point (10, 0) projects to 6 along it,
    // which is 3.6 across and 4.8 up, hence y = -4.8.
    expectPoint(perpendicularFoot({0, 0}, slant, {10, 0}), 3.6f, -4.8f, "a slanting line", 1e-5f);
}

TEST(CutKernels, BetweenTestsAreStrictWithinTheirTolerance) {
    struct Case {
        PointF p;
        double t;
        bool between;
    };
    // A to B is 100 long: P 0.04 past B adds 0.08 to the way, P 0.06 past adds 0.12.
    const Case cases[] = {
        {{50, 0}, 0.001, true},      {{100.04f, 0}, 0.001, true}, {{100.06f, 0}, 0.001, false},
        {{-0.06f, 0}, 0.001, false}, {{100.4f, 0}, 0.01, true},   {{100.6f, 0}, 0.01, false},
        {{50, 5}, 0.001, false},
    };
    // On this line of length 100 the cases fit an allowance of about 0.1 for t = 0.001 and 1 for t
    // = 0.01. At 100.4 the way grows by 0.8 and passes; at 100.6 it grows by 1.2 and fails. (50,
    // 5) is level with the middle, but its detour of about 0.5 exceeds 0.1.
    for (const Case& k : cases)
        EXPECT_EQ(pointBetween({0, 0}, {100, 0}, k.p, k.t), k.between) << k.p.x << "," << k.p.y << " t " << k.t;

    EXPECT_TRUE(angleBetween(0.5, 2.0, 1.0, 0.001));
    EXPECT_FALSE(angleBetween(0.5, 2.0, 3.0, 0.001));
    // The end is numerically below the start here, so comparing 6.0 with both bounds directly
    // would reject it.
    EXPECT_TRUE(angleBetween(5.5, 0.5, 6.0, 0.001)) << "a sweep over angle 0";
    EXPECT_FALSE(angleBetween(1.0, 1.0, 1.0, 0.001)) << "no sweep: the strict test holds nowhere";
    EXPECT_TRUE(angleBetween(1.0, 1.0, 1.0, 0.01, AngleSides::UpperOnly)) << "only the angle itself";
    // A hair past the angle is outside despite the tolerance: with no sweep, going on from there
    // to the end takes almost a full turn.
    EXPECT_FALSE(angleBetween(1.0, 1.0, 1.0 + 1e-9, 0.01, AngleSides::UpperOnly));
    EXPECT_TRUE(angleBetween(0.5, 2.0, 2.0, 0.01, AngleSides::UpperOnly)) << "an end counts";
}

TEST(CutKernels, CrossingOfTwoLinesFoundOnTheFirst) {
    struct Case {
        // More than a label: its first letter also chooses the tolerance in the loop below.
        const char* what;
        PointF p1, p2, q1, q2;
        bool shortGap;
        bool found;
        PointF x;
    };
    // For the parallel lines the feet of Q1 and Q2 on P are (2, 0) and (8, 0), so the midpoint is
    // (5, 0). In the short gap case the lines really cross near x = 50.029, but the flag asks for
    // the foot of Q1, at 50. With Q lying on P there is no single crossing, so no value comes
    // back.
    const Case cases[] = {
        {"slanting lines across", {0, 0}, {10, 10}, {0, 10}, {10, 0}, false, true, {5, 5}},
        {"vertical and horizontal: exact corner",
         {3.3f, 0},
         {3.3f, 9},
         {-1, 7.7f},
         {20, 7.7f},
         false,
         true,
         {3.3f, 7.7f}},
        {"horizontal and vertical: exact corner",
         {-1, 7.7f},
         {20, 7.7f},
         {3.3f, 0},
         {3.3f, 9},
         false,
         true,
         {3.3f, 7.7f}},
        {"parallel: the feet's midpoint", {0, 0}, {10, 0}, {2, 4}, {8, 4}, false, true, {5, 0}},
        {"short gap: the first foot", {0, 0}, {100, 0}, {50, 4}, {50.05f, -3}, true, true, {50, 0}},
        {"Q on P: no value", {0, 0}, {10, 0}, {2, 0}, {8, 0}, false, false, {}},
    };
    for (const Case& k : cases) {
        const std::optional<PointF> x = crossingPoint(k.p1, k.p2, k.q1, k.q2, k.shortGap);
        ASSERT_EQ(x.has_value(), k.found) << k.what;
        // Names starting with v or h are the axis-parallel pairs, whose corner must be exact; the
        // others get 1e-4. Renaming a case can therefore change how strictly it is checked.
        if (k.found) expectPoint(*x, k.x.x, k.x.y, k.what, k.what[0] == 'v' || k.what[0] == 'h' ? 0 : 1e-4f);
    }
}

TEST(CutKernels, CrossingsWithCirclesOrNoneWhereTheRootHasNoValue) {
    const Direction east = unitDirection({0, 0}, {1, 0});
    // The line passes 3 from the centre of a circle of radius 5, so the half chord is the root of
    // 25 - 9, which is 4. The first crossing is the one further along the direction, wherever the
    // base point lies.
    const std::optional<Crossings> across = lineCircleIntersection({-20, 3}, east, {0, 0}, 5);
    ASSERT_TRUE(across);
    expectPoint(across->first, 4, 3, "along the direction", 1e-5f);
    expectPoint(across->second, -4, 3, "against it", 1e-5f);
    // At a distance of 6 the root would be of 25 - 36, which is negative.
    EXPECT_FALSE(lineCircleIntersection({-20, 6}, east, {0, 0}, 5)) << "the line misses the circle";

    // The centres are 8 apart with equal radii, so the crossings lie 4 along the way and 3 to each
    // side, the root of 25 - 16.
    const std::optional<Crossings> two = circleCircleIntersection({0, 0}, 5, {8, 0}, 5);
    ASSERT_TRUE(two);
    expectPoint(two->first, 4, -3, "left of the way to the second centre: above");
    expectPoint(two->second, 4, 3, "right of it");
    struct Apart {
        const char* what;
        PointF c2;
        float r1, r2;
    };
    // Centres 20 apart exceed the radii's sum of 10, and 1 apart is less than their difference of
    // 8. Concentric circles have no way between centres to measure along. A circle of radius 0
    // gives no value even here, where the other one passes through its centre.
    const Apart none[] = {
        {"apart", {20, 0}, 5, 5}, {"nested", {1, 0}, 10, 2}, {"concentric", {0, 0}, 5, 7}, {"no radius", {3, 0}, 0, 3}};
    for (const Apart& k : none) EXPECT_FALSE(circleCircleIntersection({0, 0}, k.r1, k.c2, k.r2)) << k.what;

    expectPoint(nearerOfTwo({0, 0}, {3, 0}, {-3, 0}), 3, 0, "a tie gives the first");
    expectPoint(nearerOfTwo({-1, 0}, {3, 0}, {-3, 0}), -3, 0, "the nearer");
}

TEST(CutKernels, ArcThroughThreePointsTakesItsAngleFromTheFootOfTheMiddlePoint) {
    // An arc about (10, 20) of radius 5 from angle 0 to HalfPi: end (10, 15),
    // middle, start (15, 20).
    const PointF middle{static_cast<float>(10 + 5 * std::cos(0.7853982)),
                        static_cast<float>(20 - 5 * std::sin(0.7853982))};
    // The order matters: the arc's end comes first and its start last.
    const std::optional<ThreePointArc> arc = cutArcThroughThreePoints({10, 15}, middle, {15, 20});
    ASSERT_TRUE(arc);
    EXPECT_NEAR(arc->centre.x, 10, 1e-4);
    EXPECT_NEAR(arc->centre.y, 20, 1e-4);
    EXPECT_NEAR(arc->radius, 5, 1e-4);
    EXPECT_NEAR(arc->startAngle, 0, 1e-5);
    EXPECT_NEAR(arc->endAngle, HalfPi, 1e-5);
    // Exact equality, because angleOfFirst should be the very value stored for that end and not
    // one computed again with other rounding.
    EXPECT_EQ(arc->angleOfFirst, arc->endAngle) << "the angle of P1, the end";

    // An obtuse angle at P1.
    const std::optional<ThreePointArc> obtuse = cutArcThroughThreePoints({0, 0}, {10, 0}, {-3, -4});
    ASSERT_TRUE(obtuse);
    // The centre is level with the midpoint of P1 and P2, at x = 5. Equal distances to (0, 0) and
    // (-3, -4) then give 8y = -55, so y = -6.875.
    EXPECT_NEAR(obtuse->centre.x, 5, 1e-4);
    EXPECT_NEAR(obtuse->centre.y, -6.875, 1e-4);

    // Three points on a line define none.
    EXPECT_FALSE(cutArcThroughThreePoints({0, 0}, {10, 0}, {20, 0}));
}
