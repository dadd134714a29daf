// Point, the point drawer the previews of other functions share, and the two
// match functions that take the ortho angle or the text rotation from the
// direction of a clicked line.
#pragma once

namespace pel {

struct FunctionRecord;

struct AppState;

// Every click adds one point object.
void pointClick(AppState& s);

// Ortho Angle Match and Text Rotation Match: the two ends of the match line.
// Both are one-shot and resume the base function.
void angleMatchClick(AppState& s);
void angleMatchPreview(AppState& s);

// The ortho angle folded by whole quarter turns into (-45, 45] (from 45 up
// to under 90 for directions from 315 degrees on): the same four ortho
// directions as the line at `degrees`.
double foldToOrthoQuarter(double degrees);

// The letter m in the text rotation box: a one-shot match of a line's angle.
void startTextRotationMatch(AppState& s);

// The records of the functions, registered by the subsystem.
extern const FunctionRecord PointFunction;
extern const FunctionRecord OrthoAngleMatchFunction;
extern const FunctionRecord TextRotationMatchFunction;

} // namespace pel
