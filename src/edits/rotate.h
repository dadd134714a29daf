// Rotate and Radial Copy: the selection turned about a centre by an angle,
// replaced (Rotate) or kept with turned copies spread over the angle (Radial
// Copy). The three-point functions end here too.
#pragma once

#include <cstdint>
#include <string>

namespace pel {

struct FunctionRecord;

struct AppState;
class UndoGroup;

// The routine the entry box calls at step 3, once the angle (and count) are
// typed: the selection turned by `degrees` (Rotate), or `copies` copies of it
// spread over `degrees` (Radial Copy, 3pt. Radial Copy).
void rotateRadialCopy(AppState& s, double degrees, int32_t copies);
// The click routine of "Rotate" and "Radial Copy": the centre at step 1; a
// click while a value is awaited changes nothing.
void rotateRadialCopyClick(AppState& s);

// Where an edit declined at the undo question waits again: the function and
// step of its last input.
struct ResumePoint {
    std::string function;
    int16_t step;
};
// The edit itself: a turn by `degrees`, or, unless the function is "Rotate",
// `copies` copies spread over them.
void turnSelection(AppState& s, const ResumePoint& resume, double degrees, int32_t copies);

enum class PassOutcome;
// Rotate's and Radial Copy's passes without the repaint: `passes` turned
// copies of the selection about `centre`, the first by `first` radians and
// each further one by `increment` more; with `retire` the selection is then
// set "out". Leaves the last pass's rotation in `last`.
PassOutcome turnedCopies(AppState& s, UndoGroup& group, float centreX, float centreY, double first, double increment,
                         int32_t passes, bool retire, double& last);

// The records of the functions, registered by the subsystem.
extern const FunctionRecord RadialCopyFunction;
extern const FunctionRecord RotateFunction;

} // namespace pel
