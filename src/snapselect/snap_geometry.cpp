// The nearness rules picking and every snap share: the search radii, the foot on a
// segment and the nearest point of a round object.
#include "snapselect/snap_geometry.h"

#include "core/layout.h"
#include "model/angles.h"
#include "model/bounds.h"
#include "model/kinds/arc.h"
#include "model/kinds/circle.h"
#include "model/kinds/ellipse.h"
#include "model/kinds/line.h"
#include "model/kinds/point.h"
#include "model/state.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace pel {

float visibleViewWidth(const AppState& s) { return s.platform.pic1->scale().width; }

float pickAperture(const AppState& s) {
    // Apertures across the drawing area, then one of them in drawing units.
    const float across = static_cast<float>(s.platform.pic1->pixelWidth() * TwipsPerPixel) / 540.0f;
    return visibleViewWidth(s) / across;
}

float floatDistance(PointF a, PointF b) { return static_cast<float>(distance(a, b)); }

bool samePoint(PointF a, PointF b) { return a.x == b.x && a.y == b.y; }

PointF along(PointF p, PointF u, double k) {
    return {static_cast<float>(p.x + k * u.x), static_cast<float>(p.y + k * u.y)};
}

PointF unitToward(PointF a, PointF b) {
    const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
    const float len = floatDistance(a, b);
    return {dx == 0 ? 0.0f : static_cast<float>(dx / len), dy == 0 ? 0.0f : static_cast<float>(dy / len)};
}

PointF footOnLine(PointF c, PointF a, PointF u) {
    // Projected rather than walked out and back: exact for a line along an
    // axis, so an ortho line ends exactly level with the point snapped to.
    const double along = (static_cast<double>(c.x) - a.x) * u.x + (static_cast<double>(c.y) - a.y) * u.y;
    return {static_cast<float>(a.x + along * u.x), static_cast<float>(a.y + along * u.y)};
}

std::optional<PointF> footOnSegment(PointF c, PointF a, PointF b) {
    const float len = floatDistance(a, b);
    const PointF f = footOnLine(c, a, unitToward(a, b));
    if (floatDistance(f, a) <= len && floatDistance(f, b) <= len) return f;
    return std::nullopt;
}

PointF nearestOnCircle(PointF c, PointF m, float r) {
    const PointF u = unitToward(m, c);
    return {static_cast<float>(m.x + static_cast<double>(r) * u.x),
            static_cast<float>(m.y + static_cast<double>(r) * u.y)};
}

bool withinSweep(PointF c, PointF centre, double start, double end, SweepTest test) {
    double sweep = end - start;
    if (sweep < 0 || (test == SweepTest::PickArc && sweep == 0)) sweep += TwoPi;
    const std::optional<double> theta = angleAbout(centre, c);
    if (!theta) return sweep > 0;
    double a = *theta - start;
    if (a < 0) a += TwoPi;
    double b = end - *theta;
    if (b < 0) b += TwoPi;
    // Inside the sweep a + b is the sweep, outside it a full turn more: the
    // margin only absorbs rounding.
    if (test == SweepTest::NoMargin) return a + b <= sweep;
    return sweep + sweep * 0.01 >= a + b;
}

EllipseFrame ellipseFrame(const DrawingObject& o) {
    const EllipseFields el{o};
    EllipseFrame e;
    e.m = el.centre();
    const PointF end = el.axisEnd();
    e.a = floatDistance(e.m, end);
    e.b = e.a * el.axisRatio();
    e.u = unitToward(e.m, end);
    e.v = {e.u.y, -e.u.x};
    return e;
}

PointF ellipsePoint(const EllipseFrame& e, double cosT, double sinT) {
    const double ac = e.a * cosT, bs = e.b * sinT;
    return {static_cast<float>(e.m.x + ac * e.u.x + bs * e.v.x), static_cast<float>(e.m.y + ac * e.u.y + bs * e.v.y)};
}

bool ellipseBeyond(const EllipseFrame& e, PointF c, float radius) {
    // Every sample lies within the larger semi-axis of the centre; the slack
    // covers the rounding of the samples, so passing over never changes what
    // a full search would find.
    const double reach = std::max(std::fabs(static_cast<double>(e.a)), std::fabs(static_cast<double>(e.b)));
    const double slack = 1e-5 * (reach + std::fabs(e.m.x) + std::fabs(e.m.y) + std::fabs(c.x) + std::fabs(c.y)) + 1e-3;
    return static_cast<double>(floatDistance(c, e.m)) - reach - slack > radius;
}

// A foot found on a segment lies in the segment's box, and the point of a
// circle nearest anything in the circle's box, up to rounding of a few units
// in the last place of the coordinates; the slack covers that many times
// over, so passing a row over never changes what a full search finds.
namespace {

double pickSlack(PointF a, PointF b, PointF c) {
    return 1e-5 *
               (std::fabs(a.x) + std::fabs(a.y) + std::fabs(b.x) + std::fabs(b.y) + std::fabs(c.x) + std::fabs(c.y)) +
           1e-3;
}

bool outsideBox(PointF c, double left, double top, double right, double bottom, double reach) {
    return c.x < left - reach || c.x > right + reach || c.y < top - reach || c.y > bottom + reach;
}

} // namespace

bool segmentBeyond(PointF c, PointF a, PointF b, float radius) {
    return outsideBox(c, std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y),
                      radius + pickSlack(a, b, c));
}

bool circleBeyond(PointF c, PointF m, float r, float radius) {
    const double reach = std::fabs(static_cast<double>(r));
    return outsideBox(c, m.x - reach, m.y - reach, m.x + reach, m.y + reach,
                      radius + pickSlack(m, {static_cast<float>(reach), 0}, c));
}

namespace {

struct Table {
    std::vector<double> cosT, sinT;
    template <typename F>
    Table(int n, F angle) {
        for (int k = 0; k <= n; ++k) {
            cosT.push_back(std::cos(angle(k)));
            sinT.push_back(std::sin(angle(k)));
        }
    }
};

} // namespace

SampleTable samplesOfTurn(int n) {
    static const Table t180(180, [](int k) { return k * TwoPi / 180; });
    static const Table t1800(1800, [](int k) { return k * TwoPi / 1800; });
    // Picking steps ten degrees at a time, turned into radians by its own
    // factor.
    static const Table t36(36, [](int k) { return 10 * k * RadiansPerDegree; });
    const Table& t = n == 36 ? t36 : n == 180 ? t180 : t1800;
    return {n, t.cosT.data(), t.sinT.data()};
}

namespace {

// The search's best so far: the row and point nearest the click, its
// distance kept in the command state's best pick distance.
struct NearestSoFar {
    CommandState& c;
    PointF click;
    Nearest found;
    void offer(int32_t r, PointF p) {
        const float d = floatDistance(click, p);
        if (!(d <= c.bestPickDistance)) return;
        c.bestPickDistance = d;
        found = {r, p};
    }
    // A row whose box lies farther than the best so far is passed over.
    float reach() const { return c.bestPickDistance; }
};

// One step for each kind a search may take, each in its own routine that the
// walk over every row inlines.
inline void offerLine(NearestSoFar& n, const NearestSearch& how, int32_t r, const DrawingObject& o) {
    const LineFields l{o};
    if (how.passOver && segmentBeyond(n.click, l.start(), l.end(), n.reach())) return;
    if (auto f = footOnSegment(n.click, l.start(), l.end())) n.offer(r, *f);
}

inline void offerCircle(NearestSoFar& n, const NearestSearch& how, int32_t r, const DrawingObject& o) {
    const CircleFields ci{o};
    if (how.passOver && circleBeyond(n.click, ci.centre(), ci.radius(), n.reach())) return;
    n.offer(r, nearestOnCircle(n.click, ci.centre(), ci.radius()));
}

inline void offerArc(NearestSoFar& n, const NearestSearch& how, int32_t r, const DrawingObject& o) {
    const ArcFields a{o};
    if (how.passOver && circleBeyond(n.click, a.centre(), a.radius(), n.reach())) return;
    if (how.arcSweep && !withinSweep(n.click, a.centre(), a.startAngle(), a.endAngle(), *how.arcSweep)) return;
    n.offer(r, nearestOnCircle(n.click, a.centre(), a.radius()));
}

inline void offerEllipse(NearestSoFar& n, const NearestSearch& how, int32_t r, const DrawingObject& o) {
    const EllipseFrame e = ellipseFrame(o);
    if (how.passOver && ellipseBeyond(e, n.click, n.reach())) return;
    const SampleTable t = samplesOfTurn(180);
    for (int k = 0; k < t.n; ++k) n.offer(r, ellipsePoint(e, t.cosT[k], t.sinT[k]));
}

inline void offerRow(NearestSoFar& n, const NearestSearch& how, int32_t r, const DrawingObject& o) {
    switch (o.kind) {
    case Kind::Line:
        if (how.kinds & SearchKind::Lines) offerLine(n, how, r, o);
        break;
    case Kind::Circle:
        if (how.kinds & SearchKind::Circles) offerCircle(n, how, r, o);
        break;
    case Kind::Arc:
        if (how.kinds & SearchKind::Arcs) offerArc(n, how, r, o);
        break;
    case Kind::Ellipse:
        if (how.kinds & SearchKind::Ellipses) offerEllipse(n, how, r, o);
        break;
    case Kind::Point:
        if (how.kinds & SearchKind::Points) n.offer(r, PointFields{o}.position());
        break;
    default: break;
    }
}

} // namespace

Nearest searchNearest(AppState& s, const NearestSearch& how) {
    NearestSoFar n{s.cmd, {s.cmd.clickX, s.cmd.clickY}, {}};
    for (int32_t r = 1; r < s.objects.nextObjectIndex; ++r) {
        const DrawingObject& o = s.objects[r];
        if (r == how.skipRow || !o.visible()) continue;
        offerRow(n, how, r, o);
    }
    return n.found;
}

SamplePair bestTwoSamples(AppState& s, const EllipseFrame& e, int n, float bound, PointF fallback,
                          const std::function<float(int k, PointF p)>& defect) {
    const SampleTable t = samplesOfTurn(n);
    auto pass = [&](const std::optional<PointF>& awayFrom) {
        std::optional<PointF> kept;
        s.cmd.bestPickDistance = bound;
        for (int k = 1; k <= n; ++k) {
            const PointF p = ellipsePoint(e, t.cosT[k], t.sinT[k]);
            if (awayFrom && !(floatDistance(p, *awayFrom) >= e.a / 20)) continue;
            const float d = defect(k, p);
            if (d <= s.cmd.bestPickDistance) {
                s.cmd.bestPickDistance = d;
                kept = p;
            }
        }
        return kept;
    };
    const PointF first = pass(std::nullopt).value_or(fallback);
    return {first, pass(first)};
}

std::optional<Nearest> searchWithinAperture(AppState& s, const NearestSearch& how, int32_t CommandState::*found) {
    CommandState& c = s.cmd;
    const float aperture = pickAperture(s);
    c.bestPickDistance = aperture;
    const Nearest n = searchNearest(s, how);
    if (n.row != -1) c.*found = n.row;
    if (c.bestPickDistance == aperture) return std::nullopt;
    return n;
}

bool usablePoint(PointF p) { return withinBound(p.x) && withinBound(p.y); }

void writeSnapped(AppState& s, PointF p) {
    if (!usablePoint(p)) return;
    CommandState& c = s.cmd;
    if (c.step == 1) {
        c.anchorX = p.x;
        c.anchorY = p.y;
    } else if (c.step >= 2) {
        c.cursorX = p.x;
        c.cursorY = p.y;
    }
}

PointF projectOntoLine(PointF p, PointF a, PointF q) {
    const PointF u = unitToward(a, q);
    if (u.x == 0 && u.y == 0) return a;
    return footOnLine(p, a, u);
}

} // namespace pel
