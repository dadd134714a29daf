// Scale: every selected object replaced by a copy scaled about a reference
// point by an X and a Y factor; circles, arcs and ellipses rebuilt so they
// stay what they were, texts taking the stretch along their line of writing.
#pragma once

#include "core/plane.h"

namespace pel {

struct FunctionRecord;

struct AppState;
struct Routines;
enum class PassOutcome;

// The image of p: its offsets from the reference point a times the factors,
// in single precision; p on a stays exactly where it is.
PointF scalePoint(PointF a, float fx, float fy, PointF p);

// The routine the entry box calls once both factors are typed (step 3); at
// step 1 it takes the reference point and hands the entry box the focus.
void scaleObjects(AppState& s);
// The click routine: only the reference point is a point; a click (or a
// Blank Line hand-over) while a factor is awaited changes nothing.
void scaleClick(AppState& s);

// The edit's pass without its repaint. An arc or ellipse that cannot be
// rebuilt (its scaled points on one line, its first axis gone) gets no copy
// and stays selected, for the caller to release.
PassOutcome scaleSelection(AppState& s, PointF reference, float fx, float fy);

void installScale(Routines& r);

// The record of the function, registered by the subsystem.
extern const FunctionRecord ScaleFunction;

} // namespace pel
