// The help window's life: loaded with the introduction and the topic list on
// its first opening, hidden by Esc, unloaded by its close box and at shutdown.
#pragma once

namespace pel {

struct AppState;
struct Routines;

// The Help menu item: loads the window when it is not loaded, shows it and
// puts the focus in the topic list.
void openHelp(AppState& s);
// A choice in the topic list: the list's text, when it is one of the
// captions, puts that topic's text in the text box.
void chooseHelpTopic(AppState& s);
// Esc in the window or either of its controls: hidden, its contents kept.
void hideHelp(AppState& s);
// The close box, or the main window's shutdown: the contents are dropped, so
// the next opening loads the window afresh.
void unloadHelp(AppState& s);

void installHelp(Routines& r);

} // namespace pel
