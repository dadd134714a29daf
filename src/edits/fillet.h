// Fillet: the two selected lines or arcs created last joined by a tangent arc
// of the fillet radius, each cut or lengthened to its tangent point, in one
// click and one undo group.
#pragma once

namespace pel {

struct FunctionRecord;

struct AppState;

// Fillet does not round a curve, which is many short lines.
inline constexpr const char* FilletCurveMessage =
    "Fillet joins two lines or arcs: a curve read from a DXF file was left as it was.";

// The click routine of "Fillet": the click (clickX, clickY) tells on which
// side of each object the fillet lies; the pick points tell which part of
// each object stays.
void filletObjects(AppState& s);

// The record of the function, registered by the subsystem.
extern const FunctionRecord FilletFunction;

} // namespace pel
