// Ellipse: the stored axes and ratio, ortho forced along the axis from the
// second point, and the user's ortho angle and Ortho button given back at the
// commit and at every cancel.
#include "core/undo.h"
#include "drafting.h"
#include "geometry/function_memory.h"
#include "model/angles.h"

#include <gtest/gtest.h>

using namespace pel;
using test::SurfaceCall;

namespace {

// The user's ortho: off, at 30 degrees.
void userOrthoOffAt30(test::Drafting& t) {
    t.ortho(false);
    t.s.routines.events.boxClick(t.s, "angle");
    t.typeInBox("angle", "30\r");
}

} // namespace

TEST(Ellipse, AxisEndCentreAndRatioWithOrthoAlongTheAxisUntilTheCommit) {
    struct Case {
        PointF third;
        float ratio;
    };
    for (const Case& k : {Case{{50, -30}, 0.6f}, Case{{50, -80}, 1.6f}}) {
        test::Drafting t;
        AppState& s = t.s;
        userOrthoOffAt30(t);
        const double user = s.settings.orthoAngle;
        t.command("funkel");
        EXPECT_EQ(s.cmd.stepPrompt, "(Enter beginning point of first axis:)");
        t.press(0, 0);
        EXPECT_EQ(s.cmd.stepPrompt, "(Enter ending point of first axis:)");
        t.press(100, 0);
        EXPECT_EQ(s.cmd.stepPrompt, "(Enter ending point of second axis:)");
        EXPECT_EQ(s.ui.orthoCaption, "Ortho/On");
        EXPECT_EQ(s.settings.orthoAngle, 0) << "along the axis";
        EXPECT_EQ(s.ui.angle, "030.000") << "the box keeps the user's angle";
        EXPECT_EQ(s.cmd.anchorX, 50) << "from here on measured from the centre";

        // The pointer is held across the axis: the cross of both axes.
        t.pic.clear();
        t.move(k.third.x + 3, k.third.y);
        const auto lines = t.pic.lines();
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0].x1, 0);
        EXPECT_EQ(lines[0].x2, 100);
        EXPECT_EQ(lines[1].x2, 50) << "squared across the axis";
        EXPECT_EQ(lines[2].y2, -lines[1].y2) << "and its mirror image";
        t.move(k.third.x, k.third.y);
        t.press(k.third.x, k.third.y);

        ASSERT_EQ(t.rows(), 1);
        const DrawingObject& o = t.row(1);
        EXPECT_EQ(o.kind, Kind::Ellipse);
        EXPECT_EQ(o.x1, 100);
        EXPECT_EQ(o.y1, 0);
        EXPECT_EQ(o.x2, 50);
        EXPECT_EQ(o.y2, 0);
        EXPECT_NEAR(o.x3, k.ratio, 1e-4);
        EXPECT_EQ(s.ui.orthoCaption, "Ortho/Off");
        EXPECT_EQ(s.settings.orthoAngle, user);
        EXPECT_EQ(s.cmd.step, 0);
        EXPECT_EQ(s.cmd.currentFunction, "Ellipse");
        EXPECT_EQ(s.undo.undoGroup, 1);
        undo(s);
        EXPECT_EQ(o.status, Status::Out);
    }
}

TEST(Ellipse, ADiagonalAxisBecomesTheOrthoAngle) {
    test::Drafting t;
    t.ortho(false);
    t.command("funkel");
    t.press(0, 0);
    t.press(100, -100);
    EXPECT_DOUBLE_EQ(t.s.settings.orthoAngle, std::atan(1.0));
    EXPECT_EQ(geometryMemory(t.s).ellipse.centre.x, 50);
    EXPECT_EQ(geometryMemory(t.s).ellipse.centre.y, -50);
}

TEST(Ellipse, ACancelGivesOrthoBackAnotherButtonLeavesItUntilTheNextEsc) {
    test::Drafting t;
    AppState& s = t.s;
    userOrthoOffAt30(t);
    const double user = s.settings.orthoAngle;

    t.command("funkel");
    t.press(0, 0);
    t.press(0, -100);
    t.esc();
    EXPECT_EQ(t.rows(), 0);
    EXPECT_EQ(s.ui.orthoCaption, "Ortho/Off");
    EXPECT_EQ(s.settings.orthoAngle, user);

    t.command("funkel");
    t.press(0, 0);
    t.press(0, -100);
    t.command("funkli");
    EXPECT_EQ(s.ui.orthoCaption, "Ortho/On") << "Line runs with the axis";
    EXPECT_EQ(s.settings.orthoAngle, HalfPi);
    t.press(0, 0);
    t.esc();
    EXPECT_EQ(s.ui.orthoCaption, "Ortho/Off") << "until the next Esc";
    EXPECT_EQ(s.settings.orthoAngle, user);

    // An ellipse left at its third point and a new one started: the new
    // one still gives the user's state back, not the first one's axis.
    t.command("funkel");
    t.press(0, 0);
    t.press(0, -100);
    t.command("funkel");
    t.press(0, 0);
    t.press(100, 0);
    t.esc();
    EXPECT_EQ(s.ui.orthoCaption, "Ortho/Off");
    EXPECT_EQ(s.settings.orthoAngle, user);
}
