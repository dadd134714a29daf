// The command core's own menu commands (Undo, Redo and the small ones) and the
// hint shown once when the Text or Dimensions menu first opens.
#include "core/commands.h"

#include "core/undo.h"
#include "model/state.h"

namespace pel {

namespace {

void focusPic1(AppState& s) { s.ui.focus = Focus::Pic1; }

// "Hide Menu" only closes the menu, which the menu does by itself.
void hideMenu(AppState&) {}

} // namespace

void showFirstUseHint(AppState& s) {
    // Any stored value counts as shown, not only the one written here.
    s.ui.calc.clear();
    s.ui.calc = s.platform.store->get(AppTitle, FirstUseSection, FirstUseKey);
    if (!s.ui.calc.empty()) return;
    s.platform.dialogs->messageBox("You must choose a TrueType font for Pelmora to work Properly", MsgButtons::Ok,
                                   MsgIcon::None, AppTitle);
    s.platform.store->save(AppTitle, FirstUseSection, FirstUseKey, "okrundun");
    // A hint that is not kept is only shown once more on the next run.
    std::string why;
    s.platform.store->flush(why);
}

void installUndoAndSmallClicks(Routines& r) {
    r.commands["undu"] = undo;
    r.commands["redu"] = redo;
    r.commands["memy"] = focusPic1;
    r.commands["setts"] = focusPic1;
    r.commands["editshidemenu"] = hideMenu;
}

} // namespace pel
