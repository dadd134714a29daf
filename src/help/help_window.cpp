// The help window's life: loaded on its first opening, a topic chosen, hidden by
// Esc and unloaded by its close box.
#include "help/help_window.h"

#include "help/help_topics.h"
#include "model/state.h"

namespace pel {

namespace {

void loadHelp(AppState& s) {
    HelpWindowControls& h = s.ui.help;
    h.text1 = helpIntroduction();
    h.combo1Items.clear();
    for (const HelpTopic& t : helpTopics()) h.combo1Items.emplace_back(t.caption);
    h.combo1 = std::string(HelpListInitialText);
    h.loaded = true;
}

} // namespace

void openHelp(AppState& s) {
    if (!s.ui.help.loaded) loadHelp(s);
    s.ui.help.visible = true;
    s.ui.focus = Focus::HelpTopics;
    s.platform.host->showHelpWindow();
}

void chooseHelpTopic(AppState& s) {
    if (const HelpTopic* t = helpTopicCaptioned(s.ui.help.combo1)) s.ui.help.text1 = t->text;
}

void hideHelp(AppState& s) { s.ui.help.visible = false; }

void unloadHelp(AppState& s) { s.ui.help = HelpWindowControls{}; }

void installHelp(Routines& r) { r.commands["help1"] = openHelp; }

} // namespace pel
