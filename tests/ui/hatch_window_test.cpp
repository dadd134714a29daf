// The hatch library in the real main window, by control names: a pattern
// created from two drawn lines, saved, removed and opened again, the same
// file refused the second time; and the rotation box typed into.
#include "support/main_window.h"

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

using namespace pel;

namespace {

// Answers every file dialog with the next path, as typed in full, and every
// message box with OK, and keeps what they showed.
struct Answerer {
    // Paths are used up from the front, one for each file dialog; the other lists grow in the
    // order the dialogs were shown, so index 0 is the first.
    QStringList paths, proposals, dialogTitles, messages;
    QTimer timer;

    // A modal dialog holds up the call that opened it, so the test cannot answer it in line. The
    // timer still fires inside the dialog's own event loop and answers whatever is visible by
    // then, at most one dialog per tick.
    Answerer() {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (!w->isVisible()) continue;
                if (auto* box = qobject_cast<QMessageBox*>(w)) {
                    messages << box->text();
                    box->button(QMessageBox::Ok)->click();
                    return;
                }
                if (auto* dlg = qobject_cast<QFileDialog*>(w)) {
                    auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                    // With no path queued, or no name field to type into, the dialog is rejected
                    // as well as reported, since leaving it open would hang the test.
                    if (paths.isEmpty() || !name) {
                        ADD_FAILURE() << "an unexpected file dialog";
                        dlg->reject();
                        return;
                    }
                    dialogTitles << dlg->windowTitle();
                    // Read before the next line overwrites it, as this is the name the program
                    // proposed.
                    proposals << name->text();
                    name->setText(paths.takeFirst());
                    // QFileDialog makes accept protected; through QDialog it is public, and the
                    // virtual call still runs the file dialog's own version.
                    static_cast<QDialog*>(dlg)->accept();
                    return;
                }
            }
        });
        timer.start();
    }
};

struct Window : test::MainWindow {
    // The line command must already be active. Esc ends the chain, so the next call starts at its
    // own first point instead of continuing from b.
    void line(QPoint a, QPoint b) {
        press(a);
        move(b);
        press(b);
        QTest::keyClick(pic1(), Qt::Key_Escape);
    }
    QListWidget* list() { return find<QListWidget>("List1"); }
    void clickRow(int row) {
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(list()->item(row)).center());
    }
    QStringList rows() {
        QStringList out;
        for (int i = 0; i < list()->count(); ++i) out << list()->item(i)->text();
        return out;
    }
    QString entry() { return find<QLineEdit>("entry")->text(); }
};

} // namespace

TEST(HatchWindow, CreateSaveRemoveAndOpenAPatternThenOpenItAgain) {
    Window w;
    AppState& s = w.s;
    // Declared after the window, so it is destroyed first and its timer never outlives the window.
    Answerer answers;
    s.folders.hatchFolder = w.dir.path().toStdString();
    const QString path = w.dir.filePath(QStringLiteral("brick.pmh"));

    w.click("funkli");
    w.line({100, 100}, {300, 100});
    w.line({100, 160}, {300, 160});
    ASSERT_EQ(s.objects.nextObjectIndex, 3);
    w.click("funkws");
    // The box from (80,80) to (320,180) encloses both lines, which run from x 100 to 300 at y 100
    // and 160.
    w.press({80, 80});
    w.move({320, 180});
    w.press({320, 180});
    ASSERT_EQ(s.objects[1].status, Status::Sel);
    ASSERT_EQ(s.objects[2].status, Status::Sel);

    w.choose("ht5");
    EXPECT_TRUE(w.caption().endsWith("(Enter new hatch name:)"));
    auto* entry = w.find<QLineEdit>("entry");
    // The first key typed in the drawing area moves into the entry box.
    // (Its release then reaches the box that has the keyboard.)
    QTest::keyPress(w.pic1(), Qt::Key_B);
    QTest::keyRelease(entry, Qt::Key_B);
    EXPECT_EQ(entry->text(), QStringLiteral("b"));
    EXPECT_EQ(s.ui.focus, Focus::Entry);
    QTest::keyClicks(entry, QStringLiteral("rick"));
    QTest::keyClick(entry, Qt::Key_Return);
    EXPECT_TRUE(w.caption().endsWith("(Enter upper-left corner of hatch:)"));
    w.press({90, 90});
    w.press({330, 190});
    EXPECT_EQ(w.find<QLabel>("Label3")->text(), QStringLiteral("Select Hatch"));
    EXPECT_EQ(w.rows(), QStringList{QStringLiteral("brick")});
    // One element for each of the two selected lines.
    ASSERT_EQ(s.hatch.hatchElementCount, 2);
    EXPECT_GT(s.hatch.rows[0].repeatX, 0);
    EXPECT_GT(s.hatch.rows[0].repeatY, 0);
    EXPECT_EQ(s.objects[1].status, Status::On);

    w.choose("ht7");
    EXPECT_EQ(w.find<QLabel>("Label3")->text(), QStringLiteral("Save Hatch"));
    // Queued before the click, because the click opens the dialog and returns only once it is
    // answered.
    answers.paths << path;
    w.clickRow(0);
    ASSERT_EQ(answers.proposals.size(), 1);
    EXPECT_EQ(answers.dialogTitles[0], QStringLiteral("Save Hatch"));
    EXPECT_EQ(answers.proposals[0], QStringLiteral("brick.pmh"));
    // Two elements of 75 bytes each, 150 in all.
    EXPECT_EQ(std::filesystem::file_size(path.toStdString()), 2u * (68 + 2 + 5));

    w.choose("ht11");
    w.clickRow(0);
    EXPECT_EQ(w.list()->count(), 0);
    w.choose("ht3");
    EXPECT_EQ(w.entry(), QStringLiteral("No Hatch loaded:"));

    answers.paths << path;
    w.choose("ht8");
    // Index 1, as the save dialog was index 0; value gives an empty string instead of asserting if
    // no second dialog came.
    EXPECT_EQ(answers.dialogTitles.value(1), QStringLiteral("Open Hatch"));
    EXPECT_EQ(w.rows(), QStringList{QStringLiteral("brick")});
    EXPECT_EQ(s.cmd.currentFunction, "Place Hatch");
    EXPECT_TRUE(w.caption().contains(QStringLiteral("Current Function: Place Hatch")));
    EXPECT_EQ(w.entry(), QStringLiteral("Press F1 to finish."));
    // The two rows left by the removal plus the two read from the file.
    EXPECT_EQ(s.hatch.hatchElementCount, 4) << "the removed rows stay";

    answers.paths << path;
    w.choose("ht8");
    // Exactly one message in the whole test, so the earlier open after the removal was not
    // refused.
    EXPECT_EQ(answers.messages, QStringList{QStringLiteral("Hatch is already loaded!")});
    EXPECT_EQ(s.hatch.hatchElementCount, 4);
    EXPECT_EQ(w.rows(), QStringList{QStringLiteral("brick")});
}

TEST(HatchWindow, TheRotationBoxKeepsANegativeAngleAsItsTurnFrom360) {
    Window w;
    auto* hatrot = w.find<QLineEdit>("hatrot");
    EXPECT_TRUE(hatrot->isEnabled());
    QTest::mouseClick(hatrot, Qt::LeftButton);
    // The click empties the box, so the keys typed next are its whole text.
    EXPECT_EQ(hatrot->text(), QString());
    QTest::keyClicks(hatrot, QStringLiteral("-90"));
    QTest::keyClick(hatrot, Qt::Key_Return);
    EXPECT_TRUE(w.pic1()->hasFocus());
    EXPECT_EQ(hatrot->text(), QStringLiteral("270.000"));
    // The setting is in radians, about 4.712 here. The tight tolerance needs the same rounded
    // factor in both directions; converting with a more exact pi would miss 270 by about 2e-6.
    EXPECT_NEAR(w.s.settings.hatchRotation * 57.29578, 270, 1e-9);
}
