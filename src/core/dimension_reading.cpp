// Which way a dimension text reads along its line, and where a text of a given
// width stands centred on that line.
#include "core/dimension_reading.h"

#include "model/angles.h"

#include <cmath>

namespace pel {

namespace {

// Beyond these (91 and 271 degrees) a text would read from right to left, so
// it is turned round; the decimals are those dimensions have always used.
constexpr double TurnFrom = 1.5882496, TurnTo = 4.7298423;

} // namespace

TextReading readableTextAngle(PointF e1, PointF e2) {
    const std::optional<double> found = angleAbout(e1, e2);
    if (!found) return {};
    double a = *found;
    int16_t flip = 1;
    if (!(a < TurnFrom || a > TurnTo)) {
        flip = 2;
        a += Pi;
        if (a > TwoPi) a -= TwoPi;
    }
    return {a * DegreesPerRadian, flip};
}

PointF centredTextPoint(PointF e1, PointF e2, int16_t flip, float textWidth, double lift) {
    const PointF start = flip == 2 ? e2 : e1, other = flip == 2 ? e1 : e2;
    // Two coincident points have no direction: (0, 0), so the text stays on
    // the line's one point.
    const double dx = static_cast<double>(other.x) - start.x, dy = static_cast<double>(other.y) - start.y;
    const double len = std::sqrt(dx * dx + dy * dy);
    const double rx = len == 0 ? 0 : dx / len, ry = len == 0 ? 0 : dy / len;
    const double offset = distance(e1, e2) / 2 - static_cast<double>(textWidth) / 2;
    // Turned a quarter turn counter-clockwise as seen: above the line as it reads.
    const double upX = ry, upY = -rx;
    return {static_cast<float>(start.x + offset * rx + lift * upX),
            static_cast<float>(start.y + offset * ry + lift * upY)};
}

} // namespace pel
