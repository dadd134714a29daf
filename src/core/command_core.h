// The command core's events and controls: the drawing area's handlers, the
// function buttons, Ortho and its angle box, Blank Line, Quit Current Function.
#pragma once

namespace pel {

struct Routines;

void installDrawingAreaAndControls(Routines& r);

} // namespace pel
