// The points that stand for a drawn object when the extents of a set of
// objects are measured (Zoom All, the DXF export, and opening a drawing for
// every kind but the angular dimension). A text is left to the caller: each
// measures and rounds its box its own way. A print measures other points
// (printing/print_job.cpp).
#pragma once

#include "model/numbers.h"
#include "model/records.h"
#include "model/state.h"

#include <algorithm>
#include <cmath>

namespace pel {

// A box of points as they stand: the first sets all four sides, each later
// one widens the box where it lies outside.
struct PointBox {
    bool any = false;
    double left = 0, top = 0, right = 0, bottom = 0;

    void add(double x, double y) {
        if (!any) {
            left = right = x;
            top = bottom = y;
            any = true;
            return;
        }
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
};

// The extents box of Zoom All, the DXF export and opening a drawing: each
// point rounded to whole drawing units (halves to even) first. Rounding keeps
// the order of numbers, so the box of many points may also be taken as they
// stand and only its sides rounded (add(const PointBox&)): the same box, with
// four roundings instead of two for each point.
struct ExtentsBox : PointBox {
    void add(double x, double y) { PointBox::add(roundHalfEven(x), roundHalfEven(y)); }
    void add(const PointBox& b) {
        if (!b.any) return;
        add(b.left, b.top);
        add(b.right, b.bottom);
    }

    // The view box becomes the extents; with no point merged it stands.
    void intoView(ViewState& v) const {
        if (!any) return;
        v.viewLeft = static_cast<float>(left);
        v.viewTop = static_cast<float>(top);
        v.viewRight = static_cast<float>(right);
        v.viewBottom = static_cast<float>(bottom);
    }
};

// Calls add(x, y) for each point of the row, in drawing units and in the
// order the extents have always counted them; nothing for a text or a kind
// that is not drawn.
template <typename Add>
void addShapePoints(const DrawingObject& o, Add&& add) {
    switch (o.kind) {
    case Kind::Line:
        add(o.x1, o.y1);
        add(o.x2, o.y2);
        break;
    case Kind::Circle:
        add(o.x1 + o.radius, o.y1 + o.radius);
        add(o.x1 - o.radius, o.y1 - o.radius);
        break;
    case Kind::Arc:
        // Start, end and mid point: a bulge beyond them is not counted.
        add(o.x2, o.y2);
        add(o.x3, o.y3);
        add(o.x4, o.y4);
        break;
    case Kind::Ellipse: {
        const double dx = o.x1 - o.x2, dy = o.y2 - o.y1;
        const double a = std::sqrt(dx * dx + dy * dy);
        // An axis of no length has no direction; its ends are the centre.
        const double ux = a > 0 ? dx / a : 0, uy = a > 0 ? dy / a : 0;
        const double b = o.x3 * a;
        add(o.x1, o.y1);
        add(o.x2 - a * ux, o.y2 + a * uy);
        add(o.x2 + b * uy, o.y2 + b * ux);
        add(o.x2 - b * uy, o.y2 - b * ux);
        break;
    }
    case Kind::Point: add(o.x1, o.y1); break;
    case Kind::OrthoDimension:
        add(o.x1, o.y1);
        add(o.x2, o.y2);
        add(o.x3, o.y3);
        add(o.x5, o.y5);
        break;
    case Kind::RadialDimension:
        add(o.x1, o.y1);
        add(o.x5, o.y5);
        break;
    case Kind::Leader:
        add(o.x1, o.y1);
        add(o.x3, o.y3);
        break;
    case Kind::AngularDimension:
        add(o.x5, o.y5);
        add(o.x1, o.y1);
        add(o.x2, o.y2);
        add(o.x3, o.y3);
        break;
    default: break;
    }
}

} // namespace pel
