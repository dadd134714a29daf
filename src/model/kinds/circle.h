// A circle row (kind 2).
#pragma once

#include "model/kinds/row_point.h"

namespace pel {

template <class Row>
struct CircleFields {
    Row& row;
    explicit CircleFields(Row& r) : row(r) {}

    RowPoint<Row> centre() const { return {row.x1, row.y1}; }
    auto& radius() const { return row.radius; }
    // Where the object picker last took the circle.
    RowPoint<Row> pickPoint() const { return {row.x5, row.y5}; }
};

} // namespace pel
