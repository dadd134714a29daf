// Undo and Redo over the ring of undo records.
#pragma once

namespace pel {

struct AppState;

// Said after "Undo" or "Redo" when the command took away the text being
// edited in the entry box, which ends that edit.
inline constexpr const char* RemovedEditedTextMessage =
    " removed the text being edited: the edit has ended and what was typed for it is dropped.";

// The Undo and Redo menu commands.
void undo(AppState& s);
void redo(AppState& s);

// Empties the ring when the object table restarts (Close, Open Drawing, Open
// DXF), so that no record names a row of the new drawing. The group counters
// keep their values.
void emptyUndoRing(AppState& s);

} // namespace pel
