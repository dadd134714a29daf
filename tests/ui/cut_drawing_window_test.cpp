// A drawing file cut in half, as an interrupted copy leaves it, met at the
// real main window: it opens with what was read and says it was cut off, and
// the first save over it asks before the half replaces the whole.
#include "support/main_window.h"

#include "files/drawing_file.h"
#include "model/object_table.h"
#include "support/scripted.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

namespace pel::test {
namespace {

std::string bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

// Answers the modal boxes as they come up, as a user does: the file dialog
// with `file` typed in full, the dialog's own question whether to overwrite
// with Yes, a notice with OK and any other question with `answer`. The texts
// of the program's boxes are kept.
struct User {
    QString file;
    QMessageBox::StandardButton answer = QMessageBox::No;
    QStringList read;
    QTimer timer;

    User() {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (!w->isVisible()) continue;
                if (auto* box = qobject_cast<QMessageBox*>(w)) {
                    // The file dialog's own overwrite question.
                    if (box->text().contains(QStringLiteral("already exists"))) {
                        box->button(QMessageBox::Yes)->click();
                        return;
                    }
                    read << box->text();
                    QAbstractButton* b = box->button(answer);
                    (b ? b : box->button(QMessageBox::Ok))->click();
                    return;
                }
                if (auto* dlg = qobject_cast<QFileDialog*>(w)) {
                    if (QApplication::activeModalWidget() != dlg) continue;
                    if (auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name->setText(file);
                    // Accepted from the event loop, not from this timer: the
                    // overwrite question it may ask needs the timer again.
                    QMetaObject::invokeMethod(dlg, &QDialog::accept, Qt::QueuedConnection);
                    return;
                }
            }
        });
        timer.start();
    }
};

TEST(CutDrawingWindow, OpenADrawingCutInHalfSaveAnswerNoAndTheFileStaysAsItWas) {
    MainWindow w;
    const QString plan = w.dir.filePath(QStringLiteral("plan.pmd"));
    {
        TestApp writer;
        for (int i = 0; i < 40; ++i) {
            DrawingObject& o = newRow(writer.s);
            o.kind = Kind::Line;
            o.x1 = 0, o.y1 = static_cast<float>(10 * i), o.x2 = 200, o.y2 = o.y1;
            o.colour = Colour::Aqua;
            o.layer = 1;
            o.status = Status::On;
            commitNewRow(writer.s);
        }
        ASSERT_TRUE(writeDrawing(writer.s, plan.toStdString()));
    }
    const std::string whole = bytesOf(plan);
    const std::string half = whole.substr(0, whole.size() / 2);
    {
        QFile f(plan);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(half.data(), static_cast<qint64>(half.size()));
    }
    w.s.folders.drawingFolder = w.dir.path().toStdString();

    User user;
    user.file = plan;
    w.choose("fil4");
    ASSERT_EQ(user.read.size(), 1);
    EXPECT_TRUE(user.read[0].startsWith(QStringLiteral("The file plan.pmd was cut off: at least ")))
        << user.read[0].toStdString();
    EXPECT_TRUE(user.read[0].contains(QStringLiteral("What came before the cut is shown.")))
        << user.read[0].toStdString();
    EXPECT_TRUE(w.window.windowTitle().contains(QStringLiteral("plan.pmd"))) << w.window.windowTitle().toStdString();
    EXPECT_GT(w.s.objects.nextObjectIndex, 2);
    EXPECT_LT(w.s.objects.nextObjectIndex, 41);

    w.choose("fil7");
    ASSERT_EQ(user.read.size(), 2);
    EXPECT_EQ(user.read[1].toStdString(),
              "The file plan.pmd was cut off when it was opened, and may hold more than was read. Replace it with the "
              "drawing as it is shown?");
    EXPECT_TRUE(bytesOf(plan) == half) << "the cut file was written over";
    EXPECT_TRUE(w.window.isVisible());
}

} // namespace
} // namespace pel::test
