// The status refresh: gauge, prompts, caption and the selection dropped when
// the base function changes.
#include "core/status.h"
#include "model/modes.h"
#include "model/object_table.h"
#include "model/state.h"
#include "support/scripted.h"

#include <gtest/gtest.h>

using namespace pel;

// Checks what the user is told about the running function and when a selection is given up.
// refreshStatus rebuilds the gauge, the step prompt and the caption from s.cmd and the settings;
// stepDone does the same and also ends the blank line mode and clears the cursor angle.
// takeUpBaseFunction is separate: it compares baseFunction with lastBaseFunction and, on a change,
// may drop the selection. The tests set these fields directly and call the functions without any
// user events.
TEST(MemoryGauge, ShowsTheFillOfEightyThousandRowsWithThreeDecimals) {
    struct Case {
        int next;
        const char* text;
    };
    // The argument is the next free row, so an empty drawing passes 1 and already shows a little:
    // 1 / 80000 is 0.00125 percent. Likewise 79901 gives 99.87625, shown as 099.876.
    const Case cases[] = {
        {1, "% Memory Used:000.001"}, // 0.00125
        {2, "% Memory Used:000.003"}, // 0.0025: a tie, rounded up
        {6, "% Memory Used:000.008"}, // 0.0075: a tie, rounded up like every other
        {800, "% Memory Used:001.000"}, {79901, "% Memory Used:099.876"}, {80000, "% Memory Used:100.000"},
    };
    for (const Case& c : cases) EXPECT_EQ(memoryGaugeText(c.next), c.text) << c.next;
}

TEST(Prompts, FollowTheFunctionAndStep) {
    struct Case {
        const char* function;
        int step;
        const char* prompt;
    };
    const Case cases[] = {
        {"Line", 1, "(Enter ending point of line:)"},
        {"Point", 7, "(Enter point:)"},
        {"Multiple Lines", 5, "(Enter ending point of reference line:)"},
        {"Ortho Dimension", 2, "(Enter off-set point:)"},
        {"Ortho Dimension", 3, "(Enter next dimension point:)"},
        {"Copy", 4, "(Left click for another copy:)"},
        {"Stretch", 3, "(Enter new reference point:)"},
        {"Measure Area", 1, "(Enter next point on boundary) Snap first point to finish:)"},
        {"Leader", 3, "(Enter text location(left or right):)"},
    };
    for (const Case& c : cases) {
        // A new app for each case matters, because a step without a prompt of its own would keep
        // the one from the case before.
        test::TestApp app;
        app.s.cmd.currentFunction = c.function;
        app.s.cmd.step = static_cast<int16_t>(c.step);
        refreshStatus(app.s);
        EXPECT_EQ(app.s.cmd.stepPrompt, c.prompt) << c.function << " " << c.step;
    }
}

TEST(Prompts, AStepWithoutAnEntryKeepsThePreviousPrompt) {
    test::TestApp app;
    AppState& s = app.s;
    s.cmd.currentFunction = "Stretch";
    refreshStatus(s);
    // Stretch has a prompt for step 0 but none for step 1, so the second refresh must leave the
    // first text standing.
    s.cmd.step = 1;
    refreshStatus(s);
    EXPECT_EQ(s.cmd.stepPrompt, "(Place window around points to be moved:)");
    s.cmd.currentFunction = "Blank Line";
    refreshStatus(s);
    // The caption takes the new function's name but joins it to the prompt kept from Stretch, with
    // no space between them.
    EXPECT_EQ(s.ui.caption, "Pelmora 6.0    Drawing Name: untitled.pmd    Current Function: Blank "
                            "Line(Place window around points to be moved:)");
}

TEST(Prompts, PolygonAndFilletShowTheirSettingAndLeaveItInText1) {
    test::TestApp app;
    AppState& s = app.s;
    s.cmd.currentFunction = "Polygon";
    refreshStatus(s);
    EXPECT_EQ(s.cmd.stepPrompt, "(Enter number of sides (3) or enter center of polygon:");
    // text1 gets the bare value, without the words around it.
    EXPECT_EQ(s.ui.text1, "3");
    s.cmd.currentFunction = "Fillet";
    s.cmd.step = 2;
    refreshStatus(s);
    EXPECT_EQ(s.cmd.stepPrompt, "(Enter new radius (6) or click near inside of radius:");
    EXPECT_EQ(s.ui.text1, "6");
    // The radius is stored in units of which 12 make one shown unit: the default 72 reads 6, and
    // 18 reads 1.5.
    s.settings.filletRadius = 18;
    refreshStatus(s);
    EXPECT_EQ(s.cmd.stepPrompt, "(Enter new radius (1.5) or click near inside of radius:");
}

TEST(Refresh, OnlyRefreshesAndAStepDoneTurnsTheBlankButtonOffAndForgetsTheDirection) {
    test::TestApp app;
    AppState& s = app.s;
    appendLine(s, {}, {});
    commitNewRow(s);
    s.objects[1].status = Status::Sel;
    setBlankLine(s, true);
    s.cmd.cursorAngle = 2;
    s.ui.entry = "something";
    s.cmd.baseFunction = "2pt. Circle"; // a new base function not yet taken up
    // refreshStatus has to run first: stepDone resets the blank line mode and the angle, and the
    // check that a plain refresh keeps them would then have nothing left to find.
    for (void (*done)(AppState&) : {refreshStatus, stepDone}) {
        done(s);
        const bool stepEnds = done == stepDone;
        // One committed row makes the next free row 2, hence 0.0025 rounded up.
        EXPECT_EQ(s.ui.memy, "% Memory Used:000.003");
        EXPECT_EQ(s.ui.blankLineCaption, stepEnds ? "Blank/Off" : "Blank/On");
        EXPECT_EQ(s.cmd.blankLine, !stepEnds);
        EXPECT_EQ(s.cmd.cursorAngle, stepEnds ? 0.0 : 2.0);
        EXPECT_EQ(s.objects[1].status, Status::Sel) << "only the new base function's start drops it";
        EXPECT_EQ(s.ui.entry, "something");
    }
}

TEST(Refresh, ANewBaseFunctionDropsTheSelectionUnlessASelectionFunctionIsCurrent) {
    // The three selection functions build the selection that a later function works on, so
    // starting one must not clear it.
    for (const char* current : {"2pt. Circle", "Object Select", "Window Select", "Window Select Filtered"}) {
        test::TestApp app;
        AppState& s = app.s;
        appendLine(s, {}, {});
        commitNewRow(s);
        s.objects[1].status = Status::Sel;
        s.ui.entry = "something";
        s.cmd.currentFunction = current;
        s.cmd.baseFunction = current;
        takeUpBaseFunction(s);
        const bool kept = std::string(current) != "2pt. Circle";
        EXPECT_EQ(s.objects[1].status, kept ? Status::Sel : Status::On) << current;
        EXPECT_EQ(s.ui.entry, kept ? "something" : "") << current;
        // The name is recorded even when the selection was kept; this is what makes the second
        // call below do nothing.
        EXPECT_EQ(s.cmd.lastBaseFunction, current);
        // The same base function again drops nothing.
        s.objects[1].status = Status::Sel;
        takeUpBaseFunction(s);
        EXPECT_EQ(s.objects[1].status, Status::Sel);
    }
}
