// The Edits menu: the starters of the edits, Delete and Deselect, and the way an
// edit ends or is refused.
#include "edits/edits_menu.h"

#include "core/dispatch.h"
#include "core/status.h"
#include "display/redraw.h"
#include "edits/transform_pass.h"
#include "model/current_function.h"
#include "model/function_names.h"
#include "model/object_table.h"
#include "model/state.h"

#include <utility>

namespace pel {

namespace {

struct EditItem {
    const char* control;
    const char* function;
    int16_t firstStep;
};

// The thirteen edits the menu starts alike, in the menu's order.
constexpr EditItem EditItems[] = {
    {"editsbreak", fn::Break, 0},
    {"editstrim", fn::Trim, 0},
    {"editsstretch", fn::Stretch, 0},
    {"editscopy", fn::Copy, 0},
    {"editsradialcopy", fn::RadialCopy, 0},
    {"edits3ptradialcopy", fn::ThreePointRadialCopy, 0},
    {"editsrotate", fn::Rotate, 0},
    {"edits3ptrotate", fn::ThreePointRotate, 0},
    {"editsmove", fn::Move, 0},
    {"editsmirrorcopy", fn::MirrorCopy, 0},
    {"editsconcentriccopy", fn::ConcentricCopy, 1},
    {"editsscale", fn::Scale, 0},
    {"editsfillet", fn::Fillet, 1},
};
constexpr int EditItemCount = static_cast<int>(sizeof EditItems / sizeof EditItems[0]);

void startEdit(AppState& s, const EditItem& item) {
    CommandState& c = s.cmd;
    if (anySelected(s)) {
        startFunctionInstead(s, item.function, item.firstStep);
        c.editHoldsSelection = true;
        c.countAwaited = 0; // a count is only ever asked by the edit's own steps
        // Stretch's first window corner must never be taken for a press on
        // the same point.
        if (c.currentFunction == fn::Stretch) moveCursorOffAnchor(c);
        stepDone(s);
    } else {
        s.ui.entry = NothingSelectedMessage;
    }
    s.ui.text1.clear();
    s.ui.focus = Focus::Pic1;
}

template <int I>
void starter(AppState& s) {
    startEdit(s, EditItems[I]);
}

template <int... I>
constexpr Routine starterAt(int index, std::integer_sequence<int, I...>) {
    constexpr Routine all[] = {starter<I>...};
    return all[index];
}

} // namespace

Routine editStarter(const std::string& control) {
    for (int i = 0; i < EditItemCount; ++i)
        if (control == EditItems[i].control) return starterAt(i, std::make_integer_sequence<int, EditItemCount>{});
    return nullptr;
}

void deleteSelection(AppState& s) {
    const SelectionCount n = countSelection(s);
    s.ui.focus = Focus::Pic1;
    if (n.all == 0) {
        s.ui.entry = NothingSelectedMessage;
        return;
    }
    // The running function keeps what it holds as an undo step before this one.
    leaveCurrentFunction(s);
    UndoGroup group(s);
    if (!group.reserve(0, n.all)) return;
    s.cmd.step = 0;
    s.cmd.editHoldsSelection = false;
    for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i)
        if (s.objects[i].status == Status::Sel) retireRow(s, i);
    group.done();
    // Delete leaves the row count as it was: this is what makes the drawing
    // count as changed.
    s.file.savedObjectCount -= 1;
    redrawAll(s);
}

void deselectSelection(AppState& s) {
    deselectAll(s);
    redrawAll(s);
    s.ui.focus = Focus::Pic1;
}

void finishEdit(AppState& s, UndoGroup& group) {
    group.done();
    s.cmd.editHoldsSelection = false;
    s.cmd.step = 0;
    s.cmd.countAwaited = 0;
    redrawAll(s);
    returnToBaseFunction(s.cmd);
    stepDone(s);
    s.ui.focus = Focus::Pic1;
}

void endRefusedEdit(AppState& s) {
    s.cmd.editHoldsSelection = true;
    s.cmd.countAwaited = 0;
    cancelCurrentFunction(s, CancelTrigger::QuitCurrentFunction);
}

bool settleEdit(AppState& s, UndoGroup& group, PassOutcome outcome) {
    if (outcome == PassOutcome::Declined) return false;
    if (outcome != PassOutcome::Done) {
        endRefusedEdit(s);
        return true;
    }
    deselectAll(s);
    finishEdit(s, group);
    return true;
}

void installEditsMenu(Routines& r) {
    for (const char* control :
         {"editscopy", "editsmove", "editsrotate", "editsradialcopy", "edits3ptrotate", "edits3ptradialcopy"})
        r.commands[control] = editStarter(control);
    r.commands["editsdelete"] = deleteSelection;
    r.commands["editsdeselect"] = deselectSelection;
}

} // namespace pel
