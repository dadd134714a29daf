// The points that stand for a drawn object when the extents of a set of
// objects are measured (Zoom All, the DXF export, and opening a drawing for
// every kind but the angular dimension). A text is left to the caller: each
// measures and rounds its box its own way. A print measures other points
// (printing/print_job.cpp).
#pragma once

#include "model/kinds/angular_dimension.h"
#include "model/kinds/arc.h"
#include "model/kinds/circle.h"
#include "model/kinds/dimension_text.h"
#include "model/kinds/ellipse.h"
#include "model/kinds/leader.h"
#include "model/kinds/line.h"
#include "model/kinds/ortho_dimension.h"
#include "model/kinds/point.h"
#include "model/kinds/radial_dimension.h"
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
    auto addPoint = [&add](PointF p) { add(p.x, p.y); };
    switch (o.kind) {
    case Kind::Line: {
        const LineFields l{o};
        addPoint(l.start());
        addPoint(l.end());
        break;
    }
    case Kind::Circle: {
        const CircleFields c{o};
        const PointF m = c.centre();
        add(m.x + c.radius(), m.y + c.radius());
        add(m.x - c.radius(), m.y - c.radius());
        break;
    }
    case Kind::Arc: {
        // Start, end and mid point: a bulge beyond them is not counted.
        const ArcFields a{o};
        addPoint(a.start());
        addPoint(a.end());
        addPoint(a.middle());
        break;
    }
    case Kind::Ellipse: {
        const EllipseFields el{o};
        const PointF end = el.axisEnd(), m = el.centre();
        const double dx = end.x - m.x, dy = m.y - end.y;
        const double a = std::sqrt(dx * dx + dy * dy);
        // An axis of no length has no direction; its ends are the centre.
        const double ux = a > 0 ? dx / a : 0, uy = a > 0 ? dy / a : 0;
        const double b = el.axisRatio() * a;
        add(end.x, end.y);
        add(m.x - a * ux, m.y + a * uy);
        add(m.x + b * uy, m.y + b * ux);
        add(m.x - b * uy, m.y - b * ux);
        break;
    }
    case Kind::Point: addPoint(PointFields{o}.position()); break;
    case Kind::OrthoDimension: {
        const OrthoDimensionFields d{o};
        addPoint(d.firstPoint());
        addPoint(d.secondPoint());
        addPoint(d.lineEndOnSecond());
        addPoint(DimensionTextFields{o}.point());
        break;
    }
    case Kind::RadialDimension:
        addPoint(RadialDimensionFields{o}.centre());
        addPoint(DimensionTextFields{o}.point());
        break;
    case Kind::Leader: {
        const LeaderFields d{o};
        addPoint(d.arrowTip());
        addPoint(d.shoulderEnd());
        break;
    }
    case Kind::AngularDimension: {
        const AngularDimensionFields d{o};
        addPoint(DimensionTextFields{o}.point());
        addPoint(d.vertex());
        addPoint(d.firstRayPoint());
        addPoint(d.secondRayPoint());
        break;
    }
    default: break;
    }
}

} // namespace pel
