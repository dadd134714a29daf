// Place Hatch from the close to the hand-over: the turn into the pattern's
// frame, the grid anchored on the first vertex, the scans and the tiles, and
// the placements it refuses.
#include "hatch/hatch_boundary.h"
#include "hatch/hatch_work.h"
#include "hatch/place_hatch.h"
#include "hatch_fixture.h"
#include "model/angles.h"
#include "model/object_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

using namespace pel;

namespace {

// A closed boundary through the vertices, first vertex first.
void closedBoundary(AppState& s, std::vector<PointF> v) {
    // Edge i runs from vertex i to vertex (i + 1) % n, so with four vertices edge 3 ends back at
    // vertex 0. Every corner is stored twice, as the end of one edge and the start of the next.
    const int32_t n = static_cast<int32_t>(v.size());
    for (int32_t i = 0; i < n; ++i) {
        s.boundary.startX[i] = v[i].x, s.boundary.startY[i] = v[i].y;
        s.boundary.endX[i] = v[(i + 1) % n].x, s.boundary.endY[i] = v[(i + 1) % n].y;
    }
    // Four vertices fill slots 0 to 3 and set the count to 3: here it is the index of the closing
    // edge, not the number of edges stored.
    s.boundary.edgeCount = n - 1;
}

std::vector<std::pair<float, float>> tiles(const HatchWork& w) {
    std::vector<std::pair<float, float>> out;
    // Only the slots below the count belong to the current placement; the order is kept, so a
    // comparison checks it too.
    for (int32_t i = 0; i < w.tilePlacementCount; ++i)
        out.emplace_back(w.tilePlacements[i].originX, w.tilePlacements[i].originY);
    return out;
}

} // namespace

TEST(PlaceHatchGrid, CountsRoundHalfToEvenThenReachTheDistance) {
    struct Case {
        float distance, step;
        bool fits;
        int32_t count;
    };
    // 15 / 10 is 1.5 and rounds to 2, whose 20 already covers 15, so no step is added; 35 / 10
    // rounds to 4 in the same way. The largest count accepted is 32766: 327670 / 10 would give
    // 32767 and is refused.
    const Case cases[] = {
        {0, 10, true, 0},  {5, 10, true, 1},                             // 0.5 rounds to 0, then one more
        {15, 10, true, 2}, {20, 10, true, 2},         {25, 10, true, 3}, // 2.5 rounds to 2
        {35, 10, true, 4}, {327660, 10, true, 32766}, {327670, 10, false, 0}, {1e9f, 0.1f, false, 0},
    };
    for (const Case& c : cases) {
        int32_t n = -1;
        EXPECT_EQ(gridCount(c.distance, c.step, n), c.fits) << c.distance << " / " << c.step;
        // The count is compared only where one fits; a refused distance leaves n unchecked.
        if (c.fits) {
            EXPECT_EQ(n, c.count) << c.distance << " / " << c.step;
        }
    }
}

TEST(PlaceHatchGrid, TheRectangleOf25By15TakesTheTilesItsInsideReaches) {
    test::Hatching t;
    AppState& s = t.s;
    t.pattern("tens", 10, 10, {test::hatchLine(0, 0, 10, 0)});
    s.hatch.currentHatchName = "tens";
    // The stages are called one by one here, without F1: layGrid, then scanGrid, then selectTiles,
    // each going on from what the one before left in w.
    closedBoundary(s, {{100, 100}, {125, 100}, {125, 115}, {100, 115}});
    HatchWork& w = hatchWork();
    ASSERT_EQ(layGrid(s, w), PlaceOutcome::Placed);
    // The grid is anchored on the first vertex at 100. To the right 25 / 10 counts 3 steps, up to
    // 130; downward 15 / 10 counts 2, up to 120. The low ends lie one step before the vertex, at
    // 90, though the boundary doesn't reach there.
    EXPECT_EQ(w.grid.minX, 90);
    EXPECT_EQ(w.grid.maxX, 130);
    EXPECT_EQ(w.grid.minY, 90);
    EXPECT_EQ(w.grid.maxY, 120);
    EXPECT_EQ(w.grid.gridX, (std::vector<float>{90, 100, 110, 120, 130}));
    // The boundary's own extent is kept beside the grid's, which overshoots it: 125 against 130,
    // 115 against 120.
    EXPECT_EQ(w.grid.maxVertexX, 125);
    EXPECT_EQ(w.grid.maxVertexY, 115);

    ASSERT_TRUE(scanGrid(s, w));
    // The line through the first vertex: one crossing there (dropped, no
    // partner) and the left edge's own run.
    std::vector<std::vector<float>> runsAt100;
    for (int32_t i = 0; i < w.verticalRunCount; ++i)
        if (w.verticalRuns[i].x1 == 100) runsAt100.push_back({w.verticalRuns[i].y1, w.verticalRuns[i].y2});
    EXPECT_EQ(runsAt100, (std::vector<std::vector<float>>{{100, 115}}));

    ASSERT_TRUE(selectTiles(w));
    // Row by row from the top: the corner tile (90, 90) only touches the
    // inside; the column left of the left edge is taken through that edge.
    const std::vector<std::pair<float, float>> expected = {{100, 90}, {110, 90},  {120, 90},              //
                                                           {90, 100}, {100, 100}, {110, 100}, {120, 100}, //
                                                           {90, 110}, {100, 110}, {110, 110}, {120, 110}};
    // Eleven tiles. Those at 120 across and 110 down are taken although the inside ends partway
    // through them, at 125 and 115; none starts at 130 or 120, which lie wholly outside.
    EXPECT_EQ(tiles(w), expected);
}

TEST(PlaceHatchGrid, ATriangleWithinOneTileGivesNoTileAndNothingIsGenerated) {
    test::Hatching t;
    AppState& s = t.s;
    t.pattern("big", 100, 100, {test::hatchLine(0, 50, 100, 50)});
    t.choose("big");
    // Grid lines fall at 10 and 110 both ways, and the other two vertices lie between them. The
    // lines meet the triangle only at its first vertex, so no run comes of them and no tile is
    // reached.
    t.boundary({{10, 10}, {30, 12}, {12, 30}});
    EXPECT_EQ(hatchWork().tilePlacementCount, 0);
    EXPECT_EQ(t.rows(), 0);
    EXPECT_EQ(s.undo.undoPosition, 0);
    EXPECT_EQ(s.undo.undoGroup, 0) << "no generator, no group";

    // A tile an earlier placement left is never laid again.
    t.boundary({{0, 0}, {300, 0}, {300, 300}, {0, 300}});
    const int32_t placed = t.rows();
    // Without a placement that really laid tiles, the check after the next boundary would hold
    // even if old tiles were laid again.
    ASSERT_GT(placed, 0);
    t.boundary({{10, 10}, {30, 12}, {12, 30}});
    EXPECT_EQ(t.rows(), placed);
}

TEST(PlaceHatchGrid, TurningByAQuarterMovesAVertexRightOfTheFirstToBelowIt) {
    test::Hatching t;
    AppState& s = t.s;
    s.settings.hatchRotation = HalfPi;
    closedBoundary(s, {{50, 50}, {150, 50}, {150, 80}, {50, 80}});
    // Offsets from the first vertex go from (dx, dy) to (-dy, dx), with y growing downward: (100,
    // 0) becomes (0, 100), hence (50, 150), and (0, 30) becomes (-30, 0), hence (20, 50).
    turnBoundary(s);
    EXPECT_EQ(s.boundary.startX[0], 50) << "the first vertex stays";
    EXPECT_EQ(s.boundary.startY[0], 50);
    EXPECT_FLOAT_EQ(s.boundary.startX[1], 50);
    EXPECT_FLOAT_EQ(s.boundary.startY[1], 150);
    // The end of edge 0 is the same corner as the start of edge 1, so both copies must turn alike
    // or the boundary would come apart.
    EXPECT_FLOAT_EQ(s.boundary.endX[0], 50);
    EXPECT_FLOAT_EQ(s.boundary.endY[0], 150);
    // Straight below the first vertex turns to straight left of it.
    EXPECT_FLOAT_EQ(s.boundary.startX[3], 20);
    EXPECT_FLOAT_EQ(s.boundary.startY[3], 50);
}

TEST(PlaceHatchGrid, APlacementItCannotGridAppendsNothingResetsAndSaysWhy) {
    // Every ordered comparison with NaN is false, so a check for "0 or less" alone would let it
    // through; it must be refused with the same message as zero.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        float repeatX, repeatY;
        bool loaded;
        float size; // of the square boundary
        const char* message;
    };
    // The last two cases hit different limits with one message: 100 / 0.001 is about 100,000
    // steps, too many for a single axis, while 200 steps each way fit the axes but make some
    // 40,000 tiles.
    const Case cases[] = {
        {"a zero repeat", 0, 10, true, 100, "The hatch repeats at a distance of 0 or less. Nothing was placed."},
        {"a negative repeat", 10, -5, true, 100, "The hatch repeats at a distance of 0 or less. Nothing was placed."},
        {"a repeat not a number", nan, 10, true, 100,
         "The hatch repeats at a distance of 0 or less. Nothing was placed."},
        {"a pattern no longer loaded", 10, 10, false, 100, "The chosen hatch is no longer loaded. Nothing was placed."},
        {"a grid count past 16 bits", 0.001f, 0.001f, true, 100,
         "The hatch needs more tiles or pieces than one placement can hold. Nothing was placed."},
        {"more than 30,001 tiles", 1, 1, true, 200,
         "The hatch needs more tiles or pieces than one placement can hold. Nothing was placed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Hatching t;
        AppState& s = t.s;
        t.pattern("p", c.repeatX, c.repeatY, {test::hatchLine(0, 0.5f, 1, 0.5f)});
        // "gone" is a name no pattern was given, which stands for a hatch that has left the
        // library since it was chosen.
        t.choose(c.loaded ? "p" : "gone");
        t.boundary({{0, 0}, {c.size, 0}, {c.size, c.size}, {0, c.size}});
        EXPECT_EQ(t.rows(), 0);
        EXPECT_EQ(s.undo.undoPosition, 0);
        EXPECT_EQ(s.ui.entry, c.message);
        EXPECT_EQ(s.cmd.currentFunction, "Place Hatch");
        EXPECT_EQ(s.cmd.step, 0);
        EXPECT_EQ(s.boundary.startX[0], BoundaryResetPoint);
        EXPECT_TRUE(s.ui.caption.ends_with("Place Hatch(Select hatch from list:)"));
    }
}

TEST(PlaceHatchGrid, APlacedHatchIsOneUndoGroupAndTheFunctionWaitsForTheNextBoundary) {
    test::Hatching t;
    AppState& s = t.s;
    t.pattern("tens", 10, 10, {test::hatchLine(0, 5, 10, 5, 2)});
    s.settings.currentColour = Colour::Red;
    s.settings.workingLayer = 3;
    t.choose("tens");
    const int32_t group = s.undo.undoGroup;
    t.boundary({{0, 0}, {40, 0}, {40, 40}, {0, 40}});
    const auto placed = t.rowsFrom(1);
    // The lines lie at 5, 15, 25 and 35 down, each cut at the tile width of 10. Tiles taken beyond
    // the left edge would add nothing, as their lines lie outside the square.
    ASSERT_EQ(placed.size(), 16u) << "four lines across, each in four pieces";
    // Colour and layer come from the settings at the time of placing, the line style from the
    // pattern's own line.
    for (const DrawingObject& o : placed) {
        EXPECT_EQ(o.colour, Colour::Red);
        EXPECT_EQ(o.layer, 3);
        EXPECT_EQ(o.lineStyle, 2);
        EXPECT_EQ(o.status, Status::On);
    }
    // Object rows count from 1 and undo records from 0, so record i names row i + 1.
    for (int32_t i = 0; i < 16; ++i) {
        EXPECT_EQ(s.undo.records[i].group, group);
        EXPECT_EQ(s.undo.records[i].objectIndex, i + 1);
    }
    EXPECT_EQ(s.undo.undoGroup, group + 1);
    EXPECT_EQ(s.layers.rows[3].layerUsed, "Yes:");
    EXPECT_TRUE(s.ui.caption.ends_with("Place Hatch(Select hatch from list:)"));
    EXPECT_EQ(s.platform.pic1->drawStyle(), PenStyle::Dot);

    // A single undo must take out all sixteen rows, because their records share one group.
    t.command("undu");
    for (int32_t i = 1; i <= 16; ++i) EXPECT_EQ(s.objects[i].status, Status::Out);

    // The same pattern again, without choosing it.
    t.boundary({{100, 0}, {140, 0}, {140, 40}, {100, 40}});
    // Undone rows stay in the table marked Out, so the sixteen of the first placement still count
    // beside the sixteen new ones.
    EXPECT_EQ(t.rows(), 32);
}
