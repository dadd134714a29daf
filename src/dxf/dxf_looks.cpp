#include "dxf/dxf_looks.h"

#include <algorithm>

namespace pel {

namespace {

// The colour an entity takes where the file gives it none: that of every
// entity whose layer has no record, or a record without a colour.
constexpr int32_t Unstated = Colour::Green;

} // namespace

DxfLook DxfLooks::resolve(DrawingObject& row, const DxfLook* insert) const {
    // Without a layer "0" record, the first layer stands for it: an entity
    // that names no layer lands there.
    const int16_t zero = std::max<int16_t>(layerZero_, 0);
    if (insert && row.layer == zero) row.layer = insert->layer;
    const DxfLayerStyle* layer = known(row.layer) ? &layers_[static_cast<size_t>(row.layer)] : nullptr;
    if (row.colour == DxfColourByLayer)
        row.colour = layer && layer->colour != DxfColourByLayer ? layer->colour : Unstated;
    else if (row.colour == DxfColourByBlock) row.colour = insert ? insert->colour : dxfPenColour(0);
    if (row.lineStyle == DxfStyleByLayer) row.lineStyle = layer ? layer->lineStyle : int16_t{0};
    else if (row.lineStyle == DxfStyleByBlock) row.lineStyle = insert ? insert->lineStyle : int16_t{0};
    return {row.layer, row.colour, row.lineStyle};
}

} // namespace pel
