// The layer rows as the selection list and the layer box show them.
#pragma once

namespace pel {

struct AppState;

// Clears List1 and adds the row text of layer rows 0..layerCount-1 in row
// order, so that a list index is a layer row.
void fillLayerList(AppState& s);

// fillLayerList, then shows the working layer's row text in the layer box.
void listLayerRows(AppState& s);

} // namespace pel
