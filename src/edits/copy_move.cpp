// Copy and Move: the selection displaced by the vector between two clicked points,
// previewed while the second point is sought.
#include "edits/copy_move.h"

#include "core/entry_values.h"
#include "core/status.h"
#include "display/redraw.h"
#include "edits/edits_menu.h"
#include "edits/function_memory.h"
#include "edits/transform_pass.h"
#include "model/function_names.h"
#include "model/object_table.h"
#include "model/routines.h"
#include "model/state.h"

namespace pel {

namespace {

// Every point moved by the edit vector, each sum in single precision; the
// angle fields are kept.
struct Displace {
    float dx, dy;
    void startPass(int32_t) {}
    PointF point(PointF p) const { return {p.x + dx, p.y + dy}; }
    double radians(double a) const { return a; }
    double degrees(double a) const { return a; }
};

// Move's picture right after its base point: the view repainted without the
// selection, then the selection drawn where it is (the stretch preview at a
// displacement of 0), until the first move of the mouse shows it displaced.
void moveFirstPicture(AppState& s) {
    CommandState& c = s.cmd;
    c.cursorX = c.anchorX;
    c.cursorY = c.anchorY;
    if (const FunctionRecord* stretch = functionRecord(s.routines, fn::Stretch)) call(stretch->preview, s);
}

} // namespace

PassOutcome displaceSelection(AppState& s, UndoGroup& group, float dx, float dy, bool retire) {
    Displace v{dx, dy};
    return appendCopies(s, group, 1, retire, v);
}

void drawSelectionDisplaced(AppState& s, float dx, float dy) {
    const Displace v{dx, dy};
    DrawingObject image;
    for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i) {
        const DrawingObject& o = s.objects[i];
        if (o.status != Status::Sel) continue;
        detail::clearRow(image);
        writeCopy(o, image, v);
        image.status = Status::Sel; // drawn in the selection's pen
        drawObject(s, image);
    }
}

void copyMoveClick(AppState& s) {
    UndoGroup group(s);
    CommandState& c = s.cmd;
    const bool move = c.currentFunction == fn::Move;
    if (c.step == 1) {
        if (move) {
            redrawAll(s);
            moveFirstPicture(s);
        }
        stepDone(s);
        return;
    }
    if (c.step < 2 || (move && c.step > 2)) return;

    // What a refused click must leave as it found it.
    CopyMoveState& d = editMemory(s).copyMove;
    const CopyMoveState before = d;
    const int16_t stepBefore = static_cast<int16_t>(c.step - 1);
    if (c.step == 2) {
        d.lastX = c.cursorX - c.anchorX;
        d.lastY = c.cursorY - c.anchorY;
        d.stepX = d.lastX;
        d.stepY = d.lastY;
        stepDone(s);
    } else {
        // The k-th set lies at the base vector summed k times, not
        // multiplied: the copies land where they always have.
        d.lastX = d.lastX + d.stepX;
        d.lastY = d.lastY + d.stepY;
    }

    const PassOutcome outcome = displaceSelection(s, group, d.lastX, d.lastY, move);
    if (outcome != PassOutcome::Done) {
        if (move && outcome != PassOutcome::Declined) {
            endRefusedEdit(s);
            return;
        }
        // Copy stays current, and a declined Move waits for its second point
        // again: the next click tries the same set.
        d = before;
        c.step = stepBefore;
        stepDone(s);
        return;
    }
    if (move) {
        finishEdit(s, group);
        return;
    }
    group.done();
    redrawAll(s);
}

void copyMovePreview(AppState& s) {
    const CommandState& c = s.cmd;
    if (c.step != 1) return;
    Surface& pic = *s.platform.pic1;
    pic.restoreFromBacking();
    pic.line(c.anchorX, c.anchorY, c.cursorX, c.cursorY);
    drawSelectionDisplaced(s, c.cursorX - c.anchorX, c.cursorY - c.anchorY);
}

// The records of the functions this file runs.
namespace {

constexpr StepPrompt CopyPrompts[] = {
    {0, StepPrompt::Exact, "(Enter reference point:)"},
    {1, StepPrompt::Exact, "(Enter new reference point:)"},
    {1, StepPrompt::Above, "(Left click for another copy:)"},
};
constexpr StepPrompt MovePrompts[] = {
    {0, StepPrompt::Exact, "(Enter reference point:)"},
    {1, StepPrompt::Exact, "(Enter new reference point:)"},
};

} // namespace

const FunctionRecord CopyFunction{
    .name = fn::Copy,
    .click = copyMoveClick,
    .preview = copyMovePreview,
    .ortho = {.onPress = true},
    .prompts = CopyPrompts,
    .blankReentry = BlankReentry::Point,
    .keys = {.inEntryBox = copyRepeatKey, .inEntryBoxAt = stepsFrom(2)},
    .typed = {.nextPoint = true},
};
const FunctionRecord MoveFunction{
    .name = fn::Move,
    .click = copyMoveClick,
    .preview = copyMovePreview,
    .ortho = {.onPress = true},
    .prompts = MovePrompts,
    .blankReentry = BlankReentry::Point,
    .typed = {.nextPoint = true},
    // From its base point on, the selection moves with the pointer.
    .selection = {.shownElsewhereAt = atStep(1)},
};

} // namespace pel
