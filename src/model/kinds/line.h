// A line row (kind 1).
#pragma once

#include "model/kinds/row_point.h"

namespace pel {

template <class Row>
struct LineFields {
    Row& row;
    explicit LineFields(Row& r) : row(r) {}

    RowPoint<Row> start() const { return {row.x1, row.y1}; }
    RowPoint<Row> end() const { return {row.x2, row.y2}; }
    // Where the object picker last took the line; every later search near it
    // writes it again.
    RowPoint<Row> pickPoint() const { return {row.x5, row.y5}; }
};

} // namespace pel
