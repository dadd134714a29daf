// A work row of the DXF reader (kind 35): one insert of a named block, set
// "out" once the block's copies are made. Its rotation is in radians.
#pragma once

#include "model/kinds/row_point.h"

namespace pel {

template <class Row>
struct DxfBlockInsertFields {
    Row& row;
    explicit DxfBlockInsertFields(Row& r) : row(r) {}

    RowPoint<Row> insertionPoint() const { return {row.x1, row.y1}; }
    auto& xScale() const { return row.x2; }
    auto& yScale() const { return row.y2; }
    auto& rotation() const { return row.startAngle; }
    auto& blockName() const { return row.dxfTag; }
};

} // namespace pel
