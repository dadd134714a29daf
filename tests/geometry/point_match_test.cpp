// Point, and the ortho angle or text rotation taken from a clicked match
// line: the folding into the four ortho directions, the boxes' texts, and the
// base function resumed.
#include "core/undo.h"
#include "drafting.h"
#include "model/angles.h"

#include <gtest/gtest.h>

using namespace pel;
using test::SurfaceCall;

// Point has a single step, so each press finishes a point and leaves the function ready for the
// next one. With a group for each point, one undo takes back the third and leaves the second.
TEST(Point, EveryClickAddsAPointInItsOwnUndoGroup) {
    test::Drafting t;
    AppState& s = t.s;
    s.ui.settsColour = Colour::Yellow;
    t.command("funkpt");
    EXPECT_EQ(s.cmd.stepPrompt, "(Enter point:)");
    for (int i = 1; i <= 3; ++i) t.press(10.0f * i, -5.0f * i);
    ASSERT_EQ(t.rows(), 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(t.row(i).kind, Kind::Point);
        EXPECT_EQ(t.row(i).x1, 10.0f * i);
        EXPECT_EQ(t.row(i).y1, -5.0f * i);
    }
    EXPECT_EQ(s.cmd.step, 0);
    EXPECT_EQ(s.cmd.stepPrompt, "(Enter point:)");
    const auto points = t.pic.of(SurfaceCall::Point);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[2].colour, Colour::Yellow);
    EXPECT_EQ(s.platform.pic1->foreColor(), Colour::White) << "the pen goes back to the rubber band's";
    undo(s);
    EXPECT_EQ(t.row(2).status, Status::On);
    EXPECT_EQ(t.row(3).status, Status::Out);
}

// The angle is measured counter-clockwise on the screen, from the first point to the second, and
// then loses whole quarter turns. 100 degrees becomes 10, 200 becomes 20 and 350 becomes 80.
// Within the first quarter, 45.0000004 also loses 90 and becomes -44.9999996, while 30 stays as it
// is.
TEST(OrthoAngleMatch, TheLinesDirectionFoldedIntoTheOrthoQuarter) {
    struct Case {
        PointF end;
        const char* box;
        double folded; // degrees
    };
    const Case cases[] = {
        // 86.6 in single precision is not quite 30 degrees from (0, 0).
        {{86.6f, -50}, "030.001", 30.00073},      {{-17.36482f, -98.48078f}, "010.000", 10}, // 100 degrees
        {{-93.96926f, 34.20201f}, "020.000", 20},                                            // 200 degrees
        {{98.48078f, 17.36482f}, "080.000", 80},                                             // 350 degrees, not -10
        {{10, -10}, "-045.000", -44.9999996}, // 45.0000004 before folding
        {{10, 10}, "045.000", 45.0000023},    // 315 degrees
        {{-10, 0}, "000.000", 0.0000042},     // 180 degrees
        {{0, -10}, "000.000", -0.00000077},   // straight up: a hair below 90, no "-000.000"
    };
    for (const Case& k : cases) {
        test::Drafting t;
        AppState& s = t.s;
        // The match is started over 2pt. Circle and not over Line, so the checks below show that
        // the function in use comes back, not a fixed one.
        t.command("funkc2");
        t.typeInBox("angle", "m");
        EXPECT_EQ(s.cmd.currentFunction, "Ortho Angle Match");
        EXPECT_EQ(s.cmd.baseFunction, "2pt. Circle");
        EXPECT_EQ(s.cmd.stepPrompt, "(Enter beginning point of match line:)");
        t.press(0, 0);
        EXPECT_EQ(s.cmd.stepPrompt, "(Enter ending point of match line:)");
        t.press(k.end.x, k.end.y);
        EXPECT_EQ(s.ui.angle, k.box) << k.box;
        // The ortho angle is kept in radians, so it is converted before it is compared. The box
        // shows the same angle in degrees with three decimals.
        EXPECT_NEAR(s.settings.orthoAngle * DegreesPerRadian, k.folded, 1e-5) << k.box;
        EXPECT_EQ(s.settings.defaultOrthoAngle, s.settings.orthoAngle) << "later cancels keep the match";
        EXPECT_EQ(s.cmd.currentFunction, "2pt. Circle") << "the base function resumes";
        EXPECT_EQ(s.cmd.step, 0);
        EXPECT_EQ(t.rows(), 0);
    }
}

// The capital letter works like the small one of the other tests. Unlike the ortho angle, the text
// rotation keeps the full circle: straight down stays 270 degrees, where folding would give 0.
TEST(TextRotationMatch, TheKeyMInTheRotationBoxTakesTheLinesDirectionUnfolded) {
    test::Drafting t;
    AppState& s = t.s;
    t.typeInBox("textrot", "M");
    EXPECT_EQ(s.ui.textrot, "000.000") << "the letter is not typed into the box";
    EXPECT_EQ(s.cmd.currentFunction, "Text Rotation Match");
    EXPECT_EQ(s.cmd.baseFunction, "Line");
    EXPECT_EQ(s.ui.focus, Focus::Pic1);
    t.press(0, 0);
    // Cleared after the first press, so that the one line counted below is the one the move draws.
    t.pic.clear();
    t.move(0, 7);
    ASSERT_EQ(t.pic.lines().size(), 1u) << "the rubber match line";
    EXPECT_EQ(t.pic.lines()[0].y2, 7);
    t.press(0, 10); // straight down
    // The text rotation is kept in degrees, so it is compared without the conversion the ortho
    // angle needs.
    EXPECT_NEAR(s.settings.textRotation, 270.0000034, 1e-7);
    EXPECT_EQ(s.ui.textrot, "270.000");
    EXPECT_EQ(s.ui.angle, "000.000") << "the ortho angle is not touched";
    EXPECT_EQ(s.settings.orthoAngle, 0);
    EXPECT_EQ(s.cmd.currentFunction, "Line");
}

// Two equal points give no direction. The match then ends as if it were done, with the base
// function resumed and the angle left alone, and Esc after the first point does the same.
TEST(AngleMatch, ASecondClickOnTheFirstPointOrEscChangesNothing) {
    test::Drafting t;
    AppState& s = t.s;
    t.typeInBox("angle", "m");
    t.press(20, 20);
    t.press(20, 20);
    EXPECT_EQ(s.cmd.currentFunction, "Line");
    t.typeInBox("textrot", "m");
    t.press(20, 20);
    t.esc();
    EXPECT_EQ(s.cmd.currentFunction, "Line");
    EXPECT_EQ(s.ui.textrot, "000.000");
    EXPECT_EQ(s.settings.orthoAngle, 0);
    EXPECT_EQ(s.settings.textRotation, 0);
}
