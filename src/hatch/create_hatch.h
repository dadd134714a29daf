// Create Hatch: the selected lines, circles, arcs and points become a new
// pattern of the hatch library, stored relative to a clicked base point with
// the second click's offset as the pattern's repeat.
#pragma once

namespace pel {

struct FunctionRecord;

struct AppState;

inline constexpr const char* HatchNothingSelectedMessage = "Nothing Selected!";
inline constexpr const char* CornerNotBelowRightMessage =
    "The lower-right corner must lie below and to the right of the upper-left corner.";
inline constexpr const char* HatchLibraryFullMessage =
    "The hatch library is full: it holds at most 1000 elements. The pattern was not created.";
inline constexpr const char* HatchBeyondBoundMessage =
    "The pattern would reach beyond the drawing's limits. It was not created.";

void createHatch(AppState& s); // ht5
// The clicks of "Create Hatch", with the step already raised: the base point,
// then the second corner, which stores the pattern.
void createHatchPoint(AppState& s);

// The record of the function, registered by the subsystem.
extern const FunctionRecord CreateHatchFunction;

} // namespace pel
