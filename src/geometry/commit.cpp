// What every drawing function does around an object it commits: the pen, the
// room-checked commit of one row, the first point and the restart.
#include "geometry/commit.h"

#include "core/status.h"
#include "display/primitives.h"
#include "model/object_table.h"
#include "model/state.h"

namespace pel {

void objectPen(AppState& s) {
    Surface& pic = *s.platform.pic1;
    pic.setDrawStyle(static_cast<PenStyle>(s.settings.currentLineStyle));
    pic.setForeColor(s.ui.settsColour);
}

bool commitObject(AppState& s, const std::function<void(AppState&)>& append, const std::function<void()>& draw) {
    UndoGroup group(s);
    Surface& pic = *s.platform.pic1;
    if (!group.reserve(1, 1)) {
        pic.restoreFromBacking();
        return false;
    }
    // The row is written before it is drawn and only counts once committed,
    // so a row beyond the coordinate bound is simply cleared again.
    append(s);
    DrawingObject& row = s.objects[s.objects.nextObjectIndex];
    if (!rowWithinBound(row)) {
        row = DrawingObject{};
        pic.restoreFromBacking();
        return false;
    }
    pic.restoreFromBacking();
    draw();
    pic.copyToBacking();
    commitNewRow(s);
    return true;
}

void takeFirstPoint(AppState& s, PointF& first) {
    stepDone(s);
    first = anchorPoint(s);
}

void restartFunction(AppState& s) {
    s.cmd.step = 0;
    stepDone(s);
    previewPen(s);
}

bool typedOntoAnchor(AppState& s) {
    CommandState& c = s.cmd;
    if (c.cursorX != c.anchorX || c.cursorY != c.anchorY) return false;
    c.step -= 1;
    return true;
}

} // namespace pel
