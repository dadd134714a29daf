// The function buttons and Select Last: what each button starts, what it does
// to the selection, and which rows Select Last picks after the operations a
// user makes.
#include "core/buttons.h"
#include "core/dispatch.h"
#include "core/undo.h"
#include "model/object_table.h"
#include "support/scenario.h"
#include "support/undo_step.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace pel;
using test::SurfaceCall;

namespace {

// One logged operation appending `n` lines; returns its first row.
int32_t addLines(AppState& s, int n) {
    // Rows are appended at the next free index, so reading it first gives the first new row.
    const int32_t first = s.objects.nextObjectIndex;
    for (int i = 0; i < n; ++i) {
        // The end at x = i + 1 keeps each line from having zero length. appendLine fills the row
        // but does not advance the table; commitNewRow does that and logs the row.
        appendLine(s, {}, {static_cast<float>(i + 1), 0});
        commitNewRow(s);
    }
    // Without this the rows of the next operation would join the same group, and Select Last would
    // take both operations together.
    closeUndoStep(s);
    return first;
}

// A Move as the edits log it: the moved copies appended "on", the originals
// set "out", one group.
void moveRows(AppState& s, int32_t first, int32_t last) {
    // The range is fixed before copies are appended, so the loop does not reach the copies it
    // makes.
    for (int32_t r = first; r <= last; ++r) {
        // A copy by value leaves the original's coordinates as they were, so an undo can bring it
        // back unmoved.
        DrawingObject copy = s.objects[r];
        copy.x1 += 10;
        copy.status = Status::On;
        newRow(s) = copy;
        commitNewRow(s);
        retireRow(s, r);
    }
    closeUndoStep(s);
}

void deleteRows(AppState& s, int32_t first, int32_t last) {
    // Nothing is appended: the rows stay in the table with status "out", so the closed group names
    // rows that are no longer visible.
    for (int32_t r = first; r <= last; ++r) retireRow(s, r);
    closeUndoStep(s);
}

Status st(const AppState& s, int32_t row) { return s.objects[row].status; }

} // namespace

// The panel shows the button of every function whose record has one, once,
// with the record's face and in the order of the records' places, group by
// group; Select Last closes the selection's.
TEST(FunctionButtons, ThePanelShowsEveryRecordsButtonInTheOrderOfTheirPlaces) {
    test::Scenario t;
    const std::vector<FunctionButton> shown = functionButtons(t.s.routines);
    std::vector<std::string> expected;
    for (const auto& [name, f] : t.s.routines.functions)
        if (f.button.face) expected.push_back(f.button.face->control);
    // Select Last's button comes from no function's record, so it has to be added by hand.
    expected.push_back("funksl");
    std::vector<std::string> controls;
    for (const FunctionButton& b : shown) controls.push_back(b.face.control);
    // A permutation ignores order but counts repeats, so a missing, extra or doubled control fails
    // here; the order is checked in the loop below.
    EXPECT_TRUE(std::is_permutation(controls.begin(), controls.end(), expected.begin(), expected.end()));
    for (size_t i = 0; i < shown.size(); ++i) {
        if (i > 0) {
            EXPECT_LT(shown[i - 1].place, shown[i].place) << "two buttons share a place: " << controls[i];
        }
        // Select Last names "Object Select" as its function, but that record's face belongs to
        // another button, so the comparison with the record would not fit it.
        if (controls[i] == "funksl") continue;
        const FunctionRecord* f = functionRecord(t.s.routines, shown[i].function);
        ASSERT_NE(f, nullptr) << controls[i];
        EXPECT_EQ(f->button.face->control, controls[i]);
        EXPECT_EQ(f->button.place, shown[i].place) << controls[i];
    }
    // back() needs a button to return, so an empty panel has to stop the test here.
    ASSERT_FALSE(shown.empty());
    EXPECT_STREQ(shown.back().face.control, "funksl");
    EXPECT_STREQ(shown.back().function, "Object Select");
    EXPECT_EQ(shown.back().place.group, PanelGroup::Selection);
}

TEST(FunctionButtons, EachStartsItsFunctionAsCurrentAndBaseAtStepZero) {
    for (const FunctionButton& b : functionButtons(test::Scenario().s.routines)) {
        test::Scenario t;
        AppState& s = t.s;
        // The press gives the starting function its first point, so there is a step to reset and a
        // rubber band to erase.
        t.press(3, 3);
        t.pic.clear();
        functionButtonClick(s, b.face.control);
        EXPECT_EQ(s.cmd.currentFunction, b.function) << b.face.control;
        EXPECT_EQ(s.cmd.baseFunction, b.function) << b.face.control;
        EXPECT_EQ(s.cmd.step, 0) << b.face.control;
        EXPECT_TRUE(t.pic.has(SurfaceCall::FromBacking)) << b.face.control << " erases the rubber band";
        const std::string expectedCaption = std::string("Current Function: ") + b.function;
        EXPECT_NE(s.ui.caption.find(expectedCaption), std::string::npos) << b.face.control;
        const std::string n = b.face.control;
        // Two buttons take the focus away from the drawing area: "funkdl" waits for text typed
        // into the entry box, and "funkwf" opens the filter dialog.
        const Focus focus = n == "funkdl" ? Focus::Entry : n == "funkwf" ? Focus::FilterList : Focus::Pic1;
        EXPECT_EQ(s.ui.focus, focus) << b.face.control;
    }
}

namespace {

// What a press reaches in this build while the function is current.
bool pressWorks(const AppState& s, const std::string& function) {
    // The selection functions are reached through routines of their own and not through a click in
    // their record, so they are looked up separately.
    if (function == "Object Select") return s.routines.pickObject != nullptr;
    if (function == "Window Select" || function == "Window Select Filtered")
        return s.routines.windowCornerClick != nullptr;
    return clickOf(s.routines, function) != nullptr;
}

} // namespace

TEST(FunctionButtons, ARegisteredButtonStartsItsOwnFunctionAndThatFunctionWorks) {
    test::Scenario t;
    int usable = 0;
    for (const FunctionButton& b : functionButtons(t.s.routines)) {
        // Select Last's command is its own; every other is its function's.
        const Routine command =
            b.face.control == std::string("funksl") ? clickSelectLast : functionButtonCommand(b.function);
        EXPECT_NE(command, nullptr) << b.face.control;
        const auto it = t.s.routines.commands.find(b.face.control);
        if (it == t.s.routines.commands.end()) {
            ADD_FAILURE() << b.face.control << " has no command, though its function is registered";
            // Skipping the rest keeps the end iterator from being read below.
            continue;
        }
        ++usable;
        EXPECT_EQ(it->second, command) << b.face.control << " is registered with another command";
        EXPECT_TRUE(pressWorks(t.s, b.function))
            << b.face.control << " is usable but a press in " << b.function << " reaches no routine";
    }
    // This keeps the test from passing when the loop found no usable button.
    EXPECT_GT(usable, 0);
    EXPECT_EQ(functionButtonCommand("No Such Function"), nullptr);
}

// Registering a function's record is what gives its panel button the
// button's command; a record without a button registers no command.
TEST(FunctionButtons, RegisteringARecordRegistersItsButtonsCommandAndNothingElse) {
    Routines r;
    // Installing adds no command by itself: the single command counted at the end comes from the
    // record with a face.
    installFunctionButtons(r);
    // The record takes the face by address, so the face has to live as long as the record is read.
    constexpr ButtonFace Face{"funkc2", "C2", "Draw a circle defined by 2 points."};
    registerFunction(r, {.name = "2pt. Circle", .button = {.face = &Face}});
    registerFunction(r, {.name = "Copy"});
    ASSERT_EQ(r.commands.size(), 1u);
    EXPECT_EQ(r.commands.at("funkc2"), functionButtonCommand("2pt. Circle"));
}

TEST(FunctionButtons, TheAdditionsOfSingleButtons) {
    test::Scenario t;
    AppState& s = t.s;
    // The flag is set as if left over from an earlier snapped point; both buttons have to clear it
    // so that it does not reach the function they start.
    s.cmd.pointSnapped = 1;
    functionButtonClick(s, "funkdo");
    EXPECT_EQ(s.cmd.pointSnapped, 0);
    s.cmd.pointSnapped = 1;
    functionButtonClick(s, "funkda");
    EXPECT_EQ(s.cmd.pointSnapped, 0);

    s.ui.calc = "7";
    functionButtonClick(s, "funkpo");
    EXPECT_EQ(s.ui.calc, "");
    EXPECT_EQ(s.ui.text1, "3") << "the prompt's refresh shows the sides there";

    // Any earlier pick has to be forgotten; -1 stands for none.
    s.cmd.pickedIndex = 4;
    functionButtonClick(s, "funkte");
    EXPECT_EQ(s.cmd.pickedIndex, -1);

    s.ui.text1 = "old leader";
    s.ui.entry = "x";
    functionButtonClick(s, "funkdl");
    EXPECT_EQ(s.ui.text1, "");
    EXPECT_EQ(s.ui.entry, "");
    EXPECT_EQ(s.ui.focus, Focus::Entry);
    EXPECT_EQ(s.cmd.stepPrompt, "(Enter leader text:)");
}

TEST(FunctionButtons, TheSameButtonKeepsTheSelectionAnotherDrawingButtonDropsIt) {
    test::Scenario t;
    AppState& s = t.s;
    addLines(s, 2);
    // Row 1 is marked directly, without a logged operation. Line is the function at the start, so
    // "funkli" restarts the same function while "funkc2" changes it.
    s.objects[1].status = Status::Sel;
    t.command("funkli"); // Line again
    EXPECT_EQ(st(s, 1), Status::Sel);
    t.pic.clear();
    functionButtonClick(s, "funkc2");
    EXPECT_EQ(st(s, 1), Status::On);
    EXPECT_TRUE(t.pic.has(SurfaceCall::Cls)) << "repainted";
}

TEST(FunctionButtons, SelectionButtonsKeepTheSelectionUnlessIntersectionOrTextEditHeldIt) {
    // Three starting functions times four buttons give twelve runs, each in a fresh scenario.
    for (const char* from : {"Line", "Intersection", "Text Edit"}) {
        for (const char* button : {"funkos", "funkws", "funkwf", "funksl"}) {
            test::Scenario t;
            AppState& s = t.s;
            addLines(s, 1);
            // With two separate operations the last group holds row 2 alone. Row 1 then shows
            // whether the old selection was kept, and row 2 whether Select Last picked.
            addLines(s, 1); // the last operation: row 2
            s.objects[1].status = Status::Sel;
            s.cmd.currentFunction = s.cmd.baseFunction = s.cmd.lastBaseFunction = from;
            functionButtonClick(s, button);
            const bool kept = std::string(from) == "Line";
            const std::string what = std::string(button) + " from " + from;
            EXPECT_EQ(st(s, 1), kept ? Status::Sel : Status::On) << what;
            EXPECT_EQ(s.ui.entry, "Right click drawing area to display edit functions:") << what;
            // After Select Last this holds the number of the last closed group, undoGroup - 1,
            // which is 2 - 1 = 1 here; the other buttons leave -1.
            EXPECT_EQ(s.cmd.pickedIndex, std::string(button) == "funksl" ? 1 : -1) << what;
            EXPECT_EQ(st(s, 2), std::string(button) == "funksl" ? Status::Sel : Status::On) << what;
        }
    }
}

TEST(FunctionButtons, WfStartsFromAllAndShowsTheFilterDialogWithTheLayers) {
    test::Scenario t;
    AppState& s = t.s;
    // Each setting starts away from its reset value, so a field the button failed to reset would
    // show below.
    s.filter = {3, 7, Colour::Red, 2};
    s.ui.filter.text1 = "3";
    s.ui.filter.text3Colour = Colour::Red;
    functionButtonClick(s, "funkwf");
    EXPECT_EQ(s.filter.layer, -1);
    EXPECT_EQ(s.filter.kind, -1);
    // The colour resets to Black and not to -1, though its box reads "All" like the others.
    EXPECT_EQ(s.filter.colour, Colour::Black);
    EXPECT_EQ(s.filter.lineStyle, -1);
    const FilterDialogControls& d = s.ui.filter;
    EXPECT_EQ(d.text1, "All");
    EXPECT_EQ(d.text2, "All");
    EXPECT_EQ(d.text3, "All");
    EXPECT_EQ(d.text4, "All");
    EXPECT_EQ(d.text3Colour, rgb(255, 255, 192));
    EXPECT_EQ(d.caption, "Filter Settings");
    ASSERT_EQ(d.list1.size(), 16u);
    EXPECT_EQ(d.list1[0], "No :On :0");
    EXPECT_EQ(d.list1[1], "No :Wk :1");
    EXPECT_TRUE(d.visible);
    EXPECT_EQ(t.app.host.filterShows, 1);
    EXPECT_EQ(s.ui.focus, Focus::FilterList);
}

TEST(SelectLast, SelectsWhatTheLastLoggedOperationMadeVisible) {
    struct Case {
        const char* after;
        std::vector<Status> expected; // rows 1..
    };
    // Two lines (rows 1, 2, each its own operation), then the one under test.
    const Case cases[] = {
        {"nothing", {Status::On, Status::On}},
        {"lines", {Status::On, Status::On, Status::Sel}},
        {"move", {Status::Out, Status::Out, Status::Sel, Status::Sel}},
        {"delete", {Status::On, Status::Out}},
        {"delete then undo", {Status::On, Status::Sel}},
    };
    // The loop covers what Select Last must tell apart. After the move it takes rows 3 and 4 and
    // leaves the originals out. After the delete it selects nothing and does not fall back to the
    // operation before. Once the delete is undone, row 2 is visible again and is taken.
    for (const Case& c : cases) {
        test::Scenario t;
        AppState& s = t.s;
        const std::string after = c.after;
        if (after == "nothing") {
            // Rows the ring has never logged.
            for (int i = 0; i < 2; ++i) {
                appendLine(s, {}, {});
                // The index is advanced by hand in place of commitNewRow, so the rows exist
                // without any undo record.
                s.objects.nextObjectIndex += 1;
            }
        } else {
            addLines(s, 1);
            addLines(s, 1);
        }
        if (after == "lines") addLines(s, 1);
        if (after == "move") moveRows(s, 1, 2);
        if (after == "delete" || after == "delete then undo") deleteRows(s, 2, 2);
        if (after == "delete then undo") undo(s); // row 2 visible again
        functionButtonClick(s, "funksl");
        EXPECT_EQ(s.cmd.currentFunction, "Object Select") << after;
        EXPECT_EQ(s.cmd.baseFunction, "Object Select") << after;
        EXPECT_EQ(s.cmd.pickedIndex, s.undo.undoGroup - 1) << after;
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(st(s, static_cast<int32_t>(i + 1)), c.expected[i]) << after << " row " << i + 1;
    }
}

TEST(SelectLast, AHiddenRowOfTheLastGroupIsSelectedToo) {
    test::Scenario t;
    AppState& s = t.s;
    addLines(s, 2);
    // The row is hidden after its step was closed, so the group still names it. Select Last passes
    // over rows that are "out", not those that are "off".
    s.objects[2].status = Status::Off;
    functionButtonClick(s, "funksl");
    EXPECT_EQ(st(s, 1), Status::Sel);
    EXPECT_EQ(st(s, 2), Status::Sel);
}

TEST(SelectLast, AGroupStraddlingTheTurnOfTheRingIsSelectedWhole) {
    test::Scenario t;
    AppState& s = t.s;
    // The first line is logged in the ring's last slot, and the next two wrap round to its start.
    s.undo.undoPosition = UndoRing::Size - 1;
    addLines(s, 3); // positions 29,999, 0 and 1
    // Three records from position 29,999 leave the next one at 2, which confirms that the group
    // really straddles the turn.
    ASSERT_EQ(s.undo.undoPosition, 2);
    functionButtonClick(s, "funksl");
    // Row 1's record sits at the far end of the ring from the other two, so a search that stopped
    // at position 0 would miss it.
    for (int32_t r = 1; r <= 3; ++r) EXPECT_EQ(st(s, r), Status::Sel) << r;
}
