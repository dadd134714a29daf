// The three-point angle functions: 3pt. Rotate, 3pt. Radial Copy and Measure
// Angle take an angle from a vertex and a point on each of two rays.
#pragma once

#include <string>

namespace pel {

struct FunctionRecord;

struct AppState;

// The click routine of the three functions.
void threePointAngle(AppState& s);

// The read-out of a counter-clockwise angle in degrees (0 up to 360): three
// decimals and the degree sign, or degrees, minutes and seconds, by the
// angular display setting; the decimal separator is the regional one.
std::string measuredAngleText(AppState& s, double degrees);

// The records of the functions, registered by the subsystem.
extern const FunctionRecord ThreePointRotateFunction;
extern const FunctionRecord ThreePointRadialCopyFunction;
extern const FunctionRecord MeasureAngleFunction;

} // namespace pel
