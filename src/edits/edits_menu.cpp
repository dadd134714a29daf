#include "edits/edits_menu.h"

#include "core/dispatch.h"
#include "core/status.h"
#include "display/redraw.h"
#include "edits/transform_pass.h"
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
    {"editsbreak", "Break", 0},
    {"editstrim", "Trim", 0},
    {"editsstretch", "Stretch", 0},
    {"editscopy", "Copy", 0},
    {"editsradialcopy", "Radial Copy", 0},
    {"edits3ptradialcopy", "3pt. Radial Copy", 0},
    {"editsrotate", "Rotate", 0},
    {"edits3ptrotate", "3pt. Rotate", 0},
    {"editsmove", "Move", 0},
    {"editsmirrorcopy", "Mirror Copy", 0},
    {"editsconcentriccopy", "Concentric Copy", 1},
    {"editsscale", "Scale", 0},
    {"editsfillet", "Fillet", 1},
};
constexpr int EditItemCount = static_cast<int>(sizeof EditItems / sizeof EditItems[0]);

void startEdit(AppState& s, const EditItem& item) {
    CommandState& c = s.cmd;
    if (anySelected(s)) {
        c.step = item.firstStep;
        c.editActive = 1;
        c.currentFunction = item.function;
        c.countAwaited = 0; // a count is only ever asked by the edit's own steps
        // Stretch's first window corner must never be taken for a press on
        // the same point.
        if (c.currentFunction == "Stretch") {
            c.cursorX = c.anchorX + 200;
            c.cursorY = c.anchorY + 200;
        }
        refreshStatus(s);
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
    if (!confirmUndoRoom(s, n.all)) return;
    s.cmd.step = 0;
    s.cmd.editActive = 0;
    for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i)
        if (s.objects[i].status == Status::Sel) retireRow(s, i);
    endUndoGroup(s);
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

void finishEdit(AppState& s) {
    endUndoGroup(s);
    s.cmd.editActive = 0;
    s.cmd.step = 0;
    s.cmd.countAwaited = 0;
    redrawAll(s);
    s.cmd.currentFunction = s.cmd.baseFunction;
    refreshStatus(s);
    s.ui.focus = Focus::Pic1;
}

void endRefusedEdit(AppState& s) {
    s.cmd.editActive = 1;
    s.cmd.countAwaited = 0;
    cancelCurrentFunction(s, CancelTrigger::QuitCurrentFunction);
}

bool settleEdit(AppState& s, PassOutcome outcome) {
    if (outcome == PassOutcome::Declined) return false;
    if (outcome != PassOutcome::Done) {
        endRefusedEdit(s);
        return true;
    }
    deselectAll(s);
    finishEdit(s);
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
