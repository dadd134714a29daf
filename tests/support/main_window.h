// The real main window on the offscreen platform, with the checks and
// answers the tests drive it by.
#pragma once

#include "support/started_window.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace pel::test {

struct MainWindow : StartedWindow {
    using StartedWindow::StartedWindow;

    // A control the test cannot go on without.
    template <typename T = QWidget>
    T* control(const char* name) {
        T* w = find<T>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // A menu item chosen, as a click on it does; it must be usable.
    void choose(const char* item) {
        auto* a = control<QAction>(item);
        ASSERT_TRUE(a && a->isEnabled()) << item;
        a->trigger();
    }
    // A button clicked with the mouse; it must be usable.
    void clickButton(const char* name) {
        auto* b = control<QPushButton>(name);
        ASSERT_TRUE(b && b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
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
