// 3pt. Arc and 2pt. Arc: their clicks, their rubber bands and the committed arc.
#include "geometry/arcs.h"

#include "core/status.h"
#include "display/primitives.h"
#include "geometry/arc_geometry.h"
#include "geometry/circles.h"
#include "geometry/commit.h"
#include "geometry/function_memory.h"
#include "model/function_names.h"
#include "model/object_table.h"
#include "model/routines.h"
#include "model/state.h"

namespace pel {

// Runs the two arc functions: clicks collect points in the geometry memory, previews redraw the
// rubber band over the restored backing, and the last click commits the arc and restarts the
// function. A click handler sees the number of the point being given (1 to 3), a preview the
// number already taken (0 to 2). The three-point arc is fitted afresh from its points each time.
// The two-point arc also depends on a direction tally that its preview builds up between the
// second and third clicks, so there the preview changes state that the commit reads.
void previewFittedArc(AppState& s, const ThreePointState& p) {
    const std::optional<ThreePointArc> arc = arcThroughThreePoints(p.first, p.second, cursorPoint(s));
    Surface& pic = *s.platform.pic1;
    pic.restoreFromBacking();
    pic.line(p.second.x, p.second.y, s.cmd.cursorX, s.cmd.cursorY);
    if (arc) pic.arc(arc->centre.x, arc->centre.y, arc->radius, arc->startAngle, arc->endAngle);
}

// Works out the row's start, end and middle points from the angles, then hands commitObject one
// callback that appends the row and one that draws it. The append callback refers to the local
// row, so it is only valid until this function returns; the draw callback holds copies of its
// values. The result is whatever commitObject reports.
bool commitArcAbout(AppState& s, PointF centre, float radius, double startAngle, double endAngle) {
    const PointF start = pointAtAngle(centre, radius, startAngle);
    const ArcRow arc{.centre = centre,
                     .start = start,
                     .end = pointAtAngle(centre, radius, endAngle),
                     .middle = pointAtAngle(centre, radius, middleAngle(startAngle, endAngle)),
                     .radius = radius,
                     .startAngle = startAngle,
                     .endAngle = endAngle};
    objectPen(s);
    return commitObject(
        s, [&arc](AppState& app) { appendArc(app, arc); },
        [&s, centre, start, radius, startAngle, endAngle] {
            drawArcInView(s, centre.x, centre.y, start.x, start.y, radius, startAngle, endAngle);
        });
}

namespace {

// Restarts the function whether or not the arc was stored, since the result of commitArcAbout is
// not looked at.
void commitArc(AppState& s, PointF centre, float radius, double startAngle, double endAngle) {
    commitArcAbout(s, centre, radius, startAngle, endAngle);
    restartFunction(s);
}

// Restoring the backing wipes the previous rubber band, so a caller that adds an arc must draw it
// after this call.
void rubberLineFrom(AppState& s, PointF from) {
    Surface& pic = *s.platform.pic1;
    pic.restoreFromBacking();
    pic.line(from.x, from.y, s.cmd.cursorX, s.cmd.cursorY);
}

// 2pt. Arc: one vote of the direction tally for angle a against the angle
// of the previous vote.
void vote(TwoPointArcState& arc, double a) {
    // Only the sign of a change counts, not its size, so the jump where an angle wraps round
    // weighs no more than one small movement. Angles 1.0, 1.2, 1.5, 1.4 after a start at 1.0 bring
    // the tally to 0, 1, 2, 1.
    if (a > arc.voteAngle) arc.directionCount += 1;
    else if (a < arc.voteAngle) arc.directionCount -= 1;
    arc.voteAngle = a;
}

// The arc's angles from the tally: counter-clockwise from the start point
// while the tally is positive, clockwise while negative; a tally of 0 keeps
// the last choice.
void chooseAngles(TwoPointArcState& arc) {
    // With the start point at angle 1 and the end at 2, a positive tally gives the short arc from
    // 1 to 2, a negative one the long arc from 2 round to 1.
    if (arc.directionCount > 0) {
        arc.startAngle = arc.firstEndAngle;
        arc.endAngle = arc.lastEndAngle;
    } else if (arc.directionCount < 0) {
        arc.startAngle = arc.lastEndAngle;
        arc.endAngle = arc.firstEndAngle;
    }
}

} // namespace

void threePointArcClick(AppState& s) {
    ThreePointState& p = geometryMemory(s).threePointArc;
    switch (s.cmd.step) {
    case 1: takeFirstPoint(s, p.first); break;
    case 2:
        stepDone(s);
        p.second = cursorPoint(s);
        break;
    case 3:
        stepDone(s);
        if (const std::optional<ThreePointArc> arc = arcThroughThreePoints(p.first, p.second, cursorPoint(s))) {
            commitArc(s, arc->centre, arc->radius, arc->startAngle, arc->endAngle);
        } else {
            // On one line with the first two points: there is no arc.
            s.platform.pic1->restoreFromBacking();
            // commitArc restarts the function on the other branch, so each third click leaves it
            // ready for a new arc.
            restartFunction(s);
        }
        break;
    default: break;
    }
}

void threePointArcPreview(AppState& s) {
    const int step = s.cmd.step;
    if (step == 2) {
        previewFittedArc(s, geometryMemory(s).threePointArc);
        return;
    }
    // At step 0 no point has been taken yet, and the first point in memory may be left from an
    // earlier arc.
    if (step <= 0) return;
    rubberLineFrom(s, geometryMemory(s).threePointArc.first);
}

void twoPointArcClick(AppState& s) {
    TwoPointArcState& arc = geometryMemory(s).twoPointArc;
    CommandState& c = s.cmd;
    switch (c.step) {
    case 1: takeFirstPoint(s, arc.centre); break;
    case 2: {
        // Returns ahead of stepDone, so the memory of the arc stays as it was.
        if (typedOntoAnchor(s)) return;
        stepDone(s);
        arc.directionCount = 0;
        // Set after stepDone, so that the anchor for the last step is the centre and not the start
        // point just taken.
        c.anchorX = arc.centre.x;
        c.anchorY = arc.centre.y;
        // The radius is settled here; the third click gives only a direction. With the centre at
        // (0,0) and the start at (3,4) the radius is 5, and an end clicked at (20,0) puts the
        // arc's end at (5,0).
        arc.radius = static_cast<float>(distance(cursorPoint(s), arc.centre));
        arc.firstEndAngle = angleAbout(arc.centre, cursorPoint(s)).value_or(0);
        // Equal angles stand for "no direction yet": while the tally stays 0 they remain equal,
        // which the third click takes as a whole circle.
        arc.startAngle = arc.endAngle = arc.firstEndAngle;
        // The first vote compares against the start point itself.
        arc.voteAngle = arc.firstEndAngle;
        break;
    }
    case 3: {
        if (typedOntoAnchor(s)) return;
        arc.lastEndAngle = angleAbout(arc.centre, cursorPoint(s)).value_or(arc.lastEndAngle);
        // The click votes too, so an end given without any pointer movement before it still gets a
        // direction from its angle against the start.
        vote(arc, arc.lastEndAngle);
        chooseAngles(arc);
        if (arc.startAngle != arc.endAngle) {
            commitArc(s, arc.centre, arc.radius, arc.startAngle, arc.endAngle);
            return;
        }
        // Both ends on one angle: the whole circle.
        commitCircle(s, arc.centre, arc.radius);
        break;
    }
    default: break;
    }
}

void twoPointArcPreview(AppState& s) {
    const int step = s.cmd.step;
    if (step == 0) return;
    if (step != 2) {
        rubberLineFrom(s, anchorPoint(s));
        return;
    }
    TwoPointArcState& arc = geometryMemory(s).twoPointArc;
    // The vote follows the hand, before ortho; the drawn end follows the
    // cursor. A pointer on the centre turns neither way.
    if (const auto a = angleAbout(arc.centre, {s.cmd.pointerX, s.cmd.pointerY})) vote(arc, *a);
    if (const auto a = angleAbout(arc.centre, cursorPoint(s))) arc.lastEndAngle = *a;
    chooseAngles(arc);
    rubberLineFrom(s, arc.centre);
    s.platform.pic1->arc(arc.centre.x, arc.centre.y, arc.radius, arc.startAngle, arc.endAngle);
}

// The records of the functions this file runs.
namespace {

// Keyed by the number of points already taken, so prompt 0 belongs to the click handled as step 1.
constexpr StepPrompt TwoPointArcPrompts[] = {
    {0, StepPrompt::Exact, "(Enter center of arc:)"},
    {1, StepPrompt::Exact, "(Enter radius of arc:)"},
    {2, StepPrompt::Exact, "(Enter end of arc:)"},
};
constexpr ButtonFace TwoPointArcButton{"funka2", "A2", "Draw an arc defined by the center and each end."};
constexpr StepPrompt ThreePointArcPrompts[] = {
    {0, StepPrompt::Exact, "(Enter first point on arc:)"},
    {1, StepPrompt::Exact, "(Enter second point on arc:)"},
    {2, StepPrompt::Exact, "(Enter last point on arc:)"},
};
constexpr ButtonFace ThreePointArcButton{"funka3", "A3", "Draw an arc defined by 3 points on the arc."};

} // namespace

const FunctionRecord TwoPointArcFunction{
    .name = fn::TwoPointArc,
    .click = twoPointArcClick,
    .preview = twoPointArcPreview,
    .ortho = {.onPress = true},
    .prompts = TwoPointArcPrompts,
    .blankReentry = BlankReentry::Point,
    .button = {.face = &TwoPointArcButton, .place = {PanelGroup::Drawing, 3}},
    .typed = {.nextPoint = true},
    .snaps = {.objectNearestAt = atStep(3)},
};
// All three clicks are points of the curve itself, unlike the two-point arc, whose first click is
// the centre and whose last is only a direction.
const FunctionRecord ThreePointArcFunction{
    .name = fn::ThreePointArc,
    .click = threePointArcClick,
    .preview = threePointArcPreview,
    .ortho = {.onMove = false},
    .prompts = ThreePointArcPrompts,
    .blankReentry = BlankReentry::Point,
    .button = {.face = &ThreePointArcButton, .place = {PanelGroup::Drawing, 4}},
    .snaps = {.objectNearestAt = EveryStep, .pointKeptAt = EveryStep, .midpointKeptAt = EveryStep},
};

} // namespace pel
