// What every snap shares: the snap stage of a press and of a blank move, the
// fields a snap may change and the values it must never leave behind.
#include "snap_fixture.h"

#include "model/bounds.h"
#include "model/kinds/line.h"
#include "model/modes.h"
#include "model/one_shot_snaps.h"
#include "snapselect/snaps.h"
#include "support/finite_state.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

using namespace pel;
using namespace pel::test;

namespace {

// Checks the behaviour the seven snap routines have in common, in two ways. The first tests call
// each routine directly on a hand-set click and compare the state before and after. The others go
// through commands, keys and presses: a request is parked, the next drawing click consumes it, and
// the snapped point takes the place of the clicked one. At step 1 that point is the anchor and at
// step 2 the cursor, which is why the tests read one or the other.
class SnapStage : public SnapTest {};

// Pairs a routine with a label for failure messages, so one loop can run them all with the same
// signature.
struct NamedSnap {
    const char* name;
    void (*run)(AppState&);
};
const NamedSnap AllSnaps[] = {{"point", snapPoint},
                              {"object", snapObject},
                              {"intersection", snapIntersection},
                              {"percentage", snapPercentage},
                              {"perpendicular", snapPerpendicular},
                              {"tangent", snapTangent},
                              {"midpoint", snapMidpoint}};

// The work registers byte for byte, so a register added later is covered too.
using WorkBytes = std::array<unsigned char, sizeof(WorkRegisters)>;
// Copying with memcpy is defined only for trivially copyable types; a register with its own copy
// constructor, such as a string, must stop the build here.
static_assert(std::is_trivially_copyable_v<WorkRegisters>);
WorkBytes bytesOf(const WorkRegisters& w) {
    WorkBytes b;
    std::memcpy(b.data(), &w, sizeof w);
    return b;
}

// Every number a snap could reach: the program-wide check, and the fields a
// snap has beside it.
void expectAllFinite(const AppState& s, const std::string& what) {
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // entries that are out of bound.
    EXPECT_EQ(numbersOutOfBound(s), std::vector<std::string>{}) << what;
    EXPECT_TRUE(withinBound(s.cmd.bestPickDistance)) << what;
}

TEST_F(SnapStage, ASnapChangesNoWorkRegisterNorTheFunctionsOwnState) {
    line(100, 100, 500, 500), line(100, 500, 500, 100);
    circle(300, 700, 100);
    ellipse(900, 500, 1100, 500, 0.5f);
    // The registers get distinct values other than zero, so a snap that clears one or copies one
    // over another still changes the bytes.
    for (int i = 1; i <= 20; ++i)
        s.work.workX[static_cast<size_t>(i)] = 10.5f * i, s.work.workY[static_cast<size_t>(i)] = -3.0f * i;
    for (size_t i = 0; i < s.work.workAngle.size(); ++i) s.work.workAngle[i] = 0.1 * static_cast<double>(i + 1);
    s.work.workRadius = 12;
    const WorkBytes before = bytesOf(s.work);
    // The clicks fall near the crossing at (300, 300), the circle's top at (300, 600), and the
    // ellipse's minor and major axis ends at (900, 400) and (1100, 500). The last lies about 141
    // units from both lines, beyond the 100-unit aperture, to cover a click with nothing near it.
    const PointF clicks[] = {{305, 298}, {300, 605}, {905, 402}, {1105, 500}, {300, 100}};
    for (const NamedSnap& snap : AllSnaps) {
        for (PointF click : clicks) {
            for (const char* function : {"Line", "2pt. Arc", "Blank Line"}) {
                secondClick(function, 120, 620, click.x, click.y);
                // These three are set again before each run, so a change made by one snap cannot
                // hide in the next comparison.
                s.cmd.baseFunction = "Line";
                s.cmd.orthoSector = 3;
                s.cmd.cursorAngle = 0.75;
                snap.run(s);
                EXPECT_TRUE(bytesOf(s.work) == before) << snap.name << " in " << function;
                EXPECT_EQ(s.cmd.currentFunction, function);
                EXPECT_EQ(s.cmd.step, 2);
                EXPECT_EQ(s.cmd.orthoSector, 3);
                EXPECT_EQ(s.cmd.cursorAngle, 0.75);
                EXPECT_EQ(s.ui.parkedSnapCaption, "") << "a snap never touches the label";
                expectAllFinite(s, snap.name);
            }
        }
    }
}

TEST_F(SnapStage, DegeneratePairsLeaveNoValueThatIsNotANumber) {
    struct Drawing {
        const char* what;
        std::function<void(SnapStage&)> draw;
        PointF anchor, click;
    };
    // Each drawing removes a solution the geometry would need. The line at y = 385 passes 15 units
    // above the circle's top at 400, yet both are close to the click at 390. The nested circles
    // have centres 10 apart while their radii differ by 40, so they cannot cross; the circles
    // apart have centres 120 apart against a radius sum of 100.
    const Drawing drawings[] = {
        {"parallel lines",
         [](SnapStage& p) { p.line(0, 100, 900, 100), p.line(0, 104, 900, 104); },
         {50, 102},
         {300, 102}},
        {"nearly parallel lines",
         [](SnapStage& p) { p.line(0, 100, 900, 100), p.line(0, 104, 900, 104.0001f); },
         {50, 102},
         {300, 102}},
        {"a line missing a circle",
         [](SnapStage& p) { p.circle(500, 500, 100), p.line(300, 385, 700, 385); },
         {0, 390},
         {500, 390}},
        {"nested circles",
         [](SnapStage& p) { p.circle(500, 500, 100), p.circle(510, 500, 60); },
         {505, 500},
         {590, 500}},
        {"circles on one centre",
         [](SnapStage& p) { p.circle(500, 500, 100), p.circle(500, 500, 90); },
         {500, 500},
         {500, 595}},
        {"circles of no size",
         [](SnapStage& p) { p.circle(500, 500, 0), p.circle(500, 500, 0); },
         {500, 500},
         {500, 500}},
        {"circles apart", [](SnapStage& p) { p.circle(400, 500, 50), p.circle(520, 500, 50); }, {460, 500}, {460, 500}},
        {"the anchor inside an ellipse",
         [](SnapStage& p) { p.ellipse(500, 500, 700, 500, 0.5f); },
         {510, 505},
         {705, 500}},
        {"an ellipse of no size", [](SnapStage& p) { p.ellipse(500, 500, 500, 500, 0.5f); }, {500, 500}, {505, 500}},
        {"a flat ellipse", [](SnapStage& p) { p.ellipse(500, 500, 700, 500, 0); }, {500, 500}, {650, 502}},
        {"an ellipse of negative ratio", [](SnapStage& p) { p.ellipse(500, 500, 700, 500, -3); }, {20, 20}, {695, 500}},
        {"lines of no length",
         [](SnapStage& p) { p.line(300, 300, 300, 300), p.line(300, 300, 300, 300); },
         {300, 300},
         {302, 301}},
    };
    for (const Drawing& d : drawings) {
        for (const NamedSnap& snap : AllSnaps) {
            s.objects.nextObjectIndex = 1;
            d.draw(*this);
            // The fixture starts with ortho off; turning it on here puts the second point through
            // the ortho case as well.
            setOrtho(s, true);
            secondClick("Line", d.anchor.x, d.anchor.y, d.click.x, d.click.y);
            snap.run(s);
            expectAllFinite(s, std::string(d.what) + ", " + snap.name);
            // The same drawing is tried again as a first point, where the click also becomes the
            // anchor.
            clickAt(1, d.click.x, d.click.y);
            snap.run(s);
            expectAllFinite(s, std::string(d.what) + ", " + snap.name + " at the first point");
        }
    }
}

TEST_F(SnapStage, OnlyTheLastParkedRequestRunsOnceOnTheNextClick) {
    line(100, 100, 400, 100);
    t.command("funkli");
    t.command("Command7");
    t.command("Command6");
    EXPECT_EQ(s.ui.parkedSnapCaption, "Snap Object is on:");
    // The nearest line end is about 151 units away, while (250, 100) is the foot on the line, so
    // the result tells the two requests apart.
    t.press(250, 120);
    EXPECT_EQ(anchor(), (PointF{250, 100})) << "the object snap, not the point snap";
    EXPECT_EQ(s.ui.parkedSnapCaption, "");
    EXPECT_EQ(s.ui.parkedSnapCode, "");
    t.move(600, 600);
    t.press(600, 610);
    ASSERT_EQ(t.rows(), 2);
    EXPECT_EQ(s.objects[2].x2, 600.0f);
    EXPECT_EQ(s.objects[2].y2, 610.0f) << "the next click is not snapped";
}

TEST_F(SnapStage, AParkedRequestSurvivesObjectSelectAndAFunctionButton) {
    line(100, 100, 400, 100);
    t.command("funkos");
    t.command("Command7");
    // This click selects an object and is not a drawing point, so it must leave the request for
    // the later one.
    t.press(250, 110);
    EXPECT_EQ(s.objects[1].status, Status::Sel);
    EXPECT_EQ(s.ui.parkedSnapCode, "sp");
    t.command("funkli");
    EXPECT_EQ(s.ui.parkedSnapCaption, "Snap Point is on:");
    t.press(380, 120);
    EXPECT_EQ(anchor(), (PointF{400, 100}));
}

TEST_F(SnapStage, ASnapOntoTheAnchorEndsTheFunction) {
    line(100, 100, 400, 100);
    t.command("funkli");
    t.press(100, 100);
    t.command("Command7");
    // The raw click is not on the anchor; it becomes a line of no length only after snapping to
    // the end at (100, 100).
    t.press(110, 105);
    EXPECT_EQ(s.cmd.step, 0);
    EXPECT_EQ(t.rows(), 1) << "nothing drawn";
}

TEST_F(SnapStage, ShiftHeldWhileClickingSnapsToTheObject) {
    circle(500, 500, 100);
    t.command("funkli");
    t.key(Key::Shift);
    // The click is 20 units above the circle, straight over its centre, so the nearest point of
    // the curve is its top at (500, 400).
    t.press(500, 380);
    EXPECT_EQ(anchor(), (PointF{500, 400}));
    t.keyUp(Key::Shift);
    EXPECT_EQ(s.ui.parkedSnapCode, "");
}

// A snap button's press runs the snap its code names: the end of a line drawn
// through the button is the point that snap's routine gives on the same
// click, and on this drawing every snap gives a point of its own.
TEST_F(SnapStage, EachSnapButtonRunsItsOwnSnap) {
    const struct {
        const char* code;
        void (*run)(AppState&);
    } snaps[] = {{"sp", snapPoint},         {"so", snapObject},  {"sm", snapMidpoint},  {"si", snapIntersection},
                 {"sn", snapPerpendicular}, {"st", snapTangent}, {"sf", snapPercentage}};
    // A snap added to the program's table must also be listed here, or the build stops.
    static_assert(std::size(snaps) == OneShotSnapCount);
    // Rewinding to row 1 puts the line in row 1 and the circle in row 2, so the line drawn by the
    // test is row 3.
    auto draw = [this] {
        s.objects.nextObjectIndex = 1;
        line(450, 250, 450, 650);
        circle(500, 500, 100);
    };
    // Chosen so the candidate points differ: the line's midpoint is (450, 450), it crosses the
    // circle near (450, 413.4), and the tangent from the anchor touches it near (475, 403.2). With
    // two equal results, swapped routines could pass unnoticed.
    const PointF anchor{100, 500}, click{455, 430};
    std::vector<PointF> ends;
    for (const auto& snap : snaps) {
        setOrtho(s, false); // the last cancel turned it back on
        draw();
        secondClick("Line", anchor.x, anchor.y, click.x, click.y);
        s.ui.parkedSnapCode = snap.code;
        snap.run(s);
        // Saved now because the presses below overwrite the cursor fields.
        const PointF byName = cursor();

        draw();
        t.command("funkli");
        t.press(anchor.x, anchor.y);
        const OneShotSnap* parked = snapOfCode(snap.code);
        ASSERT_NE(parked, nullptr) << snap.code;
        t.command(parked->button.control);
        ASSERT_EQ(s.ui.parkedSnapCode, snap.code);
        t.press(click.x, click.y);
        ASSERT_EQ(t.rows(), 3) << snap.code;
        const PointF end = LineFields{s.objects[3]}.end();
        EXPECT_EQ(end, byName) << "the button " << parked->button.control << " runs the snap " << snap.code;
        // Each new end is compared with those gathered so far, which by the last snap covers all
        // pairs.
        for (PointF other : ends) EXPECT_NE(end, other) << snap.code << " gives a point of its own";
        ends.push_back(end);
        t.esc();
    }
}

TEST_F(SnapStage, BlankLineRunsFiveOfTheSnapsOnItsPoints) {
    line(100, 100, 400, 100), line(400, 100, 400, 400);
    t.command("funkli");
    t.press(50, 50);
    // The mode is entered with a line already begun, so the presses that follow move its start
    // instead of drawing.
    t.command("Command9");
    ASSERT_EQ(s.cmd.currentFunction, "Blank Line");
    t.command("Command5");
    t.press(240, 110);
    EXPECT_EQ(anchor(), (PointF{250, 100})) << "the midpoint as the start of the move";
    EXPECT_EQ(s.ui.parkedSnapCaption, "");

    t.command("Command4");
    // The two lines share the end (400, 100), which counts as their crossing.
    t.move(395, 110);
    t.press(395, 110);
    EXPECT_EQ(anchor(), (PointF{400, 100})) << "the crossing ends the move";
    EXPECT_EQ(s.cmd.step, 1);

    // The perpendicular and tangent snaps do not park here.
    t.command("Command3");
    EXPECT_EQ(s.ui.parkedSnapCode, "");
    // The button refuses to park in this mode, so the code is written directly to reach the press
    // with it.
    s.ui.parkedSnapCode = "sn"; // parked before the mode began
    t.press(300, 300);
    EXPECT_EQ(s.ui.parkedSnapCode, "") << "dropped unrun";
    EXPECT_EQ(s.cmd.step, 1);
}

} // namespace
