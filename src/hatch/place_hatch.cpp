// Place Hatch: the closed boundary's frame, the tile grid anchored on its first
// vertex, the scans that find the tiles reached, and the placed group.
#include "hatch/place_hatch.h"

#include "core/plane.h"
#include "core/status.h"
#include "display/primitives.h"
#include "display/redraw.h"
#include "hatch/hatch_boundary.h"
#include "hatch/hatch_generate.h"
#include "model/angles.h"
#include "model/current_function.h"
#include "model/function_names.h"
#include "model/numbers.h"
#include "model/object_table.h"
#include "model/routines.h"
#include "model/state.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pel {

namespace {

// A count of tiles is a 16-bit number; the side before the first vertex takes
// one tile more.
constexpr int32_t MaxGridCount = 32766;
// Accumulated lines may drift past the counts; this many on one axis is past
// any grid the counts allow.
constexpr int32_t MaxGridLines = 2 * 32768;

const char* const NoPatternMessage = "The chosen hatch is no longer loaded. Nothing was placed.";
const char* const BadRepeatMessage = "The hatch repeats at a distance of 0 or less. Nothing was placed.";
const char* const TooLargeMessage =
    "The hatch needs more tiles or pieces than one placement can hold. Nothing was placed.";
const char* const BeyondBoundMessage = "The hatch would reach beyond the drawing's limits. Nothing was placed.";

float pointDistance(PointF o, PointF p) {
    // Straight along an axis the plain difference, as the angle's exact cases.
    if (p.x == o.x) return std::fabs(p.y - o.y);
    if (p.y == o.y) return std::fabs(p.x - o.x);
    const float dx = p.x - o.x, dy = p.y - o.y;
    return static_cast<float>(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
}

// Lines from `from` by `step` while below `to`, then the first value at or
// past it. False when the lines do not advance or are too many.
bool gridLines(float from, float to, float step, std::vector<float>& out) {
    out.clear();
    float v = from;
    while (v < to) {
        if (static_cast<int32_t>(out.size()) >= MaxGridLines) return false;
        out.push_back(v);
        const float next = v + step;
        if (!(next > v)) return false; // a step lost in the coordinate's precision
        v = next;
    }
    out.push_back(v);
    return true;
}

// One grid line: its crossings with the boundary paired into runs, and the
// runs of the edges lying on it. `across`: the line's coordinate; the edge
// is read with the line's axis first.
template <typename Edge>
bool scanLine(int32_t edges, float across, Edge edge, std::vector<ScanRun>& runs, int32_t& count, bool vertical,
              float* meet) {
    int32_t n = 0;
    auto add = [&](float a, float b) {
        if (count >= WorkListRows) return false;
        runs[static_cast<size_t>(count++)] = vertical ? ScanRun{across, a, across, b} : ScanRun{a, across, b, across};
        return true;
    };
    for (int32_t k = 0; k <= edges; ++k) {
        float s1, s2, e1, e2; // along the scan axis, then across it
        edge(k, s1, s2, e1, e2);
        if (s1 < e1) {
            if (s1 <= across && across < e1) meet[n++] = crossingYAt(across, s1, s2, e1, e2);
        } else if (s1 > e1) {
            if (e1 < across && across <= s1) meet[n++] = crossingYAt(across, s1, s2, e1, e2);
        } else if (s2 != e2 && across == s1) {
            if (!add(std::min(s2, e2), std::max(s2, e2))) return false;
        }
    }
    bool ok = true;
    pairInOrder(meet, n, [&](float a, float b) { ok = ok && add(a, b); });
    return ok;
}

// The tiles j whose side from g[j] to g[j + 1] the run from a to b covers or
// reaches into with an end.
void reachedTiles(const std::vector<float>& g, float a, float b, std::vector<int32_t>& out) {
    const int32_t n = static_cast<int32_t>(g.size()) - 1;
    const int32_t lo = static_cast<int32_t>(std::upper_bound(g.begin() + 1, g.end(), a) - g.begin()) - 1;
    const int32_t hi = static_cast<int32_t>(std::lower_bound(g.begin(), g.begin() + n, b) - g.begin()) - 1;
    for (int32_t j = std::max(lo, 0); j <= std::min(hi, n - 1); ++j) {
        const float t = g[static_cast<size_t>(j)], e = g[static_cast<size_t>(j) + 1];
        if ((a <= t && b >= e) || (t < b && b < e) || (t < a && a < e)) out.push_back(j);
    }
}

void sortUnique(std::vector<int32_t>& v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

int64_t tileKey(int32_t row, int32_t column) {
    return (static_cast<int64_t>(row) << 32) | static_cast<uint32_t>(column);
}

// The tiles one family of grid lines reaches, as keys. Distinct tiles on one
// line are distinct taken tiles, so more of them than the list holds is a
// placement too large.
bool tilesFromLines(HatchWork& w, const std::vector<ScanRun>& runs, const std::vector<int32_t>& lineStart,
                    bool vertical) {
    const HatchGrid& g = w.grid;
    const std::vector<float>& along = vertical ? g.gridY : g.gridX;
    std::vector<int32_t>& hits = w.sideScratch;
    for (size_t line = 0; line + 1 < lineStart.size(); ++line) {
        hits.clear();
        for (int32_t r = lineStart[line]; r < lineStart[line + 1]; ++r) {
            const ScanRun& run = runs[static_cast<size_t>(r)];
            if (vertical) reachedTiles(along, run.y1, run.y2, hits);
            else reachedTiles(along, run.x1, run.x2, hits);
            if (static_cast<int32_t>(hits.size()) > 2 * WorkListRows) {
                sortUnique(hits);
                if (static_cast<int32_t>(hits.size()) > WorkListRows) return false;
            }
        }
        sortUnique(hits);
        const int32_t l = static_cast<int32_t>(line);
        for (int32_t h : hits) {
            // The line is the first side of the tile after it and the second
            // side of the tile before it.
            w.tileKeys.push_back(vertical ? tileKey(h, l) : tileKey(l, h));
            if (l > 0) w.tileKeys.push_back(vertical ? tileKey(h, l - 1) : tileKey(l - 1, h));
        }
        if (static_cast<int32_t>(w.tileKeys.size()) > 4 * WorkListRows) return false;
    }
    return true;
}

void resetPlaceHatch(AppState& s) {
    HatchWork& w = hatchWork();
    resetBoundary(s);
    s.cmd.step = 0;
    w.hatchPieceCount = w.crossingCount = w.horizontalRunCount = w.verticalRunCount = 0;
    previewPen(s);
    // The caption asks for the next boundary's pattern until the status is
    // next refreshed.
    s.ui.caption = windowCaption(s, std::string(fn::PlaceHatch) + "(Select hatch from list:)");
    redrawAll(s);
}

} // namespace

const char* placeOutcomeMessage(PlaceOutcome o) {
    switch (o) {
    case PlaceOutcome::NoPattern: return NoPatternMessage;
    case PlaceOutcome::BadRepeat: return BadRepeatMessage;
    case PlaceOutcome::TooLarge: return TooLargeMessage;
    case PlaceOutcome::BeyondBound: return BeyondBoundMessage;
    default: return "";
    }
}

PointF turnAbout(PointF o, PointF p, double by, TurnWrap wrap) {
    const std::optional<double> angle = angleAbout(o, p);
    if (!angle) return p;
    double a = *angle + by;
    if (wrap == TurnWrap::BelowZero && a < 0) a += TwoPi;
    if (wrap == TurnWrap::AboveTurn && a > TwoPi) a -= TwoPi;
    return pointAtAngle(o, pointDistance(o, p), a);
}

void turnBoundary(AppState& s) {
    BoundaryPolygon& b = s.boundary;
    const PointF o{b.startX[0], b.startY[0]};
    auto turn = [&](float& x, float& y) {
        const PointF q = turnAbout(o, {x, y}, -s.settings.hatchRotation, TurnWrap::BelowZero);
        x = q.x, y = q.y;
    };
    for (int32_t i = 0; i <= b.edgeCount; ++i) turn(b.startX[i], b.startY[i]);
    for (int32_t i = 0; i <= b.edgeCount; ++i) turn(b.endX[i], b.endY[i]);
}

bool gridCount(float distance, float step, int32_t& count) {
    const float q = distance / step;
    if (!(q <= static_cast<float>(MaxGridCount))) return false;
    count = static_cast<int32_t>(roundHalfEven(q));
    if (static_cast<float>(count) * step < distance) count += 1;
    return count <= MaxGridCount;
}

PlaceOutcome layGrid(const AppState& s, HatchWork& w) {
    const BoundaryPolygon& b = s.boundary;
    const HatchLibrary& lib = s.hatch;
    HatchGrid& g = w.grid;
    const BoundaryBox box = closedBoundaryBox(s);
    g.maxVertexX = box.maxVertexX;
    g.maxVertexY = box.maxVertexY;

    w.patternRows.clear();
    const int32_t used = std::clamp(lib.hatchElementCount, 0, HatchLibrary::Rows);
    for (int32_t r = 0; r < used; ++r)
        if (lib.rows[static_cast<size_t>(r)].hatchName == lib.currentHatchName) w.patternRows.push_back(r);
    if (w.patternRows.empty()) return PlaceOutcome::NoPattern;
    const HatchElement& first = lib.rows[static_cast<size_t>(w.patternRows.front())];
    g.tileStepX = s.settings.hatchScale * first.repeatX;
    g.tileStepY = s.settings.hatchScale * first.repeatY;
    if (!(g.tileStepX > 0 && g.tileStepY > 0 && std::isfinite(g.tileStepX) && std::isfinite(g.tileStepY)))
        return PlaceOutcome::BadRepeat;

    const float ox = b.startX[0], oy = b.startY[0];
    int32_t left, right, top, bottom;
    if (!gridCount(ox - box.left, g.tileStepX, left) || !gridCount(box.right - ox, g.tileStepX, right) ||
        !gridCount(oy - box.top, g.tileStepY, top) || !gridCount(box.bottom - oy, g.tileStepY, bottom))
        return PlaceOutcome::TooLarge;
    // One whole tile more than needed before the first vertex.
    g.minX = ox - static_cast<float>(left + 1) * g.tileStepX;
    g.maxX = ox + static_cast<float>(right) * g.tileStepX;
    g.minY = oy - static_cast<float>(top + 1) * g.tileStepY;
    g.maxY = oy + static_cast<float>(bottom) * g.tileStepY;
    if (!gridLines(g.minX, g.maxX, g.tileStepX, g.gridX) || !gridLines(g.minY, g.maxY, g.tileStepY, g.gridY))
        return PlaceOutcome::TooLarge;
    return PlaceOutcome::Placed;
}

bool scanGrid(const AppState& s, HatchWork& w) {
    const BoundaryPolygon& b = s.boundary;
    const HatchGrid& g = w.grid;
    std::array<float, BoundaryPolygon::Edges + 1> meet;
    w.verticalRunCount = w.horizontalRunCount = 0;
    w.verticalLineStart.clear();
    w.horizontalLineStart.clear();
    for (int32_t i = 0; i < g.columns(); ++i) {
        w.verticalLineStart.push_back(w.verticalRunCount);
        auto edge = [&b](int32_t k, float& s1, float& s2, float& e1, float& e2) {
            s1 = b.startX[k], s2 = b.startY[k], e1 = b.endX[k], e2 = b.endY[k];
        };
        if (!scanLine(b.edgeCount, g.gridX[static_cast<size_t>(i)], edge, w.verticalRuns, w.verticalRunCount, true,
                      meet.data()))
            return false;
    }
    w.verticalLineStart.push_back(w.verticalRunCount);
    for (int32_t j = 0; j < g.rows(); ++j) {
        w.horizontalLineStart.push_back(w.horizontalRunCount);
        auto edge = [&b](int32_t k, float& s1, float& s2, float& e1, float& e2) {
            s1 = b.startY[k], s2 = b.startX[k], e1 = b.endY[k], e2 = b.endX[k];
        };
        if (!scanLine(b.edgeCount, g.gridY[static_cast<size_t>(j)], edge, w.horizontalRuns, w.horizontalRunCount, false,
                      meet.data()))
            return false;
    }
    w.horizontalLineStart.push_back(w.horizontalRunCount);
    return true;
}

bool selectTiles(HatchWork& w) {
    w.tileKeys.clear();
    w.tilePlacementCount = 0;
    if (!tilesFromLines(w, w.verticalRuns, w.verticalLineStart, true) ||
        !tilesFromLines(w, w.horizontalRuns, w.horizontalLineStart, false))
        return false;
    std::sort(w.tileKeys.begin(), w.tileKeys.end());
    w.tileKeys.erase(std::unique(w.tileKeys.begin(), w.tileKeys.end()), w.tileKeys.end());
    if (static_cast<int32_t>(w.tileKeys.size()) > WorkListRows) return false;
    for (int64_t key : w.tileKeys) {
        const auto row = static_cast<size_t>(key >> 32), column = static_cast<size_t>(key & 0xffffffff);
        w.tilePlacements[static_cast<size_t>(w.tilePlacementCount++)] = {w.grid.gridX[column], w.grid.gridY[row]};
    }
    return true;
}

void previewHatchBoundary(AppState& s) { previewBoundary(s, true); }

std::string placedHatchRemovedMessage(const std::string& name) {
    return "The hatch " + name + " was removed, so Place Hatch has ended. Choose another hatch from Hatch > Place.";
}

void endPlacingRemovedHatch(AppState& s, const std::string& name) {
    CommandState& c = s.cmd;
    const bool placing = c.currentFunction == fn::PlaceHatch || c.baseFunction == fn::PlaceHatch;
    if (!placing || name != s.hatch.currentHatchName) return;
    // Its clicks would draw an outline that nothing fills: the function
    // ends, for the one that only selects.
    s.hatch.currentHatchName = NoName;
    resetBoundary(s);
    startFunction(c, fn::ObjectSelect, 0, AsBase::Yes);
    s.platform.pic1->cls();
    s.platform.pic1->restoreFromBacking();
    stepDone(s);
    takeUpBaseFunction(s);
    s.ui.entry = placedHatchRemovedMessage(name);
}

void placeHatchPoint(AppState& s) {
    CommandState& c = s.cmd;
    if (c.step == 1) {
        s.boundary.edgeCount = 0;
        stepDone(s);
        return;
    }
    if (c.step <= 0) return;
    stepDone(s);
    switch (enterBoundaryPoint(s, 2)) {
    case BoundaryClick::EdgeAdded: return;
    case BoundaryClick::Full: s.ui.entry = BoundaryFullMessage; return;
    case BoundaryClick::TooFew: resetPlaceHatch(s); return;
    case BoundaryClick::Closed: break;
    }

    HatchWork& w = hatchWork();
    if (s.settings.hatchRotation != 0) {
        redrawAll(s); // the boundary preview goes before the points turn
        turnBoundary(s);
    }
    PlaceOutcome outcome = layGrid(s, w);
    if (outcome == PlaceOutcome::Placed && (!scanGrid(s, w) || !selectTiles(w))) outcome = PlaceOutcome::TooLarge;
    w.hatchPieceCount = 0;
    // No tile taken: nothing of the pattern reaches the inside.
    if (outcome == PlaceOutcome::Placed && w.tilePlacementCount > 0) outcome = generateHatch(s, w);
    resetPlaceHatch(s);
    if (*placeOutcomeMessage(outcome)) s.ui.entry = placeOutcomeMessage(outcome);
}

// The record of the function this file runs.
namespace {

constexpr StepPrompt PlaceHatchPrompts[] = {
    {0, StepPrompt::Exact, "(Enter the first point on the boundary:)"},
    {0, StepPrompt::Above, "(Enter the next point on the boundary:)"},
};

} // namespace

const FunctionRecord PlaceHatchFunction{
    .name = fn::PlaceHatch,
    .click = placeHatchPoint,
    .preview = previewHatchBoundary,
    .ortho = {.onPress = true},
    .prompts = PlaceHatchPrompts,
    .blankReentry = BlankReentry::Point,
    .boundary = {.clicks = true, .midpointSnapOffers = true},
};

} // namespace pel
