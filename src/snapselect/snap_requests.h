// Parking a one-shot snap from its button, and the snap percentage box.
#pragma once

namespace pel {

struct AppState;
struct OneShotSnap;

// The click of a snap's button: parks its code and caption, unless the snap
// has nothing to work from yet.
void snapButtonClick(AppState& s, const OneShotSnap& snap);

// The box `snapper`: a click empties it for typing, a key passes what a
// number may hold and takes the percentage on Enter, and losing the focus
// shows the percentage in force.
void snapperClick(AppState& s);
void snapperKeyPress(AppState& s, int& keyAscii);
void snapperLostFocus(AppState& s);

} // namespace pel
