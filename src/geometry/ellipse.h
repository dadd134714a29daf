// Ellipse: both ends of the first axis, then the length of the second
// semi-axis along or across it. From the second point ortho runs along the
// axis until the ellipse is committed or the function cancelled.
#pragma once

namespace pel {

struct FunctionRecord;

struct AppState;

void ellipseClick(AppState& s);
void ellipsePreview(AppState& s);

// The record of the function, registered by the subsystem.
extern const FunctionRecord EllipseFunction;

} // namespace pel
