// Every test program runs with a Qt application on the offscreen platform and
// Qt's test paths, so no test touches the user's own settings or files, and
// with a watch on modal dialogs that no test answers.
#include "support/modal_watchdog.h"

#include <QApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    pel::test::startModalWatchdog();
    return RUN_ALL_TESTS();
}
