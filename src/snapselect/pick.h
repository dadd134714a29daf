// Picking: the drawn object nearest a click within the pick aperture, and the
// toggle of its selection (with the rest of its hatch run).
#pragma once

#include <cstdint>

namespace pel {

struct FunctionRecord;

struct AppState;

// Object Select's click, and the pick of Tangent Line, Radial Dimension and
// Text Edit: finds the object nearest (clickX, clickY) among the kinds the
// current function picks, and toggles it, resets the step and repaints as
// its record's pick rules say.
void pickObject(AppState& s);

// The search alone: pickedIndex, bestPickDistance, and the pick points it
// leaves in cursorX/cursorY and in the x5/y5 of lines, circles and arcs.
// With passOver a row that cannot come within reach is left unmeasured; the
// outcome is the same either way.
void pickSearch(AppState& s, bool passOver = true);

// Exchanges "on" and "sel" on a picked row and the rest of its hatch run.
void toggleSelection(AppState& s, int32_t row);

// The record of the function, registered by the subsystem.
extern const FunctionRecord ObjectSelectFunction;

} // namespace pel
