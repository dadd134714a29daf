// Concentric Copy: every selected circle, arc and ellipse copied about the
// same centre, larger (or, for a negative distance, smaller) by a typed
// distance; the selection stays, and other kinds are only released.
#pragma once

#include <cstdint>

namespace pel {

struct FunctionRecord;

struct AppState;
class UndoGroup;
struct Routines;
enum class PassOutcome;

// Said in place of asking for the distance when the selection holds nothing
// the edit copies.
inline constexpr const char* NoRoundObjectSelectedMessage =
    "Concentric Copy copies circles, arcs and ellipses: the selection holds none.";

// The Edits menu's Concentric Copy: the edit started as every edit is, once
// the selection holds a circle, arc or ellipse.
void startConcentricCopy(AppState& s);

// The routine the entry box calls with the distance typed: the copies at
// that distance, or the distance asked again when the undo question is
// declined.
void concentricCopy(AppState& s, double distance);

// The edit's pass without its repaint: the copies at `offset`; a copy that
// would have no size (the distance as large as a radius or semi-axis, inward)
// is skipped, and `skipped` counts those.
PassOutcome offsetSelection(AppState& s, UndoGroup& group, double offset, int32_t& skipped);

void installConcentric(Routines& r);

// The record of the function, registered by the subsystem.
extern const FunctionRecord ConcentricCopyFunction;

} // namespace pel
