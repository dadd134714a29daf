// The object, intersection and percentage snaps: the nearest object within
// the aperture, then its nearest point, a crossing or the point at the
// percentage; and what they leave when there is no crossing.
#include "snap_fixture.h"

#include "model/function_names.h"
#include "model/modes.h"
#include "snapselect/snap_geometry.h"
#include "snapselect/snaps.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>

using namespace pel;
using namespace pel::test;

namespace {

// Checks which object three snaps pick and which point they then take from it, at the first point
// of a function, at later points and in a blank move. Most tests are tables: each entry empties
// the drawing, draws its objects, places a click and compares the point written to the command
// state. Later points need an anchor and a current point as well, since the object snap may cross
// the object with the line between them. One test compares the search for the nearest object with
// and without its shortcut on a random drawing, and the last runs through the list of function
// names.
class ObjectSnaps : public SnapTest {
public:
    // Runs a snap at step 2 of a function; the current point, or nothing.
    std::optional<PointF> laterPoint(void (*snap)(AppState&), const char* function, PointF a, PointF q,
                                     std::optional<PointF> click = std::nullopt) {
        secondClick(function, a.x, a.y, q.x, q.y);
        // The raw click can differ from the current point, as when ortho has squared the latter;
        // without this argument the click stays as secondClick left it.
        if (click) s.cmd.clickX = click->x, s.cmd.clickY = click->y;
        snap(s);
        // An unchanged current point counts as no snap, so a case must not expect a result equal
        // to q itself.
        if (cursor() == q) return std::nullopt;
        return cursor();
    }
};

// The click must be near the object, but the measure depends on the kind. A click 30 past a line's
// end finds nothing, while an arc is taken as its whole circle, so (380, 500) lands on (400, 500),
// far outside the sweep. The limit itself is excluded: a point exactly one aperture away is
// dropped.
TEST_F(ObjectSnaps, TheObjectSnapTakesTheNearestPointOfTheNearestObjectAtTheFirstPoint) {
    using Case = FirstPointCase;
    const Case cases[] = {
        {"line", [](SnapTest& p) { p.line(100, 100, 400, 100); }, {200, 130}, PointF{200, 100}},
        {"line: beyond its end", [](SnapTest& p) { p.line(100, 100, 400, 100); }, {430, 100}, std::nullopt},
        {"line of no length: its start", [](SnapTest& p) { p.line(300, 300, 300, 300); }, {300, 340}, PointF{300, 300}},
        {"arc: outside its sweep, its whole circle",
         [](SnapTest& p) { p.arc(500, 500, 100, 0, HalfPi); },
         {380, 500},
         PointF{400, 500}},
        {"circle: on its centre", [](SnapTest& p) { p.circle(500, 500, 100); }, {500, 500}, PointF{500, 500}},
        {"ellipse: a two-degree sample",
         [](SnapTest& p) { p.ellipse(700, 500, 900, 500, 0.5f); },
         {910, 500},
         PointF{900, 500}},
        {"point", [](SnapTest& p) { p.point(300, 300); }, {330, 300}, PointF{300, 300}},
        {"exactly at the aperture: dropped",
         [](SnapTest& p) { p.point(300, 300); },
         {300, 300 + Aperture},
         std::nullopt},
        {"texts and dimensions never",
         [](SnapTest& p) {
             p.add(Kind::Text).x1 = 300;
             p.add(Kind::Leader).x1 = 300;
         },
         {300, 0},
         std::nullopt},
        {"two at the same distance: the higher row",
         [](SnapTest& p) {
             // The click at y = 120 is 20 from both lines, so only the order of the rows can
             // decide.
             p.line(0, 100, 500, 100);
             p.line(0, 140, 500, 140);
         },
         {200, 120},
         PointF{200, 140}},
    };
    for (const Case& c : cases) {
        s.cmd.pickedIndex = 7;
        expectFirstPoint(snapObject, c);
        if (s.objects.nextObjectIndex == 1) {
            EXPECT_EQ(s.cmd.pickedIndex, 7) << "kept when nothing is found";
        }
    }
}

// The crossing is with the line from a through q, extended where needed. From (100, 0) to (490,
// 199) it rises 199 / 390 per unit, which gives y = 204.10256 at x = 500, past the object's own
// end at 200. The last three entries take the nearest point instead: (495, 330) goes straight
// across to (500, 330), where a crossing would give about 330.38.
TEST_F(ObjectSnaps, AtLaterPointsTheObjectSnapTakesTheCrossingWithTheLineFromTheAnchor) {
    struct Case {
        const char* what;
        std::function<void(SnapTest&)> draw;
        const char* function;
        PointF a, q;
        std::optional<PointF> snapped;
    };
    auto upright = [](SnapTest& p) { p.line(500, 0, 500, 1000); };
    auto round = [](SnapTest& p) { p.circle(500, 500, 100); };
    const Case cases[] = {
        {"an upright line, squared level", upright, "Line", {100, 300}, {495, 300}, PointF{500, 300}},
        {"beyond the line's ends",
         [](SnapTest& p) { p.line(500, 0, 500, 200); },
         "Line",
         {100, 0},
         {490, 199},
         PointF{500, 204.10256f}},
        {"a circle: the crossing nearer the point", round, "Line", {100, 500}, {390, 500}, PointF{400, 500}},
        {"a circle from inside", round, "Line", {500, 450}, {590, 500}, PointF{599.8502f, 505.4723f}},
        {"a circle from its centre: a radius", round, "Line", {500, 500}, {500, 590}, PointF{500, 600}},
        {"an ellipse",
         [](SnapTest& p) { p.ellipse(700, 500, 900, 500, 0.5f); },
         "Line",
         {100, 500},
         {890, 500},
         PointF{900, 500}},
        {"a point object: the click stands",
         [](SnapTest& p) { p.point(300, 300); },
         "Line",
         {100, 100},
         {320, 300},
         std::nullopt},
        {"a function that takes the nearest point", upright, "Curve", {100, 300}, {495, 330}, PointF{500, 330}},
        {"2pt. Arc at its third point", upright, "2pt. Arc", {100, 300}, {495, 330}, PointF{500, 330}},
        {"Stretch up to step 3", upright, "Stretch", {100, 300}, {495, 330}, PointF{500, 330}},
    };
    for (const Case& c : cases) {
        s.objects.nextObjectIndex = 1;
        c.draw(*this);
        // These two are tested at step 3. For 2pt. Arc the step matters: at step 2 it takes the
        // crossing, as the last test of the file shows.
        const bool third = std::string(c.function) == "2pt. Arc" || std::string(c.function) == "Stretch";
        secondClick(c.function, c.a.x, c.a.y, c.q.x, c.q.y);
        if (third) s.cmd.step = 3;
        snapObject(s);
        if (c.snapped) {
            EXPECT_NEAR_PT(cursor(), *c.snapped, 1e-3);
        } else {
            EXPECT_EQ(cursor(), c.q) << c.what;
        }
    }
}

// These are the cases where the line from the anchor gives no usable crossing: it is parallel to
// the object, lies along it, misses it, or has no direction because both points coincide. The snap
// then falls back to the point of the object nearest to q, so (500, 380) goes to the top of the
// circle at (500, 400).
TEST_F(ObjectSnaps, WithoutASingleCrossingTheObjectSnapTakesTheNearestPoint) {
    struct Case {
        const char* what;
        std::function<void(SnapTest&)> draw;
        PointF a, q;
        PointF nearest;
    };
    const Case cases[] = {
        {"a parallel line", [](SnapTest& p) { p.line(0, 150, 900, 150); }, {100, 140}, {300, 140}, {300, 150}},
        {"a line along the same line",
         [](SnapTest& p) { p.line(0, 150, 900, 150); },
         {100, 150},
         {300, 150},
         {300, 150}},
        {"a circle the line misses", [](SnapTest& p) { p.circle(500, 500, 100); }, {0, 380}, {500, 380}, {500, 400}},
        {"the point on the anchor", [](SnapTest& p) { p.circle(500, 500, 100); }, {500, 380}, {500, 380}, {500, 400}},
        {"the point on the anchor, an ellipse",
         [](SnapTest& p) { p.ellipse(700, 500, 900, 500, 0.5f); },
         {910, 500},
         {910, 500},
         {900, 500}},
    };
    for (const Case& c : cases) {
        s.objects.nextObjectIndex = 1;
        c.draw(*this);
        secondClick("Line", c.a.x, c.a.y, c.q.x, c.q.y);
        snapObject(s);
        EXPECT_NEAR_PT(cursor(), c.nearest, 1e-3);
        // With both points in one place the line has no length; this catches an infinity or a NaN
        // from such a case left in the distance, where it would spoil later comparisons.
        EXPECT_TRUE(std::isfinite(s.cmd.bestPickDistance)) << c.what;
    }
}

// The two nearest objects are crossed as endless lines and whole circles, and of two crossings the
// one nearer the click wins. The two circles have centres 160 apart and radii of 100, so they meet
// at x = 580, 60 above and below the centres; the click at y = 445 takes 440. Unlike the object
// snap, this one does not accept an arc clicked outside its sweep: only the line is left there,
// and one object gives no crossing.
TEST_F(ObjectSnaps, TheIntersectionSnapTakesTheCrossingOfTheTwoNearestObjects) {
    using Case = FirstPointCase;
    const Case cases[] = {
        {"two crossing lines",
         [](SnapTest& p) { p.line(100, 100, 500, 500), p.line(100, 500, 500, 100); },
         {310, 290},
         PointF{300, 300}},
        {"lines that do not reach: their extensions",
         [](SnapTest& p) { p.line(100, 300, 295, 300), p.line(300, 100, 300, 295); },
         {290, 290},
         PointF{300, 300}},
        {"a shared end",
         [](SnapTest& p) { p.line(100, 100, 300, 317), p.line(300, 317, 500, 120); },
         {290, 300},
         PointF{300, 317}},
        {"a shared end, the other way round",
         [](SnapTest& p) { p.line(300, 317, 100, 100), p.line(500, 120, 300, 317); },
         {290, 300},
         PointF{300, 317}},
        {"upright and level: exactly",
         [](SnapTest& p) { p.line(333.3f, 0, 333.3f, 900), p.line(0, 77.7f, 900, 77.7f); },
         {340, 80},
         PointF{333.3f, 77.7f}},
        {"a line and a circle: the crossing nearer the click",
         [](SnapTest& p) { p.circle(500, 500, 100), p.line(300, 500, 700, 500); },
         {410, 510},
         PointF{400, 500}},
        {"a line from the centre",
         [](SnapTest& p) { p.circle(500, 500, 100), p.line(500.5f, 500, 500.5f, 900); },
         {505, 595},
         PointF{500, 600}},
        {"two circles",
         [](SnapTest& p) { p.circle(500, 500, 100), p.circle(660, 500, 100); },
         {580, 445},
         PointF{580, 440}},
        {"an arc outside its sweep is no candidate",
         [](SnapTest& p) { p.arc(500, 500, 100, 0, HalfPi), p.line(300, 500, 700, 500); },
         {410, 505},
         std::nullopt},
        {"one object alone", [](SnapTest& p) { p.line(100, 100, 500, 100); }, {300, 110}, std::nullopt},
        {"the second exactly at the aperture",
         [](SnapTest& p) { p.line(100, 100, 500, 100), p.line(300, 0, 300, 500); },
         {200, 100},
         std::nullopt},
    };
    for (const Case& c : cases) expectFirstPoint(snapIntersection, c);
}

// The click is 20 from both lines, so the tie falls to the higher row and the lower one becomes
// the second object. The crossing is the same either way, which is why the picked rows are checked
// too.
TEST_F(ObjectSnaps, OfTwoAtTheSameDistanceTheHigherRowIsTheNearest) {
    const int32_t lower = line(100, 100, 500, 100);
    const int32_t higher = line(320, 0, 320, 400);
    EXPECT_EQ(firstPoint(snapIntersection, {300, 120}), (PointF{320, 100}));
    EXPECT_EQ(s.cmd.pickedIndex, higher);
    EXPECT_EQ(s.cmd.secondPickedIndex, lower);

    // A click on an arc's centre finds the arc, at no distance.
    s.objects.nextObjectIndex = 1;
    const int32_t a = arc(500, 500, 100, 0, HalfPi);
    // This line is about 55 from the click and has the higher row, yet the arc comes first because
    // its centre counts as distance 0.
    line(550, 300, 560, 700);
    EXPECT_TRUE(firstPoint(snapIntersection, {500, 500}).has_value());
    EXPECT_EQ(s.cmd.pickedIndex, a);
}

// In each entry both objects are within reach but share no single point. The first two circles,
// for example, end at x = 450 and begin at x = 470, with the click in the gap at 460.
TEST_F(ObjectSnaps, PairsThatDoNotCrossInAPointLeaveTheClick) {
    struct Case {
        const char* what;
        std::function<void(SnapTest&)> draw;
        PointF click;
    };
    const Case cases[] = {
        {"parallel lines", [](SnapTest& p) { p.line(0, 100, 900, 100), p.line(0, 140, 900, 140); }, {300, 120}},
        {"lines on one straight line",
         [](SnapTest& p) { p.line(0, 100, 400, 100), p.line(200, 100, 900, 100); },
         {300, 110}},
        {"circles apart", [](SnapTest& p) { p.circle(400, 500, 50), p.circle(520, 500, 50); }, {460, 500}},
        {"one circle inside the other",
         [](SnapTest& p) { p.circle(500, 500, 100), p.circle(520, 500, 60); },
         {590, 500}},
        {"circles on one centre", [](SnapTest& p) { p.circle(500, 500, 100), p.circle(500, 500, 80); }, {500, 590}},
        {"a line that misses the circle",
         [](SnapTest& p) { p.circle(500, 500, 100), p.line(300, 380, 700, 380); },
         {500, 390}},
    };
    for (const Case& c : cases) {
        s.objects.nextObjectIndex = 1;
        c.draw(*this);
        // A value that cannot be a row, so that a pick left unwritten shows in the sum below.
        s.cmd.pickedIndex = s.cmd.secondPickedIndex = -5;
        const std::optional<PointF> got = firstPoint(snapIntersection, c.click);
        // The value is read only when the check fails, which is when there is one; on success the
        // streamed part is not evaluated.
        EXPECT_FALSE(got.has_value()) << c.what << " gave " << *got;
        // The drawing holds rows 1 and 2, so a sum of 3 means both were picked, in either order.
        // It proves that the missing point comes from the geometry and not from the search.
        EXPECT_EQ(s.cmd.pickedIndex + s.cmd.secondPickedIndex, 3) << c.what << ": both objects were found";
    }
}

// The fraction runs from the end nearer the click: a quarter of the line from 100 to 200 is 125
// for a click at 120 and 175 for one at 180, and a click at the middle counts from the start. A
// circle counts from its rightmost point, counter-clockwise for a click above or level with the
// centre and clockwise for one below, so a quarter is its top or its bottom.
TEST_F(ObjectSnaps, ThePercentageSnapCountsFromTheEndNearerTheClick) {
    struct Case {
        float fraction;
        FirstPointCase row;
    };
    auto horizontal = [](SnapTest& p) { p.line(100, 100, 200, 100); };
    auto round = [](SnapTest& p) { p.circle(500, 500, 100); };
    auto quarter = [](SnapTest& p) {
        DrawingObject& o = p.add(Kind::Arc);
        // The sweep and its end points must agree. Since y grows downward, angle 0 is (600, 500)
        // and HalfPi is (500, 400), and halfway along lies at 45 degrees.
        o.x1 = 500, o.y1 = 500, o.radius = 100, o.startAngle = 0, o.endAngle = HalfPi;
        o.x2 = 600, o.y2 = 500, o.x3 = 500, o.y3 = 400;
    };
    const Case cases[] = {
        {0.25f, {"a line, nearer its start", horizontal, {120, 110}, PointF{125, 100}}},
        {0.25f, {"a line, nearer its end", horizontal, {180, 110}, PointF{175, 100}}},
        {0.25f, {"a line, halfway: from its start", horizontal, {150, 110}, PointF{125, 100}}},
        {0.0f, {"a line at 0: its nearer end", horizontal, {180, 110}, PointF{200, 100}}},
        {0.25f, {"a circle, clicked above", round, {590, 450}, PointF{500, 400}}},
        {0.25f, {"a circle, clicked below", round, {590, 550}, PointF{500, 600}}},
        {0.25f, {"a circle, level: counter-clockwise", round, {590, 500}, PointF{500, 400}}},
        {0.5f, {"a circle at 50: its leftmost point", round, {590, 550}, PointF{400, 500}}},
        {0.0f, {"a circle at 0: its rightmost point", round, {410, 500}, PointF{600, 500}}},
        {0.5f,
         {"an arc, nearer its start",
          quarter,
          {590, 490},
          PointF{static_cast<float>(500 + 100 * std::cos(0.78539815)),
                 static_cast<float>(500 - 100 * std::sin(0.78539815))}}},
        {0.0f, {"an arc, nearer its end", quarter, {520, 405}, PointF{500, 400}}},
        {0.25f, {"beside an arc, outside its sweep", quarter, {390, 500}, std::nullopt}},
        {0.25f,
         {"ellipses and points never",
          [](SnapTest& p) { p.ellipse(700, 500, 900, 500, 0.5f), p.point(300, 300); },
          {300, 300},
          std::nullopt}},
    };
    for (const Case& c : cases) {
        s.settings.snapFraction = c.fraction;
        expectFirstPoint(snapPercentage, c.row);
    }
    // Never projected, never a crossing: at step 2 of Line with ortho on.
    s.objects.nextObjectIndex = 1;
    horizontal(*this);
    setOrtho(s, true);
    // The fraction is still the 0.25 of the last table entry, so a new entry at the end of the
    // table changes this result. The current point is 200 from the line and the click only 10, so
    // reaching (125, 100) shows that the click is what counts.
    EXPECT_EQ(laterPoint(snapPercentage, "Line", {0, 300}, {120, 300}, PointF{120, 110}), (PointF{125, 100}));
}

// Step 1 of a blank move writes the anchor and step 2 the current point, so each check reads the
// one its step should have changed.
TEST_F(ObjectSnaps, InABlankMoveTheResultGoesToItsStartOrItsEnd) {
    line(500, 0, 500, 1000);
    line(0, 300, 1000, 300);
    s.cmd.currentFunction = "Blank Line";
    auto blank = [&](int16_t step, PointF from, PointF to, PointF click) {
        s.cmd.step = step;
        s.cmd.anchorX = from.x, s.cmd.anchorY = from.y, s.cmd.cursorX = to.x, s.cmd.cursorY = to.y;
        s.cmd.clickX = click.x, s.cmd.clickY = click.y;
    };
    blank(1, {505, 700}, {0, 0}, {505, 700});
    snapObject(s);
    EXPECT_EQ(anchor(), (PointF{500, 700}));
    // The move runs level at y = 600 while the click is at y = 620. The crossing gives (500, 600);
    // the point nearest the click would have been (500, 620).
    blank(2, {100, 600}, {495, 600}, {495, 620});
    snapObject(s);
    EXPECT_EQ(cursor(), (PointF{500, 600})) << "the crossing with the move";
    blank(2, {100, 600}, {510, 310}, {510, 310});
    snapIntersection(s);
    EXPECT_EQ(cursor(), (PointF{500, 300}));
    // Only the level line is near this click. Half of its run from 0 to 1000 is x = 500, and at
    // step 1 the result goes to the anchor.
    blank(1, {190, 290}, {0, 0}, {190, 290});
    s.settings.snapFraction = 0.5f;
    snapPercentage(s);
    EXPECT_EQ(anchor(), (PointF{500, 300}));
}

// The nearest-object search behind the object, intersection and other
// snaps passes rows out of reach over: with every kind it searches, each way
// of testing arcs and a row skipped, it finds what measuring every row finds.
TEST_F(ObjectSnaps, PassingFarRowsOverFindsWhatTheFullSearchFinds) {
    // A fixed seed, so that a failing click can be reproduced on the same standard library.
    std::mt19937 rng(31);
    auto uni = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    for (int i = 0; i < 1500; ++i) {
        const float x = uni(0, 1500), y = uni(0, 1000);
        switch (i % 5) {
        case 0: line(x, y, x + uni(-300, 300), y + uni(-300, 300)); break;
        case 1: circle(x, y, uni(i % 10 ? 1 : -200, 200)); break;
        case 2: arc(x, y, uni(1, 200), uni(0, 6.28f), uni(0, 6.28f)); break;
        case 3: ellipse(x, y, x + uni(-250, 250), y + uni(-250, 250), uni(0, 2)); break;
        default: point(x, y); break;
        }
    }
    const int32_t rows = lastRow();
    const unsigned all =
        SearchKind::Lines | SearchKind::Circles | SearchKind::Arcs | SearchKind::Ellipses | SearchKind::Points;
    // Together these cover all the kinds with a row left out and without, narrower sets of kinds,
    // and arcs with each sweep test named here as well as with none.
    const NearestSearch searches[] = {{all, SweepTest::WithMargin},
                                      {all, SweepTest::NoMargin, 5},
                                      {SearchKind::Lines | SearchKind::Arcs, std::nullopt},
                                      {SearchKind::Circles | SearchKind::Arcs, SweepTest::PickArc}};
    int found = 0;
    for (int i = 0; i < 300; ++i) {
        const DrawingObject& near = s.objects[1 + static_cast<int32_t>(rng() % static_cast<unsigned>(rows))];
        // Clicks are scattered up to 120 each way around the first point of a random row, so that
        // many have something in reach and some have not.
        s.cmd.clickX = near.x1 + uni(-120, 120), s.cmd.clickY = near.y1 + uni(-120, 120);
        NearestSearch how = searches[i % 4];
        const float start = uni(5, 200);
        how.passOver = false;
        // The best distance is both the limit a search starts from and the place where it leaves
        // its result. It must be set again before the second run, which would otherwise start from
        // the first run's smaller value.
        s.cmd.bestPickDistance = start;
        const Nearest full = searchNearest(s, how);
        const float best = s.cmd.bestPickDistance;
        how.passOver = true;
        s.cmd.bestPickDistance = start;
        const Nearest passed = searchNearest(s, how);
        // Compared exactly and without tolerance: passing rows over may save work but must not
        // change the row, the point or the distance, even in the last digit.
        ASSERT_EQ(passed.row, full.row) << "click " << i;
        ASSERT_EQ(passed.point, full.point) << "click " << i;
        ASSERT_EQ(s.cmd.bestPickDistance, best) << "click " << i;
        found += full.row != -1;
    }
    // Two searches that both find nothing agree as well, so this makes sure that more than half of
    // the 300 comparisons were about a real object.
    EXPECT_GT(found, 150) << "most clicks find something";
}

} // namespace

TEST_F(ObjectSnaps, ALaterPointLandsOnTheNearestPointForItsListOfFunctionsAndOnTheCrossingForEveryOther) {
    const std::set<std::string> nearest = {
        "3pt. Arc",         "3pt. Circle",       "Curve",       "Point",       "Ortho Dimension",
        "Radial Dimension", "Angular Dimension", "Leader",      "Place Text",  "Break",
        "Create Associate", "Place Associate",   "Insert Text", "3pt. Rotate", "3pt. Radial Copy",
        "Measure Angle",
        "Stretch", // up to its step 3
    };
    const PointF a{100, 300}, q{495, 330};
    // From (100, 300) through (495, 330) the line reaches x = 500 at y = 300 + 30 * 400 / 395 =
    // 330.37975. That is 0.38 from the nearest point, far more than the tolerance of 1e-3, so the
    // two rules cannot be confused.
    const PointF onNearest{500, 330}, onCrossing{500, 330.37975f};
    // The names come from the program's own list, so a function added there is expected to take
    // the crossing until it is entered in the set above.
    for (const char* function : fn::All) {
        if (std::string(function) == "Blank Line") continue; // a blank move snaps by its own rule
        s.objects.nextObjectIndex = 1;
        line(500, 0, 500, 1000);
        secondClick(function, a.x, a.y, q.x, q.y);
        snapObject(s);
        SCOPED_TRACE(function);
        EXPECT_NEAR_PT(cursor(), nearest.count(function) ? onNearest : onCrossing, 1e-3);
    }
}
