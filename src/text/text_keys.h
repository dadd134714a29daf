// The entry box's keys while Place Text or Text Edit runs: each typed line
// stored as a text row, or the picked object replaced by one with the new text.
#pragma once

namespace pel {

struct AppState;

// A text line that no drawing could hold at its point stays in the box.
inline constexpr const char* TextBeyondBoundMessage =
    "The text would reach beyond the drawing's limits at this point. Nothing was placed.";

// Enter stores the box's line at the insertion point as a text row of its own
// undo step (an empty line stores nothing) and moves the point to the next line.
void placeTextKey(AppState& s, int& key);
// Enter replaces the picked text, dimension or leader, while it is live, by a
// copy holding the box's text; the old row is retired in the same undo step.
void textEditKey(AppState& s, int& key);

} // namespace pel
