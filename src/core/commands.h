// The command core's own menu and control commands.
#pragma once

namespace pel {

struct AppState;
struct Routines;

// Opening the Text or the Dimensions menu: the TrueType hint, shown once per
// installation by whichever menu is opened first. The store keeps that it was
// shown under this section and key.
void showFirstUseHint(AppState& s);
inline constexpr const char* FirstUseSection = "1strun";
inline constexpr const char* FirstUseKey = "1strun2";

// Undo and Redo, and the clicks that only close a menu (Hide Menu) or give
// the drawing area the focus (the memory gauge, the settings box).
void installUndoAndSmallClicks(Routines& r);

} // namespace pel
