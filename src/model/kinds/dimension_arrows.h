// The arrows of an ortho dimension, a radial dimension and a leader (kinds 7
// to 9), kept alike in all three: the style, the size, and the size again
// as a double. Their views (ortho_dimension.h, radial_dimension.h, leader.h)
// read them too; the angular dimension keeps its arrows in other fields.
#pragma once

#include "model/kinds/row_point.h"

namespace pel {

template <class Row>
struct DimensionArrowFields {
    Row& row;
    explicit DimensionArrowFields(Row& r) : row(r) {}

    auto& arrowStyle() const { return row.arrowStyle; } // 1 closed, 2 open, 3 slash
    auto& arrowSize() const { return row.arrowSize; }
    auto& arrowSizeAsDouble() const { return row.endAngle; }
};

} // namespace pel
