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
