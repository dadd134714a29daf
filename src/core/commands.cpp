#include "core/commands.h"

#include "model/state.h"
#include "core/undo.h"

namespace pel {

namespace {

void focusPic1(AppState& s) { s.ui.focus = Focus::Pic1; }

void showHelp(AppState& s) {
    s.platform.host->showHelpWindow();
    s.ui.helpVisible = true;
    s.ui.focus = Focus::HelpTopics;
}

// "Hide Menu" only closes the menu, which the menu does by itself.
void hideMenu(AppState&) {}

} // namespace

void installCoreCommands(Routines& r) {
    r.commands["undu"] = undo;
    r.commands["redu"] = redo;
    r.commands["help1"] = showHelp;
    r.commands["memy"] = focusPic1;
    r.commands["setts"] = focusPic1;
    r.commands["editshidemenu"] = hideMenu;
}

} // namespace pel
