// The drawing plane's shared rules: the angle of a point about a centre, the point
// at an angle and distance, and the angle halfway between two.
#include "core/plane.h"

#include "model/angles.h"

#include <cmath>

namespace pel {

std::optional<double> angleAbout(PointF c, PointF q) {
    // The tests compare the single-precision coordinates exactly, in this
    // order; the arithmetic is double.
    const double cx = c.x, cy = c.y, qx = q.x, qy = q.y;
    // Off the axes, as nearly every point is (so the test is predicted), the
    // quadrant is taken by arithmetic rather than branches (see choose): the
    // turn from the quadrant's base is atan of the same positive quotient
    // each test below divides, added or taken away, so the bits are the same.
    const bool offAxes = (c.x != q.x) & (c.y != q.y) & (c.x == c.x) & (c.y == c.y) & (q.x == q.x) & (q.y == q.y);
    if (offAxes) {
        const bool left = c.x > q.x, right = !left, below = c.y < q.y;
        const double t = std::atan(std::abs(cy - qy) / std::abs(qx - cx));
        const double base = static_cast<double>(left) * Pi + static_cast<double>(right & below) * TwoPi;
        // Taken away in the second and fourth quadrants.
        return base + negatedIf(left != below, t);
    }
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

} // namespace pel
