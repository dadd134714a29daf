// Dimensions and leaders as the file carries them: already exploded into
// LINE entities and one TEXT each, ahead of every other entity.
#include "dxf/dxf_writer.h"

#include "model/angles.h"
#include "model/kinds/angular_dimension.h"
#include "model/kinds/dimension_text.h"
#include "model/kinds/leader.h"
#include "model/kinds/ortho_dimension.h"
#include "model/kinds/radial_dimension.h"
#include "model/state.h"

#include <cmath>

namespace pel::dxf {

namespace {

Point at(PointF p) { return {p.x, p.y}; }
Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
Point operator*(double k, Point a) { return {k * a.x, k * a.y}; }

// The unit vector along b - a in drawing orientation; coincident points give
// the zero vector, so whatever is built on it collapses onto its base.
Point unit(Point a, Point b) {
    const double dx = static_cast<float>(b.x - a.x), dy = static_cast<float>(b.y - a.y);
    const double len = std::sqrt(dx * dx + dy * dy);
    // Without this test a zero length would divide 0 by 0, and the NaN would reach each coordinate
    // built on the result.
    if (len == 0) return {0, 0};
    return {dx / len, dy / len};
}

// A quarter turn counter-clockwise as seen on the screen (y downward).
Point normal(Point d) { return {d.y, -d.x}; }

double length(Point a, Point b) {
    const double dx = static_cast<float>(b.x - a.x), dy = static_cast<float>(b.y - a.y);
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace

// Takes its row and style from `current_` and `style_`, so `dimensions()` must have set both
// before a line is written. The ends are narrowed to float only here; the geometry before it is
// worked out in double.
void Writer::lineEntity(Point a, Point b) {
    const DrawingObject& o = *current_;
    entityStart("LINE", o, style_.lineType, style_.colour);
    out_.number(10, fileX(static_cast<float>(a.x)));
    out_.number(20, fileY(static_cast<float>(a.y)));
    out_.pair(30, "0.0");
    out_.number(11, fileX(static_cast<float>(b.x)));
    out_.number(21, fileY(static_cast<float>(b.y)));
    out_.pair(31, "0.0");
}

void Writer::dimensionText(double angleDegrees) {
    const DrawingObject& o = *current_;
    const DimensionTextFields t{o};
    const PointF p = t.point();
    const float h = t.height() / 12.0f;
    // Shifts the anchor by one text height to the baseline, in y-downward coordinates; the sign of
    // y is turned only afterwards. An anchor of (24, 36) with height 12 at angle 0 gives h = 1 and
    // q = (2, 4), written as 2 and -4.
    const Point q = textBaselinePoint({p.x / 12.0f, p.y / 12.0f}, angleDegrees * RadiansPerDegree, h);
    const auto qx = static_cast<float>(q.x), qy = -static_cast<float>(q.y);
    entityStart("TEXT", o, style_.lineType, style_.colour);
    out_.number(10, qx);
    out_.number(20, qy);
    out_.pair(30, "0.0");
    out_.number(40, h);
    out_.textString(1, t.string());
    out_.number(50, angleDegrees);
    out_.code(41);
    out_.raw(aspect_);
    out_.pair(7, styleName(t.font()));
    out_.int6(72, 0);
    // The second point repeats the first, as the text is written left-justified.
    out_.number(11, qx);
    out_.number(21, qy);
    out_.pair(31, "0.0");
}

void Writer::orthoDimension() {
    const OrthoDimensionFields dim{*current_};
    const Point p1 = at(dim.firstPoint()), p2 = at(dim.secondPoint()), e2 = at(dim.lineEndOnSecond()),
                e1 = at(dim.lineEndOnFirst());
    const double s = dim.arrowSize(), q = s / 4;
    const double gap = 0.666 * s;

    // Each extension line starts `gap` away from its measured point and runs past the dimension
    // line by the same amount. With an arrow size of 12 that is 7.992 at both ends.
    Point u = unit(p2, e2);
    lineEntity(p2 + gap * u, e2 + gap * u);
    u = unit(p1, e1);
    lineEntity(p1 + gap * u, e1 + gap * u);

    const Point d = unit(e1, e2), n = normal(d);
    // The arrowheads fit between the extension lines when the span holds three arrow lengths: at
    // size 10 a span of 30 still does, 29 does not.
    const bool inside = static_cast<float>(3 * s) <= static_cast<float>(length(e1, e2));
    const float style = dim.arrowStyle();
    if (style == 1 || style == 2) {
        // The middle of each arrowhead's base, one arrow length from its tip: towards the other
        // end when inside, beyond its own end when not. For ends at x = 0 and 100 and size 12, the
        // bases lie at 12 and 88; for ends at 0 and 20, at -12 and 32.
        const Point b2 = inside ? e2 - s * d : e2 + s * d;
        const Point b1 = inside ? e1 + s * d : e1 - s * d;
        const bool closed = style == 1;
        // A closed head's line stops at its base, so that it does not run through the triangle; an
        // open head's line runs on to the tip. Outside, there is no line between the ends, only a
        // tail reaching two arrow lengths beyond each.
        if (inside) lineEntity(closed ? b2 : e2, closed ? b1 : e1);
        else lineEntity(closed ? b2 : e2, e2 + 2 * s * d);
        lineEntity(b2 + q * n, e2);
        lineEntity(b2 - q * n, e2);
        if (closed) lineEntity(b2 + q * n, b2 - q * n);
        if (!inside) lineEntity(closed ? b1 : e1, e1 - 2 * s * d);
        lineEntity(b1 + q * n, e1);
        lineEntity(b1 - q * n, e1);
        if (closed) lineEntity(b1 + q * n, b1 - q * n);
    } else if (style == 3) {
        // The direction and its normal added give a stroke at 45 degrees: size 12 along x gives
        // (3, -3), drawn to both sides of the end.
        const Point slash = q * (d + n);
        lineEntity(e2, e1);
        lineEntity(e2 + slash, e2 - slash);
        lineEntity(e1 + slash, e1 - slash);
    }
    dimensionText(DimensionTextFields{*current_}.angle());
}

void Writer::radialDimension() {
    const RadialDimensionFields dim{*current_};
    const Point c = at(dim.centre()), k = at(dim.elbow()), sh = at(dim.shoulderEnd());
    const double s = dim.arrowSize(), q = s / 4;
    const double r = length(c, at(dim.arrowTip()));
    const Point d = unit(c, k), n = normal(d);
    // The tip is set on the circle towards the elbow; the stored arrow tip gives only the radius.
    // The base lies outside, so the head points inward. With the centre at 0, the elbow at x =
    // 100, radius 50 and size 12, t is at 50 and b at 62.
    const Point t = c + r * d, b = c + (r + s) * d;
    const float style = dim.arrowStyle();
    if (style == 1) {
        // The line begins one arrow length from the centre, where an arm of the centre cross would
        // end, and for a closed head breaks between tip and base.
        lineEntity(c + s * d, t);
        lineEntity(b, k);
        lineEntity(b - q * n, t);
        lineEntity(b + q * n, t);
        lineEntity(b + q * n, b - q * n);
    } else if (style == 2) {
        lineEntity(c + s * d, k);
        lineEntity(b - q * n, t);
        lineEntity(b + q * n, t);
    } else if (style == 3) {
        lineEntity(c + s * d, k);
        lineEntity(t - q * (d + n), t + q * (d + n));
    }
    if (style == 1 || style == 2 || style == 3) {
        lineEntity(k, sh);
        lineEntity(c, c + Point{s, 0});
        lineEntity(c, c - Point{s, 0});
        lineEntity(c, c + Point{0, s});
        lineEntity(c, c - Point{0, s});
    }
    dimensionText(DimensionTextFields{*current_}.angle());
}

void Writer::leader() {
    const LeaderFields l{*current_};
    const Point t = at(l.arrowTip()), e = at(l.elbow()), h = at(l.shoulderEnd());
    const double s = l.arrowSize(), q = s / 4;
    const Point u = unit(t, e), n = normal(u);
    const Point b = t + s * u;
    // Any style other than 1 draws the open head here, whereas the dimensions draw no head for a
    // style outside 1 to 3.
    if (l.arrowStyle() == 1) {
        lineEntity(b, e);
        lineEntity(e, h);
        lineEntity(t, b + q * n);
        lineEntity(t, b - q * n);
        lineEntity(b - q * n, b + q * n);
    } else {
        lineEntity(t, e);
        lineEntity(e, h);
        lineEntity(t, b + q * n);
        lineEntity(t, b - q * n);
    }
    const DimensionTextFields text{*current_};
    if (!text.string().empty()) dimensionText(text.angle());
}

void Writer::angularDimension() {
    const AngularDimensionFields dim{*current_};
    const Point v = at(dim.vertex());
    const double s = dim.arrowSize(), r = dim.radius(), q = s / 4;
    const int16_t style = dim.arrowStyle();
    if (style == 1 || style == 2 || style == 3) {
        const Point rays[2] = {at(dim.firstRayPoint()), at(dim.secondRayPoint())};
        for (int ray = 0; ray < 2; ++ray) {
            const Point p = rays[ray];
            const Point u = unit(v, p), n = normal(u);
            const Point t = v + r * u;
            // From just past the ray's point to one arrow length beyond the arc.
            lineEntity(p + 0.666 * s * u, v + (r + s) * u);
            if (style == 3) {
                lineEntity(t + q * (u + n), t - q * (u + n));
                continue;
            }
            // Both arrowheads lie between the rays, pointing at them.
            const Point m = ray == 0 ? t + s * n : t - s * n;
            const Point a = m + q * u, b = m - q * u;
            lineEntity(a, t);
            lineEntity(b, t);
            if (style == 1) lineEntity(a, b);
        }
    }
    // The arc is drawn whatever the arrow style, as 4 to 12 chords of about 30 degrees: a quarter
    // turn rounds to 3 and is raised to 4.
    const std::vector<Point> pts = arcChordPoints(v.x, v.y, dim.radius(), dim.startAngle(), dim.endAngle());
    for (size_t k = 1; k < pts.size(); ++k) lineEntity(pts[k - 1], pts[k]);
    dimensionText(DimensionTextFields{*current_}.angle());
}

void Writer::dimensions() {
    for (int32_t i = 1; i < end_; ++i) {
        const DrawingObject& o = rows_[static_cast<size_t>(i)];
        // This range test and the `default` below rely on the order of the kinds: whatever lies in
        // the range and has no case of its own is drawn as an angular dimension.
        if (o.status != Status::Sel || o.kind < Kind::OrthoDimension || o.kind > Kind::AngularDimension) continue;
        current_ = &o;
        style_ = resolveEntityStyle(o);
        switch (o.kind) {
        case Kind::OrthoDimension: orthoDimension(); break;
        case Kind::RadialDimension: radialDimension(); break;
        case Kind::Leader: leader(); break;
        default: angularDimension(); break;
        }
    }
    current_ = nullptr;
}

} // namespace pel::dxf
