// An ortho dimension row (kind 7): the two measured points and the two ends
// of its dimension line, each end on the extension line from one of them.
// Its arrows are read through DimensionArrowFields and its text through
// DimensionTextFields.
#pragma once

#include "model/kinds/dimension_arrows.h"
#include "model/kinds/row_point.h"

namespace pel {

template <class Row>
struct OrthoDimensionFields : DimensionArrowFields<Row> {
    Row& row;
    explicit OrthoDimensionFields(Row& r) : DimensionArrowFields<Row>(r), row(r) {}

    RowPoint<Row> firstPoint() const { return {row.x1, row.y1}; }
    RowPoint<Row> secondPoint() const { return {row.x2, row.y2}; }
    RowPoint<Row> lineEndOnSecond() const { return {row.x3, row.y3}; }
    RowPoint<Row> lineEndOnFirst() const { return {row.x4, row.y4}; }
};

} // namespace pel
