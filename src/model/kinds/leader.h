// A leader row (kind 9): from its arrow tip to an elbow and along a
// shoulder. Its arrows are read through DimensionArrowFields and its text
// through DimensionTextFields.
#pragma once

#include "model/kinds/dimension_arrows.h"
#include "model/kinds/row_point.h"

namespace pel {

template <class Row>
struct LeaderFields : DimensionArrowFields<Row> {
    Row& row;
    explicit LeaderFields(Row& r) : DimensionArrowFields<Row>(r), row(r) {}

    RowPoint<Row> arrowTip() const { return {row.x1, row.y1}; }
    RowPoint<Row> elbow() const { return {row.x2, row.y2}; }
    RowPoint<Row> shoulderEnd() const { return {row.x3, row.y3}; }
};

} // namespace pel
