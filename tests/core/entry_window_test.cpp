// The entry box of the real main window, offscreen: keys typed in the
// drawing area move into the box, the box's own keys are filtered and Enter
// draws; its change handler follows every edit; taking the focus fills the
// clipboard.
#include "model/state.h"
#include "support/main_window.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace pel;

namespace {

using Window = test::MainWindow;

// The count outlives a test, so a test that reads it has to set it to zero first.
int g_pendingDraws = 0;
void countPendingDraw(AppState&) { ++g_pendingDraws; }

} // namespace

TEST(EntryWindow, TypedTenDrawsALineLeftAndChainsOn) {
    Window w;
    QWidget* pic1 = w.find("pic1");
    auto* entry = w.find<QLineEdit>("entry");
    // A known text goes in first, so that any later write to the clipboard shows up as a
    // difference.
    QGuiApplication::clipboard()->setText("copied elsewhere");
    w.find<QPushButton>("funkli")->click();
    QTest::mouseClick(pic1, Qt::LeftButton, {}, QPoint(300, 200));
    ASSERT_EQ(w.s.cmd.step, 1);
    const float startX = w.s.cmd.anchorX, startY = w.s.cmd.anchorY;
    // Only a distance is typed, so the pointer has to supply the direction: x 200 lies left of the
    // click at 300, on the same height.
    w.window.pic1MouseMove(0, 0, QPointF(200, 200)); // to the left

    // This key goes to the drawing area and not to the box, so the digit can only reach the box by
    // being passed on.
    QTest::keyClick(pic1, Qt::Key_1);
    EXPECT_EQ(entry->text(), "1");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "copied elsewhere") << "the focus leaves the clipboard alone";
    QTest::keyClick(entry, Qt::Key_X); // no letter in a distance
    QTest::keyClick(entry, Qt::Key_0);
    EXPECT_EQ(entry->text(), "10");
    QTest::keyClick(entry, Qt::Key_Return);

    ASSERT_EQ(w.s.objects.nextObjectIndex, 2);
    const DrawingObject& line = w.s.objects[1];
    EXPECT_FLOAT_EQ(line.x1, startX);
    // The typed 10 becomes 120 drawing units, twelve to one, subtracted because the pointer is on
    // the left.
    EXPECT_FLOAT_EQ(line.x2, startX - 120);
    EXPECT_FLOAT_EQ(line.y2, startY);
    EXPECT_EQ(entry->text(), "");
    EXPECT_EQ(w.s.cmd.step, 1);
    // The end of this line is the start of the next, which is why the step stays at 1.
    EXPECT_FLOAT_EQ(w.s.cmd.anchorX, startX - 120);
}

TEST(EntryWindow, CommaBecomesAPointAndBackspaceEdits) {
    Window w;
    QWidget* pic1 = w.find("pic1");
    auto* entry = w.find<QLineEdit>("entry");
    w.find<QPushButton>("funkli")->click();
    QTest::mouseClick(pic1, Qt::LeftButton, {}, QPoint(300, 200));
    QTest::keyClick(pic1, Qt::Key_1);
    QTest::keyClick(entry, Qt::Key_Comma);
    QTest::keyClick(entry, Qt::Key_5);
    EXPECT_EQ(entry->text(), "1.5");
    // From "1.5" the first Backspace takes the 5, the second the point.
    QTest::keyClick(entry, Qt::Key_Backspace);
    QTest::keyClick(entry, Qt::Key_Backspace);
    EXPECT_EQ(entry->text(), "1");
}

TEST(EntryWindow, TheChangeHandlerFollowsEveryEditOfTheBox) {
    Window w;
    g_pendingDraws = 0;
    w.s.routines.drawPendingText = countPendingDraw;
    w.s.cmd.currentFunction = "Place Text";
    w.s.cmd.step = 1;
    w.s.ui.entry.clear();
    w.s.ui.focus = Focus::Entry;
    // The state above was set by hand, so it must be shown before keys are sent to the box.
    w.window.showState();
    auto* entry = w.find<QLineEdit>("entry");
    QTest::keyClicks(entry, "Ha");
    EXPECT_EQ(w.s.ui.text1, "Ha");
    EXPECT_EQ(w.s.ui.entry, "Ha");
    EXPECT_GE(g_pendingDraws, 2);
}
