// The functions of the program and the lists the command core runs them by,
// checked whole against the program's own words. A rule of a record is
// listed here only where no test of what the rule does would notice it
// changed for one function: which presses and moves ortho squares, which
// functions a typed distance or Blank Line's point goes to. Every other rule
// is held by the tests of the behaviour it rules.
#include "core/blank_line.h"
#include "core/dispatch.h"
#include "core/entry.h"
#include "core/input_focus.h"
#include "core/size_dialog.h"
#include "core/status.h"
#include "display/view.h"
#include "model/function_names.h"
#include "model/routines.h"
#include "support/scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace pel;

namespace {

// In the order the press handler tests them; the first 42 are its click chain.
const std::vector<std::string> FunctionNames = {
    "Tangent Line",
    "Intersection",
    "Insert Text",
    "Line",
    "Measure Distance",
    "2pt. Circle",
    "3pt. Circle",
    "2pt. Arc",
    "3pt. Arc",
    "Ellipse",
    "Curve",
    "Point",
    "Ortho Angle Match",
    "Text Rotation Match",
    "Polygon",
    "Multiple Lines",
    "Create Multiple Lines",
    "Ortho Dimension",
    "Place Text",
    "Radial Dimension",
    "Leader",
    "Angular Dimension",
    "Text Edit",
    "Create Hatch",
    "Place Hatch",
    "Place Associate",
    "Create Associate",
    "Copy",
    "Move",
    "Break",
    "Trim",
    "Stretch",
    "Mirror Copy",
    "Radial Copy",
    "Rotate",
    "Scale",
    "Fillet",
    "Measure Area",
    "Move Dimension Text",
    "3pt. Rotate",
    "3pt. Radial Copy",
    "Measure Angle",
    "Object Select",
    "Window Select",
    "Window Select Filtered",
    "Blank Line",
    "Concentric Copy",
    "Change",
};

// A press at step 2 or more is not squared for these (Ortho Dimension always is).
const std::set<std::string> PressNotSquared = {
    "Tangent Line",
    "Intersection",
    "Insert Text",
    "3pt. Circle",
    "3pt. Arc",
    "Curve",
    "Point",
    "Ortho Angle Match",
    "Text Rotation Match",
    "Place Text",
    "Radial Dimension",
    "Leader",
    "Angular Dimension",
    "Text Edit",
    "Create Hatch",
    "Place Associate",
    "Create Associate",
    "Break",
    "Trim",
    "Radial Copy",
    "Rotate",
    "Scale",
    "Fillet",
    "Measure Area",
    "Move Dimension Text",
    "Create Multiple Lines",
    "3pt. Rotate",
    "3pt. Radial Copy",
    "Measure Angle",
};

// A move is not squared for these.
const std::set<std::string> MoveNotSquared = {
    "Intersection",
    "Insert Text",
    "3pt. Circle",
    "3pt. Arc",
    "Curve",
    "Ortho Angle Match",
    "Text Rotation Match",
    "Place Text",
    "Radial Dimension",
    "Leader",
    "Angular Dimension",
    "Place Associate",
    "Measure Area",
    "Move Dimension Text",
};

// A typed distance becomes the next point of these, tried in this order.
const std::vector<std::string> DistanceFunctions = {
    "Line",           "Measure Distance", "2pt. Circle", "2pt. Arc", "Ellipse", "Polygon",
    "Multiple Lines", "Ortho Dimension",  "Copy",        "Move",     "Stretch",
};

// Blank Line hands its point back to these, tested in this order.
const std::vector<std::string> ReentryOrder = {
    "Insert Text",
    "Line",
    "Measure Distance",
    "2pt. Circle",
    "3pt. Circle",
    "2pt. Arc",
    "3pt. Arc",
    "Ellipse",
    "Curve",
    "Point",
    "Ortho Angle Match",
    "Text Rotation Match",
    "Polygon",
    "Multiple Lines",
    "Create Multiple Lines",
    "Ortho Dimension",
    "Place Text",
    "Radial Dimension",
    "Leader",
    "Angular Dimension",
    "Text Edit",
    "Create Hatch",
    "Place Hatch",
    "Place Associate",
    "Create Associate",
    "Copy",
    "Move",
    "Break",
    "Trim",
    "Stretch",
    "Mirror Copy",
    "Radial Copy",
    "Rotate",
    "Scale",
    "Fillet",
    "Measure Area",
    "3pt. Rotate",
    "3pt. Radial Copy",
    "Measure Angle",
};

// The prompt of each function by step: for one step, for every step, or for
// every step above one; null where the prompt shows a setting.
enum class Range { Exact, Any, Above };
// One expected prompt. The prompt test scans the rows from the top for the function's name and
// stops at the first row whose range covers the step, so no two rows of a function should cover
// the same step with different words.
struct PromptRow {
    const char* function;
    // Compared with the current step as the range says: equal for Exact, strictly below it for
    // Above. Any ignores it, and such rows write 0.
    int step;
    Range range;
    // A null pointer is not the same as having no row. Null makes the test build the prompt from
    // the text in text1, as for Polygon at step 0 and Fillet at every step; no row means the
    // prompt that stood there before must survive.
    const char* prompt;
};
// Gaps in the steps are part of what is checked. Stretch has rows for steps 0, 2 and 3, so at step
// 1 the old prompt must stay, and so it must for Insert Text at step 0 and for Blank Line, which
// has no row, at every step. Ortho Dimension shows how ranges combine: step 2 takes the off-set
// row, and steps 3 to 5 fall to the row above 2, which asks for the next dimension point again.
const PromptRow Prompts[] = {
    {"Insert Text", 1, Range::Exact, "(Enter insertion point of text:)"},
    {"Intersection", 0, Range::Exact, "(Click near intersection:)"},
    {"Intersection", 1, Range::Exact, "(Move cursor and click to trim:)"},
    {"Line", 0, Range::Exact, "(Enter beginning point of line:)"},
    {"Line", 1, Range::Exact, "(Enter ending point of line:)"},
    {"Tangent Line", 0, Range::Exact, "(Select first arc or circle:)"},
    {"Tangent Line", 1, Range::Exact, "(Select second arc or circle:)"},
    {"Measure Distance", 0, Range::Exact, "(Enter beginning point of line:)"},
    {"Measure Distance", 1, Range::Exact, "(Enter ending point of line:)"},
    {"2pt. Circle", 0, Range::Exact, "(Enter center of circle:)"},
    {"2pt. Circle", 1, Range::Exact, "(Enter radius of circle:)"},
    {"3pt. Circle", 0, Range::Exact, "(Enter first point on circle:)"},
    {"3pt. Circle", 1, Range::Exact, "(Enter second point on circle:)"},
    {"3pt. Circle", 2, Range::Exact, "(Enter last point on circle:)"},
    {"2pt. Arc", 0, Range::Exact, "(Enter center of arc:)"},
    {"2pt. Arc", 1, Range::Exact, "(Enter radius of arc:)"},
    {"2pt. Arc", 2, Range::Exact, "(Enter end of arc:)"},
    {"3pt. Arc", 0, Range::Exact, "(Enter first point on arc:)"},
    {"3pt. Arc", 1, Range::Exact, "(Enter second point on arc:)"},
    {"3pt. Arc", 2, Range::Exact, "(Enter last point on arc:)"},
    {"Ellipse", 0, Range::Exact, "(Enter beginning point of first axis:)"},
    {"Ellipse", 1, Range::Exact, "(Enter ending point of first axis:)"},
    {"Ellipse", 2, Range::Exact, "(Enter ending point of second axis:)"},
    {"Curve", 0, Range::Exact, "(Enter first point on curve:)"},
    {"Curve", 1, Range::Exact, "(Enter next point on curve:)"},
    {"Point", 0, Range::Any, "(Enter point:)"},
    {"Ortho Angle Match", 0, Range::Exact, "(Enter beginning point of match line:)"},
    {"Ortho Angle Match", 1, Range::Exact, "(Enter ending point of match line:)"},
    {"Text Rotation Match", 0, Range::Exact, "(Enter beginning point of match line:)"},
    {"Text Rotation Match", 1, Range::Exact, "(Enter ending point of match line:)"},
    {"Polygon", 0, Range::Exact, nullptr},
    {"Polygon", 1, Range::Exact, "(Enter (1) corner of polygon:)"},
    {"Object Select", 0, Range::Any, "(Click near object:)"},
    {"Multiple Lines", 0, Range::Exact, "(Enter beginning point of reference line:)"},
    {"Multiple Lines", 0, Range::Above, "(Enter ending point of reference line:)"},
    {"Create Multiple Lines", 0, Range::Exact, "(Enter Multiple Lines Name:)"},
    {"Create Multiple Lines", 1, Range::Exact, "(Enter reference point:)"},
    {"Ortho Dimension", 0, Range::Exact, "(Enter first dimension point:)"},
    {"Ortho Dimension", 1, Range::Exact, "(Enter next dimension point:)"},
    {"Ortho Dimension", 2, Range::Exact, "(Enter off-set point:)"},
    {"Ortho Dimension", 2, Range::Above, "(Enter next dimension point:)"},
    {"Window Select", 0, Range::Exact, "(Place window around objects:)"},
    {"Window Select", 1, Range::Exact, "(Enter opposite corner of window:)"},
    {"Window Select Filtered", 0, Range::Exact, "(Place window around objects:)"},
    {"Window Select Filtered", 1, Range::Exact, "(Enter opposite corner of window:)"},
    {"Place Text", 0, Range::Exact, "(Enter location of text line:)"},
    {"Place Text", 1, Range::Exact, "(Enter text:)"},
    {"Place Text", 2, Range::Exact, "(Enter new location of text line:)"},
    {"Radial Dimension", 0, Range::Exact, "(Click near circle or arc:)"},
    {"Radial Dimension", 1, Range::Exact, "(Enter shoulder point:)"},
    {"Leader", 0, Range::Exact, "(Enter leader text:)"},
    {"Leader", 1, Range::Exact, "(Enter beginning point of leader:)"},
    {"Leader", 2, Range::Exact, "(Enter shoulder point:)"},
    {"Leader", 3, Range::Exact, "(Enter text location(left or right):)"},
    {"Angular Dimension", 0, Range::Exact, "(Enter point of angle:)"},
    {"Angular Dimension", 1, Range::Exact, "(Enter first vertex:)"},
    {"Angular Dimension", 2, Range::Exact, "(Enter second vertex:)"},
    {"Angular Dimension", 3, Range::Exact, "(Enter off-set point:)"},
    {"Move Dimension Text", 0, Range::Exact, "(Click near text:)"},
    {"Move Dimension Text", 1, Range::Exact, "(Enter new text location:)"},
    {"Text Edit", 0, Range::Exact, "(Click near upper-left of text:)"},
    {"Text Edit", 0, Range::Above, "(Edit text:)"},
    {"Create Hatch", 0, Range::Exact, "(Enter new hatch name:)"},
    {"Create Hatch", 1, Range::Exact, "(Enter upper-left corner of hatch:)"},
    {"Create Hatch", 2, Range::Exact, "(Enter lower-right corner of hatch:)"},
    {"Place Hatch", 0, Range::Exact, "(Enter the first point on the boundary:)"},
    {"Place Hatch", 0, Range::Above, "(Enter the next point on the boundary:)"},
    {"Place Associate", 0, Range::Exact, "(Select associate from list:)"},
    {"Place Associate", 1, Range::Exact, "(Enter location of associate:)"},
    {"Create Associate", 0, Range::Exact, "(Enter new associate name:)"},
    {"Create Associate", 1, Range::Exact, "(Enter associate reference point:)"},
    {"Change", 0, Range::Any, "(Choose in the Change Properties dialog:)"},
    {"Copy", 0, Range::Exact, "(Enter reference point:)"},
    {"Copy", 1, Range::Exact, "(Enter new reference point:)"},
    {"Copy", 1, Range::Above, "(Left click for another copy:)"},
    {"Move", 0, Range::Exact, "(Enter reference point:)"},
    {"Move", 1, Range::Exact, "(Enter new reference point:)"},
    {"Break", 0, Range::Exact, "(Enter first break point:)"},
    {"Break", 1, Range::Exact, "(Enter second break point:)"},
    {"Stretch", 0, Range::Exact, "(Place window around points to be moved:)"},
    {"Stretch", 2, Range::Exact, "(Enter reference point:)"},
    {"Stretch", 3, Range::Exact, "(Enter new reference point:)"},
    {"Mirror Copy", 0, Range::Exact, "(Enter beginning of mirror line:)"},
    {"Mirror Copy", 1, Range::Exact, "(Enter end of mirror line:)"},
    {"Radial Copy", 0, Range::Exact, "(Enter center of rotation:)"},
    {"Radial Copy", 1, Range::Exact, "(Enter total number of degrees:)"},
    {"Radial Copy", 2, Range::Exact, "(Enter total number of copies:)"},
    {"Rotate", 0, Range::Exact, "(Enter center of rotation:)"},
    {"Rotate", 1, Range::Exact, "(Enter number of degrees:)"},
    {"Concentric Copy", 0, Range::Any, "(Enter off-set distance:)"},
    {"Scale", 0, Range::Exact, "(Enter reference point:)"},
    {"Scale", 1, Range::Exact, "(Enter X scale:)"},
    {"Scale", 2, Range::Exact, "(Enter Y scale:)"},
    {"Fillet", 0, Range::Any, nullptr},
    {"Measure Area", 0, Range::Exact, "(Enter first point on boundary:)"},
    {"Measure Area", 1, Range::Exact, "(Enter next point on boundary) Snap first point to finish:)"},
    {"Trim", 0, Range::Any, "(Click near object to which to trim:)"},
    {"3pt. Radial Copy", 0, Range::Exact, "(Enter the radius point:)"},
    {"3pt. Radial Copy", 1, Range::Exact, "(Enter first reference point:)"},
    {"3pt. Radial Copy", 2, Range::Exact, "(Enter second reference point:)"},
    {"3pt. Radial Copy", 3, Range::Exact, "(Enter number of copies:)"},
    {"3pt. Rotate", 0, Range::Exact, "(Enter the radius point:)"},
    {"3pt. Rotate", 1, Range::Exact, "(Enter first reference point:)"},
    {"3pt. Rotate", 2, Range::Exact, "(Enter second reference point:)"},
    {"Measure Angle", 0, Range::Exact, "(Enter the radius point:)"},
    {"Measure Angle", 1, Range::Exact, "(Enter first reference point:)"},
    {"Measure Angle", 2, Range::Exact, "(Enter second reference point:)"},
};

// The name lists are vectors because their order is compared too, so membership is a plain scan
// from the front.
bool contains(const std::vector<std::string>& v, const std::string& n) {
    return std::find(v.begin(), v.end(), n) != v.end();
}

} // namespace

TEST(FunctionNames, TheDispatchTableHoldsEveryNameInItsOrder) {
    // Asserted before the comparison, so a changed number of functions stops the test with the
    // hint below instead of a long mismatch of two lists.
    ASSERT_EQ(FunctionNames.size(), static_cast<size_t>(fn::Count))
        << "a function added or removed goes into FunctionNames above too";
    // Copying into a vector of strings lets the comparison check length, spelling and order at
    // once; two names swapped in the table fail it. The two calls of dispatchOrder must give the
    // same sequence, since the begin of one and the end of the other form the range.
    EXPECT_EQ(std::vector<std::string>(dispatchOrder().begin(), dispatchOrder().end()), FunctionNames);
}

// The proof needs both halves. Each listed name must find a record that carries that name, and the
// number of records must equal the number of names; as the names are all different, no record is
// left over for a name outside the list.
TEST(FunctionNames, EveryFunctionHasOneRecordUnderItsOwnNameAndNoOtherNameHasOne) {
    test::Scenario t;
    const Routines& r = t.s.routines;
    EXPECT_EQ(r.functions.size(), FunctionNames.size());
    for (const std::string& name : FunctionNames) {
        const FunctionRecord* f = functionRecord(r, name);
        // An assertion and not an expectation, because the next line reads through the pointer.
        ASSERT_NE(f, nullptr) << name;
        EXPECT_EQ(f->name, name);
    }
    // A name that is no function must give null from the lookup. The prompt test below uses the
    // same name as a current function without a record.
    EXPECT_EQ(functionRecord(r, "Arrow Size"), nullptr);
}

// The two sets list exceptions, so a function in neither is expected to be squared on both. Line
// gives true for press and move, Tangent Line false for the press but true for the move, and
// Intersection false for both. A new function therefore has to be squared unless it is added to a
// set.
TEST(FunctionNames, OrthoSquaresThePressAndTheMoveOfEveryFunctionButItsExceptions) {
    test::Scenario t;
    for (const std::string& name : FunctionNames) {
        // The lookup is read through at once, so each name must have a record; the test before
        // this one asserts that.
        const FunctionRecord& f = *functionRecord(t.s.routines, name);
        // Ortho Dimension is squared always, by a flag of its own.
        if (name == "Ortho Dimension") continue;
        // For these four the press flag is left unchecked, so its value in their records is not
        // held by this test.
        const bool pressStopsEarlier = name == "Object Select" || name == "Window Select" ||
                                       name == "Window Select Filtered" || name == "Blank Line";
        if (!pressStopsEarlier) {
            // count gives 0 or 1 for a set, so the negation is true exactly when the name is not
            // among the exceptions.
            EXPECT_EQ(f.ortho.onPress, !PressNotSquared.count(name)) << name;
        }
        // Object Select is missing here on purpose of the check: its press flag is skipped above,
        // but its move flag is still compared and must be true, as it is not in MoveNotSquared.
        const bool moveStopsEarlier =
            name == "Window Select" || name == "Window Select Filtered" || name == "Blank Line";
        if (!moveStopsEarlier) {
            EXPECT_EQ(f.ortho.onMove, !MoveNotSquared.count(name)) << name;
        }
    }
}

// Both lists are compared as a whole, so a function added, lost or moved to another place fails.
// The loop then checks the kind of return in each record against the same re-entry list, so that a
// record and the list cannot disagree.
TEST(FunctionNames, TypedDistancesGoToTheirListAndBlankLineReturnsToItsOwn) {
    test::Scenario t;
    const Routines& r = t.s.routines;
    EXPECT_EQ(distanceFunctionNames(r), DistanceFunctions);
    EXPECT_EQ(blankLineReentryOrder(r), ReentryOrder);
    for (const std::string& name : FunctionNames) {
        const BlankReentry how = functionRecord(r, name)->blankReentry;
        // Read from the top, the first condition that holds decides. Move Dimension Text is not in
        // ReentryOrder and gives None; Ortho Dimension and Angular Dimension are in it and give
        // SnappedPoint; Place Text gives TextLine; Line reaches the end and gives Point. A name
        // missing from the list gets None before its own case is looked at.
        const BlankReentry expected = !contains(ReentryOrder, name) ? BlankReentry::None
                                      : name == "Ortho Dimension" || name == "Angular Dimension"
                                          ? BlankReentry::SnappedPoint
                                      : name == "Place Text" ? BlankReentry::TextLine
                                                             : BlankReentry::Point;
        EXPECT_EQ(how, expected) << name;
    }
}

// One scenario serves all names and steps, so the function, the step and the prompt are set afresh
// before each refresh. What the refresh leaves in stepPrompt is then compared with the row found,
// or with the marker text where there is none.
TEST(FunctionNames, EveryFunctionPromptsItsOwnWordsAtEveryStepAndKeepsThePromptWhereItHasNone) {
    test::Scenario t;
    AppState& s = t.s;
    std::vector<std::string> names = FunctionNames;
    names.push_back("Arrow Size"); // no function: the prompt stays
    for (const std::string& name : names) {
        // The highest step named in a row is 3, so going to 5 also covers steps past the last
        // prompt and gives the Above rows several steps to prove themselves on. Copy, for example,
        // must show the same words at steps 2, 3, 4 and 5.
        for (int step = 0; step <= 5; ++step) {
            const PromptRow* row = nullptr;
            for (const PromptRow& r : Prompts) {
                if (name != r.function) continue;
                // Above is strict: the Text Edit row above 0 does not match step 0, which has an
                // Exact row of its own, but matches 1 to 5.
                const bool match = r.range == Range::Any || (r.range == Range::Exact && step == r.step) ||
                                   (r.range == Range::Above && step > r.step);
                if (match) {
                    row = &r;
                    break;
                }
            }
            // A marker that is no real prompt. Without it, a prompt left over from the previous
            // step could not be told from one that the refresh wrote.
            s.cmd.stepPrompt = "(kept)";
            s.cmd.currentFunction = name;
            s.cmd.step = static_cast<int16_t>(step);
            refreshStatus(s);
            const std::string what = name + " at step " + std::to_string(step);
            std::string expected = "(kept)";
            // Three outcomes follow from the row: its fixed words, a sentence built around text1
            // when the prompt is null, or the marker when no row matched. Polygon and Fillet are
            // the two functions with a null prompt, so the last branch is Fillet's.
            if (row && row->prompt) expected = row->prompt;
            else if (row && name == "Polygon")
                expected = "(Enter number of sides (" + s.ui.text1 + ") or enter center of polygon:";
            else if (row) expected = "(Enter new radius (" + s.ui.text1 + ") or click near inside of radius:";
            EXPECT_EQ(s.cmd.stepPrompt, expected) << what << ": a function's prompts by step stand in Prompts above";
        }
    }
}

// The handler takes the key by reference and changes it in place, so the value left in the
// variable shows which branch handled it. Every function is tried at one step, and the cases added
// after the loop cover steps at which the same function goes to another branch.
TEST(FunctionNames, TheEntryBoxHandsEachKeyToTheBranchOfItsFunctionInItsOrder) {
    // What each branch makes of the keys x - , +: kept, or replaced (0: dropped).
    struct Branch {
        const char* name;
        // The value the key must have after the handler has run, one field for each key pressed.
        int x, minus, comma, plus;
    };
    // The four keys together tell the branches apart: x survives in free text alone, the minus
    // separates digits from numeric and distance, and the comma and plus separate those two. In
    // the distance branch a comma comes out as a decimal point.
    const Branch Free{"free text", 'x', '-', ',', '+'}, Digits{"digits", 0, 0, 0, 0}, Numeric{"numeric", 0, '-', 0, 0},
        Distance{"distance", 0, '-', '.', '+'};
    const std::set<std::string> freeText = {"Text Edit",    "Place Text",      "Leader", "Create Multiple Lines",
                                            "Create Hatch", "Create Associate"};
    // 3pt. Radial Copy's box only collects keys until its count is asked.
    const std::set<std::string> numeric = {"Radial Copy", "Rotate", "Scale"};
    struct Case {
        std::string function;
        int16_t step;
        Branch branch;
        // Zero by default, so that a case names it only when a count is being asked for, as the
        // last one does.
        int16_t countAwaited = 0;
    };
    std::vector<Case> cases;
    for (const std::string& name : FunctionNames) {
        // Blank Line and 3pt. Radial Copy are decided first because their branch depends on how
        // far they have got: they are free text here and appear again below with another branch.
        // Any function named in neither set falls through to the distance branch.
        const Branch b = name == "Blank Line" || name == "3pt. Radial Copy" ? Free
                         : freeText.count(name)                             ? Free
                         : numeric.count(name)                              ? Numeric
                                                                            : Distance;
        // Blank Line before its reference point.
        cases.push_back({name, static_cast<int16_t>(name == "Blank Line" ? 0 : 1), b});
    }
    // The same function, another step: Copy takes a distance at step 1 but digits at step 2, and
    // Polygon digits at step 0 but a distance at step 1. These cases fail if the branch is chosen
    // by the name alone.
    cases.push_back({"Copy", 2, Digits});
    cases.push_back({"Polygon", 0, Digits});
    cases.push_back({"Blank Line", 1, Distance});
    cases.push_back({"Line", 0, Free}); // before the first point the box only collects
    cases.push_back({"3pt. Radial Copy", 2, Numeric, 1});
    for (const Case& c : cases) {
        test::Scenario t;
        AppState& s = t.s;
        // Both are set to the same function, so the current and the base function agree while the
        // keys are handled.
        s.cmd.currentFunction = s.cmd.baseFunction = c.function;
        s.cmd.step = c.step;
        s.cmd.countAwaited = c.countAwaited;
        const int keys[] = {'x', '-', ',', '+'};
        const int expected[] = {c.branch.x, c.branch.minus, c.branch.comma, c.branch.plus};
        for (int i = 0; i < 4; ++i) {
            // A new copy for each key, as the handler may overwrite it; keys[i] keeps the original
            // for the message.
            int key = keys[i];
            s.routines.events.entryKeyPress(s, key);
            EXPECT_EQ(key, expected[i]) << c.function << " at step " << c.step << ": key '"
                                        << static_cast<char>(keys[i]) << "' is not the " << c.branch.name
                                        << " branch's";
        }
    }
}

// Where the focus goes back after a zoom, a menu command or a setting's
// input box: to the entry box, caret at its end, only where the function's
// text is being typed there; everywhere else to the drawing area.
TEST(FunctionNames, TheFocusGoesBackToTheEntryBoxOnlyWhereATextIsBeingTyped) {
    // One way of giving the focus back, with the states in which it must go to the entry box. Each
    // function and step not listed must end in the drawing area.
    struct Rule {
        const char* name;
        void (*run)(AppState&);
        // The function and step that take the focus back into the box; -1 for any step.
        std::vector<std::pair<std::string, int>> typing;
    };
    // The rules differ in few places. Text Edit counts at step 0 alone after a zoom but at any
    // step after the other two, and Place Text at step 2 counts only after an input box.
    const Rule rules[] = {
        {"after a zoom", returnFocusAfterZoom, {{"Place Text", 1}, {"Leader", 0}, {"Text Edit", 0}}},
        {"after a menu command", returnFocusAfterCommand, {{"Place Text", 1}, {"Leader", 0}, {"Text Edit", -1}}},
        {"after an input box",
         returnFocusAfterInputBox,
         {{"Place Text", 1}, {"Place Text", 2}, {"Leader", 0}, {"Text Edit", -1}}},
    };
    // One application is used for all rules, so every value that the calls read or change here is
    // set again before each run.
    test::TestApp app;
    AppState& s = app.s;
    for (const Rule& rule : rules) {
        for (const std::string& name : FunctionNames) {
            for (int step = 0; step <= 2; ++step) {
                s.cmd.currentFunction = name;
                s.cmd.step = static_cast<int16_t>(step);
                // Four characters with the caret after the first: a caret moved to the end reads
                // 4, which cannot be mistaken for one left where it was.
                s.ui.entry = "Door";
                s.ui.entryCaretCharacters = 1;
                // Neither of the two expected results, so a call that leaves the focus alone fails
                // in both directions.
                s.ui.focus = Focus::None;
                rule.run(s);
                bool typing = false;
                // Matches by name, with -1 standing for every step. Place Text at step 2 stays
                // false for the zoom and the menu command, and becomes true for the input box
                // through its second pair.
                for (const auto& [function, at] : rule.typing) typing |= name == function && (at == -1 || at == step);
                EXPECT_EQ(s.ui.focus, typing ? Focus::Entry : Focus::Pic1)
                    << rule.name << ": " << name << " at step " << step;
                if (typing) {
                    EXPECT_EQ(s.ui.entryCaretCharacters, 4) << rule.name << ": " << name;
                }
            }
        }
    }
    // Text Edit with nothing in the box to go back to keeps the drawing area
    // after an input box.
    s.cmd.currentFunction = "Text Edit";
    // The empty box is what decides here: with text in it, the loop above expects Entry for Text
    // Edit at every step after an input box.
    s.ui.entry.clear();
    s.ui.focus = Focus::None;
    returnFocusAfterInputBox(s);
    EXPECT_EQ(s.ui.focus, Focus::Pic1);
}
