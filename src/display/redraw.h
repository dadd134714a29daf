// Repaint of the drawing area from the object table.
#pragma once

#include <cstdint>
#include <span>

namespace pel {

struct AppState;

// Clears the drawing area, draws every visible object once in row order with
// the selection highlighted, records the view when a push is pending, copies
// the result into the backing image and leaves the white dotted preview pen
// in force. It touches no function's memory: a function waiting at a step
// keeps the points and values it holds (its subsystem's memory, s.memory)
// across a repaint.
void redrawAll(AppState& s);

// The same repaint after the rows `changed` were turned on or off, leaving
// the same picture and the same state, but renewing only the pixels those
// rows can reach where the rest of the picture still stands as the last
// full repaint left it.
void redrawChanged(AppState& s, std::span<const int32_t> changed);

// One row as the repaint draws it, in the pen of its status (white and dotted
// when "sel"): the previews draw displaced images of selected rows with it.
struct DrawingObject;
void drawObject(AppState& s, const DrawingObject& o);

} // namespace pel
