// Blank Line: a reference point moved by squared clicks and typed distances,
// then handed to the interrupted function; the interrupted function kept
// through a refresh during the mode and dropped only by a cancel.
#include "core/blank_line.h"
#include "core/dispatch.h"
#include "core/status.h"
#include "geometry/function_memory.h"
#include "model/kinds/line.h"
#include "model/one_shot_snaps.h"
#include "support/scenario.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace pel;
using test::SurfaceCall;

namespace {

std::vector<std::string> ran;

// Typed in the drawing area, forwarded into the entry box, ended with Enter.
void typeDistance(test::Scenario& t, const std::string& text) {
    for (char ch : text) {
        int k = static_cast<unsigned char>(ch);
        if (t.s.ui.focus == Focus::Entry) {
            t.s.routines.events.entryKeyPress(t.s, k);
            if (k) t.s.ui.entry += static_cast<char>(k);
        } else {
            t.s.routines.events.pic1KeyPress(t.s, k);
        }
    }
    int enter = Key::Enter;
    t.s.routines.events.entryKeyPress(t.s, enter);
}

} // namespace

TEST(BlankLine, SnappedReferenceMovedByATypedDistanceBecomesTheLinesEnd) {
    test::Scenario t;
    AppState& s = t.s;
    // The point snap finds the corner (100, 50); in Blank Line it writes the
    // reference point at blank step 1.
    s.routines.snaps.at(snapIndexOf("sp")) = [](AppState& st) {
        if (st.cmd.currentFunction == "Blank Line" && st.cmd.step == 1) {
            st.cmd.anchorX = 100;
            st.cmd.anchorY = 50;
        }
    };
    t.press(2, 0); // Line's start point
    t.pic.clear();
    t.command("Command9");
    EXPECT_EQ(s.ui.blankLineCaption, "Blank/On");
    EXPECT_EQ(s.cmd.currentFunction, "Blank Line");
    EXPECT_EQ(s.cmd.step, 0) << "no reference point yet";
    EXPECT_EQ(s.blank.saved.step, 1) << "Line's step, kept until it resumes";
    EXPECT_EQ(s.blank.saved.anchorX, 2);
    EXPECT_TRUE(t.pic.has(SurfaceCall::FromBacking)) << "the rubber band is erased";

    t.key(Key::Ctrl);
    t.press(97, 52);
    t.keyUp(Key::Ctrl);
    EXPECT_EQ(s.cmd.step, 1);
    EXPECT_EQ(s.cmd.anchorX, 100);
    EXPECT_EQ(s.cmd.anchorY, 50);
    EXPECT_EQ(s.ui.parkedSnapCode, "");

    t.pic.clear();
    t.move(150, 56); // to the right: sector 1
    EXPECT_EQ(s.cmd.orthoSector, 1);
    ASSERT_EQ(t.pic.lines().size(), 1u);
    EXPECT_EQ(t.pic.lines()[0].y2, 50) << "the band is squared";
    EXPECT_EQ(t.pic.lines()[0].style, PenStyle::Dot);

    typeDistance(t, "2"); // two inches: 24 drawing units
    EXPECT_EQ(s.ui.focus, Focus::Pic1);
    EXPECT_EQ(s.cmd.anchorX, 124);
    EXPECT_EQ(s.cmd.anchorY, 50);
    EXPECT_EQ(s.cmd.step, 1);

    t.command("Command9");
    EXPECT_EQ(s.ui.blankLineCaption, "Blank/Off");
    EXPECT_EQ(s.cmd.currentFunction, "Line");
    ASSERT_EQ(t.rows(), 1);
    const LineFields line{s.objects[1]};
    EXPECT_EQ(line.start().x, 2);
    EXPECT_EQ(line.start().y, 0);
    EXPECT_EQ(line.end().x, 124);
    EXPECT_EQ(line.end().y, 50);
    EXPECT_EQ(s.cmd.step, 1) << "the chain goes on from the handed point";
    EXPECT_EQ(s.cmd.anchorX, 124);
    EXPECT_EQ(s.ui.focus, Focus::Pic1);
}

TEST(BlankLine, AClickMovesTheReferenceAlongTheAxisWhateverTheOrthoButtonShows) {
    test::Scenario t;
    AppState& s = t.s;
    t.command("Command8"); // Ortho/Off
    t.command("Command9");
    t.press(0, 0);
    const double a = 30 / 57.29578;
    const float x = static_cast<float>(100 * std::cos(a)), y = static_cast<float>(-100 * std::sin(a));
    t.move(x, y);
    t.press(x, y);
    EXPECT_NEAR(s.cmd.anchorX, 100, 1e-4);
    EXPECT_EQ(s.cmd.anchorY, 0);
    EXPECT_EQ(s.cmd.step, 1);

    // A click on the reference point itself leaves it where it is.
    const float fx = s.cmd.anchorX;
    t.press(fx, 0);
    EXPECT_EQ(s.cmd.anchorX, fx);
    EXPECT_EQ(s.cmd.anchorY, 0);
}

TEST(BlankLine, AMiddleClickReplacesTheReferenceWithoutAMove) {
    test::Scenario t;
    AppState& s = t.s;
    t.command("Command9");
    t.press(10, 10);
    t.press(40, 70, Button::Middle);
    EXPECT_EQ(s.cmd.step, 1);
    EXPECT_EQ(s.cmd.anchorX, 40);
    EXPECT_EQ(s.cmd.anchorY, 70);
}

TEST(BlankLine, MovesDrawNothingBeforeTheReferencePoint) {
    test::Scenario t;
    t.command("Command9");
    t.pic.clear();
    t.move(50, 50);
    EXPECT_TRUE(t.pic.calls.empty());
}

TEST(BlankLine, TurningOffAtStepZeroGivesTheFunctionItsFirstPoint) {
    test::Scenario t;
    AppState& s = t.s;
    t.command("Command9");
    t.press(5, 6);
    t.command("Command9");
    EXPECT_EQ(s.cmd.currentFunction, "Line");
    EXPECT_EQ(s.cmd.step, 1);
    EXPECT_EQ(s.cmd.anchorX, 5);
    EXPECT_EQ(s.cmd.anchorY, 6);
    EXPECT_EQ(geometryMemory(s).line.chainPoint.x, 5);
    EXPECT_EQ(s.cmd.clickX, 5);

    // It is the line's own first point: a press on it ends the line, as a
    // second press on any first point does, and draws nothing.
    t.press(5, 6);
    EXPECT_EQ(s.cmd.step, 0);
    EXPECT_EQ(t.rows(), 0);
    EXPECT_EQ(s.ui.entry, "");
}

TEST(BlankLine, TheReentryPreparesPlaceTextAndTheDimensionsAsTheyNeed) {
    struct Case {
        const char* function;
        const char* expected;
    } cases[] = {
        {"Place Text", "placeTextClick step 4"},
        {"Ortho Dimension", "orthoDimensionClick snapped 1"},
        {"Angular Dimension", "angularDimensionClick snapped 1"},
        {"Tangent Line", ""}, // no entry: step and point only
    };
    for (const Case& c : cases) {
        test::Scenario t;
        AppState& s = t.s;
        s.routines.functions.at("Place Text").click = [](AppState& st) {
            ran.push_back("placeTextClick step " + std::to_string(st.cmd.step));
        };
        s.routines.functions.at("Ortho Dimension").click = [](AppState& st) {
            ran.push_back("orthoDimensionClick snapped " + std::to_string(st.cmd.pointSnapped));
        };
        s.routines.functions.at("Angular Dimension").click = [](AppState& st) {
            ran.push_back("angularDimensionClick snapped " + std::to_string(st.cmd.pointSnapped));
        };
        s.routines.functions.at("Tangent Line").click = [](AppState&) { ran.push_back("tangentLineClick"); };
        ran.clear();
        s.cmd.currentFunction = s.cmd.baseFunction = s.cmd.lastBaseFunction = c.function;
        s.cmd.step = 1;
        t.command("Command9");
        t.press(8, 9);
        s.ui.focus = Focus::None;
        t.command("Command9");
        EXPECT_EQ(s.cmd.currentFunction, c.function);
        const std::vector<std::string> expected =
            *c.expected ? std::vector<std::string>{c.expected} : std::vector<std::string>{};
        EXPECT_EQ(ran, expected) << c.function;
        if (std::string(c.function) == "Tangent Line") {
            EXPECT_EQ(s.cmd.step, 2);
            EXPECT_EQ(s.cmd.cursorX, 8);
            EXPECT_EQ(s.cmd.clickY, 9);
        }
        // Place Text keeps the focus where its routine left it.
        EXPECT_EQ(s.ui.focus, std::string(c.function) == "Place Text" ? Focus::None : Focus::Pic1) << c.function;
    }
}

TEST(BlankLine, TheReentryReadsTheFunctionAgainAfterEachRoutine) {
    test::Scenario t;
    AppState& s = t.s;
    s.routines.functions.at("Insert Text").click = [](AppState& st) {
        st.cmd.step = 0;
        st.cmd.currentFunction = st.cmd.baseFunction;
    };
    s.cmd.currentFunction = "Insert Text"; // one-shot over Line
    s.cmd.step = 1;
    t.command("Command9");
    t.press(8, 9);
    t.command("Command9");
    EXPECT_EQ(s.cmd.currentFunction, "Line");
    EXPECT_EQ(geometryMemory(s).line.chainPoint.x, s.cmd.anchorX) << "Line's routine ran in the same pass";
}

TEST(BlankLine, TurningOffBeforeAnyReferencePointHandsNoPoint) {
    test::Scenario t;
    AppState& s = t.s;
    t.press(1, 2);
    t.command("Command9");
    t.command("Command9");
    EXPECT_EQ(s.cmd.currentFunction, "Line");
    EXPECT_EQ(s.cmd.step, 1);
    EXPECT_EQ(s.cmd.anchorX, 1);
    EXPECT_EQ(t.rows(), 0) << "no line to a point the user never gave";
    EXPECT_EQ(s.ui.blankLineCaption, "Blank/Off");
    EXPECT_EQ(s.ui.focus, Focus::Pic1);

    // The start point is still the one Line was given: a press on it ends the
    // chain, as it would have without the interruption.
    t.press(1, 2);
    EXPECT_EQ(s.cmd.step, 0);
    EXPECT_EQ(t.rows(), 0);
}

TEST(BlankLine, ARefreshDuringTheModeNeverMakesBlankLineTheFunctionToReturnTo) {
    test::Scenario t;
    AppState& s = t.s;
    t.press(1, 2);
    t.command("Command9");
    t.press(50, 2);
    stepDone(s); // as a snap button or a typed value does: shows "Blank/Off"
    ASSERT_EQ(s.ui.blankLineCaption, "Blank/Off");
    ASSERT_EQ(s.cmd.currentFunction, "Blank Line");
    t.command("Command9"); // reads Off, so it turns the mode on again
    EXPECT_EQ(s.blank.savedFunction, "Line");
    t.press(60, 2);
    t.command("Command9");
    EXPECT_EQ(s.cmd.currentFunction, "Line");
    ASSERT_EQ(t.rows(), 1);
    EXPECT_EQ(LineFields{s.objects[1]}.end().x, 60);
}

TEST(BlankLine, ACancelEndsTheModeAndDropsTheSavedFunction) {
    test::Scenario t;
    AppState& s = t.s;
    t.press(1, 2);
    t.command("Command9");
    t.press(50, 2);
    t.esc();
    EXPECT_EQ(s.cmd.currentFunction, "Line");
    EXPECT_EQ(s.cmd.step, 0);
    EXPECT_EQ(s.ui.blankLineCaption, "Blank/Off");
    EXPECT_EQ(t.rows(), 0) << "nothing handed to Line";
}
