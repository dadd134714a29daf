// The real main window, offscreen, driven by control names: lines of text
// placed and edited with TP and TE, measured through the Qt surface, and the
// Text menu's enabled items and one-time hint.
#include "core/entry_values.h"
#include "display/view.h"
#include "support/main_window.h"
#include "ui/frmMain.h"
#include "ui/key_box.h"

#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>

using namespace pel;

namespace {

struct Window : test::MainWindow {
    Window() {
        // One drawing unit to the pixel, so presses land on whole units.
        assignScale(s, 0, 0, desktop.pic1.pixelWidth(), desktop.pic1.pixelHeight());
        window.showState();
    }
    QLineEdit* entry() { return find<QLineEdit>("entry"); }
    void type(const char* text) {
        QTest::keyClicks(entry(), QString::fromLatin1(text));
        QTest::keyClick(entry(), Qt::Key_Return);
    }
};

} // namespace

TEST(TextWindow, PlaceTwoLinesThenEditTheFirst) {
    Window w;
    AppState& s = w.s;
    w.click("funktp");
    w.press({200, 150});
    EXPECT_TRUE(w.entry()->hasFocus());
    w.type("ROOM 101");
    w.type("HALL");
    ASSERT_EQ(s.objects.nextObjectIndex, 3);
    const DrawingObject& room = s.objects[1];
    const DrawingObject& hall = s.objects[2];
    EXPECT_EQ(room.text, "ROOM 101");
    EXPECT_EQ(hall.text, "HALL");
    EXPECT_FLOAT_EQ(hall.y1 - room.y1, 1.6f * s.settings.textSize);
    EXPECT_EQ(room.x1, hall.x1);
    // Measured by the Qt surface's font: a real, positive width.
    EXPECT_GT(room.radius, hall.radius);
    EXPECT_GT(hall.radius, 0);

    w.find<QAction>("undu")->trigger();
    EXPECT_EQ(s.objects[2].status, Status::Out);
    EXPECT_EQ(s.objects[1].status, Status::On);

    QGuiApplication::clipboard()->setText("copied elsewhere");
    w.click("funkte");
    w.press({202, 152});
    EXPECT_EQ(w.entry()->text(), "ROOM 101");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "ROOM 101");
    EXPECT_TRUE(w.entry()->hasFocus());
    w.entry()->clear();
    w.type("ROOM 102");
    ASSERT_EQ(s.objects.nextObjectIndex, 4);
    EXPECT_EQ(s.objects[1].status, Status::Out);
    EXPECT_EQ(s.objects[3].text, "ROOM 102");
    EXPECT_EQ(s.objects[3].x1, s.objects[1].x1);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "ROOM 101") << "the old text stays to paste";

    w.find<QAction>("undu")->trigger();
    EXPECT_EQ(s.objects[1].status, Status::On);
    EXPECT_EQ(s.objects[3].status, Status::Out);
}

TEST(TextWindow, AnEditThatWouldReachBeyondTheLimitsIsRefusedAloudAndStaysInTheBox) {
    Window w;
    AppState& s = w.s;
    // A million units to the pixel, and letters a quarter of the bound high:
    // two fit inside the limits, ten do not.
    assignScale(s, 0, 0, w.desktop.pic1.pixelWidth() * 1e6f, w.desktop.pic1.pixelHeight() * 1e6f);
    w.window.showState();
    s.settings.textSize = 2.4e8f;
    w.click("funktp");
    w.press({20, 20});
    w.type("AB");
    ASSERT_EQ(s.objects.nextObjectIndex, 2);
    const DrawingObject placed = s.objects[1];

    w.click("funkte");
    w.press({22, 22});
    ASSERT_EQ(w.entry()->text(), "AB");
    QString seen;
    test::answerNextMessageBox(QMessageBox::Ok, &seen);
    w.type("CDEFGHIJ");
    EXPECT_EQ(seen, TextBeyondBoundMessage);
    EXPECT_EQ(w.entry()->text(), "ABCDEFGHIJ") << "the text waits to be mended";
    EXPECT_EQ(s.objects.nextObjectIndex, 2);
    EXPECT_EQ(s.objects[1].text, placed.text);
    EXPECT_EQ(s.objects[1].x1, placed.x1);

    // Shortened, it goes in.
    for (int i = 0; i < 7; ++i) QTest::keyClick(w.entry(), Qt::Key_Backspace);
    w.type("");
    ASSERT_EQ(s.objects.nextObjectIndex, 3);
    EXPECT_EQ(s.objects[2].text, "ABC");
    EXPECT_EQ(s.objects[1].status, Status::Out);
}

TEST(TextWindow, TheTextMenuWorksAndItsHintShowsOnceAcrossRestarts) {
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("settings.ini"));
    for (int run = 0; run < 2; ++run) {
        test::MainWindow w(settings);
        AppState& s = w.s;
        for (const char* item : {"tk3", "tk5", "tk7", "tk8", "tk9", "tk12", "tk14", "tk14a", "speca23"})
            EXPECT_TRUE(w.find<QAction>(item)->isEnabled()) << item;
        QString seen;
        if (run == 0) {
            test::answerNextMessageBox(QMessageBox::Ok, &seen);
        } else {
            // A box now would be a second showing: closed, and seen.
            QTimer::singleShot(0, [&seen] {
                if (QWidget* modal = QApplication::activeModalWidget()) {
                    seen = QStringLiteral("a second hint");
                    modal->close();
                }
            });
        }
        emit w.find<QMenu>("tk1")->aboutToShow();
        QApplication::processEvents();
        EXPECT_EQ(seen, run == 0 ? QString("You must choose a TrueType font for Pelmora to work Properly") : QString())
            << "run " << run;
        w.find<QAction>("tk8")->trigger();
        EXPECT_EQ(s.settings.textJustification, 2);
    }
}

TEST(TextWindow, TheRotationBoxTakesATypedAngleAndShowsTheOneInForceOnLeaving) {
    Window w;
    auto* box = w.find<QLineEdit>("textrot");
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(box->text(), "");
    QTest::keyClicks(box, QStringLiteral("12,5x"));
    EXPECT_EQ(box->text(), "12.5");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(w.s.settings.textRotation, 12.5);
    EXPECT_EQ(box->text(), "012.500");
    EXPECT_TRUE(w.pic1()->hasFocus());
    EXPECT_EQ(w.find<QLabel>("Label17")->text(), QString::fromUtf8("Text \xC2\xB0"));

    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClicks(box, QStringLiteral("400"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(w.s.settings.textRotation, 12.5);
    EXPECT_EQ(box->text(), "012.500") << "refused: the rotation in force comes back";
}

TEST(TextWindow, InsertTextFileOfADeviceSaysSoAtOnce) {
    Window w;
    QString seen;
    QTimer::singleShot(0, [&seen] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), "Open Text File");
        test::answerNextMessageBox(QMessageBox::Ok, &seen);
        d->selectFile(QStringLiteral("/dev/zero"));
        static_cast<QDialog*>(d)->accept();
    });
    const auto start = std::chrono::steady_clock::now();
    w.find<QAction>("speca23")->trigger();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(seen, "The text file could not be read: it is not a regular file (a folder, a device or a pipe).");
    EXPECT_EQ(w.s.cmd.currentFunction, w.s.cmd.baseFunction);
    EXPECT_EQ(w.s.objects.nextObjectIndex, 1);
}

// A line far longer than the entry box shows. Its line edit holds only the
// part from a little before the caret on, so that a key costs no more as the
// line grows, while the program and the user see the whole: the end shows in
// the box, a drag selects what the box shows, Backspace and keys typed on
// change the whole line, and Enter stores the whole line.
TEST(TextWindow, ALongLineInTheEntryBoxIsHeldInPartAndTakenWhole) {
    Window w;
    AppState& s = w.s;
    w.click("funktp");
    w.press({200, 150});
    QString line;
    for (int i = 0; line.size() < 1500; ++i) line += QStringLiteral("Room %1, ").arg(i);
    line.truncate(1500);
    auto* box = w.find<KeyBox>("entry");
    QTest::keyClicks(box, line);
    EXPECT_EQ(box->wholeText(), line);
    EXPECT_EQ(box->wholeCursor(), line.size());
    EXPECT_EQ(s.ui.entry, line.toStdString());
    EXPECT_EQ(w.find<QLineEdit>("Text1")->text(), line);
    ASSERT_LT(box->text().size(), line.size()) << "the line edit holds all of it";
    EXPECT_TRUE(line.endsWith(box->text()));

    // The end of the line is drawn over the box's background.
    const QImage shown = box->grab().toImage();
    const QRgb background = shown.pixel(shown.width() / 2, 2);
    int inked = 0;
    for (int x = 4; x < shown.width() - 4; ++x) inked += shown.pixel(x, shown.height() / 2) != background;
    EXPECT_GT(inked, 10);

    const int y = box->height() / 2;
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(6, y));
    QMouseEvent drag(QEvent::MouseMove, QPointF(box->width() / 2.0, y), box->mapToGlobal(QPointF(box->width() / 2.0, y)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &drag);
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(box->width() / 2, y));
    EXPECT_GT(box->selectedText().size(), 5);
    EXPECT_TRUE(line.contains(box->selectedText()));

    // Backspace and keys typed at the end change the whole line.
    box->end(false);
    QTest::keyClick(box, Qt::Key_Backspace);
    line.chop(1);
    EXPECT_EQ(box->wholeText(), line);
    QTest::keyClicks(box, QStringLiteral("!?"));
    line += QStringLiteral("!?");
    EXPECT_EQ(box->wholeText(), line);
    EXPECT_EQ(s.ui.entry, line.toStdString());
    EXPECT_LT(box->text().size(), line.size());

    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(s.objects.nextObjectIndex, 2);
    EXPECT_EQ(s.objects[1].text, line.toStdString());
    EXPECT_TRUE(box->wholeText().isEmpty());
}
