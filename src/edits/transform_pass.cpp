#include "edits/transform_pass.h"

#include <algorithm>
#include <limits>

namespace pel {

const char* const BeyondBoundMessage =
    "The edit would carry objects beyond the drawing's limits. Nothing was changed.";

SelectionCount countSelection(const AppState& s) {
    SelectionCount n;
    for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i) {
        const DrawingObject& o = s.objects[i];
        if (o.status != Status::Sel) continue;
        ++n.all;
        n.drawable += Kind::isDrawable(o.kind);
    }
    return n;
}

namespace detail {

bool refuseRows(AppState& s, int64_t rows) {
    const int64_t capped = std::min<int64_t>(rows, std::numeric_limits<int32_t>::max());
    return !ensureRoom(s, static_cast<int32_t>(capped));
}

// Rows past the last one are no part of the drawing; they are cleared anyway
// so that nothing of a refused edit lingers in the table.
void clearStaged(AppState& s, int32_t first, int32_t end) {
    for (int32_t i = first; i < end; ++i) s.objects[i] = DrawingObject{};
}

} // namespace detail

} // namespace pel
