// Radial Dimension: a picked circle or arc, the tip and the text point, previewed
// and committed as one dimension row.
#include "dimensions/dimension_functions.h"

#include "core/status.h"
#include "dimensions/function_memory.h"
#include "dimensions/measure.h"
#include "dimensions/placing.h"
#include "display/primitives.h"
#include "model/function_names.h"
#include "model/kinds/circle.h"
#include "model/object_table.h"
#include "model/routines.h"
#include "model/state.h"

#include <cmath>

namespace pel {

namespace {

// The text stands right of the elbow: 1.2 arrow sizes along, 1/1.6 of one up.
PointF textPoint(PointF elbow, float a) { return {elbow.x + 1.2f * a, elbow.y - a / 1.6f}; }

// The tip: the circle's point in the direction of the elbow, or the centre
// when the elbow lies on it.
PointF tipPoint(PointF c, float r, PointF e) {
    const double dx = static_cast<double>(e.x) - c.x, dy = static_cast<double>(c.y) - e.y;
    const double len = std::sqrt(dx * dx + dy * dy);
    if (len == 0) return c;
    return {static_cast<float>(c.x + r * dx / len), static_cast<float>(c.y - r * dy / len)};
}

// The line work and text of the dimension at elbow e, as the stored row will
// be redrawn: the radius is the one its tip gives.
void drawDimension(AppState& s, PointF e) {
    const float a = s.settings.arrowSize;
    const RadialDimensionState& d = dimensionMemory(s).radialDimension;
    const PointF c = d.centre;
    const PointF tip = tipPoint(c, d.radius, e);
    const auto radius = static_cast<float>(distance(c, tip));
    const PointF shoulder{e.x + a, e.y};
    s.platform.pic1->restoreFromBacking();
    drawSegmentsInView(s, radialDimensionSegments(figurePoint(c), figurePoint(e), figurePoint(shoulder), radius,
                                                  static_cast<float>(s.settings.arrowStyle), a));
    drawDimensionTextAt(s, textPoint(e, a), 0);
}

void restart(AppState& s) {
    dimensionMemory(s).radialDimension.radius = 0;
    s.cmd.step = 0;
    stepDone(s);
    previewPen(s);
}

void pickCircle(AppState& s) {
    stepDone(s);
    call(s.routines.pickObject, s);
    const int32_t picked = s.cmd.pickedIndex;
    const bool round = picked > 0 && picked < s.objects.nextObjectIndex &&
                       (s.objects[picked].kind == Kind::Circle || s.objects[picked].kind == Kind::Arc);
    if (!round) {
        s.cmd.step = 0;
        stepDone(s);
        s.ui.focus = Focus::Pic1;
        return;
    }
    // A circle or an arc: an arc keeps its circle where a circle does.
    const CircleFields circle{s.objects[picked]};
    showFormattedLength(s.ui, formatLength(s, circle.radius(), LengthKind::Radius));
    dimensionMemory(s).radialDimension = {circle.centre(), circle.radius()};
}

void commit(AppState& s) {
    UndoGroup group(s);
    if (!group.reserve(1, 1)) {
        s.platform.pic1->restoreFromBacking();
        restart(s);
        return;
    }
    const RadialDimensionState& d = dimensionMemory(s).radialDimension;
    const float a = s.settings.arrowSize;
    const PointF e{s.cmd.cursorX, s.cmd.cursorY};
    const RadialDimensionRow row{.centre = d.centre,
                                 .elbow = e,
                                 .shoulderEnd = {e.x + a, e.y},
                                 .arrowTip = tipPoint(d.centre, d.radius, e),
                                 .text = textPoint(e, a)};
    s.platform.pic1->setFontName(s.settings.fontName);
    // Refused, the circle stays picked: the next click places the elbow again.
    if (!keepNewRow(
            s, group, [&row](AppState& app) { appendRadialDimension(app, row); }, 1))
        return;
    dimensionPen(s);
    s.platform.pic1->setFontUnderline(false);
    drawDimension(s, e);
    s.platform.pic1->copyToBacking();
    restart(s);
}

} // namespace

void radialDimensionClick(AppState& s) {
    if (s.cmd.step == 1) pickCircle(s);
    else if (s.cmd.step == 2) commit(s);
}

void radialDimensionPreview(AppState& s) {
    if (s.cmd.step != 1) return;
    drawDimension(s, {s.cmd.cursorX, s.cmd.cursorY});
}

// The record of the function this file runs.
namespace {

constexpr StepPrompt RadialDimensionPrompts[] = {
    {0, StepPrompt::Exact, "(Click near circle or arc:)"},
    {1, StepPrompt::Exact, "(Enter shoulder point:)"},
};
constexpr ButtonFace RadialDimensionButton{"funkdr", "DR", "Place a radial dimension."};

} // namespace

const FunctionRecord RadialDimensionFunction{
    .name = fn::RadialDimension,
    .click = radialDimensionClick,
    .preview = radialDimensionPreview,
    .ortho = {.onMove = false},
    .prompts = RadialDimensionPrompts,
    .blankReentry = BlankReentry::Point,
    .button = {.face = &RadialDimensionButton, .place = {PanelGroup::Drawing, 13}},
    // The pick only finds the circle whose radius is measured.
    .pick = {.togglesSelection = false},
    .snaps = {.objectNearestAt = EveryStep, .pointKeptAt = EveryStep, .midpointKeptAt = EveryStep},
};

} // namespace pel
