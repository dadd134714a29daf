// Ellipse: both ends of the first axis, then the second semi-axis, previewed and
// committed as one row.
#include "geometry/ellipse.h"

#include "core/status.h"
#include "display/primitives.h"
#include "geometry/arc_geometry.h"
#include "geometry/commit.h"
#include "geometry/function_memory.h"
#include "model/function_names.h"
#include "model/modes.h"
#include "model/object_table.h"
#include "model/routines.h"
#include "model/state.h"

namespace pel {

namespace {

// The user's ortho angle and ortho mode come back. orthoChosen always holds
// the user's own mode (the Ortho button keeps it), so an axis forced by an
// ellipse left unfinished is never taken for the user's.
void giveOrthoBack(AppState& s) {
    s.settings.orthoAngle = s.settings.defaultOrthoAngle;
    setOrtho(s, s.settings.orthoChosen);
}

// The second semi-axis ends at the cursor; the appender takes the first
// axis's end, the centre and the ratio of the semi-axes.
void commitEllipse(AppState& s) {
    const EllipseState& e = geometryMemory(s).ellipse;
    const float ratio = static_cast<float>(distance(cursorPoint(s), e.centre) / distance(e.axisEnd, e.centre));
    objectPen(s);
    commitObject(
        s, [end = e.axisEnd, centre = e.centre, ratio](AppState& app) { appendEllipse(app, end, centre, ratio); },
        [&s, end = e.axisEnd, centre = e.centre, ratio] {
            drawEllipseInView(s, end.x, end.y, centre.x, centre.y, ratio);
        });
    restartFunction(s);
    giveOrthoBack(s);
}

} // namespace

void ellipseClick(AppState& s) {
    CommandState& c = s.cmd;
    EllipseState& e = geometryMemory(s).ellipse;
    switch (c.step) {
    case 1:
        stepDone(s);
        e.axisStart = anchorPoint(s);
        break;
    case 2: {
        if (typedOntoAnchor(s)) return;
        stepDone(s);
        const PointF p1 = e.axisStart, p2 = cursorPoint(s);
        e.axisEnd = p2;
        const double d = distance(p1, p2);
        const double ux = (static_cast<double>(p2.x) - p1.x) / d, uy = (static_cast<double>(p2.y) - p1.y) / d;
        e.centre = {static_cast<float>(p1.x + d / 2 * ux), static_cast<float>(p1.y + d / 2 * uy)};
        c.anchorX = e.centre.x;
        c.anchorY = e.centre.y;
        // The second axis is squared to the first.
        s.settings.orthoAngle = angleAbout(p1, p2).value_or(0);
        setOrtho(s, true);
        break;
    }
    case 3:
        if (typedOntoAnchor(s)) return;
        commitEllipse(s);
        break;
    default: break;
    }
}

void ellipsePreview(AppState& s) {
    const int step = s.cmd.step;
    if (step == 0) return;
    const EllipseState& e = geometryMemory(s).ellipse;
    Surface& pic = *s.platform.pic1;
    const float x = s.cmd.cursorX, y = s.cmd.cursorY;
    if (step != 2) {
        pic.restoreFromBacking();
        pic.line(e.axisStart.x, e.axisStart.y, x, y);
        return;
    }
    // The cross of both axes: the first, and the second at full length
    // through the centre.
    const PointF c = e.centre;
    const PointF opposite{2 * c.x - x, 2 * c.y - y};
    pic.restoreFromBacking();
    pic.line(e.axisStart.x, e.axisStart.y, e.axisEnd.x, e.axisEnd.y);
    pic.line(c.x, c.y, x, y);
    pic.line(c.x, c.y, opposite.x, opposite.y);
}

// The record of the function this file runs.
namespace {

constexpr StepPrompt EllipsePrompts[] = {
    {0, StepPrompt::Exact, "(Enter beginning point of first axis:)"},
    {1, StepPrompt::Exact, "(Enter ending point of first axis:)"},
    {2, StepPrompt::Exact, "(Enter ending point of second axis:)"},
};
constexpr ButtonFace EllipseButton{"funkel", "EL", "Draw an ellipse."};

} // namespace

const FunctionRecord EllipseFunction{
    .name = fn::Ellipse,
    .click = ellipseClick,
    .preview = ellipsePreview,
    .ortho = {.onPress = true},
    .prompts = EllipsePrompts,
    .blankReentry = BlankReentry::Point,
    .button = {.face = &EllipseButton, .place = {PanelGroup::Drawing, 6}},
    .typed = {.nextPoint = true},
};

} // namespace pel
