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
// The same, where Ortho squared a sideways offset point onto their line. The
// function squares its offset point whether Ortho is on or off, so turning it
// off is no way out.
inline constexpr const char* OffsetSquaredInLineMessage =
    "Ortho squared the offset point onto the measured line: give it straight above or below the second point.";
// The same squaring with Ortho off, where naming Ortho would send the user to a
// button that is already off.
inline constexpr const char* OffsetSidewaysInLineMessage =
    "The offset point lies more to the side of the second point than above or below it, so the dimension squares "
    "it onto the measured line: give it straight above or below the second point.";
// A chained point whose dimension would measure nothing: the chain goes on
// from the dimension before.
inline constexpr const char* ChainedInLineMessage =
    "This point is in line with the last extension line: the chained dimension would measure 0. "
    "Give a point further along the dimension line.";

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
