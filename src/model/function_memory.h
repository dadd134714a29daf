// What each drawing function keeps from one of its clicks, moves or typed
// values to the next, in fields named for it. The work registers
// (model/registers.h) hold nothing from one event to the next.
#pragma once

#include "model/plane_point.h"

#include <cstdint>

namespace pel {

// The drawing functions of the geometry subsystem.

// The dimensions, Leader and the text functions.

// The edits and the hatches.

// Stretch's window, ordered axis by axis: set at its second corner and read
// by its preview and its commit. It is kept from one Stretch to the next, and
// Move's first picture, drawn by Stretch's preview, goes through the window
// the last Stretch left.
struct StretchState {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
};

// The angle 3pt. Rotate, 3pt. Radial Copy and Measure Angle take by three
// clicks, from the vertex and a point on each ray; the third click takes the
// angle and hands it on at once.
struct ThreePointAngleState {
    PointF vertex;   // from the first click until the third, which turns about it
    PointF firstRay; // a point on the first ray, from the second click until the third
};

// Create Hatch's base point, from its first click until the second stores the
// pattern relative to it.
struct CreateHatchState {
    PointF base;
};

} // namespace pel
