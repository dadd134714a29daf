// How a cutting edit commits: it first works out every piece and which
// selected rows it cuts, then appends all pieces and retires all cut rows in
// one go, or nothing at all.
#pragma once

#include "edits/transform_pass.h"
#include "model/state.h"

#include <cstdint>
#include <vector>

namespace pel {

// One appended piece: the fields of its kind, taken from `source` where the
// edit keeps them; the source gives its layer, colour and line style. Every
// other field stays as the cleared new row has it, so nothing of a text,
// font, associate, hatch marker or pick point is carried over.
struct CutPiece {
    int32_t source = 0;
    int16_t kind = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
    float radius = 0;
    double startAngle = 0, endAngle = 0;
};

struct CutPlan {
    std::vector<CutPiece> pieces; // in the order they are appended
    std::vector<int32_t> cut;     // the rows the edit retires, in row order
    std::vector<int32_t> kept;    // the selected rows it only deselects
};

// Appends the pieces (each with its undo record "on"), sets the kept rows
// "on" and the cut rows "out" (each with its undo record), all in the order
// the plan holds them. Asks first: the pieces must fit the table and lie
// within the coordinate bound, and an edit larger than the undo ring must be
// accepted by the user; otherwise nothing changes. The undo group is left
// open.
PassOutcome commitCuts(AppState& s, const CutPlan& plan);

} // namespace pel
