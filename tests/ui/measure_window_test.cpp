// The real main window, offscreen, driven by control names: Measure Distance
// from the Utilities menu with clicks in the drawing area, the number style
// changed between measurements, and the Dimensions menu's marks, captions,
// hint and focus.
#include "display/view.h"
#include "support/main_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace pel;

namespace {

struct Window : test::MainWindow {
    Window() {
        // One drawing unit to the pixel, so clicks land on whole units.
        assignScale(s, 0, 0, desktop.pic1.pixelWidth(), desktop.pic1.pixelHeight());
        window.showState();
    }
    QLineEdit* entry() { return find<QLineEdit>("entry"); }
    // The pointer moves to the point, then presses: the ortho direction is
    // the one the move showed.
    void click(QPoint px) {
        QMouseEvent e(QEvent::MouseMove, QPointF(px), pic1()->mapToGlobal(QPointF(px)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(pic1(), &e);
        QTest::mouseClick(pic1(), Qt::LeftButton, {}, px);
    }
    QString clipboard() { return QGuiApplication::clipboard()->text(); }
};

} // namespace

TEST(MeasureWindow, MeasureDistanceFromTheUtilitiesMenu) {
    Window w;
    w.choose("ut3");
    EXPECT_TRUE(w.window.windowTitle().endsWith("Measure Distance(Enter beginning point of line:)"));
    w.click({100, 100});
    w.click({250, 103}); // squared onto the ortho axis: 150 units
    EXPECT_EQ(w.entry()->text(), "Distance = 1'-0 1/2\"");
    EXPECT_EQ(w.clipboard(), "No Angle    1'-0 1/2\"");
    EXPECT_TRUE(w.pic1()->hasFocus());

    // A third click measures from the second point.
    w.click({250, 244});
    EXPECT_EQ(w.entry()->text(), "Distance = 1'-0\"");

    w.choose("num4");
    w.click({400, 244});
    EXPECT_EQ(w.entry()->text(), "Distance = 0.318 m");
    EXPECT_EQ(w.clipboard(), "No Angle    0.318 m");

    QTest::keyClick(w.pic1(), Qt::Key_Escape);
    EXPECT_TRUE(w.window.windowTitle().endsWith("Current Function: Line(Enter beginning point of line:)"));
}

TEST(MeasureWindow, DimensionsMenuMarksCaptionsHintAndFocus) {
    Window w;
    auto* menu = w.find<QMenu>("dim1");
    ASSERT_NE(menu, nullptr);
    // Opening the menu the first time shows the TrueType hint.
    QString seen;
    QTimer::singleShot(0, [&seen] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible()) {
                seen = box->text();
                box->button(QMessageBox::Ok)->click();
            }
    });
    emit menu->aboutToShow();
    EXPECT_EQ(seen, "You must choose a TrueType font for Pelmora to work Properly");
    emit menu->aboutToShow();  // shown once only: no box to answer now
    w.window.activateWindow(); // the box took the activation with it
    QApplication::processEvents();

    for (const char* item :
         {"dim3", "dim4", "dim5", "dim7", "dtol2", "dtol6", "retrad", "ang1", "ang2", "speca3", "dim11"})
        EXPECT_TRUE(w.find<QAction>(item)->isEnabled()) << item;

    w.choose("dtol5");
    w.choose("dim4");
    w.choose("ang2");
    for (const char* item : {"dtol5", "dim4", "ang2"}) EXPECT_TRUE(w.find<QAction>(item)->isChecked()) << item;
    for (const char* item : {"dtol3", "dim5", "ang1"}) EXPECT_FALSE(w.find<QAction>(item)->isChecked()) << item;

    auto* retrad = w.find<QAction>("retrad");
    EXPECT_EQ(retrad->text(), "Return Radius");
    w.choose("retrad");
    EXPECT_EQ(retrad->text(), "Return Diameter");
    w.choose("retrad");
    EXPECT_EQ(retrad->text(), "Return Radius");

    // A tolerance chosen while a Place Text line is typed keeps the caret at
    // its end in the entry box.
    w.s.cmd.currentFunction = w.s.cmd.baseFunction = "Place Text";
    w.s.cmd.step = 1;
    w.s.ui.entry = "ROOM 1";
    w.s.ui.entryCaretCharacters = 1;
    w.window.showState();
    w.choose("dtol2");
    EXPECT_TRUE(w.entry()->hasFocus());
    EXPECT_EQ(w.entry()->text(), "ROOM 1");
    EXPECT_EQ(w.entry()->cursorPosition(), 6);
}
