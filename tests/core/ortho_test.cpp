// The ortho constraint: directions with the program's own angle constants,
// the sectors with their borders, the projection, the Ortho button and the
// ortho angle box as a user types into it.
#include "core/dispatch.h"
#include "core/ortho.h"
#include "model/modes.h"
#include "support/scenario.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace pel;

namespace {

// Checks how ortho turns a free cursor direction into one of four directions at right angles.
// directionAngle leaves the angle between two points in s.cmd.cursorAngle, orthoClassify compares
// it with the ortho angle and sets s.cmd.orthoSector, and orthoSquare and orthoProject place a
// point by that sector, so a test either calls them in this order or sets the earlier result by
// hand. The button and box tests send events through a Scenario and look at the settings, captions
// and focus left behind. Angles are radians, counted counter-clockwise from the right.
constexpr double Deg = 57.29578;

struct DirectionCase {
    float bx, by;
    double angle;
};

} // namespace

TEST(Ortho, DirectionAngleUsesTheWrittenConstantsInEveryCase) {
    test::TestApp app;
    AppState& s = app.s;
    // Each diagonal below has equal steps in x and y, so this one arc tangent serves all four
    // quadrants.
    const double q = std::atan(1.0);
    const DirectionCase cases[] = {
        {10, -10, q},              // up and right (y grows downward)
        {0, -10, 1.5707963},       // straight up
        {-10, -10, 3.1415927 - q}, // up and left
        {-10, 0, 3.1415927},       // left
        {-10, 10, q + 3.1415927},  // down and left
        {0, 10, 4.712389},         // straight down
        {10, 10, 6.2831853 - q},   // down and right
        {10, 0, 0},                // right
    };
    for (const DirectionCase& c : cases) {
        // 25 radians lies outside a single turn, so a case that failed to write the angle could
        // not pass by chance.
        s.cmd.cursorAngle = 25.0;
        directionAngle(s, {0, 0}, {c.bx, c.by});
        // The comparison is exact: a more precise pi in place of 3.1415927 would already fail it.
        EXPECT_EQ(s.cmd.cursorAngle, c.angle) << c.bx << "," << c.by;
    }
    s.cmd.cursorAngle = 25.0;
    directionAngle(s, {3, 4}, {3, 4});
    EXPECT_EQ(s.cmd.cursorAngle, 25.0) << "two equal points keep the previous direction";
}

TEST(Ortho, SectorsFollowTheAlgorithmAtTheirBorders) {
    test::TestApp app;
    AppState& s = app.s;
    struct Case {
        float bx, by;
        int16_t sector;
    } cases[] = {
        {10, -10, 1},  // exactly 45 degrees: 0.78539816 is within 0.7853982
        {-10, -10, 3}, // exactly 135 degrees: 2.35619454 lies above 2.3561945
        {-10, 10, 4},  // exactly 225 degrees: above 3.9269908
        {10, 10, 4},   // exactly 315 degrees: 5.49778714 is within 5.4977872
        {10, 0, 1},    {0, -10, 2}, {-10, 0, 3}, {0, 10, 4}, {10, 1, 1},
    };
    // The point (10, 1) lies slightly below the right axis, at about 6.18 radians. That is past
    // the last border at 5.4977872, so it belongs to sector 1 again.
    for (const Case& c : cases) {
        s.cmd.orthoSector = 0;
        directionAngle(s, {0, 0}, {c.bx, c.by});
        orthoClassify(s);
        EXPECT_EQ(s.cmd.orthoSector, c.sector) << c.bx << "," << c.by;
    }
}

TEST(Ortho, CursorHundredDegreesOffAThirtyDegreeAxisSquaresToOneHundredTwenty) {
    test::TestApp app;
    AppState& s = app.s;
    // With the axis at 30 degrees the cursor at 100 is 70 degrees off it, between the borders at
    // 45 and 135. That makes sector 2, whose direction is 30 + 90 = 120 degrees.
    s.settings.orthoAngle = 30 / Deg;
    const double a = 100 / Deg;
    const PointF f{50, 60};
    const PointF p{static_cast<float>(50 + 100 * std::cos(a)), static_cast<float>(60 - 100 * std::sin(a))};
    directionAngle(s, f, p);
    orthoClassify(s);
    EXPECT_EQ(s.cmd.orthoSector, 2);
    const PointF q = orthoSquare(s, f, p);
    // Squaring turns the cursor about f and keeps its distance. A perpendicular projection onto
    // the 120 degree line would give only about 94.
    EXPECT_NEAR(std::hypot(q.x - f.x, q.y - f.y), 100.0, 1e-3) << "as far from f as the cursor";
    EXPECT_NEAR(q.x, 50 + 100 * std::cos(120 / Deg), 1e-3);
    EXPECT_NEAR(q.y, 60 - 100 * std::sin(120 / Deg), 1e-3);
}

TEST(Ortho, ARelativeAngleStillNegativeLeavesTheSector) {
    test::TestApp app;
    AppState& s = app.s;
    s.settings.orthoAngle = 6.3; // beyond a turn, as no typed angle gives
    // 0 - 6.3 is negative, and a whole turn added still leaves about -0.017, so no sector fits.
    // The 3 set beforehand shows that nothing was written.
    s.cmd.cursorAngle = 0;
    s.cmd.orthoSector = 3;
    orthoClassify(s);
    EXPECT_EQ(s.cmd.orthoSector, 3);
}

TEST(Ortho, ProjectionGoesAlongTheSectorAndSectorZeroAlongTheAxis) {
    test::TestApp app;
    AppState& s = app.s;
    s.settings.orthoAngle = 0;
    struct Case {
        int16_t sector;
        float x, y;
    } cases[] = {{0, 110, 20}, {1, 110, 20}, {2, 100, 10}, {3, 90, 20}, {4, 100, 30}};
    // The third argument is the distance from the given point: 10 to the right, up, left and down
    // for sectors 1 to 4. Sector 0 gives the same point as sector 1.
    for (const Case& c : cases) {
        s.cmd.orthoSector = c.sector;
        const PointF p = orthoProject(s, {100, 20}, 10);
        EXPECT_EQ(p.x, c.x) << c.sector;
        EXPECT_EQ(p.y, c.y) << c.sector;
    }
}

TEST(OrthoButton, TogglesTheModeItsCaptionAndTheUsersChoiceWhichEveryCancelRestores) {
    test::Scenario t;
    AppState& s = t.s;
    t.command("Command8");
    EXPECT_FALSE(s.cmd.ortho);
    EXPECT_EQ(s.ui.orthoCaption, "Ortho/Off");
    EXPECT_FALSE(s.settings.orthoChosen);
    EXPECT_EQ(s.ui.focus, Focus::Pic1);
    t.command("Command8");
    EXPECT_TRUE(s.cmd.ortho);
    EXPECT_EQ(s.ui.orthoCaption, "Ortho/On");
    EXPECT_TRUE(s.settings.orthoChosen);

    // A function that turns ortho on for itself is undone by the cancel.
    setOrtho(s, false);
    s.settings.orthoAngle = 1.0;
    // Escape has two things to put back here: the mode from orthoChosen, which is still true, and
    // the angle from defaultOrthoAngle.
    t.esc();
    EXPECT_TRUE(s.cmd.ortho);
    EXPECT_EQ(s.ui.orthoCaption, "Ortho/On");
    EXPECT_EQ(s.settings.orthoAngle, s.settings.defaultOrthoAngle);
}

TEST(AngleBox, TypedAnglesAreStoredAndShownAsTheBoxPromises) {
    struct Case {
        const char* typed;
        double degrees; // stored; NAN: the previous angle stays
        const char* shown;
        int16_t commaMetric;
    } cases[] = {
        {"45\r", 45, "045.000", 0},
        {"30'30\r", 30.5, "030.500", 0},
        {"10'30\"15\r", 10 + 30.0 / 60 + 15.0 / 3600, "010.504", 0},
        {"-30\r", 330, "330.000", 0},
        {"-500\r", -140, "-140.000", 0},
        {"400\r", NAN, "000.000", 0},
        {"-800\r", NAN, "000.000", 0},
        {"12,5\r", 12.5, "012.500", 0},
        {"12,5\r", 12.5, "012,500", 1},
        {"4x5\r", 45, "045.000", 0},    // letters are not taken
        {"4\b7\r", 7, "007.000", 0},    // backspace edits
        {"1.2.3\r", 0, "000.000", 0},   // a part that does not read counts as 0
        {"30\"", NAN, "000.000", 0},    // not ended by Enter: discarded
        {"1e309\r", NAN, "000.000", 0}, // no exponent: 1309 is out of range
    };
    // A negative entry gets one turn added, and only one: -30 becomes 330, but -500 becomes -140.
    // A comma is read as the decimal sign under either setting of commaMetric, which only decides
    // the sign shown.
    for (const Case& c : cases) {
        // A new scenario for each case makes the previous angle 0, which is what the NAN rows
        // expect to find.
        test::Scenario t;
        AppState& s = t.s;
        s.settings.commaMetric = c.commaMetric;
        s.routines.events.boxClick(s, "angle");
        EXPECT_EQ(s.ui.angle, "");
        t.typeInBox("angle", c.typed);
        // The text is compared only after the focus is lost, since that is when an entry without
        // Enter gives way to the stored angle.
        s.routines.events.boxLostFocus(s, "angle");
        const double expected = std::isnan(c.degrees) ? 0.0 : c.degrees / Deg;
        EXPECT_EQ(s.settings.orthoAngle, expected) << c.typed;
        // The default must follow the typed angle, because a cancel copies it back over
        // orthoAngle.
        EXPECT_EQ(s.settings.defaultOrthoAngle, expected) << c.typed;
        EXPECT_EQ(s.ui.angle, c.shown) << c.typed;
    }
}

TEST(AngleBox, AnAngleTooLargeToHoldIsOutOfRangeNotZero) {
    // 38 nines still fit a float, while 400 nines exceed even a double. The limit must hold for
    // both, also in the minutes part and behind a minus sign.
    for (const std::string& typed :
         {std::string(38, '9'), std::string(400, '9'), "30'" + std::string(400, '9'), "-" + std::string(400, '9')}) {
        test::Scenario t;
        AppState& s = t.s;
        // A start value other than 0 tells a rejected entry from one that was read as 0.
        s.settings.orthoAngle = s.settings.defaultOrthoAngle = 0.5;
        s.routines.events.boxClick(s, "angle");
        t.typeInBox("angle", typed + "\r");
        EXPECT_EQ(s.settings.orthoAngle, 0.5) << typed.size();
        EXPECT_EQ(s.settings.defaultOrthoAngle, 0.5) << typed.size();
        EXPECT_EQ(s.ui.focus, Focus::Pic1);
    }
    EXPECT_EQ(readDegreesMinutesSeconds(std::string(400, '9')), std::nullopt);
    // The 0.5 is in degrees: 0 for the unreadable part plus 30 / 60.
    EXPECT_EQ(readDegreesMinutesSeconds("abc'30"), 0.5) << "a part that is no number still counts as 0";
}

TEST(AngleBox, EnterOnAnEmptyBoxOnlyGivesTheDrawingAreaTheFocus) {
    test::Scenario t;
    AppState& s = t.s;
    s.settings.orthoAngle = s.settings.defaultOrthoAngle = 0.5;
    s.routines.events.boxClick(s, "angle");
    // Clearing the focus first proves that Enter itself moves it to the drawing area.
    s.ui.focus = Focus::None;
    t.typeInBox("angle", "\r");
    EXPECT_EQ(s.ui.focus, Focus::Pic1);
    EXPECT_EQ(s.settings.orthoAngle, 0.5);
}

TEST(AngleBox, MStartsOrthoAngleMatchAndKeepsTheBaseFunction) {
    test::Scenario t;
    AppState& s = t.s;
    t.press(5, 5); // Line at step 1
    s.ui.focus = Focus::None;
    s.routines.events.boxClick(s, "angle");
    // Forgetting the earlier drawing calls ties the FromBacking call below to the typed m.
    t.pic.clear();
    t.typeInBox("angle", "m");
    EXPECT_EQ(s.cmd.currentFunction, "Ortho Angle Match");
    EXPECT_EQ(s.cmd.baseFunction, "Line");
    EXPECT_EQ(s.cmd.step, 0);
    EXPECT_TRUE(t.pic.has(test::SurfaceCall::FromBacking));
    EXPECT_EQ(s.cmd.stepPrompt, "(Enter beginning point of match line:)");
    EXPECT_EQ(s.ui.focus, Focus::Pic1);
    // The click had emptied the box and m stored no angle, so losing the focus brings back the old
    // one.
    s.routines.events.boxLostFocus(s, "angle");
    EXPECT_EQ(s.ui.angle, "000.000");
}

TEST(AngleBox, OtherBoxesAreNotTakenByTheAngleHandlers) {
    test::Scenario t;
    AppState& s = t.s;
    // The same key starts the angle match from the angle box; from another box it must leave Line
    // running.
    int k = 'm';
    s.routines.events.boxKeyPress(s, "snapper", k);
    EXPECT_EQ(s.cmd.currentFunction, "Line");
}
