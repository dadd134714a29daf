// A window's two corners: the rubber rectangle, and what the second corner does
// for Window Select and Zoom Window, within the drawing's bound.
#include "snapselect/window_corners.h"

#include "core/buttons.h"
#include "display/redraw.h"
#include "display/view.h"
#include "display/zoom.h"
#include "model/bounds.h"
#include "model/current_function.h"
#include "model/function_names.h"
#include "model/kinds/angular_dimension.h"
#include "model/kinds/arc.h"
#include "model/kinds/circle.h"
#include "model/kinds/dimension_text.h"
#include "model/kinds/ellipse.h"
#include "model/kinds/leader.h"
#include "model/kinds/line.h"
#include "model/kinds/ortho_dimension.h"
#include "model/kinds/point.h"
#include "model/kinds/radial_dimension.h"
#include "model/kinds/text.h"
#include "model/modes.h"
#include "model/routines.h"
#include "model/state.h"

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
    if (s.cmd.zoomWindow) cleanPictureWhileZoomWindowWaits(s);
    else pic.restoreFromBacking();
    pic.line(c.windowCornerX1, c.windowCornerY1, c.windowCornerX1, c.windowCornerY2);
    pic.line(c.windowCornerX1, c.windowCornerY2, c.windowCornerX2, c.windowCornerY2);
    pic.line(c.windowCornerX2, c.windowCornerY2, c.windowCornerX2, c.windowCornerY1);
    pic.line(c.windowCornerX2, c.windowCornerY1, c.windowCornerX1, c.windowCornerY1);
}

void windowCornerClick(AppState& s) {
    s.platform.pic1->restoreFromBacking();
    s.cmd.windowClickCount = 0;
    const WindowRect r = orderedWindow(s);
    // Zoom Window takes precedence when it was turned on during a select mode.
    if (s.cmd.zoomWindow || !currentRecord(s).selection.windowCorners) finishZoomWindow(s, r);
    else selectByWindow(s, r);
}

namespace {

// Corners beyond the coordinate bound are taken at it, so a window wholly
// beyond one of its corners shrinks to that corner: the user is told, and
// Zoom Window waits for another window.
bool shrunkToTheBound(WindowRect r) {
    const auto atBound = [](float v) {
        return static_cast<double>(v) == CoordinateBound || -static_cast<double>(v) == CoordinateBound;
    };
    return r.left == r.right && r.top == r.bottom && (atBound(r.left) || atBound(r.top));
}

} // namespace

void finishZoomWindow(AppState& s, WindowRect r) {
    // Where no view comes of the window, the text being typed or edited
    // stays drawn over the clean picture, as it does while the zoom waits.
    if (shrunkToTheBound(r)) {
        s.ui.entry = ZoomWindowBeyondBound;
        drawPendingTextAfterZoom(s, ZoomRedraw::Window);
        return;
    }
    setZoomWindow(s, false);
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
        drawPendingTextAfterZoom(s, ZoomRedraw::Window);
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
    drawPendingTextAfterZoom(s, ZoomRedraw::Window);
    pushView(s);
    returnFocusAfterZoom(s);
}

namespace {

bool inside(WindowRect r, double x, double y) { return r.left <= x && x <= r.right && r.top <= y && y <= r.bottom; }
bool inside(WindowRect r, PointF p) { return inside(r, p.x, p.y); }

bool isHatchMember(const DrawingObject& o) {
    return o.text == "Beginhatch" || o.text == "Hatch" || o.text == "Endhatch";
}

// The tests in the order users have always seen them applied; -1 (and the
// background colour) stand for All.
bool passesFilter(const AppState& s, const DrawingObject& o) {
    const FilterSettings& f = s.filter;
    if (f.layer != -1 && o.layer != f.layer) return false;
    if (f.kind != -1 && f.kind != 12) {
        // "Dimension" covers ortho, radial and angular dimensions and leaders.
        if (f.kind == Kind::OrthoDimension ? o.kind < Kind::OrthoDimension : o.kind != f.kind) return false;
    }
    if (f.kind == 12 && !isHatchMember(o)) return false;
    if (f.colour != s.platform.pic1->backColor() && o.colour != f.colour) return false;
    if (f.lineStyle != -1 && o.lineStyle != f.lineStyle) return false;
    return true;
}

// An object is in the window when all its test points are: circles by their
// bounding square, arcs by their ends and middle, ellipses by their axis ends,
// texts by their output point, dimensions and leaders by the points that
// place their drawn parts.
bool objectInWindow(const DrawingObject& o, WindowRect r) {
    switch (o.kind) {
    case Kind::Line: {
        const LineFields l{o};
        return inside(r, l.start()) && inside(r, l.end());
    }
    case Kind::Circle: {
        const CircleFields c{o};
        const PointF m = c.centre();
        return m.x - c.radius() >= r.left && m.x + c.radius() <= r.right && m.y - c.radius() >= r.top &&
               m.y + c.radius() <= r.bottom;
    }
    case Kind::Arc: {
        const ArcFields a{o};
        return inside(r, a.start()) && inside(r, a.end()) && inside(r, a.middle());
    }
    case Kind::Ellipse: {
        const EllipseFields e{o};
        const PointF end = e.axisEnd();
        const double cx = e.centre().x, cy = e.centre().y, vx = end.x - cx, vy = end.y - cy, ratio = e.axisRatio();
        return inside(r, end) && inside(r, cx - vx, cy - vy) && inside(r, cx + ratio * vy, cy - ratio * vx) &&
               inside(r, cx - ratio * vy, cy + ratio * vx);
    }
    case Kind::Point: return inside(r, PointFields{o}.position());
    case Kind::Text: return inside(r, TextFields{o}.outputPoint());
    case Kind::OrthoDimension: {
        const OrthoDimensionFields d{o};
        return inside(r, d.lineEndOnSecond()) && inside(r, d.lineEndOnFirst()) &&
               inside(r, DimensionTextFields{o}.point());
    }
    case Kind::RadialDimension:
        return inside(r, RadialDimensionFields{o}.elbow()) && inside(r, DimensionTextFields{o}.point());
    case Kind::Leader: {
        const LeaderFields d{o};
        return inside(r, d.elbow()) && inside(r, d.shoulderEnd());
    }
    case Kind::AngularDimension:
        return inside(r, AngularDimensionFields{o}.arcStart()) && inside(r, DimensionTextFields{o}.point());
    default: return false;
    }
}

} // namespace

void selectByWindow(AppState& s, WindowRect r) {
    CommandState& c = s.cmd;
    c.windowCornerX1 = r.left;
    c.windowCornerY1 = r.top;
    c.windowCornerX2 = r.right;
    c.windowCornerY2 = r.bottom;
    ObjectTable& t = s.objects;
    const int32_t end = t.nextObjectIndex;
    const bool filtered = c.currentFunction == fn::WindowSelectFiltered;
    for (int32_t i = 1; i < end; ++i) {
        DrawingObject& o = t[i];
        if (o.status != Status::On) continue;
        if (filtered && !passesFilter(s, o)) continue;
        if (objectInWindow(o, r)) o.status = Status::Sel;
    }
    // A hatch run stays selected only with both of its end members: a run cut
    // by the window loses its ends, though the members inside stay selected.
    int32_t runStart = 0;
    for (int32_t i = 1; i < end; ++i) {
        DrawingObject& o = t[i];
        if (!o.visible()) continue;
        if (o.text == "Beginhatch") {
            runStart = i;
        } else if (o.text == "Endhatch") {
            if (runStart == 0) {
                o.status = Status::On;
            } else if (o.status != Status::Sel || t[runStart].status != Status::Sel) {
                o.status = Status::On;
                t[runStart].status = Status::On;
                runStart = 0;
            }
        }
    }
    redrawAll(s);
    s.ui.focus = Focus::Pic1;
}

// The records of the functions this file runs.
namespace {

// Both window selections ask for their corners alike.
constexpr StepPrompt WindowSelectPrompts[] = {
    {0, StepPrompt::Exact, "(Place window around objects:)"},
    {1, StepPrompt::Exact, "(Enter opposite corner of window:)"},
};
constexpr ButtonFace WindowSelectButton{"funkws", "WS", "Select an object(s) by placing a window around it."};
constexpr ButtonFace WindowSelectFilteredButton{"funkwf", "WF", "Select with a window filtered by properties."};

void openFilterSettings(AppState& s) { openFilterDialog(s, "Filter Settings"); }

} // namespace

const FunctionRecord WindowSelectFunction{
    .name = fn::WindowSelect,
    .ortho = {.onMove = false},
    .prompts = WindowSelectPrompts,
    .button = {.face = &WindowSelectButton, .place = {PanelGroup::Selection, 1}},
    .selection = {.selects = true, .windowCorners = true},
};
const FunctionRecord WindowSelectFilteredFunction{
    .name = fn::WindowSelectFiltered,
    .ortho = {.onMove = false},
    .prompts = WindowSelectPrompts,
    .button = {.face = &WindowSelectFilteredButton,
               .place = {PanelGroup::Selection, 2},
               .prepares = resetFilterSettings,
               .finishes = openFilterSettings},
    .selection = {.selects = true, .windowCorners = true},
};

} // namespace pel
