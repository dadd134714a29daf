// The panel's function buttons, from the functions' records, and Select Last.
#pragma once

#include "model/records.h"
#include "model/routines.h"

#include <string>
#include <string_view>
#include <vector>

namespace pel {

struct AppState;

// The click of a function button by its control name ("funkli", "funksl"):
// makes its function current and base, with the additions of each button.
void functionButtonClick(AppState& s, const std::string& controlName);

// The command of the panel button of the function named `function`: the
// click of the button its record gives; null for a name that is none.
Routine functionButtonCommand(std::string_view function);

// The command of Select Last's button, which is no function's own.
void clickSelectLast(AppState& s);

// Selects what the last logged operation made visible (the SL button's own
// step, after the selection preamble).
void selectLast(AppState& s);

// The text colour of the filter dialog's list, which its colour box shows
// while the colour setting is All.
inline constexpr int32_t FilterListTextColour = Colour::BoxText;

// The filter dialog's settings back to "All": FilterSettings and the four
// setting boxes. WF, Change and the dialog's own Reset, Accept and Cancel.
void resetFilterSettings(AppState& s);
// Shows the filter dialog in the mode its caption names ("Filter Settings" or
// "Change Properties"), its list filled with the layer rows, the list focused.
void openFilterDialog(AppState& s, const std::string& caption);

// A function button as the panel shows it: its face, the function it starts
// and its place.
struct FunctionButton {
    ButtonFace face;
    const char* function;
    PanelPlace place;
};
// The panel's buttons in the order of their places: the button of each
// function registered, from its record, and Select Last, last of the
// selection's, from its own face.
std::vector<FunctionButton> functionButtons(const Routines& r);

// Provides the panel buttons' commands, which registering a function's record
// then registers for its button.
void installFunctionButtons(Routines& r);

} // namespace pel
