// Mirror Copy: every selected object copied reflected in a line the user gives
// by two points; the selection stays, and a mirrored text reads the right way.
#pragma once

#include "core/plane.h"

namespace pel {

struct FunctionRecord;

struct AppState;
class UndoGroup;
struct Routines;
enum class PassOutcome;

// The image of p in the line through a and b, built in single precision as a
// point at p's distance from a along the line, the foot of the perpendicular
// and the farther of the two points at p's distance from that foot. The line
// must have a length.
PointF mirrorPoint(PointF a, PointF b, PointF p);

// The click routine: the first point at step 1, the edit at step 2.
void mirrorCopy(AppState& s);
// The rubber mirror line from the first point to the cursor.
void mirrorPreview(AppState& s);

// The edit's pass without its repaint: a reflected copy of every selected
// drawable row, appended and logged as one all-or-nothing run.
PassOutcome mirrorSelection(AppState& s, UndoGroup& group, PointF a, PointF b);

void installMirror(Routines& r);

// The record of the function, registered by the subsystem.
extern const FunctionRecord MirrorCopyFunction;

} // namespace pel
