// The twenty function buttons and Select Last.
#pragma once

#include "model/routines.h"

#include <string>

namespace pel {

struct AppState;

// The click of a function button by its control name ("funkli" .. "funksl"):
// makes its function current and base, with the additions of each button.
void functionButtonClick(AppState& s, const std::string& controlName);

// The command of one function button, for the subsystem whose function it
// starts to register once that function works; null for an unknown name.
Routine functionButtonCommand(const std::string& controlName);

// Selects what the last logged operation made visible (the SL button's own
// step, after the selection preamble).
void selectLast(AppState& s);

// Registers the buttons whose functions work in this build.
void installFunctionButtons(Routines& r);

} // namespace pel
