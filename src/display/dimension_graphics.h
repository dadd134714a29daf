// The line work of stored dimensions and leaders: extension lines, dimension
// lines, arrowheads, centre marks and shoulders. One construction per kind
// serves the drawing area and the printed page alike; only the units of the
// points and sizes and the routine that draws a line differ. None of them
// sets a pen or draws text; the caller does both. Each line is handed over in
// work pairs 13 and 14, which therefore do not survive a call.
#pragma once

namespace pel {

struct AppState;

// Draws the line from work pair 13 to work pair 14 on the figure's page.
using FigureLine = void (*)(AppState&);

// The figures, with the arrow sizes (and the angular arc's radius) already in
// the units of the points, and each line drawn by `draw`.
void orthoDimensionFigure(AppState& s, float arrowSize, FigureLine draw);
void leaderFigure(AppState& s, double arrowSize, FigureLine draw);
void radialDimensionFigure(AppState& s, float arrowSize, FigureLine draw);
void angularDimensionFigure(AppState& s, float arrowSize, float radius, FigureLine draw);

// On the drawing area, each line through drawLineInView.

// Row workIndex; measured points in pairs 15 and 16, dimension-line ends in
// pairs 17 (second) and 18 (first), its length in workLength.
void drawOrthoDimension(AppState& s);

// Row workIndex; arrow tip in pair 18, elbow in 19, shoulder end in 20. Leaves
// the head's base centre in pair 15 and its corners in pairs 16 and 17.
void drawLeader(AppState& s);

// Row workIndex; centre in pair 11, elbow in 12, shoulder end in 18, radius
// of the measured circle in drawRadius.
void drawRadialDimension(AppState& s);

// Row workIndex; vertex in pair 18, ray points in pairs 19 and 20. The arc and
// the text are the caller's.
void drawAngularDimension(AppState& s);

} // namespace pel
