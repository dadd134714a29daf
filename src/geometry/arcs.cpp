// 3pt. Arc and 2pt. Arc: their clicks, their rubber bands and the committed arc.
#include "geometry/arcs.h"

#include "core/status.h"
#include "display/primitives.h"
#include "geometry/arc_geometry.h"
#include "geometry/commit.h"
#include "model/function_names.h"
#include "model/object_table.h"
#include "model/routines.h"
#include "model/state.h"

namespace pel {

bool fitArc(AppState& s) {
    const std::optional<ThreePointArc> arc =
        arcThroughThreePoints(workPair(s, 1), workPair(s, 2), workPair(s, 3), {workPair(s, 5), workPair(s, 7)});
    if (!arc) return false;
    WorkRegisters& w = s.work;
    setWorkPair(s, 6, arc->centre);
    w.workRadius = arc->radius;
    w.arcStartAngle = arc->startAngle;
    w.arcEndAngle = arc->endAngle;
    setWorkPair(s, 4, arc->chordMiddle);
    return true;
}

bool previewFittedArc(AppState& s) {
    setWorkPair(s, 3, cursorPoint(s));
    const bool arc = fitArc(s);
    Surface& pic = *s.platform.pic1;
    pic.restoreFromBacking();
    pic.line(s.work.workX[2], s.work.workY[2], s.cmd.cursorX, s.cmd.cursorY);
    if (arc) pic.arc(s.work.workX[6], s.work.workY[6], s.work.workRadius, s.work.arcStartAngle, s.work.arcEndAngle);
    return arc;
}

void takeSecondArcPoint(AppState& s) {
    WorkRegisters& w = s.work;
    stepDone(s);
    w.workRadius = 0;
    w.arcStartAngle = w.arcEndAngle;
    for (int i : {2, 3, 4}) setWorkPair(s, i, cursorPoint(s));
    const SideProbes probes = sideProbes(workPair(s, 1), workPair(s, 2));
    setWorkPair(s, 5, probes.right);
    setWorkPair(s, 7, probes.left);
}

bool commitArcAbout(AppState& s, PointF centre) {
    WorkRegisters& w = s.work;
    setWorkPair(s, 1, centre);
    setWorkPair(s, 2, pointAtAngle(centre, w.workRadius, w.arcStartAngle));
    setWorkPair(s, 3, pointAtAngle(centre, w.workRadius, w.arcEndAngle));
    setWorkPair(s, 4, pointAtAngle(centre, w.workRadius, middleAngle(w.arcStartAngle, w.arcEndAngle)));
    objectPen(s);
    return commitObject(s, appendArc, [&s, &w] {
        drawArcInView(s, w.workX[1], w.workY[1], w.workX[2], w.workY[2], w.workRadius, w.arcStartAngle, w.arcEndAngle);
    });
}

namespace {

void commitArc(AppState& s, PointF centre) {
    commitArcAbout(s, centre);
    restartFunction(s);
}

void rubberLineFrom(AppState& s, PointF from) {
    Surface& pic = *s.platform.pic1;
    pic.restoreFromBacking();
    pic.line(from.x, from.y, s.cmd.cursorX, s.cmd.cursorY);
}

// 2pt. Arc: one vote of the direction tally for angle a against the angle
// of the previous vote.
void vote(WorkRegisters& w, double a) {
    if (a > w.arcVoteAngle) w.arcDirectionCount += 1;
    else if (a < w.arcVoteAngle) w.arcDirectionCount -= 1;
    w.arcVoteAngle = a;
}

// The arc's angles from the tally: counter-clockwise from the start point
// while the tally is positive, clockwise while negative; a tally of 0 keeps
// the last choice.
void chooseAngles(WorkRegisters& w) {
    if (w.arcDirectionCount > 0) {
        w.arcStartAngle = w.arcFirstEndAngle;
        w.arcEndAngle = w.arcLastEndAngle;
    } else if (w.arcDirectionCount < 0) {
        w.arcStartAngle = w.arcLastEndAngle;
        w.arcEndAngle = w.arcFirstEndAngle;
    }
}

} // namespace

void threePointArcClick(AppState& s) {
    switch (s.cmd.step) {
    case 1: takeFirstPoint(s); break;
    case 2: takeSecondArcPoint(s); break;
    case 3:
        stepDone(s);
        setWorkPair(s, 3, cursorPoint(s));
        if (fitArc(s)) {
            commitArc(s, workPair(s, 6));
        } else {
            // On one line with the first two points: there is no arc.
            s.platform.pic1->restoreFromBacking();
            restartFunction(s);
        }
        break;
    default: break;
    }
}

void threePointArcPreview(AppState& s) {
    const int step = s.cmd.step;
    if (step == 2) {
        previewFittedArc(s);
        return;
    }
    if (step <= 0) return;
    setWorkPair(s, 2, cursorPoint(s));
    rubberLineFrom(s, workPair(s, 1));
}

void twoPointArcClick(AppState& s) {
    WorkRegisters& w = s.work;
    CommandState& c = s.cmd;
    switch (c.step) {
    case 1: takeFirstPoint(s); break;
    case 2: {
        if (typedOntoAnchor(s)) return;
        stepDone(s);
        w.arcDirectionCount = 0;
        const PointF centre = workPair(s, 1);
        c.anchorX = centre.x;
        c.anchorY = centre.y;
        setWorkPair(s, 2, cursorPoint(s));
        w.workRadius = static_cast<float>(distance(cursorPoint(s), centre));
        setWorkPair(s, 3, cursorPoint(s));
        w.arcFirstEndAngle = angleAbout(centre, cursorPoint(s)).value_or(0);
        w.arcStartAngle = w.arcEndAngle = w.arcFirstEndAngle;
        // The first vote compares against the start point itself.
        w.arcVoteAngle = w.arcFirstEndAngle;
        break;
    }
    case 3: {
        if (typedOntoAnchor(s)) return;
        const PointF centre = workPair(s, 1);
        setWorkPair(s, 3, cursorPoint(s));
        w.arcLastEndAngle = angleAbout(centre, cursorPoint(s)).value_or(w.arcLastEndAngle);
        vote(w, w.arcLastEndAngle);
        chooseAngles(w);
        if (w.arcStartAngle != w.arcEndAngle) {
            commitArc(s, centre);
            return;
        }
        // Both ends on one angle: the whole circle.
        setWorkPair(s, 6, centre);
        objectPen(s);
        commitObject(s, appendCircle, [&s, &w] { drawCircleInView(s, w.workX[6], w.workY[6], w.workRadius); });
        restartFunction(s);
        break;
    }
    default: break;
    }
}

void twoPointArcPreview(AppState& s) {
    const int step = s.cmd.step;
    if (step == 0) return;
    if (step != 2) {
        setWorkPair(s, 2, cursorPoint(s));
        rubberLineFrom(s, anchorPoint(s));
        return;
    }
    WorkRegisters& w = s.work;
    const PointF centre = workPair(s, 1);
    // The vote follows the hand, before ortho; the drawn end follows the
    // cursor. A pointer on the centre turns neither way.
    if (const auto a = angleAbout(centre, {s.cmd.pointerX, s.cmd.pointerY})) vote(w, *a);
    if (const auto a = angleAbout(centre, cursorPoint(s))) w.arcLastEndAngle = *a;
    chooseAngles(w);
    rubberLineFrom(s, centre);
    s.platform.pic1->arc(centre.x, centre.y, w.workRadius, w.arcStartAngle, w.arcEndAngle);
}

// The records of the functions this file runs.
namespace {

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
