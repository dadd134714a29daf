// The associate subsystem's entries in the routine table.
#include "associates/associates.h"

#include "associates/associate_list.h"
#include "associates/associate_menu.h"
#include "associates/place_associate.h"
#include "model/routines.h"

namespace pel {

// Adds two function records, six commands and the three handlers of the box assrot to the caller's
// table. Commands and boxes are assigned by name, so a later assignment under the same name
// replaces the earlier routine.
void installAssociates(Routines& r) {
    registerFunction(r, PlaceAssociateFunction);
    registerFunction(r, CreateAssociateFunction);
    r.commands["ass3"] = placeAssociateMenu;
    r.commands["ass5"] = askAssociateScale;
    r.commands["ass7"] = startCreateAssociate;
    r.commands["ass9"] = saveAssociateMenu;
    r.commands["ass10"] = openAssociate;
    r.commands["ass21"] = removeAssociateMenu;
    r.boxes["assrot"] = {associateRotationBoxClick, associateRotationBoxKeyPress, associateRotationBoxLostFocus};
}

} // namespace pel
