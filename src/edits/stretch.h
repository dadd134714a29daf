// Stretch: the defining points of the selected objects that lie inside a
// window moved by one displacement, the other points kept; arcs fitted again
// through their points and ortho dimensions measured again. Its preview also
// draws Move's first picture.
#pragma once

#include "core/plane.h"
#include "edits/function_memory.h"

namespace pel {

struct FunctionRecord;

struct AppState;
class UndoGroup;
struct DrawingObject;
struct Routines;

// One stretch: the window and the displacement, from the base point to the
// end point (or, for the preview, to the cursor).
struct Stretching {
    StretchState window;
    float moveX = 0, moveY = 0;
};

// The window test: p moved by the displacement when it lies strictly inside
// the window, else p as it is.
PointF stretchPoint(const Stretching& by, PointF p);

// What Stretch makes of one selected row. The commit measures ortho
// dimensions again; the preview keeps their old text. An arc is fitted
// through its moved points, which also draws it in the current pen; an arc
// whose points define none stays as it was.
enum class StretchUse { Commit, Preview };
void stretchRow(AppState& s, const Stretching& by, const DrawingObject& src, DrawingObject& dst, StretchUse use);

// Stretch's pass without its repaint: every selected row replaced by its
// stretched copy, all or nothing.
enum class PassOutcome;
PassOutcome stretchSelection(AppState& s, const Stretching& by, UndoGroup& group);

// The click routine for the two corners, the base point and the end point.
void stretchClick(AppState& s);
// The rubber window at step 1; the stretched selection at step 3, and once
// whatever the step while the selection is shown elsewhere.
void stretchPreview(AppState& s);

void installStretch(Routines& r);

// The record of the function, registered by the subsystem.
extern const FunctionRecord StretchFunction;

} // namespace pel
