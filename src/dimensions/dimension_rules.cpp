// The measuring rules every dimension kind shares, free of state: the dimension
// line's ends, the text's reading direction and place, the angle's arc.
#include "dimensions/dimension_rules.h"

#include "model/angles.h"
#include "model/kinds/angular_dimension.h"
#include "model/numbers.h"

#include <cmath>

namespace pel {

namespace {

// The upper-left corner of a dimension text stands this many arrow sizes
// off its line.
constexpr double TextLift = 1.75;

struct Dir {
    double x = 0, y = 0;
};

// Two coincident points have no direction: (0, 0), so that whatever is set
// off along it stays on the first point.
Dir unit(PointF p, PointF q) {
    const double dx = static_cast<double>(q.x) - p.x, dy = static_cast<double>(q.y) - p.y;
    const double len = std::sqrt(dx * dx + dy * dy);
    if (len == 0) return {};
    return {dx / len, dy / len};
}

PointF point(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }

double angleOr0(PointF c, PointF q) { return angleAbout(c, q).value_or(0.0); }

} // namespace

PointF dimensionTextPoint(PointF e1, PointF e2, int16_t flip, float textWidth, float arrowSize) {
    return centredTextPoint(e1, e2, flip, textWidth, TextLift * arrowSize);
}

PointF orthoFirstEnd(PointF m1, PointF a, PointF c) {
    if ((m1.x == a.x && m1.y == a.y) || (c.x == a.x && c.y == a.y)) return c;
    const Dir u = unit(a, c);
    const double h = std::fabs((static_cast<double>(m1.x) - a.x) * u.y - (static_cast<double>(m1.y) - a.y) * u.x);
    // The direction turned a quarter turn clockwise as seen.
    const Dir w{-u.y, u.x};
    const PointF plus = point(c.x + h * w.x, c.y + h * w.y), minus = point(c.x - h * w.x, c.y - h * w.y);
    return distance(plus, m1) <= distance(minus, m1) ? plus : minus;
}

PointF chainedEnd(PointF e1, PointF e2, PointF c) {
    const Dir d = unit(e1, e2);
    const double along = (static_cast<double>(c.x) - e1.x) * d.x + (static_cast<double>(c.y) - e1.y) * d.y;
    return point(e1.x + along * d.x, e1.y + along * d.y);
}

AngleText angleText(double sweptRadians, int16_t angularDisplay) {
    AngleText out;
    const std::string places = formatPattern(sweptRadians * DegreesPerRadian, "#.000");
    out.zero = places == ".000";
    if (angularDisplay != 1) {
        out.text = places + DegreeSign;
        return out;
    }
    const DegreesMinutesSeconds dms = splitThreePlaceDegrees(places);
    out.dime1 = intText(dms.degrees) + DegreeSign;
    out.dime2 = intText(dms.minutes);
    out.dime3 = intText(dms.seconds);
    out.text = out.dime1 + " " + out.dime2 + "' " + out.dime3 + "\"";
    return out;
}

AngularArc angularArc(PointF v, PointF f1, PointF f2, float r, float a, int16_t style, double w, double h) {
    AngularArc out;
    auto ray = [&](PointF f) {
        const double dx = static_cast<double>(f.x) - v.x, dy = static_cast<double>(v.y) - f.y;
        const double len = std::sqrt(dx * dx + dy * dy);
        return len == 0 ? Dir{} : Dir{dx / len, dy / len};
    };
    const Dir u1 = ray(f1), u2 = ray(f2);
    // Where the arc meets each ray, and for closed heads their bases: one
    // arrow size along the arc's tangent toward the other ray.
    const double t1x = v.x + r * u1.x, t1y = v.y - r * u1.y;
    const double t2x = v.x + r * u2.x, t2y = v.y - r * u2.y;
    PointF from = point(t1x, t1y), to = point(t2x, t2y);
    if (style == 1) {
        from = point(t1x - a * u1.y, t1y - a * u1.x);
        to = point(t2x + a * u2.y, t2y + a * u2.x);
    }
    out.startAngle = angleOr0(v, from);
    out.endAngle = angleOr0(v, to);
    out.startPoint = from;

    const double d = r + 1.5 * a;
    const double qx = v.x + d * std::cos(w), qy = v.y - d * std::sin(w);
    const double len = std::sqrt((qx - v.x) * (qx - v.x) + (v.y - qy) * (v.y - qy));
    const double ex = len == 0 ? 0 : (qx - v.x) / len, ey = len == 0 ? 0 : (v.y - qy) / len;
    out.textPoint = point(qx - ey * h, qy - ex * h);
    out.textDirection = w - HalfPi;
    if (out.textDirection < 0) out.textDirection += TwoPi;
    return out;
}

double restyleAngularArc(DrawingObject& copy, int16_t newStyle) {
    const AngularDimensionFields dim{copy};
    const int16_t old = dim.arrowStyle();
    dim.arrowStyle() = newStyle;
    const bool opening = old == 1 && (newStyle == 2 || newStyle == 3);
    const bool closing = old > 1 && newStyle == 1;
    // An arc of no radius has no arrow angle: it stays as it is.
    if ((!opening && !closing) || dim.radius() == 0) return 0;
    const double big = dim.arrowSize();
    const double r = dim.radius();
    const double a = std::atan(big / r);
    const PointF start = dim.arcStart(), q1 = dim.firstRayPoint(), q2 = dim.secondRayPoint(), v = dim.vertex();
    const PointF q = distance(start, q2) >= distance(start, q1) ? q1 : q2;
    const double d = distance(v, q);
    const double c = d == 0 ? 0 : (static_cast<double>(q.x) - v.x) / d;
    const double s = d == 0 ? 0 : (static_cast<double>(v.y) - q.y) / d;
    double& startAngle = dim.startAngle();
    double& endAngle = dim.endAngle();
    if (opening) {
        startAngle -= a;
        if (startAngle < 0) startAngle += TwoPi;
        endAngle += a;
        if (endAngle > TwoPi) endAngle -= TwoPi;
        dim.arcStart() = PointF{static_cast<float>(v.x + r * c), static_cast<float>(v.y - r * s)};
    } else {
        endAngle -= a;
        if (endAngle < 0) endAngle += TwoPi;
        startAngle += a;
        if (startAngle > TwoPi) startAngle -= TwoPi;
        dim.arcStart() = PointF{static_cast<float>(v.x + r * c - big * s), static_cast<float>(v.y - r * s - big * c)};
    }
    return a;
}

} // namespace pel
