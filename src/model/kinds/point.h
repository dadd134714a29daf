// A point row (kind 5).
#pragma once

#include "model/kinds/row_point.h"

namespace pel {

template <class Row>
struct PointFields {
    Row& row;
    explicit PointFields(Row& r) : row(r) {}

    RowPoint<Row> position() const { return {row.x1, row.y1}; }
};

} // namespace pel
