// The pass every transform edit makes over the selection: one staged copy of each
// selected row, then the copies committed or the edit refused.
#include "edits/transform_pass.h"

#include "core/entry_values.h"

namespace pel {

const char* const BeyondBoundMessage = EditBeyondBoundMessage;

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

PassOutcome refusal(UndoGroup::Room room) {
    return room == UndoGroup::Room::Declined ? PassOutcome::Declined : PassOutcome::DrawingFull;
}

namespace detail {

// Rows past the last one are no part of the drawing; they are cleared anyway
// so that nothing of a refused edit lingers in the table.
void clearStaged(AppState& s, int32_t first, int32_t end) {
    for (int32_t i = first; i < end; ++i) s.objects[i] = DrawingObject{};
}

void clearRow(DrawingObject& o) {
    o.x1 = o.y1 = o.x2 = o.y2 = o.x3 = o.y3 = o.x4 = o.y4 = o.x5 = o.y5 = 0;
    o.arrowStyle = o.arrowSize = o.radius = 0;
    o.startAngle = o.endAngle = o.textAngle = 0;
    o.colour = 0;
    o.layer = 0;
    o.status = Status::None;
    o.lineStyle = 0;
    o.kind = 0;
    o.text.clear();
    o.fontName.clear();
    o.associateName.clear();
    o.dxfTag.clear();
}

void commitStaged(AppState& s, int32_t end, const std::vector<bool>& layers) {
    for (int32_t n = s.objects.nextObjectIndex; n < end; ++n) writeUndoRecord(s, n, UndoAction::On);
    for (int16_t l = 0; l < LayerTable::MaxLayers; ++l)
        if (layers[static_cast<size_t>(l)]) markLayerUsed(s, l);
    s.objects.nextObjectIndex = end;
}

} // namespace detail

} // namespace pel
