// The main window's load and unload: the start state of every record, and the
// save question at shutdown.
#pragma once

namespace pel {

struct AppState;

// The window as designed: captions, box texts and check marks before load.
void designControls(AppState& s);

// Load: every start value, the 16 layers, the printer's page, the zoom
// history, one status refresh, then the user's saved settings.
void formLoad(AppState& s);

// True when the drawing changed since it was last saved, opened or closed.
bool hasUnsavedChanges(const AppState& s);

// Unload: returns true when the window may close (the program ends), false
// when it stays open (Cancel, or a save after "Yes" that did not happen).
bool formUnload(AppState& s);

// Rows 0..15 of the layer table with row 1 working, and their list lines.
void buildStartLayers(AppState& s);

} // namespace pel
