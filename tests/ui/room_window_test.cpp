// Room asked in the real main window, by control names: a line refused by a
// full drawing leaves no undo step behind, and a delete too large for the
// undo ring is made only once the user says Yes.
#include "model/object_table.h"
#include "support/main_window.h"

#include <QAction>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace pel;

namespace {

void drawLine(test::MainWindow& w, int y) {
    w.press(QPoint(100, y));
    w.move(QPoint(300, y));
    w.press(QPoint(300, y));
}

} // namespace

TEST(RoomWindow, AFullDrawingRefusesALineAndLeavesNoUndoStep) {
    test::MainWindow w;
    w.click("funkli");
    drawLine(w, 100);
    QTest::keyClick(w.pic1(), Qt::Key_Escape);
    ASSERT_EQ(w.s.objects.nextObjectIndex, 2);

    // Every row up to the table's end taken; none of them is drawn.
    w.s.objects.nextObjectIndex = ObjectTable::MaxObjects + 1;
    const int32_t group = w.s.undo.undoGroup;
    QString seen;
    test::answerNextMessageBox(QMessageBox::Ok, &seen);
    w.click("funkli");
    drawLine(w, 300);
    EXPECT_EQ(seen, DrawingFullMessage);
    EXPECT_EQ(w.s.objects.nextObjectIndex, ObjectTable::MaxObjects + 1);
    EXPECT_EQ(w.s.undo.undoGroup, group);
    QTest::keyClick(w.pic1(), Qt::Key_Escape);

    // Undo takes back the line drawn before the refused one.
    w.find<QAction>("undu")->trigger();
    EXPECT_EQ(w.s.objects[1].status, Status::Out);
}

TEST(RoomWindow, ADeleteTooLargeForTheUndoRingIsMadeOnlyWhenTheUserSaysYes) {
    test::MainWindow w;
    AppState& s = w.s;
    const int32_t selected = UndoRing::Size + 1;
    for (int32_t i = 0; i < selected; ++i) {
        DrawingObject& o = newRow(s);
        o.kind = Kind::Line;
        o.status = Status::Sel;
        o.x1 = o.x2 = static_cast<float>(i % 1000);
        o.y2 = 50;
        s.objects.nextObjectIndex += 1;
    }
    const int32_t group = s.undo.undoGroup;

    QString seen;
    test::answerNextMessageBox(QMessageBox::No, &seen);
    w.chooseFromEditsMenu("editsdelete");
    EXPECT_EQ(seen, QString::fromStdString(UndoRingFullQuestion));
    for (int32_t r = 1; r <= selected; ++r) ASSERT_EQ(s.objects[r].status, Status::Sel) << r;
    EXPECT_EQ(s.undo.undoGroup, group) << "a declined delete is no undo step";

    seen.clear();
    test::answerNextMessageBox(QMessageBox::Yes, &seen);
    w.chooseFromEditsMenu("editsdelete");
    EXPECT_EQ(seen, QString::fromStdString(UndoRingFullQuestion));
    for (int32_t r = 1; r <= selected; ++r) ASSERT_EQ(s.objects[r].status, Status::Out) << r;
    EXPECT_EQ(s.undo.undoGroup, group + 1);
}
