// The geometry every arc and circle routine shares: the angle of a point about
// a centre, the point at an angle, the middle angle of an arc, the side probes
// of a chord and the arc through three points. Snaps, Curve and Scale use the
// same rules, so what they compute agrees with what the drawing functions
// stored. Coordinates are single precision and compared exactly; angles are
// double precision with the constants of model/angles.h.
#pragma once

#include "core/ortho.h"

#include <optional>

namespace pel {

// The angle of q about c, counter-clockwise as seen on the screen (y grows
// downward), in [0, TwoPi). The four axis directions give exactly 0, HalfPi,
// Pi and ThreeHalvesPi. A point on the centre has no angle.
std::optional<double> angleAbout(PointF c, PointF q);

// The point at angle a on the circle of centre c and radius r; the four axis
// angles, when given exactly, give the exact points on the axes.
PointF pointAtAngle(PointF c, float r, double a);

// The angle halfway along the arc running counter-clockwise from a0 to a1.
double middleAngle(double a0, double a1);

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

// Distance between two points, in double precision.
double distance(PointF a, PointF b);

} // namespace pel
