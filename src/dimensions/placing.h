// What the dimension functions do around a dimension being placed: its pen,
// the text at a point, and the guarded append of the finished row.
#pragma once

#include "core/plane.h"
#include "display/dimension_graphics.h"
#include "model/routine.h"

#include <functional>

namespace pel {

struct AppState;
class UndoGroup;

// A committed dimension: solid, in the colour the colour box shows.
void dimensionPen(AppState& s);

// The dimension text Text1 with its upper-left corner at p, turned by
// `degrees`, at the arrow size's height in the dimension font.
void drawDimensionTextAt(AppState& s, PointF p, double degrees);

inline constexpr const char* DimensionBeyondBoundMessage =
    "The dimension would reach beyond the drawing's limits at this point. Nothing was placed.";
inline constexpr const char* LeaderBeyondBoundMessage =
    "The leader would reach beyond the drawing's limits at this point. Nothing was placed.";

// Writes the row with `append` (an appender of model/object_table.h given the
// row's values) and keeps it in the click's undo group when
// every number in it is within the coordinate bound. Otherwise it clears the
// row, shows the clean picture, says so and takes the last click back: `step`
// becomes `stepBefore`, where the function waits for that click again, and
// false is returned. The group has room for the row already.
bool keepNewRow(AppState& s, UndoGroup& group, const std::function<void(AppState&)>& append, int16_t stepBefore);

// What the buttons of the dimensions that snap their points ready: their first
// point is not yet a snapped one.
void clearPointSnapped(AppState& s);

} // namespace pel
