// The view: the drawing area's user scale mirrored in the view box, the zoom
// history, and where the keyboard goes after a view change.
#include "display/view.h"

#include "model/current_function.h"
#include "model/state.h"

#include <cmath>

namespace pel {

void updateViewBox(AppState& s) {
    const ScaleRect r = s.platform.pic1->scale();
    s.view.viewLeft = r.left;
    s.view.viewTop = r.top;
    s.view.viewRight = r.left + r.width;
    s.view.viewBottom = r.top + r.height;
}

void pushView(AppState& s) {
    ZoomHistory& z = s.zoom;
    // A position outside 0 to 97 restarts at slot 0, so the index below stays within the push
    // slots.
    if (z.zoomWritePosition < 0 || z.zoomWritePosition >= ZoomPushSlots) z.zoomWritePosition = 0;
    // Reading stays on the slot being written, because zoomLast steps back one before it reads.
    // With views in slots 4 and 5, it shows 4 and pushes that into 6, so a second zoomLast shows 5
    // again.
    z.zoomReadPosition = z.zoomWritePosition;
    const ScaleRect r = s.platform.pic1->scale();
    const auto slot = static_cast<size_t>(z.zoomWritePosition);
    z.zoomLeft[slot] = r.left;
    z.zoomTop[slot] = r.top;
    z.zoomWidth[slot] = r.width;
    z.zoomHeight[slot] = r.height;
    z.zoomWritePosition += 1;
    if (z.zoomWritePosition == ZoomPushSlots) z.zoomWritePosition = 0;
}

void focusEntryAtEnd(AppState& s) {
    // An empty entry leaves the stored caret position as it was.
    if (!s.ui.entry.empty()) s.ui.entryCaretCharacters = characterCount(s.ui.entry);
    s.ui.focus = Focus::Entry;
}

void returnFocusAfterZoom(AppState& s) {
    if (typesTextOnReturn(s, FocusReturn::AfterZoom)) focusEntryAtEnd(s);
    else s.ui.focus = Focus::Pic1;
}

void assignScale(AppState& s, double left, double top, double width, double height) {
    Surface& pic = *s.platform.pic1;
    ScaleRect r = pic.scale();
    auto usable = [](double v) {
        // Tested after narrowing: 1e-60 is positive as a double but 0 as a float, so it is
        // refused.
        const auto f = static_cast<float>(v);
        return std::isfinite(f) && f > 0;
    };
    if (usable(width)) r.width = static_cast<float>(width);
    if (usable(height)) r.height = static_cast<float>(height);
    // The corner may be zero or negative, and moves even when a size was refused.
    if (std::isfinite(static_cast<float>(left))) r.left = static_cast<float>(left);
    if (std::isfinite(static_cast<float>(top))) r.top = static_cast<float>(top);
    pic.setScale(r);
}

void assignFittedScale(AppState& s, double left, double top, double width, double height) {
    // Grown is 1 plus twice Margin, which centres the box: left 10 and width 200 become 5 and 210,
    // leaving 5 on either side.
    constexpr double Grown = 1.05, Margin = 0.025;
    assignScale(s, left - Margin * width, top - Margin * height, Grown * width, Grown * height);
}

} // namespace pel
