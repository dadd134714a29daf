// Ellipse: both ends of the first axis, then the length of the second
// semi-axis along or across it. From the second point ortho runs along the
// axis until the ellipse is committed or the function cancelled.
#pragma once

namespace pel {

struct AppState;

void ellipseClick(AppState& s);
void ellipsePreview(AppState& s);

} // namespace pel
