// The real main window on the offscreen platform: a fresh state with the
// desktop's services plugged in, loaded and shown as the program starts.
// Free of the test framework, so that the benchmarks of the window start it
// alike.
#pragma once

#include "core/startup.h"
#include "model/state.h"
#include "ui/desktop.h"
#include "ui/frmMain.h"
#include "wiring/wiring.h"

#include <QApplication>
#include <QString>
#include <QTemporaryDir>

namespace pel::test {

struct StartedWindow {
    QTemporaryDir dir;
    AppState s;
    // The routines before the window, which enables the controls that have one.
    bool installed = (installRoutines(s.routines), true);
    Desktop desktop;
    FrmMain window{s, desktop.pic1};

    // A settings file of its own, or one that outlives the window, for a
    // second start of the program.
    explicit StartedWindow(const QString& settingsFile = {})
        : desktop{settingsFile.isEmpty() ? dir.filePath(QStringLiteral("settings.ini")) : settingsFile} {
        desktop.plugInto(s);
        s.platform.host = &window;
        desktop.dialogs.setParent(&window);
        formLoad(s);
        window.showMaximizedAtStart();
        window.mirror();
        QApplication::processEvents();
    }
    StartedWindow(const StartedWindow&) = delete;
    StartedWindow& operator=(const StartedWindow&) = delete;

    template <typename T = QWidget>
    T* find(const char* name) {
        return window.findChild<T*>(QString::fromLatin1(name));
    }
};

} // namespace pel::test
