// An ellipse row (kind 4): its centre, the end of its first semi-axis, and
// the length of the second semi-axis as a share of the first (it may exceed 1).
// The start and end parameters a DXF file gives it are kept but unused: an
// ellipse is always whole.
#pragma once

#include "model/kinds/row_point.h"

namespace pel {

template <class Row>
struct EllipseFields {
    Row& row;
    explicit EllipseFields(Row& r) : row(r) {}

    RowPoint<Row> axisEnd() const { return {row.x1, row.y1}; }
    RowPoint<Row> centre() const { return {row.x2, row.y2}; }
    auto& axisRatio() const { return row.x3; }
    auto& startParameter() const { return row.startAngle; }
    auto& endParameter() const { return row.endAngle; }
};

} // namespace pel
