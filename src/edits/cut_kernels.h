// The geometry the cutting edits (Break, Trim, Fillet, Intersection Trim,
// Stretch, Move Dimension Text) compute with. Coordinates, distances, feet,
// crossings and unit vectors are single precision, each named value worked
// out in double and stored as float; angles are double precision with the
// decimal turns of model/angles.h. Several tests here compare exactly on
// purpose: which piece a user gets depends on it.
//
// Three of the kernels are the plane's own (core/plane.h) and are not
// repeated here: the angle of a point about a centre is angleAbout (no angle
// for the centre itself), the point at an angle on a circle is pointAtAngle
// (exact only on the four axis angles; not the transform edits' polarPoint,
// which brings the angle into one turn first), and the middle angle of an arc
// is middleAngle.
#pragma once

#include "core/plane.h"
#include "geometry/arc_geometry.h"

#include <optional>

namespace pel {

// A unit vector whose y component points up, as seen on the screen: the
// point d along it from a is (a.x + d x, a.y - d y).
struct Direction {
    float x = 0, y = 0;
};

// Two crossing points; which is which each kernel says.
struct Crossings {
    PointF first, second;
};

// Distance rounded to single precision, as the cutting edits keep it.
inline float cutDistance(PointF a, PointF b) { return static_cast<float>(distance(a, b)); }

// The direction, the foot and the between test are inline: the edits
// apply them to every selected object.

// The direction from a to b; (0, 0) for a segment of no length.
inline Direction unitDirection(PointF a, PointF b) {
    const float len = cutDistance(a, b);
    if (len == 0) return {};
    return {static_cast<float>((static_cast<double>(b.x) - a.x) / len),
            static_cast<float>((static_cast<double>(a.y) - b.y) / len)};
}

// The point of the circle (c, r) on the ray from c through p; c itself when
// p is c.
PointF radialPoint(PointF c, float r, PointF p);

// The foot of the perpendicular from q on the infinite line through a along
// u, found from distances alone; a itself when q is a.
inline PointF perpendicularFoot(PointF a, Direction u, PointF q) {
    const float d = cutDistance(q, a);
    if (d == 0) return a;
    // The point of the line as far from a as q, on u's side.
    const PointF level{static_cast<float>(a.x + static_cast<double>(d) * u.x),
                       static_cast<float>(a.y - static_cast<double>(d) * u.y)};
    const float e = cutDistance(q, level);
    const float t = static_cast<float>(static_cast<double>(e) * ((static_cast<double>(e) / 2) / d));
    return {static_cast<float>(level.x - static_cast<double>(t) * u.x),
            static_cast<float>(level.y + static_cast<double>(t) * u.y)};
}

// The counter-clockwise angle from a to b: b - a, plus one full turn when
// that is negative. Equal angles give 0, never a full turn.
double ccwSweep(double a, double b);

// Whether p lies between a and b: |p - a| + |b - p| strictly within the
// relative tolerance t of |b - a|, the sum and both bounds in single
// precision.
inline bool pointBetween(PointF a, PointF b, PointF p, double t) {
    const float len = cutDistance(a, b);
    const float via = static_cast<float>(static_cast<double>(cutDistance(p, a)) + cutDistance(b, p));
    const float low = static_cast<float>(len - len * t), high = static_cast<float>(len + len * t);
    return low < via && via < high;
}

// Whether the angle p lies on the counter-clockwise way from s to a, within
// the relative tolerance t. Both sides is Fillet's test (strict); the upper
// side alone, S + S t >= D, is Trim's pick.
enum class AngleSides { Both, UpperOnly };
bool angleBetween(double s, double a, double p, double t, AngleSides sides = AngleSides::Both);

// The crossing of the infinite lines P (p1 to p2) and Q (q1 to q2), found on
// P from the feet of Q's ends by similar triangles. It is the crossing only
// when q1 and q2 lie on opposite sides of P (or on it); on one side it is a
// point between the feet, and parallel lines give the feet's midpoint. A
// vertical P with a horizontal Q, or a vertical Q with a horizontal P, gives
// the exact corner. With shortGap (Intersection Trim) a gap between the feet
// below a thousandth of P's length gives the first foot. Nothing when Q lies
// on P or the result is no finite point within the coordinate bound.
std::optional<PointF> crossingPoint(PointF p1, PointF p2, PointF q1, PointF q2, bool shortGap = false);

// The crossings of the line (a, u) with the circle (c, r): `first` from the
// foot of c in the direction of u, `second` against it. Nothing when the
// line misses the circle or the result is no finite point within the
// coordinate bound.
std::optional<Crossings> lineCircleIntersection(PointF a, Direction u, PointF c, float r);

// The crossings of the circles (c1, r1) and (c2, r2): `first` on the left of
// the direction from c1 to c2 as seen on the screen, `second` on the right.
// Nothing for circles apart, nested or concentric, a radius of 0, or a
// result that is no finite point within the coordinate bound.
std::optional<Crossings> circleCircleIntersection(PointF c1, float r1, PointF c2, float r2);

// The one of i1 and i2 nearer to r; i1 at equal distances.
PointF nearerOfTwo(PointF r, PointF i1, PointF i2);

// The arc through the end point p1, a point between the ends (the middle
// point) p2 and the other end p3, running counter-clockwise from startAngle
// to endAngle through p2; its angle at p1 is found from the foot of p2 on
// p1p3. Nothing when the three define no arc within the coordinate bound.
std::optional<ThreePointArc> cutArcThroughThreePoints(PointF p1, PointF p2, PointF p3);

} // namespace pel
