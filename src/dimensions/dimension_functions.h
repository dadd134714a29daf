// The four dimension functions' click and preview routines, and the restyle
// of selected dimensions.
#pragma once

namespace pel {

struct FunctionRecord;

struct AppState;

// An offset point that gives the dimension no length.
inline constexpr const char* OffsetInLineMessage =
    "This offset point is in line with the measured points: the dimension would measure 0. "
    "Give the offset point to one side of them.";
// The same, where the function's squaring brought a sideways offset point onto
// their line.
inline constexpr const char* OffsetSquaredInLineMessage =
    "Ortho squared the offset point onto the measured line: give it straight above or below the second point, "
    "or turn Ortho off.";

// Ortho Dimension: two snapped points, then the offset point; every further
// snapped point adds a dimension chained on the same line.
void orthoDimensionClick(AppState& s);
void orthoDimensionPreview(AppState& s);

// Radial Dimension: pick a circle or arc, then place the elbow.
void radialDimensionClick(AppState& s);
void radialDimensionPreview(AppState& s);

// Leader: the text typed first, then the tip, the elbow and the text's side.
void leaderClick(AppState& s);
void leaderPreview(AppState& s);
// The leader's text at its arrow tip, level, over the picture as it is.
void drawPendingLeaderText(AppState& s);

// Angular Dimension: snapped vertex and ray points, then the arc's offset.
void angularDimensionClick(AppState& s);
void angularDimensionPreview(AppState& s);

// "Change Selected Style": every selected dimension and leader takes the
// current arrow style as a new copy, in one undo group.
void changeSelectedStyle(AppState& s);

// The record of the function, registered by the subsystem.
extern const FunctionRecord OrthoDimensionFunction;

// The record of the function, registered by the subsystem.
extern const FunctionRecord RadialDimensionFunction;

// The record of the function, registered by the subsystem.
extern const FunctionRecord LeaderFunction;

// The record of the function, registered by the subsystem.
extern const FunctionRecord AngularDimensionFunction;

} // namespace pel
