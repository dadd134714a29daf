// The work lists of Place Hatch and Measure Area, and the scan rules both
// follow: where a grid or strip line meets a boundary edge, and how the
// meetings of one line pair up into inside runs.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace pel {

struct AppState;

// Each work list holds this many rows; a placement that needs more places
// nothing.
inline constexpr int32_t WorkListRows = 30001;

// Where a scan line or a pattern element meets the boundary. `mark` 1: not yet
// taken, 2: taken. For circles and arcs `angle` is the direction seen from
// the element's centre.
struct ScanCrossing {
    float x = 0, y = 0;
    int32_t mark = 0;
    double angle = 0;
};

// One stretch of a scan line inside the boundary: a vertical run has
// x1 = x2 and y1 <= y2, a horizontal one y1 = y2 and x1 <= x2.
struct ScanRun {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The upper-left corner of a tile the pattern is laid in.
struct TilePlacement {
    float originX = 0, originY = 0;
};

// One cut piece of a pattern element, in the pattern's unturned frame.
struct HatchPiece {
    float testX = 0, testY = 0; // the point that decides inside or outside
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float radius = 0;
    double startAngle = 0, endAngle = 0;
    int16_t kind = 0; // 1 line, 2 circle, 3 arc, 5 point
    int16_t sourceRow = 0;
    bool on = true; // false: dropped
};

// The closed boundary as Place Hatch hands it on: the box widened to the tile
// grid, and the grid lines. Each grid coordinate is computed once: the scan
// lines and the tile sides are the same values, so runs match sides exactly.
struct HatchGrid {
    float tileStepX = 0, tileStepY = 0;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    float maxVertexX = 0, maxVertexY = 0;
    // The lines below maxX (maxY), in order, then the first value at or past
    // it: tile column i spans gridX[i] to gridX[i + 1].
    std::vector<float> gridX, gridY;
    int32_t columns() const { return static_cast<int32_t>(gridX.size()) - 1; }
    int32_t rows() const { return static_cast<int32_t>(gridY.size()) - 1; }
};

// The lists one placement works in, allocated once and reused: nothing is
// allocated per piece.
struct HatchWork {
    std::vector<ScanCrossing> crossings = std::vector<ScanCrossing>(WorkListRows);
    int32_t crossingCount = 0;
    std::vector<ScanRun> verticalRuns = std::vector<ScanRun>(WorkListRows);
    std::vector<ScanRun> horizontalRuns = std::vector<ScanRun>(WorkListRows);
    int32_t verticalRunCount = 0, horizontalRunCount = 0;
    std::vector<TilePlacement> tilePlacements = std::vector<TilePlacement>(WorkListRows);
    int32_t tilePlacementCount = 0;
    std::vector<HatchPiece> hatchPieces = std::vector<HatchPiece>(WorkListRows);
    int32_t hatchPieceCount = 0;
    HatchGrid grid;
    // The pattern's library rows, gathered once per placement.
    std::vector<int32_t> patternRows;
    // Scratch of the tile selection: (row, column) pairs before they are
    // put in order.
    std::vector<int64_t> tileKeys;
    std::vector<int32_t> sideScratch;
    // Where each grid line's runs begin in its run list; one more entry
    // closes the last line.
    std::vector<int32_t> verticalLineStart, horizontalLineStart;
};

// The program's one set of work lists: one placement or measurement runs at
// a time and rebuilds them.
HatchWork& hatchWork();

// Where the edge (sx, sy)-(ex, ey) meets the vertical line x = X, for an edge
// that is not vertical: each step rounded to single precision, as the scans
// have always computed it.
inline float crossingYAt(float X, float sx, float sy, float ex, float ey) {
    const float t = (X > sx ? X - sx : sx - X) / (ex > sx ? ex - sx : sx - ex);
    if (ey < sy) return sy - (sy - ey) * t;
    if (ey > sy) return sy + (ey - sy) * t;
    return sy;
}

// Pairs the meetings of one scan line in order of increasing value (ties in
// the order found): first with second, third with fourth; an odd last one is
// dropped. Calls pair(a, b) with a <= b for each pair. Reorders `values`.
template <typename F>
void pairInOrder(float* values, int32_t n, F pair) {
    if (n < 2) return;
    std::sort(values, values + n); // equal values are alike, so their order does not matter
    for (int32_t i = 0; i + 1 < n; i += 2) pair(values[i], values[i + 1]);
}

} // namespace pel
