// Break: the piece of each selected line, circle, arc and curve between two
// clicked points taken out, in one undo step.
#pragma once

#include "model/plane_point.h"

namespace pel {

struct FunctionRecord;

struct AppState;
class UndoGroup;
enum class PassOutcome;

// The click routine of "Break": the first point at step 1, the cut at step 2.
void breakObjects(AppState& s);

// The cut itself, between the points `first` and `second`, without the
// repaint and the return to the base function: the pieces appended and the
// cut objects retired, or nothing when refused. The records go into `group`,
// which is left open.
PassOutcome breakSelection(AppState& s, UndoGroup& group, PointF first, PointF second);

// The record of the function, registered by the subsystem.
extern const FunctionRecord BreakFunction;

} // namespace pel
