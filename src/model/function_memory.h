// What each drawing function keeps from one of its clicks, moves or typed
// values to the next, in fields named for it. The work registers
// (model/registers.h) hold nothing from one event to the next.
#pragma once

#include "model/plane_point.h"

#include <cstdint>

namespace pel {

// The drawing functions of the geometry subsystem.

// Line's chain point, where the next line starts: the first press gives it,
// each line drawn moves it to the line's end, and the rubber band and the
// next press start from it. Measure Distance, which runs by the same
// routine, keeps one of its own the same way.
struct LineState {
    PointF chainPoint;
};

// The start of the match line of Ortho Angle Match or Text Rotation Match,
// from its first press, for the rubber band to the pointer.
struct MatchLineState {
    PointF start;
};

// 2pt. Circle's centre, from its first press until the second gives the
// radius.
struct TwoPointCircleState {
    PointF centre;
};

// The first two of three points on a circle or an arc: `first` from the
// first press, `second` from the second, until the third press fits the
// circle or arc through them and its own point, as the rubber band does
// through the pointer.
struct ThreePointState {
    PointF first, second;
};

// 2pt. Arc, from the press that gives each value until the arc is stored.
struct TwoPointArcState {
    PointF centre;    // the first press
    float radius = 0; // the start point's distance from the centre, at the second press
    // The tally of the pointer's turns about the centre, from the second
    // press: up for each move counter-clockwise, down for each clockwise.
    int32_t directionCount = 0;
    // About the centre: the angle of the start point (the second press), of
    // the end as last given (each move, the third press), and of the tally's
    // last vote. The last end stays until given again, from one arc to the
    // next.
    double firstEndAngle = 0, lastEndAngle = 0, voteAngle = 0;
    // The arc's angles as the tally last chose them, counter-clockwise from
    // start to end: a tally of 0 keeps them.
    double startAngle = 0, endAngle = 0;
};

// Ellipse's first axis: its start from the first press, its end and its
// middle (the centre) from the second, until the third gives the second
// semi-axis.
struct EllipseState {
    PointF axisStart, axisEnd, centre;
};

// Curve: P1 and P2 from its first two presses, for the first piece through
// three points; from each piece stored on, both hold the chain's end S where
// the next piece starts. `tangent1` and `tangent2` are two points of the
// normal at S, set with it: tangent2 the centre of the piece just stored,
// tangent1 its mirror image through S.
struct CurveState {
    ThreePointState points;
    PointF tangent1, tangent2;
    // The next piece runs counter-clockwise about its centre: S lies nearer
    // the end than the start of the piece just stored, so the chain goes on
    // the way it ran.
    bool counterClockwise = false;
};

// Multiple Lines' segment that waits for the point fixing its corner: `from`
// the first press (then each corner's point), `to` the last point given.
struct MultipleLinesState {
    PointF from, to;
};

// The dimensions, Leader and the text functions. Place Text, Text Edit and
// Insert Text need no fields here: the line being typed is Text1, its point
// the command state's anchor (Text Edit's the picked row's), its angle, size
// and font the settings, and its width is measured again at each drawing.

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
