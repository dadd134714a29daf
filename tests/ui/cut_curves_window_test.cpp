// Break and Trim in the real main window, by control names, with the keys
// pressed as the window system delivers them: a door broken through a wall
// with a shorter line beside it, both taken by a window, and a half ellipse
// opened from a DXF file, broken and then trimmed where ezdxf draws it. The
// suite runs them under a window manager on a real display too.
#include "edits/ezdxf_curve.h"
#include "model/kinds/line.h"
#include "support/main_window.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

using namespace pel;

namespace {

struct CuttingWindow : test::MainWindow {
    CuttingWindow() {
        waitUntilMaximised();
        click("Command8");
        EXPECT_EQ(find<QPushButton>("Command8")->text(), "Ortho/Off");
    }
    // The pixel of the drawing area where a point of the drawing shows.
    QPoint pixelOf(PointF p) {
        const ScaleRect r = desktop.pic1.scale();
        return {static_cast<int>(std::lround((p.x - r.left) * desktop.pic1.pixelWidth() / r.width)),
                static_cast<int>(std::lround((p.y - r.top) * desktop.pic1.pixelHeight() / r.height))};
    }
    PointF pointOf(QPoint px) {
        const QPointF u = units(px);
        return {static_cast<float>(u.x()), static_cast<float>(u.y())};
    }
    // Esc pressed into the main window, which hands it to its focused control.
    void esc() { QTest::keyClick(window.windowHandle(), Qt::Key_Escape); }
    void line(QPoint from, QPoint to) {
        click("funkli");
        press(from);
        move(to);
        press(to);
        esc();
    }
};

} // namespace

TEST(UnderAWindowManager, BreakTakesADoorOutOfTheWallAndLeavesTheShorterLineBesideItWhole) {
    CuttingWindow w;
    AppState& s = w.s;
    w.line({300, 400}, {500, 400});
    w.line({300, 450}, {700, 450});
    ASSERT_EQ(s.objects.nextObjectIndex, 3);
    const DrawingObject shorter = s.objects[1], wall = s.objects[2];

    w.click("funkws");
    w.press({280, 380});
    w.press({720, 470});
    ASSERT_EQ(s.objects[1].status, Status::Sel);
    ASSERT_EQ(s.objects[2].status, Status::Sel);
    w.chooseFromEditsMenu("editsbreak");
    EXPECT_TRUE(w.caption().endsWith("Break(Enter first break point:)")) << w.caption().toStdString();
    w.press({600, 430});
    w.press({640, 470});

    ASSERT_EQ(s.objects.nextObjectIndex, 5);
    EXPECT_EQ(s.objects[1], shorter) << "the shorter line as it was, deselected";
    EXPECT_EQ(s.objects[2].status, Status::Out);
    const LineFields before{std::as_const(s.objects[3])}, after{std::as_const(s.objects[4])}, was{wall};
    const float door = w.pointOf({600, 0}).x, doorEnd = w.pointOf({640, 0}).x;
    EXPECT_EQ(before.start().x, was.start().x);
    EXPECT_NEAR(before.end().x, door, 1e-3);
    EXPECT_NEAR(after.start().x, doorEnd, 1e-3);
    EXPECT_EQ(after.end().x, was.end().x);
    for (const DrawingObject* piece : {&s.objects[3], &s.objects[4]}) {
        EXPECT_EQ(LineFields{*piece}.start().y, was.start().y);
        EXPECT_EQ(LineFields{*piece}.end().y, was.start().y);
    }
    // Back in Window Select, which asks for its window.
    EXPECT_TRUE(w.caption().endsWith("Window Select(Place window around objects:)")) << w.caption().toStdString();

    w.find<QAction>("undu")->trigger();
    EXPECT_EQ(s.objects[2].status, Status::On);
    EXPECT_EQ(s.objects[3].status, Status::Out);
}

TEST(UnderAWindowManager, AHalfEllipseFromADxfFileIsBrokenAndTrimmedWhereEzdxfDrawsIt) {
    CuttingWindow w;
    AppState& s = w.s;
    const std::filesystem::path dir = w.dir.path().toStdString();
    const std::optional<test::Curve> drawn = test::writeHalfEllipse(dir);
    if (!drawn) GTEST_SKIP() << "python3-ezdxf is not installed";
    const test::Curve& curve = *drawn;
    test::answerNextFileDialog(w.dir.filePath(QStringLiteral("half_ellipse.dxf")));
    w.choose("fildxf1");
    const int32_t opened = s.objects.nextObjectIndex;
    ASSERT_EQ(s.objects[1].text, "Beginhatch");

    // Picked, and broken between two points a little above its top.
    w.click("funkos");
    w.press(w.pixelOf(test::Curve::at(90)));
    ASSERT_EQ(s.objects[1].status, Status::Sel);
    w.chooseFromEditsMenu("editsbreak");
    const QPoint b1 = w.pixelOf(test::Curve::at(60)) - QPoint(0, 3),
                 b2 = w.pixelOf(test::Curve::at(120)) - QPoint(0, 3);
    w.press(b1);
    w.press(b2);
    for (int32_t i = 1; i < opened; ++i)
        EXPECT_TRUE(s.objects[i].kind != Kind::Line || s.objects[i].status == Status::Out) << i;
    std::vector<std::vector<PointF>> runs = test::runsFrom(s, opened);
    ASSERT_EQ(runs.size(), 2u);
    test::expectAlong(curve, runs[0], curve.path.front(), curve.nearest(w.pointOf(b1)).second);
    test::expectAlong(curve, runs[1], curve.nearest(w.pointOf(b2)).second, curve.path.back());

    // A boundary across the first piece, which is picked below it and
    // trimmed at its crossing.
    const PointF low = test::Curve::at(20), high = test::Curve::at(50);
    const int boundaryY = (w.pixelOf(low).y() + w.pixelOf(high).y()) / 2;
    const int left = w.pixelOf(test::Curve::at(90)).x(), right = w.pixelOf(test::Curve::at(0)).x() + 10;
    w.line({left, boundaryY}, {right, boundaryY});
    const int32_t boundary = s.objects.nextObjectIndex - 1;
    const float level = LineFields{s.objects[boundary]}.start().y;
    w.click("funkos");
    w.press(w.pixelOf(curve.nearest(low).second));
    w.chooseFromEditsMenu("editstrim");
    const PointF crossing = curve.crossing(level, test::Curve::at(35).x);
    w.press({w.pixelOf(crossing).x() + 2, boundaryY});

    EXPECT_EQ(s.objects[boundary].status, Status::On) << "the boundary stays";
    runs = test::runsFrom(s, boundary + 1);
    ASSERT_EQ(runs.size(), 1u);
    test::expectAlong(curve, runs[0], curve.path.front(), crossing);
    EXPECT_NEAR(runs[0].back().y, level, 1e-3) << "the cut on the boundary";
    EXPECT_EQ(test::runsFrom(s, opened).size(), 3u) << "the second piece of the break as it was, and the boundary";
}
