// Open DXF through the real main window: a line drawn, the save question
// answered No, a file chosen in the Open dialog; then Undo and Exit.
#include "support/main_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>

using namespace pel;

namespace {

// Answers the modal boxes as they come up: message boxes with `answer`, the
// file dialog with `file`. What each showed is kept.
struct Answerer {
    QMessageBox::StandardButton answer = QMessageBox::No;
    QString file;
    QStringList messages, dialogTitles;
    int retries = 0;
    QTimer timer;

    Answerer() {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (!w->isVisible()) continue;
                if (auto* box = qobject_cast<QMessageBox*>(w)) {
                    messages << box->text();
                    if (QAbstractButton* b = box->button(answer)) b->click();
                    else box->reject();
                    return;
                }
                if (auto* dlg = qobject_cast<QFileDialog*>(w)) {
                    // The name typed in full, then Open, as a user does; a
                    // dialog that will not take it is closed, not waited on.
                    if (!dialogTitles.isEmpty() && ++retries > 300) {
                        ADD_FAILURE() << "the Open dialog did not take " << file.toStdString();
                        dlg->reject();
                        return;
                    }
                    if (dialogTitles.isEmpty()) dialogTitles << dlg->windowTitle();
                    if (auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name->setText(file);
                    static_cast<QDialog*>(dlg)->accept(); // the dialog's own Open
                    return;
                }
            }
        });
        timer.start();
    }
};

const char* const Site =
    "  0\r\nSECTION\r\n  2\r\nTABLES\r\n  0\r\nTABLE\r\n  2\r\nLAYER\r\n"
    "  0\r\nLAYER\r\n  2\r\n0\r\n  0\r\nLAYER\r\n  2\r\nWALLS\r\n  0\r\nENDTAB\r\n  0\r\nENDSEC\r\n"
    "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n"
    "  0\r\nLINE\r\n  8\r\nWALLS\r\n 10\r\n0\r\n 20\r\n0\r\n 11\r\n10\r\n 21\r\n5\r\n"
    "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";

} // namespace

TEST(OpenDxfWindow, ALineThenOpenDxfAnsweredNoShowsTheFilesLayers) {
    test::MainWindow w;
    const QString path = w.dir.filePath(QStringLiteral("site.dxf"));
    std::ofstream(path.toStdString(), std::ios::binary) << Site;
    // The Open dialog starts in a folder of the test's own.
    w.s.folders.dxfFolder = w.dir.path().toStdString();

    QTest::mouseClick(w.find<QPushButton>("funkli"), Qt::LeftButton);
    QWidget* pic1 = w.find("pic1");
    QTest::mouseClick(pic1, Qt::LeftButton, {}, QPoint(40, 200));
    QTest::mouseClick(pic1, Qt::LeftButton, {}, QPoint(200, 200));
    QTest::keyClick(pic1, Qt::Key_Escape);
    ASSERT_EQ(w.s.objects.nextObjectIndex, 2);

    QAction* open = w.find<QAction>("fildxf1");
    ASSERT_TRUE(open && open->isEnabled());
    {
        Answerer a;
        a.file = path;
        open->trigger();
        QApplication::processEvents();
        EXPECT_EQ(a.messages, QStringList{QStringLiteral("Save Changes to untitled.pmd")});
        EXPECT_EQ(a.dialogTitles, QStringList{QStringLiteral("Open DXF File")});
        EXPECT_EQ(w.s.folders.dxfFolder, w.dir.path().toStdString());
    }
    EXPECT_TRUE(w.window.windowTitle().contains(QStringLiteral("Drawing Name: site.pmd"))) << w.window.windowTitle().toStdString();
    EXPECT_EQ(w.find<QLabel>("Label3")->text(), "Set Working Layer");
    auto* list = w.find<QListWidget>("List1");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "Yes:Wk :0");
    EXPECT_EQ(list->item(1)->text(), "Yes:On :WALLS");
    EXPECT_EQ(w.find<QLineEdit>("Combo3")->text(), "Yes:Wk :0");
    EXPECT_EQ(w.s.objects[1].layer, 1);
    EXPECT_EQ(w.s.objects[1].x2, 120.f);

    // Undo finds nothing of the replaced drawing, and Exit asks nothing.
    const std::vector<DrawingObject> rows = w.s.objects.rows;
    w.find<QAction>("undu")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(w.s.objects.rows == rows);
    {
        Answerer a;
        w.find<QAction>("fil14")->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(a.messages.isEmpty()) << a.messages.join(QStringLiteral(" | ")).toStdString();
    }
    EXPECT_FALSE(w.window.isVisible());
}
