// Multiple Lines: every line of the current style beside a path of straight
// segments, mitred where the path turns. A segment is stored, one line per
// line of the style and one undo group, when the point after it fixes its
// corner.
#pragma once

#include "core/plane.h"

#include <optional>

namespace pel {

struct FunctionRecord;

struct AppState;

void multipleLinesClick(AppState& s);
void multipleLinesPreview(AppState& s);

// Where the path p1 -> p2 turns toward c: the line at offset o beside the
// segment meets its line beside p2 -> c at p2 + o·n - o·shift·u, u being the
// segment's direction and n its right-hand normal as seen on the screen. A
// turn straight back, or straight on, gives square ends (shift 0). Nothing
// when either segment has no length.
struct Mitre {
    PointF p2;
    double ux = 0, uy = 0, nx = 0, ny = 0;
    double shift = 0;
    PointF corner(float offset) const;
};
std::optional<Mitre> mitreAt(PointF p1, PointF p2, PointF c);
// The square end at p2 of the segment p1 -> p2 (shift 0); nothing when the
// segment has no length.
std::optional<Mitre> squareEndAt(PointF p1, PointF p2);

// The path ends (a cancel, the press on its last point, another function):
// the segment up to the last point given is kept, with a square end there,
// as one more undo group.
void endMultipleLinesPath(AppState& s);

// The record of the function, registered by the subsystem.
extern const FunctionRecord MultipleLinesFunction;

} // namespace pel
