// Tangent Line: one line tangent to two picked circles or arcs, an outer one
// when both picks lie on the same side of the line of centres, a crossing
// one otherwise.
#pragma once

#include "core/plane.h"

#include <optional>

namespace pel {

struct FunctionRecord;

struct AppState;

void tangentLineClick(AppState& s);
// Append the tangent of their kind for the two selected circles or arcs,
// then end the selection and repaint.
void appendOuterTangent(AppState& s);
void appendCrossTangent(AppState& s);

// The two tangents of one kind from the larger circle (centre cb, radius R)
// to the smaller: `left` touches the larger one left of the direction cb -> cs
// as seen on the screen. Nothing when the circles have no such tangent of a
// length (one centre, one inside the other or touching for an outer tangent,
// overlapping or touching for a crossing one).
struct TangentPair {
    PointF leftOnLarger, leftOnSmaller, rightOnLarger, rightOnSmaller;
};
std::optional<TangentPair> commonTangents(PointF cb, double R, PointF cs, double r, bool crossing);

inline constexpr const char* RequiredObjectsMessage = "Required objects not selected!";

// The record of the function, registered by the subsystem.
extern const FunctionRecord TangentLineFunction;

} // namespace pel
