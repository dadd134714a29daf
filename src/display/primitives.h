// The drawing primitives every subsystem draws with: lines, circles, arcs,
// ellipses and points in drawing units, culled against the view box, and text
// at an angle at a pixel position. They draw with the pen, style and font the
// caller has set on the drawing area and choose none themselves.
#pragma once

#include "model/angles.h"
#include "platform/surface.h"

#include <cstdint>
#include <string>

namespace pel {

struct AppState;
struct ViewState;
class Surface;

// True when the segment lies wholly beyond one edge of the view box (both
// ends left of it, right of it, above it or below it). Points on an edge are
// inside; a segment passing outside a corner is left to the surface's clip.
bool beyondOneEdge(const ViewState& v, float xa, float ya, float xb, float yb);

// A line; a line longer than two view heights is cut into pieces and only the
// run of pieces that pass the view test is drawn, as one segment.
void drawLineInView(AppState& s, float x1, float y1, float x2, float y2);

// A whole circle: the surface's own below half a view height, chords above.
void drawCircleInView(AppState& s, float cx, float cy, float r);

// An arc counter-clockwise from startAngle to endAngle (radians) with its
// start point (sx, sy): the surface's own below one view height, otherwise
// chords from the start point.
void drawArcInView(AppState& s, float cx, float cy, float sx, float sy, float r, double startAngle, double endAngle);

// An ellipse from the end (ex, ey) of its first semi-axis, its centre and the
// ratio of the second semi-axis to the first, in chords from that end.
void drawEllipseInView(AppState& s, float ex, float ey, float cx, float cy, float ratio);

// The pen of every preview and rubber band: white and dotted. A full repaint
// leaves it in force.
void previewPen(AppState& s);

// One pixel at (x, y) in the pen colour.
void drawPoint(AppState& s, float x, float y);

// The rotated font's escapement for an angle in degrees: tenths of a degree,
// halves to even. False when it does not fit 16 bits, and then no text can be
// drawn at that angle.
bool rotatedFontEscapement(double angleDegrees, int32_t& tenths);

// Text turned by angleDegrees counter-clockwise, the top-left corner of its
// first character cell at pixel (x, y) of the drawing area (rounded to whole
// pixels), in the surface's current font.
void drawRotatedText(AppState& s, const std::string& text, float x, float y, double angleDegrees, int32_t colour);

// The text sequence at a drawing point, which every caller of
// drawRotatedText on the drawing area follows. enterPixelFrame keeps the user
// scale in the frame, puts the point as fractions of the view into pixels and
// switches the drawing area to pixels; setTextHeight makes the font size the
// text's height in pixels, given as points; leavePixelFrame restores the user
// scale.
struct PixelFrame {
    float width = 0, height = 0; // the drawing area in pixels
    float x = 0, y = 0;          // the point handed in, in pixels
    ScaleRect user;              // the user scale it left
};
PixelFrame enterPixelFrame(AppState& s, float x, float y);
void setTextHeight(AppState& s, const PixelFrame& f, float height);
// Pixel positions and widths back in drawing units of the user scale.
float frameToUnitsX(const PixelFrame& f, float px);
float frameToUnitsY(const PixelFrame& f, float py);
float frameWidthToUnits(const PixelFrame& f, float pixels);
void leavePixelFrame(AppState& s, const PixelFrame& f);

// The whole text sequence for a text at (x, y) drawing units, not
// underlined: `height` drawing units high in `fontName`, turned by
// angleDegrees, in `colour`. Gives the point back from its pixel, and the
// text's width, in drawing units.
struct DrawnText {
    float x = 0, y = 0;
    float width = 0;
};
DrawnText drawTextAt(AppState& s, const std::string& text, const std::string& fontName, float height, float x, float y,
                     double angleDegrees, int32_t colour);

// The width in drawing units of a text in a font at a height, measured as the
// drawing area shows it in the current view (through the sequence above).
float measureTextWidth(AppState& s, const std::string& fontName, float height, const std::string& text);
// The font size measureTextWidth measures a text of `height` units in, in the
// current view: for the texts handed to the surface's measureAhead.
double measuredTextSize(const Surface& pic, float height);
// The same in a view `viewHeight` units high on `pixelHeight` pixels.
double measuredTextSize(float viewHeight, int pixelHeight, float height);

} // namespace pel
