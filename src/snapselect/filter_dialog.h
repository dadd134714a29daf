// The filter dialog's handlers. One dialog serves two modes, told apart by its
// caption: "Filter Settings" chooses the filter of Window Select Filtered,
// "Change Properties" gives the selection a new layer, colour and line style.
#pragma once

#include <cstdint>

namespace pel {

struct AppState;
struct Routines;

// Said when Change Properties is accepted with no box asking for a change.
inline constexpr const char* NothingToChangeMessage =
    "Nothing was changed: the layer, colour and style boxes all show All.";
// Said when Change Properties is accepted after the selection is gone.
inline constexpr const char* NothingSelectedToChangeMessage = "Nothing was changed: no object is selected.";

// A click on a row of the dialog's layer list.
void filterLayerClick(AppState& s, int index);
// The Object, Color and Style menus by item number (ob5.., cu5.., st5..).
void filterKindItem(AppState& s, int item);
void filterColourItem(AppState& s, int item);
void filterStyleItem(AppState& s, int item);
// A click in a setting box (1 layer, 2 object, 3 colour, 4 style).
void filterBoxClick(AppState& s, int box);
// Accept and Cancel, each by the dialog's mode.
void filterAccept(AppState& s);
void filterCancel(AppState& s);
// The dialog closed another way (its window's close button, a press in the
// drawing area): Change Properties is cancelled, Filter Settings only hidden
// with its choices kept. True when that ended an edit.
bool filterDialogClosed(AppState& s);

// Registers the dialog's controls, the WS and WF buttons and the window
// selection they start.
void installFilterDialog(Routines& r);

} // namespace pel
