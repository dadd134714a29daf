// Repaint of the drawing area from the object table.
#pragma once

namespace pel {

struct AppState;

// Clears the drawing area, draws every visible object once in row order with
// the selection highlighted, copies the result into the backing image and
// leaves the white dotted preview pen in force.
void redrawAll(AppState& s);

} // namespace pel
