// 2pt. Circle and 3pt. Circle: the circles the clicks and typed radii give,
// their undo groups, prompts and rubber bands.
#include "core/undo.h"
#include "drafting.h"

#include <gtest/gtest.h>

using namespace pel;
using test::SurfaceCall;

// Each ortho state runs on a fresh drawing, from command to commit, so nothing carries over
// between passes. The second point (30, 40) lies 50 units from the centre at (0, 0), since 30² +
// 40² = 50². The rubber band and the stored row must both show that radius.
TEST(TwoPointCircle, CentreAndRimGiveTheRadiusWithOrWithoutOrtho) {
    for (bool ortho : {false, true}) {
        test::Drafting t;
        AppState& s = t.s;
        t.ortho(ortho);
        t.command("funkc2");
        EXPECT_EQ(s.cmd.stepPrompt, "(Enter center of circle:)");
        t.press(0, 0);
        EXPECT_EQ(s.cmd.stepPrompt, "(Enter radius of circle:)");
        t.move(30, 40);
        // The rubber band: the circle through the pointer and its radius.
        const auto circles = t.pic.of(SurfaceCall::Circle);
        ASSERT_EQ(circles.size(), 1u) << ortho;
        EXPECT_FLOAT_EQ(circles[0].x2, 50);
        EXPECT_EQ(t.pic.lines().size(), 1u);
        t.press(30, 40);
        // An ASSERT rather than an EXPECT, because row(1) is read next and means nothing if no
        // circle was stored.
        ASSERT_EQ(t.rows(), 1) << ortho;
        const DrawingObject& o = t.row(1);
        EXPECT_EQ(o.kind, Kind::Circle);
        EXPECT_EQ(o.x1, 0);
        EXPECT_EQ(o.y1, 0);
        EXPECT_FLOAT_EQ(o.radius, 50) << "ortho keeps the distance from the centre";
        EXPECT_EQ(o.status, Status::On);
        EXPECT_EQ(s.cmd.step, 0);
        EXPECT_EQ(s.cmd.currentFunction, "2pt. Circle") << "the function waits for the next circle";
        EXPECT_EQ(s.cmd.stepPrompt, "(Enter center of circle:)");
    }
}

TEST(TwoPointCircle, ATypedDistanceIsTheRadius) {
    test::Drafting t;
    t.command("funkc2");
    t.press(100, 200);
    // The pointer rests 200 units from the centre, so a radius of 96 (8 × 12) can only come from
    // the typed value.
    t.move(300, 200);
    t.type("8"); // inches: 96 drawing units
    ASSERT_EQ(t.rows(), 1);
    EXPECT_EQ(t.row(1).x1, 100);
    EXPECT_EQ(t.row(1).y1, 200);
    EXPECT_FLOAT_EQ(t.row(1).radius, 96);
}

TEST(ThreePointCircle, TheCircleThroughThreePointsEachAnUndoGroup) {
    test::Drafting t;
    AppState& s = t.s;
    t.command("funkc3");
    struct Case {
        PointF p1, p2, p3, centre;
        double radius;
    };
    // In the first case P1P2 is a diameter, so the centre is its midpoint. In the second, (5, -10)
    // is sqrt(25 + 100) from P1 and P2 and sqrt(100 + 25) from P3.
    const Case cases[] = {
        {{0, 0}, {10, 0}, {5, -5}, {5, 0}, 5},
        {{0, 0}, {10, 0}, {-5, -5}, {5, -10}, std::sqrt(125.0)}, // obtuse at the first point
    };
    // Both circles go into one drawing, so the expected row count runs on across the cases; rows
    // are numbered from 1.
    int row = 0;
    for (const Case& k : cases) {
        t.press(k.p1.x, k.p1.y);
        EXPECT_EQ(s.cmd.stepPrompt, "(Enter second point on circle:)");
        t.press(k.p2.x, k.p2.y);
        EXPECT_EQ(s.cmd.stepPrompt, "(Enter last point on circle:)");
        t.pic.clear();
        t.move(k.p3.x, k.p3.y);
        ASSERT_EQ(t.pic.of(SurfaceCall::Circle).size(), 1u) << "the circle through the pointer";
        EXPECT_EQ(t.pic.lines()[0].x1, k.p2.x) << "and a rubber line from the second point";
        t.press(k.p3.x, k.p3.y);
        ASSERT_EQ(t.rows(), ++row);
        const DrawingObject& o = t.row(row);
        EXPECT_EQ(o.kind, Kind::Circle);
        EXPECT_NEAR(o.x1, k.centre.x, 1e-4);
        EXPECT_NEAR(o.y1, k.centre.y, 1e-4);
        EXPECT_NEAR(o.radius, k.radius, 1e-4);
        EXPECT_EQ(s.cmd.step, 0);
        EXPECT_EQ(s.cmd.stepPrompt, "(Enter first point on circle:)");
    }
    // Groups count from 0, so 2 is the number the next commit would take. One undo then puts out
    // the second circle only, and its row stays in the table.
    EXPECT_EQ(s.undo.undoGroup, 2);
    undo(s);
    EXPECT_EQ(t.row(1).status, Status::On);
    EXPECT_EQ(t.row(2).status, Status::Out);
}

TEST(ThreePointCircle, AtStepOneTheRubberBandIsALineFromTheFirstPoint) {
    test::Drafting t;
    t.command("funkc3");
    t.press(10, 10);
    t.pic.clear();
    t.move(40, 50);
    EXPECT_FALSE(t.pic.has(SurfaceCall::Circle));
    ASSERT_EQ(t.pic.lines().size(), 1u);
    EXPECT_EQ(t.pic.lines()[0].x1, 10);
    EXPECT_EQ(t.pic.lines()[0].x2, 40);
}
