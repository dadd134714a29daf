// Rows a test puts straight into the table become one undo step, as an action
// of the program makes them: the program's own scoped group closes what was
// written since the last step.
#pragma once

#include "model/object_table.h"

namespace pel {

inline void closeUndoStep(AppState& s) { UndoGroup step(s); }

} // namespace pel
