// Curve: a chain of arcs, the first through three points, each later one
// tangent to the one before at the point where it ends. Every piece is stored
// as its own arc and undo group as soon as its end is given.
#pragma once

#include "core/plane.h"

#include <optional>

namespace pel {

struct FunctionRecord;

struct AppState;

void curveClick(AppState& s);
void curvePreview(AppState& s);

// The arc that leaves s in the chain's direction and ends at p. t1 and t2
// are two points of the normal at s, t2 on the previous piece's centre and t1
// its mirror image through s; `counterClockwise` says how the chain runs
// along the previous piece. Nothing when p lies on the tangent at s (no
// circle) or the arc would leave the coordinate bound.
struct TangentPiece {
    PointF centre;
    float radius = 0;
    double startAngle = 0, endAngle = 0;
};
std::optional<TangentPiece> tangentPiece(PointF s, PointF p, PointF t1, PointF t2, bool counterClockwise);

// The record of the function, registered by the subsystem.
extern const FunctionRecord CurveFunction;

} // namespace pel
