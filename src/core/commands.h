// The command core's own menu and control commands.
#pragma once

namespace pel {

struct Routines;

void installCoreCommands(Routines& r);

} // namespace pel
