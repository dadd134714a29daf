// The transform edits in the real main window, by control names: lines drawn
// with LI, two picked with OS and moved from the right-click Edits menu, the
// move undone, then an angle measured from the Utilities menu.
#include "support/main_window.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

using namespace pel;

// The steps share one drawing and build on each other's rows: the lines take rows 1 to 3, the move
// puts rows 1 and 2 out and appends 4 and 5, and the undo swaps those statuses while the row
// numbers stay as they were.
TEST(EditsWindow, MoveTwoPickedLinesUndoThenMeasureAnAngle) {
    test::MainWindow w;
    // The move below goes 60 px across and 40 px down, a slanted step that needs Ortho off.
    w.click("Command8");
    ASSERT_EQ(w.find<QPushButton>("Command8")->text(), "Ortho/Off");

    w.click("funkli");
    const int ys[] = {100, 200, 300};
    for (int y : ys) {
        w.press(QPoint(100, y)), w.move(QPoint(300, y)), w.press(QPoint(300, y));
        // Esc ends this line so that the next press starts a new one instead of going on from its
        // end; Line itself keeps running.
        QTest::keyClick(w.pic1(), Qt::Key_Escape);
    }
    ASSERT_EQ(w.s.objects.nextObjectIndex, 4);
    const DrawingObject first = w.s.objects[1], second = w.s.objects[2], third = w.s.objects[3];

    w.click("funkos");
    w.press(QPoint(200, 101));
    w.press(QPoint(200, 201));
    ASSERT_EQ(w.s.objects[1].status, Status::Sel);
    ASSERT_EQ(w.s.objects[2].status, Status::Sel);

    w.press(QPoint(400, 400), Qt::RightButton);
    QMenu* edits = w.window.editsMenu();
    ASSERT_TRUE(edits->isVisible());
    auto* move = w.find<QAction>("editsmove");
    ASSERT_TRUE(move->isEnabled());
    move->trigger();
    // Triggering the action from code does not close the pop-up, so it is hidden by hand.
    edits->hide();
    EXPECT_TRUE(w.caption().endsWith("Current Function: Move(Enter reference point:)"));

    const QPoint base(500, 500), to(560, 540);
    w.press(base);
    w.move(to);
    w.press(to);
    const QPointF b = w.units(base), t = w.units(to);
    // Both points are narrowed to float before subtracting, since the checks below are exact and a
    // difference taken in double could round otherwise.
    const float dx = static_cast<float>(t.x()) - static_cast<float>(b.x());
    const float dy = static_cast<float>(t.y()) - static_cast<float>(b.y());
    ASSERT_EQ(w.s.objects.nextObjectIndex, 6);
    EXPECT_EQ(w.s.objects[1].status, Status::Out);
    EXPECT_EQ(w.s.objects[2].status, Status::Out);
    EXPECT_EQ(w.s.objects[3].status, Status::On) << "the third line stays";
    EXPECT_EQ(w.s.objects[3].x1, third.x1);
    EXPECT_EQ(w.s.objects[4].x1, first.x1 + dx);
    EXPECT_EQ(w.s.objects[4].y1, first.y1 + dy);
    EXPECT_EQ(w.s.objects[5].y2, second.y2 + dy);
    for (int32_t i = 1; i < 6; ++i) EXPECT_NE(w.s.objects[i].status, Status::Sel) << i;
    EXPECT_TRUE(w.caption().contains("Current Function: Object Select")) << w.caption().toStdString();

    w.find<QAction>("undu")->trigger();
    EXPECT_EQ(w.s.objects[1].status, Status::On);
    EXPECT_EQ(w.s.objects[2].status, Status::On);
    EXPECT_EQ(w.s.objects[4].status, Status::Out);
    EXPECT_EQ(w.s.objects[5].status, Status::Out);

    auto* measure = w.find<QAction>("ut9");
    ASSERT_TRUE(measure->isEnabled());
    measure->trigger();
    // The corner comes first, then a point to its right and one straight above it, hence 90; with
    // the second point as the corner it would be 45.
    w.press(QPoint(600, 600));
    w.press(QPoint(700, 600));
    w.press(QPoint(600, 500));
    // The decimal separator is the user's regional one.
    const std::string expected = "Angle = 90" + w.s.platform.decimalSeparator + "000\xC2\xB0";
    EXPECT_EQ(w.find<QLineEdit>("entry")->text(), QString::fromStdString(expected));
}
