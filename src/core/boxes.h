// The setting boxes' events reach the subsystem that owns each box through
// one dispatcher by box name; subsystems register in `Routines::boxes`.
#pragma once

#include <string>

namespace pel {

struct AppState;
struct Routines;

void boxClick(AppState& s, const std::string& box);
void boxKeyPress(AppState& s, const std::string& box, int& keyAscii);
void boxLostFocus(AppState& s, const std::string& box);

// Makes the three dispatchers the window's box event handlers.
void installBoxDispatch(Routines& r);

} // namespace pel
