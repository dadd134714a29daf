// Line and Measure Distance: one click routine and one rubber band for both.
#pragma once

namespace pel {

struct FunctionRecord;

struct AppState;

// Step 1 takes the chain point; step 2 commits the line (or measures the
// distance) and chains from its end. A Line whose end is its start (typed as
// 0) is not stored: the entry box says why and the chain waits at its point.
void lineClick(AppState& s);
inline constexpr const char* LineOfNoLengthMessage = "No line was drawn: a line needs a length other than 0.";
// The rubber line from the chain point to the current point.
void linePreview(AppState& s);

// The records of the functions, registered by the subsystem.
extern const FunctionRecord LineFunction;
extern const FunctionRecord MeasureDistanceFunction;

} // namespace pel
