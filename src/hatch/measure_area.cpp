// Measure Area: the area inside a clicked boundary, by the midpoint rule over
// vertical strips, shown in the entry box.
#include "hatch/measure_area.h"

#include "core/status.h"
#include "hatch/hatch_boundary.h"
#include "hatch/hatch_menu.h"
#include "hatch/hatch_work.h"
#include "model/current_function.h"
#include "model/function_names.h"
#include "model/routines.h"
#include "model/state.h"

#include <array>

namespace pel {

namespace {

// Collects a boundary click by click, measures the area inside it and hands the number to the
// readout routine. Starting the function empties the shared boundary, later clicks fill it through
// enterBoundaryPoint, and the click that ends it runs boundaryArea before the boundary is reset
// and the base function returns. The area is a sum of inside lengths along evenly spaced vertical
// lines, times their spacing.
constexpr int Strips = 1000;

} // namespace

void startMeasureArea(AppState& s) {
    startFunctionInstead(s, fn::MeasureArea, 0);
    s.boundary.edgeCount = 0;
    // Erases a rubber band the interrupted function left showing.
    s.platform.pic1->restoreFromBacking();
    stepDone(s);
    s.ui.entry = PressF1Message;
    s.ui.focus = Focus::Pic1;
}

double boundaryArea(const AppState& s) {
    const BoundaryPolygon& b = s.boundary;
    const BoundaryBox box = closedBoundaryBox(s);
    // The divisor must equal Strips, or the strips no longer span the box exactly. A box of no
    // width gives w = 0 and so an area of 0.
    const double w = static_cast<float>(box.right - box.left) / 1000.0;
    std::array<float, BoundaryPolygon::Edges + 1> meet;
    double sum = 0;
    for (int k = 0; k < Strips; ++k) {
        // Samples mid-strip: for a box from 0 to 500, w is 0.5 and x runs from 0.25 to 499.75.
        const auto x = static_cast<float>(box.left + (k + 0.5) * w);
        int32_t n = 0;
        for (int32_t e = 0; e <= b.edgeCount; ++e) {
            const float sx = b.startX[e], sy = b.startY[e], ex = b.endX[e], ey = b.endY[e];
            // Both ends of an edge count here: a vertex on a strip line is
            // met by both its edges.
            if (sx < ex) {
                if (sx <= x && x <= ex) meet[static_cast<size_t>(n++)] = crossingYAt(x, sx, sy, ex, ey);
            } else if (sx > ex) {
                if (ex <= x && x <= sx) meet[static_cast<size_t>(n++)] = crossingYAt(x, sx, sy, ex, ey);
            } else if (sy != ey && x == sx) {
                sum += sy < ey ? ey - sy : sy - ey;
            }
        }
        // Sorting makes the edges' order and direction irrelevant: meetings 8, 2, 5, 3 pair as 2-3
        // and 5-8, adding 1 + 3 = 4.
        pairInOrder(meet.data(), n, [&sum](float a, float c) { sum += c - a; });
    }
    return sum * w;
}

void previewAreaBoundary(AppState& s) { previewBoundary(s, false); }

void measureAreaPoint(AppState& s) {
    CommandState& c = s.cmd;
    s.ui.entry.clear();
    if (c.step == 1) {
        stepDone(s);
        return;
    }
    if (c.step <= 0) return;
    switch (enterBoundaryPoint(s, 0)) {
    case BoundaryClick::EdgeAdded: return;
    case BoundaryClick::Full: s.ui.entry = BoundaryFullMessage; return;
    case BoundaryClick::TooFew:
    case BoundaryClick::Closed: break;
    }
    const double area = boundaryArea(s);
    // Must follow boundaryArea, which reads the edges from s.boundary.
    resetBoundary(s);
    // Without a readout routine the area is dropped, but the function still ends normally.
    if (s.routines.readOutMeasure) s.routines.readOutMeasure(s, area);
    s.platform.pic1->restoreFromBacking();
    returnToBaseFunction(c);
    c.step = 0;
    stepDone(s);
    s.ui.focus = Focus::Pic1;
}

// The record of the function this file runs.
namespace {

constexpr StepPrompt MeasureAreaPrompts[] = {
    {0, StepPrompt::Exact, "(Enter first point on boundary:)"},
    {1, StepPrompt::Exact, "(Enter next point on boundary) Snap first point to finish:)"},
};

} // namespace

// The click routine hands on the bare number; its wording is kept here.
const FunctionRecord MeasureAreaFunction{
    .name = fn::MeasureArea,
    .click = measureAreaPoint,
    .preview = previewAreaBoundary,
    .ortho = {.onMove = false},
    .prompts = MeasureAreaPrompts,
    .blankReentry = BlankReentry::Point,
    .boundary = {.clicks = true},
    .snaps = {.pointKeptAt = EveryStep, .midpointKeptAt = EveryStep},
    .measure = {.kind = LengthKind::Area, .shownBefore = "Area = ", .shownAfter = " Square"},
};

} // namespace pel
