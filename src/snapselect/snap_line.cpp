// The perpendicular and tangent snaps: they end the line being drawn square
// on, or touching, the object nearest the click, at the steps the function's
// record gives them.
#include "snapselect/snaps.h"

#include "model/current_function.h"
#include "model/kinds/circle.h"
#include "model/kinds/line.h"
#include "model/state.h"
#include "snapselect/snap_geometry.h"

#include <cmath>
#include <optional>

namespace pel {

namespace {

// Of two points the one nearer the click; n, the object's nearest point,
// when the click is equally far from both.
PointF nearerClick(const CommandState& c, PointF x1, PointF x2, PointF n) {
    const PointF click{c.clickX, c.clickY};
    const float d1 = floatDistance(click, x1), d2 = floatDistance(click, x2);
    return d1 < d2 ? x1 : d2 < d1 ? x2 : n;
}

void writeCurrentPoint(AppState& s, PointF p) {
    if (!usablePoint(p)) return;
    s.cmd.cursorX = p.x;
    s.cmd.cursorY = p.y;
}

bool insideEllipse(const EllipseFrame& e, PointF p) {
    if (e.a == 0 || e.b == 0) return false;
    const double dx = static_cast<double>(p.x) - e.m.x, dy = static_cast<double>(p.y) - e.m.y;
    const double along1 = (dx * e.u.x + dy * e.u.y) / e.a, along2 = (dx * e.v.x + dy * e.v.y) / e.b;
    return along1 * along1 + along2 * along2 < 1;
}

// The points of contact on an ellipse, among its samples: where the chord to
// the previous sample points straight at the anchor, then the best such place
// well away from the first; of the two the one nearer the click.
PointF ellipseTangent(AppState& s, const DrawingObject& o, PointF a, PointF n) {
    const EllipseFrame e = ellipseFrame(o);
    // From inside, no line from the anchor touches the ellipse.
    if (insideEllipse(e, a)) return n;
    const SampleTable t = samplesOfTurn(180);
    const SamplePair contact = bestTwoSamples(s, e, t.n, floatDistance(a, e.m), n, [&](int k, PointF p) {
        const PointF prev = ellipsePoint(e, t.cosT[k - 1], t.sinT[k - 1]);
        const float toward = std::fabs(floatDistance(p, a) - floatDistance(prev, a));
        return std::fabs(toward - floatDistance(p, prev));
    });
    const PointF click{s.cmd.clickX, s.cmd.clickY};
    const PointF t1 = contact.first;
    return contact.second && !(floatDistance(click, t1) <= floatDistance(click, *contact.second)) ? *contact.second
                                                                                                  : t1;
}

// The two points of contact on a circle from the anchor; n when the anchor
// lies inside the circle, on it or on its centre, where no two tangents
// exist.
PointF circleTangent(const CommandState& c, PointF a, PointF m, double r, PointF n) {
    const double d = floatDistance(a, m);
    if (!(d > r) || r <= 0) return n;
    const double t = std::sqrt(d * d - r * r);
    const double cosine = (r * r + d * d - t * t) / (2 * r * d);
    const double e = cosine * r;
    const double h2 = r * r - e * e;
    if (h2 < 0) return n;
    const double h = std::sqrt(h2);
    const PointF u = unitToward(m, a), v{u.y, -u.x};
    const PointF base = along(m, u, e);
    return nearerClick(c, along(base, v, h), along(base, v, -h), n);
}

} // namespace

void snapPerpendicular(AppState& s) {
    CommandState& c = s.cmd;
    s.ui.parkedSnapCode.clear();
    if (!currentRecord(s).snaps.perpendicularAt.has(c.step)) return;
    const std::optional<Nearest> found =
        searchWithinAperture(s, {SearchKind::Lines | SearchKind::Circles | SearchKind::Arcs, std::nullopt});
    if (!found) return;
    const DrawingObject& o = s.objects[found->row];
    const PointF a{c.anchorX, c.anchorY};
    if (o.kind == Kind::Line) {
        const LineFields l{o};
        writeCurrentPoint(s, footOnLine(a, l.start(), unitToward(l.start(), l.end())));
        return;
    }
    // An arc is taken as its whole circle, kept in the same fields.
    const CircleFields circle{o};
    const PointF m = circle.centre();
    if (samePoint(a, m)) {
        // From the centre: a radius toward the (squared) click.
        writeCurrentPoint(s, along(m, unitToward(a, {c.cursorX, c.cursorY}), circle.radius()));
        return;
    }
    const PointF u = unitToward(m, a);
    writeCurrentPoint(s, nearerClick(c, along(m, u, circle.radius()), along(m, u, -circle.radius()), found->point));
}

void snapTangent(AppState& s) {
    CommandState& c = s.cmd;
    s.ui.parkedSnapCode.clear();
    if (!currentRecord(s).snaps.tangentAt.has(c.step)) return;
    const std::optional<Nearest> found =
        searchWithinAperture(s, {SearchKind::Circles | SearchKind::Arcs | SearchKind::Ellipses, std::nullopt});
    if (!found) return;
    const DrawingObject& o = s.objects[found->row];
    const PointF a{c.anchorX, c.anchorY};
    if (o.kind == Kind::Ellipse) writeCurrentPoint(s, ellipseTangent(s, o, a, found->point));
    else writeCurrentPoint(s, circleTangent(c, a, CircleFields{o}.centre(), CircleFields{o}.radius(), found->point));
}

} // namespace pel
