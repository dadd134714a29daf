/*
 * Puts the focus on the entry text while the running function and step take typing, otherwise on
 * Pic1.
 */
#include "files/input_focus.h"

#include "model/state.h"

namespace pel {

void returnInputFocus(AppState& s) {
    const CommandState& c = s.cmd;
    const bool typing = c.currentFunction == "Text Edit" || (c.currentFunction == "Place Text" && c.step == 1) ||
                        (c.currentFunction == "Leader" && c.step == 0);
    if (typing) {
        s.ui.focus = Focus::Entry;
        // The caret goes behind the existing text, so typing continues it.
        s.ui.entryCaret = static_cast<int32_t>(s.ui.entry.size());
    } else {
        s.ui.focus = Focus::Pic1;
    }
}

} // namespace pel
