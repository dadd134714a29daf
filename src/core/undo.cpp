// Undo and Redo: whole groups of undo records taken back and replayed over the
// ring, and the ring emptied.
#include "core/undo.h"

#include "core/dispatch.h"
#include "core/entry_values.h"
#include "display/redraw.h"
#include "model/current_function.h"
#include "model/object_table.h"
#include "model/state.h"

#include <string>
#include <vector>

namespace pel {

namespace {

// A group Undo or Redo may take back: one the ring still holds whole, so
// that inverting it gives a drawing the user's own actions made.
bool wholeGroup(const UndoRing& u, int32_t g) { return g >= 0 && g > u.lostGroup; }

// Inverts group `g` and logs the inversions as a new group, a step of its own
// even when it holds no record; `turned` gets the rows it turned on or off.
void invertGroup(AppState& s, int32_t g, std::vector<int32_t>& turned) {
    UndoGroup inversion(s, UndoGroup::Inversion{});
    UndoRing& u = s.undo;
    // The records taking part, oldest first: from the position after the
    // newest once the ring has turned. Their groups never fall along the way,
    // so the records of `g` lie together and are found by halving.
    const int32_t count = u.wrapped ? UndoRing::Size : u.undoPosition;
    const int32_t oldest = u.wrapped ? u.undoPosition : 0;
    auto record = [&u, oldest](int32_t i) -> const UndoRecord& {
        return u.records[static_cast<size_t>((oldest + i) % UndoRing::Size)];
    };
    int32_t first = 0;
    for (int32_t n = count; n > 0;) {
        const int32_t half = n / 2;
        if (record(first + half).group < g) {
            first += half + 1;
            n -= half + 1;
        } else {
            n = half;
        }
    }
    // Collect first, so that the records this inversion writes (which may
    // overwrite the oldest positions) never cut it short.
    struct Item {
        int32_t row;
        UndoAction action;
    };
    std::vector<Item> items;
    for (int32_t i = first; i < count && record(i).group == g; ++i) {
        const UndoRecord& r = record(i);
        // Row 0 is the header: an emptied ring's positions name it, and no
        // edit ever does.
        if (r.objectIndex > 0 && r.objectIndex < s.objects.nextObjectIndex) items.push_back({r.objectIndex, r.action});
    }
    // An undo that finds nothing to take back leaves the drawing as saved.
    if (!items.empty()) s.file.undoSinceSave = true;
    for (const Item& it : items) {
        turned.push_back(it.row);
        if (it.action == UndoAction::Out) {
            s.objects[it.row].status = Status::On;
            writeUndoRecord(s, it.row, UndoAction::On);
        } else {
            s.objects[it.row].status = Status::Out;
            writeUndoRecord(s, it.row, UndoAction::Out);
        }
    }
}

// Whether a text picked for editing in the entry box is still in the drawing.
bool editedPickIsLive(const AppState& s) { return currentRecord(s).typing.editsPickedText && textEditPickIsLive(s); }

// An Undo or Redo that took away the text being edited ends its edit as Esc
// does: the box would hold a text that nothing replaces any more, and what
// was typed in it goes with a word, not unseen.
void endEditOfRemovedPick(AppState& s, bool wasLive, const char* command) {
    if (!wasLive || editedPickIsLive(s)) return;
    cancelCurrentFunction(s, CancelTrigger::EscInEntryBox);
    s.ui.entry = std::string(command) + RemovedEditedTextMessage;
}

} // namespace

// A press with nothing left to take back changes nothing and uses no group
// number: group numbers taken by such presses would in time bring the cursor
// round onto a real group, and the presses after it would invert that.
void undo(AppState& s) {
    UndoRing& u = s.undo;
    const int32_t g = u.undoCursor - 1;
    if (s.objects.nextObjectIndex == 1 || !wholeGroup(u, g)) return;
    const bool editing = editedPickIsLive(s);
    std::vector<int32_t> turned;
    invertGroup(s, g, turned);
    u.undoCursor = g;
    const int32_t logged = u.undoGroup - 1;
    if (u.lastUndoGroup != logged - 1) u.redoFloor = logged; // not straight after another Undo
    u.lastUndoGroup = logged;
    u.redoCursor = u.undoGroup;
    redrawChanged(s, turned);
    // An edit whose text went with the undo ends first: the function the
    // cancel returns to is the one shown again.
    endEditOfRemovedPick(s, editing, "Undo");
    call(currentRecord(s).afterUndo, s);
    drawPreviewAgain(s);
    s.ui.focus = Focus::Pic1;
}

// Redo takes back what the Undo presses logged, the last first, and nothing
// older: below them lie the user's own actions.
void redo(AppState& s) {
    UndoRing& u = s.undo;
    const int32_t g = u.redoCursor - 1;
    if (s.objects.nextObjectIndex == 1 || g < u.redoFloor || !wholeGroup(u, g)) return;
    const bool editing = editedPickIsLive(s);
    std::vector<int32_t> turned;
    invertGroup(s, g, turned);
    u.redoCursor = g;
    u.undoCursor = u.undoGroup;
    redrawChanged(s, turned);
    endEditOfRemovedPick(s, editing, "Redo");
    drawPreviewAgain(s);
    s.ui.focus = Focus::Pic1;
}

void emptyUndoRing(AppState& s) {
    UndoRing& u = s.undo;
    // Records are written one position after another from an emptied ring:
    // before it has turned, none lies at or above the position, and only
    // those below it are cleared, not the whole ring at every open.
    const int32_t written = u.wrapped ? UndoRing::Size : u.undoPosition;
    for (int32_t p = 0; p < written; ++p) u.records[static_cast<size_t>(p)].objectIndex = 0;
    u.undoPosition = 0;
    u.wrapped = false;
    // No group logged so far names a row of the new drawing.
    u.lostGroup = u.undoGroup - 1;
}

} // namespace pel
