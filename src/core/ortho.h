// The ortho constraint: the direction of a point seen from another, its sector
// about the ortho angle, and the point at a length along that sector.
#pragma once

#include "core/plane.h"

#include <optional>
#include <string>

namespace pel {

struct AppState;

// Writes cursorAngle: the direction from a to b, 0 up to 2 pi, counter-
// clockwise as seen. Two equal points leave cursorAngle as it was.
void directionAngle(AppState& s, PointF a, PointF b);
// Reads cursorAngle and orthoAngle; writes orthoSector.
void orthoClassify(AppState& s);
// The point at length d from f along the direction of orthoSector (a sector
// other than 1..4 counts as 1).
PointF orthoProject(const AppState& s, PointF f, double d);
// Squares p about f with the stored sector: the result lies as far from f as
// p does, along the sector's direction.
PointF orthoSquare(const AppState& s, PointF f, PointF p);

// The Ortho button `Command8`: turns ortho on or off, as the user's mode.
void orthoButtonClick(AppState& s);

// Starts a match function ("Ortho Angle Match", "Text Rotation Match") from
// its box: one-shot, so the function in use stays the base to return to.
void startMatchFunction(AppState& s, const char* function);

// The ortho angle box `angle`.
void angleBoxClick(AppState& s);
void angleBoxKeyPress(AppState& s, int& keyAscii);
void angleBoxLostFocus(AppState& s);

// Reads a typed angle in degrees, minutes (after ') and seconds (after "),
// a minus anywhere making it negative; parts that do not read count as 0.
// Nothing when a part is a number too large to hold.
std::optional<double> readDegreesMinutesSeconds(const std::string& text);

} // namespace pel
