// The layer rows as the selection list and the layer box show them.
#include "files/layer_list.h"

#include "model/state.h"

#include <algorithm>

namespace pel {

void fillLayerList(AppState& s) {
    s.ui.list1.clear();
    s.ui.list1Index = -1; // a refilled list has no row chosen
    const int32_t count = std::clamp(s.layers.layerCount, 0, LayerTable::MaxLayers);
    for (int32_t i = 0; i < count; ++i) s.ui.list1.push_back(s.layers.rows[static_cast<size_t>(i)].line());
}

void listLayerRows(AppState& s) {
    fillLayerList(s);
    const int16_t wk = s.settings.workingLayer;
    if (wk >= 0 && wk < LayerTable::MaxLayers) s.ui.combo3 = s.layers.rows[static_cast<size_t>(wk)].line();
}

} // namespace pel
