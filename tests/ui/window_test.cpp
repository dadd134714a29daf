// The real main window, offscreen: its controls by name, its start state, its
// layout, and the save question when it closes.
#include "core/buttons.h"
#include "model/bounds.h"
#include "model/kinds/text.h"
#include "model/object_table.h"
#include "model/one_shot_snaps.h"
#include "snapselect/window_corners.h"
#include "support/main_window.h"
#include "support/modal_watchdog.h"
#include "support/undo_step.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <sys/stat.h>

using namespace pel;

namespace {

using Window = test::MainWindow;
using test::answerNextMessageBox;

} // namespace

TEST(MainWindow, OpensWithItsStartStateAndEveryNamedControl) {
    Window w;
    EXPECT_EQ(w.window.windowTitle(),
              "Pelmora 6.0    Drawing Name: untitled.pmd    Current Function: Line(Enter beginning point of line:)");
    EXPECT_EQ(w.find<QLineEdit>("memy")->text(), "% Memory Used:000.001");
    EXPECT_EQ(w.find<QPushButton>("Command8")->text(), "Ortho/On");
    EXPECT_EQ(w.find<QPushButton>("Command9")->text(), "Blank/Off");
    EXPECT_EQ(w.find<QLineEdit>("Combo3")->text(), "No :Wk :1");
    EXPECT_EQ(w.find<QLabel>("Label3")->text(), "Set Working Layer");
    auto* list = w.find<QListWidget>("List1");
    ASSERT_EQ(list->count(), 16);
    EXPECT_EQ(list->item(1)->text(), "No :Wk :1");
    EXPECT_EQ(w.find<QLineEdit>("angle")->text(), "000.000");
    EXPECT_EQ(w.find<QLineEdit>("snapper")->text(), "025.000");
    EXPECT_EQ(w.find<QLineEdit>("setts")->text(), "Solid");
    EXPECT_EQ(w.find<QPushButton>("funkdl")->text(), "DL");
    EXPECT_EQ(w.find<QPushButton>("funkdl")->toolTip(), "Place a leader(arrow).");
    // Every setting box says what it is for.
    EXPECT_EQ(w.find<QLineEdit>("textrot")->toolTip(), "Click to change text rotation.");
    EXPECT_EQ(w.find<QLineEdit>("setts")->toolTip(), "Displays current line color and style.");
    for (const char* name : {"angle", "textrot", "assrot", "hatrot", "snapper", "Combo3", "setts", "memy"})
        EXPECT_FALSE(w.find<QLineEdit>(name)->toolTip().isEmpty()) << name;

    for (const char* name : {"pic1", "pic2", "entry", "Label1", "snaplab", "Command22", "Command43", "Command1",
                             "funkli", "funksl", "Line1", "Text1", "snapbox", "calc", "dime3"})
        EXPECT_NE(w.find(name), nullptr) << name;

    // The whole menu bar is there, named; the undo ring's items are enabled.
    for (const char* name : {"fil1", "ut1", "ml1", "ht1", "ass1", "dim1", "tk1", "ly1", "lw1", "ls1", "edits"})
        EXPECT_NE(w.find<QMenu>(name), nullptr) << name;
    for (const char* name : {"fil4", "num4b", "dtol6", "speca23", "ly15", "lw10", "ls7", "quitcurrentfunction"})
        EXPECT_NE(w.find<QAction>(name), nullptr) << name;
    EXPECT_TRUE(w.find<QAction>("undu")->isEnabled());
    EXPECT_TRUE(w.find<QAction>("redu")->isEnabled());
    EXPECT_TRUE(w.find<QAction>("num1")->isChecked());
    EXPECT_TRUE(w.find<QAction>("dtol3")->isChecked());
    EXPECT_FALSE(w.find<QAction>("tk12")->isChecked());
    for (auto* a : w.window.findChildren<QAction*>()) {
        std::string name = a->objectName().toStdString();
        // The filter dialog's items are its commands under its own prefix.
        for (QObject* p = a->parent(); p; p = p->parent())
            if (p->objectName() == QLatin1String("frmfilter")) name = "frmfilter." + name;
        if (!name.empty() && !a->isSeparator() && !a->menu()) {
            EXPECT_EQ(a->isEnabled(), w.s.routines.commands.count(name) > 0) << name;
        }
    }

    // The drawing area is black where nothing is drawn.
    const QImage img = w.desktop.pic1.image();
    EXPECT_EQ(img.pixelColor(img.width() / 2, img.height() / 2), QColor(Qt::black));
}

TEST(MainWindow, ResizeLaysTheControlsOutFromTheRightEdge) {
    Window w;
    w.window.showNormal();
    w.window.resize(700, 500);
    QApplication::processEvents();
    const int W = w.window.frameGeometry().width() * TwipsPerPixel;
    const int H = w.window.frameGeometry().height() * TwipsPerPixel;
    const char* rightmostSnap = OneShotSnaps[OneShotSnapCount - 1].button.control;
    EXPECT_EQ(w.window.windowLayout().at(rightmostSnap).left, W - 735);
    EXPECT_EQ(w.find(rightmostSnap)->x(), (W - 735) / TwipsPerPixel);
    EXPECT_EQ(w.find("pic1")->height(), (H - 1600) / TwipsPerPixel);
    EXPECT_EQ(w.desktop.pic1.pixelWidth(), w.find("pic1")->width());
    const ScaleRect r = w.desktop.pic1.scale();
    EXPECT_EQ(w.s.view.viewRight, r.left + r.width);
    EXPECT_EQ(w.s.view.viewBottom, r.top + r.height);
}

// The function panel stands as the records place their buttons: each button
// with its caption where the layout puts it, the first under the leftmost of
// the panel's snap buttons, and the layer box and the list below the last.
TEST(MainWindow, ThePanelsButtonsStandWhereTheirRecordsPlaceThem) {
    Window w;
    w.window.showNormal();
    w.window.resize(900, 600);
    QApplication::processEvents();
    const WindowLayout& l = w.window.windowLayout();
    const std::vector<FunctionButton> panel = functionButtons(w.s.routines);
    ASSERT_FALSE(panel.empty());
    const QWidget* underColumn = w.find(OneShotSnaps[OneShotSnapCount - 4].button.control);
    int lastBottom = 0;
    for (const FunctionButton& b : panel) {
        auto* button = w.find<QPushButton>(b.face.control);
        const TwipRect& at = l.at(b.face.control);
        EXPECT_EQ(button->geometry(), QRect(at.left / TwipsPerPixel, at.top / TwipsPerPixel, at.width / TwipsPerPixel,
                                            at.height / TwipsPerPixel))
            << b.face.control;
        EXPECT_EQ(button->text().toStdString(), b.face.caption);
        lastBottom = std::max(lastBottom, button->y() + button->height());
    }
    EXPECT_EQ(w.find<QPushButton>(panel.front().face.control)->x(), underColumn->x());
    EXPECT_GT(w.find("Label7")->y(), lastBottom);
    EXPECT_GT(w.find("List1")->y(), lastBottom);
}

namespace {
int g_teardownLostFocus = 0;
void countLostFocus(AppState&, const std::string&) { ++g_teardownLostFocus; }
} // namespace

TEST(MainWindow, GoesAwayCleanlyWhileABoxHoldsTheKeyboard) {
    auto w = std::make_unique<Window>();
    auto* angle = w->find<QLineEdit>("angle");
    angle->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), angle);
    w->s.routines.events.boxLostFocus = countLostFocus;
    g_teardownLostFocus = 0;
    w.reset();
    // The box loses the keyboard while the window is taken apart; that must
    // not reach the core through a window half gone.
    EXPECT_EQ(g_teardownLostFocus, 0);
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
}

TEST(MainWindow, ClosingAnUnchangedDrawingAsksNothing) {
    Window w;
    EXPECT_TRUE(w.window.close());
}

TEST(MainWindow, ClosingAfterALineAsksAndCancelKeepsTheWindowAndTheLine) {
    Window w;
    appendLine(w.s, {}, {});
    commitNewRow(w.s);
    closeUndoStep(w.s);
    QString asked;
    answerNextMessageBox(QMessageBox::Cancel, &asked);
    EXPECT_FALSE(w.window.close());
    EXPECT_EQ(asked, "Save Changes to untitled.pmd");
    EXPECT_TRUE(w.window.isVisible());
    EXPECT_EQ(w.s.objects[1].status, Status::On);

    answerNextMessageBox(QMessageBox::No, nullptr);
    EXPECT_TRUE(w.window.close());
}

TEST(MainWindow, AQuestionNoTestAnswersFailsTheTestWithinSecondsNamingIt) {
    Window w;
    appendLine(w.s, {}, {});
    commitNewRow(w.s);
    closeUndoStep(w.s);
    QElapsedTimer took;
    took.start();
    bool closed = true;
    EXPECT_NONFATAL_FAILURE(closed = w.window.close(), "Save Changes to untitled.pmd");
    EXPECT_LT(took.elapsed(), 3 * test::ModalGraceMs);
    EXPECT_FALSE(closed) << "the box closed as by Esc, which cancels";
}

// A pipe where the settings file belongs must not keep the window from ever
// appearing: it opens with the start-up settings, says why once, and leaves
// the pipe as it was when it closes.
TEST(MainWindow, OpensAndClosesOverASettingsFileThatIsAPipe) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("settings.ini"));
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    QString said;
    answerNextMessageBox(QMessageBox::Ok, &said);
    test::MainWindow w(fifo);
    EXPECT_EQ(said,
              "The settings could not be read: " + fifo +
                  " is not a regular file. Pelmora starts with its start-up settings and leaves that file as it is.");
    EXPECT_TRUE(w.window.isVisible());
    EXPECT_TRUE(w.find<QAction>("num1")->isChecked());
    w.choose("num4b");
    EXPECT_EQ(w.s.settings.unitsCode, "mm");

    QString second;
    QTimer::singleShot(0, [&second] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            second = QStringLiteral("a second message");
            modal->close();
        }
    });
    EXPECT_TRUE(w.window.close());
    QApplication::processEvents();
    EXPECT_EQ(second, QString()) << "said once";
    EXPECT_TRUE(std::filesystem::is_fifo(fifo.toStdString())) << "the pipe is left alone";
}

// A settings file edited by hand: at the start one notice, as written and
// not read as markup, names the value the program cannot use and the value
// it starts with instead, and the key written twice; the menus show the
// settings that were used.
TEST(MainWindow, StartsOverAHandEditedSettingsFileSayingWhatItCannotUse) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("settings.ini"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[datest]\nprtwt=medium\nprtwt=large\ntsizexa=<b>9</b>\nnstylexa=mm\n");
    }
    QString said;
    Qt::TextFormat format = Qt::AutoText;
    QTimer::singleShot(0, [&said, &format] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            said = box->text();
            format = box->textFormat();
            box->button(QMessageBox::Ok)->click();
        }
    });
    test::MainWindow w(file);
    EXPECT_EQ(said.toStdString(), "The settings file " + file.toStdString() +
                                      " writes prtwt more than once: the later value stands, and only it is kept "
                                      "when Pelmora saves its settings. It also holds a value Pelmora cannot use, "
                                      "and Pelmora starts with the value in brackets instead, which it saves at "
                                      "the end: tsizexa=<b>9</b> (48).");
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_TRUE(w.find<QAction>("prtwt4")->isChecked());
    EXPECT_TRUE(w.find<QAction>("num4b")->isChecked());
    EXPECT_EQ(w.s.settings.textSize, 48);
}

// A refused value too long to show whole is cut before the first character
// that does not fit, never inside one, in the notice the window shows.
TEST(MainWindow, ARefusedSettingIsShownCutBetweenCharacters) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("settings.ini"));
    std::string euros;
    for (int i = 0; i < 12; ++i) euros += "\xE2\x82\xAC";
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("[datest]\nnstylexa=Caf\xC3\xA9 " + euros + " Sans\n").c_str());
    }
    QString said;
    QTimer::singleShot(0, [&said] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            said = box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    test::MainWindow w(file);
    EXPECT_TRUE(said.endsWith(QString::fromUtf8("nstylexa=Caf\xC3\xA9 ") + QString::fromUtf8(euros.substr(0, 33)) +
                              QStringLiteral("... (22 characters) (us).")))
        << said.toStdString();
}

// The Blank button and the underline item show the values the program holds:
// a click turns the mode or setting on and the caption or the check mark
// follows it; Esc in the drawing area turns Blank Line off again, and a text
// placed while the underline is on is stored underlined.
TEST(MainWindow, TheBlankButtonAndTheUnderlineItemShowTheValuesTheyTurn) {
    test::MainWindow w;
    auto* blank = w.find<QPushButton>("Command9");
    w.click("Command9");
    EXPECT_TRUE(w.s.cmd.blankLine);
    EXPECT_EQ(blank->text(), "Blank/On");
    QTest::keyClick(w.pic1(), Qt::Key_Escape);
    EXPECT_FALSE(w.s.cmd.blankLine);
    EXPECT_EQ(blank->text(), "Blank/Off");

    auto* underline = w.find<QAction>("tk12");
    w.choose("tk12");
    EXPECT_TRUE(w.s.settings.textUnderline);
    EXPECT_TRUE(underline->isChecked());
    w.click("funktp");
    w.press(QPoint(300, 300));
    auto* entry = w.find<QLineEdit>("entry");
    QTest::keyClicks(entry, QStringLiteral("Door"));
    QTest::keyClick(entry, Qt::Key_Return);
    ASSERT_EQ(w.s.objects.nextObjectIndex, 2);
    EXPECT_EQ(TextFields{w.s.objects[1]}.underline(), 1.0f);
    w.choose("tk12");
    EXPECT_FALSE(w.s.settings.textUnderline);
    EXPECT_FALSE(underline->isChecked());
}

// Zoom Window over a drawing whose text of size 1e9 makes Zoom All show far
// beyond the coordinate bound: the snap label shows the mode while it waits;
// corners pressed beyond the bound are taken at it, and a window beyond one
// corner of the bound is refused in the entry box while the mode waits on;
// the next window zooms and the label empties.
TEST(MainWindow, ZoomWindowAnswersEveryCornerPressedBeyondTheBound) {
    test::MainWindow w;
    AppState& s = w.s;
    DrawingObject text;
    text.kind = Kind::Text;
    text.status = Status::On;
    text.layer = 1;
    const TextFields huge{text};
    huge.outputPoint() = PointF{9e8f, 9e8f};
    huge.height() = 1e9f;
    huge.string() = "X";
    newRow(s) = text;
    commitNewRow(s);
    closeUndoStep(s);
    w.click("Command42");
    const ScaleRect all = w.desktop.pic1.scale();
    const int width = w.desktop.pic1.pixelWidth(), height = w.desktop.pic1.pixelHeight();
    ASSERT_GT(all.left + (width - 8.0) * all.width / width, CoordinateBound);
    ASSERT_GT(all.top + (height - 8.0) * all.height / height, CoordinateBound);
    const auto pixelOf = [&](float x, float y) {
        return QPoint(static_cast<int>((x - all.left) / all.width * width),
                      static_cast<int>((y - all.top) / all.height * height));
    };
    auto* label = w.find<QLabel>("snaplab");
    auto* entry = w.find<QLineEdit>("entry");

    w.click("Command43");
    EXPECT_EQ(label->text(), "Zoom Window is on:");
    w.press(QPoint(width - 4, height - 4));
    w.press(QPoint(width - 8, height - 8));
    EXPECT_EQ(entry->text(), ZoomWindowBeyondBound);
    EXPECT_EQ(label->text(), "Zoom Window is on:");
    EXPECT_EQ(w.desktop.pic1.scale(), all);

    w.press(QPoint(width - 4, height - 4));
    EXPECT_EQ(entry->text(), "");
    w.press(pixelOf(9.5e8f, 9.5e8f));
    EXPECT_EQ(label->text(), "");
    const ScaleRect zoomed = w.desktop.pic1.scale();
    EXPECT_LT(zoomed.width, all.width / 2);
    EXPECT_GE(zoomed.left + zoomed.width, CoordinateBound);
    EXPECT_LE(zoomed.left, 9.6e8f);
}
