// The line work of stored dimensions and leaders: extension lines, dimension
// lines, arrowheads, centre marks and shoulders. One construction per kind
// serves the drawing area and the printed page alike; only the units of the
// points and sizes and the routine that draws a line differ. None of them
// sets a pen or draws text; the caller does both.
#pragma once

#include "model/plane_point.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace pel {

struct AppState;
struct DrawingObject;

// A point of a figure in the units of its page.
struct FigurePoint {
    float x = 0, y = 0;
};
inline FigurePoint figurePoint(PointF p) { return {p.x, p.y}; }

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

// Each line through drawLineInView.
void drawSegmentsInView(AppState& s, const FigureSegments& segments);

// Draws a line of a figure on the figure's page.
using FigureLine = void (*)(AppState&, float x1, float y1, float x2, float y2);

// Each line of a figure, in drawing order, through `draw`.
void drawSegments(AppState& s, const FigureSegments& segments, FigureLine draw);

// On the drawing area, each line through drawLineInView, with the arrow style
// and sizes of the stored row: the row's own points, or the points it will
// have once an edit is done.

// Measured points m1 and m2, dimension-line ends e2 (on the second extension
// line) and e1, the dimension line's length.
void drawOrthoDimension(AppState& s, const DrawingObject& row, FigurePoint m1, FigurePoint m2, FigurePoint e2,
                        FigurePoint e1, double length);

// Arrow tip, elbow and shoulder end.
void drawLeader(AppState& s, const DrawingObject& row, FigurePoint tip, FigurePoint elbow, FigurePoint shoulder);

// Centre, elbow, shoulder end and the radius of the measured circle.
void drawRadialDimension(AppState& s, const DrawingObject& row, FigurePoint centre, FigurePoint elbow,
                         FigurePoint shoulder, float radius);

// Vertex and a point on each ray. The arc and the text are the caller's.
void drawAngularDimension(AppState& s, const DrawingObject& row, FigurePoint vertex, FigurePoint ray1,
                          FigurePoint ray2);

} // namespace pel
