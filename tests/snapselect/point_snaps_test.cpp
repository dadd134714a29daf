// The point and midpoint snaps: candidates, ties and radius, the boundary's
// vertices, and the projection onto the ortho line and the blank move.
#include "snap_fixture.h"

#include "model/function_names.h"
#include "model/modes.h"
#include "snapselect/snaps.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>

using namespace pel;
using namespace pel::test;

namespace {

// Places objects and boundary edges in the shared state, clicks near them, and checks where
// snapPoint and snapMidpoint put the point. At step 1 the result is read from the anchor, at later
// steps from the cursor, so the step must be set before the snap runs. Tables of cases cover the
// candidates of each kind, the ties and the reach. The remaining tests set an anchor and a cursor
// first, because the direction between them decides where a later point is projected.
class PointSnaps : public SnapTest {
public:
    // Turns a chain of vertices into edges between neighbours, starting at edge 0 and replacing
    // what was there. Three vertices give two edges; the chain is not closed back to its start,
    // and fewer than two vertices give no edge.
    void edges(std::initializer_list<PointF> vertices) {
        int32_t i = 0;
        const PointF* prev = nullptr;
        for (const PointF& v : vertices) {
            if (prev) {
                s.boundary.startX[i] = prev->x, s.boundary.startY[i] = prev->y;
                s.boundary.endX[i] = v.x, s.boundary.endY[i] = v.y;
                ++i;
            }
            // Points into the caller's list, which lives until the call returns.
            prev = &v;
        }
        s.boundary.edgeCount = i;
    }
};

// Every case is a first click on a fresh drawing. The clicks often lie nearer to a point that is
// not offered than to the one expected, so a candidate too many fails as surely as one too few.
TEST_F(PointSnaps, ThePointSnapOffersTheDefiningPointsOfEachKind) {
    using Case = FirstPointCase;
    // Writes the stored points directly, in round numbers, so the two ends are exactly equally far
    // from a click. At (560, 440) the middle is about 15 away but not offered, and both ends are
    // about 72 away, so the start wins by coming first.
    auto exactArc = [](SnapTest& p) {
        DrawingObject& o = p.add(Kind::Arc);
        o.x1 = 500, o.y1 = 500, o.radius = 100, o.startAngle = 0, o.endAngle = HalfPi;
        o.x2 = 600, o.y2 = 500, o.x3 = 500, o.y3 = 400, o.x4 = 570.7f, o.y4 = 429.3f;
    };
    // The foci follow from the half axes. With 200 and 100 they lie sqrt(40000 - 10000) = 173.205
    // from the centre, so at x = 873.205. With a ratio of 2 the second half axis is 400, and
    // sqrt(160000 - 40000) = 346.41 puts the focus at y = 153.59. At a ratio of 1 the root is 0
    // and both foci fall on the centre.
    const Case cases[] = {
        {"line: the end nearer", [](SnapTest& p) { p.line(100, 100, 400, 100); }, {390, 120}, PointF{400, 100}},
        {"line: the start first on a tie",
         [](SnapTest& p) { p.line(100, 100, 300, 100); },
         {200, 150},
         PointF{100, 100}},
        {"circle: only its centre", [](SnapTest& p) { p.circle(500, 500, 100); }, {500, 405}, PointF{500, 500}},
        {"arc: never its middle; its start before its end", exactArc, {560, 440}, PointF{600, 500}},
        {"arc: its centre", exactArc, {520, 490}, PointF{500, 500}},
        {"ellipse: the other end of its first axis",
         [](SnapTest& p) { p.ellipse(700, 500, 900, 500, 0.5f); },
         {490, 500},
         PointF{500, 500}},
        {"ellipse: an end of its second axis",
         [](SnapTest& p) { p.ellipse(700, 500, 900, 500, 0.5f); },
         {700, 610},
         PointF{700, 600}},
        {"ellipse: a focus on the first axis",
         [](SnapTest& p) { p.ellipse(700, 500, 900, 500, 0.5f); },
         {870, 505},
         PointF{873.20508f, 500}},
        {"taller ellipse: a focus on the second axis",
         [](SnapTest& p) { p.ellipse(700, 500, 900, 500, 2.0f); },
         {700, 160},
         PointF{700, 153.58984f}},
        {"circular ellipse: its foci are its centre",
         [](SnapTest& p) { p.ellipse(700, 500, 900, 500, 1.0f); },
         {710, 510},
         PointF{700, 500}},
        {"text: its output point only",
         [](SnapTest& p) {
             // The click is 2 from x4, y4 and 12 from x1, y1, and still the first point is taken.
             DrawingObject& o = p.add(Kind::Text);
             o.x1 = 300, o.y1 = 300, o.x2 = 20, o.y2 = 0, o.x4 = 310, o.y4 = 300;
         },
         {312, 300},
         PointF{300, 300}},
        {"ortho dimension: an end of its dimension line",
         [](SnapTest& p) {
             // The click at (290, 70) is about 14 from the end of the dimension line at (300, 80).
             DrawingObject& o = p.add(Kind::OrthoDimension);
             o.x1 = 0, o.y1 = 0, o.x2 = 300, o.y2 = 0, o.x3 = 0, o.y3 = 80, o.x4 = 300, o.y4 = 80;
         },
         {290, 70},
         PointF{300, 80}},
        {"radial dimension: nothing",
         [](SnapTest& p) {
             // The click is right on x1, y1 and there is nothing else in the drawing, so any
             // candidate of this kind would show.
             DrawingObject& o = p.add(Kind::RadialDimension);
             o.x1 = 300, o.y1 = 300, o.x2 = 400, o.y2 = 300, o.x5 = 420, o.y5 = 300;
         },
         {300, 300},
         std::nullopt},
        {"leader: its text position",
         [](SnapTest& p) {
             // The text position is about 7 from the click and the elbow at (200, 0) about 21.
             DrawingObject& o = p.add(Kind::Leader);
             o.x1 = 0, o.y1 = 0, o.x2 = 200, o.y2 = 0, o.x5 = 220, o.y5 = -20;
         },
         {215, -15},
         PointF{220, -20}},
        {"angular dimension: its vertex",
         [](SnapTest& p) {
             // The text position is only 10 from the click and x2, y2 is nearer than the vertex
             // too, so the vertex must be the one point offered of the three.
             DrawingObject& o = p.add(Kind::AngularDimension);
             o.x1 = 50, o.y1 = 50, o.x2 = 400, o.y2 = 50, o.x5 = 300, o.y5 = 300;
         },
         {300, 290},
         PointF{50, 50}},
        {"hidden and deleted rows never",
         [](SnapTest& p) {
             p.line(100, 100, 400, 100, Status::Off);
             p.line(100, 100, 400, 100, Status::Out);
         },
         {390, 120},
         std::nullopt},
        {"a selected row", [](SnapTest& p) { p.line(100, 100, 400, 100, Status::Sel); }, {390, 120}, PointF{400, 100}},
        {"exactly one view width away: nothing", [](SnapTest& p) { p.point(0, 0); }, {ViewWidth, 0}, std::nullopt},
        {"two at the same distance: the lower row",
         [](SnapTest& p) {
             // Both points are 100 from the click. A later row has to be strictly nearer to win,
             // the opposite of the midpoint snap.
             p.point(100, 0);
             p.point(300, 0);
         },
         {200, 0},
         PointF{100, 0}},
        {"an empty drawing", [](SnapTest&) {}, {200, 0}, std::nullopt},
    };
    for (const Case& c : cases) expectFirstPoint(snapPoint, c);
}

// Vertices compete with the points of the objects, but only in some functions. The last vertex of
// the chain is offered as well, which takes the end of an edge and not just its start.
TEST_F(PointSnaps, BoundaryVerticesAreOfferedWhileABoundaryIsClicked) {
    point(100, 100);
    edges({{400, 400}, {600, 400}, {600, 600}});
    struct Case {
        const char* function;
        PointF click;
        PointF snapped;
    };
    // The click at (590, 410) is about 14 from the vertex (600, 400), yet under Line the far point
    // (100, 100) wins. From (250, 250) the point and the vertex (400, 400) are both 150 away in x
    // and in y, and a vertex must be strictly nearer to replace an object's point.
    const Case cases[] = {
        {"Measure Area", {590, 410}, {600, 400}},
        {"Place Hatch", {590, 610}, {600, 600}},
        {"Line", {590, 410}, {100, 100}},
        {"Measure Area", {250, 250}, {100, 100}}, // equally far: the object stays
    };
    for (const Case& c : cases) {
        s.cmd.currentFunction = c.function;
        // A first click, so the snapped point arrives in the anchor.
        clickAt(1, c.click.x, c.click.y);
        snapPoint(s);
        EXPECT_EQ(anchor(), c.snapped) << c.function;
    }
}

// The search measures the distance to the object itself, not to its middle, and only then moves
// the point to the middle. That middle may be far from the click.
TEST_F(PointSnaps, TheMidpointSnapFindsTheNearestLineCircleOrArcAndTakesItsMiddle) {
    using Case = FirstPointCase;
    // The arc from 6.0 to 1.0 passes through angle 0, so its sweep is 1.0 + 2 * Pi - 6.0 = 1.2832.
    // Half of that added to 6.0 gives 6.6416, which is 0.3584 after a full turn. The line from 100
    // to 401 has its middle at 250.5, which must not be rounded.
    const Case cases[] = {
        {"line", [](SnapTest& p) { p.line(100, 100, 401, 301); }, {390, 300}, PointF{250.5f, 200.5f}},
        {"line: beyond its end", [](SnapTest& p) { p.line(100, 100, 400, 100); }, {420, 100}, std::nullopt},
        {"circle: its leftmost point, whichever side",
         [](SnapTest& p) { p.circle(500, 500, 100); },
         {610, 500},
         PointF{400, 500}},
        {"arc through angle 0",
         [](SnapTest& p) { p.arc(500, 500, 100, 6.0, 1.0); },
         {605, 500},
         PointF{static_cast<float>(500 + 100 * std::cos(0.35840735)),
                static_cast<float>(500 - 100 * std::sin(0.35840735))}},
        {"arc: its middle exactly on an axis",
         [](SnapTest& p) { p.arc(500, 500, 100, 0, Pi); },
         {590, 495},
         PointF{500, 400}},
        {"arc: outside its sweep", [](SnapTest& p) { p.arc(500, 500, 100, 0, HalfPi); }, {390, 500}, std::nullopt},
        {"arc: a click on its centre finds it",
         [](SnapTest& p) { p.arc(500, 500, 100, 0, Pi); },
         {500, 500},
         PointF{500, 400}},
        {"ellipses and points never",
         [](SnapTest& p) {
             p.ellipse(700, 500, 900, 500, 0.5f);
             p.point(300, 300);
         },
         {300, 300},
         std::nullopt},
        {"exactly one view width away: found",
         [](SnapTest& p) { p.line(0, 0, 0, 1000); },
         {ViewWidth, 500},
         PointF{0, 500}},
        {"two at the same distance: the higher row",
         [](SnapTest& p) {
             // Both lines are 200 from the click. An equal distance replaces the row held, so the
             // second line wins and gives its middle at y = 300.
             p.line(0, 0, 0, 1000);
             p.line(400, 0, 400, 600);
         },
         {200, 500},
         PointF{400, 300}},
    };
    for (const Case& c : cases) {
        // A stale index that the snap must overwrite, also when it finds nothing.
        s.cmd.pickedIndex = 9;
        expectFirstPoint(snapMidpoint, c);
        if (!c.snapped) {
            EXPECT_EQ(s.cmd.pickedIndex, -1) << c.what;
        }
    }
}

// The object is judged by its distance from the click, and so is the vertex. The nearer of the two
// decides whether the vertex or the middle of the object is delivered.
TEST_F(PointSnaps, TheMidpointSnapOffersBoundaryVerticesInPlaceHatchOnly) {
    line(0, 405, 1000, 405); // its midpoint (500, 405) lies far from the clicks
    // The vertex (900, 400) lies 5 from the line, so moving the click by one unit changes which of
    // them is nearer.
    edges({{900, 400}, {900, 300}});
    struct Case {
        const char* function;
        PointF click;
        PointF snapped;
    };
    const Case cases[] = {
        {"Place Hatch", {900, 402}, {900, 400}},  // 2 from the vertex, 3 from the line
        {"Place Hatch", {900, 403}, {500, 405}},  // 3 from the vertex, 2 from the line
        {"Measure Area", {900, 402}, {500, 405}}, // never offered there
    };
    for (const Case& c : cases) {
        s.cmd.currentFunction = c.function;
        clickAt(1, c.click.x, c.click.y);
        snapMidpoint(s);
        EXPECT_EQ(anchor(), c.snapped) << c.function << " " << c.click;
        EXPECT_EQ(s.cmd.pickedIndex, 1) << "the object found, also when a vertex is delivered";
    }
    // Empties the drawing but leaves the boundary edges in place, so the vertex is still 2 from
    // the click below and the anchor must nevertheless stay where the click put it.
    s.objects.nextObjectIndex = 1;
    s.cmd.currentFunction = "Place Hatch";
    clickAt(1, 900, 402);
    snapMidpoint(s);
    EXPECT_EQ(anchor(), (PointF{900, 402})) << "no object: no vertex either";
}

// Projection needs ortho on, a step after the first, and a function that is not in the list of the
// snap used. The two lists differ, so each case states what it expects from either snap.
TEST_F(PointSnaps, LaterPointsLandOnTheOrthoLineExceptInTheListedFunctions) {
    struct Case {
        const char* function;
        int16_t step;
        bool ortho;
        bool pointProjected, midpointProjected;
    };
    // Create Hatch and Create Multiple Lines separate the two snaps: the point is kept, the
    // midpoint projected. Stretch depends on its step and projects at 4 but not at 3.
    const Case cases[] = {
        {"Line", 2, true, true, true},           {"Line", 2, false, false, false},
        {"Curve", 2, true, false, false},        {"3pt. Arc", 3, true, false, false},
        {"Measure Area", 2, true, false, false}, {"Place Hatch", 2, true, true, true},
        {"Create Hatch", 2, true, false, true},  {"Create Multiple Lines", 2, true, false, true},
        {"Stretch", 3, true, false, false},      {"Stretch", 4, true, true, true},
    };
    // A line whose end and midpoint both lie at (250, 160) seen from the
    // click; the ortho line runs level through the anchor (100, 100).
    for (const Case& c : cases) {
        for (bool midpoint : {false, true}) {
            s.objects.nextObjectIndex = 1;
            // The line upright at x = 250 has its middle at (250, 160), and the other line starts
            // there, so one expected value serves both snaps.
            if (midpoint) line(250, 100, 250, 220);
            else line(250, 160, 900, 900);
            setOrtho(s, c.ortho);
            // Puts the anchor at (100, 100) and the cursor at (300, 100), which makes the ortho
            // line level.
            secondClick(c.function, 100, 100, 300, 100);
            // Set after the second click is prepared, because some cases need step 3 or 4.
            s.cmd.step = c.step;
            // The search starts from the click, while the direction comes from the cursor; the two
            // are set apart here. A projected point keeps x = 250 and takes y = 100 from the line.
            s.cmd.clickX = 255, s.cmd.clickY = 160;
            (midpoint ? snapMidpoint : snapPoint)(s);
            const bool projected = midpoint ? c.midpointProjected : c.pointProjected;
            EXPECT_EQ(cursor(), (projected ? PointF{250, 100} : PointF{250, 160}))
                << c.function << " step " << c.step << " " << c.ortho << (midpoint ? " midpoint" : " point");
        }
    }
    // At step 1 never, and a point behind the anchor lands behind it.
    s.objects.nextObjectIndex = 1;
    // Lies on the other side of the anchor from the cursor. The projection follows the whole line
    // in both directions, so x stays 40 and is not held at the anchor.
    point(40, 170);
    setOrtho(s, true);
    secondClick("Line", 100, 100, 300, 100);
    s.cmd.clickX = 50, s.cmd.clickY = 160;
    snapPoint(s);
    EXPECT_EQ(cursor(), (PointF{40, 100}));
    // The same place as a first click: ortho is still on, but the point is kept as it is.
    clickAt(1, 50, 160);
    snapPoint(s);
    EXPECT_EQ(anchor(), (PointF{40, 170}));
}

// Every function by name: the point snap keeps the point for its list, the
// midpoint snap for the same list less two names, and both project it for
// every other function.
TEST_F(PointSnaps, EachSnapKeepsThePointForEveryFunctionOfItsListAndProjectsItForEveryOther) {
    // Written out by hand as the expected list. A function added to fn::All is expected to project
    // until its name is entered here.
    const std::set<std::string> midpointKeeps = {
        "Ortho Dimension", "3pt. Circle", "3pt. Arc",         "Curve",         "Radial Dimension", "Angular Dimension",
        "Place Associate", "Break",       "Measure Area",     "Leader",        "Create Associate", "Ortho Angle Match",
        "Insert Text",     "3pt. Rotate", "3pt. Radial Copy", "Measure Angle",
        "Stretch", // up to its step 3
    };
    // The list of the point snap is built from the other one, so a name common to both is entered
    // once.
    std::set<std::string> pointKeeps = midpointKeeps;
    pointKeeps.insert({"Create Hatch", "Create Multiple Lines"});
    setOrtho(s, true);
    for (const char* function : fn::All) {
        if (std::string(function) == "Blank Line") continue; // a blank move lands by its own rule
        for (bool midpoint : {false, true}) {
            // Each snap gets a drawing of its own; a line left from the one before would be a
            // second candidate at the same click.
            s.objects.nextObjectIndex = 1;
            if (midpoint) line(250, 100, 250, 220);
            else line(250, 160, 900, 900);
            // Prepared anew for every function, since the snap before it has moved the cursor.
            secondClick(function, 100, 100, 300, 100);
            s.cmd.clickX = 255, s.cmd.clickY = 160;
            (midpoint ? snapMidpoint : snapPoint)(s);
            const bool kept = (midpoint ? midpointKeeps : pointKeeps).count(function) > 0;
            EXPECT_EQ(cursor(), (kept ? PointF{250, 160} : PointF{250, 100}))
                << function << (midpoint ? ", midpoint snap" : ", point snap");
        }
    }
}

// A blank move projects onto the direction from the anchor to the cursor whether ortho is on or
// not, and again only after its first point.
TEST_F(PointSnaps, AtTheEndOfABlankMoveThePointLandsOnItsDirection) {
    point(250, 160);
    s.cmd.currentFunction = "Blank Line";
    setOrtho(s, false);
    // The first point is taken unchanged, so the anchor gets the full (250, 160).
    s.cmd.step = 1;
    s.cmd.clickX = 240, s.cmd.clickY = 150;
    snapPoint(s);
    EXPECT_EQ(anchor(), (PointF{250, 160}));

    s.cmd.anchorX = 100, s.cmd.anchorY = 100;
    s.cmd.step = 2;
    // Level with the anchor, so the point at (250, 160) must land at (250, 100). The click still
    // lies beside that point.
    s.cmd.cursorX = 300, s.cmd.cursorY = 100;
    snapPoint(s);
    EXPECT_EQ(cursor(), (PointF{250, 100})) << "with ortho off too";
    EXPECT_EQ(anchor(), (PointF{100, 100}));

    // The snap has just overwritten the cursor, so the direction is laid down again for the
    // midpoint snap.
    s.cmd.cursorX = 300, s.cmd.cursorY = 100;
    line(250, 100, 250, 220);
    // Takes the point out of the drawing, which leaves the line as the one object to snap to; its
    // middle is the same (250, 160).
    s.objects[1].status = Status::Out;
    snapMidpoint(s);
    EXPECT_EQ(cursor(), (PointF{250, 100}));
}

} // namespace
