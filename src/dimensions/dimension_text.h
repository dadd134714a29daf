// Dimension and leader text that is being typed or placed, drawn over the
// clean picture on the drawing area only.
#pragma once

namespace pel {

struct AppState;

// Text1 at (workX1, workY1) drawing units, turned by workAngle1 degrees, at
// the dimension text height arrowSize in the current font, not underlined, in
// the drawing area's pen colour. Leaves the width in textWidth and
// workX1/workY1 back in drawing units from the pixel the text was drawn at.
void drawPendingDimensionText(AppState& s);

} // namespace pel
