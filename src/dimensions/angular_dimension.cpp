// Angular Dimension: a vertex and a point on each ray, the arc between them and
// its text, previewed and committed as one dimension row.
#include "dimensions/dimension_functions.h"

#include "core/status.h"
#include "dimensions/dimension_rules.h"
#include "dimensions/function_memory.h"
#include "dimensions/placing.h"
#include "display/primitives.h"
#include "model/angles.h"
#include "model/function_names.h"
#include "model/object_table.h"
#include "model/routines.h"
#include "model/state.h"

namespace pel {

namespace {

int16_t style(const AppState& s) { return s.settings.arrowStyle; }

// The radius follows the cursor, while the bisector and half text width come from the function's
// memory. Those two are set by takeSecondRay, so this gives a valid arc only once the third point
// has been taken.
AngularArc arcFor(const AppState& s, float radius) {
    const AngularDimensionState& d = dimensionMemory(s).angularDimension;
    return angularArc(d.vertex, d.firstRay, d.secondRay, radius, s.settings.arrowSize, style(s), d.bisector,
                      d.textHalfWidth);
}

// Extension lines, heads, arc and text, as the stored row is redrawn.
void drawDimension(AppState& s, const AngularArc& arc, float radius) {
    // The text goes first, before the style check: a style outside 1 to 3 still shows the text,
    // but no lines, heads or arc. The direction is in radians and the text call takes degrees.
    drawDimensionTextAt(s, arc.textPoint, arc.textDirection * DegreesPerRadian);
    const int16_t st = style(s);
    if (st < 1 || st > 3) return;
    const AngularDimensionState& d = dimensionMemory(s).angularDimension;
    drawSegmentsInView(s, angularDimensionSegments(figurePoint(d.vertex), figurePoint(d.firstRay),
                                                   figurePoint(d.secondRay), radius, st, s.settings.arrowSize));
    drawArcInView(s, d.vertex.x, d.vertex.y, arc.startPoint.x, arc.startPoint.y, radius, arc.startAngle, arc.endAngle);
}

// The step must be 0 before stepDone, which shows the prompt belonging to the current step. The
// points already stored stay until new clicks overwrite them.
void restart(AppState& s) {
    s.cmd.step = 0;
    stepDone(s);
}

// The third point: the swept angle, its text and the bisector.
void takeSecondRay(AppState& s) {
    AngularDimensionState& d = dimensionMemory(s).angularDimension;
    d.secondRay = {s.cmd.cursorX, s.cmd.cursorY};
    const double start = angleAbout(d.vertex, d.firstRay).value_or(0.0);
    const double end = angleAbout(d.vertex, d.secondRay).value_or(0.0);
    // The angle is swept from the first ray to the second, so the order of the clicks matters.
    // Rays at 350 and 20 degrees give -330, wrapped to 30, with the bisector at 15 + 350 = 365,
    // wrapped to 5. Clicked the other way round they give 330 and a bisector at 185.
    double swept = end - start;
    if (swept < 0) swept += TwoPi;
    double bisector = swept / 2 + start;
    if (bisector > TwoPi) bisector -= TwoPi;
    d.bisector = bisector;
    const AngleText text = angleText(swept, s.settings.angularDisplay);
    // An angle that reads .000 to three places has nothing to measure, so the function begins
    // again at the vertex, leaving the text boxes as they were.
    if (text.zero) {
        restart(s);
        return;
    }
    s.ui.text1 = text.text;
    // The three parts are filled only when angularDisplay is 1 (degrees, minutes, seconds);
    // otherwise the boxes keep what they held.
    if (!text.dime1.empty()) {
        s.ui.dime1 = text.dime1;
        s.ui.dime2 = text.dime2;
        s.ui.dime3 = text.dime3;
    }
    // Measured after text1 is set. Half the width is how far angularArc moves the text's start
    // back along its direction, which centres it on the bisector.
    const float width = measureTextWidth(s, s.settings.fontName, s.settings.arrowSize, s.ui.text1);
    d.textHalfWidth = width / 2.0;
    stepDone(s);
}

// The row of the dimension being placed: its points, and the arc with its
// text at `radius` from the vertex.
AngularDimensionRow rowOf(const AppState& s, const AngularArc& arc, float radius) {
    const AngularDimensionState& d = dimensionMemory(s).angularDimension;
    // The text angle is stored in degrees, the arc's start and end angles in radians.
    return {.vertex = d.vertex,
            .firstRayPoint = d.firstRay,
            .secondRayPoint = d.secondRay,
            .arcStart = arc.startPoint,
            .text = arc.textPoint,
            .radius = radius,
            .startAngle = arc.startAngle,
            .endAngle = arc.endAngle,
            .textAngle = arc.textDirection * DegreesPerRadian};
}

void commit(AppState& s) {
    UndoGroup group(s);
    Surface& pic = *s.platform.pic1;
    pic.restoreFromBacking();
    s.cmd.step = 0;
    if (!group.reserve(1, 1)) {
        restart(s);
        return;
    }
    // Worked out as in the preview, so that the stored arc is the one last shown for this cursor
    // position.
    const auto radius =
        static_cast<float>(distance(dimensionMemory(s).angularDimension.vertex, {s.cmd.cursorX, s.cmd.cursorY}));
    const AngularArc arc = arcFor(s, radius);
    const AngularDimensionRow row = rowOf(s, arc, radius);
    pic.setFontName(s.settings.fontName);
    // Refused, the vertex and rays stay: the next click places the arc again.
    if (keepNewRow(
            s, group, [&row](AppState& app) { appendAngularDimension(app, row); }, 3)) {
        dimensionPen(s);
        pic.setFontUnderline(false);
        drawDimension(s, arc, radius);
        // The preview restores the picture from the backing before each drawing, so a dimension
        // not copied there would vanish at the next restore.
        pic.copyToBacking();
    }
    previewPen(s);
    stepDone(s);
}

} // namespace

void angularDimensionClick(AppState& s) {
    CommandState& c = s.cmd;
    // The vertex and both ray points must be snapped: one unsnapped click among them starts the
    // function again. The fourth click, which only sets the radius, may fall anywhere.
    if (c.step >= 1 && c.step <= 3 && c.pointSnapped == 0) {
        restart(s);
        return;
    }
    // A snap serves one click; the next point has to be snapped anew.
    c.pointSnapped = 0;
    switch (c.step) {
    case 1:
        dimensionMemory(s).angularDimension.vertex = {c.anchorX, c.anchorY};
        stepDone(s);
        return;
    case 2:
        dimensionMemory(s).angularDimension.firstRay = {c.cursorX, c.cursorY};
        stepDone(s);
        return;
    case 3: takeSecondRay(s); return;
    case 4: commit(s); return;
    default: return;
    }
}

void angularDimensionPreview(AppState& s) {
    if (s.cmd.step != 3) return;
    const auto radius =
        static_cast<float>(distance(dimensionMemory(s).angularDimension.vertex, {s.cmd.cursorX, s.cmd.cursorY}));
    // Wipes the figure drawn for the previous cursor position.
    s.platform.pic1->restoreFromBacking();
    drawDimension(s, arcFor(s, radius), radius);
}

// The record of the function this file runs.
namespace {

// Keyed by the points already given. The click that answers a prompt arrives with the step one
// higher: prompt 0 is answered in case 1, prompt 3 in case 4.
constexpr StepPrompt AngularDimensionPrompts[] = {
    {0, StepPrompt::Exact, "(Enter point of angle:)"},
    {1, StepPrompt::Exact, "(Enter first vertex:)"},
    {2, StepPrompt::Exact, "(Enter second vertex:)"},
    {3, StepPrompt::Exact, "(Enter off-set point:)"},
};
constexpr ButtonFace AngularDimensionButton{"funkda", "DA", "Place an angular dimension."};

} // namespace

// Stands outside the unnamed namespace because the header declares it extern, which gives this
// const object external linkage.
const FunctionRecord AngularDimensionFunction{
    .name = fn::AngularDimension,
    .click = angularDimensionClick,
    .preview = angularDimensionPreview,
    .ortho = {.onMove = false},
    .prompts = AngularDimensionPrompts,
    .blankReentry = BlankReentry::SnappedPoint,
    .button = {.face = &AngularDimensionButton, .place = {PanelGroup::Drawing, 14}, .prepares = clearPointSnapped},
    .snaps = {.objectNearestAt = EveryStep, .pointKeptAt = EveryStep, .midpointKeptAt = EveryStep},
};

} // namespace pel
