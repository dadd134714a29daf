// What every drawing function does around a committed object: the pens, the
// guarded commit of one row, and the end of a function's cycle.
#pragma once

#include "core/ortho.h"
#include "model/state.h"

#include <functional>

namespace pel {

inline PointF anchorPoint(const AppState& s) { return {s.cmd.anchorX, s.cmd.anchorY}; }
inline PointF cursorPoint(const AppState& s) { return {s.cmd.cursorX, s.cmd.cursorY}; }

// The pen of a committed object: the current line style and the colour the
// colour box shows. Previews draw in previewPen (display/primitives.h).
void objectPen(AppState& s);

// Adds one object as its own undo group: `append` writes the row (an appender
// of model/object_table.h given the row's values), `draw` puts
// it on the restored clean picture, which then becomes the backing image.
// When the drawing is full, or the row would hold a value that is not sound,
// nothing is drawn or stored, the rubber band is erased and false returned.
bool commitObject(AppState& s, const std::function<void(AppState&)>& append, const std::function<void()>& draw);

// The first point of a rubber band, given at the anchor: the prompt of the
// next point, and the anchor into the function's own `first`.
void takeFirstPoint(AppState& s, PointF& first);

// The function waits for the first point of a new object.
void restartFunction(AppState& s);

// A typed distance may put the point exactly on the anchor, where a click
// would have ended the function; such a point gives no radius or direction.
// Then the step goes back to where it was and true is returned: the caller
// ignores the value.
bool typedOntoAnchor(AppState& s);

} // namespace pel
