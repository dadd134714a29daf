// A user at the real main window: buttons clicked, presses and moves in the
// drawing area by pixel, and the drawing units the window hands on for them.
#pragma once

#include "support/event_wait.h"
#include "support/main_window.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace pel::test {

struct WindowUser : MainWindow {
    template <typename T = QWidget>
    T* find(const char* name) {
        T* w = MainWindow::find<T>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QWidget* pic1() { return find("pic1"); }
    // The drawing units the window hands on for a pixel of the drawing area.
    QPointF units(QPoint px) {
        const ScaleRect r = desktop.pic1.scale();
        return {static_cast<float>(r.left + px.x() * static_cast<double>(r.width) / desktop.pic1.pixelWidth()),
                static_cast<float>(r.top + px.y() * static_cast<double>(r.height) / desktop.pic1.pixelHeight())};
    }
    void click(const char* button) {
        auto* b = find<QPushButton>(button);
        ASSERT_TRUE(b->isEnabled()) << button;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void press(QPoint px, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseClick(pic1(), b, {}, px); }
    void move(QPoint px) {
        QMouseEvent e(QEvent::MouseMove, QPointF(px), pic1()->mapToGlobal(QPointF(px)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(pic1(), &e);
    }
    QString caption() { return window.windowTitle(); }
    // An item of the Edits menu that a right click in the drawing area pops
    // up; it must be usable.
    void chooseFromEditsMenu(const char* item) {
        QMenu* edits = window.editsMenu();
        EventWait shown(edits, QEvent::Show);
        press(QPoint(700, 500), Qt::RightButton);
        if (!edits->isVisible()) shown.wait("Edits menu shown after the right click");
        ASSERT_TRUE(edits->isVisible());
        auto* action = find<QAction>(item);
        ASSERT_TRUE(action->isEnabled()) << item;
        action->trigger();
        edits->hide();
    }
};

} // namespace pel::test
