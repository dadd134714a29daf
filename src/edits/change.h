// Change in the Edits menu: opens the filter dialog in its change mode for
// the selected objects; the dialog's Accept makes the change.
#pragma once

namespace pel {

struct FunctionRecord;

struct AppState;
struct Routines;

void editsChange(AppState& s);

void installChange(Routines& r);

// The record of the function, registered by the subsystem.
extern const FunctionRecord ChangeFunction;

} // namespace pel
