// The Qt implementations of the platform services for one run, plugged into
// the state object.
#pragma once

#include "files/settings_file.h"
#include "qt/qt_dialogs.h"
#include "qt/qt_services.h"
#include "qt/qt_surface.h"

#include <QString>

namespace pel {

struct AppState;

struct Desktop {
    QtSurface pic1;
    QtDialogs dialogs;
    SettingsFile store;
    QtClipboard clipboard;
    QtPrinter printer;

    // settingsFile: the settings store's file, or empty for the user's own.
    explicit Desktop(const QString& settingsFile = {});
    // Points the state's platform at these services; the window is the host.
    void plugInto(AppState& s);
};

} // namespace pel
