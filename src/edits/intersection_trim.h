// Intersection Trim: two crossing pairs of parallel lines turned into a
// corner, a tee or a cross. The first click finds and hides the four lines,
// the preview shows the junction for the cursor, the second click appends it.
#pragma once

#include "core/plane.h"

#include <array>

namespace pel {

struct FunctionRecord;

struct AppState;
class UndoGroup;

inline constexpr const char* NoValidObjectsMessage = "No valid objects:";
// The four lines are looked for among lines alone, never a curve's.
inline constexpr const char* NoValidObjectsNearCurveMessage =
    "No valid objects: Intersection Trim cuts lines, not a curve read from a DXF file.";

// One piece of a junction: the line from `from` to `to` with the attributes
// of the line in TrimCandidate row `candidate`.
struct TrimPiece {
    PointF from, to;
    int candidate = 0;
};

// The junction a decision point makes of the four lines: its mode (0 corner,
// 1 and 3 tees, 4 cross) and its pieces in the order they are appended. The
// preview draws exactly these pieces; the click appends those not too short.
// It writes the feet and distances of the four rows of TrimCandidate. No
// pieces when the four rows are no longer the selected lines of a first click.
struct TrimJunction {
    int mode = 0;
    std::array<TrimPiece, 8> pieces{};
    int count = 0;
};
TrimJunction trimJunction(AppState& s, PointF decision);

// The Edits menu item: Intersection becomes the current and base function.
void startIntersectionTrim(AppState& s);

void intersectionTrimClick(AppState& s);
// The second click's appends, then the four lines retired, all in `group`,
// which is left open; false when the drawing has no room for them (nothing
// changed).
bool intersectionTrimApply(AppState& s, UndoGroup& group);
void intersectionTrimPreview(AppState& s);

// The record of the function, registered by the subsystem.
extern const FunctionRecord IntersectionFunction;

} // namespace pel
