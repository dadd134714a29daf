// The layer, colour and line style an entity of a read DXF file is drawn
// with. An entity "by layer" takes its layer's colour and line style; in a
// block, one on layer "0" itself lands on the layer of the insert that places it,
// and one "by block" takes that insert's colour and line style, the insert's
// own resolved in turn against the insert above it, level by level. A
// DIMENSION is the insert of its block.
#pragma once

#include "dxf/dxf_reader.h"

#include <cstdint>
#include <vector>

namespace pel {

// An insert's resolved layer, colour and line style, passed down to the
// members of its block.
struct DxfLook {
    int16_t layer = 0;
    int32_t colour = 0;
    int16_t lineStyle = 0;
};

class DxfLooks {
public:
    explicit DxfLooks(const DxfScan& scan) : layers_(scan.layerStyles), layerZero_(scan.layerZero) {}

    // The row's layer, colour and line style resolved against the insert
    // that places it (none for a row of the model). Outside any insert "by
    // block" is the colour 0 reads as, and the solid line.
    DxfLook look(const DrawingObject& row, const DxfLook* insert) const;
    // The same, set in the row.
    void resolve(DrawingObject& row, const DxfLook* insert) const;

    // The layer's colour, line style and state as the file has them; none
    // for a layer the file does not have.
    const DxfLayerStyle* layer(int16_t layer) const {
        return known(layer) ? &layers_[static_cast<size_t>(layer)] : nullptr;
    }

private:
    bool known(int16_t layer) const { return layer >= 0 && static_cast<size_t>(layer) < layers_.size(); }

    std::vector<DxfLayerStyle> layers_;
    int16_t layerZero_;
};

} // namespace pel
