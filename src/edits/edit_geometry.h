// The angle and point helpers of the transform edits. The angle of a point
// about a centre is the plane's own (core/plane.h angleAbout); the point at a
// distance along an angle differs from the plane's pointAtAngle: it brings
// the angle into one turn and works through the first quadrant, so turned
// copies land where they always have.
#pragma once

#include "core/plane.h"

#include <string>

namespace pel {

struct AppState;
struct DrawingObject;

// The point at distance w from b along angle a (radians, counter-clockwise
// as seen), in single precision.
PointF polarPoint(PointF b, double w, double a);

// The far end of a text's line of writing: one text width of the row's text
// in its font at height h from `start`, along `directionDegrees`.
PointF textEndPoint(AppState& s, const DrawingObject& row, PointF start, float h, double directionDegrees);
// The same for a given text in the row's font: an edit that measures an
// empty text by a stand-in.
PointF textEndPoint(AppState& s, const DrawingObject& row, const std::string& text, PointF start, float h,
                    double directionDegrees);

} // namespace pel
