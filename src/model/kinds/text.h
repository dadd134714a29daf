// A text row (kind 6). The string starts at its output point, which its
// justification set from the insertion point the user chose; its angle is in
// degrees, its height and its measured width in drawing units.
#pragma once

#include "model/kinds/row_point.h"

namespace pel {

template <class Row>
struct TextFields {
    Row& row;
    explicit TextFields(Row& r) : row(r) {}

    RowPoint<Row> outputPoint() const { return {row.x1, row.y1}; }
    auto& height() const { return row.x2; }
    auto& justification() const { return row.y2; } // 0 left, 1 right, 2 centre
    auto& underline() const { return row.x3; }     // 1 underlined, 0 not
    RowPoint<Row> insertionPoint() const { return {row.x4, row.y4}; }
    auto& width() const { return row.radius; }
    auto& angle() const { return row.startAngle; }
    auto& string() const { return row.text; }
    auto& font() const { return row.fontName; }
};

} // namespace pel
