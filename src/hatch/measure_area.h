// Measure Area: the area inside a clicked boundary, by the midpoint rule over
// 1000 vertical strips, shown in the entry box. The drawing, the undo ring
// and the last measured length stay as they were.
#pragma once

namespace pel {

struct FunctionRecord;

struct AppState;

// The Utilities menu's "Measure Area": one-shot, its boundary starts empty.
void startMeasureArea(AppState& s);

// The click routine of "Measure Area" and its rubber band.
void measureAreaPoint(AppState& s);
void previewAreaBoundary(AppState& s);

// The area inside the closed boundary (rows 0 to edgeCount), in square
// drawing units; every inside run is summed as it is found.
double boundaryArea(const AppState& s);

// The record of the function, registered by the subsystem.
extern const FunctionRecord MeasureAreaFunction;

} // namespace pel
