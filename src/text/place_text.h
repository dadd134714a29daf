// Place Text: lines typed into the entry box and stored paragraph fashion
// below a clicked insertion point; Text Edit: the text of a picked object
// typed over in place.
#pragma once

namespace pel {

struct FunctionRecord;

struct AppState;

// Step 1 starts a line at the click, step 2 lifts the pending line to follow
// the pointer, the next click puts it down where the pointer last was.
void placeTextClick(AppState& s);
// While lifted (step 2), the insertion point and the pending line follow the
// pointer.
void placeTextPreview(AppState& s);
// The insertion point 1.6 current text sizes along the line normal.
void advanceTextLine(AppState& s);

// Picks the nearest text, dimension or leader and puts its text into the
// entry box (and on the clipboard) to be edited in place.
void textEditClick(AppState& s);

// The records of the functions, registered by the subsystem.
extern const FunctionRecord PlaceTextFunction;
extern const FunctionRecord TextEditFunction;

} // namespace pel
