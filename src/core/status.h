// The status refresh: memory gauge, prompt, caption, Blank button, and the
// selection dropped when the base function changes.
#pragma once

#include <string>

namespace pel {

struct AppState;

// Shows the memory gauge, the prompt of the function's record for the step,
// the caption, and drops the selection when the base function changed.
void refreshStatus(AppState& s);

// The gauge text for a given next free row: "% Memory Used:000.001".
std::string memoryGaugeText(int nextObjectIndex);

} // namespace pel
