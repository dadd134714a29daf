// What the drawing functions of the geometry keep from one of their clicks,
// moves or typed values to the next, in fields named for each. Only the
// geometry's own files include this header: the state holds the block
// without seeing inside it (model/function_memory.h).
#pragma once

#include "model/function_memory.h"
#include "model/plane_point.h"
#include "model/state.h"

#include <cstdint>

namespace pel {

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

// The geometry's block: each function's memory under its name.
struct GeometryMemory {
    LineState line, measureDistance;
    MatchLineState orthoAngleMatch, textRotationMatch;
    TwoPointCircleState twoPointCircle;
    ThreePointState threePointCircle, threePointArc;
    TwoPointArcState twoPointArc;
    EllipseState ellipse;
    CurveState curve;
    MultipleLinesState multipleLines;
};

inline GeometryMemory& geometryMemory(AppState& s) { return s.memory.geometry.get(); }
inline const GeometryMemory& geometryMemory(const AppState& s) { return s.memory.geometry.get(); }

} // namespace pel
