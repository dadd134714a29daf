// The real main window and its filter dialog, offscreen, driven by control
// names: a window selection, Change from the right-click pop-up with a colour
// and a style chosen in the dialog, Undo, and a window filtered by kind.
#include "display/redraw.h"
#include "model/kinds/line.h"
#include "snapselect/filter_dialog.h"
#include "support/main_window.h"
#include "support/rows.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace pel;

namespace {

struct Window : test::MainWindow {
    QWidget* dialog() { return find("frmfilter"); }
    // A menu item of the main window or of the dialog, as the user chooses it.
    void choose(QWidget* owner, const char* item) {
        auto* a = owner->findChild<QAction*>(QString::fromLatin1(item));
        ASSERT_NE(a, nullptr) << item;
        ASSERT_TRUE(a->isEnabled()) << item;
        a->trigger();
    }
    // A line drawn with the mouse, Line ended with Esc.
    void line(QPoint a, QPoint b) {
        click("funkli");
        press(a);
        press(b);
        QTest::keyClick(pic1(), Qt::Key_Escape);
    }
    // Two corners of a window, with the rubber band between them.
    void drawWindow(QPoint a, QPoint b) {
        press(a);
        move(b);
        press(b);
    }
    int32_t addCircle(QPoint centre, int radiusPx) {
        const QPointF c = units(centre);
        const float r = static_cast<float>(units(QPoint(radiusPx, 0)).x() - units(QPoint(0, 0)).x());
        const int32_t row =
            test::add(s, test::shape(Kind::Circle, {static_cast<float>(c.x()), static_cast<float>(c.y())}, r));
        s.objects[row].colour = s.settings.currentColour;
        return row;
    }
    Status status(int32_t row) { return s.objects[row].status; }
};

TEST(FrmFilter, WindowSelectChangeFromThePopUpUndoAndAWindowFilteredByKind) {
    Window w;
    // Two lines drawn with the mouse, two circles beside them.
    w.line(QPoint(40, 40), QPoint(140, 40));
    w.line(QPoint(40, 300), QPoint(300, 300));
    ASSERT_EQ(w.s.objects.nextObjectIndex, 3);
    const int32_t inner = w.addCircle(QPoint(90, 100), 30), outer = w.addCircle(QPoint(400, 100), 30);
    redrawAll(w.s);
    w.window.showState();

    // WS and a window around the first line and the first circle only.
    w.click("funkws");
    w.drawWindow(QPoint(20, 20), QPoint(200, 200));
    EXPECT_EQ(w.status(1), Status::Sel);
    EXPECT_EQ(w.status(inner), Status::Sel);
    EXPECT_EQ(w.status(2), Status::On);
    EXPECT_EQ(w.status(outer), Status::On);
    const QImage shown = w.desktop.pic1.image();
    EXPECT_EQ(shown.pixelColor(40, 40), QColor(Qt::white)) << "selected: white";
    EXPECT_EQ(shown.pixelColor(40, 300), QColor(0, 255, 255)) << "not selected: its own colour";
    EXPECT_TRUE(w.pic1()->hasFocus());

    // Change from the right-click pop-up: 6:Brown and Dash, Accept.
    w.press(QPoint(500, 400), Qt::RightButton);
    QMenu* edits = w.window.editsMenu();
    ASSERT_TRUE(edits->isVisible());
    w.choose(edits, "editschange");
    edits->hide();
    ASSERT_TRUE(w.dialog()->isVisible());
    EXPECT_EQ(w.dialog()->windowTitle(), "Change Properties");
    w.choose(w.dialog(), "cu10");
    EXPECT_EQ(w.dialog()->findChild<QLineEdit*>(QStringLiteral("Text3"))->text(), "6:Brown");
    w.choose(w.dialog(), "st6");
    QTest::mouseClick(w.dialog()->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    EXPECT_FALSE(w.dialog()->isVisible());
    const int32_t next = w.s.objects.nextObjectIndex;
    ASSERT_EQ(next, outer + 3);
    for (int32_t copy : {outer + 1, outer + 2}) {
        EXPECT_EQ(w.s.objects[copy].colour, Colour::Brown);
        EXPECT_EQ(w.s.objects[copy].lineStyle, 1) << "dashed";
        EXPECT_EQ(w.status(copy), Status::On);
    }
    EXPECT_EQ(w.s.objects[outer + 1].kind, Kind::Line);
    EXPECT_EQ(w.s.objects[outer + 2].kind, Kind::Circle);
    for (int32_t i = 1; i < next; ++i) EXPECT_NE(w.status(i), Status::Sel) << "nothing selected";
    EXPECT_EQ(w.status(1), Status::Out);
    EXPECT_EQ(w.status(inner), Status::Out);

    // Undo brings the originals back.
    w.choose(&w.window, "undu");
    EXPECT_EQ(w.status(1), Status::On);
    EXPECT_EQ(w.status(inner), Status::On);
    EXPECT_EQ(w.status(outer + 1), Status::Out);
    EXPECT_EQ(w.status(outer + 2), Status::Out);

    // WF, Circle, Accept, a window around everything: only the circles.
    w.click("funkwf");
    ASSERT_TRUE(w.dialog()->isVisible());
    EXPECT_EQ(w.dialog()->windowTitle(), "Filter Settings");
    w.choose(w.dialog(), "ob6");
    QTest::mouseClick(w.dialog()->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    EXPECT_FALSE(w.dialog()->isVisible());
    w.drawWindow(QPoint(5, 5), QPoint(600, 450));
    EXPECT_EQ(w.status(inner), Status::Sel);
    EXPECT_EQ(w.status(outer), Status::Sel);
    EXPECT_EQ(w.status(1), Status::On);
    EXPECT_EQ(w.status(2), Status::On);
}

// The style box alone asks for a change: the line drawn takes the style
// chosen, in a copy of its own colour, and the selection's old row goes.
TEST(FrmFilter, ChangePropertiesWithOnlyTheStyleSetChangesTheStyle) {
    Window w;
    w.line(QPoint(40, 40), QPoint(140, 40));
    ASSERT_EQ(w.s.objects.nextObjectIndex, 2);
    const DrawingObject line = w.s.objects[1];
    w.click("funkos");
    w.press(QPoint(90, 40));
    ASSERT_EQ(w.status(1), Status::Sel);

    w.chooseFromEditsMenu("editschange");
    ASSERT_TRUE(w.dialog()->isVisible());
    w.choose(w.dialog(), "st7"); // Dot
    EXPECT_EQ(w.dialog()->findChild<QLineEdit*>(QStringLiteral("Text4"))->text(), "Dot");
    QTest::mouseClick(w.dialog()->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    EXPECT_FALSE(w.dialog()->isVisible());
    EXPECT_NE(w.s.ui.entry, NothingToChangeMessage);
    ASSERT_EQ(w.s.objects.nextObjectIndex, 3);
    const DrawingObject& copy = w.s.objects[2];
    EXPECT_EQ(copy.kind, Kind::Line);
    EXPECT_EQ(copy.lineStyle, 2) << "dotted";
    EXPECT_EQ(copy.colour, line.colour);
    EXPECT_EQ(copy.layer, line.layer);
    EXPECT_EQ(LineFields{copy}.start().x, LineFields{line}.start().x);
    EXPECT_EQ(LineFields{copy}.start().y, LineFields{line}.start().y);
    EXPECT_EQ(LineFields{copy}.end().x, LineFields{line}.end().x);
    EXPECT_EQ(LineFields{copy}.end().y, LineFields{line}.end().y);
    EXPECT_EQ(w.status(1), Status::Out);
    EXPECT_EQ(w.status(2), Status::On);
}

TEST(FrmFilter, TheDialogsListAndBoxesTakeClicks) {
    Window w;
    w.click("funkwf");
    auto* list = w.dialog()->findChild<QListWidget*>(QStringLiteral("List1"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 16);
    const QPoint offCentre = w.dialog()->frameGeometry().center() - w.window.frameGeometry().center();
    EXPECT_LE(offCentre.manhattanLength(), 4) << "centred on the main window";
    EXPECT_EQ(w.dialog()->focusWidget(), list);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(3)).center());
    auto* text1 = w.dialog()->findChild<QLineEdit*>(QStringLiteral("Text1"));
    EXPECT_EQ(text1->text(), "Layer:3");
    EXPECT_EQ(w.s.filter.layer, 3);
    QTest::mouseClick(text1, Qt::LeftButton);
    EXPECT_EQ(text1->text(), "All");
    EXPECT_EQ(w.s.filter.layer, -1);
    EXPECT_EQ(w.dialog()->focusWidget(), list);
    // Cancel in the filter mode hides the dialog; the function stays.
    QTest::mouseClick(w.dialog()->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    EXPECT_FALSE(w.dialog()->isVisible());
    EXPECT_EQ(w.s.cmd.currentFunction, "Window Select Filtered");

    // Closed by its title bar, it stays closed at the next event.
    w.click("funkwf");
    ASSERT_TRUE(w.dialog()->isVisible());
    w.dialog()->close();
    w.click("funkws");
    EXPECT_FALSE(w.dialog()->isVisible());
    EXPECT_FALSE(w.s.ui.filter.visible);
}

} // namespace
