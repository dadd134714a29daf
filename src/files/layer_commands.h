// The layer commands: the Layers menu, the layer box Combo3 and what a click
// on the selection list does in the six layer modes.
#pragma once

#include <cstdint>

namespace pel {

struct AppState;
struct Routines;

// The captions of Label3 that put the selection list into a layer mode.
inline constexpr const char* SetWorkingLayerMode = "Set Working Layer";
inline constexpr const char* HideDisplayLayerMode = "Hide/Display Layer";
inline constexpr const char* NameLayerMode = "Name Layer";
inline constexpr const char* UnnameLayerMode = "Un-name Layer";
inline constexpr const char* LoadLayerMode = "Load Layer";
inline constexpr const char* SaveLayerMode = "Save Layer";
// Read by the layer box only: a list click under it does nothing.
inline constexpr const char* AddLayerMode = "Add Layer";

// Told when Add Layer finds every one of the 1000 layer rows in use.
extern const char* const LayersFullMessage;
// Told when a typed layer name is longer than a drawing file can store.
extern const char* const LayerNameTooLongMessage;

// Clicks on the list in the layer modes; `r` is the clicked list index,
// which in these modes is the layer row.
void setWorkingLayerClick(AppState& s, int32_t r);
void hideDisplayLayerClick(AppState& s, int32_t r);
void nameLayerClick(AppState& s, int32_t r);
void unnameLayerClick(AppState& s, int32_t r);
void loadLayerClick(AppState& s, int32_t r);
void saveLayerClick(AppState& s, int32_t r);

// The menu items Hide All and Display All.
void hideAllLayers(AppState& s);
void displayAllLayers(AppState& s);

// The layer box's events.
void layerBoxClick(AppState& s);
void layerBoxKeyPress(AppState& s, int& keyAscii);
void layerBoxLostFocus(AppState& s);

// Registers the Layers menu and the layer box.
void installLayerCommands(Routines& r);

} // namespace pel
