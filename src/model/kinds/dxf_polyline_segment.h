// A work row of the DXF reader (kind 30): one segment of a polyline as the
// file gives it, before it becomes a line or an arc. The bulge is the tangent
// of a quarter of the arc's sweep, negative clockwise; 0 for a straight one.
#pragma once

#include "model/kinds/row_point.h"

namespace pel {

template <class Row>
struct DxfPolylineSegmentFields {
    Row& row;
    explicit DxfPolylineSegmentFields(Row& r) : row(r) {}

    RowPoint<Row> start() const { return {row.x1, row.y1}; }
    RowPoint<Row> end() const { return {row.x2, row.y2}; }
    auto& bulge() const { return row.x3; }
};

} // namespace pel
