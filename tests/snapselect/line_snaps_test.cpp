// The perpendicular and tangent snaps of Line.
#include "snap_fixture.h"

#include "snapselect/snaps.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace pel;
using namespace pel::test;

namespace {

// Checks where the two snaps put the end of a line, against coordinates worked out by hand. Each
// test lists drawings with an anchor, a click and the point expected, and passes them one by one
// to a shared runner that rebuilds the drawing, sets the command state, calls the snap and
// compares the current point. An entry without an expected point demands that the click stays as
// it was. The last test varies the step and the function.
class LineSnaps : public SnapTest {};

struct Case {
    const char* what;
    std::function<void(LineSnaps&)> draw;
    PointF anchor, click;
    std::optional<PointF> snapped; // nothing: the click stands
};

void run(LineSnaps& f, const Case& c, void (*snap)(AppState&), int16_t step = 2) {
    AppState& s = f.s;
    // Setting the next free row back to 1 empties the drawing, so that no row of the previous case
    // can be picked.
    s.objects.nextObjectIndex = 1;
    c.draw(f);
    f.secondClick("Line", c.anchor.x, c.anchor.y, c.click.x, c.click.y);
    // Written after secondClick so that the step asked for is the one the snap sees.
    s.cmd.step = step;
    s.cmd.pointSnapped = 0;
    // A code is parked first, so that finding it empty afterwards proves the snap used it up, with
    // or without a point found.
    s.ui.parkedSnapCode = "sn";
    snap(s);
    EXPECT_EQ(s.ui.parkedSnapCode, "");
    EXPECT_EQ(s.cmd.pointSnapped, 0) << "neither snap sets the flag";
    EXPECT_EQ(f.anchor(), c.anchor) << "the anchor is never written";
    if (c.snapped) {
        EXPECT_NEAR_PT(f.cursor(), *c.snapped, 1e-3);
    } else {
        EXPECT_EQ(f.cursor(), c.click) << c.what;
    }
}

// The click picks the object and the anchor fixes the foot: from (100, 600) the foot on x = 500 is
// (500, 600), although the line stops at y = 200. On a circle the click also picks the half: 405
// is nearer to 400, 595 nearer to 600.
TEST_F(LineSnaps, ThePerpendicularSnapEndsTheLineSquareOnTheObject) {
    auto round = [](LineSnaps& p) { p.circle(500, 500, 100); };
    const Case cases[] = {
        {"a line: the foot from the anchor, beyond its ends",
         [](LineSnaps& p) { p.line(500, 0, 500, 200); },
         {100, 600},
         {505, 150},
         PointF{500, 600}},
        {"beside a line's ends: not found",
         [](LineSnaps& p) { p.line(500, 0, 500, 200); },
         {100, 600},
         {500, 230},
         std::nullopt},
        {"a line of no length: that point",
         [](LineSnaps& p) { p.line(500, 300, 500, 300); },
         {100, 600},
         {500, 320},
         PointF{500, 300}},
        {"a circle, its near half: the point facing the anchor", round, {100, 500}, {405, 520}, PointF{400, 500}},
        {"a circle, its far half: the opposite point", round, {100, 500}, {595, 520}, PointF{600, 500}},
        {"a circle from its centre: a radius toward the click", round, {500, 500}, {500, 395}, PointF{500, 400}},
        {"an arc counts as its whole circle",
         [](LineSnaps& p) { p.arc(500, 500, 100, 0, HalfPi); },
         {100, 500},
         {405, 520},
         PointF{400, 500}},
        {"points and ellipses never",
         [](LineSnaps& p) { p.point(500, 300), p.ellipse(700, 500, 900, 500, 0.5f); },
         {100, 600},
         {500, 310},
         std::nullopt},
    };
    for (const Case& c : cases) run(*this, c, snapPerpendicular);
}

// With the anchor 200 from the centre and a radius of 100, the contacts lie 100 * 100 / 200 = 50
// toward the anchor, at x = 450, and 86.60254 above and below. The ellipse's true contact is at
// about 19.47 degrees; the expected point is the sample at 20 degrees.
TEST_F(LineSnaps, TheTangentSnapEndsTheLineTouchingACircleArcOrEllipse) {
    auto round = [](LineSnaps& p) { p.circle(500, 500, 100); };
    const Case cases[] = {
        {"a circle: the point of contact nearer the click", round, {300, 500}, {550, 420}, PointF{450, 413.39746f}},
        {"a circle: the other one", round, {300, 500}, {550, 580}, PointF{450, 586.60254f}},
        {"an arc counts as its whole circle",
         [](LineSnaps& p) { p.arc(500, 500, 100, Pi, 4.0); },
         {300, 500},
         {550, 420},
         PointF{450, 413.39746f}},
        {"an ellipse: the sample at the point of contact nearer the click",
         [](LineSnaps& p) { p.ellipse(500, 500, 700, 500, 0.5f); },
         {500, 200},
         {690, 470},
         PointF{687.9385f, 465.798f}},
        {"texts and lines never",
         [](LineSnaps& p) { p.line(500, 0, 500, 900), p.add(Kind::Text).x1 = 500; },
         {300, 500},
         {505, 500},
         std::nullopt},
    };
    for (const Case& c : cases) run(*this, c, snapTangent);
}

// No tangent passes through a point inside the curve, so the click alone decides: (590, 500) gives
// (600, 500).
TEST_F(LineSnaps, WithoutTwoTangentsTheTangentSnapTakesTheNearestPoint) {
    auto round = [](LineSnaps& p) { p.circle(500, 500, 100); };
    const Case cases[] = {
        {"the anchor inside the circle", round, {520, 500}, {590, 500}, PointF{600, 500}},
        {"the anchor on the centre", round, {500, 500}, {590, 500}, PointF{600, 500}},
        {"the anchor inside an ellipse",
         [](LineSnaps& p) { p.ellipse(500, 500, 700, 500, 0.5f); },
         {520, 500},
         {710, 500},
         PointF{700, 500}},
    };
    for (const Case& c : cases) run(*this, c, snapTangent);
}

TEST_F(LineSnaps, BothServeLineAloneAndThePerpendicularOnlyAtItsSecondPoint) {
    const Case perpendicular{"", [](LineSnaps& p) { p.line(500, 0, 500, 900); }, {100, 600}, {505, 150}, std::nullopt};
    // The click is only 5 from the line, so it is step 3 that keeps the point from snapping.
    run(*this, perpendicular, snapPerpendicular, 3);
    const Case tangent{
        "", [](LineSnaps& p) { p.circle(500, 500, 100); }, {300, 500}, {550, 420}, PointF{450, 413.39746f}};
    run(*this, tangent, snapTangent, 1); // writes the current point, which step 1 does not use
    // The circle of the last run is still drawn, about 5.7 from the click, so the function and not
    // the distance keeps the point where it is.
    for (void (*snap)(AppState&) : {snapPerpendicular, snapTangent}) {
        secondClick("Ortho Dimension", 300, 500, 550, 420);
        s.ui.parkedSnapCode = "st";
        snap(s);
        EXPECT_EQ(s.ui.parkedSnapCode, "") << "used up";
        EXPECT_EQ(cursor(), (PointF{550, 420}));
    }
}

} // namespace
