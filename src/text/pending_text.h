// The text being typed (Place Text) or edited (Text Edit), drawn over the
// clean picture on the drawing area only: it is not an object yet.
#pragma once

#include "model/plane_point.h"

namespace pel {

struct AppState;

// Text1 at (anchorX, anchorY) after justification, with the current text
// settings, in the drawing area's pen colour; the anchor and the user scale
// are left as they were.
void drawPendingText(AppState& s);
// The same, and the line appended as a new text row at the origin and width
// it was drawn with (drawing units), not yet committed.
void appendTypedLine(AppState& s);

// Text1 in white in place of the text of row pickedIndex, with that row's own
// height, font, underline, rotation and justification (a text), or at its text
// position (a dimension or leader). Nothing when pickedIndex names no row.
void drawEditedText(AppState& s);
// The same, giving back where the replacing row's text goes: a text's output
// point, justified as the row is, or a dimension's or leader's text point
// (drawing units); (0, 0) when pickedIndex names no row.
PointF drawReplacingText(AppState& s);

} // namespace pel
