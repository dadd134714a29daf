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
    // Words left by an earlier edit are not about this one.
    s.ui.entry.clear();
    c.editHoldsSelection = true;
    stepDone(s);
    openFilterDialog(s, "Change Properties");
}

namespace {

// Left for another function, the edit takes its dialog with it: choices made
// there would otherwise be accepted on a selection that is no longer the
// edit's.
void closeChangeDialog(AppState& s) {
    if (!s.ui.filter.visible) return;
    resetFilterSettings(s);
    s.ui.filter.visible = false;
    s.platform.host->hideFilterDialog();
}

} // namespace

void installChange(Routines& r) {
    registerFunction(r, ChangeFunction);
    r.commands["editschange"] = editsChange;
}

// The record of the function this file runs.
namespace {

// The edit waits for the dialog, and the caption says so.
constexpr StepPrompt ChangePrompts[] = {
    {0, StepPrompt::Any, "(Choose in the Change Properties dialog:)"},
};

} // namespace

const FunctionRecord ChangeFunction{
    .name = fn::Change,
    .ortho = {.onPress = true},
    .prompts = ChangePrompts,
    .leaving = closeChangeDialog,
};

} // namespace pel
