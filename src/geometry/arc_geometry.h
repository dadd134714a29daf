// The geometry the arc and circle routines share: the side probes of a chord
// and the arc through three points, built on the plane's rules of
// core/plane.h (the angle of a point about a centre, the point at an angle,
// the middle angle), which the snaps and the ortho aid use too.
// Coordinates are single precision and compared exactly; angles are double
// precision with the constants of model/angles.h.
#pragma once

#include "core/ortho.h"
#include "core/plane.h"

#include <optional>

namespace pel {

// Two points on the perpendicular bisector of p1p2: `right` of the direction
// p1 -> p2 as seen on the screen, `left` of it, each `distance` from the
// midpoint. Without a distance they lie |p1p2| from it.
struct SideProbes {
    PointF right, left;
};
SideProbes sideProbes(PointF p1, PointF p2);
SideProbes sideProbes(PointF p1, PointF p2, double distance);

// The arc from one outer point through p2 to the other, running counter-
// clockwise from startAngle to endAngle. The probes tell on which side of
// p1 -> p2 the point p3 lies. Nothing when the three points define no arc (on
// one line, two of them equal) or when its centre or radius would not be a
// finite value within the coordinate bound.
struct ThreePointArc {
    PointF centre;
    float radius = 0;
    double startAngle = 0, endAngle = 0;
    double angleOfFirst = 0, angleOfLast = 0; // of p1 and of p3 about the centre
    PointF chordMiddle;                       // the midpoint of p1p2
};
std::optional<ThreePointArc> arcThroughThreePoints(PointF p1, PointF p2, PointF p3, const SideProbes& probes);
// The same, sided by the probes of p1p2 at its own length.
std::optional<ThreePointArc> arcThroughThreePoints(PointF p1, PointF p2, PointF p3);

// The same construction with the angle at p1 between the directions to p2
// and to p3 given as its sine (not negative) and cosine, for a caller that
// finds them its own way.
struct AngleAtFirst {
    double sinA = 0, cosA = 0;
};
std::optional<ThreePointArc> arcThroughThreePoints(PointF p1, PointF p2, PointF p3, const SideProbes& probes,
                                                   AngleAtFirst angle);

} // namespace pel
