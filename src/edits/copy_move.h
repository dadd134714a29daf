// Copy and Move: the selection displaced by the vector from a base point to
// a second point; Copy adds a further set at each further click.
#pragma once

namespace pel {

struct FunctionRecord;

struct AppState;
class UndoGroup;

// The click routine of "Copy" and "Move", for the point of the current step.
void copyMoveClick(AppState& s);
// The mouse-move preview: the rubber line and the displaced selection.
void copyMovePreview(AppState& s);

enum class PassOutcome;
// Copy's and Move's pass without its repaint: the selection copied displaced
// by (dx, dy) and, for Move, retired.
PassOutcome displaceSelection(AppState& s, UndoGroup& group, float dx, float dy, bool retire);

// The selected rows drawn displaced by (dx, dy) in the preview pen.
void drawSelectionDisplaced(AppState& s, float dx, float dy);

// The records of the functions, registered by the subsystem.
extern const FunctionRecord CopyFunction;
extern const FunctionRecord MoveFunction;

} // namespace pel
