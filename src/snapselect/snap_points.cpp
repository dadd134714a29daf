// The point and midpoint snaps: they search the whole visible width, offer
// the boundary being clicked, and bring their point onto the ortho line.
#include "snapselect/snaps.h"
#include "model/function_names.h"

#include "model/state.h"
#include "snapselect/snap_geometry.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>

namespace pel {

namespace {

// Functions whose later points keep the snapped point as it is: their points
// are not meant to follow the ortho direction.
constexpr std::initializer_list<const char*> KeptAsSnapped = {
    fn::OrthoDimension, fn::ThreePointCircle, fn::ThreePointArc, fn::Curve, fn::RadialDimension, fn::AngularDimension,
    fn::PlaceAssociate, fn::Break, fn::MeasureArea, fn::Leader, fn::CreateAssociate, fn::OrthoAngleMatch, fn::InsertText,
    fn::ThreePointRotate, fn::ThreePointRadialCopy, fn::MeasureAngle};
// The point snap keeps these two as well; the midpoint snap projects them.
constexpr std::initializer_list<const char*> AlsoKeptByPointSnap = {fn::CreateHatch, fn::CreateMultipleLines};

// Writes the point found, on the ortho line where the function follows it,
// and on the blank move's direction at the end of a blank move.
void writeOnOrthoLine(AppState& s, PointF p, bool pointSnap) {
    CommandState& c = s.cmd;
    if (c.currentFunction == fn::BlankLine) {
        BlankLineState& b = s.blank;
        if (b.blankStep == 2) p = projectOntoLine(p, {b.fromX, b.fromY}, {b.toX, b.toY});
        writeSnapped(s, p);
        return;
    }
    const std::string& f = c.currentFunction;
    const bool kept = s.ui.command8 == "Ortho/Off" || c.step == 1 || isOneOf(f, KeptAsSnapped) ||
                      (pointSnap && isOneOf(f, AlsoKeptByPointSnap)) || (f == fn::Stretch && c.step <= 3);
    if (!kept && c.step >= 2) p = projectOntoLine(p, {c.anchorX, c.anchorY}, {c.cursorX, c.cursorY});
    writeSnapped(s, p);
}

bool boundaryOffered(const AppState& s, bool measureAreaToo) {
    const std::string& f = s.cmd.currentFunction;
    return (f == fn::PlaceHatch || (measureAreaToo && f == fn::MeasureArea)) && s.boundary.edgeCount > 0;
}

// The ends of the edges entered so far; a vertex replaces the point found
// only when strictly nearer than the best so far.
void offerBoundary(AppState& s, std::optional<PointF>& best) {
    const BoundaryPolygon& b = s.boundary;
    const PointF click{s.cmd.clickX, s.cmd.clickY};
    const int32_t edges = std::min<int32_t>(b.edgeCount, BoundaryPolygon::Edges);
    for (int32_t i = 0; i < edges; ++i) {
        const size_t e = static_cast<size_t>(i);
        for (PointF v : {PointF{b.startX[e], b.startY[e]}, PointF{b.endX[e], b.endY[e]}}) {
            const float d = floatDistance(click, v);
            if (d < s.cmd.bestPickDistance) {
                s.cmd.bestPickDistance = d;
                best = v;
            }
        }
    }
}

} // namespace

void snapPoint(AppState& s) {
    CommandState& c = s.cmd;
    c.pointSnapped = 1;
    s.ui.snapbox.clear();
    c.bestPickDistance = visibleViewWidth(s);
    const PointF click{c.clickX, c.clickY};
    std::optional<PointF> best;
    // Strictly nearer only: on equal distances the point met first stays.
    auto offer = [&](PointF p) {
        const float d = floatDistance(click, p);
        if (d < c.bestPickDistance) {
            c.bestPickDistance = d;
            best = p;
        }
    };
    for (int32_t r = 1; r < s.objects.nextObjectIndex; ++r) {
        const DrawingObject& o = s.objects[r];
        if (!o.visible()) continue;
        const PointF p1{o.x1, o.y1}, p2{o.x2, o.y2}, p3{o.x3, o.y3}, p4{o.x4, o.y4};
        switch (o.kind) {
        case Kind::Line: offer(p1), offer(p2); break;
        case Kind::Circle: offer(p1); break;
        case Kind::Arc: offer(p1), offer(p2), offer(p3); break;
        case Kind::Ellipse: {
            const EllipseFrame e = ellipseFrame(o);
            const double a = e.a, b = e.b, mx = e.m.x, my = e.m.y;
            auto at = [&](double ka, double kb) {
                return PointF{static_cast<float>(mx + ka * e.u.x + kb * e.v.x), static_cast<float>(my + ka * e.u.y + kb * e.v.y)};
            };
            offer(p1);
            offer(at(-a, 0));
            offer(at(0, -b));
            offer(at(0, b));
            // The foci lie on the longer axis, whichever of the two that is.
            const bool firstLonger = b * b <= a * a;
            const double k = std::sqrt(firstLonger ? a * a - b * b : b * b - a * a);
            offer(firstLonger ? at(k, 0) : at(0, k));
            offer(firstLonger ? at(-k, 0) : at(0, -k));
            break;
        }
        case Kind::Point:
        case Kind::Text: offer(p1); break;
        case Kind::OrthoDimension: offer(p1), offer(p2), offer(p3), offer(p4); break;
        case Kind::Leader: offer({o.x5, o.y5}), offer(p1), offer(p2); break;
        case Kind::AngularDimension: offer(p1); break;
        default: break;
        }
    }
    if (boundaryOffered(s, true)) offerBoundary(s, best);
    if (best) writeOnOrthoLine(s, *best, true);
}

void snapMidpoint(AppState& s) {
    CommandState& c = s.cmd;
    c.pointSnapped = 1;
    s.ui.snapbox.clear();
    c.pickedIndex = -1;
    c.bestPickDistance = visibleViewWidth(s);
    const Nearest found =
        searchNearest(s, {SearchKind::Lines | SearchKind::Circles | SearchKind::Arcs, SweepTest::WithMargin});
    // Found by its nearest point, so one exactly a view width away counts.
    if (found.row == -1) return;
    c.pickedIndex = found.row;
    const DrawingObject& o = s.objects[found.row];
    const float r = o.radius;
    std::optional<PointF> mid;
    switch (o.kind) {
    case Kind::Line:
        mid = PointF{static_cast<float>(o.x1 + (static_cast<double>(o.x2) - o.x1) / 2),
                     static_cast<float>(o.y1 + (static_cast<double>(o.y2) - o.y1) / 2)};
        break;
    case Kind::Circle: mid = PointF{o.x1 - r, o.y1}; break; // its leftmost point
    default: mid = pointAtAngle({o.x1, o.y1}, r, middleAngle(o.startAngle, o.endAngle)); break;
    }
    // Measured from the object's nearest point, not from its midpoint.
    if (c.currentFunction != fn::BlankLine && boundaryOffered(s, false)) offerBoundary(s, mid);
    writeOnOrthoLine(s, *mid, false);
}

} // namespace pel
