// An ortho dimension row (kind 7): the two measured points and the two ends
// of its dimension line, each end on the extension line from one of them.
// Its text is read through DimensionTextFields.
#pragma once

#include "model/kinds/row_point.h"

namespace pel {

template <class Row>
struct OrthoDimensionFields {
    Row& row;
    explicit OrthoDimensionFields(Row& r) : row(r) {}

    RowPoint<Row> firstPoint() const { return {row.x1, row.y1}; }
    RowPoint<Row> secondPoint() const { return {row.x2, row.y2}; }
    RowPoint<Row> lineEndOnSecond() const { return {row.x3, row.y3}; }
    RowPoint<Row> lineEndOnFirst() const { return {row.x4, row.y4}; }
    auto& arrowStyle() const { return row.arrowStyle; } // 1 closed, 2 open, 3 slash
    auto& arrowSize() const { return row.arrowSize; }
    auto& arrowSizeAsDouble() const { return row.endAngle; }
};

} // namespace pel
