// Measuring: the length formatter as the shared records use it, Measure
// Distance's starter (its clicks are Line's) and Total length selected.
#pragma once

namespace pel {

struct AppState;

// Formats workLength in the current number style into Text1 and its parts
// into dime1 to dime3, leaving workLength converted. Under "Measure Distance"
// the text is also the read-out: "Distance = " in the entry box, the last
// length on the clipboard, step 0 and the drawing area focused; under
// "Measure Area" the entry box shows "Area = ", the text and " Square".
void formatLength(AppState& s);

// The Utilities menu's "Measure Distance": one-shot, so a cancel returns to
// the function in use before.
void startMeasureDistance(AppState& s);
// The Utilities menu's "Measure Angle", one-shot too; its clicks are those of
// the three-point angle functions.
void startMeasureAngle(AppState& s);

// "Total length selected.": the lines, circles and arcs selected, summed and
// shown as a distance; the selection is then dropped.
void totalLengthSelected(AppState& s);

} // namespace pel
