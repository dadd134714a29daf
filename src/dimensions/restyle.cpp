// The selected dimensions and leaders given the current arrow style, as copies in
// one undo step.
#include "dimensions/dimension_functions.h"

#include "dimensions/dimension_rules.h"
#include "display/redraw.h"
#include "model/object_table.h"
#include "model/state.h"

namespace pel {

namespace {

const char* const NoValidEntity = "No valid entity selected!";

bool isDimension(int16_t kind) { return kind >= Kind::OrthoDimension && kind <= Kind::AngularDimension; }

// A leader never takes the slash: it is only deselected then.
bool takesStyle(int16_t kind, int16_t style) { return isDimension(kind) && !(kind == Kind::Leader && style == 3); }

void endWithPicture(AppState& s) {
    redrawAll(s);
    s.ui.focus = Focus::Pic1;
}

} // namespace

void changeSelectedStyle(AppState& s) {
    UndoGroup group(s);
    ObjectTable& t = s.objects;
    const int16_t style = s.settings.arrowStyle;
    const int32_t last = t.nextObjectIndex - 1;
    int32_t valid = 0, copies = 0;
    for (int32_t r = 1; r <= last; ++r) {
        if (t[r].status != Status::Sel) continue;
        if (isDimension(t[r].kind)) ++valid;
        if (takesStyle(t[r].kind, style)) ++copies;
    }
    if (valid == 0) {
        s.platform.dialogs->messageBox(NoValidEntity, MsgButtons::Ok, MsgIcon::None, AppTitle);
        deselectAll(s);
        endWithPicture(s);
        return;
    }
    // Every copy and both of its undo records must fit, or nothing changes.
    if (!group.reserve(copies, 2 * static_cast<int64_t>(copies))) {
        endWithPicture(s);
        return;
    }
    for (int32_t r = 1; r <= last; ++r) {
        if (t[r].status != Status::Sel) continue;
        t[r].status = Status::On;
        if (!takesStyle(t[r].kind, style)) continue;
        const int32_t n = t.nextObjectIndex;
        DrawingObject copy = t[r];
        copy.status = Status::On;
        if (copy.kind == Kind::AngularDimension) {
            restyleAngularArc(copy, style);
        } else {
            copy.arrowStyle = style;
            copy.lineStyle = 0;
        }
        t[n] = copy;
        commitNewRow(s);
        retireRow(s, r);
    }
    group.done();
    endWithPicture(s);
}

} // namespace pel
