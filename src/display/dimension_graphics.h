// The line work of stored dimensions and leaders: extension lines, dimension
// lines, arrowheads, centre marks and shoulders. One construction per kind
// serves the drawing area and the printed page alike; only the units of the
// points and sizes and the routine that draws a line differ. None of them
// sets a pen or draws text; the caller does both. Each line is handed over in
// work pairs 13 and 14, which therefore do not survive a call.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace pel {

struct AppState;

// A point of a figure in the units of its page.
struct FigurePoint {
    float x = 0, y = 0;
};

// The lines of one figure in drawing order. No figure has more than ten.
struct FigureSegment {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
struct FigureSegments {
    std::array<FigureSegment, 10> lines{};
    int count = 0;
    void add(double x1, double y1, double x2, double y2) { lines[static_cast<size_t>(count++)] = {x1, y1, x2, y2}; }
    const FigureSegment* begin() const { return lines.data(); }
    const FigureSegment* end() const { return lines.data() + count; }
};

// The constructions themselves, pure: what the stored rows, the previews and
// the commits all draw. Measured points m1, m2, dimension-line ends e2 (on the
// second extension line) and e1, the line's length, the arrow style and size.
FigureSegments orthoDimensionSegments(FigurePoint m1, FigurePoint m2, FigurePoint e2, FigurePoint e1, double length,
                                      float style, float arrow);
// The head's base centre and corners, which a leader also hands on.
struct LeaderHead {
    FigurePoint base, corner1, corner2;
};
FigureSegments leaderSegments(FigurePoint tip, FigurePoint elbow, FigurePoint shoulder, float style, double head,
                              LeaderHead* headOut = nullptr);
FigureSegments radialDimensionSegments(FigurePoint centre, FigurePoint elbow, FigurePoint shoulder, float radius,
                                       float style, float arrow);
// The extension lines and heads; the arc is drawn apart.
FigureSegments angularDimensionSegments(FigurePoint vertex, FigurePoint ray1, FigurePoint ray2, float radius,
                                        int16_t style, float arrow);

// Each line through drawLineInView, handed over in work pairs 13 and 14.
void drawSegmentsInView(AppState& s, const FigureSegments& segments);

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
