// Line and Measure Distance: one click routine and one rubber band for both.
#pragma once

namespace pel {

struct FunctionRecord;

struct AppState;

// Step 1 takes the chain point; step 2 commits the line (or measures the
// distance) and chains from its end.
void lineClick(AppState& s);
// The rubber line from the chain point to the current point.
void linePreview(AppState& s);

// The records of the functions, registered by the subsystem.
extern const FunctionRecord LineFunction;
extern const FunctionRecord MeasureDistanceFunction;

} // namespace pel
