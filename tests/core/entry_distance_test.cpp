// Typed distances: the key routing of the entry box, the point along the
// ortho sector or toward the cursor, the entries that are ignored, and the
// click routine that receives the point as it would a press.
#include "core/dispatch.h"
#include "core/entry.h"
#include "core/entry_grammar.h"
#include "entry_typing.h"
#include "geometry/line.h"
#include "model/modes.h"
#include "model/state.h"

#include <gtest/gtest.h>

using namespace pel;
using namespace pel::test;

// The chain needs two typed lengths: the first shows the move choosing the direction, the second
// shows that the anchor, the box and the focus are left ready for another entry.
TEST(EntryDistance, LineToTheLeftByTypedFeetAndInchesChainsOn) {
    EntryApp app;
    AppState& s = app.s;
    app.button("funkli");
    app.press(100, 100);
    app.move(50, 100); // left of the start: ortho sector 3
    // The focus is still in the drawing area here, so these keys also check that typing there is
    // passed on to the entry box and takes the focus with it.
    typeText(s, "10");
    EXPECT_EQ(s.ui.entry, "10");
    EXPECT_EQ(s.ui.focus, Focus::Entry);
    typeKey(s, Key::Enter);

    // Rows are numbered from 1 and nextObjectIndex is the row the next object will take, so 2
    // means that exactly one line was stored.
    ASSERT_EQ(s.objects.nextObjectIndex, 2);
    const DrawingObject& line = app.row(1);
    EXPECT_EQ(line.kind, Kind::Line);
    EXPECT_EQ(line.status, Status::On);
    EXPECT_FLOAT_EQ(line.x1, 100);
    EXPECT_FLOAT_EQ(line.y1, 100);
    EXPECT_FLOAT_EQ(line.x2, -20); // 10 inches = 120 drawing units
    EXPECT_FLOAT_EQ(line.y2, 100);
    EXPECT_EQ(s.undo.undoPosition, 1);
    EXPECT_EQ(s.undo.records[0].objectIndex, 1);
    EXPECT_EQ(s.undo.undoGroup, 1);
    // The chain goes on from the end of the typed line.
    EXPECT_EQ(s.cmd.currentFunction, "Line");
    EXPECT_EQ(s.cmd.step, 1);
    EXPECT_FLOAT_EQ(s.cmd.anchorX, -20);
    EXPECT_FLOAT_EQ(s.cmd.anchorY, 100);
    EXPECT_EQ(s.ui.entry, "");
    EXPECT_EQ(s.ui.focus, Focus::Pic1);

    // The next typed length draws on from there, upward now.
    app.move(-20, 0);
    typeText(s, "2'");
    typeKey(s, Key::Enter);
    ASSERT_EQ(s.objects.nextObjectIndex, 3);
    EXPECT_FLOAT_EQ(app.row(2).x1, -20);
    // 2' is 24 inches, at 12 units to the inch 288 units; y grows downward, so a line going up
    // ends at 100 - 288 = -188.
    EXPECT_FLOAT_EQ(app.row(2).y2, 100 - 288);
}

// With ortho on, a typed length follows the stored sector and not the cursor. Sectors 1 to 4 run
// right, up, left and down at angle 0; 0 (no move yet) and 7 (no such direction) both fall back to
// sector 1. The last case turns the axis by a quarter turn, so sector 1 then points up.
TEST(EntryDistance, OrthoSectorOfTheLastMoveGivesTheDirection) {
    struct Case {
        int16_t sector;
        double orthoAngle;
        float x, y;
    };
    const double deg90 = 1.5707963;
    const Case cases[] = {
        {3, 0, -120, 0}, {0, 0, 120, 0}, {1, 0, 120, 0},      {2, 0, 0, -120},
        {4, 0, 0, 120},  {7, 0, 120, 0}, {1, deg90, 0, -120},
    };
    for (const Case& c : cases) {
        EntryApp app;
        AppState& s = app.s;
        // This object takes row 1, which is why the typed line is looked for in row 2 and the next
        // free row is 3.
        app.addObject();
        app.button("funkli");
        app.press(0, 0);
        // Both values are set after the press, with no move in between that would classify the
        // pointer again and replace the sector.
        s.cmd.orthoSector = c.sector;
        s.settings.orthoAngle = c.orthoAngle;
        enterInBox(s, "10");
        ASSERT_EQ(s.objects.nextObjectIndex, 3) << c.sector;
        // The comparison needs a tolerance because deg90 is rounded: 120 times its cosine is about
        // 0.000003, not exactly 0.
        EXPECT_NEAR(app.row(2).x2, c.x, 1e-4) << c.sector;
        EXPECT_NEAR(app.row(2).y2, c.y, 1e-4) << c.sector;
    }
}

// With ortho off the direction is the unit vector from the anchor to the cursor, and the typed
// length is multiplied by it with its sign.
TEST(EntryDistance, OrthoOffGoesTowardTheCursorAndNegativeBeyondTheAnchor) {
    EntryApp app;
    AppState& s = app.s;
    app.addObject();
    setOrtho(s, false);
    app.button("funkli");
    app.press(0, 0);
    app.move(30, -40); // 3-4-5 toward the upper right
    enterInBox(s, "5");
    ASSERT_EQ(s.objects.nextObjectIndex, 3);
    // The cursor is 50 units away along (0.6, -0.8), and 5 inches are 60 units, so the end is (36,
    // -48): the length comes from the entry, and the cursor gives no more than the direction.
    EXPECT_NEAR(app.row(2).x2, 36, 1e-4);
    EXPECT_NEAR(app.row(2).y2, -48, 1e-4);

    // From the new anchor (36, -48), a negative length goes away from the cursor.
    app.move(36 + 30, -48 - 40);
    enterInBox(s, "-5");
    ASSERT_EQ(s.objects.nextObjectIndex, 4);
    EXPECT_NEAR(app.row(3).x2, 0, 1e-4);
    EXPECT_NEAR(app.row(3).y2, 0, 1e-4);
}

// A zero distance between anchor and cursor cannot be turned into a unit vector. The entry is
// dropped without a message, but the line stays pending at step 1, so the user can move and type
// again.
TEST(EntryDistance, CursorOnTheAnchorGivesNoDirectionAndIsIgnored) {
    EntryApp app;
    AppState& s = app.s;
    app.addObject();
    setOrtho(s, false);
    app.button("funkli");
    app.press(10, 10);
    app.move(10, 10);
    enterInBox(s, "5");
    EXPECT_EQ(s.objects.nextObjectIndex, 2);
    EXPECT_EQ(s.cmd.step, 1);
    EXPECT_EQ(s.ui.entry, "");
    EXPECT_EQ(s.ui.focus, Focus::Pic1);
}

// The same -5 draws a line once the drawing holds an object, as the ortho-off test shows; here the
// table is empty and the length is dropped. In -0'1 the minus has to survive the zero feet: read
// as plus one inch, it would no longer be a negative length.
TEST(EntryDistance, InAnEmptyDrawingTinyAndNegativeLengthsAreIgnored) {
    for (const char* text : {"0.0001", "-5", "-0'1"}) {
        EntryApp app;
        AppState& s = app.s;
        app.button("funkli");
        app.press(1, 1);
        enterInBox(s, text);
        EXPECT_EQ(s.objects.nextObjectIndex, 1) << text;
        EXPECT_EQ(s.cmd.step, 1) << text;
        EXPECT_EQ(s.ui.entry, "") << text;
        EXPECT_EQ(s.ui.focus, Focus::Pic1) << text;
    }
}

// A Line typed as 0 would be a row of no length, which reopens as a point: in
// an empty drawing as in one that holds objects, nothing is stored, the box
// says why, and the next length typed draws from the same point.
TEST(EntryDistance, ALineTypedAsZeroIsRefusedInTheBoxAndTheChainWaits) {
    for (const bool empty : {true, false}) {
        for (const char* text : {"0", "-0", "0'", "-0'0", "0.0"}) {
            SCOPED_TRACE(std::string(text) + (empty ? " in an empty drawing" : " after a line"));
            EntryApp app;
            AppState& s = app.s;
            if (!empty) app.addObject();
            // The row and the undo group are noted before the function starts, because the first
            // free row differs between the empty drawing and the one with an object. The refused
            // line must use up neither of them.
            const int32_t next = s.objects.nextObjectIndex, group = s.undo.undoGroup;
            app.button("funkli");
            app.press(7, 9);
            enterInBox(s, text);
            EXPECT_EQ(s.objects.nextObjectIndex, next);
            EXPECT_EQ(s.undo.undoGroup, group);
            EXPECT_EQ(s.cmd.step, 1);
            // Unlike the tiny and negative lengths, which leave the box empty, a zero leaves its
            // reason there. The focus is back in the drawing area, so the message is not taken for
            // text still being typed.
            EXPECT_EQ(s.ui.entry, LineOfNoLengthMessage);
            EXPECT_EQ(s.ui.focus, Focus::Pic1);

            app.move(100, 9);
            typeText(s, "5");
            EXPECT_EQ(s.ui.entry, "5") << "the next key starts a new entry";
            typeKey(s, Key::Enter);
            ASSERT_EQ(s.objects.nextObjectIndex, next + 1);
            EXPECT_FLOAT_EQ(app.row(next).x1, 7);
            // 5 inches are 60 units, drawn right from the point pressed before the refusal: 7 + 60
            // = 67. The row is the one noted in next, so the refusal left no gap.
            EXPECT_FLOAT_EQ(app.row(next).x2, 67);
            EXPECT_EQ(s.ui.entry, "");
        }
    }
}

// Text that cannot be read as a number stays in the box for mending, and neither the step nor the
// object table moves. A fraction written without a decimal point before it also brings up a
// message box; the other malformed entries stay without one.
TEST(EntryDistance, WrongInputKeepsTheTextAndChangesNothing) {
    struct Case {
        const char* units;
        const char* typed; // as keyed
        const char* box;   // what the box shows
        bool slashMessage;
    };
    const Case cases[] = {
        {"us", "1/2", "1/2", true},      {"3i", "5'1/4", "5'1/4", true}, {"us", "3+4", "3+4", false},
        {"us", "1.2.3", "1.2.3", false}, {"us", "-", "-", false},        {"us", "'", "'", false},
        {"br", "1..5", "1..5", false},   {"mm", "+", "+", false},
    };
    for (const Case& c : cases) {
        EntryApp app;
        AppState& s = app.s;
        app.addObject();
        s.settings.unitsCode = c.units;
        app.button("funkli");
        app.press(0, 0);
        const int16_t step = s.cmd.step;
        enterInBox(s, c.typed);
        EXPECT_EQ(s.ui.entry, c.box) << c.typed;
        EXPECT_EQ(s.objects.nextObjectIndex, 2) << c.typed;
        EXPECT_EQ(s.cmd.step, step) << c.typed;
        // This has to be an ASSERT: the checks below read messages[0], which does not exist if no
        // message was shown.
        ASSERT_EQ(app.dialogs.messages.size(), c.slashMessage ? 1u : 0u) << c.typed;
        if (c.slashMessage) {
            EXPECT_EQ(app.dialogs.messages[0].text, "Slash without a decimal point!");
            EXPECT_EQ(app.dialogs.messages[0].buttons, MsgButtons::Ok);
        }
    }
}

TEST(EntryDistance, SlashEntryCanBeMendedAndEnteredAgain) {
    EntryApp app;
    AppState& s = app.s;
    app.addObject();
    app.button("funkli");
    app.press(0, 0);
    s.cmd.orthoSector = 1;
    enterInBox(s, "1/2");
    ASSERT_EQ(s.ui.entry, "1/2");
    // A typed key goes in at the caret, so moving it to the front turns 1/2 into .1/2 without
    // retyping the rest.
    s.ui.entryCaretCharacters = 0;
    entryKey(s, '.'); // ".1/2": half an inch
    entryKey(s, Key::Enter);
    ASSERT_EQ(s.objects.nextObjectIndex, 3);
    // Half an inch is 6 units, along sector 1 from the origin.
    EXPECT_FLOAT_EQ(app.row(2).x2, 6);
}

// The filter works key by key and depends on the units code. A key that does not fit is dropped,
// as the x in us or the slash in 2f, while a comma in 3i and cm is turned into a decimal point.
// Enter is not pressed, so the box shows the result of the filter alone.
TEST(EntryDistance, KeysAreFilteredByTheNumberStyle) {
    struct Case {
        const char* units;
        const char* typed;
        const char* box;
    };
    const Case cases[] = {
        {"us", "5'3.1/2x", "5'3.1/2"}, {"2f", "5/25'", "525'"}, {"3i", "1,5", "1.5"},
        {"br", "2'/5", "25"},          {"cm", "1,25", "1.25"},  {"mm", "+3a b", "+3"},
    };
    for (const Case& c : cases) {
        EntryApp app;
        AppState& s = app.s;
        s.settings.unitsCode = c.units;
        app.button("funkli");
        // The press brings the line to step 1; at step 0 the box would take the keys unfiltered.
        app.press(1, 1);
        s.ui.focus = Focus::Entry;
        for (const char* k = c.typed; *k; ++k) entryKey(s, *k);
        EXPECT_EQ(s.ui.entry, c.box) << c.units << ' ' << c.typed;
    }
}

TEST(EntryDistance, BackspaceEditsTheTypedDistance) {
    EntryApp app;
    AppState& s = app.s;
    app.button("funkli");
    app.press(1, 1);
    s.ui.focus = Focus::Entry;
    for (char k : std::string("15")) entryKey(s, k);
    entryKey(s, Key::Backspace);
    entryKey(s, '0');
    EXPECT_EQ(s.ui.entry, "10");
}

// With nothing typed, Enter neither ends the pending line nor stores one: the function still waits
// for its end point and shows the same prompt.
TEST(EntryDistance, EnterOnAnEmptyBoxOnlyRefreshesAndReturnsTheFocus) {
    EntryApp app;
    AppState& s = app.s;
    app.button("funkli");
    app.press(1, 1);
    s.ui.focus = Focus::Entry;
    entryKey(s, Key::Enter);
    EXPECT_EQ(s.cmd.step, 1);
    EXPECT_EQ(s.objects.nextObjectIndex, 1);
    EXPECT_EQ(s.ui.focus, Focus::Pic1);
    EXPECT_EQ(s.cmd.stepPrompt, "(Enter ending point of line:)");
}

// Before the first press there is no anchor to measure from, so the text is not treated as a
// distance: letters and the comma pass unfiltered, and Enter leaves them in the box.
TEST(EntryDistance, AtStepZeroTheBoxTakesEveryKeyAndEnterDoesNothing) {
    EntryApp app;
    AppState& s = app.s;
    app.addObject();
    app.button("funkli");
    enterInBox(s, "ab,10");
    EXPECT_EQ(s.ui.entry, "ab,10");
    EXPECT_EQ(s.cmd.step, 0);
    EXPECT_EQ(s.objects.nextObjectIndex, 2);
}

TEST(EntryDistance, AFunctionWithNoRoutineForTheTypedPointKeepsItsStep) {
    // None of these takes a typed point (2pt. Circle has no routine here):
    // the step must not climb, or the next press would commit through a
    // point the user never saw.
    for (const char* function : {"3pt. Circle", "Place Hatch", "Mirror Copy", "Unknown", "2pt. Circle"}) {
        EntryApp app;
        AppState& s = app.s;
        app.addObject();
        // 2pt. Circle does take a typed point when it has a click routine, so the routine is
        // removed to put it on the same footing as the other names.
        s.routines.functions.at("2pt. Circle").click = nullptr;
        s.cmd.currentFunction = s.cmd.baseFunction = function;
        s.cmd.step = 1;
        s.cmd.anchorX = 3;
        // These values are unlike the anchor, so a point worked out and left in the cursor would
        // show up in the checks below. The step and the cursor must both be as before, although
        // the box is emptied.
        s.cmd.cursorX = 44;
        s.cmd.cursorY = 55;
        enterInBox(s, "10");
        EXPECT_EQ(s.cmd.step, 1) << function;
        EXPECT_FLOAT_EQ(s.cmd.cursorX, 44) << function;
        EXPECT_FLOAT_EQ(s.cmd.cursorY, 55) << function;
        EXPECT_EQ(s.objects.nextObjectIndex, 2) << function;
        EXPECT_EQ(s.ui.entry, "") << function;
        EXPECT_EQ(s.ui.focus, Focus::Pic1) << function;
    }
}

namespace {

// The click routine receives nothing but the state, so it reports what it saw through these
// variables. -1 is not a step, and so means that the routine was not called.
int16_t g_stepSeen = -1;
float g_cursorSeenX = 0, g_cursorSeenY = 0;
// Takes the place of a real click routine and changes nothing in the state, so the test sees the
// step and the point just as the entry box handed them over.
void recordPoint(AppState& s) {
    g_stepSeen = s.cmd.step;
    g_cursorSeenX = s.cmd.cursorX;
    g_cursorSeenY = s.cmd.cursorY;
}

} // namespace

TEST(EntryDistance, TheTypedPointReachesTheClickRoutineOfEachTableFunction) {
    struct Case {
        const char* function;
        // The step before the entry. The routine must see one more, as after a press: 2pt. Arc
        // typed at step 2 arrives at step 3.
        int16_t step;
    };
    const Case cases[] = {
        {"2pt. Circle", 1},     {"2pt. Arc", 2}, {"Ellipse", 2}, {"Polygon", 1}, {"Multiple Lines", 3},
        {"Ortho Dimension", 1}, {"Copy", 1},     {"Move", 1},    {"Stretch", 3},
    };
    for (const Case& c : cases) {
        EntryApp app;
        AppState& s = app.s;
        app.addObject();
        s.routines.functions.at(c.function).click = recordPoint;
        s.cmd.currentFunction = c.function;
        s.cmd.step = c.step;
        s.cmd.anchorX = 10;
        s.cmd.anchorY = 20;
        s.cmd.orthoSector = 2;
        // Without this reset a value from the case before could pass: Copy and Move both expect 2,
        // so a Move that never reached its routine would go unnoticed.
        g_stepSeen = -1;
        enterInBox(s, "1'");
        EXPECT_EQ(g_stepSeen, c.step + 1) << c.function;
        EXPECT_FLOAT_EQ(g_cursorSeenX, 10) << c.function;
        // 1' is 144 units and sector 2 points up, so the point is (10, 20 - 144) = (10, -124).
        EXPECT_FLOAT_EQ(g_cursorSeenY, 20 - 144) << c.function;
        EXPECT_EQ(s.ui.focus, Focus::Pic1) << c.function;
    }
}

// Blank Line moves the anchor by the typed distance and stores no object, so the step stays at 1
// and further distances can follow. It goes by the sector even with ortho off, where a Line would
// head for the cursor.
TEST(EntryDistance, BlankLineMovesFromItsReferencePointWhateverOrthoShows) {
    EntryApp app;
    AppState& s = app.s;
    app.addObject();
    setOrtho(s, false);
    s.routines.commands.at("Command9")(s); // Blank/On
    ASSERT_EQ(s.cmd.currentFunction, "Blank Line");
    // Before its reference point, every key goes into the box as typed.
    enterInBox(s, "x1");
    EXPECT_EQ(s.ui.entry, "x1");
    s.ui.entry.clear();
    s.ui.entryCaretCharacters = 0;

    app.press(100, 100);
    ASSERT_EQ(s.cmd.step, 1);
    // Sector 3 points left, so 1' takes the anchor from 100 to -44, although ortho was switched
    // off above.
    s.cmd.orthoSector = 3;
    enterInBox(s, "1'");
    EXPECT_FLOAT_EQ(s.cmd.anchorX, 100 - 144);
    EXPECT_FLOAT_EQ(s.cmd.anchorY, 100);
    EXPECT_EQ(s.cmd.step, 1);
    EXPECT_EQ(s.objects.nextObjectIndex, 2);
    EXPECT_EQ(s.ui.focus, Focus::Pic1);
}

TEST(EntryDistance, APointBeyondTheCoordinateBoundIsRefusedAtTheBox) {
    // 5,000,000 feet from 900,000,000 units lands at 1,620,000,000.
    for (const bool blank : {false, true}) {
        EntryApp app;
        AppState& s = app.s;
        app.addObject();
        app.button("funkli");
        if (blank) app.button("Command9");
        app.press(9e8f, 0);
        const int16_t step = s.cmd.step;
        enterInBox(s, "5000000'");
        // The refused distance stays in the box like other wrong input, and the step is unchanged,
        // so the function can go on from the same anchor.
        EXPECT_EQ(s.ui.entry, "5000000'") << blank;
        EXPECT_EQ(s.cmd.step, step);
        EXPECT_EQ(s.objects.nextObjectIndex, 2);
        // The way back stays open.
        s.ui.entry.clear();
        s.ui.entryCaretCharacters = 0;
        // Turned to the left, the same distance ends at 900,000,000 - 720,000,000 = 180,000,000,
        // inside the bound, and is accepted.
        s.cmd.orthoSector = 3;
        enterInBox(s, "5000000'");
        // The Line stores its row and moves the next index to 3; Blank Line moves its anchor and
        // leaves the index at 2. The empty box below shows that the entry was taken in both cases.
        EXPECT_EQ(s.objects.nextObjectIndex, blank ? 2 : 3);
        EXPECT_EQ(s.ui.entry, "");
    }
}

// Esc throws away the typed text and the pending first point together, but Line stays the current
// function, ready for a new first point.
TEST(EntryDistance, EscInTheBoxCancelsTheFunction) {
    EntryApp app;
    AppState& s = app.s;
    app.button("funkli");
    app.press(1, 1);
    typeText(s, "12");
    typeKey(s, Key::Esc);
    EXPECT_EQ(s.cmd.step, 0);
    EXPECT_EQ(s.ui.entry, "");
    EXPECT_EQ(s.cmd.currentFunction, "Line");
    EXPECT_EQ(s.objects.nextObjectIndex, 1);
}

TEST(EntryBox, GettingTheFocusLeavesTheClipboardAlone) {
    EntryApp app;
    AppState& s = app.s;
    app.clipboard.text = "copied in another program";
    app.button("funkli");
    app.press(1, 1);
    typeText(s, "3"); // forwarded from the drawing area
    EXPECT_EQ(s.ui.focus, Focus::Entry);
    EXPECT_EQ(app.clipboard.text, "copied in another program");
}

// The focus stays in the box on two conditions together: the function is Text Edit and the box
// holds text. The three clicks cover neither a text edit, then both conditions, then Text Edit
// with an empty box.
TEST(EntryBox, AClickSendsTheFocusBackUnlessATextIsBeingEdited) {
    EntryApp app;
    AppState& s = app.s;
    s.ui.focus = Focus::Entry;
    s.routines.commands.at("entry")(s);
    EXPECT_EQ(s.ui.focus, Focus::Pic1);

    s.cmd.currentFunction = "Text Edit";
    s.ui.entry = "Kitchen";
    s.ui.focus = Focus::Entry;
    s.routines.commands.at("entry")(s);
    EXPECT_EQ(s.ui.focus, Focus::Entry);
    // The focus is still in the box from the click before, so its return to the drawing area can
    // come from nothing but the emptied text.
    s.ui.entry.clear();
    s.routines.commands.at("entry")(s);
    EXPECT_EQ(s.ui.focus, Focus::Pic1);
}
