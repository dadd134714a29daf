// Points of the drawing plane and the rules every subsystem measures them by:
// distance, the angle of a point about a centre, the point at an angle on a
// circle and the middle angle of an arc. The drawing functions, the ortho
// aid and the snaps all use these, so what one stores the others meet
// exactly. Coordinates are single precision and compared exactly; angles are
// double precision with the constants of model/angles.h.
#pragma once

#include "model/plane_point.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <type_traits>

namespace pel {

// Distance between two points, in double precision. Inline: the edits
// measure every selected object several times over.
inline double distance(PointF a, PointF b) {
    const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

// a when `first`, else b, bit for bit and without a branch: where the choice
// follows the data (which side of a line, which quadrant) a branch is
// mispredicted about every other time once the rows outnumber what the
// processor can learn, and a large edit pays for it on every row.
template <typename T>
inline T choose(bool first, T a, T b) {
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, double>);
    using Bits = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
    const Bits m = Bits{0} - static_cast<Bits>(first);
    return std::bit_cast<T>((std::bit_cast<Bits>(a) & m) | (std::bit_cast<Bits>(b) & ~m));
}

// x with its sign turned when `negate`, without a branch.
inline double negatedIf(bool negate, double x) {
    return std::bit_cast<double>(std::bit_cast<uint64_t>(x) ^ (static_cast<uint64_t>(negate) << 63));
}

// The angle of q about c, counter-clockwise as seen on the screen (y grows
// downward), in [0, TwoPi). The four axis directions give exactly 0, HalfPi,
// Pi and ThreeHalvesPi. A point on the centre has no angle.
std::optional<double> angleAbout(PointF c, PointF q);

// The point at angle a on the circle of centre c and radius r; the four axis
// angles, when given exactly, give the exact points on the axes.
PointF pointAtAngle(PointF c, float r, double a);

// The angle halfway along the arc running counter-clockwise from a0 to a1.
double middleAngle(double a0, double a1);

} // namespace pel
