// Where the keyboard goes back to after a menu command, an input box or a click in
// the selection list, so that text being typed keeps its box.
#include "core/input_focus.h"

#include "model/current_function.h"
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

void returnFocusAfterCommand(AppState& s) { returnFocusTo(s, typesTextOnReturn(s, FocusReturn::AfterCommand)); }

} // namespace pel
