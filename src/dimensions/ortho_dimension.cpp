// Ortho Dimension: two measured points, the offset of the dimension line and the
// text, previewed and committed as one dimension row.
#include "dimensions/dimension_functions.h"

#include "core/status.h"
#include "dimensions/dimension_rules.h"
#include "dimensions/function_memory.h"
#include "dimensions/length_format.h"
#include "dimensions/measure.h"
#include "dimensions/placing.h"
#include "display/primitives.h"
#include "model/function_names.h"
#include "model/object_table.h"
#include "model/state.h"

namespace pel {

namespace {

void drawLines(AppState& s) {
    const OrthoDimensionState& d = dimensionMemory(s).orthoDimension;
    const DrawingSettings& set = s.settings;
    drawSegmentsInView(s, orthoDimensionSegments(figurePoint(d.firstPoint), figurePoint(d.secondPoint),
                                                 figurePoint(d.lineEndOnSecond), figurePoint(d.lineEndOnFirst),
                                                 distance(d.lineEndOnFirst, d.lineEndOnSecond),
                                                 static_cast<float>(set.arrowStyle), set.arrowSize));
}

// Where Text1, the formatted length, stands on the dimension line as `flip`
// reads it.
PointF textPoint(AppState& s, int16_t flip) {
    const OrthoDimensionState& d = dimensionMemory(s).orthoDimension;
    const float width = measureTextWidth(s, s.settings.fontName, s.settings.arrowSize, s.ui.text1);
    return dimensionTextPoint(d.lineEndOnFirst, d.lineEndOnSecond, flip, width, s.settings.arrowSize);
}

// False when the length reads as nothing in the current number style: such a
// dimension is not kept in any style, as it marks no length on the drawing.
bool formatDimensionLength(AppState& s) {
    const OrthoDimensionState& d = dimensionMemory(s).orthoDimension;
    const double length = distance(d.lineEndOnFirst, d.lineEndOnSecond);
    const FormattedLength f = formatLength(s, length, LengthKind::Distance);
    showFormattedLength(s.ui, f);
    return !readsZero(f);
}

void backToStep(AppState& s, int16_t step) {
    s.cmd.step = step;
    s.platform.pic1->restoreFromBacking();
    previewPen(s);
    stepDone(s);
}

void backToFirstPoint(AppState& s) { backToStep(s, 0); }

void backToOffsetPoint(AppState& s, const char* why) {
    backToStep(s, 2);
    s.ui.entry = why;
}

// The offset point was given left or right of the second point, not snapped,
// so squaring laid it along the measured line: above or below it is what the
// user meant. One snapped, typed as 0 or squared up or down onto a vertical
// pair lies in line for other reasons.
bool squaredSideways(const AppState& s, bool snapped) {
    const CommandState& c = s.cmd;
    const bool sideways = c.orthoSector == 1 || c.orthoSector == 3;
    return !snapped && sideways && (c.cursorX != c.anchorX || c.cursorY != c.anchorY);
}

// Draws the dimension with its text at `text`, at the chain's text angle, and
// keeps it; false when nothing could be added, with the step back at
// `stepBefore`.
bool keepDimension(AppState& s, UndoGroup& group, int16_t stepBefore, PointF text) {
    Surface& pic = *s.platform.pic1;
    pic.setFontName(s.settings.fontName);
    const OrthoDimensionState& d = dimensionMemory(s).orthoDimension;
    const OrthoDimensionRow row{.firstPoint = d.firstPoint,
                                .secondPoint = d.secondPoint,
                                .lineEndOnSecond = d.lineEndOnSecond,
                                .lineEndOnFirst = d.lineEndOnFirst,
                                .text = text,
                                .textAngle = d.textAngle};
    if (!keepNewRow(
            s, group, [&row](AppState& app) { appendOrthoDimension(app, row); }, stepBefore))
        return false;
    dimensionPen(s);
    pic.restoreFromBacking();
    drawLines(s);
    drawDimensionTextAt(s, text, d.textAngle);
    pic.copyToBacking();
    previewPen(s);
    s.cmd.anchorX = d.secondPoint.x;
    s.cmd.anchorY = d.secondPoint.y;
    return true;
}

void commitFirst(AppState& s, bool snapped) {
    const bool squared = squaredSideways(s, snapped);
    UndoGroup group(s);
    stepDone(s);
    if (!group.reserve(1, 1)) {
        backToFirstPoint(s);
        return;
    }
    s.cmd.dimensionLinesOnly = true;
    orthoDimensionPreview(s); // the geometry at the offset point
    s.cmd.dimensionLinesOnly = false;
    // A length that rounds to nothing is not kept. The offset point was in
    // line with the measured points: the user is told, and the next click is
    // taken as the offset point again.
    if (!formatDimensionLength(s)) {
        const char* why = !squared      ? OffsetInLineMessage
                          : s.cmd.ortho ? OffsetSquaredInLineMessage
                                        : OffsetSidewaysInLineMessage;
        backToOffsetPoint(s, why);
        return;
    }
    OrthoDimensionState& d = dimensionMemory(s).orthoDimension;
    const TextReading reading = readableTextAngle(d.lineEndOnFirst, d.lineEndOnSecond);
    d.textFlip = reading.flip;
    d.textAngle = reading.degrees;
    // Refused, the two measured points stay: the next click places the line again.
    keepDimension(s, group, 2, textPoint(s, d.textFlip));
}

void commitChained(AppState& s) {
    UndoGroup group(s);
    OrthoDimensionState& d = dimensionMemory(s).orthoDimension;
    const PointF c{s.cmd.cursorX, s.cmd.cursorY};
    const OrthoDimensionState before = d;
    d.firstPoint = before.secondPoint;
    d.secondPoint = c;
    d.lineEndOnFirst = before.lineEndOnSecond;
    d.lineEndOnSecond = chainedEnd(before.lineEndOnFirst, before.lineEndOnSecond, c);
    // A link that would measure nothing is not kept, and the user is told;
    // the chain waits for a point further along, from the link before.
    if (!formatDimensionLength(s)) {
        d = before;
        s.cmd.step = 3;
        s.ui.entry = ChainedInLineMessage;
        return;
    }
    if (!group.reserve(1, 1)) {
        backToFirstPoint(s);
        return;
    }
    // Every dimension of a chain reads as its first one does: its text angle
    // and its flip stay. The chain goes on from here, or from the link before
    // when this one could not be kept; the step stays where the next click
    // adds a link.
    if (!keepDimension(s, group, 3, textPoint(s, d.textFlip))) d = before;
    s.cmd.step = 3;
}

} // namespace

void orthoDimensionClick(AppState& s) {
    CommandState& c = s.cmd;
    OrthoDimensionState& d = dimensionMemory(s).orthoDimension;
    // Measured points come from snaps only; the offset point needs none.
    if (c.step != 3 && c.pointSnapped == 0) {
        c.step = 0;
        stepDone(s);
        return;
    }
    const bool snapped = c.pointSnapped != 0;
    c.pointSnapped = 0;
    switch (c.step) {
    case 1: {
        stepDone(s);
        const PointF a{c.anchorX, c.anchorY};
        d.firstPoint = d.secondPoint = d.lineEndOnSecond = d.lineEndOnFirst = a;
        return;
    }
    case 2:
        stepDone(s);
        d.secondPoint = {c.cursorX, c.cursorY};
        c.anchorX = c.cursorX;
        c.anchorY = c.cursorY;
        return;
    case 3: commitFirst(s, snapped); return;
    default:
        if (c.step >= 4) commitChained(s);
        return;
    }
}

void orthoDimensionPreview(AppState& s) {
    CommandState& c = s.cmd;
    OrthoDimensionState& d = dimensionMemory(s).orthoDimension;
    const bool once = c.dimensionLinesOnly;
    if (!once && c.step != 2) return;
    const PointF a{c.anchorX, c.anchorY}, cur{c.cursorX, c.cursorY};
    d.lineEndOnSecond = cur;
    d.lineEndOnFirst = orthoFirstEnd(d.firstPoint, a, cur);
    s.platform.pic1->restoreFromBacking();
    drawLines(s);
    if (once) return;

    formatDimensionLength(s);
    const TextReading reading = readableTextAngle(d.lineEndOnFirst, d.lineEndOnSecond);
    drawDimensionTextAt(s, textPoint(s, reading.flip), reading.degrees);
}

// The record of the function this file runs.
namespace {

constexpr StepPrompt OrthoDimensionPrompts[] = {
    {0, StepPrompt::Exact, "(Enter first dimension point:)"},
    {1, StepPrompt::Exact, "(Enter next dimension point:)"},
    {2, StepPrompt::Exact, "(Enter off-set point:)"},
    {2, StepPrompt::Above, "(Enter next dimension point:)"},
};
constexpr ButtonFace OrthoDimensionButton{"funkdo", "DO", "Place a linear dimension."};

} // namespace

const FunctionRecord OrthoDimensionFunction{
    .name = fn::OrthoDimension,
    .click = orthoDimensionClick,
    .preview = orthoDimensionPreview,
    // The rubber dimension shows only while the offset point is asked.
    .previewAt = atStep(2),
    .ortho = {.onPress = true, .always = true},
    .prompts = OrthoDimensionPrompts,
    .blankReentry = BlankReentry::SnappedPoint,
    .button = {.face = &OrthoDimensionButton, .place = {PanelGroup::Drawing, 12}, .prepares = clearPointSnapped},
    .typed = {.nextPoint = true},
    .snaps = {.objectNearestAt = EveryStep, .pointKeptAt = EveryStep, .midpointKeptAt = EveryStep},
};

} // namespace pel
