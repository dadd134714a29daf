#include "display/redraw.h"

#include "core/state.h"

namespace pel {

void redrawAll(AppState& s) {
    Surface& pic = *s.platform.pic1;
    pic.cls();
    for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i) {
        const DrawingObject& o = s.objects[i];
        if (!o.visible()) continue;
        if (o.kind == Kind::Line) {
            pic.setForeColor(o.status == Status::Sel ? Colour::White : o.colour);
            pic.setDrawStyle(o.status == Status::Sel ? PenStyle::Dot : static_cast<PenStyle>(o.lineStyle));
            pic.line(o.x1, o.y1, o.x2, o.y2);
        }
    }
    pic.copyToBacking();
    pic.setForeColor(Colour::White);
    pic.setDrawStyle(PenStyle::Dot);
}

} // namespace pel
