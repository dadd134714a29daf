// Angular Dimension: a vertex and a point on each ray, the arc between them and
// its text, previewed and committed as one dimension row.
#include "dimensions/dimension_functions.h"

#include "core/status.h"
#include "dimensions/dimension_rules.h"
#include "dimensions/placing.h"
#include "display/primitives.h"
#include "model/angles.h"
#include "model/function_names.h"
#include "model/object_table.h"
#include "model/routines.h"
#include "model/state.h"

namespace pel {

namespace {

// Vertex in work pair 1, the ray points in pairs 7 and 8; the bisector in
// workAngle5 and half the text's width in angularTextHalfWidth from the third
// point on.
PointF vertex(const AppState& s) { return pairPoint(s, 1); }

int16_t style(const AppState& s) { return s.settings.arrowStyle; }

AngularArc arcFor(const AppState& s, float radius) {
    return angularArc(vertex(s), pairPoint(s, 7), pairPoint(s, 8), radius, s.settings.arrowSize, style(s),
                      s.work.workAngle[5], s.work.angularTextHalfWidth);
}

// Extension lines, heads, arc and text, as the stored row is redrawn.
void drawDimension(AppState& s, const AngularArc& arc, float radius) {
    drawDimensionTextAt(s, arc.textPoint, arc.textDirection * DegreesPerRadian);
    const int16_t st = style(s);
    if (st < 1 || st > 3) return;
    drawSegmentsInView(s, angularDimensionSegments(figurePoint(vertex(s)), figurePoint(pairPoint(s, 7)),
                                                   figurePoint(pairPoint(s, 8)), radius, st, s.settings.arrowSize));
    const PointF v = vertex(s);
    drawArcInView(s, v.x, v.y, arc.startPoint.x, arc.startPoint.y, radius, arc.startAngle, arc.endAngle);
}

void restart(AppState& s) {
    s.cmd.step = 0;
    stepDone(s);
}

// The third point: the swept angle, its text and the bisector.
void takeSecondRay(AppState& s) {
    WorkRegisters& w = s.work;
    w.workX[8] = s.cmd.cursorX;
    w.workY[8] = s.cmd.cursorY;
    w.arcStartAngle = angleAbout(vertex(s), pairPoint(s, 7)).value_or(0.0);
    w.arcEndAngle = angleAbout(vertex(s), pairPoint(s, 8)).value_or(0.0);
    double swept = w.arcEndAngle - w.arcStartAngle;
    if (swept < 0) swept += TwoPi;
    double bisector = swept / 2 + w.arcStartAngle;
    if (bisector > TwoPi) bisector -= TwoPi;
    w.workAngle[5] = bisector;
    const AngleText text = angleText(swept, s.settings.angularDisplay);
    if (text.zero) {
        restart(s);
        return;
    }
    s.ui.text1 = text.text;
    if (!text.dime1.empty()) {
        s.ui.dime1 = text.dime1;
        s.ui.dime2 = text.dime2;
        s.ui.dime3 = text.dime3;
    }
    w.textWidth = measureTextWidth(s, s.settings.fontName, s.settings.arrowSize, s.ui.text1);
    w.angularTextHalfWidth = w.textWidth / 2.0;
    stepDone(s);
}

void commit(AppState& s) {
    UndoGroup group(s);
    Surface& pic = *s.platform.pic1;
    WorkRegisters& w = s.work;
    pic.restoreFromBacking();
    s.cmd.step = 0;
    if (!group.reserve(1, 1)) {
        restart(s);
        return;
    }
    const auto radius = static_cast<float>(distance(vertex(s), {s.cmd.cursorX, s.cmd.cursorY}));
    const AngularArc arc = arcFor(s, radius);
    w.workRadius = radius;
    w.arcStartAngle = arc.startAngle;
    w.arcEndAngle = arc.endAngle;
    w.workX[3] = arc.startPoint.x, w.workY[3] = arc.startPoint.y;
    w.workX[2] = arc.textPoint.x, w.workY[2] = arc.textPoint.y;
    const double textAngle = w.workAngle[1] = arc.textDirection * DegreesPerRadian;
    pic.setFontName(s.settings.fontName);
    // Refused, the vertex and rays stay: the next click places the arc again.
    if (keepNewRow(s, group, appendAngularDimension, 3)) {
        dimensionPen(s);
        pic.setFontUnderline(false);
        drawDimension(s, arc, radius);
        pic.copyToBacking();
    }
    w.workAngle[1] = textAngle;
    previewPen(s);
    stepDone(s);
}

} // namespace

void angularDimensionClick(AppState& s) {
    CommandState& c = s.cmd;
    if (c.step >= 1 && c.step <= 3 && c.pointSnapped == 0) {
        restart(s);
        return;
    }
    c.pointSnapped = 0;
    switch (c.step) {
    case 1:
        s.work.workX[1] = c.anchorX;
        s.work.workY[1] = c.anchorY;
        stepDone(s);
        return;
    case 2:
        s.work.workX[7] = c.cursorX;
        s.work.workY[7] = c.cursorY;
        stepDone(s);
        return;
    case 3: takeSecondRay(s); return;
    case 4: commit(s); return;
    default: return;
    }
}

void angularDimensionPreview(AppState& s) {
    if (s.cmd.step != 3) return;
    const auto radius = static_cast<float>(distance(vertex(s), {s.cmd.cursorX, s.cmd.cursorY}));
    s.platform.pic1->restoreFromBacking();
    drawDimension(s, arcFor(s, radius), radius);
}

// The record of the function this file runs.
namespace {

constexpr StepPrompt AngularDimensionPrompts[] = {
    {0, StepPrompt::Exact, "(Enter point of angle:)"},
    {1, StepPrompt::Exact, "(Enter first vertex:)"},
    {2, StepPrompt::Exact, "(Enter second vertex:)"},
    {3, StepPrompt::Exact, "(Enter off-set point:)"},
};
constexpr ButtonFace AngularDimensionButton{"funkda", "DA", "Place an angular dimension."};

} // namespace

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
