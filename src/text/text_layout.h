// Text layout: how justification moves the start of a line away from the
// point the user gave, measured in the drawing area's current font and scale.
#pragma once

#include "model/plane_point.h"

#include <cstdint>
#include <string>

namespace pel {

struct AppState;

// The origin (upper-left corner of the first character cell) for an
// insertion point, a measured width, a justification code (0 left, 1 right,
// 2 centre, anything else right) and a rotation in degrees.
void textOriginFromInsertion(float px, float py, float width, double justification, double rotation, float& ox,
                             float& oy);

// The width of a line of text in the drawing area's current font and scale.
// A long line is measured in pieces, each kept with its width
// (AppState::textLinePieces), so that a key typed at its end measures only
// its last piece again; a shorter line is measured whole.
float lineWidth(AppState& s, const std::string& text);

// Draws a line of text from its origin (x, y) as drawRotatedText does; of a
// long line only the run of pieces that can show in the picture, so that a
// key typed at its end costs no more however long the line has grown.
void drawLineOfText(AppState& s, const std::string& text, float x, float y, double angleDegrees, int32_t colour);

// The origin of Text1 from (anchorX, anchorY) with the current justification
// and rotation, its width measured; in the drawing area's current scale
// units.
PointF pendingTextOrigin(AppState& s);

// For row pickedIndex: a dimension or leader gives its stored text position;
// a text the origin of Text1 from (anchorX, anchorY) with its own
// justification and rotation, its width measured.
PointF textOriginOfPicked(AppState& s);

} // namespace pel
