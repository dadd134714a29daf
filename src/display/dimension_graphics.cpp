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

// Both ends set afresh: the line primitive may change what it is handed.
void line(AppState& s, Vec a, Vec b) {
    WorkRegisters& w = s.work;
    w.workX[13] = static_cast<float>(a.x);
    w.workY[13] = static_cast<float>(a.y);
    w.workX[14] = static_cast<float>(b.x);
    w.workY[14] = static_cast<float>(b.y);
    drawLineInView(s, w.workX[13], w.workY[13], w.workX[14], w.workY[14]);
}

// Gap at the measured point and overshoot beyond the dimension line, in arrow
// sizes; the factor is 0.666 as dimensions have always been drawn.
constexpr double ExtensionFactor = 0.666;

} // namespace

void drawOrthoDimension(AppState& s) {
    const WorkRegisters& w = s.work;
    const DrawingObject& row = s.objects[w.workIndex];
    const double a = row.arrowSize;
    const float style = row.arrowStyle;
    const Vec m1 = pair(w, 15), m2 = pair(w, 16), d2 = pair(w, 17), d1 = pair(w, 18);
    const bool inside = 3 * row.arrowSize <= static_cast<float>(w.workLength);

    const Vec e = unit(m2, d2);
    line(s, m2 + ExtensionFactor * a * e, d2 + ExtensionFactor * a * e);
    const Vec f = unit(m1, d1);
    line(s, m1 + ExtensionFactor * a * f, d1 + ExtensionFactor * a * f);

    const Vec u = unit(d1, d2), n = normal(u);
    const Vec barb = 0.25 * a * n;
    if (style == 3) {
        const Vec tick = 0.25 * a * (u + n);
        line(s, d2, d1);
        line(s, d2 + tick, d2 - tick);
        line(s, d1 + tick, d1 - tick);
        return;
    }
    if (style != 1 && style != 2) return;
    const bool closed = style == 1;
    if (inside) {
        const Vec a2 = d2 - a * u, a1 = d1 + a * u;
        if (closed) {
            line(s, a2, a1);
            line(s, a2 + barb, d2);
            line(s, a2 - barb, d2);
            line(s, a2 + barb, a2 - barb);
            line(s, a1 + barb, d1);
            line(s, a1 - barb, d1);
            line(s, a1 + barb, a1 - barb);
        } else {
            line(s, d2, d1);
            line(s, a2 + barb, d2);
            line(s, a2 - barb, d2);
            line(s, a1 + barb, d1);
            line(s, a1 - barb, d1);
        }
        return;
    }
    const Vec b2 = d2 + a * u, b1 = d1 - a * u;
    line(s, closed ? b2 : d2, d2 + 2 * a * u);
    line(s, b2 + barb, d2);
    line(s, b2 - barb, d2);
    if (closed) line(s, b2 + barb, b2 - barb);
    line(s, closed ? b1 : d1, d1 - 2 * a * u);
    line(s, b1 + barb, d1);
    line(s, b1 - barb, d1);
    if (closed) line(s, b1 + barb, b1 - barb);
}

void drawLeader(AppState& s) {
    WorkRegisters& w = s.work;
    const DrawingObject& row = s.objects[w.workIndex];
    const double h = row.endAngle;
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
        line(s, base, elbow);
        line(s, elbow, shoulder);
        line(s, tip, c1);
        line(s, tip, c2);
        line(s, c2, c1);
    } else {
        // Every other style, slash included, draws the open head.
        line(s, tip, elbow);
        line(s, elbow, shoulder);
        line(s, tip, c1);
        line(s, tip, c2);
    }
}

void drawRadialDimension(AppState& s) {
    const WorkRegisters& w = s.work;
    const DrawingObject& row = s.objects[w.workIndex];
    const float style = row.arrowStyle;
    if (style != 1 && style != 2 && style != 3) return;
    const double a = row.arrowSize, r = w.drawRadius;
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
        line(s, along(a), tip);
        line(s, base, elbow);
        line(s, base + barb, tip);
        line(s, base - barb, tip);
        line(s, base - barb, base + barb);
    } else if (style == 2) {
        line(s, along(a), elbow);
        line(s, base + barb, tip);
        line(s, base - barb, tip);
    } else {
        line(s, along(a), elbow);
        line(s, along(r - 0.25 * a) + barb, along(r + 0.25 * a) - barb);
    }
    line(s, elbow, shoulder);
    line(s, centre, centre + Vec{a, 0});
    line(s, centre, centre - Vec{a, 0});
    line(s, centre, centre + Vec{0, a});
    line(s, centre, centre - Vec{0, a});
}

void drawAngularDimension(AppState& s) {
    const WorkRegisters& w = s.work;
    const DrawingObject& row = s.objects[w.workIndex];
    // For this kind the line-style field carries the arrow style and the
    // arrow-style field the arrow size.
    const int16_t style = row.lineStyle;
    if (style != 1 && style != 2 && style != 3) return;
    const double a = row.arrowStyle, r = row.radius;
    const Vec vertex = pair(w, 18);
    for (int k = 1; k <= 2; ++k) {
        const Vec p = pair(w, k == 1 ? 19 : 20);
        const double dx = p.x - vertex.x, dy = vertex.y - p.y;
        const double len = std::sqrt(dx * dx + dy * dy);
        const double c = len == 0 ? 0 : dx / len, sn = len == 0 ? 0 : dy / len;
        const Vec q{vertex.x + r * c, vertex.y - r * sn};
        line(s, Vec{p.x + ExtensionFactor * a * c, p.y - ExtensionFactor * a * sn},
             Vec{vertex.x + (r + a) * c, vertex.y - (r + a) * sn});
        if (style == 3) {
            const Vec half{0.25 * a * c - 0.25 * a * sn, -0.25 * a * sn - 0.25 * a * c};
            line(s, q + half, q - half);
            continue;
        }
        // Each head lies inside the arc's span: turned toward increasing
        // angles on the first ray, toward decreasing ones on the second.
        const Vec base = k == 1 ? Vec{q.x - a * sn, q.y - a * c} : Vec{q.x + a * sn, q.y + a * c};
        const Vec alongRay{0.25 * a * c, -0.25 * a * sn};
        const Vec f = base + alongRay, g = base - alongRay;
        line(s, f, q);
        line(s, g, q);
        if (style == 1) line(s, f, g);
    }
}

} // namespace pel
