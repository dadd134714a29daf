// The command core's entries in the routine table: the drawing area's handlers,
// the panel buttons, Ortho and its angle box, Blank Line and Quit Current Function.
#include "core/command_core.h"

#include "core/blank_line.h"
#include "core/boxes.h"
#include "core/buttons.h"
#include "core/dispatch.h"
#include "core/ortho.h"
#include "model/routines.h"

namespace pel {

void installDrawingAreaAndControls(Routines& r) {
    installDispatch(r);
    installBoxDispatch(r);
    installFunctionButtons(r);
    installBlankLine(r);
    r.commands["Command8"] = orthoButtonClick;
    r.boxes["angle"] = {angleBoxClick, angleBoxKeyPress, angleBoxLostFocus};
}

} // namespace pel
