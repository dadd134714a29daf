// The two corners of a window: the rubber rectangle while the second corner
// is sought, and what the second corner does (finish Zoom Window, or select by
// window in the Window Select functions).
#pragma once

namespace pel {

struct FunctionRecord;

struct AppState;

// The first corner in windowCornerX1/Y1, the second in windowCornerX2/Y2.
void windowCornerClick(AppState& s);
void windowCornerPreview(AppState& s);

// The corners ordered into a rectangle: left <= right, top <= bottom.
struct WindowRect {
    float left, top, right, bottom;
};
WindowRect orderedWindow(const AppState& s);

// Zoom Window's second corner: the window, widened about its centre to the
// view's proportions, becomes the view unless it is narrower than 0.05
// drawing units. A window whose corners both lay beyond the same corner of
// the coordinate bound holds nothing: the entry box says so, and Zoom Window
// waits for another window.
void finishZoomWindow(AppState& s, WindowRect r);
inline constexpr const char* ZoomWindowBeyondBound =
    "That window lies beyond the drawing's limits: place the window's corners around a part of the drawing.";

// Window Select and Window Select Filtered: the window is stored back into
// the corner fields, the objects inside it are selected and the view
// repainted.
void selectByWindow(AppState& s, WindowRect r);

// The records of the functions, registered by the subsystem.
extern const FunctionRecord WindowSelectFunction;
extern const FunctionRecord WindowSelectFilteredFunction;

} // namespace pel
