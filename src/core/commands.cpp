#include "core/commands.h"

#include "model/state.h"
#include "core/undo.h"

namespace pel {

namespace {

void focusPic1(AppState& s) { s.ui.focus = Focus::Pic1; }

// "Hide Menu" only closes the menu, which the menu does by itself.
void hideMenu(AppState&) {}

} // namespace

void installCoreCommands(Routines& r) {
    r.commands["undu"] = undo;
    r.commands["redu"] = redo;
    r.commands["memy"] = focusPic1;
    r.commands["setts"] = focusPic1;
    r.commands["editshidemenu"] = hideMenu;
}

} // namespace pel
