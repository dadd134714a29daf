// The status refresh (the memory gauge, the prompt and the caption of the
// current function and step) and the transitions that end a step or take up a
// base function.
#include "core/status.h"

#include "display/redraw.h"
#include "model/current_function.h"
#include "model/modes.h"
#include "model/numbers.h"
#include "model/object_table.h"
#include "model/state.h"

#include <cstdio>

namespace pel {

std::string memoryGaugeText(int next) {
    // next / 800 with three decimals is next * 5 / 4 thousandths; count it in
    // integers so every tie (next = 2 mod 4) rounds up alike.
    const long long thousandths = (static_cast<long long>(next) * 5 + 2) / 4;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%03lld.%03lld", thousandths / 1000, thousandths % 1000);
    return std::string("% Memory Used:") + buf;
}

namespace {

// The prompt of the function's record for the step; null when none applies
// (the prompt then stays).
const StepPrompt* findPrompt(const AppState& s, const std::string& function, int step) {
    const FunctionRecord* f = functionRecord(s.routines, function);
    if (!f) return nullptr;
    for (const StepPrompt& r : f->prompts) {
        const bool match = r.range == StepPrompt::Any || (r.range == StepPrompt::Exact && step == r.step) ||
                           (r.range == StepPrompt::Above && step > r.step);
        if (match) return &r;
    }
    return nullptr;
}

} // namespace

void refreshStatus(AppState& s) {
    CommandState& c = s.cmd;
    s.ui.memy = memoryGaugeText(s.objects.nextObjectIndex);

    if (const StepPrompt* r = findPrompt(s, c.currentFunction, c.step)) {
        if (r->text) c.stepPrompt = r->text;
        else call(functionRecord(s.routines, c.currentFunction)->computedPrompt, s);
    }

    s.ui.caption = windowCaption(s, c.currentFunction + c.stepPrompt);
}

void stepDone(AppState& s) {
    refreshStatus(s);
    s.cmd.cursorAngle = 0;
    setBlankLine(s, false);
}

void takeUpBaseFunction(AppState& s) {
    CommandState& c = s.cmd;
    if (c.baseFunction == c.lastBaseFunction) return;
    c.lastBaseFunction = c.baseFunction;
    if (currentRecord(s).selection.selects) return;
    deselectAll(s);
    s.ui.entry.clear();
    redrawAll(s);
}

} // namespace pel
