// The Qt services for one run of the program, plugged into the state object.
#include "ui/desktop.h"

#include "model/state.h"

#include <QLocale>

namespace pel {

Desktop::Desktop(const QString& settingsFile)
    : store(settingsFile.isEmpty() ? userSettingsFile(AppTitle) : settingsFile.toStdString()) {
    dialogs.setPrinter(printer.printer());
}

void Desktop::plugInto(AppState& s) {
    s.platform.pic1 = &pic1;
    s.platform.dialogs = &dialogs;
    s.platform.store = &store;
    s.platform.clipboard = &clipboard;
    s.platform.printer = &printer;
    s.platform.documentsFolder = userDocumentsFolder();
    s.platform.decimalSeparator = QLocale::system().decimalPoint().toStdString();
}

} // namespace pel
