#include "geometry/arc_geometry.h"

#include "model/angles.h"
#include "model/bounds.h"

#include <cmath>

namespace pel {

std::optional<double> angleAbout(PointF c, PointF q) {
    // The tests compare the single-precision coordinates exactly, in this
    // order; the arithmetic is double.
    const double cx = c.x, cy = c.y, qx = q.x, qy = q.y;
    if (c.x < q.x && c.y > q.y) return std::atan((cy - qy) / (qx - cx));
    if (c.x == q.x && c.y > q.y) return HalfPi;
    if (c.x > q.x && c.y > q.y) return Pi - std::atan((cy - qy) / (cx - qx));
    if (c.x > q.x && c.y == q.y) return Pi;
    if (c.x > q.x && c.y < q.y) return std::atan((qy - cy) / (cx - qx)) + Pi;
    if (c.x == q.x && c.y < q.y) return ThreeHalvesPi;
    if (c.x < q.x && c.y < q.y) return TwoPi - std::atan((qy - cy) / (qx - cx));
    if (c.x < q.x && c.y == q.y) return 0.0;
    return std::nullopt;
}

PointF pointAtAngle(PointF c, float r, double a) {
    // cos and sin of the decimal quarter turns are not exactly 0 or 1; the
    // points on the axes must be exact so that snaps meet them.
    if (a == 0) return {c.x + r, c.y};
    if (a == HalfPi) return {c.x, c.y - r};
    if (a == Pi) return {c.x - r, c.y};
    if (a == ThreeHalvesPi) return {c.x, c.y + r};
    return {static_cast<float>(c.x + r * std::cos(a)), static_cast<float>(c.y - r * std::sin(a))};
}

double middleAngle(double a0, double a1) {
    double sweep = a1 - a0;
    if (sweep < 0) sweep += TwoPi;
    double m = a0 + sweep / 2;
    if (m > TwoPi) m -= TwoPi;
    return m;
}

double distance(PointF a, PointF b) {
    const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

SideProbes sideProbes(PointF p1, PointF p2, double dist) {
    const double d12 = distance(p1, p2);
    const double c = (static_cast<double>(p2.x) - p1.x) / d12;
    const double s = (static_cast<double>(p1.y) - p2.y) / d12;
    const double mx = (static_cast<double>(p1.x) + p2.x) / 2, my = (static_cast<double>(p1.y) + p2.y) / 2;
    return {{static_cast<float>(mx + dist * s), static_cast<float>(my + dist * c)},
            {static_cast<float>(mx - dist * s), static_cast<float>(my - dist * c)}};
}

SideProbes sideProbes(PointF p1, PointF p2) { return sideProbes(p1, p2, distance(p1, p2)); }

std::optional<ThreePointArc> arcThroughThreePoints(PointF p1, PointF p2, PointF p3, const SideProbes& probes) {
    const double d5 = distance(p3, probes.right), d7 = distance(p3, probes.left);
    // Equally far from both probes: p3 lies on the line p1p2, or the probes
    // are no probes. There is no arc.
    if (!(d5 < d7) && !(d7 < d5)) return std::nullopt;
    const bool right = d5 < d7;

    const double d12 = distance(p1, p2), d13 = distance(p1, p3);
    if (d12 == 0 || d13 == 0) return std::nullopt;
    const double ux = (static_cast<double>(p2.x) - p1.x), uy = (static_cast<double>(p2.y) - p1.y);
    const double vx = (static_cast<double>(p3.x) - p1.x), vy = (static_cast<double>(p3.y) - p1.y);
    const double cosA = (ux * vx + uy * vy) / (d12 * d13);
    const double sinA = std::fabs(ux * vy - uy * vx) / (d12 * d13);
    if (sinA == 0) return std::nullopt;
    const double t = (d13 / 2 - (d12 / 2) * cosA) / sinA;

    // The unit normal of p1 -> p2 toward the side of p3.
    double nx = -uy / d12, ny = ux / d12; // to the right as seen on the screen
    if (!right) {
        nx = -nx;
        ny = -ny;
    }
    const double mx = (static_cast<double>(p1.x) + p2.x) / 2, my = (static_cast<double>(p1.y) + p2.y) / 2;
    const double cx = mx + t * nx, cy = my + t * ny;
    if (!withinBound(cx) || !withinBound(cy)) return std::nullopt;

    ThreePointArc arc;
    arc.centre = {static_cast<float>(cx), static_cast<float>(cy)};
    const double r = distance(arc.centre, p1);
    if (!withinBound(r) || r == 0) return std::nullopt;
    arc.radius = static_cast<float>(r);
    const std::optional<double> last = angleAbout(arc.centre, p3);
    const std::optional<double> first = angleAbout(arc.centre, p1);
    if (!last || !first) return std::nullopt;
    arc.angleOfLast = *last;
    arc.angleOfFirst = *first;
    arc.startAngle = right ? *last : *first;
    arc.endAngle = right ? *first : *last;
    arc.chordMiddle = {static_cast<float>(mx), static_cast<float>(my)};
    return arc;
}

} // namespace pel
