#include "display/zoom.h"

#include "display/extent_points.h"
#include "display/primitives.h"
#include "display/redraw.h"
#include "display/view.h"
#include "model/angles.h"
#include "model/current_function.h"
#include "model/kinds/text.h"
#include "model/modes.h"
#include "model/state.h"

#include <algorithm>
#include <cmath>

namespace pel {

namespace {

// Width of a text row in drawing units, measured at its height in the
// drawing area's pixel scale.
float measuredTextWidth(AppState& s, const TextFields<const DrawingObject>& t) {
    s.work.textWidth = measureTextWidth(s, t.font(), t.height(), t.string());
    return s.work.textWidth;
}

// Opening a drawing counts other points than Zoom All for two kinds: three
// corners of a text's box instead of four, and an angular dimension's text
// position, (x4, y4) and (x3, y3) instead of its text position, vertex and
// both ray points (addExtents in files/drawing_file.cpp).
void addRowPoints(AppState& s, ExtentsBox& e, const DrawingObject& o) {
    if (o.kind != Kind::Text) {
        addShapePoints(o, [&e](double x, double y) { e.add(x, y); });
        return;
    }
    const TextFields t{o};
    const PointF p = t.outputPoint();
    const double w = measuredTextWidth(s, t), h = t.height();
    s.work.workAngle[1] = t.angle() * RadiansPerDegree;
    const double ca = std::cos(s.work.workAngle[1]), sa = std::sin(s.work.workAngle[1]);
    const double p2x = p.x + w * ca, p2y = p.y - w * sa;
    e.add(p.x, p.y);
    e.add(p2x, p2y);
    e.add(p.x + h * sa, p.y + h * ca);
    e.add(p2x + h * sa, p2y + h * ca);
}

} // namespace

void drawPendingTextAfterZoom(AppState& s, ZoomRedraw zoom) {
    const FunctionRecord& f = currentRecord(s);
    if (f.zoomRedraw.pendingText && f.zoomRedraw.after(zoom).has(s.cmd.step))
        call(s.routines.*f.zoomRedraw.pendingText, s);
}

void zoomLast(AppState& s) {
    ZoomHistory& z = s.zoom;
    z.zoomReadPosition -= 1;
    if (z.zoomReadPosition < 0 || z.zoomReadPosition >= ZoomPushSlots) z.zoomReadPosition = ZoomPushSlots - 1;
    const auto slot = static_cast<size_t>(z.zoomReadPosition);
    const float left = z.zoomLeft[slot], top = z.zoomTop[slot], width = z.zoomWidth[slot], height = z.zoomHeight[slot];
    assignScale(s, left, top, width, height);
    s.view.viewLeft = left;
    s.view.viewTop = top;
    s.view.viewRight = left + width;
    s.view.viewBottom = top + height;
    redrawAll(s);
    pushView(s);
    drawPendingTextAfterZoom(s, ZoomRedraw::LastOrOut);
    returnFocusAfterZoom(s);
}

void zoomOut(AppState& s) {
    const ScaleRect r = s.platform.pic1->scale();
    const double w = r.width, h = r.height;
    assignScale(s, r.left - 0.2 * w, r.top - 0.2 * h, w * 1.4, h * 1.4);
    updateViewBox(s);
    redrawAll(s);
    drawPendingTextAfterZoom(s, ZoomRedraw::LastOrOut);
    pushView(s);
    returnFocusAfterZoom(s);
}

void zoomAll(AppState& s) {
    if (s.objects.nextObjectIndex < 2) {
        returnFocusAfterZoom(s);
        return;
    }
    s.view.wholeDrawingInView = 1;
    ExtentsBox e;
    const auto rowCount = static_cast<int32_t>(s.objects.rows.size());
    for (s.work.workIndex = 1; s.work.workIndex < std::min(s.objects.nextObjectIndex, rowCount); ++s.work.workIndex) {
        const DrawingObject& o = s.objects[s.work.workIndex];
        if (o.visible()) addRowPoints(s, e, o);
    }
    ViewState& v = s.view;
    e.intoView(v);
    double W = static_cast<double>(v.viewRight) - v.viewLeft;
    double H = static_cast<double>(v.viewBottom) - v.viewTop;
    const Surface& pic = *s.platform.pic1;
    // The box grows to the right or downward to the drawing area's
    // proportions, keeping its top-left corner. Unlike the reader's fit
    // (fitViewTo in files/drawing_file.cpp), nothing here is rounded and a
    // box of one point is left to the scale's refusal of a zero size.
    if (pic.pixelHeight() > 0) {
        const double r = static_cast<double>(pic.pixelWidth()) / pic.pixelHeight();
        if (H * r >= W) W = H * r;
        if (H * r <= W) H = W / r;
    }
    assignFittedScale(s, v.viewLeft, v.viewTop, W, H);
    updateViewBox(s);
    redrawAll(s);
    drawPendingTextAfterZoom(s, ZoomRedraw::All);
    pushView(s);
    returnFocusAfterZoom(s);
}

void zoomWindowStart(AppState& s) {
    s.cmd.windowClickCount = 0;
    s.view.wholeDrawingInView = 0;
    s.view.zoomWindowCaption = s.ui.caption;
    setZoomWindow(s, true);
    s.ui.caption = windowCaption(s, "Zoom Window(Place window around area.)");
    s.platform.pic1->restoreFromBacking();
    s.ui.focus = Focus::Pic1;
}

void installDisplayCommands(Routines& r) {
    r.commands["Command22"] = zoomLast;
    r.commands["Command42"] = zoomAll;
    r.commands["Command44"] = zoomOut;
    r.commands["Command43"] = zoomWindowStart;
}

} // namespace pel
