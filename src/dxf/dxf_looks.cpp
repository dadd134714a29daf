// The layer, colour and line type of a read DXF row worked out as the file means
// them: by layer from its layer record, by block from the insert that places it.
#include "dxf/dxf_looks.h"

namespace pel {

namespace {

// The colour an entity takes where the file gives it none: that of every
// entity whose layer has no record, or a record without a colour.
constexpr int32_t Unstated = Colour::Green;

} // namespace

DxfLook DxfLooks::look(const DrawingObject& row, const DxfLook* insert) const {
    // Only a member on layer "0" itself lands on its insert's layer.
    const bool onZero = layerZero_ >= 0 && row.layer == layerZero_;
    DxfLook l{insert && onZero ? insert->layer : row.layer, row.colour, row.lineStyle};
    const DxfLayerStyle* layer = known(l.layer) ? &layers_[static_cast<size_t>(l.layer)] : nullptr;
    if (l.colour == DxfColourByLayer) l.colour = layer && layer->colour != DxfColourByLayer ? layer->colour : Unstated;
    else if (l.colour == DxfColourByBlock) l.colour = insert ? insert->colour : dxfPenColour(0);
    if (l.lineStyle == DxfStyleByLayer) l.lineStyle = layer ? layer->lineStyle : int16_t{0};
    else if (l.lineStyle == DxfStyleByBlock) l.lineStyle = insert ? insert->lineStyle : int16_t{0};
    return l;
}

void DxfLooks::resolve(DrawingObject& row, const DxfLook* insert) const {
    const DxfLook l = look(row, insert);
    row.layer = l.layer;
    row.colour = l.colour;
    row.lineStyle = l.lineStyle;
}

} // namespace pel
