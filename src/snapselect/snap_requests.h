// Parking a one-shot snap from its button, and the snap percentage box.
#pragma once

#include <string>
#include <vector>

namespace pel {

struct AppState;

// The click of a snap button by control name ("Command1" .. "Command7"):
// parks its code and caption, unless SN or ST has nothing to work from.
void snapButtonClick(AppState& s, const std::string& controlName);

// What the label `snaplab` says for each snap that can be parked.
std::vector<std::string> parkedSnapCaptions();

// The box `snapper`: a click empties it for typing, a key passes what a
// number may hold and takes the percentage on Enter, and losing the focus
// shows the percentage in force.
void snapperClick(AppState& s);
void snapperKeyPress(AppState& s, int& keyAscii);
void snapperLostFocus(AppState& s);

} // namespace pel
