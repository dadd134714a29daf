// The status refresh (memory gauge, prompt, caption), and the transitions
// that come with it: the end of a step or command, and a new base function.
#pragma once

#include <string>

namespace pel {

struct AppState;

// Shows the memory gauge, the prompt of the function's record for the step,
// and the caption with them. Changes nothing else.
void refreshStatus(AppState& s);

// A step of a function, or a command, is done: the status is refreshed, the
// direction of the last move is forgotten (a move back onto the anchor that
// follows then classifies as if rightwards), and Blank Line's mode, which
// every other action ends, goes off (its button shows Off; Blank Line itself
// runs on until its button or a cancel ends it).
void stepDone(AppState& s);

// Called where a function has just become the base one: when that is a new
// base function, the selection is dropped (unless it is a selection
// function, whose selection it is), the entry box is emptied and the picture
// drawn again.
void takeUpBaseFunction(AppState& s);

// The gauge text for a given next free row: "% Memory Used:000.001".
std::string memoryGaugeText(int nextObjectIndex);

} // namespace pel
