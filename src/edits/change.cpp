// Change in the Edits menu: the filter dialog opened in its change mode for the
// selected objects.
#include "edits/change.h"

#include "core/buttons.h"
#include "core/status.h"
#include "model/current_function.h"
#include "model/function_names.h"
#include "model/object_table.h"
#include "model/routines.h"
#include "model/state.h"

namespace pel {

void editsChange(AppState& s) {
    // The filter is shared with Window Select Filtered: it goes back to All
    // even when there is nothing to change.
    resetFilterSettings(s);
    if (!anySelected(s)) {
        s.ui.entry = "Nothing selected!";
        s.ui.text1.clear();
        s.ui.focus = Focus::Pic1;
        return;
    }
    CommandState& c = s.cmd;
    startFunctionInstead(s, fn::Change, 0);
    c.editHoldsSelection = true;
    stepDone(s);
    openFilterDialog(s, "Change Properties");
}

void installChange(Routines& r) {
    registerFunction(r, ChangeFunction);
    r.commands["editschange"] = editsChange;
}

// The record of the function this file runs.
const FunctionRecord ChangeFunction{
    .name = fn::Change,
    .ortho = {.onPress = true},
};

} // namespace pel
