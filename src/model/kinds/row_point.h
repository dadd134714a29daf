// What the kind headers beside this one share. A kind's view (`ArcFields a{row}`
// and the like) names what each field of a row of that kind holds; it copies
// nothing, so a view of a const row only reads and a view of a row being
// written writes the row itself. Each accessor gives the field in its own
// type (float, double, int16_t, string): the stored layout, and the single or
// double precision of every sum made from a field, stay exactly as the row
// keeps them.
#pragma once

#include "model/plane_point.h"
#include "model/records.h"

#include <type_traits>

namespace pel {

// The type of a field of a row of type Row: const when the row is.
template <class Row, class T>
using FieldOf = std::conditional_t<std::is_const_v<Row>, const T, T>;

// Two fields of a row that together hold one point (x1, y1 and the like).
// It reads as `.x` and `.y`, passes as a PointF, and on a row being written
// takes a PointF.
template <class Row>
struct RowPoint {
    FieldOf<Row, float>& x;
    FieldOf<Row, float>& y;

    operator PointF() const { return {x, y}; }
    const RowPoint& operator=(PointF p) const requires(!std::is_const_v<Row>) {
        x = p.x;
        y = p.y;
        return *this;
    }
    const RowPoint& operator=(const RowPoint& p) const requires(!std::is_const_v<Row>) { return *this = PointF(p); }
};

} // namespace pel
