// 2pt. Circle and 3pt. Circle: their clicks, their rubber bands and the committed
// circle.
#include "geometry/circles.h"

#include "core/status.h"
#include "display/primitives.h"
#include "geometry/arc_geometry.h"
#include "geometry/commit.h"
#include "model/function_names.h"
#include "model/object_table.h"
#include "model/routines.h"
#include "model/state.h"

namespace pel {

namespace {

void commitCircle(AppState& s) {
    objectPen(s);
    commitObject(s, appendCircle, [&s] { drawCircleInView(s, s.work.workX[6], s.work.workY[6], s.work.workRadius); });
    restartFunction(s);
}

// The circle through P1 (pair 1), P2 (pair 2) and P3 (pair 3) into pair 6 and
// workRadius; false when the three lie on one line and have no circle.
bool circleThroughPairs(AppState& s) {
    const PointF p1 = workPair(s, 1), p2 = workPair(s, 2);
    const std::optional<ThreePointArc> arc = arcThroughThreePoints(p1, p2, workPair(s, 3), sideProbes(p1, p2));
    if (!arc) return false;
    setWorkPair(s, 6, arc->centre);
    s.work.workRadius = arc->radius;
    return true;
}

} // namespace

void twoPointCircleClick(AppState& s) {
    if (s.cmd.step != 2) {
        stepDone(s);
        setWorkPair(s, 6, anchorPoint(s));
        s.work.workRadius = 0;
        return;
    }
    if (typedOntoAnchor(s)) return;
    s.work.workRadius = static_cast<float>(distance(anchorPoint(s), cursorPoint(s)));
    commitCircle(s);
}

void twoPointCirclePreview(AppState& s) {
    if (s.cmd.step <= 0) return;
    s.work.workRadius = static_cast<float>(distance(workPair(s, 6), cursorPoint(s)));
    Surface& pic = *s.platform.pic1;
    pic.restoreFromBacking();
    pic.circle(s.work.workX[6], s.work.workY[6], s.work.workRadius);
    pic.line(s.work.workX[6], s.work.workY[6], s.cmd.cursorX, s.cmd.cursorY);
}

void threePointCircleClick(AppState& s) {
    switch (s.cmd.step) {
    case 1:
        takeFirstPoint(s);
        s.work.workRadius = 0;
        break;
    case 2:
        stepDone(s);
        s.work.workRadius = 0;
        setWorkPair(s, 2, cursorPoint(s));
        setWorkPair(s, 3, cursorPoint(s));
        break;
    case 3:
        setWorkPair(s, 3, cursorPoint(s));
        if (circleThroughPairs(s)) {
            commitCircle(s);
        } else {
            // Three points on one line: no circle, and the next click
            // starts a new one.
            s.platform.pic1->restoreFromBacking();
            restartFunction(s);
        }
        break;
    default: break;
    }
}

void threePointCirclePreview(AppState& s) {
    const int step = s.cmd.step;
    if (step == 0) return;
    Surface& pic = *s.platform.pic1;
    if (step == 2) {
        setWorkPair(s, 3, cursorPoint(s));
        const bool circle = circleThroughPairs(s);
        pic.restoreFromBacking();
        if (circle) pic.circle(s.work.workX[6], s.work.workY[6], s.work.workRadius);
        pic.line(s.work.workX[2], s.work.workY[2], s.cmd.cursorX, s.cmd.cursorY);
        return;
    }
    setWorkPair(s, 2, cursorPoint(s));
    pic.restoreFromBacking();
    pic.line(s.work.workX[1], s.work.workY[1], s.cmd.cursorX, s.cmd.cursorY);
}

// The records of the functions this file runs.
namespace {

constexpr StepPrompt TwoPointCirclePrompts[] = {
    {0, StepPrompt::Exact, "(Enter center of circle:)"},
    {1, StepPrompt::Exact, "(Enter radius of circle:)"},
};
constexpr ButtonFace TwoPointCircleButton{"funkc2", "C2", "Draw a circle defined by 2 points."};
constexpr StepPrompt ThreePointCirclePrompts[] = {
    {0, StepPrompt::Exact, "(Enter first point on circle:)"},
    {1, StepPrompt::Exact, "(Enter second point on circle:)"},
    {2, StepPrompt::Exact, "(Enter last point on circle:)"},
};
constexpr ButtonFace ThreePointCircleButton{"funkc3", "C3", "Draw a circle defined by 3 points."};

} // namespace

const FunctionRecord TwoPointCircleFunction{
    .name = fn::TwoPointCircle,
    .click = twoPointCircleClick,
    .preview = twoPointCirclePreview,
    .ortho = {.onPress = true},
    .prompts = TwoPointCirclePrompts,
    .blankReentry = BlankReentry::Point,
    .button = {.face = &TwoPointCircleButton, .place = {PanelGroup::Drawing, 1}},
    .typed = {.nextPoint = true},
};
const FunctionRecord ThreePointCircleFunction{
    .name = fn::ThreePointCircle,
    .click = threePointCircleClick,
    .preview = threePointCirclePreview,
    .ortho = {.onMove = false},
    .prompts = ThreePointCirclePrompts,
    .blankReentry = BlankReentry::Point,
    .button = {.face = &ThreePointCircleButton, .place = {PanelGroup::Drawing, 2}},
    .snaps = {.objectNearestAt = EveryStep, .pointKeptAt = EveryStep, .midpointKeptAt = EveryStep},
};

} // namespace pel
