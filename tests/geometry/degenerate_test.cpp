// Input that defines no object: points on one line, a typed 0 that puts a
// point on the anchor, clicks on the anchor, values beyond the coordinate
// bound. Nothing is appended, no row holds a value that is not finite, and
// the function is where the user expects it.
#include "drafting.h"

#include <gtest/gtest.h>

#include <functional>

using namespace pel;
using test::SurfaceCall;

namespace {

// One scripted input and the state it must leave behind. The script takes the drawing by reference
// because the loop builds a new one for each case and passes it in.
struct Degenerate {
    const char* name;
    const char* button;
    std::function<void(test::Drafting&)> input;
    int step;             // the step afterwards; -1 for any
    const char* function; // current afterwards (a cancel resumes the base function)
};

} // namespace

TEST(DegenerateInput, AppendsNothingAndLeavesNoRowThatIsNotFinite) {
    using D = test::Drafting;
    // The expected steps follow a pattern. A click that completes an impossible figure sends the
    // function back to step 0, while a typed 0 is not taken and leaves the step waiting: 1 after
    // one point, 2 after two. For example (0, 0), (10, 10), (25, 25) has the cross product 10 × 25
    // - 10 × 25 = 0, so no circle passes through all three.
    const Degenerate cases[] = {
        {"3pt. Circle on one line", "funkc3", [](D& t) { t.press(0, 0), t.press(10, 10), t.press(25, 25); }, 0,
         "3pt. Circle"},
        {"3pt. Circle last on second", "funkc3", [](D& t) { t.press(0, 0), t.press(10, 0), t.press(10, 0); }, 0,
         "3pt. Circle"},
        {"3pt. Arc on one line", "funka3", [](D& t) { t.press(0, 0), t.press(10, 10), t.press(-5, -5); }, 0,
         "3pt. Arc"},
        {"3pt. Arc last on second", "funka3", [](D& t) { t.press(0, 0), t.press(10, 0), t.press(10, 0); }, 0,
         "3pt. Arc"},
        {"3pt. Arc second on first", "funka3", [](D& t) { t.press(5, 5), t.press(5, 5); }, 0, "3pt. Arc"},
        {"3pt. Arc last on first", "funka3", [](D& t) { t.press(5, 5), t.press(10, 0), t.press(5, 5); }, 0, "3pt. Arc"},
        {"3pt. Arc takes no typed value", "funka3", [](D& t) { t.press(5, 5), t.type("3"); }, 1, "3pt. Arc"},
        {"2pt. Circle typed 0", "funkc2", [](D& t) { t.press(5, 5), t.move(50, 5), t.type("0"); }, 1, "2pt. Circle"},
        {"2pt. Arc typed 0 for the radius", "funka2", [](D& t) { t.press(5, 5), t.move(50, 5), t.type("0"); }, 1,
         "2pt. Arc"},
        {"2pt. Arc typed 0 for the end", "funka2",
         [](D& t) { t.press(5, 5), t.press(50, 5), t.move(5, 50), t.type("0"); }, 2, "2pt. Arc"},
        {"2pt. Arc end on the centre", "funka2", [](D& t) { t.press(5, 5), t.press(50, 5), t.press(5, 5); }, 0,
         "2pt. Arc"},
        {"Ellipse typed 0 for the axis", "funkel", [](D& t) { t.press(5, 5), t.move(50, 5), t.type("0"); }, 1,
         "Ellipse"},
        {"Ellipse typed 0 for the second axis", "funkel",
         [](D& t) { t.press(5, 5), t.press(50, 5), t.move(20, -30), t.type("0"); }, 2, "Ellipse"},
        {"Ellipse second axis on the centre", "funkel", [](D& t) { t.press(0, 0), t.press(50, 0), t.press(25, 0); }, 0,
         "Ellipse"},
        {"Polygon typed 0 after the centre", "funkpo", [](D& t) { t.press(5, 5), t.move(50, 5), t.type("0"); }, 1,
         "Polygon"},
        {"Polygon corner on the centre", "funkpo", [](D& t) { t.press(5, 5), t.press(5, 5); }, 0, "Polygon"},
        // Far beyond the coordinate bound, whatever the entry makes of it.
        {"2pt. Circle typed radius beyond the bound", "funkc2",
         [](D& t) { t.press(5, 5), t.move(50, 5), t.type("999999999999999999999"); }, -1, "2pt. Circle"},
        {"Polygon typed radius beyond the bound", "funkpo",
         [](D& t) { t.press(5, 5), t.move(50, 5), t.type("999999999999999999999"); }, -1, "Polygon"},
    };
    for (const Degenerate& k : cases) {
        test::Drafting t;
        AppState& s = t.s;
        // Ortho is off so that diagonal points such as (10, 10) are used as given and each case
        // keeps the geometry its name describes.
        t.ortho(false);
        // The far line takes row 1 and undo group 0, which sets the baseline for the checks below.
        // It must come before the button under test, because the helper starts Line itself and
        // ends with Esc.
        t.addFarLine();
        t.command(k.button);
        k.input(t);
        // The one row is the far line; a second would mean the input had stored an object.
        EXPECT_EQ(t.rows(), 1) << k.name;
        EXPECT_TRUE(t.allRowsFinite()) << k.name;
        if (k.step >= 0) {
            EXPECT_EQ(s.cmd.step, k.step) << k.name;
        }
        EXPECT_EQ(s.cmd.currentFunction, k.function) << k.name;
        // Still 1 from the far line. An input that stored nothing but used up a group would show
        // here as 2, though the row count stayed right.
        EXPECT_EQ(s.undo.undoGroup, 1) << k.name;
    }
}

TEST(DegenerateInput, WhileThePointerLiesOnTheLineOnlyTheRubberLineShows) {
    // All three points lie on the diagonal, so neither function has a curve to preview. The line
    // that remains must run from the second point (10) to the pointer (30), not from the first
    // point.
    for (const char* button : {"funkc3", "funka3"}) {
        test::Drafting t;
        t.command(button);
        t.press(0, 0);
        t.press(10, 10);
        t.pic.clear();
        t.move(30, 30);
        EXPECT_FALSE(t.pic.has(SurfaceCall::Circle)) << button;
        EXPECT_FALSE(t.pic.has(SurfaceCall::Arc)) << button;
        ASSERT_EQ(t.pic.lines().size(), 1u) << button;
        EXPECT_EQ(t.pic.lines()[0].x1, 10);
        EXPECT_EQ(t.pic.lines()[0].x2, 30);
    }
}
