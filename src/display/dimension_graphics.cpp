// The line work of stored dimensions and leaders: extension and dimension lines,
// arrowheads, centre marks and shoulders, one construction per kind.
#include "display/dimension_graphics.h"

#include "display/primitives.h"
#include "model/state.h"

#include <cmath>

namespace pel {

namespace {

struct Vec {
    double x = 0, y = 0;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec operator*(double k, Vec a) { return {k * a.x, k * a.y}; }

// Direction from p to q scaled to length 1; two coincident points give (0, 0),
// so whatever is placed along it collapses onto p.
Vec unit(Vec p, Vec q) {
    const double dx = q.x - p.x, dy = q.y - p.y;
    const double len = std::sqrt(dx * dx + dy * dy);
    if (len == 0) return {};
    return {dx / len, dy / len};
}

// The direction turned a quarter turn counter-clockwise as seen (y down).
Vec normal(Vec u) { return {u.y, -u.x}; }

// A line of a figure, its ends in single precision.
struct Pen {
    AppState& s;
    FigureLine draw;
    void operator()(Vec a, Vec b) const {
        draw(s, static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(b.x), static_cast<float>(b.y));
    }
};

void lineInView(AppState& s, float x1, float y1, float x2, float y2) { drawLineInView(s, x1, y1, x2, y2); }

// Gap at the measured point and overshoot beyond the dimension line, in arrow
// sizes; the factor is 0.666 as dimensions have always been drawn.
constexpr double ExtensionFactor = 0.666;

} // namespace

namespace {

Vec vec(FigurePoint p) { return {p.x, p.y}; }

// Collects the lines of a figure in drawing order.
struct Collect {
    FigureSegments& out;
    void operator()(Vec a, Vec b) const { out.add(a.x, a.y, b.x, b.y); }
};

void drawAll(const Pen& line, const FigureSegments& segs) {
    for (const FigureSegment& g : segs) line(Vec{g.x1, g.y1}, Vec{g.x2, g.y2});
}

} // namespace

FigureSegments orthoDimensionSegments(FigurePoint pm1, FigurePoint pm2, FigurePoint pd2, FigurePoint pd1, double length,
                                      float style, float a) {
    FigureSegments out;
    const Collect line{out};
    const Vec m1 = vec(pm1), m2 = vec(pm2), d2 = vec(pd2), d1 = vec(pd1);
    const bool inside = 3 * a <= static_cast<float>(length);

    const Vec e = unit(m2, d2);
    line(m2 + ExtensionFactor * a * e, d2 + ExtensionFactor * a * e);
    const Vec f = unit(m1, d1);
    line(m1 + ExtensionFactor * a * f, d1 + ExtensionFactor * a * f);

    const Vec u = unit(d1, d2), n = normal(u);
    const Vec barb = 0.25 * a * n;
    if (style == 3) {
        const Vec tick = 0.25 * a * (u + n);
        line(d2, d1);
        line(d2 + tick, d2 - tick);
        line(d1 + tick, d1 - tick);
        return out;
    }
    if (style != 1 && style != 2) return out;
    const bool closed = style == 1;
    if (inside) {
        const Vec a2 = d2 - a * u, a1 = d1 + a * u;
        if (closed) {
            line(a2, a1);
            line(a2 + barb, d2);
            line(a2 - barb, d2);
            line(a2 + barb, a2 - barb);
            line(a1 + barb, d1);
            line(a1 - barb, d1);
            line(a1 + barb, a1 - barb);
        } else {
            line(d2, d1);
            line(a2 + barb, d2);
            line(a2 - barb, d2);
            line(a1 + barb, d1);
            line(a1 - barb, d1);
        }
        return out;
    }
    const Vec b2 = d2 + a * u, b1 = d1 - a * u;
    line(closed ? b2 : d2, d2 + 2 * a * u);
    line(b2 + barb, d2);
    line(b2 - barb, d2);
    if (closed) line(b2 + barb, b2 - barb);
    line(closed ? b1 : d1, d1 - 2 * a * u);
    line(b1 + barb, d1);
    line(b1 - barb, d1);
    if (closed) line(b1 + barb, b1 - barb);
    return out;
}

FigureSegments leaderSegments(FigurePoint ptip, FigurePoint pelbow, FigurePoint pshoulder, float style, double h,
                              LeaderHead* headOut) {
    FigureSegments out;
    const Collect line{out};
    const float tx = ptip.x, ty = ptip.y;
    const Vec tip = vec(ptip), elbow = vec(pelbow), shoulder = vec(pshoulder);
    // The direction is kept in single precision, each point rounded to it.
    const float dx = pelbow.x - tx, dy = pelbow.y - ty;
    const auto len = static_cast<float>(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
    const float ux = len == 0 ? 0.0f : dx / len, uy = len == 0 ? 0.0f : dy / len;
    const float nx = uy, ny = -ux;
    LeaderHead head;
    head.base = {static_cast<float>(tx + h * ux), static_cast<float>(ty + h * uy)};
    head.corner1 = {static_cast<float>(head.base.x + 0.25 * h * nx), static_cast<float>(head.base.y + 0.25 * h * ny)};
    head.corner2 = {static_cast<float>(head.base.x - 0.25 * h * nx), static_cast<float>(head.base.y - 0.25 * h * ny)};
    if (headOut) *headOut = head;
    const Vec base = vec(head.base), c1 = vec(head.corner1), c2 = vec(head.corner2);
    if (style == 1) {
        line(base, elbow);
        line(elbow, shoulder);
        line(tip, c1);
        line(tip, c2);
        line(c2, c1);
    } else {
        // Every other style, slash included, draws the open head.
        line(tip, elbow);
        line(elbow, shoulder);
        line(tip, c1);
        line(tip, c2);
    }
    return out;
}

FigureSegments radialDimensionSegments(FigurePoint pcentre, FigurePoint pelbow, FigurePoint pshoulder, float radius,
                                       float style, float arrow) {
    FigureSegments out;
    const Collect line{out};
    if (style != 1 && style != 2 && style != 3) return out;
    const double a = arrow, r = radius;
    const Vec centre = vec(pcentre), elbow = vec(pelbow), shoulder = vec(pshoulder);
    const double dx = elbow.x - centre.x, dy = centre.y - elbow.y;
    const double len = std::sqrt(dx * dx + dy * dy);
    const double c = len == 0 ? 0 : dx / len, sn = len == 0 ? 0 : dy / len;
    // Along the radius toward the elbow, and across it (a quarter turn
    // clockwise as seen).
    auto along = [&](double d) { return Vec{centre.x + d * c, centre.y - d * sn}; };
    auto across = [&](double k) { return Vec{k * sn, k * c}; };
    const Vec tip = along(r), base = along(r + a);
    const Vec barb = across(0.25 * a);
    if (style == 1) {
        line(along(a), tip);
        line(base, elbow);
        line(base + barb, tip);
        line(base - barb, tip);
        line(base - barb, base + barb);
    } else if (style == 2) {
        line(along(a), elbow);
        line(base + barb, tip);
        line(base - barb, tip);
    } else {
        line(along(a), elbow);
        line(along(r - 0.25 * a) + barb, along(r + 0.25 * a) - barb);
    }
    line(elbow, shoulder);
    line(centre, centre + Vec{a, 0});
    line(centre, centre - Vec{a, 0});
    line(centre, centre + Vec{0, a});
    line(centre, centre - Vec{0, a});
    return out;
}

FigureSegments angularDimensionSegments(FigurePoint pvertex, FigurePoint ray1, FigurePoint ray2, float radius,
                                        int16_t style, float arrow) {
    FigureSegments out;
    const Collect line{out};
    if (style != 1 && style != 2 && style != 3) return out;
    const double a = arrow, r = radius;
    const Vec vertex = vec(pvertex);
    for (int k = 1; k <= 2; ++k) {
        const Vec p = vec(k == 1 ? ray1 : ray2);
        const double dx = p.x - vertex.x, dy = vertex.y - p.y;
        const double len = std::sqrt(dx * dx + dy * dy);
        const double c = len == 0 ? 0 : dx / len, sn = len == 0 ? 0 : dy / len;
        const Vec q{vertex.x + r * c, vertex.y - r * sn};
        line(Vec{p.x + ExtensionFactor * a * c, p.y - ExtensionFactor * a * sn},
             Vec{vertex.x + (r + a) * c, vertex.y - (r + a) * sn});
        if (style == 3) {
            const Vec half{0.25 * a * c - 0.25 * a * sn, -0.25 * a * sn - 0.25 * a * c};
            line(q + half, q - half);
            continue;
        }
        // Each head lies inside the arc's span: turned toward increasing
        // angles on the first ray, toward decreasing ones on the second.
        const Vec base = k == 1 ? Vec{q.x - a * sn, q.y - a * c} : Vec{q.x + a * sn, q.y + a * c};
        const Vec alongRay{0.25 * a * c, -0.25 * a * sn};
        const Vec f = base + alongRay, g = base - alongRay;
        line(f, q);
        line(g, q);
        if (style == 1) line(f, g);
    }
    return out;
}

void drawSegments(AppState& s, const FigureSegments& segments, FigureLine draw) { drawAll(Pen{s, draw}, segments); }

void drawSegmentsInView(AppState& s, const FigureSegments& segments) { drawSegments(s, segments, lineInView); }

// Sizes in drawing units as stored.
void drawOrthoDimension(AppState& s, const DrawingObject& row, FigurePoint m1, FigurePoint m2, FigurePoint e2,
                        FigurePoint e1, double length) {
    drawSegmentsInView(s, orthoDimensionSegments(m1, m2, e2, e1, length, row.arrowStyle, row.arrowSize));
}

// A leader keeps its head's length in the end angle.
void drawLeader(AppState& s, const DrawingObject& row, FigurePoint tip, FigurePoint elbow, FigurePoint shoulder) {
    drawSegmentsInView(s, leaderSegments(tip, elbow, shoulder, row.arrowStyle, row.endAngle));
}

void drawRadialDimension(AppState& s, const DrawingObject& row, FigurePoint centre, FigurePoint elbow,
                         FigurePoint shoulder, float radius) {
    drawSegmentsInView(s, radialDimensionSegments(centre, elbow, shoulder, radius, row.arrowStyle, row.arrowSize));
}

// For this kind the line-style field carries the arrow style, and the
// arrow-style field the arrow size.
void drawAngularDimension(AppState& s, const DrawingObject& row, FigurePoint vertex, FigurePoint ray1,
                          FigurePoint ray2) {
    drawSegmentsInView(s, angularDimensionSegments(vertex, ray1, ray2, row.radius, row.lineStyle, row.arrowStyle));
}

} // namespace pel
