// What every dimension function does around the dimension it places: its pen, its
// text drawn at a point, and the room-checked append of the finished row.
#include "dimensions/placing.h"

#include "core/status.h"
#include "display/primitives.h"
#include "model/object_table.h"
#include "model/state.h"

namespace pel {

void dimensionPen(AppState& s) {
    Surface& pic = *s.platform.pic1;
    pic.setDrawStyle(PenStyle::Solid);
    pic.setForeColor(s.ui.settsColour);
}

void drawDimensionTextAt(AppState& s, PointF p, double degrees) {
    drawTextAt(s, s.ui.text1, s.settings.fontName, s.settings.arrowSize, p.x, p.y, degrees,
               s.platform.pic1->foreColor());
}

bool keepNewRow(AppState& s, UndoGroup&, const std::function<void(AppState&)>& append, int16_t stepBefore) {
    append(s);
    DrawingObject& row = s.objects[s.objects.nextObjectIndex];
    if (!rowWithinBound(row)) {
        const bool leader = row.kind == Kind::Leader;
        row = DrawingObject{};
        s.platform.pic1->restoreFromBacking();
        s.platform.dialogs->messageBox(leader ? LeaderBeyondBoundMessage : DimensionBeyondBoundMessage, MsgButtons::Ok,
                                       MsgIcon::Exclamation, AppTitle);
        s.cmd.step = stepBefore;
        previewPen(s);
        stepDone(s);
        return false;
    }
    commitNewRow(s);
    return true;
}

void clearPointSnapped(AppState& s) { s.cmd.pointSnapped = 0; }

} // namespace pel
