// The boundary polygon both Place Hatch and Measure Area take click by click:
// the close on the first vertex, the edge limit, the reset and the two
// rubber-band previews.
#pragma once

#include <cstdint>

namespace pel {

struct AppState;

// Far outside any drawing: no click closes a boundary before it has a vertex.
inline constexpr float BoundaryResetPoint = 1000000.0f;

// A boundary has at most 100 edges, the closing edge included.
inline constexpr int32_t MaxStoredEdges = 99;
extern const char* const BoundaryFullMessage;

enum class BoundaryClick {
    EdgeAdded,
    Full,   // 99 edges stored and the point does not close: nothing added
    TooFew, // closed with fewer edges than the function needs
    Closed, // rows 0..edgeCount form the closed polygon, step is 0
};

// A point from the second click on (cursorX, cursorY): it closes the boundary
// when it is exactly its first vertex, otherwise it adds the edge from the
// anchor. `minEdges`: the stored edges a close needs.
BoundaryClick enterBoundaryPoint(AppState& s, int32_t minEdges);

// The start of edge 0 far away and no edge stored.
void resetBoundary(AppState& s);

// The rubber edge from the anchor to the cursor and the stored edges, on the
// picture restored from its backing image. Culled: each line through the
// view's clipping primitive.
void previewBoundary(AppState& s, bool culled);

} // namespace pel

namespace pel {

// The box of the closed polygon, rows 0 to edgeCount, from the first vertex
// over every start and end, and the largest start x and y.
struct BoundaryBox {
    float left = 0, top = 0, right = 0, bottom = 0;
    float maxVertexX = 0, maxVertexY = 0;
};
BoundaryBox closedBoundaryBox(const AppState& s);

} // namespace pel
