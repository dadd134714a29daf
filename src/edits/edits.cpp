// The edits subsystem's entries in the routine table.
#include "edits/edits.h"

#include "edits/break.h"
#include "edits/change.h"
#include "edits/concentric.h"
#include "edits/copy_move.h"
#include "edits/edits_menu.h"
#include "edits/fillet.h"
#include "edits/intersection_trim.h"
#include "edits/mirror.h"
#include "edits/move_dim_text.h"
#include "edits/rotate.h"
#include "edits/scale.h"
#include "edits/stretch.h"
#include "edits/three_point.h"
#include "edits/trim.h"
#include "model/routines.h"

namespace pel {

// Fills the routine table so that a menu control leads to a starter, and the starter makes current
// a function whose record is registered here or by an edit's own installer.
void installEdits(Routines& r) {
    registerFunction(r, IntersectionFunction);
    registerFunction(r, CopyFunction);
    registerFunction(r, MoveFunction);
    registerFunction(r, BreakFunction);
    registerFunction(r, TrimFunction);
    registerFunction(r, RadialCopyFunction);
    registerFunction(r, RotateFunction);
    registerFunction(r, FilletFunction);
    registerFunction(r, ThreePointRotateFunction);
    registerFunction(r, ThreePointRadialCopyFunction);
    registerFunction(r, MeasureAngleFunction);
    r.rotateRadialCopy = rotateRadialCopy;
    // Intersection Trim needs its own starter: it has no row in the menu's item table, so
    // editStarter would return null for it.
    r.commands["editsintersectiontrim"] = startIntersectionTrim;
    r.commands["editsfillet"] = editStarter("editsfillet");
    installEditsMenu(r);
    installChange(r);
    installStretch(r);
    installMoveDimText(r);
    installMirror(r);
    installScale(r);
    installConcentric(r);
    // The names must match the item table exactly, since editStarter gives null otherwise; both
    // edits start at step 0, and only with something selected.
    for (const char* control : {"editsbreak", "editstrim"}) r.commands[control] = editStarter(control);
}

} // namespace pel
