// The real main window on the offscreen platform, started as the program
// starts it (a fresh state with the desktop's services plugged in, loaded and
// shown), and a user at it: controls found by name, buttons clicked, menu
// items chosen, presses and moves in the drawing area by pixel, and the
// drawing units the window hands on for them. The benchmarks of the window
// start it alike.
#pragma once

#include "core/startup.h"
#include "model/state.h"
#include "support/event_wait.h"
#include "ui/desktop.h"
#include "ui/frmMain.h"
#include "wiring/wiring.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace pel::test {

struct MainWindow {
    QTemporaryDir dir;
    AppState s;
    // The routines before the window, which enables the controls that have one.
    bool installed = (installRoutines(s.routines), true);
    Desktop desktop;
    FrmMain window{s, desktop.pic1};

    // A settings file of its own, or one that outlives the window, for a
    // second start of the program.
    explicit MainWindow(const QString& settingsFile = {})
        : desktop{settingsFile.isEmpty() ? dir.filePath(QStringLiteral("settings.ini")) : settingsFile} {
        desktop.plugInto(s);
        s.platform.host = &window;
        desktop.dialogs.setParent(&window);
        formLoad(s);
        window.showMaximizedAtStart();
        window.showState();
        QApplication::processEvents();
    }
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // A control the test cannot go on without.
    template <typename T = QWidget>
    T* find(const char* name) {
        T* w = window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QWidget* pic1() { return find("pic1"); }
    // Waits until the window system has maximised the window over the
    // screen, so the drawing area keeps its size and scale from then on.
    void waitUntilMaximised() {
        QMainWindow& w = window;
        const QRect area = w.screen()->availableGeometry();
        EXPECT_TRUE(test::waitUntil(
            w.windowHandle(), [&w, area] { return w.isMaximized() && w.frameGeometry() == area; },
            "maximised window filling the screen"));
        QApplication::processEvents();
    }
    // The drawing units the window hands on for a pixel of the drawing area.
    QPointF units(QPoint px) {
        const ScaleRect r = desktop.pic1.scale();
        return {static_cast<float>(r.left + px.x() * static_cast<double>(r.width) / desktop.pic1.pixelWidth()),
                static_cast<float>(r.top + px.y() * static_cast<double>(r.height) / desktop.pic1.pixelHeight())};
    }
    // A button clicked with the mouse; it must be usable.
    void click(const char* button) {
        auto* b = find<QPushButton>(button);
        ASSERT_TRUE(b && b->isEnabled()) << button;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // A menu item chosen, as a click on it does; it must be usable.
    void choose(const char* item) {
        auto* a = find<QAction>(item);
        ASSERT_TRUE(a && a->isEnabled()) << item;
        a->trigger();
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
        ASSERT_TRUE(action && action->isEnabled()) << item;
        action->trigger();
        edits->hide();
    }
};

// Answers the next modal message box with the given button, once it is up,
// and keeps its text in seenText when one is given.
inline void answerNextMessageBox(QMessageBox::StandardButton button, QString* seenText) {
    QTimer::singleShot(0, [button, seenText] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                if (seenText) *seenText = box->text();
                box->button(button)->click();
                return;
            }
        }
        ADD_FAILURE() << "no message box came up";
    });
}

// Acts on the next top-level dialog of type T once it is up.
template <typename T>
void onNextDialog(std::function<void(T*)> act) {
    QTimer::singleShot(0, [act] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<T*>(w); d && d->isVisible()) return act(d);
        ADD_FAILURE() << "the expected dialog did not come up";
    });
}

// Answers the next file dialog with `path`, once it is up, as a user typing
// the path and pressing Save or Open would.
inline void answerNextFileDialog(const QString& path) {
    QTimer::singleShot(0, [path] {
        if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            d->selectFile(path);
            static_cast<QDialog*>(d)->accept(); // the dialog's own checks run
            return;
        }
        ADD_FAILURE() << "no file dialog came up for " << path.toStdString();
    });
}

} // namespace pel::test
