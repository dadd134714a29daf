// Break: the piece of each selected line, circle and arc between two clicked
// points taken out, in one undo step.
#pragma once

namespace pel {

struct AppState;

// The click routine of "Break": the first point at step 1, the cut at step 2.
void breakObjects(AppState& s);

} // namespace pel
