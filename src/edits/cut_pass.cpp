#include "edits/cut_pass.h"

#include "model/object_table.h"

namespace pel {

PassOutcome commitCuts(AppState& s, const CutPlan& plan) {
    ObjectTable& table = s.objects;
    const int64_t pieces = static_cast<int64_t>(plan.pieces.size());
    if (detail::refuseRows(s, pieces)) return PassOutcome::DrawingFull;
    if (!confirmUndoRoom(s, pieces + static_cast<int64_t>(plan.cut.size()))) return PassOutcome::Declined;

    const int32_t first = table.nextObjectIndex;
    int32_t end = first;
    for (const CutPiece& p : plan.pieces) {
        const DrawingObject& src = table[p.source];
        DrawingObject& dst = table[end++];
        detail::clearRow(dst);
        dst.x1 = p.x1, dst.y1 = p.y1, dst.x2 = p.x2, dst.y2 = p.y2;
        dst.x3 = p.x3, dst.y3 = p.y3, dst.x4 = p.x4, dst.y4 = p.y4;
        dst.radius = p.radius;
        dst.startAngle = p.startAngle, dst.endAngle = p.endAngle;
        dst.kind = p.kind;
        dst.layer = src.layer;
        dst.colour = src.colour;
        dst.lineStyle = src.lineStyle;
        dst.status = Status::On;
        if (!rowWithinBound(dst)) {
            detail::clearStaged(s, first, end);
            s.platform.dialogs->messageBox(BeyondBoundMessage, MsgButtons::Ok, MsgIcon::Exclamation, AppTitle);
            return PassOutcome::BeyondBound;
        }
    }
    // The pieces take the layers of the rows they replace, which are in use
    // already: no layer is marked anew.
    detail::commitStaged(s, end, std::vector<bool>(LayerTable::MaxLayers));
    for (int32_t r : plan.kept) {
        table[r].status = Status::On;
        clearPickPoint(table, r);
    }
    for (int32_t r : plan.cut) retireRow(s, r);
    return PassOutcome::Done;
}

} // namespace pel
