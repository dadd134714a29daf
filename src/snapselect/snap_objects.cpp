// The object and percentage snaps: the nearest object within the pick
// aperture, then a point on it: the nearest one, the crossing with the line
// being drawn, or the point at the snap percentage.
#include "snapselect/snaps.h"

#include "model/angles.h"
#include "model/current_function.h"
#include "model/kinds/arc.h"
#include "model/kinds/circle.h"
#include "model/kinds/line.h"
#include "model/state.h"
#include "snapselect/snap_geometry.h"

#include <cmath>
#include <optional>

namespace pel {

namespace {

// The first point lands on the nearest point itself, and so do the points
// of the steps the function's record names; the others on the crossing with
// the line from the anchor.
bool takesNearestPoint(const AppState& s) {
    return s.cmd.step == 1 || currentRecord(s).snaps.objectNearestAt.has(s.cmd.step);
}

// Where the line through a and q meets an ellipse, among 1800 samples: the
// sample that best lies on the ray from a through q, then the best one well
// away from it, and of the two the one nearer the click.
PointF ellipseCrossing(AppState& s, const DrawingObject& o, PointF a, PointF q, PointF n) {
    const float aq = floatDistance(a, q);
    const SamplePair x = bestTwoSamples(s, ellipseFrame(o), 1800, visibleViewWidth(s), n, [&](int, PointF g) {
        const float ga = floatDistance(g, a), gq = floatDistance(g, q);
        return aq > ga ? std::fabs(aq - (ga + gq)) : std::fabs(ga - (aq + gq));
    });
    const PointF click{s.cmd.clickX, s.cmd.clickY};
    return x.second && floatDistance(click, *x.second) <= floatDistance(click, x.first) ? *x.second : x.first;
}

// The crossing of the line through a and q with the object found; n, the
// nearest point, where the two do not meet in one point (parallel lines, a
// line that misses the circle, q on a). Nothing for a point object.
std::optional<PointF> crossing(AppState& s, const DrawingObject& o, PointF a, PointF q, PointF n) {
    if (o.kind == Kind::Point) return std::nullopt;
    if (samePoint(a, q)) return n;
    std::optional<PointF> r;
    if (o.kind == Kind::Line) {
        const LineFields l{o};
        const PointF ls = l.start(), le = l.end();
        const double dx = static_cast<double>(q.x) - a.x, dy = static_cast<double>(q.y) - a.y;
        const double ex = static_cast<double>(le.x) - ls.x, ey = static_cast<double>(le.y) - ls.y;
        const double den = dx * ey - dy * ex;
        if (den != 0) {
            const double t = ((static_cast<double>(ls.x) - a.x) * ey - (static_cast<double>(ls.y) - a.y) * ex) / den;
            r = PointF{static_cast<float>(a.x + t * dx), static_cast<float>(a.y + t * dy)};
        }
    } else if (o.kind == Kind::Circle || o.kind == Kind::Arc) {
        // An arc is taken as its whole circle, kept in the same fields.
        const CircleFields circle{o};
        const PointF m = circle.centre();
        const PointF u = unitToward(a, q);
        const double rad = circle.radius();
        if (samePoint(a, m)) {
            r = along(m, u, rad);
        } else {
            const PointF f = footOnLine(m, a, u);
            const double off = floatDistance(m, f);
            const double h2 = rad * rad - off * off;
            if (h2 >= 0) {
                const double h = std::sqrt(h2);
                const PointF i1 = along(f, u, -h), i2 = along(f, u, h);
                const float d1 = floatDistance(q, i1), d2 = floatDistance(q, i2);
                r = d1 < d2 ? i1 : d2 < d1 ? i2 : n;
            }
        }
    } else if (o.kind == Kind::Ellipse) {
        r = ellipseCrossing(s, o, a, q, n);
    }
    return r && usablePoint(*r) ? *r : n;
}

} // namespace

void snapObject(AppState& s) {
    CommandState& c = s.cmd;
    c.pointSnapped = 1;
    s.ui.parkedSnapCode.clear();
    const std::optional<Nearest> found = searchWithinAperture(
        s, {SearchKind::Lines | SearchKind::Circles | SearchKind::Arcs | SearchKind::Ellipses | SearchKind::Points,
            std::nullopt});
    if (!found) return;
    const DrawingObject& o = s.objects[found->row];
    if (takesNearestPoint(s)) {
        writeSnapped(s, found->point);
    } else if (auto r = crossing(s, o, {c.anchorX, c.anchorY}, {c.cursorX, c.cursorY}, found->point)) {
        writeSnapped(s, *r);
    }
}

void snapPercentage(AppState& s) {
    CommandState& c = s.cmd;
    c.pointSnapped = 1;
    s.ui.parkedSnapCode.clear();
    const std::optional<Nearest> found =
        searchWithinAperture(s, {SearchKind::Lines | SearchKind::Circles | SearchKind::Arcs, SweepTest::WithMargin});
    if (!found) return;
    const DrawingObject& o = s.objects[found->row];
    const double f = s.settings.snapFraction;
    const PointF click{c.clickX, c.clickY};
    PointF r;
    if (o.kind == Kind::Line) {
        // Counted from the end nearer the click (the start on a tie).
        const LineFields l{o};
        const PointF a = l.start(), b = l.end();
        const double k = f * floatDistance(a, b);
        const PointF u = unitToward(a, b);
        r = floatDistance(click, a) <= floatDistance(click, b) ? along(a, u, k) : along(b, u, -k);
    } else if (o.kind == Kind::Circle) {
        // From the rightmost point, turning toward the half that was clicked.
        const CircleFields circle{o};
        const PointF m = circle.centre();
        const PointF top{m.x, m.y - circle.radius()}, bottom{m.x, m.y + circle.radius()};
        const double angle = floatDistance(click, top) <= floatDistance(click, bottom) ? f * TwoPi : TwoPi - f * TwoPi;
        r = pointAtAngle(m, circle.radius(), angle);
    } else {
        const ArcFields arc{o};
        double sweep = arc.endAngle() - arc.startAngle();
        if (sweep < 0) sweep += TwoPi;
        double angle;
        if (floatDistance(click, arc.start()) <= floatDistance(click, arc.end())) {
            angle = arc.startAngle() + f * sweep;
            if (angle > TwoPi) angle -= TwoPi;
        } else {
            angle = arc.endAngle() - f * sweep;
            if (angle < 0) angle += TwoPi;
        }
        r = pointAtAngle(arc.centre(), arc.radius(), angle);
    }
    writeSnapped(s, r);
}

} // namespace pel
