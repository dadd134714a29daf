// The Edits menu: the starters of the edits, Delete and Deselect, and the
// sequences with which an edit ends.
#pragma once

#include "model/routines.h"

#include <string>

namespace pel {

struct AppState;
class UndoGroup;

inline constexpr const char* NothingSelectedMessage = "Nothing selected!";

// The starter of an edit item by its control name ("editscopy", ...); null
// for a control that starts no edit. The install routine of the edit's own
// file registers it (installEditsMenu those of the transform edits).
Routine editStarter(const std::string& control);

void deleteSelection(AppState& s);
void deselectSelection(AppState& s);

// The end of a completed edit: its undo group a step of its own, the picture
// repainted, the base function current again.
void finishEdit(AppState& s, UndoGroup& group);

// An edit refused for want of room (or of a sound result) ends as a cancel
// does: the selection is dropped.
void endRefusedEdit(AppState& s);

enum class PassOutcome;
// The end of an edit whose pass leaves its sources (or what it could not
// replace) selected: when done they are released and the edit finishes; a
// refused pass ends it as a cancel does. False when the user declined at the
// undo question: nothing changed, and the edit asks its last input again.
bool settleEdit(AppState& s, UndoGroup& group, PassOutcome outcome);

void installEditsMenu(Routines& r);

} // namespace pel
