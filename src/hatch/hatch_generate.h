// The hatch generator: every element of the current pattern laid in every
// taken tile, cut at the boundary edges, judged inside or outside, and the
// inside pieces turned back and appended as one hatch.
#pragma once

#include "hatch/hatch_work.h"
#include "hatch/place_hatch.h"

#include <array>
#include <cstdint>

namespace pel {

struct AppState;
struct BoundaryPolygon;
struct HatchElement;

// One boundary edge as the cutting reads it, with a box around it wide
// enough that no element outside the box can meet the edge.
struct CutEdge {
    float sx = 0, sy = 0, ex = 0, ey = 0;
    float length = 0;
    float left = 0, top = 0, right = 0, bottom = 0;
};

// The closed boundary the pieces are cut at and judged by, in the pattern's
// frame.
struct CutBoundary {
    std::array<CutEdge, 101> edges;
    int32_t last = 0; // edges 0..last
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    float maxVertexX = 0, maxVertexY = 0;
};
CutBoundary cutBoundaryOf(const BoundaryPolygon& b, const HatchGrid& g);

// The box around an element that holds every point the cut can find on it.
struct Reach {
    float left = 0, top = 0, right = 0, bottom = 0;
};
Reach lineReach(float x1, float y1, float x2, float y2);
Reach circleReach(float cx, float cy, float r);
// True when the element cannot meet the edge: their boxes are apart. Such an
// edge is skipped before the arithmetic of the cut.
inline bool apart(const CutEdge& e, const Reach& r) {
    return r.right < e.left || r.left > e.right || r.bottom < e.top || r.top > e.bottom;
}
// For the element's line from (x1, y1) to (x2, y2).
bool edgeApart(const CutEdge& e, float x1, float y1, float x2, float y2);

// Where the circle meets the edge, by the cut's own arithmetic: the points
// ahead along the edge first, each on the edge by the on-segment rule. The
// count of points written to p as x, y pairs.
int circleEdgeCrossings(const CutEdge& e, float cx, float cy, float r, float p[4]);

// Where the element's line from p1 to p2 meets the edge, by the cut's own
// arithmetic: the feet of both ends on the edge's line, the point between
// them in proportion, and both on-segment tests. False: no crossing.
bool lineCrossing(const CutEdge& e, float x1, float y1, float x2, float y2, float& cx, float& cy);

// The pieces of one element laid in one tile, added to w.hatchPieces. False
// when the piece list is full.
bool layElement(const CutBoundary& b, const HatchElement& el, int16_t row, float scale, float originX, float originY,
                HatchWork& w);
// The circle and arc elements: their centre, radius and, for an arc, angles.
bool layCircle(const CutBoundary& b, float cx, float cy, float r, int16_t row, HatchWork& w);
bool layArc(const CutBoundary& b, float cx, float cy, float r, double a0, double a1, int16_t row, HatchWork& w);

// The vertex shift of a test point, then the even-odd test along the ray up
// the screen, with the rules that drop points on the bottom-most and
// right-most extent.
float shiftedTestX(const CutBoundary& b, float x);
bool insideBoundary(const CutBoundary& b, float tx, float ty);

// Lays the pattern in the tiles w.tilePlacements 0..count-1, and appends the
// inside pieces with their undo records. Nothing is appended unless all of it
// can be. It is an undo step of its own even when it places nothing.
PlaceOutcome generateHatch(AppState& s, HatchWork& w);

} // namespace pel
