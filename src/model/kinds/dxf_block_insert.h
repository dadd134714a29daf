// A work row of the DXF reader (kind 35): one insert of a named block, set
// "out" once the block's copies are made. Its rotation is in radians. An
// insert of a grid of copies has more than one column or row, its spacings
// measured along its turned axes and not scaled. A DIMENSION is read as an
// insert of its block at its group 12.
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
    auto& columnCount() const { return row.x3; }
    auto& rowCount() const { return row.y3; }
    auto& columnSpacing() const { return row.x4; }
    auto& rowSpacing() const { return row.y4; }
    auto& blockName() const { return row.dxfTag; }
    // 1 for a DIMENSION's block, inserted at the dimension's group 12 (its
    // insertion point) and neither scaled nor turned.
    auto& ofDimension() const { return row.arrowStyle; }
    // What single precision leaves off a dimension's insertion point: inside
    // a block based far off, the point lies as far from its base.
    RowPoint<Row> insertionRest() const { return {row.x5, row.y5}; }
    // 1 for an insert marked invisible (group 60): it places nothing.
    auto& invisible() const { return row.arrowSize; }
};

} // namespace pel
