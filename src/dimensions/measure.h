// Measuring: the length formatter as the shared records use it, Measure
// Distance's starter (its clicks are Line's) and Total length selected.
#pragma once

#include "model/formatted_length.h"
#include "model/function_record.h"

namespace pel {

struct AppState;
struct Controls;

// `length` in the current number style, a radius in the radial dimensions'
// reading.
FormattedLength formatLength(const AppState& s, double length, LengthKind kind);
// A dimension's text where the hidden boxes show it: Text1 and its parts in
// dime1 to dime3.
void showFormattedLength(Controls& ui, const FormattedLength& f);

// What a measuring function measured, read out as its record's `measure`
// rules say: under "Measure Distance" "Distance = " and the text in the entry
// box, the last length on the clipboard and the drawing area focused; under
// "Measure Area" "Area = ", the text and " Square". The parts go to dime1 to
// dime3; the text is given back.
FormattedLength readOutMeasure(AppState& s, double measured);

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
