// A radial dimension row (kind 8): from the arrow tip on the measured circle
// or arc out to an elbow and along a shoulder. Its arrows are read through
// DimensionArrowFields and its text through DimensionTextFields.
#pragma once

#include "model/kinds/dimension_arrows.h"
#include "model/kinds/row_point.h"

namespace pel {

template <class Row>
struct RadialDimensionFields : DimensionArrowFields<Row> {
    Row& row;
    explicit RadialDimensionFields(Row& r) : DimensionArrowFields<Row>(r), row(r) {}

    RowPoint<Row> centre() const { return {row.x1, row.y1}; } // of the measured circle or arc
    RowPoint<Row> elbow() const { return {row.x2, row.y2}; }
    RowPoint<Row> shoulderEnd() const { return {row.x3, row.y3}; }
    RowPoint<Row> arrowTip() const { return {row.x4, row.y4}; }
};

} // namespace pel
