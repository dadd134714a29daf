// Trim and Break in the real main window, by control names: a line drawn
// into a circle, picked outside it and trimmed to it from the right-click
// Edits menu, the trim undone; then an arc picked and broken near its middle.
#include "core/plane.h"
#include "support/main_window.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace pel;

// An edit marks the old row Out and writes its result to new rows. Circle and line take rows 1 and
// 2, the trimmed piece 3, the arc 4 and its two parts 5 and 6, so the indexes below depend on the
// steps before them.
TEST(CuttingEditsWindow, TrimALineToACircleUndoThenBreakAnArc) {
    test::MainWindow w;
    AppState& s = w.s;
    // With ortho off the points count where they are pressed, which the arc further down needs:
    // (600, 400) to (650, 350) runs diagonally.
    w.click("Command8");
    ASSERT_EQ(w.find<QPushButton>("Command8")->text(), "Ortho/Off");

    w.click("funkc2");
    w.press(QPoint(400, 300));
    w.move(QPoint(460, 300));
    w.press(QPoint(460, 300));
    w.click("funkli");
    // The rim is 60 pixels from (400, 300), so the line at y 310 starts outside, crosses near x
    // 341 and ends inside at x 420.
    w.press(QPoint(250, 310));
    w.move(QPoint(420, 310));
    w.press(QPoint(420, 310));
    QTest::keyClick(w.pic1(), Qt::Key_Escape);
    ASSERT_EQ(s.objects.nextObjectIndex, 3);
    const DrawingObject circle = s.objects[1], line = s.objects[2];

    w.click("funkos");
    // Picked at x 300, left of the rim's nearest point at x 340: the picked side is the one the
    // trim keeps.
    w.press(QPoint(300, 311));
    ASSERT_EQ(s.objects[2].status, Status::Sel);
    w.chooseFromEditsMenu("editstrim");
    EXPECT_TRUE(w.caption().endsWith("Trim(Click near object to which to trim:)")) << w.caption().toStdString();
    w.press(QPoint(341, 306)); // on the circle beside the crossing

    ASSERT_EQ(s.objects.nextObjectIndex, 4);
    const DrawingObject& piece = s.objects[3];
    EXPECT_EQ(s.objects[2].status, Status::Out);
    EXPECT_EQ(s.objects[1].status, Status::On);
    EXPECT_EQ(piece.kind, Kind::Line);
    EXPECT_EQ(piece.x1, line.x1) << "the outer part is kept";
    EXPECT_EQ(piece.y1, line.y1);
    EXPECT_NEAR(distance({piece.x2, piece.y2}, {circle.x1, circle.y1}), circle.radius, circle.radius * 1e-5)
        << "the line now ends on the circle";
    EXPECT_LT(piece.x2, circle.x1) << "at the crossing on the line's own side";
    EXPECT_TRUE(w.caption().contains("Current Function: Object Select")) << w.caption().toStdString();

    // One undo reverses both status changes; row 3 stays in the table as Out, so the arc goes to
    // row 4.
    w.find<QAction>("undu")->trigger();
    EXPECT_EQ(s.objects[2].status, Status::On);
    EXPECT_EQ(s.objects[3].status, Status::Out);

    // An arc through three points, picked and broken near its middle.
    w.click("funka3");
    w.press(QPoint(600, 400));
    w.move(QPoint(650, 350));
    w.press(QPoint(650, 350));
    w.move(QPoint(700, 400));
    w.press(QPoint(700, 400));
    ASSERT_EQ(s.objects.nextObjectIndex, 5);
    ASSERT_EQ(s.objects[4].kind, Kind::Arc);
    const DrawingObject arc = s.objects[4];
    w.click("funkos");
    w.press(QPoint(650, 351));
    ASSERT_EQ(s.objects[4].status, Status::Sel);
    w.chooseFromEditsMenu("editsbreak");
    EXPECT_TRUE(w.caption().endsWith("Break(Enter first break point:)")) << w.caption().toStdString();
    w.press(QPoint(640, 352));
    EXPECT_TRUE(w.caption().endsWith("Break(Enter second break point:)")) << w.caption().toStdString();
    w.press(QPoint(662, 352));

    ASSERT_EQ(s.objects.nextObjectIndex, 7);
    EXPECT_EQ(s.objects[4].status, Status::Out);
    const DrawingObject &first = s.objects[5], &second = s.objects[6];
    for (const DrawingObject* p : {&first, &second}) {
        EXPECT_EQ(p->kind, Kind::Arc);
        EXPECT_EQ(p->status, Status::On);
        EXPECT_EQ(p->radius, arc.radius);
    }
    EXPECT_EQ(first.startAngle, arc.startAngle);
    EXPECT_EQ(second.endAngle, arc.endAngle);
    // The added full turn keeps the difference positive when the angles wrap past zero. Seen from
    // the arc's centre (650, 400), the break points lie 10 left and 12 right at a height of 48, a
    // gap of about 0.45.
    const double gap = std::fmod(second.startAngle - first.endAngle + 6.2831853, 6.2831853);
    EXPECT_GT(gap, 0.05) << "a gap between the two arcs";
    EXPECT_LT(gap, 1.0);
    EXPECT_EQ(s.cmd.step, 2);
    // Rows marked Out are checked too, so no replaced original may still count as selected.
    for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i) EXPECT_NE(s.objects[i].status, Status::Sel) << i;
}
