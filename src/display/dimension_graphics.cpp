#include "display/dimension_graphics.h"

#include "model/state.h"
#include "display/primitives.h"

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

Vec pair(const WorkRegisters& w, int i) { return {w.workX[i], w.workY[i]}; }

// A line of a figure, handed over in work pairs 13 and 14, both ends set
// afresh: the line routine may change what it is handed.
struct Pen {
    AppState& s;
    FigureLine draw;
    void operator()(Vec a, Vec b) const {
        WorkRegisters& w = s.work;
        w.workX[13] = static_cast<float>(a.x);
        w.workY[13] = static_cast<float>(a.y);
        w.workX[14] = static_cast<float>(b.x);
        w.workY[14] = static_cast<float>(b.y);
        draw(s);
    }
};

void lineInView(AppState& s) {
    WorkRegisters& w = s.work;
    drawLineInView(s, w.workX[13], w.workY[13], w.workX[14], w.workY[14]);
}

// Gap at the measured point and overshoot beyond the dimension line, in arrow
// sizes; the factor is 0.666 as dimensions have always been drawn.
constexpr double ExtensionFactor = 0.666;

} // namespace

void orthoDimensionFigure(AppState& s, float a, FigureLine draw) {
    const Pen line{s, draw};
    const WorkRegisters& w = s.work;
    const DrawingObject& row = s.objects[w.workIndex];
    const float style = row.arrowStyle;
    const Vec m1 = pair(w, 15), m2 = pair(w, 16), d2 = pair(w, 17), d1 = pair(w, 18);
    const bool inside = 3 * a <= static_cast<float>(w.workLength);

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
        return;
    }
    if (style != 1 && style != 2) return;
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
        return;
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
}

void leaderFigure(AppState& s, double h, FigureLine draw) {
    const Pen line{s, draw};
    WorkRegisters& w = s.work;
    const DrawingObject& row = s.objects[w.workIndex];
    const float tx = w.workX[18], ty = w.workY[18];
    const Vec tip = pair(w, 18), elbow = pair(w, 19), shoulder = pair(w, 20);
    // The direction is kept in single precision, each point rounded to it.
    const float dx = w.workX[19] - tx, dy = w.workY[19] - ty;
    const auto len = static_cast<float>(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
    const float ux = len == 0 ? 0.0f : dx / len, uy = len == 0 ? 0.0f : dy / len;
    const float nx = uy, ny = -ux;
    w.workX[15] = static_cast<float>(tx + h * ux);
    w.workY[15] = static_cast<float>(ty + h * uy);
    w.workX[16] = static_cast<float>(w.workX[15] + 0.25 * h * nx);
    w.workY[16] = static_cast<float>(w.workY[15] + 0.25 * h * ny);
    w.workX[17] = static_cast<float>(w.workX[15] - 0.25 * h * nx);
    w.workY[17] = static_cast<float>(w.workY[15] - 0.25 * h * ny);
    const Vec base = pair(w, 15), c1 = pair(w, 16), c2 = pair(w, 17);
    if (row.arrowStyle == 1) {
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
}

void radialDimensionFigure(AppState& s, float arrow, FigureLine draw) {
    const Pen line{s, draw};
    const WorkRegisters& w = s.work;
    const DrawingObject& row = s.objects[w.workIndex];
    const float style = row.arrowStyle;
    if (style != 1 && style != 2 && style != 3) return;
    const double a = arrow, r = w.drawRadius;
    const Vec centre = pair(w, 11), elbow = pair(w, 12), shoulder = pair(w, 18);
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
}

void angularDimensionFigure(AppState& s, float arrow, float radius, FigureLine draw) {
    const Pen line{s, draw};
    const WorkRegisters& w = s.work;
    const DrawingObject& row = s.objects[w.workIndex];
    // For this kind the line-style field carries the arrow style.
    const int16_t style = row.lineStyle;
    if (style != 1 && style != 2 && style != 3) return;
    const double a = arrow, r = radius;
    const Vec vertex = pair(w, 18);
    for (int k = 1; k <= 2; ++k) {
        const Vec p = pair(w, k == 1 ? 19 : 20);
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
}

// The drawing area's figures: sizes in drawing units as stored. For the
// angular kind the arrow-style field carries the arrow size.
void drawOrthoDimension(AppState& s) { orthoDimensionFigure(s, s.objects[s.work.workIndex].arrowSize, lineInView); }
void drawLeader(AppState& s) { leaderFigure(s, s.objects[s.work.workIndex].endAngle, lineInView); }
void drawRadialDimension(AppState& s) { radialDimensionFigure(s, s.objects[s.work.workIndex].arrowSize, lineInView); }
void drawAngularDimension(AppState& s) {
    const DrawingObject& row = s.objects[s.work.workIndex];
    angularDimensionFigure(s, row.arrowStyle, row.radius, lineInView);
}

} // namespace pel
