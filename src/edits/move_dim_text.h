// Move Dimension Text: the text of an ortho dimension slid along its
// dimension line, picked by its text point at a first click, previewed as the
// mouse moves and committed as a copy of the dimension at a second click.
#pragma once

#include "model/plane_point.h"

namespace pel {

struct FunctionRecord;

struct AppState;
struct Routines;

// The click routine for both clicks: the pick at step 1, the commit at step 2.
void moveDimTextClick(AppState& s);
// The mouse-move preview at step 1: the new text point, kept for the commit,
// and the text drawn there.
void moveDimTextPreview(AppState& s);
// The picked dimension's text at `at` (drawing units), white, not underlined.
void drawMovedDimText(AppState& s, PointF at);

void installMoveDimText(Routines& r);

// The record of the function, registered by the subsystem.
extern const FunctionRecord MoveDimensionTextFunction;

} // namespace pel
