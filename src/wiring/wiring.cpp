// The routine table filled from what each subsystem provides.
#include "wiring/wiring.h"

#include "associates/associates.h"
#include "core/command_core.h"
#include "core/commands.h"
#include "core/entry.h"
#include "dimensions/dimensions.h"
#include "display/zoom.h"
#include "dxf/dxf_export.h"
#include "dxf/dxf_import.h"
#include "edits/edits.h"
#include "files/file_menu.h"
#include "geometry/geometry.h"
#include "hatch/hatch_menu.h"
#include "hatch/hatch_placing.h"
#include "help/help_window.h"
#include "model/routines.h"
#include "printing/printing.h"
#include "snapselect/snapselect.h"
#include "text/text.h"

namespace pel {

void installRoutines(Routines& r) {
    installUndoAndSmallClicks(r);
    installDisplayCommands(r);
    // Before the subsystems: registering a function's record gives its panel
    // button the command the core provides here.
    installDrawingAreaAndControls(r);
    installGeometry(r);
    installSnapSelect(r);
    installEdits(r);
    installText(r);
    // After the edits: the Dimensions menu offers Move Dimension Text, and
    // the Utilities menu Measure Angle, only when their clicks are installed.
    installDimensions(r);
    installHatchPlacing(r);
    installAssociates(r);
    installFileMenu(r);
    installHatchLibrary(r);
    installDxf(r);
    installDxfImport(r);
    installEntry(r);
    installPrinting(r);
    installHelp(r);
}

} // namespace pel
