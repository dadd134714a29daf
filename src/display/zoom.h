// The zoom buttons: Zoom Last, Zoom All, Zoom Out and the start of Zoom
// Window (the window-corner routine finishes it). A zoom never changes the
// current function or its step.
#pragma once

#include "model/function_record.h"
#include "model/modes.h" // ZoomWindowOn, which the window sizes the snap label by

namespace pel {

struct AppState;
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

// The zoom buttons, installed into the routine table.
void installDisplayCommands(Routines& r);

} // namespace pel
