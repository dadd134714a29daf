// An angular dimension row (kind 10): a vertex, a point on each ray, and the
// dimension arc about the vertex, counter-clockwise in radians from its start
// point. Unlike the other dimensions it keeps its arrow style in the line
// style field and its arrow size in the arrow style field. Its text is read
// through DimensionTextFields.
#pragma once

#include "model/kinds/row_point.h"

namespace pel {

template <class Row>
struct AngularDimensionFields {
    Row& row;
    explicit AngularDimensionFields(Row& r) : row(r) {}

    RowPoint<Row> vertex() const { return {row.x1, row.y1}; }
    RowPoint<Row> firstRayPoint() const { return {row.x2, row.y2}; }
    RowPoint<Row> secondRayPoint() const { return {row.x3, row.y3}; }
    RowPoint<Row> arcStart() const { return {row.x4, row.y4}; }
    auto& radius() const { return row.radius; }
    auto& startAngle() const { return row.startAngle; }
    auto& endAngle() const { return row.endAngle; }
    auto& arrowStyle() const { return row.lineStyle; } // 1 closed, 2 open, 3 slash
    auto& arrowSize() const { return row.arrowStyle; }
};

} // namespace pel
