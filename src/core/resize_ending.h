// What every resize of the drawing area ends with: the view's edges read back
// and, when its size changed, the drawing shown whole again.
#pragma once

namespace pel {

struct AppState;

// Reads the view edges back from the drawing area's scale and gives the
// drawing area the focus: the end of every resize.
void recordViewEdges(AppState& s);

// After a resize that changed the drawing area's size (which keeps the view's
// top-left point and its units per pixel): the whole area shows the drawing,
// with the text being typed or edited drawn over it as after Zoom All.
void showDrawingAfterResize(AppState& s);

} // namespace pel
