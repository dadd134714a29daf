// Ellipse: both ends of the first axis, then the second semi-axis, previewed and
// committed as one row.
#include "geometry/ellipse.h"

#include "core/status.h"
#include "display/primitives.h"
#include "geometry/arc_geometry.h"
#include "geometry/commit.h"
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

void commitEllipse(AppState& s) {
    setWorkPair(s, 4, cursorPoint(s));
    const PointF centre = workPair(s, 3);
    s.work.workX[6] = static_cast<float>(distance(workPair(s, 4), centre) / distance(workPair(s, 2), centre));
    objectPen(s);
    commitObject(s, appendEllipse, [&s] {
        const WorkRegisters& w = s.work;
        drawEllipseInView(s, w.workX[2], w.workY[2], w.workX[3], w.workY[3], w.workX[6]);
    });
    restartFunction(s);
    giveOrthoBack(s);
}

} // namespace

void ellipseClick(AppState& s) {
    CommandState& c = s.cmd;
    switch (c.step) {
    case 1:
        stepDone(s);
        setWorkPair(s, 1, anchorPoint(s));
        break;
    case 2: {
        if (typedOntoAnchor(s)) return;
        stepDone(s);
        const PointF p1 = workPair(s, 1), p2 = cursorPoint(s);
        setWorkPair(s, 2, p2);
        const double d = distance(p1, p2);
        const double ux = (static_cast<double>(p2.x) - p1.x) / d, uy = (static_cast<double>(p2.y) - p1.y) / d;
        const PointF centre{static_cast<float>(p1.x + d / 2 * ux), static_cast<float>(p1.y + d / 2 * uy)};
        setWorkPair(s, 3, centre);
        c.anchorX = centre.x;
        c.anchorY = centre.y;
        s.work.arcStartAngle = angleAbout(p1, p2).value_or(0);
        s.settings.orthoAngle = s.work.arcStartAngle;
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
    Surface& pic = *s.platform.pic1;
    const float x = s.cmd.cursorX, y = s.cmd.cursorY;
    if (step != 2) {
        setWorkPair(s, 2, cursorPoint(s));
        pic.restoreFromBacking();
        pic.line(s.work.workX[1], s.work.workY[1], x, y);
        return;
    }
    // The cross of both axes: the first, and the second at full length
    // through the centre.
    const PointF c = workPair(s, 3);
    setWorkPair(s, 4, cursorPoint(s));
    setWorkPair(s, 5, {2 * c.x - x, 2 * c.y - y});
    pic.restoreFromBacking();
    pic.line(s.work.workX[1], s.work.workY[1], s.work.workX[2], s.work.workY[2]);
    pic.line(c.x, c.y, x, y);
    pic.line(c.x, c.y, s.work.workX[5], s.work.workY[5]);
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
