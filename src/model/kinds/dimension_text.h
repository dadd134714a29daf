// The text of a dimension or a leader (kinds 7 to 10): the same fields in
// every one of them but its angle, which the angular dimension keeps apart.
// It reads their template rows alike.
// The line work of each kind is in its own header.
#pragma once

#include "model/kinds/associate_template.h"
#include "model/kinds/row_point.h"

namespace pel {

template <class Row>
struct DimensionTextFields {
    Row& row;
    explicit DimensionTextFields(Row& r) : row(r) {}

    RowPoint<Row> point() const { return {row.x5, row.y5}; }
    // The arrow size the object was made with doubles as its text height.
    auto& height() const { return row.arrowSize; }
    // Degrees; the angular dimension's own field also in its template rows.
    auto& angle() const {
        const bool angular = row.kind == Kind::AngularDimension || row.kind == templateKindOf(Kind::AngularDimension);
        return angular ? row.textAngle : row.startAngle;
    }
    auto& string() const { return row.text; }
    auto& font() const { return row.fontName; }
};

} // namespace pel
