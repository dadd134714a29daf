// The intersection snap: where the two lines, circles or arcs nearest the
// click cross. Two objects that do not cross in a point leave the click as
// it was.
#include "snapselect/snaps.h"

#include "model/kinds/circle.h"
#include "model/kinds/line.h"
#include "model/state.h"
#include "snapselect/snap_geometry.h"

#include <cmath>
#include <optional>

namespace pel {

namespace {

struct Pair {
    PointF x1, x2;
};

// Lines as unbounded lines. The feet of the second line's ends on the first
// and their signed distances from it give the crossing; a second line
// standing square on the first, and an upright line with a level one, are
// taken exactly.
std::optional<PointF> lineAndLine(const DrawingObject& row1, const DrawingObject& row2) {
    const LineFields l1{row1}, l2{row2};
    const PointF s1 = l1.start(), e1 = l1.end(), s2 = l2.start(), e2 = l2.end();
    const PointF u = unitToward(s1, e1);
    const PointF f1 = footOnLine(s2, s1, u), f2 = footOnLine(e2, s1, u);
    auto side = [&](PointF p) {
        return static_cast<float>((static_cast<double>(p.x) - s1.x) * u.y - (static_cast<double>(p.y) - s1.y) * u.x);
    };
    const float d1 = side(s2), d2 = side(e2);
    std::optional<PointF> x;
    if (d1 != d2) {
        const double k = static_cast<double>(d1) / (static_cast<double>(d1) - d2);
        x = PointF{static_cast<float>(f1.x + (static_cast<double>(f2.x) - f1.x) * k),
                   static_cast<float>(f1.y + (static_cast<double>(f2.y) - f1.y) * k)};
    }
    if (floatDistance(f1, f2) < 0.001f) x = f1;
    if (s1.x == e1.x && s2.y == e2.y) x = PointF{s1.x, s2.y};
    if (s2.x == e2.x && s1.y == e1.y) x = PointF{s2.x, s1.y};
    return x;
}

std::optional<Pair> lineAndCircle(const DrawingObject& line, const DrawingObject& circle) {
    const LineFields l{line};
    const CircleFields ci{circle};
    const PointF s = l.start(), m = ci.centre();
    const PointF u = unitToward(s, l.end());
    const double r = ci.radius();
    // A line from the centre crosses at a radius either way along it.
    if (r * 0.01 > floatDistance(s, m)) return Pair{along(m, u, r), along(m, u, -r)};
    const PointF f = footOnLine(m, s, u);
    const double h = floatDistance(m, f);
    const double k2 = r * r - h * h;
    if (k2 < 0) return std::nullopt; // the line misses the circle
    const double k = std::sqrt(k2);
    return Pair{along(f, u, k), along(f, u, -k)};
}

std::optional<Pair> circleAndCircle(const DrawingObject& row1, const DrawingObject& row2) {
    const CircleFields c1{row1}, c2{row2};
    const PointF m1 = c1.centre(), m2 = c2.centre();
    const double d = floatDistance(m1, m2);
    if (d == 0) return std::nullopt; // one centre: no crossing or no single one
    const double r1 = c1.radius(), r2 = c2.radius();
    const double a = (r1 * r1 + d * d - r2 * r2) / (2 * d);
    const double h2 = r1 * r1 - a * a;
    if (h2 < 0) return std::nullopt; // apart, or one inside the other
    const double h = std::sqrt(h2);
    const PointF u = unitToward(m1, m2), v{u.y, -u.x};
    const PointF base = along(m1, u, a);
    return Pair{along(base, v, h), along(base, v, -h)};
}

} // namespace

void snapIntersection(AppState& s) {
    CommandState& c = s.cmd;
    c.pointSnapped = 1;
    s.ui.parkedSnapCode.clear();
    const unsigned kinds = SearchKind::Lines | SearchKind::Circles | SearchKind::Arcs;
    const std::optional<Nearest> first = searchWithinAperture(s, {kinds, SweepTest::WithMargin});
    if (!first) return;
    // The next nearest: another row, and an arc strictly within its sweep.
    const std::optional<Nearest> second =
        searchWithinAperture(s, {kinds, SweepTest::NoMargin, first->row}, &CommandState::secondPickedIndex);
    if (!second) return;

    // Arcs count as their whole circles from here on: an arc row keeps its
    // circle in the fields a circle row does.
    const DrawingObject& o1 = s.objects[first->row];
    const DrawingObject& o2 = s.objects[second->row];
    const bool line1 = o1.kind == Kind::Line, line2 = o2.kind == Kind::Line;
    std::optional<PointF> result;
    if (line1 && line2) {
        result = lineAndLine(o1, o2);
    } else {
        const std::optional<Pair> two = line1   ? lineAndCircle(o1, o2)
                                        : line2 ? lineAndCircle(o2, o1)
                                                : circleAndCircle(o1, o2);
        if (two) {
            const PointF click{c.clickX, c.clickY};
            const float d1 = floatDistance(click, two->x1), d2 = floatDistance(click, two->x2);
            result = d1 < d2 ? two->x1 : d2 < d1 ? two->x2 : second->point;
        }
    }
    if (result) writeSnapped(s, *result);
}

} // namespace pel
