// Printing as the user does it in the real main window: lines drawn with LI,
// the last one selected with SL, Printer Setup to a PDF file, Print with OK
// on the fitted scale; Print with nothing selected, and a smaller scale
// refused and cancelled.
#include "support/main_window.h"
#include "support/scratch_home.h"
#include "support/small_disk.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace pel;

namespace {

struct PrintUser : test::MainWindow {
    QTemporaryDir dir;
    void trigger(const char* item) {
        QAction* a = window.findChild<QAction*>(QString::fromLatin1(item));
        ASSERT_TRUE(a && a->isEnabled()) << item;
        a->trigger();
        QApplication::processEvents();
    }
    QString entry() { return window.findChild<QLineEdit*>(QStringLiteral("entry"))->text(); }
    int rowsIn(Status st) {
        int n = 0;
        for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i) n += s.objects[i].status == st;
        return n;
    }
};

} // namespace

TEST(PrintWindow, LinesPrintedToAPdfFileThenRefusalsAndCancel) {
    PrintUser u;
    u.click("funkli");
    u.press({60, 80});
    u.press({400, 80});
    u.press({400, 300});
    QTest::keyClick(u.pic1(), Qt::Key_Escape);
    ASSERT_EQ(u.s.objects.nextObjectIndex, 3);

    // Nothing selected yet.
    u.trigger("picset");
    EXPECT_EQ(u.entry(), QStringLiteral("Nothing selected!"));

    // Printer Setup, to a PDF file.
    const QString pdf = u.dir.filePath(QStringLiteral("plan.pdf"));
    u.desktop.printer.printer()->setOutputFormat(QPrinter::PdfFormat);
    u.desktop.printer.printer()->setOutputFileName(pdf);
    // Printer Setup only chooses the printer: its accept button says so.
    QString accepts;
    test::onNextDialog<QPrintDialog>([&accepts](QPrintDialog* d) {
        auto* box = d->findChild<QDialogButtonBox*>();
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* b : box->buttons())
            if (box->buttonRole(b) == QDialogButtonBox::AcceptRole) {
                accepts = b->text();
                QTest::mouseClick(b, Qt::LeftButton);
            }
    });
    u.trigger("prtstp");
    EXPECT_EQ(accepts, QStringLiteral("OK"));
    EXPECT_GT(u.s.print.pageWidth, 720);

    // The last line drawn, selected with Select Last.
    u.click("funksl");
    ASSERT_EQ(u.rowsIn(Status::Sel), 1);
    const ViewState before = u.s.view;
    test::onNextDialog<QInputDialog>([](QInputDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Print Scale"));
        d->accept(); // OK on the fitted scale
    });
    u.trigger("picset");
    EXPECT_EQ(u.rowsIn(Status::Sel), 0);
    EXPECT_EQ(u.rowsIn(Status::On), 2);
    EXPECT_EQ(u.s.view.viewLeft, before.viewLeft);
    EXPECT_EQ(u.s.view.viewRight, before.viewRight);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "no PDF was written";
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1);

    // A smaller scale is refused; Cancel there prints nothing and leaves
    // nothing selected.
    f.close();
    QFile::remove(pdf);
    u.click("funksl");
    ASSERT_EQ(u.rowsIn(Status::Sel), 1);
    test::onNextDialog<QInputDialog>([](QInputDialog* d) {
        d->setTextValue(QStringLiteral("0.001"));
        QString seen;
        QTimer::singleShot(0, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    EXPECT_EQ(box->text(), QStringLiteral("Value must be larger!"));
                    box->button(QMessageBox::Cancel)->click();
                    return;
                }
            ADD_FAILURE() << "no message box came up";
        });
        d->accept();
    });
    u.trigger("picset");
    EXPECT_EQ(u.rowsIn(Status::Sel), 0);
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST(PrintWindow, PrintToAnExistingPdfOnANearlyFullDiskKeepsItAndSaysThePrintFailed) {
    test::SmallDisk disk;
    if (!disk.mounted) GTEST_SKIP() << disk.why;
    PrintUser u;
    const QString pdf = QString::fromStdString(disk.file("plan.pdf"));
    u.desktop.printer.printer()->setOutputFormat(QPrinter::PdfFormat);
    u.desktop.printer.printer()->setOutputFileName(pdf);
    test::onNextDialog<QPrintDialog>([](QPrintDialog* d) { d->accept(); });
    u.trigger("prtstp");
    auto printLast = [&u](QString* said) {
        u.click("funksl");
        test::onNextDialog<QInputDialog>([said](QInputDialog* d) {
            if (said) test::answerNextMessageBox(QMessageBox::Ok, said);
            d->accept();
        });
        u.trigger("picset");
    };

    // The earlier plan: one line, printed.
    u.click("funkli");
    u.press({60, 80});
    u.press({400, 80});
    QTest::keyClick(u.pic1(), Qt::Key_Escape);
    printLast(nullptr);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray earlier = f.readAll();
    f.close();
    ASSERT_TRUE(earlier.startsWith("%PDF"));

    // A second line, printed over it with the disk full.
    u.click("funkli");
    u.press({60, 200});
    u.press({400, 300});
    QTest::keyClick(u.pic1(), Qt::Key_Escape);
    disk.fill();
    QString said;
    printLast(&said);
    EXPECT_TRUE(said.startsWith(QStringLiteral("The selection could not be printed. "))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("No space left on device"))) << said.toStdString();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), earlier);
    f.close();
    EXPECT_EQ(QDir(QString::fromStdString(disk.path)).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("filler"), QStringLiteral("plan.pdf")}));
    EXPECT_EQ(u.rowsIn(Status::Sel), 1);
    disk.makeRoom();
}

// On a real display as in the offscreen runs: with no PDF file chosen yet,
// Printer Setup offers print.pdf in the documents folder; a print into it
// says where it went; a name typed without its extension (in a folder whose
// name holds a dot) becomes a PDF file's name, is offered again at the next Printer Setup, and is the file
// the question about replacing names.
TEST(OnTheDisplay, PrintToAPdfFileOffersTheDocumentsFolderAndSaysWhereThePageWent) {
    test::ScratchHome home;
    ASSERT_TRUE(home.makeDocuments());
    PrintUser u;
    u.desktop.printer.printer()->setOutputFormat(QPrinter::PdfFormat);
    ASSERT_TRUE(u.desktop.printer.printer()->outputFileName().isEmpty());
    u.click("funkli");
    u.press({60, 80});
    u.press({400, 80});
    QTest::keyClick(u.pic1(), Qt::Key_Escape);

    // Printer Setup: the file offered, a name typed over it, OK clicked;
    // a question about replacing a file answered Yes and kept in `asked`.
    auto setUp = [&u](QString* offered, const QString& typed, QString* asked = nullptr) {
        test::onNextDialog<QPrintDialog>([offered, typed, asked](QPrintDialog* d) {
            auto* file = d->findChild<QLineEdit*>(QStringLiteral("filename"));
            auto* box = d->findChild<QDialogButtonBox*>();
            if (!file || !box) {
                ADD_FAILURE() << "no file box or buttons in Printer Setup";
                d->reject();
                return;
            }
            *offered = file->text();
            if (!typed.isEmpty()) file->setText(typed);
            if (asked) test::answerNextMessageBox(QMessageBox::Yes, asked);
            QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        u.trigger("prtstp");
    };
    auto printLast = [&u] {
        u.click("funksl");
        test::onNextDialog<QInputDialog>([](QInputDialog* d) { d->accept(); });
        u.trigger("picset");
    };

    QString offered;
    setUp(&offered, {});
    const QString proposed = home.path("Documents/print.pdf");
    EXPECT_EQ(offered.toStdString(), proposed.toStdString());
    printLast();
    EXPECT_TRUE(QFile::exists(proposed));
    EXPECT_EQ(u.entry().toStdString(), "Printed to " + proposed.toStdString() + ".");
    EXPECT_EQ(u.rowsIn(Status::Sel), 0);

    // Typed through a folder whose name holds a dot: only the file's own
    // name decides whether it has an extension.
    ASSERT_TRUE(QDir(home.path("Documents")).mkpath(QStringLiteral("j.smith")));
    const QString typed = home.path("Documents/j.smith/plan");
    setUp(&offered, typed);
    EXPECT_EQ(offered.toStdString(), proposed.toStdString()) << "the file chosen before";
    printLast();
    EXPECT_FALSE(QFile::exists(typed));
    EXPECT_TRUE(QFile::exists(typed + QStringLiteral(".pdf")));
    EXPECT_EQ(u.entry().toStdString(), "Printed to " + typed.toStdString() + ".pdf.");

    // The same name typed again: the question is about the file written.
    QString asked;
    setUp(&offered, typed, &asked);
    EXPECT_EQ(offered.toStdString(), typed.toStdString() + ".pdf");
    EXPECT_EQ(asked.toStdString(), typed.toStdString() + ".pdf already exists.\nDo you want to overwrite it?");
}
