// Scale: every selected object replaced by a copy scaled about a reference
// point by an X and a Y factor; circles, arcs and ellipses rebuilt so they
// stay what they were, texts taking the stretch along their line of writing.
#pragma once

#include "core/plane.h"

#include <cstdint>

namespace pel {

struct FunctionRecord;

struct AppState;
class UndoGroup;
struct Routines;
enum class PassOutcome;

// The image of p: its offsets from the reference point a times the factors,
// in single precision; p on a stays exactly where it is.
PointF scalePoint(PointF a, float fx, float fy, PointF p);

// The routine the entry box calls once both factors are typed (step 3): the
// selection scaled by them, or the Y factor asked again when the undo
// question is declined.
void scaleObjects(AppState& s, float factorX, float factorY);
// The click routine: only the reference point is a point; a click (or a
// Blank Line hand-over) while a factor is awaited changes nothing.
void scaleClick(AppState& s);

// The edit's pass without its repaint. An object that cannot be rebuilt (an
// arc's scaled points on one line, an ellipse's first axis gone) or that
// would collapse to no size (a line of no length, a radius, semi-axis or
// text height of 0) gets no copy and stays selected, for the caller to
// release; `left`, when given, receives how many.
PassOutcome scaleSelection(AppState& s, UndoGroup& group, PointF reference, float fx, float fy,
                           int32_t* left = nullptr);

void installScale(Routines& r);

// The record of the function, registered by the subsystem.
extern const FunctionRecord ScaleFunction;

} // namespace pel
