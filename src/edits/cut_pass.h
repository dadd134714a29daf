// How a cutting edit commits: its pieces are written past the last row as
// the edit finds them, and only once every one is known are they appended
// and the cut rows retired in one go, or nothing at all.
#pragma once

#include "edits/transform_pass.h"
#include "model/state.h"

#include <cstdint>
#include <vector>

namespace pel {

class CutStage {
public:
    explicit CutStage(AppState& s);
    // A stage never committed leaves nothing of its pieces in the table.
    ~CutStage();
    CutStage(const CutStage&) = delete;
    CutStage& operator=(const CutStage&) = delete;

    // The next piece of `source`: a cleared row with the source's layer,
    // colour and line style, status "on" and the kind, for the caller to
    // write the fields of its kind into. Nothing of a text, font, associate,
    // hatch marker or pick point is carried over. Past the table's last row
    // it is a scratch row, and the commit is refused.
    DrawingObject& piece(int32_t source, int16_t kind);
    // A selected row the edit retires ("out"), or only deselects ("on"); in
    // row order. The status changes at once, while the row is at hand, and
    // goes back to "sel" unless the stage is committed.
    void cut(int32_t row);
    void keep(int32_t row);
    int64_t pieces() const { return wanted_; }

    // Appends the pieces (each with its undo record "on") and logs the cut
    // rows (each with its undo record "out") in the edit's group. Asks the
    // group first for the rows and records, and the pieces must lie within
    // the coordinate bound; otherwise nothing changes. The group is left
    // open.
    PassOutcome commit(UndoGroup& group);

private:
    AppState& s_;
    int32_t first_, end_;
    int64_t wanted_ = 0;
    bool committed_ = false;
    bool beyondBound_ = false;
    DrawingObject scratch_;
    std::vector<int32_t> cut_, kept_;

    // Each piece is checked once written, when the next one is asked for or
    // at the commit, while its row is still at hand.
    void checkLast();
};

// The end of a completed cutting edit: its undo group a step of its own, the
// picture repainted, the base function current again. Unlike the transform
// edits it leaves the step where the edit's last click put it.
void finishCut(AppState& s, UndoGroup& group);

} // namespace pel
