// The command core's own menu and control commands.
#pragma once

namespace pel {

struct AppState;
struct Routines;

// Opening the Text or the Dimensions menu: the TrueType hint, shown once per
// installation by whichever menu is opened first.
void showFirstUseHint(AppState& s);

void installCoreCommands(Routines& r);

} // namespace pel
