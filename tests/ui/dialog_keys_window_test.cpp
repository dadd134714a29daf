// The filter dialog and the keyboard in the real main window, by control
// names: Change Properties and Filter Settings take the keyboard as they open,
// Esc in them is their Cancel, and a key typed into the main window meanwhile
// leaves the selection they work on alone. The suite runs them under a window
// manager on a real display too.
#include "support/main_window.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

using namespace pel;

namespace {

// The window maximised, once the window system has answered, with a circle
// drawn and selected by a click on its rim.
struct CircleSelected : test::MainWindow {
    int32_t circle = 0;
    CircleSelected() {
        waitUntilMaximised();
        click("funkc2");
        press({400, 300});
        move({460, 300});
        press({460, 300});
        circle = s.objects.nextObjectIndex - 1;
        click("funkos");
        press({460, 300});
        EXPECT_EQ(s.objects[circle].status, Status::Sel);
    }
    QWidget* dialog() { return window.findChild<QWidget*>(QStringLiteral("frmfilter")); }
    QWidget* dialogList() { return dialog()->findChild<QListWidget*>(QStringLiteral("List1")); }
    // Waits until the dialog is the window the keyboard types into.
    void waitForTheKeyboard() {
        if (QApplication::activeWindow() == dialog()) return;
        test::EventWait active(dialog(), QEvent::WindowActivate);
        active.wait("the dialog taking the keyboard");
    }
    // A key pressed as the window system delivers it: to the window that has
    // the keyboard, and there to the control with the focus.
    static void pressKey(QWindow* window, Qt::Key key) { QTest::keyClick(window, key); }
    void changeProperties() {
        chooseFromEditsMenu("editschange");
        ASSERT_TRUE(dialog()->isVisible());
        waitForTheKeyboard();
        ASSERT_EQ(QApplication::activeWindow(), dialog());
        ASSERT_EQ(QApplication::focusWidget(), dialogList());
    }
};

} // namespace

TEST(UnderAWindowManager, EscInChangePropertiesIsItsCancel) {
    CircleSelected w;
    AppState& s = w.s;
    w.changeProperties();
    const int32_t rows = s.objects.nextObjectIndex, position = s.undo.undoPosition;
    w.pressKey(QGuiApplication::focusWindow(), Qt::Key_Escape);
    EXPECT_FALSE(w.dialog()->isVisible());
    EXPECT_FALSE(s.ui.filter.visible);
    EXPECT_EQ(s.cmd.currentFunction, "Object Select");
    EXPECT_EQ(s.objects[w.circle].status, Status::On) << "Cancel lets go of the selection";
    EXPECT_EQ(s.objects.nextObjectIndex, rows);
    EXPECT_EQ(s.undo.undoPosition, position);
}

// Esc typed into the main window while Change Properties is open neither
// ends the edit nor drops its selection: the dialog takes the keyboard back,
// and the colour chosen there is the circle's.
TEST(UnderAWindowManager, AKeyTypedIntoTheMainWindowLeavesChangePropertiesItsSelection) {
    CircleSelected w;
    AppState& s = w.s;
    w.changeProperties();
    w.pressKey(w.window.windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(s.objects[w.circle].status, Status::Sel);
    EXPECT_EQ(s.cmd.currentFunction, "Change");
    ASSERT_TRUE(w.dialog()->isVisible());
    w.waitForTheKeyboard();
    EXPECT_EQ(QApplication::focusWidget(), w.dialogList());

    w.dialog()->findChild<QAction*>(QStringLiteral("cu8"))->trigger(); // 4:Red
    QTest::mouseClick(w.dialog()->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    ASSERT_EQ(s.objects.nextObjectIndex, w.circle + 2);
    EXPECT_EQ(s.objects[w.circle + 1].kind, Kind::Circle);
    EXPECT_EQ(s.objects[w.circle + 1].colour, Colour::Red);
    EXPECT_EQ(s.objects[w.circle].status, Status::Out);
}

TEST(UnderAWindowManager, EscInFilterSettingsIsItsCancel) {
    CircleSelected w;
    AppState& s = w.s;
    w.click("funkwf");
    ASSERT_TRUE(w.dialog()->isVisible());
    w.waitForTheKeyboard();
    ASSERT_EQ(QApplication::focusWidget(), w.dialogList());
    w.dialog()->findChild<QAction*>(QStringLiteral("ob6"))->trigger(); // Circle
    const Status selected = s.objects[w.circle].status;

    w.pressKey(QGuiApplication::focusWindow(), Qt::Key_Escape);
    EXPECT_FALSE(w.dialog()->isVisible());
    EXPECT_EQ(s.cmd.currentFunction, "Window Select Filtered");
    EXPECT_EQ(s.objects[w.circle].status, selected);
    EXPECT_EQ(s.filter.kind, -1) << "the filter back to All";
}
