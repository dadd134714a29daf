// The cancel block and the keys of the drawing area and the window: Esc in its
// four roads and Quit Current Function, F1, Shift and Ctrl, the arrow-key pan
// and the keys that start typing in the entry box.
#include "core/dispatch.h"
#include "display/redraw.h"
#include "model/modes.h"
#include "model/object_table.h"
#include "support/scenario.h"
#include "support/undo_step.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace pel;
using test::SurfaceCall;

namespace {

// Adds n lines from the origin along the x axis, ending at 10, 20 and so on, each marked as
// selected. In a new scenario they take rows 1 to n, which the tests read back by number. The undo
// step is closed once, after the last line.
void addSelectedLines(AppState& s, int n) {
    for (int i = 0; i < n; ++i) {
        appendLine(s, {}, {static_cast<float>(10 * (i + 1)), 0});
        commitNewRow(s);
        // After the commit nextObjectIndex is one past the row just added, so the row to mark is
        // the one before it; marked any earlier, this index would name another row.
        s.objects[s.objects.nextObjectIndex - 1].status = Status::Sel;
    }
    closeUndoStep(s);
}

// Counts the calls recorded since the last clear, so a test clears the recording just before the
// action it measures.
int countOf(const test::RecordingSurface& pic, SurfaceCall::Kind k) {
    int n = 0;
    for (const SurfaceCall& c : pic.calls) n += c.kind == k;
    return n;
}

// Shared with the click handlers that the F1 test puts in, which capture nothing and so need a
// counter outside the test. It is set to 0 for each function tried.
int closes = 0;

} // namespace

// Each value is first moved away from what the cancel must leave, so a line missing from the
// cancel shows up as its old value. The press and the move come first to give a line in progress,
// with an anchor and a rubber band.
TEST(Cancel, ResetsTheCommandStateWhateverWasPending) {
    test::Scenario t;
    AppState& s = t.s;
    t.press(10, 20);
    t.move(60, 20);
    s.ui.text1 = "pending";
    s.ui.entry = "12";
    s.ui.parkedSnapCode = "so";
    s.ui.parkedSnapCaption = "Snap Object is on:";
    setBlankLine(s, true);
    setOrtho(s, false); // as a function that squares for itself leaves it
    s.settings.orthoAngle = 0.7;
    s.cmd.windowClickCount = 1;
    s.boundary.edgeCount = 3;
    s.cmd.pointSnapped = 1;
    s.cmd.cursorAngle = 2;
    s.platform.pic1->setForeColor(Colour::Red);
    // The press and the move have drawn already; clearing the recording makes the copy from the
    // backing found below the cancel's own.
    t.pic.clear();

    t.command("quitcurrentfunction");
    EXPECT_EQ(s.ui.text1, "");
    EXPECT_EQ(s.ui.entry, "");
    EXPECT_EQ(s.ui.parkedSnapCode, "");
    EXPECT_EQ(s.ui.parkedSnapCaption, "");
    EXPECT_EQ(s.ui.blankLineCaption, "Blank/Off");
    EXPECT_EQ(s.ui.orthoCaption, "Ortho/On");
    EXPECT_EQ(s.settings.orthoAngle, 0);
    EXPECT_EQ(s.cmd.windowClickCount, 0);
    EXPECT_EQ(s.boundary.edgeCount, 0);
    EXPECT_EQ(s.cmd.pointSnapped, 0);
    EXPECT_EQ(s.cmd.cursorAngle, 0);
    EXPECT_EQ(s.cmd.step, 0);
    // The anchor survives the cancel, and the cursor is set from it: 10 + 200 and 20 + 200 give
    // 210 and 220, not the 60 and 20 of the last move.
    EXPECT_EQ(s.cmd.anchorX, 10);
    EXPECT_EQ(s.cmd.cursorX, 210);
    EXPECT_EQ(s.cmd.cursorY, 220);
    EXPECT_EQ(s.platform.pic1->foreColor(), Colour::White);
    EXPECT_EQ(s.platform.pic1->drawStyle(), PenStyle::Dot);
    EXPECT_TRUE(t.pic.has(SurfaceCall::FromBacking)) << "the rubber band is wiped";
    EXPECT_EQ(s.ui.focus, Focus::Pic1);
    // Compares from "Function: " on, so the text in front of it does not matter. If the words were
    // absent, find would give npos and substr would throw, which also fails the test.
    EXPECT_EQ(s.ui.caption.substr(s.ui.caption.find("Function: ")), "Function: Line(Enter beginning point of line:)");
}

// The flag alone would not show that the mode is over, so each way of cancelling is followed by
// two presses: the view must stay as it was and one line must be added.
TEST(Cancel, EndsZoomWindowSoTheNextTwoPressesDrawInsteadOfZooming) {
    struct Case {
        const char* how;
        std::function<void(test::Scenario&)> cancel;
    };
    const Case cases[] = {
        {"Quit Current Function", [](test::Scenario& t) { t.command("quitcurrentfunction"); }},
        {"Esc in the entry box",
         [](test::Scenario& t) {
             // The handler takes the key by reference, so it needs a variable and not the constant
             // itself.
             int esc = Key::Esc;
             t.s.routines.events.entryKeyPress(t.s, esc);
         }},
        {"Esc in the drawing area", [](test::Scenario& t) { t.esc(); }},
    };
    for (const Case& c : cases) {
        test::Scenario t;
        AppState& s = t.s;
        t.command("Command43");
        // Without this the check after the cancel would also pass if the command had never started
        // the mode.
        ASSERT_TRUE(s.cmd.zoomWindow);
        c.cancel(t);
        EXPECT_FALSE(s.cmd.zoomWindow) << c.how;
        EXPECT_EQ(s.ui.parkedSnapCaption, "") << c.how;
        const ScaleRect view = t.pic.scale();
        t.press(100, 100);
        t.press(300, 200);
        EXPECT_EQ(t.pic.scale(), view) << c.how << ": no zoom";
        EXPECT_EQ(t.rows(), 1) << c.how << ": the presses drew a line";
    }
}

// The base function is left as the scenario gives it, Line, while the current one is Copy at step
// 1. Esc must go back to the base and set both selected rows to On, since the edit holds the
// selection.
TEST(Cancel, EscInAOneShotEditReturnsToTheBaseAndDropsTheSelection) {
    test::Scenario t;
    AppState& s = t.s;
    addSelectedLines(s, 2);
    s.cmd.currentFunction = "Copy";
    s.cmd.editHoldsSelection = true;
    s.cmd.step = 1;
    t.pic.clear();
    t.esc();
    EXPECT_EQ(s.cmd.currentFunction, "Line");
    EXPECT_EQ(s.objects[1].status, Status::On);
    EXPECT_EQ(s.objects[2].status, Status::On);
    EXPECT_FALSE(s.cmd.editHoldsSelection);
    EXPECT_GE(countOf(t.pic, SurfaceCall::Cls), 1) << "repainted";
    EXPECT_EQ(s.ui.focus, Focus::Pic1);
}

// Text Edit's selection marks the text it picked and Intersection's the
// lines it trims: the cancel drops them (Intersection's not on the press that
// finishes it). Any other function's selection stays for the edits.
TEST(Cancel, AFunctionsOwnSelectionGoesWithTheCancelAndAnyOtherStays) {
    struct Case {
        const char* function;
        const char* how;
        bool dropped;
    } cases[] = {
        {"Intersection", "esc", true}, {"Intersection", "quit", true}, {"Intersection", "same point", false},
        {"Text Edit", "esc", true},    {"Text Edit", "quit", true},    {"Text Edit", "same point", true},
        {"Line", "esc", false},        {"Line", "quit", false},        {"Line", "same point", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.function) + ", " + c.how);
        test::Scenario t;
        AppState& s = t.s;
        addSelectedLines(s, 1);
        // All three names are the same, so whichever one the cancel returns to, the function under
        // test stays the current one.
        s.cmd.currentFunction = s.cmd.baseFunction = s.cmd.lastBaseFunction = c.function;
        s.cmd.step = 0;
        const std::string how = c.how;
        if (how == "esc") {
            t.esc();
        } else if (how == "quit") {
            t.command("quitcurrentfunction");
        } else {
            // A press on the anchor the function's own first press gave.
            s.cmd.step = 1;
            // The anchor is set by hand at 4, 4 and marked as given, so the press at the same
            // place counts as the finish and not as a second point. This is the one way in which
            // Intersection keeps its selection.
            s.cmd.anchorX = s.cmd.anchorY = 4;
            s.cmd.anchorGiven = true;
            t.press(4, 4);
        }
        EXPECT_EQ(s.objects[1].status, c.dropped ? Status::On : Status::Sel) << c.how;
        EXPECT_EQ(s.cmd.step, 0) << c.how;
    }
}

// The focus starts as None, so an expected None means that the trigger leaves it alone. Esc in the
// drawing area does so for Line but goes to the entry box for Leader, while Esc on the window
// leaves it alone even for Leader.
TEST(Cancel, TheFocusEndsWhereEachTriggerSays) {
    struct Case {
        CancelTrigger trigger;
        const char* base;
        Focus expected;
    } cases[] = {
        {CancelTrigger::EscInDrawingArea, "Leader", Focus::Entry},
        {CancelTrigger::EscInDrawingArea, "Line", Focus::None},
        {CancelTrigger::EscInEntryBox, "Leader", Focus::Entry},
        {CancelTrigger::EscInEntryBox, "Line", Focus::Pic1},
        {CancelTrigger::EscOnWindow, "Leader", Focus::None},
        {CancelTrigger::QuitCurrentFunction, "Leader", Focus::Pic1},
        {CancelTrigger::SamePointFinish, "Line", Focus::Pic1},
    };
    for (const Case& c : cases) {
        test::Scenario t;
        AppState& s = t.s;
        s.cmd.currentFunction = s.cmd.baseFunction = s.cmd.lastBaseFunction = c.base;
        s.ui.focus = Focus::None;
        cancelCurrentFunction(s, c.trigger);
        EXPECT_EQ(s.ui.focus, c.expected) << c.base << " trigger " << static_cast<int>(c.trigger);
    }
}

// The letter must leave the line at step 1, and Esc must take it back to 0. The second half shows
// that running the cancel twice does no more than once: two wipes are recorded, yet the cursor
// stands at 1 + 200 = 201 and has not moved on by another 200.
TEST(Cancel, TheWindowTakesEscOnlyAndTheSecondEscOfTheDrawingAreaOnlyRepeats) {
    test::Scenario t;
    AppState& s = t.s;
    t.press(1, 1);
    int k = 'a';
    s.routines.events.formKeyPress(s, k);
    EXPECT_EQ(s.cmd.step, 1);
    k = Key::Esc;
    s.routines.events.formKeyPress(s, k);
    EXPECT_EQ(s.cmd.step, 0);

    t.press(1, 1);
    t.pic.clear();
    t.esc(); // key-down and character: the block runs twice
    EXPECT_EQ(countOf(t.pic, SurfaceCall::FromBacking), 2);
    EXPECT_EQ(s.cmd.step, 0);
    EXPECT_EQ(s.cmd.cursorX, 201);
}

TEST(Keys, F1ClosesAHatchOrAreaBoundaryOnlyAfterItsFirstPoint) {
    for (const char* name : {"Place Hatch", "Measure Area"}) {
        test::Scenario t;
        AppState& s = t.s;
        closes = 0;
        // Replaces the real click with a counter. Each handler counts only while its own function
        // is current, so a close sent to the wrong record adds nothing.
        s.routines.functions.at("Place Hatch").click = [](AppState& st) {
            closes += st.cmd.currentFunction == "Place Hatch";
        };
        s.routines.functions.at("Measure Area").click = [](AppState& st) {
            closes += st.cmd.currentFunction == "Measure Area";
        };
        s.cmd.currentFunction = name;
        s.boundary.startX[0] = 11;
        s.boundary.startY[0] = 12;
        s.ui.focus = Focus::Entry;
        // At step 0 there is no first point yet, so F1 must not call the click. At step 3 it must
        // call it once, with the cursor put on the boundary's starting point, 11 and 12.
        t.key(Key::F1);
        EXPECT_EQ(closes, 0) << name;
        s.cmd.step = 3;
        t.key(Key::F1);
        EXPECT_EQ(closes, 1) << name;
        EXPECT_EQ(s.cmd.cursorX, 11);
        EXPECT_EQ(s.cmd.cursorY, 12);
        EXPECT_EQ(s.ui.focus, Focus::Entry) << "the focus stays where it is";
    }
    // With the function a new scenario starts in, F1 has no boundary to close and takes the focus
    // from the entry box to the drawing area.
    test::Scenario t;
    t.s.ui.focus = Focus::Entry;
    t.key(Key::F1);
    EXPECT_EQ(t.s.ui.focus, Focus::Pic1);
}

TEST(Keys, ShiftAndCtrlParkASnapOnlyWhileHeld) {
    test::Scenario t;
    AppState& s = t.s;
    t.key(Key::Shift);
    EXPECT_EQ(s.ui.parkedSnapCode, "so");
    EXPECT_EQ(s.ui.parkedSnapCaption, "Snap Object is on:");
    t.keyUp(Key::Shift);
    EXPECT_EQ(s.ui.parkedSnapCode, "");
    EXPECT_EQ(s.ui.parkedSnapCaption, "");
    t.key(Key::Ctrl);
    EXPECT_EQ(s.ui.parkedSnapCode, "sp");
    EXPECT_EQ(s.ui.parkedSnapCaption, "Snap Point is on:");

    // Any key released ends zoom-window mode too.
    setZoomWindow(s, true);
    // Ctrl is still down and its snap parked; releasing a different key must clear the caption as
    // well as the mode.
    t.keyUp('A');
    EXPECT_FALSE(s.cmd.zoomWindow);
    EXPECT_EQ(s.ui.parkedSnapCaption, "");
    EXPECT_EQ(s.ui.focus, Focus::Pic1);
}

// The step is a tenth of the width or the height. With a width of 1000, two presses of Left go
// from 100 to -100, and Right brings it to 0; with a height of 800, Up goes from 200 to 120 and
// Down back to 200. The stored view edges must follow the scale, and the zoom history must stay as
// it was.
TEST(Keys, ArrowsPanByATenthOfTheViewAndRepaintWithoutTouchingTheZoomHistory) {
    test::Scenario t;
    AppState& s = t.s;
    s.platform.pic1->setScale({100, 200, 1000, 800});
    redrawAll(s); // any view the redraw records is recorded before the pan
    // A copy, not a reference, so it keeps the values from before the pan for the comparison at
    // the end.
    const auto history = s.zoom.zoomLeft;
    const int16_t writePos = s.zoom.zoomWritePosition;
    t.pic.clear();
    t.key(Key::Left);
    t.key(Key::Left);
    EXPECT_FLOAT_EQ(s.platform.pic1->scale().left, -100);
    EXPECT_EQ(countOf(t.pic, SurfaceCall::Cls), 2);
    t.key(Key::Up);
    EXPECT_FLOAT_EQ(s.platform.pic1->scale().top, 120);
    t.key(Key::Down);
    t.key(Key::Right);
    const ScaleRect r = s.platform.pic1->scale();
    EXPECT_FLOAT_EQ(r.left, 0);
    EXPECT_FLOAT_EQ(r.top, 200);
    EXPECT_EQ(r.width, 1000);
    EXPECT_EQ(s.view.viewLeft, r.left);
    EXPECT_EQ(s.view.viewTop, r.top);
    EXPECT_EQ(s.view.viewRight, r.left + r.width);
    EXPECT_EQ(s.view.viewBottom, r.top + r.height);
    EXPECT_EQ(s.zoom.zoomLeft, history);
    EXPECT_EQ(s.zoom.zoomWritePosition, writePos);
    EXPECT_EQ(s.ui.focus, Focus::Pic1);
}

// The function, step and units decide whether a key starts a value. On Line at step 1 a comma
// starts one as a point, and an apostrophe does so for the units us, 2f and 3i but not br. A
// refused key leaves the box empty, with the focus either untouched (None) or in the drawing area,
// as each row says.
TEST(Keys, TypingInTheDrawingAreaStartsAValueInTheEntryBox) {
    struct Case {
        const char* function;
        int16_t step;
        const char* units;
        int key;
        const char* entry; // nullptr: nothing started
        Focus focus;
    } cases[] = {
        {"Line", 1, "us", '3', "3", Focus::Entry},
        {"Line", 1, "us", ',', ".", Focus::Entry},
        {"Line", 1, "us", '-', "-", Focus::Entry},
        {"Line", 1, "us", '\'', "'", Focus::Entry},
        {"Line", 1, "2f", '\'', "'", Focus::Entry},
        {"Line", 1, "3i", '\'', "'", Focus::Entry},
        {"Line", 1, "br", '\'', nullptr, Focus::None},
        {"Line", 1, "us", 'x', nullptr, Focus::None},
        {"Line", 0, "us", 'x', nullptr, Focus::Pic1},
        {"Line", 0, "us", '3', nullptr, Focus::Pic1},
        {"Polygon", 0, "us", '7', "7", Focus::Entry},
        {"Polygon", 0, "us", 'a', nullptr, Focus::Pic1},
        {"Create Hatch", 0, "us", 'B', "B", Focus::Entry},
        {"Create Multiple Lines", 1, "us", 'z', "z", Focus::Entry},
        {"Create Associate", 0, "us", '#', "#", Focus::Entry},
        {"Fillet", 2, "us", 'r', "r", Focus::Entry},
        {"Create Hatch", 0, "us", Key::Enter, nullptr, Focus::None},   // never a control character in a name
        {"Create Associate", 0, "us", 0xE9, "\xC3\xA9", Focus::Entry}, // kept as the boxes hold text
    };
    for (const Case& c : cases) {
        test::Scenario t;
        AppState& s = t.s;
        s.cmd.currentFunction = c.function;
        s.cmd.step = c.step;
        s.settings.unitsCode = c.units;
        s.ui.entry.clear();
        s.ui.focus = Focus::None;
        int k = c.key;
        s.routines.events.pic1KeyPress(s, k);
        const std::string what =
            std::string(c.function) + " " + std::to_string(c.step) + " key " + std::to_string(c.key);
        EXPECT_EQ(s.ui.entry, c.entry ? c.entry : "") << what;
        EXPECT_EQ(s.ui.focus, c.focus) << what;
        if (c.entry) {
            // The caret counts characters, not bytes: the key 0xE9 is held as two bytes of UTF-8,
            // yet the caret must stand at 1.
            EXPECT_EQ(s.ui.entryCaretCharacters, 1) << what;
        }
    }
}

// The same key is tried before and after the press that gives the reference point. Before it the
// box stays empty and the focus is in the drawing area; after it the digit starts a distance and
// the focus moves to the box.
TEST(Keys, BlankLineTakesTypedDistancesOnlyOnceItHasAReferencePoint) {
    test::Scenario t;
    AppState& s = t.s;
    t.command("Command9");
    s.ui.entry.clear();
    int k = '5';
    s.routines.events.pic1KeyPress(s, k);
    EXPECT_EQ(s.ui.entry, "");
    EXPECT_EQ(s.ui.focus, Focus::Pic1);
    t.press(10, 10);
    // Set again because the handler received the variable by reference and may have changed it.
    k = '5';
    s.routines.events.pic1KeyPress(s, k);
    EXPECT_EQ(s.ui.entry, "5");
    EXPECT_EQ(s.ui.focus, Focus::Entry);
}
