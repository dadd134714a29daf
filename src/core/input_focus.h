// Where the keyboard goes back to after a menu command or a list click.
#pragma once

namespace pel {

struct AppState;

// While a text is being typed (Text Edit, Place Text at its text step, Leader
// before its first point) the entry box takes the focus with the caret after
// its last character, so typing goes on; otherwise the drawing area takes it.
void returnFocusAfterCommand(AppState& s);

// The entry box with the caret after its last character when `typing`, else
// the drawing area.
void returnFocusTo(AppState& s, bool typing);

} // namespace pel
