// The twenty function buttons and Select Last.
#pragma once

#include "model/records.h"
#include "model/routines.h"

#include <string>
#include <string_view>
#include <vector>

namespace pel {

struct AppState;

// The click of a function button by its control name ("funkli" .. "funksl"):
// makes its function current and base, with the additions of each button.
void functionButtonClick(AppState& s, const std::string& controlName);

// The command of one panel button ("funkli" .. "funksl"); null for a control
// that is none.
Routine functionButtonCommand(std::string_view controlName);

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

// A function button as the panel shows it: its face and the function it
// starts.
struct FunctionButton {
    ButtonFace face;
    const char* function;
};
// The panel's buttons in their order, each from its function's record, Select
// Last from its own face; a button whose function is not registered is left
// out.
std::vector<FunctionButton> functionButtons(const Routines& r);

// Provides the panel buttons' commands, which registering a function's record
// then registers for its button.
void installFunctionButtons(Routines& r);

} // namespace pel
