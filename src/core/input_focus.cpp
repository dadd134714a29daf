#include "core/input_focus.h"

#include "model/function_names.h"
#include "model/state.h"

namespace pel {

void returnFocusTo(AppState& s, bool typing) {
    if (typing) {
        s.ui.focus = Focus::Entry;
        s.ui.entryCaretCharacters = characterCount(s.ui.entry);
    } else {
        s.ui.focus = Focus::Pic1;
    }
}

void returnFocusAfterCommand(AppState& s) {
    const CommandState& c = s.cmd;
    returnFocusTo(s, c.currentFunction == fn::TextEdit || (c.currentFunction == fn::PlaceText && c.step == 1) ||
                         (c.currentFunction == fn::Leader && c.step == 0));
}

} // namespace pel
