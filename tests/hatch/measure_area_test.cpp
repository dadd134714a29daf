// Measure Area: the starter, the area by strips for the worked boundaries,
// and a measurement that leaves the drawing, the undo ring and the last
// length alone.
#include "hatch/measure_area.h"
#include "hatch_fixture.h"
#include "model/object_table.h"
#include "support/undo_step.h"

#include <gtest/gtest.h>

#include <vector>

using namespace pel;

TEST(MeasureArea, TheAreasOfTheWorkedBoundaries) {
    struct Case {
        const char* what;
        std::vector<PointF> v;
        double area, tolerance;
    };
    const Case cases[] = {
        {"the square of 144", {{0, 0}, {144, 0}, {144, 144}, {0, 144}}, 20736, 0},
        {"a right triangle", {{0, 0}, {1000, 0}, {0, 1000}}, 500000, 1e-4},
        {"the same triangle the other way", {{0, 0}, {0, 1000}, {1000, 0}}, 500000, 1e-4},
        {"a rectangle at 1000", {{1000, 1000}, {1300, 1000}, {1300, 1200}, {1000, 1200}}, 60000, 1e-6},
        {"a figure eight", {{0, 0}, {100, 100}, {100, 0}, {0, 100}}, 5000, 1e-6},
        {"an L", {{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 100}, {0, 100}}, 7500, 1e-6},
        {"all on one vertical line", {{10, 0}, {10, 50}, {10, 20}}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Hatching t;
        t.command("ut4");
        t.clicks(c.v);
        // The area the close hands to the read-out, before the formatter
        // turns it into feet.
        static double seen;
        seen = -1;
        t.s.routines.readOutMeasure = [](AppState&, double measured) { seen = measured; };
        t.f1();
        EXPECT_NEAR(seen, c.area, c.area * c.tolerance) << seen;
    }
}

TEST(MeasureArea, AMeasurementShowsTheAreaAndChangesNothingElse) {
    test::Hatching t;
    AppState& s = t.s;
    // A row and an undo record already there.
    DrawingObject& o = newRow(s);
    o.kind = Kind::Line, o.x2 = 5, o.status = Status::On, o.layer = 1;
    commitNewRow(s);
    closeUndoStep(s);
    const int32_t position = s.undo.undoPosition, group = s.undo.undoGroup;

    // Started while Place Hatch had edges: the boundary starts empty.
    t.pattern("p", 10, 10, {test::hatchLine(0, 0, 10, 0)});
    t.choose("p");
    t.clicks({{500, 500}, {600, 500}});
    t.command("ut4");
    EXPECT_EQ(s.boundary.edgeCount, 0);
    EXPECT_EQ(s.cmd.step, 0);
    EXPECT_EQ(s.ui.entry, "Press F1 to finish.");
    EXPECT_EQ(s.cmd.stepPrompt, "(Enter first point on boundary:)");
    EXPECT_EQ(s.ui.focus, Focus::Pic1);
    EXPECT_EQ(s.cmd.baseFunction, "Place Hatch") << "one-shot";

    t.clicks({{0, 0}});
    EXPECT_EQ(s.ui.entry, "") << "the first click clears the hint";
    EXPECT_EQ(s.cmd.stepPrompt, "(Enter next point on boundary) Snap first point to finish:)");
    t.clicks({{144, 0}, {144, 144}, {0, 144}});
    t.f1();
    EXPECT_EQ(s.ui.entry, "Area = 1' Square");
    EXPECT_EQ(s.ui.text1, "");
    EXPECT_EQ(s.lastLengthText, "No Length");
    EXPECT_EQ(s.cmd.currentFunction, "Place Hatch");
    EXPECT_EQ(s.cmd.step, 0);
    EXPECT_EQ(s.ui.focus, Focus::Pic1);
    EXPECT_EQ(t.rows(), 1);
    EXPECT_EQ(s.undo.undoPosition, position);
    EXPECT_EQ(s.undo.undoGroup, group);
}
