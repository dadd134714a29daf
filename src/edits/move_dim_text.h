// Move Dimension Text: the text of an ortho dimension slid along its
// dimension line, picked by its text point at a first click, previewed as the
// mouse moves and committed as a copy of the dimension at a second click.
#pragma once

namespace pel {

struct FunctionRecord;

struct AppState;
struct Routines;

// The click routine for both clicks: the pick at step 1, the commit at step 2.
void moveDimTextClick(AppState& s);
// The mouse-move preview at step 1: the new text point in work pair 1 and
// the text drawn there.
void moveDimTextPreview(AppState& s);
// The picked dimension's text at work pair 1 (drawing units), white, not
// underlined; work pair 1 comes back in drawing units.
void drawMovedDimText(AppState& s);

void installMoveDimText(Routines& r);

// The record of the function, registered by the subsystem.
extern const FunctionRecord MoveDimensionTextFunction;

} // namespace pel
