// Entering a boundary as the user does it, for both functions that take one:
// the exact close on the first vertex and F1, Place Hatch's two-edge minimum,
// the edge limit, the cancels, the rubber bands and ortho.
#include "hatch/hatch_boundary.h"
#include "hatch/measure_area.h"
#include "hatch_fixture.h"
#include "model/modes.h"
#include "model/object_table.h"

#include <gtest/gtest.h>

using namespace pel;

namespace {

struct Boundary : test::Hatching {
    Boundary() { pattern("lines", 10, 10, {test::hatchLine(0, 0, 10, 0)}); }
};

} // namespace

TEST(BoundaryEntry, AClickExactlyOnTheFirstVertexClosesAndOneNearItAddsAnEdge) {
    Boundary t;
    AppState& s = t.s;
    t.command("ut4");
    t.clicks({{0, 0}, {144, 0}, {144, 144}, {0, 144}});
    EXPECT_EQ(s.boundary.edgeCount, 3);
    EXPECT_EQ(s.ui.entry, "");

    // 0.001 away is not the first vertex: one more edge, the entry goes on.
    t.clicks({{0.001f, 0}});
    EXPECT_EQ(s.boundary.edgeCount, 4);
    EXPECT_EQ(s.cmd.currentFunction, "Measure Area");
    EXPECT_EQ(s.boundary.endX[3], 0.001f);

    t.clicks({{0, 0}});
    EXPECT_EQ(s.ui.entry, "Area = 1' Square");
    EXPECT_EQ(s.boundary.edgeCount, 0);
    EXPECT_EQ(s.boundary.startX[0], BoundaryResetPoint) << "reset after measuring";
    EXPECT_EQ(s.cmd.currentFunction, "Line");
}

TEST(BoundaryEntry, ThreeVerticesAndTheCloseHandOnATriangleOfThreeEdges) {
    Boundary t;
    AppState& s = t.s;
    t.choose("lines");
    s.cmd.step = 0;
    // The entry rule alone, as both click routines apply it.
    auto at = [&](float x, float y) {
        s.cmd.step += 1;
        if (s.cmd.step == 1) {
            s.cmd.anchorX = x, s.cmd.anchorY = y;
            s.boundary.edgeCount = 0;
            return BoundaryClick::EdgeAdded;
        }
        s.cmd.cursorX = x, s.cmd.cursorY = y;
        return enterBoundaryPoint(s, 2);
    };
    at(10, 10);
    EXPECT_EQ(at(60, 10), BoundaryClick::EdgeAdded);
    EXPECT_EQ(at(10, 60), BoundaryClick::EdgeAdded);
    EXPECT_EQ(at(10, 10), BoundaryClick::Closed);
    EXPECT_EQ(s.boundary.edgeCount, 2) << "the closing edge's row";
    EXPECT_EQ(s.boundary.startX[2], 10);
    EXPECT_EQ(s.boundary.startY[2], 60);
    EXPECT_EQ(s.boundary.endX[2], 10);
    EXPECT_EQ(s.boundary.endY[2], 10);
    EXPECT_EQ(s.cmd.step, 0);
}

TEST(BoundaryEntry, PlaceHatchNeedsTwoEdgesAndMeasureAreaMeasuresWhatItHas) {
    Boundary t;
    AppState& s = t.s;
    t.choose("lines");
    t.boundary({{0, 0}, {100, 50}});
    EXPECT_EQ(t.rows(), 0) << "no hatch";
    EXPECT_EQ(s.cmd.currentFunction, "Place Hatch");
    EXPECT_EQ(s.cmd.step, 0);
    EXPECT_EQ(s.boundary.edgeCount, 0);
    EXPECT_EQ(s.boundary.startX[0], BoundaryResetPoint);
    EXPECT_TRUE(s.ui.caption.ends_with("Current Function: Place Hatch(Select hatch from list:)")) << s.ui.caption;

    // Begun on the vertex F1 just closed on: a first click, not a second
    // click on one point.
    t.command("ut4");
    t.boundary({{0, 0}, {100, 50}});
    EXPECT_EQ(s.ui.entry, "Area = 0' Square") << "two edges enclose nothing";
    EXPECT_EQ(s.cmd.currentFunction, "Place Hatch") << "back to the base function";
}

TEST(BoundaryEntry, F1AtTheFirstVertexOnlyRepeatsIt) {
    Boundary t;
    AppState& s = t.s;
    t.command("ut4");
    t.clicks({{5, 5}});
    t.f1();
    EXPECT_EQ(s.cmd.step, 1);
    EXPECT_EQ(s.boundary.edgeCount, 0);
    EXPECT_EQ(s.cmd.stepPrompt, "(Enter next point on boundary) Snap first point to finish:)");
}

TEST(BoundaryEntry, CancelsEmptyTheBoundaryAndOnlyThisBoundarysFirstVertexCloses) {
    Boundary t;
    AppState& s = t.s;
    t.command("ut4");
    // A second click on the same point cancels rather than adding a null edge.
    t.clicks({{30, 30}, {30, 30}});
    EXPECT_EQ(s.cmd.currentFunction, "Line");
    EXPECT_EQ(s.boundary.edgeCount, 0);

    t.command("ut4");
    t.clicks({{10, 10}, {50, 10}});
    t.esc();
    EXPECT_EQ(s.boundary.edgeCount, 0);
    EXPECT_EQ(s.boundary.startX[0], 10) << "the abandoned first vertex stays until a new edge";

    // A new boundary's click on that old vertex is an edge of the new one.
    t.command("ut4");
    t.clicks({{70, 70}, {10, 10}});
    EXPECT_EQ(s.cmd.currentFunction, "Measure Area");
    EXPECT_EQ(s.boundary.edgeCount, 1);
    EXPECT_EQ(s.ui.entry, "");
}

TEST(BoundaryEntry, AfterNinetyNineEdgesOnlyTheCloseIsTaken) {
    for (const char* function : {"Place Hatch", "Measure Area"}) {
        SCOPED_TRACE(function);
        Boundary t;
        AppState& s = t.s;
        if (std::string(function) == "Place Hatch") t.choose("lines");
        else t.command("ut4");
        // 100 vertices: 97 along the top, then down and back.
        for (int i = 0; i <= 97; ++i) t.clicks({{static_cast<float>(i), 0}});
        t.clicks({{97, 50}, {0, 50}});
        EXPECT_EQ(s.boundary.edgeCount, 99);

        t.clicks({{50, 80}});
        EXPECT_EQ(s.boundary.edgeCount, 99) << "nothing added";
        EXPECT_EQ(s.ui.entry, BoundaryFullMessage);
        EXPECT_EQ(s.boundary.endX[98], 0);
        EXPECT_EQ(s.boundary.endY[98], 50);

        t.f1();
        if (std::string(function) == "Place Hatch") {
            ASSERT_GT(t.rows(), 0);
            for (const DrawingObject& o : t.rowsFrom(1)) {
                EXPECT_EQ(o.kind, Kind::Line);
                EXPECT_TRUE(o.x1 >= 0 && o.x2 <= 97 && o.y1 > 0 && o.y1 < 50) << o.x1 << "," << o.y1;
            }
        } else {
            EXPECT_EQ(s.ui.entry, "Area = 0.23' Square"); // 97 x 50
        }
    }
}

TEST(BoundaryEntry, TheRubberBandDrawsTheStoredEdgesAndPlaceHatchCullsOutsideTheView) {
    Boundary t;
    AppState& s = t.s;
    const float x = s.view.viewLeft - 1000, y = s.view.viewTop - 1000; // beyond the view's top-left
    for (const char* function : {"Place Hatch", "Measure Area"}) {
        SCOPED_TRACE(function);
        const bool hatch = std::string(function) == "Place Hatch";
        if (hatch) t.choose("lines");
        else t.command("ut4");
        t.clicks({{x, y}});
        t.pic.clear();
        t.move(x + 50, y);
        EXPECT_EQ(t.pic.lines().size(), hatch ? 0u : 1u) << "the rubber edge alone";
        t.clicks({{x + 10, y}, {x + 10, y + 10}, {x, y + 20}});
        t.pic.clear();
        t.move(x + 5, y + 30);
        EXPECT_TRUE(t.pic.has(test::SurfaceCall::FromBacking));
        EXPECT_EQ(t.pic.lines().size(), hatch ? 0u : 4u) << "the rubber edge and three edges";
        t.esc();
    }
    // Inside the view Place Hatch draws them all, white and dotted.
    const float vx = s.view.viewLeft + 10, vy = s.view.viewTop + 10;
    t.choose("lines");
    t.clicks({{vx, vy}, {vx + 10, vy}, {vx + 10, vy + 10}, {vx, vy + 20}});
    t.pic.clear();
    t.move(vx + 5, vy + 30);
    const auto lines = t.pic.lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].colour, Colour::White);
    EXPECT_EQ(lines[0].style, PenStyle::Dot);
    EXPECT_EQ(lines[0].x1, vx);
    EXPECT_EQ(lines[0].y1, vy + 20) << "from the last vertex";
}

TEST(BoundaryEntry, OrthoSquaresPlaceHatchVerticesOnly) {
    Boundary t;
    AppState& s = t.s;
    setOrtho(s, true);
    s.settings.orthoChosen = true;
    t.choose("lines");
    t.clicks({{0, 0}, {100, 3}});
    EXPECT_EQ(s.boundary.endY[0], 0) << "squared onto the level";
    t.esc();
    t.command("ut4");
    t.clicks({{0, 0}, {100, 3}});
    EXPECT_EQ(s.boundary.endY[0], 3);
}
