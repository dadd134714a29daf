// Trim: each selected line and arc cut, or lengthened, to a clicked boundary
// line, circle or arc, and each picked curve cut where the boundary crosses
// it, keeping the side where it was picked, in one undo step.
#pragma once

#include <optional>

namespace pel {

struct FunctionRecord;

struct AppState;
class UndoGroup;
enum class PassOutcome;

inline constexpr const char* NoValidObjectMessage = "No valid object selected!";
// A curve cannot be lengthened as a line is.
inline constexpr const char* CurveMissesBoundaryMessage =
    "A curve read from a DXF file does not reach the boundary: it was left as it was.";

// The click routine of "Trim": the click names the boundary and completes
// the edit.
void trimObjects(AppState& s);

// The trim itself, to the boundary nearest clickX/clickY, without the
// repaint, the return to the base function or any message: nothing when no
// boundary is found or nothing can be cut (the drawing untouched), else how
// the pieces were committed. The records go into `group`, which is left open.
// `curveMissed`, where given, tells whether a picked curve was left as it
// was for not reaching the boundary.
std::optional<PassOutcome> trimSelection(AppState& s, UndoGroup& group, bool* curveMissed = nullptr);

// The record of the function, registered by the subsystem.
extern const FunctionRecord TrimFunction;

} // namespace pel
