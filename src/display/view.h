// The view: the drawing area's user scale mirrored in the view box, the zoom
// history, and where the keyboard focus goes after a view change.
#pragma once

namespace pel {

struct AppState;

// Copies the drawing area's scale into the view box that culling reads.
// Every change of the scale is followed by this before anything is drawn.
void updateViewBox(AppState& s);

// Records the drawing area's scale in the next slot of the zoom history.
// Pushes use slots 0 to 97 only; 98 and 99 keep the start-up view.
void pushView(AppState& s);
inline constexpr int ZoomPushSlots = 98;

// After a zoom: the entry box when the current function's text is being typed
// there at its step, otherwise the drawing area.
void returnFocusAfterZoom(AppState& s);

// The entry box takes the focus with the caret after its last character.
void focusEntryAtEnd(AppState& s);

// Assigns the four scale properties as the zooms do: a width or height that
// is not a positive finite number is refused and the old one stays, so a
// zoom onto a single point keeps the view's size.
void assignScale(AppState& s, double left, double top, double width, double height);

// Assigns the scale that fits a box already in the drawing area's proportions,
// with a margin: the box grown by 5%, with 2.5% of its size left and above.
// Zoom All and the view of an opened drawing fit this way.
void assignFittedScale(AppState& s, double left, double top, double width, double height);

} // namespace pel
