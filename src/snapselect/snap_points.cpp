// The point and midpoint snaps: they search the whole visible width, offer
// the boundary being clicked, and bring their point onto the ortho line.
#include "snapselect/snaps.h"

#include "model/current_function.h"
#include "model/kinds/angular_dimension.h"
#include "model/kinds/arc.h"
#include "model/kinds/circle.h"
#include "model/kinds/dimension_text.h"
#include "model/kinds/ellipse.h"
#include "model/kinds/leader.h"
#include "model/kinds/line.h"
#include "model/kinds/ortho_dimension.h"
#include "model/kinds/point.h"
#include "model/kinds/text.h"
#include "model/state.h"
#include "snapselect/snap_geometry.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>

namespace pel {

namespace {

// Writes the point found, on the ortho line where the function follows it:
// while ortho is on, or always where the function's moves are squared
// whatever the Ortho button shows (the blank move's).
void writeOnOrthoLine(AppState& s, PointF p, bool pointSnap) {
    CommandState& c = s.cmd;
    // Where the function's points are not meant to follow the ortho
    // direction, its record keeps the point as found.
    const FunctionRecord& f = currentRecord(s);
    const Steps keptAt = pointSnap ? f.snaps.pointKeptAt : f.snaps.midpointKeptAt;
    const bool squared = s.cmd.ortho || f.ortho.always;
    const bool kept = !squared || c.step == 1 || keptAt.has(c.step);
    if (!kept && c.step >= 2) p = projectOntoLine(p, {c.anchorX, c.anchorY}, {c.cursorX, c.cursorY});
    writeSnapped(s, p);
}

// The boundary's vertices are offered where the function clicks one, to the
// midpoint snap only where its record says so.
bool boundaryOffered(const AppState& s, bool pointSnap) {
    const FunctionRecord& f = currentRecord(s);
    return f.boundary.clicks && (pointSnap || f.boundary.midpointSnapOffers) && s.boundary.edgeCount > 0;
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
    s.ui.parkedSnapCode.clear();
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
        switch (o.kind) {
        case Kind::Line: {
            const LineFields l{o};
            offer(l.start()), offer(l.end());
            break;
        }
        case Kind::Circle: offer(CircleFields{o}.centre()); break;
        case Kind::Arc: {
            const ArcFields a{o};
            offer(a.centre()), offer(a.start()), offer(a.end());
            break;
        }
        case Kind::Ellipse: {
            const EllipseFrame e = ellipseFrame(o);
            const double a = e.a, b = e.b, mx = e.m.x, my = e.m.y;
            auto at = [&](double ka, double kb) {
                return PointF{static_cast<float>(mx + ka * e.u.x + kb * e.v.x),
                              static_cast<float>(my + ka * e.u.y + kb * e.v.y)};
            };
            offer(EllipseFields{o}.axisEnd());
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
        case Kind::Point: offer(PointFields{o}.position()); break;
        case Kind::Text: offer(TextFields{o}.outputPoint()); break;
        case Kind::OrthoDimension: {
            const OrthoDimensionFields d{o};
            offer(d.firstPoint()), offer(d.secondPoint()), offer(d.lineEndOnSecond()), offer(d.lineEndOnFirst());
            break;
        }
        case Kind::Leader: {
            const LeaderFields d{o};
            offer(DimensionTextFields{o}.point()), offer(d.arrowTip()), offer(d.elbow());
            break;
        }
        case Kind::AngularDimension: offer(AngularDimensionFields{o}.vertex()); break;
        default: break;
        }
    }
    if (boundaryOffered(s, true)) offerBoundary(s, best);
    if (best) writeOnOrthoLine(s, *best, true);
}

void snapMidpoint(AppState& s) {
    CommandState& c = s.cmd;
    c.pointSnapped = 1;
    s.ui.parkedSnapCode.clear();
    c.pickedIndex = -1;
    c.bestPickDistance = visibleViewWidth(s);
    const Nearest found =
        searchNearest(s, {SearchKind::Lines | SearchKind::Circles | SearchKind::Arcs, SweepTest::WithMargin});
    // Found by its nearest point, so one exactly a view width away counts.
    if (found.row == -1) return;
    c.pickedIndex = found.row;
    const DrawingObject& o = s.objects[found.row];
    std::optional<PointF> mid;
    switch (o.kind) {
    case Kind::Line: {
        const LineFields l{o};
        const PointF a = l.start(), b = l.end();
        mid = PointF{static_cast<float>(a.x + (static_cast<double>(b.x) - a.x) / 2),
                     static_cast<float>(a.y + (static_cast<double>(b.y) - a.y) / 2)};
        break;
    }
    case Kind::Circle: { // its leftmost point
        const CircleFields circle{o};
        const PointF m = circle.centre();
        mid = PointF{m.x - circle.radius(), m.y};
        break;
    }
    default: {
        const ArcFields a{o};
        mid = pointAtAngle(a.centre(), a.radius(), middleAngle(a.startAngle(), a.endAngle()));
        break;
    }
    }
    // Measured from the object's nearest point, not from its midpoint.
    if (boundaryOffered(s, false)) offerBoundary(s, mid);
    writeOnOrthoLine(s, *mid, false);
}

} // namespace pel
