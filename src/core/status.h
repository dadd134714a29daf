// The status refresh: memory gauge, prompt, caption, Blank button, and the
// selection dropped when the base function changes.
#pragma once

#include <string>
#include <vector>

namespace pel {

struct AppState;


void refreshStatus(AppState& s);

// The gauge text for a given next free row: "% Memory Used:000.001".
std::string memoryGaugeText(int nextObjectIndex);

// The prompt table; false when no entry matches (the prompt then stays).
bool promptFor(const std::string& function, int step, std::string& prompt);

// The function names of the prompt table, one per row.
std::vector<std::string> promptTableNames();

} // namespace pel
