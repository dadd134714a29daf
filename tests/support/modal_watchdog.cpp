/*
 * Polls the application's active modal widget from a timer, which keeps firing inside a dialog's
 * own event loop, and fails the test and closes the dialog once the same one has stayed up for the
 * grace period.
 */
#include "support/modal_watchdog.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

namespace pel::test {

namespace {

struct Watch {
    // Becomes null when the dialog is destroyed, so a later one at the same address still counts
    // as new.
    QPointer<QWidget> seen;
    QElapsedTimer since;
};

std::string describe(QWidget* w) {
    std::string what = std::string(w->metaObject()->className()) + " \"" + w->windowTitle().toStdString() + "\"";
    if (auto* box = qobject_cast<QMessageBox*>(w)) what += " saying \"" + box->text().toStdString() + "\"";
    return what;
}

void check(Watch& watch) {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) {
        watch.seen = nullptr;
        return;
    }
    if (modal != watch.seen) {
        watch.seen = modal;
        watch.since.start();
        return;
    }
    if (watch.since.elapsed() < ModalGraceMs) return;
    ADD_FAILURE() << "an unexpected modal dialog stayed open: " << describe(modal);
    watch.seen = nullptr;
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    else modal->close();
}

} // namespace

void startModalWatchdog() {
    // Static, so the timer's lambda can still use it after this function has returned.
    static Watch watch;
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [] { check(watch); });
    timer->start(100);
}

} // namespace pel::test
