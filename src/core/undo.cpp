#include "core/undo.h"

#include "model/object_table.h"
#include "model/state.h"
#include "display/redraw.h"

#include <vector>

namespace pel {

namespace {

// Inverts the group just below `cursor` and logs the inversions as a new
// group; `turned` gets the rows it turned on or off.
void invertGroup(AppState& s, int32_t& cursor, std::vector<int32_t>& turned) {
    if (s.objects.nextObjectIndex == 1) return;
    // Undo and Redo log their inversions as a step of their own, even an
    // empty one: the cursors count the steps.
    UndoGroup inversion(s, UndoGroup::Inversion{});
    UndoRing& u = s.undo;
    cursor -= 1;
    if (cursor < 0) cursor = UndoRing::CursorWrap;
    const int32_t g = cursor;

    // A group the ring has partly overwritten is no longer taken back at all:
    // inverting what is left of it would leave the drawing in a state that
    // never existed.
    if (g > u.lostGroup) {
        // Collect first, oldest record first, so that the records this
        // inversion writes (which may overwrite the oldest positions) never
        // cut it short.
        struct Item { int32_t row; UndoAction action; };
        std::vector<Item> items;
        auto scan = [&](int32_t from, int32_t to) {
            for (int32_t p = from; p < to; ++p) {
                const UndoRecord& r = u.records[static_cast<size_t>(p)];
                // Row 0 is the header: an emptied ring's positions name it, and
                // no edit ever does.
                if (r.group == g && r.objectIndex > 0 && r.objectIndex < s.objects.nextObjectIndex)
                    items.push_back({r.objectIndex, r.action});
            }
        };
        if (u.wrapped) scan(u.undoPosition, UndoRing::Size);
        scan(0, u.undoPosition);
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
}

} // namespace

void undo(AppState& s) {
    if (s.objects.nextObjectIndex == 1) return;
    std::vector<int32_t> turned;
    invertGroup(s, s.undo.undoCursor, turned);
    s.undo.redoCursor = s.undo.undoGroup;
    redrawChanged(s, turned);
    s.ui.focus = Focus::Pic1;
}

void redo(AppState& s) {
    if (s.objects.nextObjectIndex == 1) return;
    std::vector<int32_t> turned;
    invertGroup(s, s.undo.redoCursor, turned);
    s.undo.undoCursor = s.undo.undoGroup;
    redrawChanged(s, turned);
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
}

} // namespace pel
