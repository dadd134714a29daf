// Line and Measure Distance: the chain of committed lines with their undo
// groups, the attributes in force at each commit, the turn of the undo ring,
// a full drawing, and the measuring branch that stores nothing.
#include "core/undo.h"
#include "geometry/line.h"
#include "model/object_table.h"
#include "support/scenario.h"

#include <gtest/gtest.h>

using namespace pel;
using test::SurfaceCall;

// Three clicks give two lines because the end of each line is the start of the next. No Line
// button is pressed: the scenario already starts in that function.
TEST(Line, ThreeClicksGiveTwoChainedLinesEachItsOwnUndoGroup) {
    test::Scenario t;
    AppState& s = t.s;
    t.command("Command8"); // free points make the geometry plain
    t.press(10, 0);
    t.press(40, 40);
    t.press(100, 40);
    ASSERT_EQ(t.rows(), 2);
    EXPECT_EQ(s.objects[1].x1, 10);
    EXPECT_EQ(s.objects[1].x2, 40);
    EXPECT_EQ(s.objects[2].x1, 40);
    EXPECT_EQ(s.objects[2].y1, 40);
    EXPECT_EQ(s.objects[2].x2, 100);
    EXPECT_EQ(s.undo.records[0].group, 0);
    EXPECT_EQ(s.undo.records[1].group, 1);

    undo(s);
    EXPECT_EQ(s.objects[1].status, Status::On);
    EXPECT_EQ(s.objects[2].status, Status::Out);

    // The rubber band of the next move still starts at the chain point.
    t.pic.clear();
    t.move(100, 100);
    ASSERT_EQ(t.pic.lines().size(), 1u);
    EXPECT_EQ(t.pic.lines()[0].x1, 100);
    EXPECT_EQ(t.pic.lines()[0].y1, 40);
}

TEST(Line, TheCommittedLineTakesTheSettingsInForceAtItsCommit) {
    test::Scenario t;
    AppState& s = t.s;
    t.press(5, 0);
    // The settings change between the two clicks, so the checks fail if the line takes its
    // attributes at its first point instead of at the commit.
    s.settings.workingLayer = 7;
    s.settings.currentColour = Colour::Red;
    s.ui.settsColour = Colour::Red;
    s.settings.currentLineStyle = 3;
    t.pic.clear();
    t.press(50, 0);
    const DrawingObject& o = s.objects[1];
    EXPECT_EQ(o.layer, 7);
    EXPECT_EQ(o.colour, Colour::Red);
    EXPECT_EQ(o.lineStyle, 3);
    // The flags are compared as exact text, including the space in "No :".
    EXPECT_EQ(s.layers.rows[7].layerUsed, "Yes:");
    EXPECT_EQ(s.layers.rows[1].layerUsed, "No :");
    ASSERT_EQ(t.pic.lines().size(), 1u);
    EXPECT_EQ(t.pic.lines()[0].colour, Colour::Red);
    EXPECT_EQ(t.pic.lines()[0].style, PenStyle::DashDot);
}

TEST(Line, TheRecordAtTheLastRingPositionTurnsTheRing) {
    test::Scenario t;
    AppState& s = t.s;
    // Starting at the last slot lets one line reach the wrap: its record goes into Size - 1 and
    // the position returns to 0.
    s.undo.undoPosition = UndoRing::Size - 1;
    t.press(5, 0);
    t.press(10, 0);
    EXPECT_EQ(s.undo.records[UndoRing::Size - 1].objectIndex, 1);
    EXPECT_EQ(s.undo.undoPosition, 0);
}

TEST(Line, AFullDrawingRefusesTheLineAndKeepsEverythingConsistent) {
    test::Scenario t;
    AppState& s = t.s;
    // Rows run from 1 to MaxObjects, so a next index of MaxObjects + 1 means no row is free.
    // Setting the index alone imitates a full table without filling it.
    s.objects.nextObjectIndex = ObjectTable::MaxObjects + 1;
    t.press(5, 0);
    t.press(10, 0);
    EXPECT_EQ(s.objects.nextObjectIndex, ObjectTable::MaxObjects + 1);
    // A refused line must leave no undo record and use no group, otherwise a later undo would act
    // on an object that was never stored.
    EXPECT_EQ(s.undo.undoPosition, 0);
    EXPECT_EQ(s.undo.undoGroup, 0);
    ASSERT_EQ(t.app.dialogs.messages.size(), 1u);
    EXPECT_EQ(t.app.dialogs.messages[0].text, DrawingFullMessage);
    EXPECT_EQ(s.cmd.step, 1) << "the chain waits at its point";
    EXPECT_EQ(s.cmd.anchorX, 5);
    EXPECT_FALSE(t.pic.has(SurfaceCall::ToBacking));
}

TEST(MeasureDistance, ShowsTheLengthStoresNothingAndMeasuresOnFromTheEnd) {
    test::Scenario t;
    AppState& s = t.s;
    // What the read-out does for "Measure Distance", in drawing units.
    static double measured;
    s.routines.readOutMeasure = [](AppState& st, double length) {
        measured = length;
        st.lastLengthText = std::to_string(static_cast<int>(length)) + " du";
        st.ui.entry = "Distance = " + st.lastLengthText;
    };
    t.command("Command8");
    s.cmd.currentFunction = "Measure Distance";
    t.press(4, 0);
    EXPECT_EQ(s.cmd.stepPrompt, "(Enter ending point of line:)");
    t.press(40, 48);
    // From (4, 0) to (40, 48) is 36 across and 48 down, which gives exactly 60.
    EXPECT_EQ(measured, 60);
    EXPECT_EQ(s.ui.entry, "Distance = 60 du");
    EXPECT_EQ(s.lastLengthText, "60 du");
    EXPECT_EQ(s.ui.text1, "");
    EXPECT_EQ(t.rows(), 0);
    EXPECT_EQ(s.undo.undoPosition, 0);
    EXPECT_EQ(s.cmd.step, 1);
    EXPECT_EQ(s.cmd.currentFunction, "Measure Distance");
    // Measured from the last end (40, 48) this is 48; from the first point (4, 0) it would be 36,
    // so the value shows that the chain moved on.
    t.press(40, 0);
    EXPECT_EQ(measured, 48);
    EXPECT_EQ(s.ui.entry, "Distance = 48 du");

    // A cancel returns to the function the measure interrupted.
    t.esc();
    EXPECT_EQ(s.cmd.currentFunction, "Line");
}

// The preview is called directly, without a pointer move. At step 0 no first point has been
// placed, so there is nothing to draw a line from.
TEST(Line, APreviewAtStepZeroDrawsNothing) {
    test::Scenario t;
    t.s.cmd.step = 0;
    linePreview(t.s);
    EXPECT_TRUE(t.pic.calls.empty());
}
