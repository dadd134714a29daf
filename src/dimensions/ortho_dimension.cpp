// Ortho Dimension: two measured points, the offset of the dimension line and the
// text, previewed and committed as one dimension row.
#include "dimensions/dimension_functions.h"

#include "core/status.h"
#include "dimensions/dimension_rules.h"
#include "dimensions/length_format.h"
#include "dimensions/measure.h"
#include "dimensions/placing.h"
#include "display/primitives.h"
#include "model/function_names.h"
#include "model/object_table.h"
#include "model/state.h"

#include <array>

namespace pel {

namespace {

// M1, M2, E2 and E1 live in work pairs 5 to 8.
PointF m1(const AppState& s) { return pairPoint(s, 5); }
PointF m2(const AppState& s) { return pairPoint(s, 6); }
PointF e2(const AppState& s) { return pairPoint(s, 7); }
PointF e1(const AppState& s) { return pairPoint(s, 8); }

void drawLines(AppState& s) {
    const DrawingSettings& d = s.settings;
    drawSegmentsInView(s, orthoDimensionSegments(figurePoint(m1(s)), figurePoint(m2(s)), figurePoint(e2(s)),
                                                 figurePoint(e1(s)), distance(e1(s), e2(s)),
                                                 static_cast<float>(d.arrowStyle), d.arrowSize));
}

// Text1 holds the formatted length; the text point goes to pair 1.
void placeText(AppState& s) {
    const float width = measureTextWidth(s, s.settings.fontName, s.settings.arrowSize, s.ui.text1);
    setPair(s, 1, dimensionTextPoint(e1(s), e2(s), s.work.dimTextFlip, width, s.settings.arrowSize));
}

// False when the length reads as nothing in the current number style: such a
// dimension is not kept in any style, as it marks no length on the drawing.
bool formatDimensionLength(AppState& s) {
    s.work.workLength = distance(e1(s), e2(s));
    const FormattedLength f = formatLength(s, s.work.workLength, LengthKind::Distance);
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

// Draws the dimension from the pairs with its text at the chain's text angle
// and keeps it; false when nothing could be added, with the step back at
// `stepBefore`.
bool keepDimension(AppState& s, UndoGroup& group, int16_t stepBefore) {
    Surface& pic = *s.platform.pic1;
    pic.setFontName(s.settings.fontName);
    if (!keepNewRow(s, group, appendOrthoDimension, stepBefore)) return false;
    dimensionPen(s);
    pic.restoreFromBacking();
    drawLines(s);
    drawDimensionTextAt(s, pairPoint(s, 1), s.work.orthoDimensionTextAngle);
    pic.copyToBacking();
    previewPen(s);
    s.cmd.anchorX = m2(s).x;
    s.cmd.anchorY = m2(s).y;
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
        backToOffsetPoint(s, squared ? OffsetSquaredInLineMessage : OffsetInLineMessage);
        return;
    }
    const TextReading reading = readableTextAngle(e1(s), e2(s));
    s.work.dimTextFlip = reading.flip;
    s.work.orthoDimensionTextAngle = reading.degrees;
    placeText(s);
    // Refused, the two measured points stay: the next click places the line again.
    keepDimension(s, group, 2);
}

void commitChained(AppState& s) {
    UndoGroup group(s);
    const PointF c{s.cmd.cursorX, s.cmd.cursorY};
    const PointF next = chainedEnd(e1(s), e2(s), c);
    const std::array<PointF, 4> before{m1(s), m2(s), e2(s), e1(s)};
    setPair(s, 5, m2(s));
    setPair(s, 6, c);
    setPair(s, 8, e2(s));
    setPair(s, 7, next);
    if (!formatDimensionLength(s) || !group.reserve(1, 1)) {
        backToFirstPoint(s);
        return;
    }
    // Every dimension of a chain reads as its first one does: its text angle
    // and its flip stay.
    placeText(s);
    // The chain goes on from here, or from the link before when this one
    // could not be kept; the step stays where the next click adds a link.
    if (!keepDimension(s, group, 3))
        for (int i = 0; i < 4; ++i) setPair(s, 5 + i, before[static_cast<size_t>(i)]);
    s.cmd.step = 3;
}

} // namespace

void orthoDimensionClick(AppState& s) {
    CommandState& c = s.cmd;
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
        for (int i = 5; i <= 8; ++i) setPair(s, i, a);
        return;
    }
    case 2:
        stepDone(s);
        setPair(s, 6, {c.cursorX, c.cursorY});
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
    const bool once = c.dimensionLinesOnly;
    if (!once && c.step != 2) return;
    const PointF a{c.anchorX, c.anchorY}, cur{c.cursorX, c.cursorY};
    setPair(s, 7, cur);
    setPair(s, 8, orthoFirstEnd(m1(s), a, cur));
    s.work.workLength = distance(e1(s), e2(s));
    s.platform.pic1->restoreFromBacking();
    drawLines(s);
    if (once) return;

    formatDimensionLength(s);
    const TextReading reading = readableTextAngle(e1(s), e2(s));
    s.work.dimTextFlip = reading.flip;
    placeText(s);
    drawDimensionTextAt(s, pairPoint(s, 1), reading.degrees);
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
