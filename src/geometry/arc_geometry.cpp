// The geometry the arc and circle functions share: the side probes of a chord and
// the arc through three points.
#include "geometry/arc_geometry.h"

#include "model/angles.h"
#include "model/bounds.h"

#include <cmath>

namespace pel {

// Builds the circle through three points from the chord p1p2 and the angle at p1, and picks the
// arc's direction by testing which side probe of the chord lies nearer to p3. The shorter
// overloads fill in the probe distance, the probes or the angle, and all end in the overload
// taking an AngleAtFirst. Sums run in double precision and are narrowed to float for the results.
// If p1 equals p2 the probes come from a division by zero and are unusable, which the arc
// functions answer with nothing.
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
    const double d12 = distance(p1, p2), d13 = distance(p1, p3);
    if (d12 == 0 || d13 == 0) return std::nullopt;
    const double ux = (static_cast<double>(p2.x) - p1.x), uy = (static_cast<double>(p2.y) - p1.y);
    const double vx = (static_cast<double>(p3.x) - p1.x), vy = (static_cast<double>(p3.y) - p1.y);
    const double cosA = (ux * vx + uy * vy) / (d12 * d13);
    // The absolute value drops the turning direction; from here on only the probes tell which side
    // p3 is on.
    const double sinA = std::fabs(ux * vy - uy * vx) / (d12 * d13);
    return arcThroughThreePoints(p1, p2, p3, probes, {sinA, cosA});
}

std::optional<ThreePointArc> arcThroughThreePoints(PointF p1, PointF p2, PointF p3) {
    return arcThroughThreePoints(p1, p2, p3, sideProbes(p1, p2));
}

std::optional<ThreePointArc> arcThroughThreePoints(PointF p1, PointF p2, PointF p3, const SideProbes& probes,
                                                   AngleAtFirst angle) {
    const double d5 = distance(p3, probes.right), d7 = distance(p3, probes.left);
    // Equally far from both probes: p3 lies on the line p1p2, or the probes
    // are no probes. There is no arc.
    if (!(d5 < d7) && !(d7 < d5)) return std::nullopt;
    const bool right = d5 < d7;

    const double d12 = distance(p1, p2), d13 = distance(p1, p3);
    if (d12 == 0 || d13 == 0) return std::nullopt;
    const double sinA = angle.sinA, cosA = angle.cosA;
    if (!(sinA != 0)) return std::nullopt;
    const double ux = (static_cast<double>(p2.x) - p1.x), uy = (static_cast<double>(p2.y) - p1.y);
    // Signed distance of the centre from the chord's midpoint, positive toward p3. For (0,0),
    // (10,0), (5,1) it is -12: the centre (5,-12) lies across the chord from p3, with radius 13.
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
    // Measured from the centre after its rounding to float, so that radius and stored centre agree
    // at p1.
    const double r = distance(arc.centre, p1);
    if (!withinBound(r) || r == 0) return std::nullopt;
    arc.radius = static_cast<float>(r);
    const std::optional<double> last = angleAbout(arc.centre, p3);
    const std::optional<double> first = angleAbout(arc.centre, p1);
    if (!last || !first) return std::nullopt;
    arc.angleOfLast = *last;
    arc.angleOfFirst = *first;
    // The arc must run counter-clockwise through p2, so with p3 on the right it starts at p3 and
    // ends at p1.
    arc.startAngle = right ? *last : *first;
    arc.endAngle = right ? *first : *last;
    arc.chordMiddle = {static_cast<float>(mx), static_cast<float>(my)};
    return arc;
}

} // namespace pel
