// Place Hatch: the closed boundary turned into the pattern's frame, the tile
// grid anchored on its first vertex, the scans that find the inside and the
// tiles it reaches, then the generator, one undo group and the reset.
#pragma once

#include "hatch/hatch_work.h"

#include <cstdint>
#include <string>

namespace pel {

struct FunctionRecord;

struct AppState;
struct PointF;

// How a placement ended.
enum class PlaceOutcome {
    Placed,      // the pieces inside were appended (maybe none)
    NoPattern,   // the current pattern has no row in the library
    BadRepeat,   // its tile step is 0, below 0 or not a number
    TooLarge,    // a grid count, a work list or the grid itself would overflow
    BeyondBound, // a piece would lie beyond the coordinate bound
    DrawingFull, // the pieces do not fit the table (the user was told)
    Declined,    // the user would not make a change that cannot be undone
};

// The texts Place Hatch leaves in the entry box when it places nothing.
const char* placeOutcomeMessage(PlaceOutcome o);

// The click routine of "Place Hatch" and its rubber band.
void placeHatchPoint(AppState& s);
void previewHatchBoundary(AppState& s);

// A pattern removed from the library: a Place Hatch running (or waiting as the
// base function) with that pattern ends, and the user is told so.
void endPlacingRemovedHatch(AppState& s, const std::string& name);
// The words it leaves in the entry box.
std::string placedHatchRemovedMessage(const std::string& name);

// A point turned about o by `by` radians, counter-clockwise as seen on the
// screen, by its distance and its angle about o. The turn into the pattern's
// frame lifts an angle below 0 by a full turn, the turn back lowers one above
// a full turn: each has always wrapped on its own side only.
enum class TurnWrap { BelowZero, AboveTurn };
PointF turnAbout(PointF o, PointF p, double by, TurnWrap wrap);

// The closed boundary turned by minus `hatchRotation` about its first vertex.
void turnBoundary(AppState& s);

// How many whole tiles of `step` reach `distance`: the quotient rounded half
// to even, one more while it falls short. False beyond a 16-bit count.
bool gridCount(float distance, float step, int32_t& count);

// The box, the current pattern's tile step and the grid lines.
PlaceOutcome layGrid(const AppState& s, HatchWork& w);
// The vertical and horizontal scans: the inside runs on every grid line.
bool scanGrid(const AppState& s, HatchWork& w);
// The tiles the inside reaches into through a side, row by row from the top,
// each row from the left.
bool selectTiles(HatchWork& w);

// The record of the function, registered by the subsystem.
extern const FunctionRecord PlaceHatchFunction;

} // namespace pel
