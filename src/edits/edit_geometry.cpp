// The point and angle helpers the transform edits share: a point at an angle and
// distance from another, and a text's end point.
#include "edits/edit_geometry.h"

#include "display/primitives.h"
#include "model/angles.h"
#include "model/records.h"

#include <cmath>

namespace pel {

PointF polarPoint(PointF b, double w, double a) {
    if (a > TwoPi) a -= TwoPi;
    if (a < 0) a += TwoPi;
    const double bx = b.x, by = b.y;
    double x, y;
    // NOLINTNEXTLINE(bugprone-branch-clone): the last case shares the first one's formula on purpose
    if (a > 0 && a < HalfPi) {
        x = bx + w * std::cos(a), y = by - w * std::sin(a);
    } else if (a == HalfPi) {
        x = bx, y = by - w;
    } else if (a > HalfPi && a < Pi) {
        const double r = Pi - a;
        x = bx - w * std::cos(r), y = by - w * std::sin(r);
    } else if (a == Pi) {
        x = bx - w, y = by;
    } else if (a > Pi && a < ThreeHalvesPi) {
        const double r = a - Pi;
        x = bx - w * std::cos(r), y = by + w * std::sin(r);
    } else if (a == ThreeHalvesPi) {
        x = bx, y = by + w;
    } else if (a > ThreeHalvesPi) {
        const double r = TwoPi - a;
        x = bx + w * std::cos(r), y = by + w * std::sin(r);
    } else if (a == 0) {
        x = bx + w, y = by;
    } else {
        // An angle more than a turn below zero: the plain formula, so that
        // the caller still gets a point on the circle.
        x = bx + w * std::cos(a), y = by - w * std::sin(a);
    }
    return {static_cast<float>(x), static_cast<float>(y)};
}

PointF textEndPoint(AppState& s, const DrawingObject& row, const std::string& text, PointF start, float h,
                    double directionDegrees) {
    const float width = measureTextWidth(s, row.fontName, h, text);
    return polarPoint(start, width, directionDegrees * RadiansPerDegree);
}

PointF textEndPoint(AppState& s, const DrawingObject& row, PointF start, float h, double directionDegrees) {
    return textEndPoint(s, row, row.text, start, h, directionDegrees);
}

} // namespace pel
