// What the dimension functions and Leader keep from one of their clicks,
// moves or typed values to the next, in fields named for each. Only the
// dimensions' own files include this header: the state holds the block
// without seeing inside it (model/function_memory.h).
#pragma once

#include "model/function_memory.h"
#include "model/plane_point.h"
#include "model/state.h"

#include <cstdint>

namespace pel {

// Ortho Dimension: the dimension being placed, and once it is kept, the last
// link of its chain, which the next snapped point goes on from.
struct OrthoDimensionState {
    PointF firstPoint;  // M1: from the first click; a link's from the link before
    PointF secondPoint; // M2: from the second click; a link's from its own click
    // E2 and E1, the dimension line's ends on the second and the first
    // extension line: set by each preview and the offset point, kept from a
    // link to the next.
    PointF lineEndOnSecond, lineEndOnFirst;
    // How the first dimension's text reads, from its offset point for the
    // whole chain: its angle in degrees, and 1 from E1 toward E2, 2 the other
    // way.
    double textAngle = 0;
    int16_t textFlip = 1;
};

// Radial Dimension: the picked circle's (or arc's) centre and radius, from
// the pick until the elbow is placed.
struct RadialDimensionState {
    PointF centre;
    float radius = 0;
};

// Angular Dimension: its snapped points as they are given, and from the
// third on what the arc's offset point needs, until the arc is placed.
struct AngularDimensionState {
    PointF vertex;              // from the first click
    PointF firstRay, secondRay; // a point on each ray, from the second and the third
    double bisector = 0;        // radians, from the third click
    double textHalfWidth = 0;   // drawing units, from the third click
};

// Leader: its points as they are given. The tip outlives the leader: the
// text of the next one, typed before its tip is given, is drawn there again
// by a zoom.
struct LeaderState {
    PointF tip;   // from the tip's click
    PointF elbow; // from the elbow's click until the side's
    // One arrow size beside the elbow, on the side the text goes: right from
    // the elbow's click, then as the pointer last showed, until the side's
    // click reads it.
    PointF shoulderEnd;
};

// The dimensions' block: each function's memory under its name.
struct DimensionMemory {
    OrthoDimensionState orthoDimension;
    RadialDimensionState radialDimension;
    AngularDimensionState angularDimension;
    LeaderState leader;
};

inline DimensionMemory& dimensionMemory(AppState& s) { return s.memory.dimensions.get(); }
inline const DimensionMemory& dimensionMemory(const AppState& s) { return s.memory.dimensions.get(); }

} // namespace pel
