// Presses and moves in the drawing area as a user makes them: the step and
// points they give, ortho on presses and moves, the parked snap, the
// same-point finish, the right-button pop-up, window mode and the chains of
// click and preview routines that re-read the current function.
#include "core/dispatch.h"
#include "core/entry_typing.h"
#include "core/undo.h"
#include "geometry/function_memory.h"
#include "model/function_names.h"
#include "model/kinds/line.h"
#include "model/modes.h"
#include "model/object_table.h"
#include "model/one_shot_snaps.h"
#include "support/scenario.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

using namespace pel;
using test::SurfaceCall;

namespace {

const std::string Caption = "Pelmora 6.0    Drawing Name: untitled.pmd    Current Function: ";

float squaredLength(float ax, float ay, float bx, float by) {
    const double dx = static_cast<double>(bx) - ax, dy = static_cast<double>(by) - ay;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

// Stand-in routines, in place of the subsystems this test leaves out, record
// that they ran, and how.
std::vector<std::string> ran;
void recordRun(AppState& s, const char* what) { ran.push_back(std::string(what) + "@" + std::to_string(s.cmd.step)); }

} // namespace

// A chain of lines drawn with the mouse, from the Line button on: each
// behaviour of the chain in its own test, the chain driven as far as it needs.
struct LineChain : ::testing::Test {
    test::Scenario t;
    AppState& s = t.s;
    // Where the first segment ends: the press at (310, 240), squared onto
    // the x axis by the move before it.
    const float endX = 100 + squaredLength(100, 200, 310, 240);

    void start() {
        t.command("funkli");
        t.press(100, 200);
    }
    void band() {
        start();
        t.pic.clear();
        t.move(300, 230);
    }
    void firstSegment() {
        band();
        t.pic.clear();
        t.press(310, 240);
    }
    // The chain goes on from the end: up, squared to sector 2.
    void nextSegment() {
        t.move(endX + 6, 100);
        t.press(endX + 16, 50);
    }
};

TEST_F(LineChain, TheButtonAndTheFirstPressPromptForEachEnd) {
    t.command("funkli");
    EXPECT_EQ(s.cmd.currentFunction, "Line");
    EXPECT_EQ(s.cmd.baseFunction, "Line");
    EXPECT_EQ(s.ui.caption, Caption + "Line(Enter beginning point of line:)");

    t.press(100, 200);
    EXPECT_EQ(s.cmd.step, 1);
    EXPECT_EQ(s.cmd.anchorX, 100);
    EXPECT_EQ(s.cmd.anchorY, 200);
    EXPECT_EQ(s.ui.caption, Caption + "Line(Enter ending point of line:)");
}

TEST_F(LineChain, OrthoSquaresTheBandAndEachPressWithTheSectorOfTheMove) {
    // The band follows the pointer, squared onto the ortho axis, drawn white
    // and dotted over the clean picture restored from the backing image.
    band();
    const float bandEnd = 100 + squaredLength(100, 200, 300, 230);
    EXPECT_EQ(s.cmd.orthoSector, 1);
    EXPECT_FLOAT_EQ(s.cmd.cursorX, bandEnd);
    EXPECT_EQ(s.cmd.cursorY, 200);
    ASSERT_EQ(t.pic.calls.size(), 2u);
    EXPECT_EQ(t.pic.calls[0].kind, SurfaceCall::FromBacking);
    const SurfaceCall& rubber = t.pic.calls[1];
    EXPECT_EQ(rubber.kind, SurfaceCall::Line);
    EXPECT_EQ(rubber.colour, Colour::White);
    EXPECT_EQ(rubber.style, PenStyle::Dot);
    EXPECT_EQ(rubber.x1, 100);
    EXPECT_FLOAT_EQ(rubber.x2, bandEnd);
    EXPECT_EQ(rubber.y2, 200);

    // The second press is squared with the sector of that move.
    t.pic.clear();
    t.press(310, 240);
    ASSERT_EQ(t.rows(), 1);
    EXPECT_EQ(s.objects[1].x1, 100);
    EXPECT_EQ(s.objects[1].y1, 200);
    EXPECT_FLOAT_EQ(s.objects[1].x2, endX);
    EXPECT_EQ(s.objects[1].y2, 200);

    t.move(endX + 6, 100);
    EXPECT_EQ(s.cmd.orthoSector, 2);
    t.press(endX + 16, 50);
    ASSERT_EQ(t.rows(), 2);
    EXPECT_FLOAT_EQ(s.objects[2].x1, endX);
    EXPECT_FLOAT_EQ(s.objects[2].x2, endX);
    EXPECT_FLOAT_EQ(s.objects[2].y2, 200 - squaredLength(endX, 200, endX + 16, 50));
}

TEST_F(LineChain, ThePressCommitsARowInTheCurrentPenAndGoesOnFromItsEnd) {
    firstSegment();
    ASSERT_EQ(t.rows(), 1);
    const DrawingObject& line1 = s.objects[1];
    EXPECT_EQ(line1.kind, Kind::Line);
    EXPECT_EQ(line1.status, Status::On);
    EXPECT_EQ(line1.layer, 1);
    EXPECT_EQ(line1.colour, Colour::Aqua);
    EXPECT_EQ(line1.lineStyle, 0);
    EXPECT_EQ(s.layers.rows[1].layerUsed, "Yes:");
    EXPECT_EQ(s.cmd.step, 1);
    EXPECT_FLOAT_EQ(s.cmd.anchorX, endX);
    EXPECT_EQ(s.ui.caption, Caption + "Line(Enter ending point of line:)");
    // Committed: the band wiped, the line drawn in the current colour and
    // style and kept in the clean picture; the pen back to the band's.
    ASSERT_GE(t.pic.calls.size(), 3u);
    EXPECT_EQ(t.pic.calls[0].kind, SurfaceCall::FromBacking);
    EXPECT_EQ(t.pic.calls[1].kind, SurfaceCall::Line);
    EXPECT_EQ(t.pic.calls[1].colour, Colour::Aqua);
    EXPECT_EQ(t.pic.calls[1].style, PenStyle::Solid);
    EXPECT_EQ(t.pic.calls[2].kind, SurfaceCall::ToBacking);
    EXPECT_EQ(s.platform.pic1->foreColor(), Colour::White);
    EXPECT_EQ(s.platform.pic1->drawStyle(), PenStyle::Dot);
}

TEST_F(LineChain, EachSegmentIsOneRingRecordInAGroupOfItsOwn) {
    firstSegment();
    EXPECT_EQ(s.undo.undoPosition, 1);
    EXPECT_EQ(s.undo.records[0].objectIndex, 1);
    EXPECT_EQ(s.undo.records[0].action, UndoAction::On);
    EXPECT_EQ(s.undo.records[0].group, 0);
    EXPECT_EQ(s.undo.undoGroup, 1);
    EXPECT_EQ(s.undo.undoCursor, 1);

    nextSegment();
    EXPECT_EQ(s.undo.records[1].objectIndex, 2);
    EXPECT_EQ(s.undo.records[1].group, 1);
    EXPECT_EQ(s.undo.undoGroup, 2);
}

TEST_F(LineChain, TheMemoryGaugeCountsEachSegment) {
    firstSegment();
    EXPECT_EQ(s.ui.memy, "% Memory Used:000.003");
    nextSegment();
    EXPECT_EQ(s.ui.memy, "% Memory Used:000.004");
}

TEST_F(LineChain, APressOnTheChainPointEndsTheChainAndAddsNothing) {
    firstSegment();
    nextSegment();
    const float ax = s.cmd.anchorX, ay = s.cmd.anchorY;
    t.pic.clear();
    t.press(ax, ay);
    EXPECT_EQ(t.rows(), 2);
    EXPECT_EQ(s.undo.undoPosition, 2);
    EXPECT_EQ(s.cmd.step, 0);
    EXPECT_EQ(s.cmd.currentFunction, "Line");
    EXPECT_EQ(s.cmd.cursorX, ax + 200);
    EXPECT_EQ(s.cmd.cursorY, ay + 200);
    EXPECT_EQ(geometryMemory(s).line.chainPoint.x, ax);
    EXPECT_TRUE(t.pic.has(SurfaceCall::FromBacking));
    EXPECT_EQ(s.ui.caption, Caption + "Line(Enter beginning point of line:)");
}

TEST_F(LineChain, EscAfterTheFinishKeepsTheRowsAndTheNextPressStartsANewChain) {
    firstSegment();
    nextSegment();
    const float ax = s.cmd.anchorX;
    t.press(ax, s.cmd.anchorY);
    t.esc();
    EXPECT_EQ(s.cmd.step, 0);
    EXPECT_EQ(s.cmd.anchorX, ax);
    EXPECT_EQ(s.cmd.cursorX, ax + 200);
    EXPECT_EQ(t.rows(), 2);

    // The next press starts a new chain.
    t.press(5, 5);
    EXPECT_EQ(s.cmd.step, 1);
    EXPECT_EQ(geometryMemory(s).line.chainPoint.x, 5);
}

TEST(Dispatch, OrthoOffLeavesALinePressButNotAnOrthoDimensionPress) {
    test::Scenario t;
    AppState& s = t.s;
    t.command("Command8"); // Ortho/Off
    t.press(1, 0);
    t.move(30, 40);
    EXPECT_EQ(s.cmd.cursorX, 30);
    t.press(30, 40);
    EXPECT_EQ(s.objects[1].x2, 30);
    EXPECT_EQ(s.objects[1].y2, 40);

    s.cmd.currentFunction = s.cmd.baseFunction = "Ortho Dimension";
    s.cmd.step = 0;
    s.cmd.orthoSector = 1;
    s.cmd.pointSnapped = 1; // its first point must come from a snap
    t.press(0, 0);
    t.press(30, 40);
    EXPECT_EQ(s.cmd.cursorX, 50);
    EXPECT_EQ(s.cmd.cursorY, 0);
}

TEST(Dispatch, OrthoOnPressesAndMovesFollowTheFunctionTable) {
    struct Case {
        const char* function;
        int16_t step; // the step before the press or move
        bool pressSquared, moveSquared;
    } cases[] = {
        {"Place Hatch", 1, true, true},      {"Measure Area", 1, false, false}, {"Stretch", 1, true, false},
        {"Stretch", 2, false, false},        {"Stretch", 3, true, true},        {"3pt. Arc", 1, false, false},
        {"Point", 1, false, true},           {"Copy", 1, true, true},           {"Concentric Copy", 1, true, true},
        {"Some Future Name", 1, true, true},
    };
    for (const Case& c : cases) {
        test::Scenario t;
        AppState& s = t.s;
        s.cmd.currentFunction = s.cmd.baseFunction = c.function;
        s.cmd.anchorX = s.cmd.anchorY = 0;
        s.cmd.orthoSector = 1;
        s.cmd.step = c.step;
        t.move(30, 40); // classified as sector 4: straight down when squared
        EXPECT_EQ(s.cmd.cursorX == 0 && s.cmd.cursorY == 50, c.moveSquared) << c.function << " move at " << c.step;
        s.cmd.currentFunction = c.function;
        s.cmd.orthoSector = 1;
        s.cmd.step = c.step;
        t.press(30, 40);
        EXPECT_EQ(s.cmd.cursorX == 50 && s.cmd.cursorY == 0, c.pressSquared)
            << c.function << " press at " << c.step + 1;
    }
}

TEST(Dispatch, APressBeforeAnyMoveIsSquaredAlongTheOrthoAngle) {
    test::Scenario t;
    AppState& s = t.s;
    ASSERT_EQ(s.cmd.orthoSector, 0);
    t.press(10, 10);
    t.press(13, 6); // 5 away, up and right
    EXPECT_EQ(s.objects[1].x2, 15);
    EXPECT_EQ(s.objects[1].y2, 10);
}

TEST(Dispatch, APressBeyondTheCoordinateBoundGivesNoPoint) {
    test::Scenario t;
    AppState& s = t.s;
    t.press(2e9f, 10); // in a view zoomed out past the bound
    EXPECT_EQ(s.cmd.step, 0);
    t.press(-9e8f, 0);
    ASSERT_EQ(s.cmd.step, 1);
    // Squared along the axis, a press inside the bound can land beyond it.
    t.move(9e8f, 1); // sector 1
    t.press(9e8f, 9e8f);
    EXPECT_EQ(s.cmd.step, 1);
    EXPECT_EQ(t.rows(), 0);
    t.press(8e8f, 0);
    ASSERT_EQ(t.rows(), 1);
    EXPECT_EQ(s.objects[1].x2, 8e8f);
}

TEST(Dispatch, AMiddlePressSquaredBeyondTheBoundGivesNoPointAndKeepsTheStep) {
    test::Scenario t;
    AppState& s = t.s;
    t.command("funka2"); // 2pt. Arc: its centre, its start, its end
    t.press(-5e8f, 0);
    t.move(-4e8f, 1); // sector 1
    t.press(-4e8f, 0);
    ASSERT_EQ(s.cmd.step, 2);
    // The start again, squared along the axis: beyond the bound.
    t.move(9e8f, 1);
    t.press(9e8f, 9e8f, Button::Middle);
    EXPECT_EQ(s.cmd.step, 2) << "the middle button never advanced, so nothing is taken back";
    EXPECT_EQ(t.rows(), 0);
    t.move(-5e8f, -5e7f);
    t.press(-5e8f, -1e8f);
    EXPECT_EQ(t.rows(), 1) << "the end point finishes what the centre and start began";
}

TEST(Dispatch, MiddleButtonMovesTheAnchorWithoutAdvancing) {
    test::Scenario t;
    AppState& s = t.s;
    t.press(10, 10);
    t.press(70, 80, Button::Middle);
    EXPECT_EQ(s.cmd.step, 1);
    EXPECT_EQ(s.cmd.anchorX, 70);
    EXPECT_EQ(geometryMemory(s).line.chainPoint.x, 70);
    EXPECT_EQ(geometryMemory(s).line.chainPoint.y, 80);
    EXPECT_EQ(t.rows(), 0);
}

TEST(Dispatch, RightPressPopsUpTheEditsMenuOrGivesTheTypingFocus) {
    test::Scenario t;
    AppState& s = t.s;
    t.press(10, 10);
    t.pic.clear();
    t.press(99, 99, Button::Right);
    EXPECT_EQ(t.app.host.popups, 1);
    EXPECT_EQ(s.cmd.step, 1);
    EXPECT_EQ(s.cmd.anchorX, 10);
    EXPECT_TRUE(t.pic.calls.empty()) << "the rubber band stays";

    struct Case {
        const char* function;
        int16_t step;
        bool entryFocus;
    } cases[] = {{"Place Text", 1, true}, {"Place Text", 0, false}, {"Leader", 0, true},
                 {"Leader", 1, false},    {"Text Edit", 0, true},   {"Text Edit", 2, false}};
    for (const Case& c : cases) {
        s.cmd.currentFunction = c.function;
        s.cmd.step = c.step;
        s.ui.entry = "abc";
        s.ui.entryCaretCharacters = 0;
        s.ui.focus = Focus::Pic1;
        t.press(1, 1, Button::Right);
        EXPECT_EQ(t.app.host.popups, 1) << c.function;
        EXPECT_EQ(s.ui.entry, "abc") << "the typed text stays";
        EXPECT_EQ(s.ui.focus, c.entryFocus ? Focus::Entry : Focus::Pic1) << c.function << c.step;
        EXPECT_EQ(s.ui.entryCaretCharacters, c.entryFocus ? 3 : 0) << c.function << c.step;
        EXPECT_EQ(s.cmd.step, c.step);
    }
}

TEST(Dispatch, EveryPressClearsTheEntryBoxAndHidesTheFilterDialog) {
    test::Scenario t;
    AppState& s = t.s;
    s.ui.entry = "Distance = 5\"";
    s.ui.filter.visible = true;
    t.press(1, 1);
    EXPECT_EQ(s.ui.entry, "");
    EXPECT_FALSE(s.ui.filter.visible);
    EXPECT_EQ(t.app.host.filterHides, 1);
}

TEST(Dispatch, AParkedSnapIsUsedOnceByThePressThatReachesTheSnapStep) {
    test::Scenario t;
    AppState& s = t.s;
    s.routines.snaps.at(snapIndexOf("sp")) = [](AppState& st) {
        recordRun(st, "snapPoint");
        st.cmd.anchorX = 1000; // the point found
        st.cmd.pointSnapped = 1;
    };
    ran.clear();
    s.ui.parkedSnapCode = "sp";
    s.ui.parkedSnapCaption = "Snap Point is on:";
    t.press(10, 10);
    EXPECT_EQ(ran, std::vector<std::string>{"snapPoint@1"});
    EXPECT_EQ(s.cmd.anchorX, 1000);
    EXPECT_EQ(geometryMemory(s).line.chainPoint.x, 1000) << "the click routine sees the snapped point";
    EXPECT_EQ(s.ui.parkedSnapCode, "");
    EXPECT_EQ(s.ui.parkedSnapCaption, "");

    // Object Select stops before the snap step: the snap stays parked.
    s.cmd.currentFunction = s.cmd.baseFunction = "Object Select";
    s.cmd.step = 0;
    s.ui.parkedSnapCode = "sp";
    t.press(20, 20);
    EXPECT_EQ(s.ui.parkedSnapCode, "sp");

    // A code of a snap that no routine handles is cleared all the same.
    s.cmd.currentFunction = "Line";
    s.ui.parkedSnapCode = "st";
    t.press(30, 30);
    EXPECT_EQ(s.ui.parkedSnapCode, "");
}

TEST(Dispatch, OneClickCanReachTwoRoutinesBecauseTheNameIsReadAgain) {
    test::Scenario t;
    AppState& s = t.s;
    // Insert Text ends by returning to its base function; Line, further down
    // the chain, then takes the same press.
    s.routines.functions.at("Insert Text").click = [](AppState& st) {
        recordRun(st, "insertTextClick");
        st.cmd.step = 0;
        st.cmd.currentFunction = st.cmd.baseFunction;
    };
    ran.clear();
    s.cmd.currentFunction = "Insert Text";
    s.cmd.step = 1;
    s.cmd.anchorX = s.cmd.anchorY = 0;
    geometryMemory(s).line.chainPoint = {7, 7};
    t.press(40, 50);
    EXPECT_EQ(ran, std::vector<std::string>{"insertTextClick@2"});
    EXPECT_EQ(s.cmd.currentFunction, "Line");
    // lineClick at step 0: refresh and the anchor as the chain point.
    EXPECT_EQ(geometryMemory(s).line.chainPoint.x, s.cmd.anchorX);
    EXPECT_EQ(geometryMemory(s).line.chainPoint.y, s.cmd.anchorY);
    EXPECT_EQ(t.rows(), 0);
}

TEST(Dispatch, ANameWithoutARoutineTakesThePointAndNothingMore) {
    for (const char* name : {"Concentric Copy", "Change", "Nothing Known"}) {
        test::Scenario t;
        AppState& s = t.s;
        s.cmd.currentFunction = name;
        t.press(3, 4);
        t.press(30, 4);
        EXPECT_EQ(s.cmd.step, 2) << name;
        EXPECT_EQ(s.cmd.anchorX, 3) << name;
        EXPECT_EQ(s.cmd.clickX, 30) << name;
        EXPECT_EQ(t.rows(), 0) << name;
    }
}

TEST(Dispatch, SamePointPressesInPlaceTextOrPlaceAssociateDoNotCancel) {
    for (const char* name : {"Place Text", "Place Associate"}) {
        test::Scenario t;
        AppState& s = t.s;
        s.cmd.currentFunction = s.cmd.baseFunction = name;
        s.cmd.step = 0;
        s.cmd.cursorX = s.cmd.cursorY = 8;
        t.press(8, 8);
        EXPECT_EQ(s.cmd.step, 1) << name;
        t.press(8, 8);
        EXPECT_EQ(s.cmd.step, 2) << name;
    }
}

TEST(Dispatch, WindowModeTakesTwoCornersWithoutTouchingTheStep) {
    test::Scenario t;
    AppState& s = t.s;
    s.routines.windowCornerPreview = [](AppState& st) { recordRun(st, "windowCornerPreview"); };
    s.routines.windowCornerClick = [](AppState& st) {
        recordRun(st, "windowCornerClick");
        st.cmd.windowClickCount = 0;
    };
    ran.clear();
    s.cmd.currentFunction = s.cmd.baseFunction = "Window Select";
    t.move(5, 5);
    EXPECT_TRUE(ran.empty()) << "no band before the first corner";
    t.press(10, 20);
    EXPECT_EQ(s.cmd.windowClickCount, 1);
    EXPECT_EQ(s.cmd.windowCornerX1, 10);
    t.move(50, 60);
    EXPECT_EQ(s.cmd.windowCornerX2, 50);
    t.press(70, 80);
    EXPECT_EQ(s.cmd.windowCornerX2, 70);
    EXPECT_EQ(s.cmd.windowCornerY2, 80);
    EXPECT_EQ(ran, (std::vector<std::string>{"windowCornerPreview@0", "windowCornerClick@0"}));
    EXPECT_EQ(s.cmd.step, 0);

    // Zoom-window mode takes the presses of any function.
    s.cmd.currentFunction = "Line";
    setZoomWindow(s, true);
    t.press(1, 2);
    EXPECT_EQ(s.cmd.windowClickCount, 1);
    EXPECT_EQ(s.cmd.step, 0);
}

TEST(Dispatch, PreviewsRunOnlyFromStepOneAndOrthoDimensionsOnlyAtStepTwo) {
    test::Scenario t;
    AppState& s = t.s;
    s.routines.functions.at("Ortho Dimension").preview = [](AppState& st) { recordRun(st, "orthoDimensionPreview"); };
    ran.clear();
    s.cmd.currentFunction = "Ortho Dimension";
    for (int16_t step : {0, 1, 2, 3}) {
        s.cmd.step = step;
        t.move(10, 10);
    }
    EXPECT_EQ(ran, std::vector<std::string>{"orthoDimensionPreview@2"});

    s.cmd.currentFunction = "Line";
    s.cmd.step = 0;
    s.cmd.cursorX = 1;
    t.pic.clear();
    t.move(300, 300);
    EXPECT_EQ(s.cmd.cursorX, 1) << "at step 0 the cursor keeps its last value";
    EXPECT_TRUE(t.pic.lines().empty());
    EXPECT_EQ(s.cmd.pointerX, 300);
}

TEST(Dispatch, OnlyTheFunctionsWhoseTextIsTypedInTheEntryBoxKeepItOnAPress) {
    const std::set<std::string> keepText = {"Place Text", "Leader", "Text Edit"};
    for (const char* function : fn::All) {
        test::Scenario t;
        AppState& s = t.s;
        s.cmd.currentFunction = s.cmd.baseFunction = function;
        s.ui.entry = "typed so far";
        t.press(40, 40, Button::Right); // a right press: no point, no routine
        EXPECT_EQ(s.ui.entry, keepText.count(function) ? "typed so far" : "") << function;
    }
}

// A function whose first point follows typing (or a menu) still holds the
// anchor where the line before it ended. A first point snapped onto that end
// is a point like any other: the function goes on, with what was typed.
TEST(Dispatch, AFirstPointSnappedOntoTheLastLinesEndNeverEndsAFunction) {
    struct Case {
        const char* function;
        void (*start)(test::Scenario&);
        void (*wentOn)(test::Scenario&);
    };
    static constexpr auto named = [](test::Scenario& t, const char* command, const char* name) {
        t.s.objects[1].status = Status::Sel;
        t.command(command);
        t.s.ui.entry.clear();
        test::enterInBox(t.s, name);
    };
    const Case cases[] = {
        {"Leader",
         [](test::Scenario& t) {
             t.command("funkdl");
             test::enterInBox(t.s, "Pipe");
         },
         [](test::Scenario& t) {
             EXPECT_EQ(t.s.cmd.currentFunction, "Leader");
             EXPECT_EQ(t.s.cmd.step, 2);
             EXPECT_EQ(t.s.ui.text1, "Pipe");
             EXPECT_EQ(t.s.cmd.stepPrompt, "(Enter shoulder point:)");
         }},
        {"Create Hatch", [](test::Scenario& t) { named(t, "ht5", "brick"); },
         [](test::Scenario& t) {
             EXPECT_EQ(t.s.cmd.currentFunction, "Create Hatch");
             EXPECT_EQ(t.s.cmd.step, 2);
             t.press(350, 150); // the lower-right corner
             ASSERT_EQ(t.s.hatch.hatchElementCount, 1);
             EXPECT_EQ(t.s.hatch.rows[0].hatchName, "brick");
             EXPECT_EQ(t.s.objects[1].status, Status::On);
         }},
        {"Create Multiple Lines", [](test::Scenario& t) { named(t, "ml3", "wall"); },
         [](test::Scenario& t) {
             ASSERT_EQ(t.s.multiLines.multiLineElementCount, 1);
             EXPECT_EQ(t.s.multiLines.rows[0].styleName, "wall");
         }},
        {"Create Associate", [](test::Scenario& t) { named(t, "ass7", "door"); },
         [](test::Scenario& t) {
             ASSERT_EQ(t.rows(), 2);
             EXPECT_EQ(t.s.objects[2].associateName, "door");
             const LineFields member{t.s.objects[2]};
             EXPECT_EQ(member.start().x, -200) << "the reference point is the snapped end";
             EXPECT_EQ(member.end().x, 0);
             EXPECT_EQ(member.end().y, 0);
         }},
        {"Place Text", [](test::Scenario& t) { t.command("funktp"); },
         [](test::Scenario& t) {
             EXPECT_EQ(t.s.cmd.currentFunction, "Place Text");
             EXPECT_EQ(t.s.cmd.step, 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        test::Scenario t;
        t.command("funkli");
        t.press(100, 100);
        t.move(300, 100);
        t.press(300, 100);
        t.esc();
        ASSERT_EQ(t.rows(), 1);
        c.start(t);
        ASSERT_EQ(t.s.cmd.currentFunction, c.function);
        t.command("Command7"); // SP
        t.press(302, 98);
        c.wentOn(t);
    }
}
