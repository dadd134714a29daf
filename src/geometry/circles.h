// 2pt. Circle (centre and a point on the rim, or a typed radius) and 3pt.
// Circle (three points on the rim). Neither chains: each commit waits for a
// new circle.
#pragma once

#include "model/plane_point.h"

namespace pel {

struct FunctionRecord;

struct AppState;

void twoPointCircleClick(AppState& s);
void twoPointCirclePreview(AppState& s);
void threePointCircleClick(AppState& s);
void threePointCirclePreview(AppState& s);

// Commits the circle as its own undo group, and the function waits for the
// next one.
void commitCircle(AppState& s, PointF centre, float radius);

// The records of the functions, registered by the subsystem.
extern const FunctionRecord TwoPointCircleFunction;
extern const FunctionRecord ThreePointCircleFunction;

} // namespace pel
