// How a cutting edit commits its pieces: staged past the last row while they are
// found, then appended and the cut rows replaced in one undo group.
#include "edits/cut_pass.h"

#include "core/status.h"
#include "display/redraw.h"
#include "model/current_function.h"
#include "model/object_table.h"

namespace pel {

CutStage::CutStage(AppState& s) : s_(s), first_(s.objects.nextObjectIndex), end_(first_) {}

CutStage::~CutStage() {
    if (committed_) return;
    detail::clearStaged(s_, first_, end_);
    for (int32_t r : cut_) s_.objects[r].status = Status::Sel;
    for (int32_t r : kept_) s_.objects[r].status = Status::Sel;
}

void CutStage::checkLast() {
    if (end_ > first_ && !rowWithinBound(s_.objects[end_ - 1])) beyondBound_ = true;
}

DrawingObject& CutStage::piece(int32_t source, int16_t kind) {
    checkLast();
    ++wanted_;
    ObjectTable& table = s_.objects;
    DrawingObject& row = end_ <= ObjectTable::MaxObjects ? table[end_++] : scratch_;
    detail::clearRow(row);
    const DrawingObject& src = table[source];
    row.kind = kind;
    row.layer = src.layer;
    row.colour = src.colour;
    row.lineStyle = src.lineStyle;
    row.status = Status::On;
    return row;
}

void CutStage::cut(int32_t row) {
    s_.objects[row].status = Status::Out;
    cut_.push_back(row);
}

void CutStage::keep(int32_t row) {
    s_.objects[row].status = Status::On;
    kept_.push_back(row);
}

PassOutcome CutStage::commit(UndoGroup& group) {
    checkLast();
    if (const UndoGroup::Room room = group.ask(wanted_, wanted_ + static_cast<int64_t>(cut_.size()));
        room != UndoGroup::Room::Granted)
        return refusal(room);
    if (beyondBound_) {
        s_.platform.dialogs->messageBox(BeyondBoundMessage, MsgButtons::Ok, MsgIcon::Exclamation, AppTitle);
        return PassOutcome::BeyondBound;
    }
    // The pieces take the layers of the rows they replace, which are in use
    // already: no layer is marked anew.
    detail::commitStaged(s_, end_, std::vector<bool>(LayerTable::MaxLayers));
    committed_ = true;
    for (int32_t r : kept_) clearPickPoint(s_.objects, r);
    for (int32_t r : cut_) writeUndoRecord(s_, r, UndoAction::Out);
    return PassOutcome::Done;
}

void finishCut(AppState& s, UndoGroup& group) {
    group.done();
    s.cmd.editHoldsSelection = false;
    redrawAll(s);
    returnToBaseFunction(s.cmd);
    // A window selection counts its corners, not steps: back from the edit
    // it waits for its first corner, and its prompt says so.
    if (currentRecord(s).selection.windowCorners) s.cmd.step = 0;
    stepDone(s);
}

} // namespace pel
