// An arc row (kind 3). It runs counter-clockwise as seen on the screen from
// its start angle to its end angle, radians each in [0, 2 pi); it keeps the
// points at those angles and at its middle angle beside them.
#pragma once

#include "model/kinds/row_point.h"

namespace pel {

template <class Row>
struct ArcFields {
    Row& row;
    explicit ArcFields(Row& r) : row(r) {}

    RowPoint<Row> centre() const { return {row.x1, row.y1}; }
    RowPoint<Row> start() const { return {row.x2, row.y2}; }
    RowPoint<Row> end() const { return {row.x3, row.y3}; }
    RowPoint<Row> middle() const { return {row.x4, row.y4}; }
    auto& radius() const { return row.radius; }
    auto& startAngle() const { return row.startAngle; }
    auto& endAngle() const { return row.endAngle; }
    // Where the object picker last took the arc.
    RowPoint<Row> pickPoint() const { return {row.x5, row.y5}; }
};

} // namespace pel
