// 3pt. Arc (three points on the arc, in order) and 2pt. Arc (the centre, the
// start point and the direction of the end, turning the way the pointer was
// swept). Neither chains.
#pragma once

#include "core/plane.h"

namespace pel {

struct FunctionRecord;

struct AppState;

struct ThreePointState;

// The rubber arc of the cursor as the third point after p's two: a line from
// the second point to it, and the arc when the three define one.
void previewFittedArc(AppState& s, const ThreePointState& p);
// Commits the arc about `centre` of `radius`, counter-clockwise from
// startAngle to endAngle, as its own undo group, with the points at its
// start, end and middle angle. False when nothing was stored (the drawing
// full, or the row not sound).
bool commitArcAbout(AppState& s, PointF centre, float radius, double startAngle, double endAngle);

void threePointArcClick(AppState& s);
void threePointArcPreview(AppState& s);

void twoPointArcClick(AppState& s);
void twoPointArcPreview(AppState& s);

// The records of the functions, registered by the subsystem.
extern const FunctionRecord TwoPointArcFunction;
extern const FunctionRecord ThreePointArcFunction;

} // namespace pel
