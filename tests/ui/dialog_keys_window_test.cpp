// The dialogs and the keyboard in the real main window, by control names:
// Change Properties and Filter Settings take the keyboard as they open, Esc in
// them is their Cancel and Enter their Accept, the arrows pick a layer, and a
// key typed into the main window meanwhile leaves the selection they work on
// alone; Change Properties closed any other way is cancelled; the hatch
// library's list is worked with the keys, and a Place Hatch whose hatch is
// removed ends. The suite runs them under a window manager on a real display
// too.
#include "hatch/place_hatch.h"
#include "model/kinds/circle.h"
#include "snapselect/filter_dialog.h"
#include "support/main_window.h"

#include <QGuiApplication>
#include <QLineEdit>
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
    static void pressKeys(std::initializer_list<Qt::Key> keys) {
        for (Qt::Key k : keys) QTest::keyClick(QGuiApplication::focusWindow(), k);
    }
    QString dialogBox(const char* name) { return dialog()->findChild<QLineEdit*>(QString::fromLatin1(name))->text(); }
    QString focusName() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }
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

// The keyboard alone, as a user who never takes the mouse: Enter accepts with
// every box at All (and says so); opened again, nothing is picked, the arrows
// pick the layer they come to, the Color menu is opened from the menu bar,
// Tab reaches Accept and Enter presses it. The words of the first Accept go.
TEST(UnderAWindowManager, ChangePropertiesByTheKeyboardAloneTakesTheLayerTheListShowsAndTheColour) {
    CircleSelected w;
    AppState& s = w.s;
    w.changeProperties();
    w.pressKeys({Qt::Key_Return});
    EXPECT_FALSE(w.dialog()->isVisible());
    EXPECT_EQ(s.ui.entry, NothingToChangeMessage);
    ASSERT_EQ(s.objects[w.circle].status, Status::Sel);
    const int32_t rows = s.objects.nextObjectIndex;

    w.changeProperties();
    EXPECT_TRUE(
        w.caption().endsWith(QStringLiteral("Current Function: Change(Choose in the Change Properties dialog:)")))
        << w.caption().toStdString();
    EXPECT_EQ(s.ui.entry, "") << "the words of the Accept before are gone";
    auto* list = static_cast<QListWidget*>(w.dialogList());
    EXPECT_EQ(list->currentRow(), -1) << "nothing picked as the dialog opens";
    EXPECT_EQ(w.dialogBox("Text1"), QStringLiteral("All"));

    w.pressKeys({Qt::Key_Down, Qt::Key_Down, Qt::Key_Down});
    EXPECT_EQ(list->currentRow(), 2);
    ASSERT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(list->row(list->selectedItems()[0]), 2);
    EXPECT_EQ(w.dialogBox("Text1"), QStringLiteral("Layer:2")) << "the row the keys came to is the layer picked";

    // Color > 4:Red from the menu bar: Alt, along to Color, down to red.
    w.pressKeys({Qt::Key_Alt, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});
    EXPECT_EQ(w.dialogBox("Text3"), QStringLiteral("4:Red"));
    EXPECT_EQ(w.dialogBox("Text1"), QStringLiteral("Layer:2"));

    w.waitForTheKeyboard();
    for (int i = 0; i < 8 && w.focusName() != QStringLiteral("Command1"); ++i) w.pressKeys({Qt::Key_Tab});
    ASSERT_EQ(w.focusName(), QStringLiteral("Command1"));
    w.pressKeys({Qt::Key_Return});

    EXPECT_FALSE(w.dialog()->isVisible());
    ASSERT_EQ(s.objects.nextObjectIndex, rows + 1);
    const DrawingObject& copy = s.objects[rows];
    const DrawingObject& circle = s.objects[w.circle];
    EXPECT_EQ(copy.kind, Kind::Circle);
    const PointF centre = CircleFields{copy}.centre(), before = CircleFields{circle}.centre();
    EXPECT_EQ(centre.x, before.x);
    EXPECT_EQ(centre.y, before.y);
    EXPECT_EQ(CircleFields{copy}.radius(), CircleFields{circle}.radius());
    EXPECT_EQ(copy.layer, 2);
    EXPECT_EQ(copy.colour, Colour::Red);
    EXPECT_EQ(circle.status, Status::Out);
    EXPECT_EQ(s.ui.entry, "") << "the words of the Accept before are gone";
    EXPECT_EQ(s.cmd.currentFunction, "Object Select");
}

// Closed by its window's close button or by a press in the drawing area,
// Change Properties is cancelled: the edit ends, the selection goes, nothing
// is written, and the press does nothing more. The caption says so.
TEST(UnderAWindowManager, ChangePropertiesClosedByItsCloseButtonOrAPressInTheDrawingIsCancelled) {
    for (const bool byPress : {false, true}) {
        SCOPED_TRACE(byPress ? "a press in the drawing area" : "the close button");
        CircleSelected w;
        AppState& s = w.s;
        w.changeProperties();
        w.dialog()->findChild<QAction*>(QStringLiteral("cu8"))->trigger(); // 4:Red
        const int32_t rows = s.objects.nextObjectIndex, position = s.undo.undoPosition;
        if (byPress) w.press({200, 150});
        else w.dialog()->windowHandle()->close(); // what the window manager asks for its close button
        QApplication::processEvents();

        EXPECT_FALSE(w.dialog()->isVisible());
        EXPECT_FALSE(s.ui.filter.visible);
        EXPECT_EQ(s.cmd.currentFunction, "Object Select");
        EXPECT_TRUE(w.caption().endsWith(QStringLiteral("Current Function: Object Select(Click near object:)")))
            << w.caption().toStdString();
        EXPECT_EQ(s.objects[w.circle].status, Status::On) << "Cancel lets go of the selection";
        EXPECT_EQ(s.objects.nextObjectIndex, rows);
        EXPECT_EQ(s.undo.undoPosition, position);
        EXPECT_EQ(s.filter.colour, s.platform.pic1->backColor()) << "the colour back to All";

        // Object Select is at work again: a press on the rim selects.
        w.press({460, 300});
        EXPECT_EQ(s.objects[w.circle].status, Status::Sel);
    }
}

// The hatch library's list worked with the keys: Down comes to the first
// name and Enter chooses it, so Place Hatch starts; Remove's list starts with
// nothing highlighted, and the same keys remove the hatch, which ends Place
// Hatch with words: a boundary clicked after it fills nothing.
TEST(UnderAWindowManager, PlaceHatchEndsAloudWhenItsHatchIsRemovedWithTheKeyboard) {
    test::MainWindow w;
    AppState& s = w.s;
    w.waitUntilMaximised();
    HatchElement& e = s.hatch.rows[0];
    e.kind = Kind::Line;
    e.x2 = 10;
    e.repeatX = e.repeatY = 10;
    e.hatchName = "diag";
    s.hatch.hatchElementCount = 1;
    auto* list = w.find<QListWidget>("List1");
    // Keys go where the window system sends them: to this window, once it is
    // the one the keyboard types into.
    if (QApplication::activeWindow() != &w.window) {
        test::EventWait active(&w.window, QEvent::WindowActivate);
        w.window.activateWindow();
        active.wait("the main window taking the keyboard");
    }

    w.choose("ht3");
    ASSERT_EQ(QApplication::focusWidget(), list);
    EXPECT_EQ(list->currentRow(), -1);
    CircleSelected::pressKeys({Qt::Key_Down, Qt::Key_Return});
    ASSERT_EQ(s.cmd.currentFunction, "Place Hatch");
    EXPECT_EQ(s.hatch.currentHatchName, "diag");
    EXPECT_TRUE(w.caption().endsWith(QStringLiteral("Place Hatch(Enter the first point on the boundary:)")));

    w.choose("ht11");
    ASSERT_EQ(QApplication::focusWidget(), list);
    EXPECT_EQ(list->currentRow(), -1) << "the list starts from its own state, not the last highlight";
    CircleSelected::pressKeys({Qt::Key_Down, Qt::Key_Return});
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(s.hatch.rows[0].hatchName, NoName);
    EXPECT_EQ(w.find<QLineEdit>("entry")->text().toStdString(), placedHatchRemovedMessage("diag"));
    EXPECT_EQ(s.cmd.currentFunction, "Object Select");
    EXPECT_TRUE(w.caption().endsWith(QStringLiteral("Current Function: Object Select(Click near object:)")))
        << w.caption().toStdString();

    for (const QPoint p : {QPoint(100, 100), QPoint(300, 100), QPoint(300, 250), QPoint(100, 250)}) {
        w.move(p);
        w.press(p);
    }
    QTest::keyClick(w.pic1(), Qt::Key_F1);
    EXPECT_EQ(s.objects.nextObjectIndex, 1) << "no outline and no hatch";
}
