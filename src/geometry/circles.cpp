// 2pt. Circle and 3pt. Circle: their clicks, their rubber bands and the committed
// circle.
#include "geometry/circles.h"

#include "core/status.h"
#include "display/primitives.h"
#include "geometry/arc_geometry.h"
#include "geometry/commit.h"
#include "geometry/function_memory.h"
#include "model/function_names.h"
#include "model/object_table.h"
#include "model/routines.h"
#include "model/state.h"

namespace pel {

// Draws circles from a centre and a radius point or from three points on the rim, with a rubber
// circle following the cursor until the last click. Clicks keep their points in the geometry
// memory, where the previews read them back. Both ways end in commitCircle, which stores and draws
// the circle through commitObject and then restarts the function, whether or not anything was
// stored. The two-point arc uses it as well, when both its ends fall on one angle.
void commitCircle(AppState& s, PointF centre, float radius) {
    objectPen(s);
    commitObject(
        s, [centre, radius](AppState& app) { appendCircle(app, centre, radius); },
        [&s, centre, radius] { drawCircleInView(s, centre.x, centre.y, radius); });
    restartFunction(s);
}

void twoPointCircleClick(AppState& s) {
    PointF& centre = geometryMemory(s).twoPointCircle.centre;
    // Any step other than 2 counts as giving the centre, which is taken from the anchor and not
    // from the cursor.
    if (s.cmd.step != 2) {
        stepDone(s);
        centre = anchorPoint(s);
        return;
    }
    // Leaves before the commit, so the centre is kept and the function is not restarted.
    if (typedOntoAnchor(s)) return;
    commitCircle(s, centre, static_cast<float>(distance(anchorPoint(s), cursorPoint(s))));
}

void twoPointCirclePreview(AppState& s) {
    // Before the first click the remembered centre may belong to an earlier circle, so nothing is
    // drawn.
    if (s.cmd.step <= 0) return;
    const PointF centre = geometryMemory(s).twoPointCircle.centre;
    // Measured as the commit does it, but from the remembered centre, which the first click copied
    // from the anchor.
    const float radius = static_cast<float>(distance(centre, cursorPoint(s)));
    Surface& pic = *s.platform.pic1;
    pic.restoreFromBacking();
    pic.circle(centre.x, centre.y, radius);
    pic.line(centre.x, centre.y, s.cmd.cursorX, s.cmd.cursorY);
}

void threePointCircleClick(AppState& s) {
    ThreePointState& p = geometryMemory(s).threePointCircle;
    switch (s.cmd.step) {
    case 1: takeFirstPoint(s, p.first); break;
    case 2:
        stepDone(s);
        p.second = cursorPoint(s);
        break;
    case 3:
        // Only the centre and radius of the fitted arc are used, so its direction has no effect
        // here. Points (0,0), (6,0) and (6,8) give the centre (3,4) and the radius 5.
        if (const std::optional<ThreePointArc> circle = arcThroughThreePoints(p.first, p.second, cursorPoint(s))) {
            commitCircle(s, circle->centre, circle->radius);
        } else {
            // Three points on one line: no circle, and the next click
            // starts a new one.
            s.platform.pic1->restoreFromBacking();
            // commitCircle restarts the function itself, so only this branch has to do it here.
            restartFunction(s);
        }
        break;
    default: break;
    }
}

void threePointCirclePreview(AppState& s) {
    const int step = s.cmd.step;
    if (step == 0) return;
    const ThreePointState& p = geometryMemory(s).threePointCircle;
    Surface& pic = *s.platform.pic1;
    if (step == 2) {
        // Empty while the cursor is on one line with the two points or on the first of them; then
        // just the line from the second point shows.
        const std::optional<ThreePointArc> circle = arcThroughThreePoints(p.first, p.second, cursorPoint(s));
        pic.restoreFromBacking();
        if (circle) pic.circle(circle->centre.x, circle->centre.y, circle->radius);
        pic.line(p.second.x, p.second.y, s.cmd.cursorX, s.cmd.cursorY);
        return;
    }
    // One point is known at this stage, too few for a circle, so the band is a plain line from it
    // to the cursor.
    pic.restoreFromBacking();
    pic.line(p.first.x, p.first.y, s.cmd.cursorX, s.cmd.cursorY);
}

// The records of the functions this file runs.
namespace {

// Numbered by points already taken, one less than the step the click handler sees for the same
// point.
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
// Each of the three clicks lies on the rim, so the snaps are set alike for every step; the
// two-point circle sets none.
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
