// Pelmora: one window, one drawing, one user.
#include "core/startup.h"
#include "model/state.h"
#include "ui/desktop.h"
#include "ui/frmMain.h"
#include "wiring/wiring.h"

#include <QApplication>

int main(int argc, char** argv) {
    // Qt needs the application object to exist before any widget is built.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pelmora"));
    // Locals are destroyed in reverse order, so the state outlives the desktop and the window,
    // which are both handed it.
    pel::AppState state;
    pel::installRoutines(state.routines);
    pel::Desktop desktop;
    desktop.plugInto(state);
    pel::FrmMain window(state, desktop.pic1);
    desktop.dialogs.setParent(&window);
    pel::formLoad(state);
    window.showMaximizedAtStart();
    window.showState();
    return app.exec();
}
