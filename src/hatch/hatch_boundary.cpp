// The boundary polygon Place Hatch and Measure Area take click by click: its close
// on the first vertex, its edge limit and its preview.
#include "hatch/hatch_boundary.h"

#include "display/primitives.h"
#include "model/current_function.h"
#include "model/state.h"

namespace pel {

const char* const BoundaryFullMessage = "A boundary has at most 100 edges: press F1 to close it.";

BoundaryClick enterBoundaryPoint(AppState& s, int32_t minEdges) {
    CommandState& c = s.cmd;
    BoundaryPolygon& b = s.boundary;
    const int32_t n = b.edgeCount;
    // Only the first vertex of this boundary closes it: before its first
    // edge, edge 0 still holds a vertex an earlier boundary left.
    const bool closes = n > 0 && c.cursorX == b.startX[0] && c.cursorY == b.startY[0];
    if (!closes) {
        // The closing edge needs the last row.
        if (n >= MaxStoredEdges) return BoundaryClick::Full;
        b.startX[n] = c.anchorX;
        b.startY[n] = c.anchorY;
        b.endX[n] = c.cursorX;
        b.endY[n] = c.cursorY;
        b.edgeCount = n + 1;
        c.anchorX = c.cursorX;
        c.anchorY = c.cursorY;
        return BoundaryClick::EdgeAdded;
    }
    if (n < minEdges) return BoundaryClick::TooFew;
    b.startX[n] = c.anchorX;
    b.startY[n] = c.anchorY;
    b.endX[n] = b.startX[0];
    b.endY[n] = b.startY[0];
    c.step = 0;
    return BoundaryClick::Closed;
}

void resetBoundary(AppState& s) {
    s.boundary.startX[0] = BoundaryResetPoint;
    s.boundary.startY[0] = BoundaryResetPoint;
    s.boundary.edgeCount = 0;
    // F1 left the cursor on the first vertex: a next boundary begun on the
    // same vertex (a shared corner, snapped) would read as a second click on
    // one point and cancel. Away from the anchor, as the cancels leave it.
    moveCursorOffAnchor(s.cmd);
}

void previewBoundary(AppState& s, bool culled) {
    const CommandState& c = s.cmd;
    if (c.step == 0) return;
    Surface& pic = *s.platform.pic1;
    pic.restoreFromBacking();
    auto draw = [&](float x1, float y1, float x2, float y2) {
        if (!culled) {
            pic.line(x1, y1, x2, y2);
            return;
        }
        drawLineInView(s, x1, y1, x2, y2);
    };
    draw(c.anchorX, c.anchorY, c.cursorX, c.cursorY);
    const BoundaryPolygon& b = s.boundary;
    for (int32_t i = 0; i < b.edgeCount && i < BoundaryPolygon::Edges; ++i)
        draw(b.startX[i], b.startY[i], b.endX[i], b.endY[i]);
}

} // namespace pel

namespace pel {

BoundaryBox closedBoundaryBox(const AppState& s) {
    const BoundaryPolygon& b = s.boundary;
    BoundaryBox box;
    box.left = box.right = box.maxVertexX = b.startX[0];
    box.top = box.bottom = box.maxVertexY = b.startY[0];
    auto take = [&box](float x, float y) {
        if (x < box.left) box.left = x;
        if (x > box.right) box.right = x;
        if (y < box.top) box.top = y;
        if (y > box.bottom) box.bottom = y;
    };
    for (int32_t i = 0; i <= b.edgeCount; ++i) {
        take(b.startX[i], b.startY[i]);
        take(b.endX[i], b.endY[i]);
        if (b.startX[i] > box.maxVertexX) box.maxVertexX = b.startX[i];
        if (b.startY[i] > box.maxVertexY) box.maxVertexY = b.startY[i];
    }
    return box;
}

} // namespace pel
