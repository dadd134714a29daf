#include "snapselect/window_corners.h"

#include "model/state.h"
#include "display/redraw.h"
#include "display/view.h"
#include "display/zoom.h"

#include <algorithm>

namespace pel {

WindowRect orderedWindow(const AppState& s) {
    const CommandState& c = s.cmd;
    return {std::min(c.windowCornerX1, c.windowCornerX2), std::min(c.windowCornerY1, c.windowCornerY2),
            std::max(c.windowCornerX1, c.windowCornerX2), std::max(c.windowCornerY1, c.windowCornerY2)};
}

void windowCornerPreview(AppState& s) {
    Surface& pic = *s.platform.pic1;
    const CommandState& c = s.cmd;
    pic.restoreFromBacking();
    pic.line(c.windowCornerX1, c.windowCornerY1, c.windowCornerX1, c.windowCornerY2);
    pic.line(c.windowCornerX1, c.windowCornerY2, c.windowCornerX2, c.windowCornerY2);
    pic.line(c.windowCornerX2, c.windowCornerY2, c.windowCornerX2, c.windowCornerY1);
    pic.line(c.windowCornerX2, c.windowCornerY1, c.windowCornerX1, c.windowCornerY1);
}

void windowCornerClick(AppState& s) {
    s.platform.pic1->restoreFromBacking();
    s.cmd.windowClickCount = 0;
    const WindowRect r = orderedWindow(s);
    const std::string& f = s.cmd.currentFunction;
    // Zoom Window takes precedence when it was turned on during a select mode.
    if (s.ui.snaplab == ZoomWindowOn || (f != "Window Select" && f != "Window Select Filtered"))
        finishZoomWindow(s, r);
    else
        selectByWindow(s, r);
}

void finishZoomWindow(AppState& s, WindowRect r) {
    s.ui.snaplab.clear();
    const ScaleRect view = s.platform.pic1->scale();
    const double a = static_cast<double>(view.width) / view.height;
    double left = r.left, top = r.top, right = r.right, bottom = r.bottom;
    const double w = right - left, h = bottom - top;
    // Keep the window's centre and widen it to the view's proportions; a
    // window of no height counts as the wider.
    if (h == 0 || w / h > a) {
        top = top + h / 2 - (w / a) / 2;
        bottom = top + w / a;
    } else {
        left = left + w / 2 - (h * a) / 2;
        right = left + h * a;
    }
    if (!(right - left >= 0.05)) {
        focusEntryAtEnd(s);
        return;
    }
    assignScale(s, left, top, right - left, bottom - top);
    s.view.viewLeft = static_cast<float>(left);
    s.view.viewTop = static_cast<float>(top);
    s.view.viewRight = static_cast<float>(right);
    s.view.viewBottom = static_cast<float>(bottom);
    redrawAll(s);
    s.ui.caption = s.view.zoomWindowCaption;
    const std::string& f = s.cmd.currentFunction;
    drawPendingTextAfterZoom(s, f == "Leader" && s.cmd.step == 0);
    pushView(s);
    restoreInputFocus(s);
}

void selectByWindow(AppState& s, WindowRect r) {
    CommandState& c = s.cmd;
    c.windowCornerX1 = r.left;
    c.windowCornerY1 = r.top;
    c.windowCornerX2 = r.right;
    c.windowCornerY2 = r.bottom;
    // The marking of the objects inside the window (with the property filter
    // for Window Select Filtered) and the mending of half-selected hatch runs
    // go here, with the rest of the selection rules.
    redrawAll(s);
    s.ui.focus = Focus::Pic1;
}

} // namespace pel
