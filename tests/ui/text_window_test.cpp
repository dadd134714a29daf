// The real main window, offscreen, driven by control names: lines of text
// placed and edited with TP and TE, measured through the Qt surface, and the
// Text menu's enabled items and one-time hint.
#include "display/view.h"
#include "model/kinds/dimension_text.h"
#include "model/kinds/leader.h"
#include "model/kinds/text.h"
#include "support/main_window.h"
#include "text/text_keys.h"
#include "ui/frmMain.h"
#include "ui/key_box.h"

#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <optional>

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

// The window at its start view, with a user typing into its entry box.
struct AtTheStartView : test::MainWindow {
    QLineEdit* entry() { return find<QLineEdit>("entry"); }
    void type(const char* text) {
        QTest::keyClicks(entry(), QString::fromLatin1(text));
        QTest::keyClick(entry(), Qt::Key_Return);
    }
    const QImage& picture() { return desktop.pic1.image(); }
};

// How many pixels differ between two pictures of the drawing area.
int changedPixels(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// The first pixel whose square of 2 * reach + 1 pixels is all of one colour.
std::optional<QPoint> deepInside(const QImage& img, QRgb colour, int reach) {
    auto all = [&](int cx, int cy) {
        for (int y = cy - reach; y <= cy + reach; ++y)
            for (int x = cx - reach; x <= cx + reach; ++x)
                if (img.pixel(x, y) != colour) return false;
        return true;
    };
    for (int y = reach; y < img.height() - reach; ++y)
        for (int x = reach; x < img.width() - reach; ++x)
            if (all(x, y)) return QPoint(x, y);
    return std::nullopt;
}

// A click in a box just before the character at `position`.
void clickBefore(QLineEdit* box, int position) {
    const int y = box->height() / 2;
    for (int x = 0; x < box->width(); ++x) {
        if (box->cursorPositionAt(QPoint(x, y)) == position) {
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(x, y));
            return;
        }
    }
    ADD_FAILURE() << "no place in the box puts the caret at " << position;
}

// "XABD" placed with TP, then picked with TE: the text waits in the entry box.
void pickXabd(test::MainWindow& w) {
    auto* entry = w.find<QLineEdit>("entry");
    w.click("funktp");
    w.press({200, 150});
    QTest::keyClicks(entry, QStringLiteral("XABD"));
    QTest::keyClick(entry, Qt::Key_Return);
    w.click("funkte");
    w.press({202, 152});
    ASSERT_EQ(entry->text(), "XABD");
    ASSERT_EQ(w.s.ui.focus, Focus::Entry);
}

} // namespace

// Text > Size 20000000 (inches) makes letters far taller than the largest
// font the drawing area builds. They are measured and drawn at their own size
// at every view, never at the size drawn before them.
TEST(OnTheDisplay, AHugeTextIsMeasuredAndDrawnAtItsOwnSize) {
    AtTheStartView w;
    AppState& s = w.s;
    w.click("funktp");
    w.press({100, 100});
    QImage before = w.picture();
    w.type("FOUR");
    ASSERT_EQ(s.objects.nextObjectIndex, 2);
    const int four = changedPixels(before, w.picture());
    ASSERT_GT(four, 0);

    test::onNextDialog<QInputDialog>([](QInputDialog* d) {
        d->setTextValue(QStringLiteral("20000000"));
        d->accept();
    });
    w.choose("tk3");
    ASSERT_EQ(s.settings.textSize, 2.4e8f);
    w.click("funktp");
    w.press({400, 300});
    before = w.picture();
    w.type("HUGE");
    ASSERT_EQ(s.objects.nextObjectIndex, 3);
    const TextFields huge{s.objects[2]};
    EXPECT_GT(huge.width(), 1e8f) << "four capitals 240,000,000 units high";
    // Its strokes cover far more of the drawing area than the small text's,
    // or lie wholly beyond it, as they do from here.
    const int hugeShown = changedPixels(before, w.picture());
    EXPECT_TRUE(hugeShown == 0 || hugeShown > 10 * four) << hugeShown << " pixels against " << four;

    // Twelve letters at that height would reach beyond the drawing's limits.
    w.click("funkte");
    w.press({400, 300});
    ASSERT_EQ(w.entry()->text(), "HUGE");
    QString seen;
    test::answerNextMessageBox(QMessageBox::Ok, &seen);
    w.entry()->clear();
    w.type("ABCDEFGHIJKL");
    EXPECT_EQ(seen, TextBeyondBoundMessage);
    EXPECT_EQ(s.objects.nextObjectIndex, 3);
    w.click("funkli"); // the edit given up

    // Zoomed out until the whole word shows, then into the middle of one of
    // its strokes: there the stroke fills the drawing area.
    for (int i = 0; i < 36; ++i) w.click("Command44");
    const QRgb colour = QtSurface::toQColor(s.objects[2].colour).rgb();
    const std::optional<QPoint> inStroke = deepInside(w.picture(), colour, 4);
    ASSERT_TRUE(inStroke) << "the word shows whole";
    w.click("Command43");
    w.press(*inStroke - QPoint(1, 1));
    w.press(*inStroke + QPoint(1, 1));
    const QImage close = w.picture();
    int inColour = 0;
    for (int y = 0; y < close.height(); ++y)
        for (int x = 0; x < close.width(); ++x) inColour += close.pixel(x, y) == colour;
    EXPECT_GT(inColour, close.width() * close.height() * 99 / 100);
}

// A message the program puts into the entry box while a text is typed (File >
// Print with nothing selected, Associates > Place Associate with none loaded)
// is only shown there: the text typed so far stays the one drawn, Enter places
// or stores that text, and typing goes on from it.
TEST(OnTheDisplay, AMessageInTheEntryBoxIsNeverTheTextBeingTyped) {
    AtTheStartView w;
    AppState& s = w.s;
    QLineEdit* entry = w.entry();
    w.click("funktp");
    w.press({200, 150});
    w.type("FIRST");
    ASSERT_EQ(s.objects.nextObjectIndex, 2);
    QTest::keyClicks(entry, QStringLiteral("HEL"));
    const QImage typing = w.picture();
    w.choose("picset");
    EXPECT_EQ(entry->text(), "Nothing selected!");
    EXPECT_EQ(w.picture(), typing) << "the message was drawn as the text being typed";
    test::onNextDialog<QInputDialog>([](QInputDialog* d) { d->reject(); });
    w.choose("tk3");
    QTest::keyClicks(entry, QStringLiteral("P"));
    EXPECT_EQ(entry->text(), "HELP") << "typing goes on from the text typed";
    QTest::keyClick(entry, Qt::Key_Return);
    ASSERT_EQ(s.objects.nextObjectIndex, 3);
    EXPECT_EQ(TextFields{s.objects[2]}.string(), "HELP");

    w.choose("picset");
    ASSERT_EQ(entry->text(), "Nothing selected!");
    QTest::keyClick(entry, Qt::Key_Return);
    EXPECT_EQ(s.objects.nextObjectIndex, 3) << "Enter placed the message";

    w.click("funkte");
    w.press({202, 152});
    ASSERT_EQ(entry->text(), "FIRST");
    QTest::keyClicks(entry, QStringLiteral("!"));
    const QImage editing = w.picture();
    w.choose("ass3");
    EXPECT_EQ(entry->text(), "No Associate loaded:");
    EXPECT_EQ(w.picture(), editing);
    QTest::keyClick(entry, Qt::Key_Return);
    ASSERT_EQ(s.objects.nextObjectIndex, 4);
    EXPECT_EQ(TextFields{s.objects[3]}.string(), "FIRST!");
}

// A leader's text, taken by Enter, goes with the leader through a Zoom All
// and an arrow size asked for between its points, and the tip stays where it
// was pressed.
TEST(OnTheDisplay, ALeadersTextAndTipStayThroughAZoomAllAndAnArrowSizeBetweenItsPoints) {
    AtTheStartView w;
    AppState& s = w.s;
    QLineEdit* entry = w.entry();
    w.click("funkli");
    w.press({100, 100});
    w.press({200, 150});
    w.click("funkdl");
    QTest::keyClicks(entry, QStringLiteral("NOTE"));
    QTest::keyClick(entry, Qt::Key_Return);
    w.press({300, 300});
    const PointF tip{s.cmd.clickX, s.cmd.clickY};
    const QImage before = w.picture();
    w.click("Command42");
    EXPECT_NE(w.picture(), before) << "the view changed";
    test::onNextDialog<QInputDialog>([](QInputDialog* box) {
        EXPECT_EQ(box->windowTitle(), "Arrow Size");
        box->setTextValue(QStringLiteral("6"));
        box->accept();
    });
    w.choose("dim7");
    w.press({400, 200});
    w.press({450, 200});
    ASSERT_EQ(s.objects.nextObjectIndex, 3);
    const LeaderFields leader{s.objects[2]};
    EXPECT_EQ(DimensionTextFields{s.objects[2]}.string(), "NOTE");
    EXPECT_EQ(leader.arrowTip().x, tip.x);
    EXPECT_EQ(leader.arrowTip().y, tip.y);
}

// Home, then "1"; a click between A and B, then "2": the text is edited
// where the user put the caret, and stored so.
// The same for the leader's text: File > Print with nothing selected shows
// its message in the entry box, and Enter then takes the text the user typed,
// none or some, never the message.
TEST(OnTheDisplay, AMessageInTheEntryBoxIsNeverTheLeadersText) {
    AtTheStartView w;
    AppState& s = w.s;
    QLineEdit* entry = w.entry();
    auto leader = [&w] {
        w.press({300, 300});
        w.press({400, 200});
        w.press({450, 200});
    };
    w.click("funkdl");
    w.choose("picset");
    EXPECT_EQ(entry->text(), "Nothing selected!");
    QTest::keyClick(entry, Qt::Key_Return);
    leader();
    ASSERT_EQ(s.objects.nextObjectIndex, 2);
    EXPECT_EQ(DimensionTextFields{s.objects[1]}.string(), "");

    QTest::keyClicks(entry, QStringLiteral("NO"));
    w.choose("picset");
    EXPECT_EQ(entry->text(), "Nothing selected!");
    QTest::keyClicks(entry, QStringLiteral("TE"));
    EXPECT_EQ(entry->text(), "NOTE") << "typing goes on from the text typed";
    QTest::keyClick(entry, Qt::Key_Return);
    leader();
    ASSERT_EQ(s.objects.nextObjectIndex, 3);
    EXPECT_EQ(DimensionTextFields{s.objects[2]}.string(), "NOTE");
}

TEST(OnTheDisplay, TextEditTypesWhereTheUserPutsTheCaret) {
    AtTheStartView w;
    pickXabd(w);
    QLineEdit* entry = w.entry();
    QTest::keyClick(entry, Qt::Key_Home);
    QTest::keyClicks(entry, QStringLiteral("1"));
    EXPECT_EQ(entry->text(), "1XABD");
    clickBefore(entry, 3);
    ASSERT_EQ(w.s.ui.focus, Focus::Entry) << "the box keeps the keys for the text";
    QTest::keyClicks(entry, QStringLiteral("2"));
    EXPECT_EQ(entry->text(), "1XA2BD");
    QTest::keyClick(entry, Qt::Key_Return);
    ASSERT_EQ(w.s.objects.nextObjectIndex, 3);
    EXPECT_EQ(TextFields{w.s.objects[2]}.string(), "1XA2BD");
    EXPECT_EQ(w.s.objects[1].status, Status::Out);
}

// The text picked for editing is left out of the picture while its edited
// form is drawn in its place. Esc, or another function's button, draws it
// again at once, as it is stored, and leaves nothing picked.
TEST(OnTheDisplay, TheTextPickedForEditingComesBackOnEveryWayOut) {
    AtTheStartView w;
    const QImage empty = w.picture();
    pickXabd(w);
    QLineEdit* entry = w.entry();
    w.click("funkli");
    const QImage placed = w.picture();
    ASSERT_NE(placed, empty);

    w.click("funkte");
    w.press({202, 152});
    QTest::keyClicks(entry, QStringLiteral("QQQ"));
    ASSERT_NE(w.picture(), placed) << "the edited text is drawn in place";
    QTest::keyClick(entry, Qt::Key_Escape);
    EXPECT_EQ(w.s.cmd.pickedIndex, -1);
    EXPECT_EQ(w.picture(), placed) << "the stored text is drawn again";

    w.press({202, 152});
    ASSERT_EQ(w.s.cmd.pickedIndex, 1);
    QTest::keyClicks(entry, QStringLiteral("QQQ"));
    w.click("funkli");
    EXPECT_EQ(w.s.cmd.pickedIndex, -1);
    EXPECT_EQ(w.picture(), placed) << "the stored text is drawn again";
}

// An Undo or Redo of another object while a text is edited leaves the edit
// running with what was typed: Enter then stores it.
TEST(TextWindow, AnUndoOrRedoOfAnotherObjectLeavesTheEditRunningWithWhatWasTyped) {
    AtTheStartView w;
    AppState& s = w.s;
    QLineEdit* entry = w.entry();
    w.click("funktp");
    w.press({200, 150});
    w.type("XABD");
    w.click("funkli");
    w.press({300, 300});
    w.press({400, 300});
    QTest::keyClick(w.pic1(), Qt::Key_Escape);
    ASSERT_EQ(s.objects.nextObjectIndex, 3);

    w.click("funkte");
    w.press({202, 152});
    ASSERT_EQ(s.cmd.pickedIndex, 1);
    QTest::keyClicks(entry, QStringLiteral("C"));
    for (const char* command : {"undu", "redu"}) {
        SCOPED_TRACE(command);
        w.find<QAction>(command)->trigger();
        EXPECT_EQ(s.objects[2].status, command[0] == 'u' ? Status::Out : Status::On) << "the line";
        EXPECT_EQ(s.cmd.currentFunction, "Text Edit");
        EXPECT_EQ(s.cmd.pickedIndex, 1);
        EXPECT_EQ(entry->text(), "XABDC");
    }
    QTest::keyClicks(entry, QStringLiteral("E"));
    QTest::keyClick(entry, Qt::Key_Return);
    ASSERT_EQ(s.objects.nextObjectIndex, 4);
    EXPECT_EQ(TextFields{s.objects[3]}.string(), "XABDCE");
    EXPECT_EQ(s.objects[1].status, Status::Out);
}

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

// Each way the user puts the caret, or selects, in Text Edit; then "1" is
// typed and Enter stores the text. Backspace and Delete work at the caret.
TEST(TextWindow, TextEditTypesWhereverTheUserPutsTheCaret) {
    struct Case {
        const char* move;
        void (*place)(QLineEdit*);
        const char* stored;
    };
    const Case cases[] = {
        {"Home", [](QLineEdit* e) { QTest::keyClick(e, Qt::Key_Home); }, "1XABD"},
        {"End after Home",
         [](QLineEdit* e) {
             QTest::keyClick(e, Qt::Key_Home);
             QTest::keyClick(e, Qt::Key_End);
         },
         "XABD1"},
        {"Left", [](QLineEdit* e) { QTest::keyClick(e, Qt::Key_Left); }, "XAB1D"},
        {"a click between A and B", [](QLineEdit* e) { clickBefore(e, 2); }, "XA1BD"},
        {"AB selected and typed over",
         [](QLineEdit* e) {
             QTest::keyClick(e, Qt::Key_Left);
             QTest::keyClick(e, Qt::Key_Left, Qt::ShiftModifier);
             QTest::keyClick(e, Qt::Key_Left, Qt::ShiftModifier);
         },
         "X1D"},
        {"Left, then Backspace",
         [](QLineEdit* e) {
             QTest::keyClick(e, Qt::Key_Left);
             QTest::keyClick(e, Qt::Key_Backspace);
         },
         "XA1D"},
        {"Home, then Delete",
         [](QLineEdit* e) {
             QTest::keyClick(e, Qt::Key_Home);
             QTest::keyClick(e, Qt::Key_Delete);
         },
         "1ABD"},
    };
    for (const Case& c : cases) {
        Window w;
        pickXabd(w);
        c.place(w.entry());
        QTest::keyClicks(w.entry(), QStringLiteral("1"));
        EXPECT_EQ(w.entry()->text(), c.stored) << c.move;
        EXPECT_EQ(w.s.ui.entry, c.stored) << c.move;
        QTest::keyClick(w.entry(), Qt::Key_Return);
        ASSERT_EQ(w.s.objects.nextObjectIndex, 3) << c.move;
        EXPECT_EQ(TextFields{w.s.objects[2]}.string(), c.stored) << c.move;
    }
}

// Place Text and the leader's text type at the caret as well.
TEST(TextWindow, EveryTextTypedInTheEntryBoxTakesKeysAtTheCaret) {
    Window w;
    QLineEdit* entry = w.entry();
    w.click("funktp");
    w.press({200, 150});
    QTest::keyClicks(entry, QStringLiteral("ABD"));
    QTest::keyClick(entry, Qt::Key_Left);
    QTest::keyClicks(entry, QStringLiteral("C"));
    QTest::keyClick(entry, Qt::Key_Return);
    ASSERT_EQ(w.s.objects.nextObjectIndex, 2);
    EXPECT_EQ(TextFields{w.s.objects[1]}.string(), "ABCD");

    w.click("funkdl");
    QTest::keyClicks(entry, QStringLiteral("OTE"));
    QTest::keyClick(entry, Qt::Key_Home);
    QTest::keyClicks(entry, QStringLiteral("N"));
    QTest::keyClick(entry, Qt::Key_Return);
    w.press({300, 300});
    w.press({400, 200});
    w.press({450, 200});
    ASSERT_EQ(w.s.objects.nextObjectIndex, 3);
    EXPECT_EQ(DimensionTextFields{w.s.objects[2]}.string(), "NOTE");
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
    QMouseEvent drag(QEvent::MouseMove, QPointF(box->width() / 2.0, y),
                     box->mapToGlobal(QPointF(box->width() / 2.0, y)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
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
