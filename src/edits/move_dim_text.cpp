// Move Dimension Text: an ortho dimension's text picked and slid along its
// dimension line, previewed, then stored as one undo step.
#include "edits/move_dim_text.h"

#include "core/layout.h"
#include "core/plane.h"
#include "core/status.h"
#include "display/primitives.h"
#include "display/redraw.h"
#include "edits/cut_kernels.h"
#include "edits/function_memory.h"
#include "model/bounds.h"
#include "model/current_function.h"
#include "model/function_names.h"
#include "model/kinds/dimension_text.h"
#include "model/kinds/ortho_dimension.h"
#include "model/object_table.h"
#include "model/routines.h"
#include "model/state.h"

#include <cmath>

namespace pel {

namespace {

// The dimension the first click picked, while it still stands in the drawing.
const DrawingObject* heldDimension(const AppState& s) {
    const int32_t row = editMemory(s).moveDimText.row;
    if (row < 1 || row >= s.objects.nextObjectIndex) return nullptr;
    const DrawingObject& o = s.objects[row];
    return o.status == Status::On && o.kind == Kind::OrthoDimension ? &o : nullptr;
}

// The text point for a pointer at p: the stored point slid along the
// dimension line by the pointer's straight distance from it, toward the side
// the pointer is on. A dimension line of no length gives no direction, and a
// pointer far off across the line may slide the text beyond the drawing's
// limits: the text then stays where it is.
PointF slidTextPoint(const DrawingObject& d, PointF p) {
    const OrthoDimensionFields dim{d};
    const PointF text = DimensionTextFields{d}.point(), e1 = dim.lineEndOnFirst(), e2 = dim.lineEndOnSecond();
    const float len = cutDistance(e1, e2);
    if (len == 0) return text;
    const float ux = (e2.x - e1.x) / len, uy = (e2.y - e1.y) / len;
    const float slide = cutDistance(text, p);
    const PointF towardFirst{text.x - slide * ux, text.y - slide * uy};
    const PointF towardSecond{text.x + slide * ux, text.y + slide * uy};
    // On a tie the side of the first extension line.
    const PointF slid = nearerOfTwo(p, towardFirst, towardSecond);
    return withinBound(slid.x) && withinBound(slid.y) ? slid : text;
}

void endFunction(AppState& s) {
    s.cmd.step = 0;
    returnToBaseFunction(s.cmd);
    editMemory(s).moveDimText.row = -1;
}

void pick(AppState& s) {
    CommandState& c = s.cmd;
    stepDone(s);
    // The drawing area's outer width in twips, taken as a distance in
    // drawing units: the pick's reach has always been this.
    c.bestPickDistance = static_cast<float>(s.platform.pic1->pixelWidth() * TwipsPerPixel);
    c.pickedIndex = -1;
    const PointF click{c.clickX, c.clickY};
    for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i) {
        const DrawingObject& o = s.objects[i];
        if (o.status != Status::On || o.kind != Kind::OrthoDimension) continue;
        const float d = cutDistance(click, DimensionTextFields{o}.point());
        if (d < c.bestPickDistance) {
            c.pickedIndex = i;
            c.bestPickDistance = d;
        }
    }
    MoveDimTextState& kept = editMemory(s).moveDimText;
    kept.row = c.pickedIndex;
    kept.previewed = false;
    if (c.pickedIndex < 0) {
        // Nothing to move: wait for another first click.
        c.step = 0;
        stepDone(s);
    }
}

void commit(AppState& s) {
    UndoGroup group(s);
    CommandState& c = s.cmd;
    const DrawingObject* held = heldDimension(s);
    if (!held) {
        endFunction(s);
        s.platform.pic1->restoreFromBacking();
        stepDone(s);
        return;
    }
    // With no preview since the pick the text goes where the preview would
    // put it for this click.
    const MoveDimTextState& kept = editMemory(s).moveDimText;
    const PointF textPoint = kept.previewed ? kept.text : slidTextPoint(*held, {c.clickX, c.clickY});
    if (!group.reserve(1, 2)) {
        endFunction(s);
        s.platform.pic1->restoreFromBacking();
        stepDone(s);
        return;
    }
    const int32_t p = kept.row;
    const DrawingObject& d = s.objects[p];
    DrawingObject& r = newRow(s);
    r.kind = Kind::OrthoDimension;
    const OrthoDimensionFields from{d};
    const OrthoDimensionFields to{r};
    const DimensionTextFields fromText{d};
    const DimensionTextFields toText{r};
    to.firstPoint() = from.firstPoint(), to.secondPoint() = from.secondPoint();
    to.lineEndOnSecond() = from.lineEndOnSecond(), to.lineEndOnFirst() = from.lineEndOnFirst();
    toText.point() = textPoint;
    to.arrowStyle() = from.arrowStyle();
    to.arrowSize() = from.arrowSize();
    toText.angle() = fromText.angle();
    to.arrowSizeAsDouble() = s.settings.arrowSize;
    toText.string() = fromText.string();
    toText.font() = fromText.font();
    r.layer = d.layer;
    r.status = Status::On;
    r.colour = d.colour;
    r.lineStyle = 0;
    writeUndoRecord(s, s.objects.nextObjectIndex, UndoAction::On);
    s.objects.nextObjectIndex += 1;
    retireRow(s, p);
    endFunction(s);
    redrawAll(s);
    stepDone(s);
    s.ui.focus = Focus::Pic1;
}

} // namespace

void moveDimTextClick(AppState& s) {
    if (s.cmd.step == 1) pick(s);
    else if (s.cmd.step == 2) commit(s);
}

void moveDimTextPreview(AppState& s) {
    CommandState& c = s.cmd;
    if (c.step != 1) return;
    const DrawingObject* held = heldDimension(s);
    if (!held) return;
    const PointF to = slidTextPoint(*held, {c.cursorX, c.cursorY});
    MoveDimTextState& kept = editMemory(s).moveDimText;
    kept.text = to;
    kept.previewed = true;
    s.platform.pic1->restoreFromBacking();
    drawMovedDimText(s, to);
}

void drawMovedDimText(AppState& s, PointF at) {
    const DrawingObject* held = heldDimension(s);
    if (!held) return;
    drawTextAt(s, held->text, held->fontName, held->arrowSize, at.x, at.y, held->startAngle, Colour::White);
    s.platform.pic1->setDrawStyle(PenStyle::Dot);
}

void installMoveDimText(Routines& r) { registerFunction(r, MoveDimensionTextFunction); }

// The record of the function this file runs.
namespace {

constexpr StepPrompt MoveDimensionTextPrompts[] = {
    {0, StepPrompt::Exact, "(Click near text:)"},
    {1, StepPrompt::Exact, "(Enter new text location:)"},
};

} // namespace

const FunctionRecord MoveDimensionTextFunction{
    .name = fn::MoveDimensionText,
    .click = moveDimTextClick,
    .preview = moveDimTextPreview,
    .ortho = {.onMove = false},
    .prompts = MoveDimensionTextPrompts,
};

} // namespace pel
