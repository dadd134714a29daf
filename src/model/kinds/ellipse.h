// An ellipse row (kind 4): its centre, the end of its first semi-axis, and
// the length of the second semi-axis as a share of the first (it may exceed 1).
// An ellipse is always whole: a DXF file's elliptic arc comes in as a run of
// lines. The start and end parameters a file gives a whole one are kept but
// unused.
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
