// The generator: line and point pieces cut at the boundary, the inside test,
// the markers of the appended hatch, the turn back, and the rows it refuses
// when the table or the undo ring cannot take them.
#include "hatch/hatch_generate.h"
#include "hatch/hatch_work.h"
#include "hatch_fixture.h"
#include "model/angles.h"
#include "model/object_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

using namespace pel;

namespace {

// Equality is member by member and exact on the floats, so expected coordinates must be values the
// generator reaches without rounding error.
struct Line {
    float x1, y1, x2, y2;
    std::string text;
    friend bool operator==(const Line&, const Line&) = default;
};

// The kind check does not stop the conversion, so a row of another kind is reported and still
// appears in the compared list.
std::vector<Line> lines(const std::vector<DrawingObject>& rows) {
    std::vector<Line> out;
    for (const DrawingObject& o : rows) {
        EXPECT_EQ(o.kind, Kind::Line);
        out.push_back({o.x1, o.y1, o.x2, o.y2, o.text});
    }
    return out;
}

// GoogleTest finds this function through the argument's namespace and uses it to show readable
// coordinates and marker when a comparison fails.
void PrintTo(const Line& l, std::ostream* os) {
    *os << "(" << l.x1 << "," << l.y1 << ")-(" << l.x2 << "," << l.y2 << ") " << l.text;
}

} // namespace

TEST(HatchGeneration, The25UnitRectangleGetsItsInsidePiecesInOrderWithTheirMarkers) {
    // A pattern line on the top edge has no edge above it; one on the bottom
    // edge lies on the largest vertex y: both are dropped.
    for (float height : {15.0f, 20.0f}) {
        SCOPED_TRACE(height);
        test::Hatching t;
        t.pattern("tens", 10, 10, {test::hatchLine(0, 0, 10, 0)});
        t.choose("tens");
        t.boundary({{100, 100}, {125, 100}, {125, 100 + height}, {100, 100 + height}});
        // The tile is 10 wide and the rectangle 25, so the line at y = 110 gives two full pieces
        // and a rest of 5 cut at x = 125. That is the only pattern line strictly between the top
        // and bottom edges for both heights: at height 20 the next one, y = 120, falls on the
        // edge.
        const std::vector<Line> expected = {
            {100, 110, 110, 110, "Beginhatch"}, {110, 110, 120, 110, "Hatch"}, {120, 110, 125, 110, "Endhatch"}};
        EXPECT_EQ(lines(t.rowsFrom(1)), expected);
    }
}

TEST(HatchGeneration, ALineAcrossAConcaveBoundaryKeepsItsTwoInsidePieces) {
    test::Hatching t;
    t.pattern("long", 30, 30, {test::hatchLine(0, 20, 30, 20)});
    t.choose("long");
    // A U open at the bottom between x = 10 and 20 up to y = 10.
    t.boundary({{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}});
    // The line at y = 20 crosses the notch from x = 10 to 20, and that middle stretch is dropped.
    // Two pieces are left, so they take the first and last markers and none is a plain "Hatch".
    const std::vector<Line> expected = {{0, 20, 10, 20, "Beginhatch"}, {20, 20, 30, 20, "Endhatch"}};
    EXPECT_EQ(lines(t.rowsFrom(1)), expected);
}

TEST(HatchGeneration, OnePieceCarriesEndhatchAndPointsTakeLineStyle0) {
    test::Hatching t;
    AppState& s = t.s;
    HatchElement other = test::hatchLine(0, 0, 1, 1);
    other.kind = 4; // no kind of a pattern: it makes nothing
    t.pattern("dots", 10, 10, {test::hatchPoint(5, 5, 3), other});
    t.choose("dots");
    t.boundary({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    // The square is one tile in size and the point lies at its middle, so the single row shows
    // that the second element added nothing. A lone piece is both first and last, and the end
    // marker wins. The pattern's line style 3 does not reach the placed point.
    ASSERT_EQ(t.rows(), 1);
    const DrawingObject& o = s.objects[1];
    EXPECT_EQ(o.kind, Kind::Point);
    EXPECT_EQ(o.text, "Endhatch");
    EXPECT_EQ(o.lineStyle, 0);
    EXPECT_EQ(o.x1, 5);
    EXPECT_EQ(o.y1, 5);
}

TEST(HatchGeneration, TheVertexShiftMovesATestPointOffEveryVertexItMeets) {
    BoundaryPolygon bp;
    const float xs[] = {0, 10, 10.001f, 30};
    for (int i = 0; i < 4; ++i) bp.startX[i] = xs[i], bp.startY[i] = static_cast<float>(i);
    // The count is the index of the last edge, so 3 covers four vertices, including the one at x =
    // 30 that is tested below.
    bp.edgeCount = 3;
    const CutBoundary b = cutBoundaryOf(bp, HatchGrid{});
    EXPECT_EQ(shiftedTestX(b, 5), 5);
    EXPECT_EQ(shiftedTestX(b, 30), 30 + 0.001f);
    // Shifted onto the next vertex, it moves again.
    EXPECT_EQ(shiftedTestX(b, 10), (10 + 0.001f) + 0.001f);
}

TEST(HatchGeneration, ATurnedHatchIsThePatternTurnedAboutTheFirstVertex) {
    test::Hatching t;
    AppState& s = t.s;
    s.settings.hatchRotation = HalfPi;
    t.pattern("tens", 10, 10, {test::hatchLine(0, 5, 10, 5)});
    t.choose("tens");
    t.boundary({{0, 0}, {40, 0}, {40, 40}, {0, 40}});
    const auto rows = t.rowsFrom(1);
    // The square holds four by four tiles of 10, and each carries one line through its middle,
    // which gives 16 uncut pieces.
    ASSERT_EQ(rows.size(), 16u);
    for (const DrawingObject& o : rows) {
        // Level in the pattern's frame, upright on the screen.
        EXPECT_NEAR(o.x1, o.x2, 1e-3) << o.y1 << " " << o.y2;
        EXPECT_NEAR(std::fabs(o.y2 - o.y1), 10, 1e-3);
        // The pieces stand 5 units clear of the left and right edges, so x is checked strictly.
        // Their ends reach the edges at y = 0 and y = 40, where turning back may leave a small
        // rounding error, so y gets a slack of 0.001.
        EXPECT_TRUE(o.x1 > 0 && o.x1 < 40 && std::fmin(o.y1, o.y2) > -1e-3 && std::fmax(o.y1, o.y2) < 40 + 1e-3)
            << o.x1 << "," << o.y1 << " " << o.x2 << "," << o.y2;
    }
}

TEST(HatchGeneration, AnArcTurnedBackTakesTheRotationIntoItsAngles) {
    struct Case {
        double rotation, start, end;
    };
    // An arc from 6.0 to 1.0 in the pattern's frame.
    const Case cases[] = {{1.0, 7.0 - TwoPi, 2.0}, {HalfPi, 6.0 + HalfPi - TwoPi, 1.0 + HalfPi}, {-2.0, 4.0, -1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        test::Hatching t;
        AppState& s = t.s;
        s.settings.hatchRotation = c.rotation;
        t.pattern("arcs", 10, 10, {test::hatchArc(5, 5, 2, 6.0, 1.0)});
        t.choose("arcs");
        t.boundary({{0, 0}, {60, 0}, {60, 60}, {0, 60}});
        int whole = 0;
        for (const DrawingObject& o : t.rowsFrom(1)) {
            ASSERT_EQ(o.kind, Kind::Arc);
            // Arcs cut at the boundary have other angles and are passed over here; only those with
            // both angles intact are counted.
            if (std::fabs(o.startAngle - c.start) < 1e-9 && std::fabs(o.endAngle - c.end) < 1e-9) ++whole;
        }
        EXPECT_GT(whole, 4) << "the uncut arcs inside";
    }
}

TEST(HatchGeneration, AHatchTooLargeForTheTableAppendsNothing) {
    test::Hatching t;
    AppState& s = t.s;
    t.pattern("tens", 10, 10, {test::hatchLine(0, 0, 10, 0)});
    // The free rows are MaxObjects - 1 and MaxObjects. The rectangle below needs three pieces, so
    // the hatch misses by one row.
    s.objects.nextObjectIndex = ObjectTable::MaxObjects - 1; // room for two rows
    t.choose("tens");
    t.boundary({{100, 100}, {125, 100}, {125, 115}, {100, 115}});
    EXPECT_EQ(s.objects.nextObjectIndex, ObjectTable::MaxObjects - 1);
    EXPECT_EQ(s.undo.undoPosition, 0);
    ASSERT_EQ(t.app.dialogs.messages.size(), 1u);
    EXPECT_EQ(t.app.dialogs.messages[0].text, DrawingFullMessage);
    // The first free row is still blank, so not even the pieces that would have fitted were
    // written before the refusal.
    EXPECT_EQ(s.objects[ObjectTable::MaxObjects - 1].status, Status::None);
}

TEST(HatchGeneration, MoreRecordsThanTheRingHoldsAreAppendedOnlyWhenTheUserAgrees) {
    for (MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
        test::Hatching t;
        AppState& s = t.s;
        t.pattern("dot", 1, 1, {test::hatchPoint(0.5f, 0.5f)});
        s.hatch.currentHatchName = "dot";
        // A square of 1000 with 30,001 tiles wholly inside it.
        const float v[][2] = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
        for (int i = 0; i < 4; ++i) {
            s.boundary.startX[i] = v[i][0], s.boundary.startY[i] = v[i][1];
            s.boundary.endX[i] = v[(i + 1) % 4][0], s.boundary.endY[i] = v[(i + 1) % 4][1];
        }
        s.boundary.edgeCount = 3;
        // The work data is filled in by hand and generateHatch called directly, so the number of
        // tiles is set here and not by clicking a boundary.
        HatchWork& w = hatchWork();
        w.grid = HatchGrid{};
        w.grid.minX = w.grid.minY = -1, w.grid.maxX = w.grid.maxY = 1000;
        w.grid.maxVertexX = w.grid.maxVertexY = 1000;
        w.patternRows = {0};
        w.tilePlacementCount = WorkListRows;
        // The tiles run in rows of 200 from (1, 1); the last, i = 30,000, stands at (1, 151). All
        // are well inside the square, so each gives exactly one point and the hatch needs one row
        // and one record per tile.
        for (int32_t i = 0; i < WorkListRows; ++i)
            w.tilePlacements[i] = {static_cast<float>(1 + i % 200), static_cast<float>(1 + i / 200)};
        t.app.dialogs.messageAnswers.push_back(answer);
        EXPECT_EQ(generateHatch(s, w), answer == MsgResult::Yes ? PlaceOutcome::Placed : PlaceOutcome::Declined);
        ASSERT_EQ(t.app.dialogs.messages.size(), 1u);
        EXPECT_EQ(t.app.dialogs.messages[0].text, UndoRingFullQuestion);
        EXPECT_EQ(t.rows(), answer == MsgResult::Yes ? WorkListRows : 0);
    }
}

TEST(HatchGeneration, AnEdgeSkippedAsApartNeverMeetsTheElementOrCircle) {
    // The skip before the cut's arithmetic must never drop a crossing the
    // arithmetic would find, down to the on-segment rule's slack.
    std::mt19937 rng(26);
    std::uniform_real_distribution<float> at(-50, 50), len(0.001f, 40);
    int skipped = 0, met = 0, circlesSkipped = 0, circlesMet = 0;
    for (int i = 0; i < 200000; ++i) {
        BoundaryPolygon bp;
        const float sx = at(rng), sy = at(rng);
        bp.startX[0] = sx, bp.startY[0] = sy;
        // About a third of the draws make a difference zero, which yields upright and level edges
        // and now and then one without length. The others run from about -20 to 20, so edges point
        // in all directions. The element below is drawn the same way.
        bp.endX[0] = sx + (rng() % 3 == 0 ? 0 : len(rng) - 20), bp.endY[0] = sy + (rng() % 3 == 0 ? 0 : len(rng) - 20);
        bp.edgeCount = 0;
        const CutEdge e = cutBoundaryOf(bp, HatchGrid{}).edges[0];
        const float x1 = at(rng), y1 = at(rng);
        const float x2 = x1 + (rng() % 3 == 0 ? 0 : len(rng) - 20), y2 = y1 + (rng() % 3 == 0 ? 0 : len(rng) - 20);
        float cx, cy;
        // The crossing is computed for every pair, skipped or not, so the two answers can be
        // compared. The rule goes one way only: a skipped pair must not cross, but a pair that
        // does not cross need not be skipped.
        const bool meets = lineCrossing(e, x1, y1, x2, y2, cx, cy);
        met += meets;
        if (edgeApart(e, x1, y1, x2, y2)) {
            ++skipped;
            EXPECT_FALSE(meets) << sx << "," << sy << " " << x1 << "," << y1 << "-" << x2 << "," << y2;
        }
        // A circle about the element's start.
        const float r = len(rng) / 2;
        // A circle meets a segment in at most two points, and each takes two floats.
        float p[4];
        const int cut = circleEdgeCrossings(e, x1, y1, r, p);
        circlesMet += cut > 0;
        if (apart(e, circleReach(x1, y1, r))) {
            ++circlesSkipped;
            EXPECT_EQ(cut, 0) << sx << "," << sy << " circle " << x1 << "," << y1 << " r " << r;
        }
    }
    // These floors keep the test from passing emptily. If edgeApart or apart returned false for
    // everything, the checks inside the branches would not run at all.
    EXPECT_GT(skipped, 10000);
    EXPECT_GT(met, 500);
    EXPECT_GT(circlesSkipped, 10000);
    EXPECT_GT(circlesMet, 500);
}

TEST(HatchGeneration, MorePiecesThanOnePlacementHoldsAppendNothingAndSaySo) {
    test::Hatching t;
    AppState& s = t.s;
    // Twenty lines to a tile and some 2,100 tiles: past 30,001 pieces.
    std::vector<HatchElement> rows;
    // The lines lie at y = 0, 0.5 and so on up to 9.5 within the tile of 10.
    for (int i = 0; i < 20; ++i) rows.push_back(test::hatchLine(0, i * 0.5f, 10, i * 0.5f));
    t.pattern("dense", 10, 10, rows);
    t.choose("dense");
    t.boundary({{0, 0}, {450, 0}, {450, 450}, {0, 450}});
    EXPECT_EQ(t.rows(), 0);
    EXPECT_EQ(s.undo.undoPosition, 0);
    // This limit is reported in the entry line and not in a message box, and Place Hatch stays
    // current so that another boundary can be tried.
    EXPECT_EQ(s.ui.entry, "The hatch needs more tiles or pieces than one placement can hold. Nothing was placed.");
    EXPECT_EQ(s.cmd.currentFunction, "Place Hatch");
}
