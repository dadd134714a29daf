// The geometry the cutting edits compute with: crossings of lines, circles and
// arcs, sweeps, and the points along and around them.
#include "edits/cut_kernels.h"

#include "model/angles.h"
#include "model/bounds.h"

#include <cmath>

namespace pel {

namespace {

float f(double v) { return static_cast<float>(v); }

bool soundPoint(PointF p) { return withinBound(p.x) && withinBound(p.y); }

// The point d along u from a.
PointF alongDirection(PointF a, Direction u, float d) {
    return {f(a.x + static_cast<double>(d) * u.x), f(a.y - static_cast<double>(d) * u.y)};
}

} // namespace

PointF radialPoint(PointF c, float r, PointF p) { return alongDirection(c, unitDirection(c, p), r); }

double ccwSweep(double a, double b) {
    double w = b - a;
    if (w < 0) w += TwoPi;
    return w;
}

// Going by way of p costs nothing extra when p is on the way and a full turn more when it is not.
// In degrees, from 0 to 90, p = 45 gives 90 against a sweep of 90, but p = 180 gives 180 + 270 =
// 450.
bool angleBetween(double s, double a, double p, double t, AngleSides sides) {
    const double sweep = ccwSweep(s, a);
    const double via = ccwSweep(s, p) + ccwSweep(p, a);
    if (sides == AngleSides::UpperOnly) return sweep + sweep * t >= via;
    return sweep - sweep * t < via && via < sweep + sweep * t;
}

std::optional<PointF> crossingPoint(PointF p1, PointF p2, PointF q1, PointF q2, bool shortGap) {
    // The corners of lines along the axes must meet exactly.
    if (p1.x == p2.x && q1.y == q2.y) return PointF{p1.x, q1.y};
    if (q1.x == q2.x && p1.y == p2.y) return PointF{q1.x, p1.y};
    const Direction u = unitDirection(p1, p2);
    const PointF f1 = perpendicularFoot(p1, u, q1), f2 = perpendicularFoot(p1, u, q2);
    const float w = cutDistance(f2, f1);
    // For a P 100 long, feet less than 0.1 apart count as one point.
    if (shortGap && f(0.001 * cutDistance(p2, p1)) > w) return f1;
    const float h1 = cutDistance(q1, f1), h2 = cutDistance(q2, f2);
    // Both ends of Q are on P, and the share below would be 0 / 0.
    if (f(static_cast<double>(h1) + h2) == 0) return std::nullopt;
    const Direction v = unitDirection(f1, f2);
    // The two right triangles share the gap w in the ratio of their heights. With P along y = 0
    // and Q from (2, 3) to (6, -1), h1 = 3, h2 = 1 and w = 4, so the crossing lies 3 past the
    // first foot, at x = 5.
    const double share = static_cast<double>(w) * (static_cast<double>(h1) / (static_cast<double>(h1) + h2));
    const PointF x{f(f1.x + share * v.x), f(f1.y - share * v.y)};
    if (!soundPoint(x)) return std::nullopt;
    return x;
}

std::optional<Crossings> lineCircleIntersection(PointF a, Direction u, PointF c, float r) {
    const PointF foot = perpendicularFoot(a, u, c);
    const float h = cutDistance(c, foot);
    // Half the chord by Pythagoras: r = 5 and h = 3 put the crossings 4 either side of the foot. A
    // touching line gives the same point twice.
    const double under = static_cast<double>(r) * r - static_cast<double>(h) * h;
    // Written as a negation so that a NaN is refused as well.
    if (!(under >= 0)) return std::nullopt;
    const float root = f(std::sqrt(under));
    const Crossings x{alongDirection(foot, u, root), alongDirection(foot, u, -root)};
    if (!soundPoint(x.first) || !soundPoint(x.second)) return std::nullopt;
    return x;
}

std::optional<Crossings> circleCircleIntersection(PointF c1, float r1, PointF c2, float r2) {
    const float d = cutDistance(c2, c1);
    // Both are divisors in the cosine below.
    if (d == 0 || r1 == 0) return std::nullopt;
    const Direction u = unitDirection(c1, c2);
    const float cosine =
        f((static_cast<double>(r1) * r1 + static_cast<double>(d) * d - static_cast<double>(r2) * r2) / (2.0 * r1 * d));
    // Signed distance from c1 to the chord along u, negative when the chord lies behind c1. Radii
    // of 5 with centres 6 apart give a cosine of 0.6, p = 3 and h = 4. Circles apart or nested
    // give a cosine beyond 1 either way, so p outgrows r1 and the root is refused.
    const float p = f(static_cast<double>(cosine) * r1);
    const double under = static_cast<double>(r1) * r1 - static_cast<double>(p) * p;
    if (!(under >= 0)) return std::nullopt;
    const float h = f(std::sqrt(under));
    const PointF m = alongDirection(c1, u, p);
    // u turned a quarter to the left is (-u.y, u.x) with y up; on the screen the y part changes
    // sign, so both terms are subtracted.
    const Crossings x{{f(m.x - static_cast<double>(h) * u.y), f(m.y - static_cast<double>(h) * u.x)},
                      {f(m.x + static_cast<double>(h) * u.y), f(m.y + static_cast<double>(h) * u.x)}};
    if (!soundPoint(x.first) || !soundPoint(x.second)) return std::nullopt;
    return x;
}

PointF nearerOfTwo(PointF r, PointF i1, PointF i2) { return cutDistance(r, i2) < cutDistance(r, i1) ? i2 : i1; }

std::optional<ThreePointArc> cutArcThroughThreePoints(PointF p1, PointF p2, PointF p3) {
    // The angle at P1 comes from the foot of P2 on P1P3: its sine from the
    // foot's distance, its cosine from the sine, negative past a right angle.
    const float l12 = cutDistance(p1, p2);
    const Direction u12 = unitDirection(p1, p2), u13 = unitDirection(p1, p3);
    const PointF foot = perpendicularFoot(p1, u13, p2);
    const double sinA = static_cast<double>(cutDistance(p2, foot)) / l12;
    // Rounding can take the sine just above 1, which without the floor of 0 would give the root of
    // a negative number.
    double cosA = std::sqrt(std::fmax(0.0, 1 - sinA * sinA));
    // The sine is the same for an angle and its supplement; the sign of the dot product tells them
    // apart.
    if (static_cast<double>(u12.x) * u13.x + static_cast<double>(u12.y) * u13.y < 0) cosA = -cosA;
    return arcThroughThreePoints(p1, p2, p3, sideProbes(p1, p2), {sinA, cosA});
}

} // namespace pel
