#include "wiring/wiring.h"

#include "core/commands.h"
#include "core/routines.h"

namespace pel {

void installRoutines(Routines& r) {
    installCoreCommands(r);
}

} // namespace pel
