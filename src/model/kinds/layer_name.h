// A layer name row (kind 25): the name given to a row of the layer table,
// kept among the objects so that a drawing file and Undo carry it. It names
// its layer row by that row's number plus 2, as a single.
#pragma once

#include "model/records.h"

namespace pel {

template <class Row>
struct LayerNameFields {
    Row& row;
    explicit LayerNameFields(Row& r) : row(r) {}

    auto& layerRowPlusTwo() const { return row.x1; }
    auto& name() const { return row.text; }
};

} // namespace pel
