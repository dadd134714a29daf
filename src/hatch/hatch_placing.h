// Place Hatch's clicks and Measure Area: their routines and the Utilities
// menu's starter.
#pragma once

namespace pel {

struct Routines;

void installHatchPlacing(Routines& r);

} // namespace pel
