// The zoom buttons: Zoom Last, Zoom All, Zoom Out and the start of Zoom
// Window (the window-corner routine finishes it). A zoom never changes the
// current function or its step.
#pragma once

#include "model/function_record.h"
#include "model/modes.h" // ZoomWindowOn, which the window sizes the snap label by

#include <cstdint>
#include <functional>
#include <vector>

namespace pel {

struct AppState;
struct PointBox;
struct Routines;

void zoomLast(AppState& s);        // Command22 "ZML"
void zoomAll(AppState& s);         // Command42 "ZMA"
void zoomOut(AppState& s);         // Command44 "ZMO"
void zoomWindowStart(AppState& s); // Command43 "ZMW"

// After a repaint at a new scale: draws again the text being typed or edited,
// which is not an object and so not in the clean picture, where the current
// function's record says the zoom draws it; for any other function, its
// preview.
void drawPendingTextAfterZoom(AppState& s, ZoomRedraw zoom);

// The clean picture while Zoom Window waits for its corners (wiping the
// rubber rectangle), with the text being typed or edited that the window's
// zoom draws again after it: that text stays in sight while the zoom waits.
void cleanPictureWhileZoomWindowWaits(AppState& s);

// How many corners of a text's box the extents count: opening a drawing
// counts three (its output point, the corner a width along and the corner a
// height across from it), Zoom All all four.
enum class TextCorners { Three, Four };
using AddPoint = std::function<void(double x, double y)>;

// Frames the view to a box of extents with the texts of `rows` in it, as Zoom
// All and opening a drawing (or a DXF file) do: `add` adds a point to `box`,
// `frame` frames the view to it. The texts are added by their widths at
// a size where widths are true and the view framed, then by their widths at
// the size that view draws them and framed again, so that a long small text
// fits at once; a text that lies inside the box at the widest it could
// measure is not measured.
void frameWithTexts(AppState& s, const std::vector<int32_t>& rows, TextCorners corners, const PointBox& box,
                    const AddPoint& add, const std::function<void()>& frame);

// The zoom buttons, installed into the routine table.
void installDisplayCommands(Routines& r);

} // namespace pel
