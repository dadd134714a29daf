// Undo and Redo over the ring of undo records.
#pragma once

namespace pel {

struct AppState;

// The Undo and Redo menu commands.
void undo(AppState& s);
void redo(AppState& s);

// Empties the ring when the object table restarts (Close, Open Drawing, Open
// DXF), so that no record names a row of the new drawing. The group counters
// keep their values.
void emptyUndoRing(AppState& s);

} // namespace pel
