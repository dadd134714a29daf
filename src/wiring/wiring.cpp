#include "wiring/wiring.h"

#include "core/command_core.h"
#include "core/commands.h"
#include "core/entry.h"
#include "core/routines.h"
#include "display/zoom.h"
#include "geometry/geometry.h"
#include "files/file_menu.h"

namespace pel {

void installRoutines(Routines& r) {
    installCoreCommands(r);
    installDisplayCommands(r);
    installCommandCore(r);
    installGeometry(r);
    installFileMenu(r);
    installEntry(r);
}

} // namespace pel
