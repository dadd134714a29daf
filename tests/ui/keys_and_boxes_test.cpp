// The real main window, offscreen, typed at as a user types: keys that are
// no arrows leave the view and the parked snap alone, characters no box takes
// are dropped, a setting box shows its own text again once Enter sends the
// focus away, and typed values no drawing can hold are refused.
#include "core/entry.h"
#include "files/drawing_file.h"
#include "model/angles.h"
#include "support/finite_state.h"
#include "support/main_window.h"
#include "support/scripted.h"
#include "ui/key_box.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace pel;

namespace {

struct Window : test::MainWindow {
    QLineEdit* box(const char* name) { return find<QLineEdit>(name); }
    void trigger(const char* item) { find<QAction>(item)->trigger(); }
    // Each key goes where the keyboard is at that moment, as typing does: a
    // key that moves the focus is released in the control it moved to.
    void type(const QString& text) {
        for (QChar ch : text) {
            QTest::keyPress(QApplication::focusWidget(), ch.toLatin1());
            QTest::keyRelease(QApplication::focusWidget(), ch.toLatin1());
        }
    }
    // A character that has no key of its own on a Western keyboard.
    static void typeChar(char16_t ch) {
        const QString text(QChar{ch});
        QKeyEvent down(QEvent::KeyPress, static_cast<int>(ch), Qt::NoModifier, text);
        QApplication::sendEvent(QApplication::focusWidget(), &down);
        QKeyEvent up(QEvent::KeyRelease, static_cast<int>(ch), Qt::NoModifier, text);
        QApplication::sendEvent(QApplication::focusWidget(), &up);
    }
    void enter() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }
    // A line started with LI and a click, waiting for its end.
    void startLine() {
        click("funkli");
        press(QPoint(200, 300));
        ASSERT_EQ(s.cmd.step, 1);
    }
    ScaleRect view() { return desktop.pic1.scale(); }
};

bool sameView(const ScaleRect& a, const ScaleRect& b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

const QString NineTimes38 = QString(38, QLatin1Char('9'));
const QString NineTimes400 = QString(400, QLatin1Char('9'));

} // namespace

TEST(WindowKeys, FeetAndInchesTypedInTheDrawingAreaDrawAndTheViewStays) {
    Window w;
    w.startLine();
    const ScaleRect before = w.view();
    w.type(QStringLiteral("5'3"));
    EXPECT_EQ(w.box("entry")->text(), "5'3");
    EXPECT_TRUE(sameView(w.view(), before));
    w.enter();
    ASSERT_EQ(w.s.objects.nextObjectIndex, 2);
    const DrawingObject& line = w.s.objects[1];
    EXPECT_FLOAT_EQ(std::hypot(line.x2 - line.x1, line.y2 - line.y1), 756);
    EXPECT_TRUE(sameView(w.view(), before));
}

TEST(WindowKeys, OnlyTheArrowsPanAndOnlyShiftAndCtrlParkASnap) {
    struct Case {
        Qt::Key key;
        const char* text;
        bool pans;
        const char* parks;
    };
    const Case cases[] = {
        {Qt::Key_Apostrophe, "'", false, ""}, {Qt::Key_ParenLeft, "(", false, ""}, {Qt::Key_Percent, "%", false, ""},
        {Qt::Key_Ampersand, "&", false, ""},  {Qt::Key_NumLock, "", false, ""},    {Qt::Key_ScrollLock, "", false, ""},
        {Qt::Key_Home, "", false, ""},        {Qt::Key_End, "", false, ""},        {Qt::Key_Right, "", true, ""},
        {Qt::Key_Shift, "", false, "so"},     {Qt::Key_Control, "", false, "sp"},
    };
    Window w;
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        const ScaleRect before = w.view();
        // Held down: a parked snap lasts while its key is held.
        QKeyEvent down(QEvent::KeyPress, c.key, Qt::NoModifier, QString::fromLatin1(c.text));
        QApplication::sendEvent(w.pic1(), &down);
        EXPECT_EQ(!sameView(w.view(), before), c.pans);
        EXPECT_EQ(w.s.ui.parkedSnapCode, c.parks);
        QKeyEvent up(QEvent::KeyRelease, c.key, Qt::NoModifier, QString::fromLatin1(c.text));
        QApplication::sendEvent(w.pic1(), &up);
        EXPECT_EQ(w.s.ui.parkedSnapCode, "");
        EXPECT_TRUE(w.pic1()->hasFocus());
    }
}

TEST(WindowKeys, CharactersOutsideTheDrawingsCodePageReachNoBox) {
    Window w;
    w.startLine();
    w.type(QStringLiteral("1"));
    QLineEdit* entry = w.box("entry");
    ASSERT_TRUE(entry->hasFocus());
    Window::typeChar(u'\u0665'); // an Arabic-Indic five
    Window::typeChar(u'\uFF15'); // a full-width five
    EXPECT_EQ(entry->text(), "1");
    // A character the code page holds is a character like any other: here
    // no distance key.
    Window::typeChar(u'\u20AC');
    EXPECT_EQ(entry->text(), "1");

    w.s.cmd.currentFunction = "Leader"; // free text takes it
    w.s.cmd.step = 0;
    Window::typeChar(u'\u20AC');
    Window::typeChar(u'\u0665');
    EXPECT_EQ(entry->text(), QString::fromUtf8("1\u20AC"));

    // Typed in the angle box, such a digit leaves a 30 degree angle alone.
    QLineEdit* angle = w.box("angle");
    QTest::mouseClick(angle, Qt::LeftButton);
    QTest::keyClicks(angle, "30");
    QTest::keyClick(angle, Qt::Key_Return);
    QTest::mouseClick(angle, Qt::LeftButton);
    Window::typeChar(u'\u0665');
    EXPECT_EQ(angle->text(), "");
    QTest::keyClick(angle, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(w.s.settings.orthoAngle, 30 / DegreesPerRadian);
    EXPECT_EQ(angle->text(), "030.000");
}

TEST(WindowBoxes, TheAngleBoxShowsTheStoredAngleOnceEnterSendsTheFocusAway) {
    struct Case {
        const char* name;
        QString typed;
        bool commaMetric;
        const char* shown;
        double degrees;
        const char* function;
    };
    const Case cases[] = {
        {"comma metric", QStringLiteral("12,5\r"), true, "012,500", 12.5, "Line"},
        {"point", QStringLiteral("12,5\r"), false, "012.500", 12.5, "Line"},
        {"match", QStringLiteral("m"), false, "030.000", 30, "Ortho Angle Match"},
        {"out of range", QStringLiteral("400\r"), false, "030.000", 30, "Line"},
        {"exponent", QStringLiteral("1e309\r"), false, "030.000", 30, "Line"},
        {"38 nines", NineTimes38 + QLatin1Char('\r'), false, "030.000", 30, "Line"},
        {"400 nines", NineTimes400 + QLatin1Char('\r'), false, "030.000", 30, "Line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window w;
        if (c.commaMetric) {
            w.trigger("num4");
            w.trigger("num5");
        }
        QLineEdit* angle = w.box("angle");
        QTest::mouseClick(angle, Qt::LeftButton);
        QTest::keyClicks(angle, "30");
        QTest::keyClick(angle, Qt::Key_Return);

        QTest::mouseClick(angle, Qt::LeftButton);
        for (QChar ch : c.typed) {
            if (ch == QLatin1Char('\r')) QTest::keyClick(angle, Qt::Key_Return);
            else QTest::keyClick(angle, ch.toLatin1());
        }
        EXPECT_TRUE(w.pic1()->hasFocus());
        EXPECT_EQ(angle->text().toStdString(), c.shown);
        EXPECT_EQ(w.s.ui.angle, c.shown);
        EXPECT_NEAR(w.s.settings.orthoAngle * DegreesPerRadian, c.degrees, 1e-9);
        EXPECT_EQ(w.s.cmd.currentFunction, c.function);
        EXPECT_EQ(test::numbersOutOfBound(w.s), std::vector<std::string>{});
    }
}

TEST(WindowBoxes, NoTypedValueLeavesANumberBeyondTheBoundInAnyBox) {
    const QString inputs[] = {NineTimes38, NineTimes400, QStringLiteral("1e309")};
    for (const char* name : {"entry", "angle", "textrot", "assrot", "hatrot", "snapper"}) {
        for (const QString& typed : inputs) {
            SCOPED_TRACE(std::string(name) + " " + typed.left(8).toStdString());
            Window w;
            w.startLine();
            QLineEdit* box = w.box(name);
            const bool entry = std::string(name) == "entry";
            if (entry) {
                w.type(typed);
            } else {
                QTest::mouseClick(box, Qt::LeftButton);
                QTest::keyClicks(box, typed);
                Window::typeChar(u'\u0665');
            }
            QTest::keyClick(box, Qt::Key_Return);
            // Only 1309 inches typed as a distance gives a row.
            const bool drawn = entry && typed == QLatin1String("1e309");
            EXPECT_EQ(w.s.objects.nextObjectIndex, drawn ? 2 : 1);
            EXPECT_EQ(test::numbersOutOfBound(w.s), std::vector<std::string>{});
        }
    }
}

int g_lostFocus = 0;

TEST(WindowBoxes, EverySettingBoxRunsItsLostFocusWhenItsEnterMovesTheFocus) {
    for (const char* name : {"angle", "textrot", "assrot", "hatrot", "snapper"}) {
        SCOPED_TRACE(name);
        Window w;
        // Each box's own handlers send the focus to the drawing area on Enter
        // and show their value again when the box loses it.
        Routines::BoxHandlers& h = w.s.routines.boxes[name];
        h.keyPress = [](AppState& s, int& key) {
            if (key == Key::Enter) s.ui.focus = Focus::Pic1;
        };
        h.lostFocus = [](AppState&) { ++g_lostFocus; };
        g_lostFocus = 0;
        QLineEdit* box = w.box(name);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_5);
        EXPECT_EQ(g_lostFocus, 0);
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_TRUE(w.pic1()->hasFocus());
        EXPECT_EQ(g_lostFocus, 1);
    }
}

TEST(WindowEntry, NumbersNoDrawingCanHoldAreRefusedAtTheBox) {
    const QString refused[] = {NineTimes38, NineTimes400, QStringLiteral("8000000'")};
    for (const QString& typed : refused) {
        SCOPED_TRACE(typed.left(12).toStdString());
        Window w;
        w.startLine();
        w.type(typed);
        w.enter();
        EXPECT_EQ(w.s.objects.nextObjectIndex, 1);
        EXPECT_EQ(w.s.cmd.step, 1);
        EXPECT_EQ(w.box("entry")->text(), typed);
        EXPECT_EQ(test::numbersOutOfBound(w.s), std::vector<std::string>{});
    }
    // The exponent is no distance key: what is left is 1309 inches.
    Window w;
    w.startLine();
    w.type(QStringLiteral("1e309"));
    EXPECT_EQ(w.box("entry")->text(), "1309");
    w.enter();
    ASSERT_EQ(w.s.objects.nextObjectIndex, 2);
    EXPECT_FLOAT_EQ(std::hypot(w.s.objects[1].x2 - w.s.objects[1].x1, w.s.objects[1].y2 - w.s.objects[1].y1),
                    1309 * 12);
}

TEST(WindowEntry, ALineTypedJustInsideTheBoundIsSavedClosedAndOpenedAgain) {
    Window w;
    test::ScriptedDialogs dialogs;
    w.s.platform.dialogs = &dialogs;
    w.startLine();
    w.window.pic1MouseMove(0, 0, QPointF(400, 300)); // to the right
    // Whole feet that end the line as close below the bound as they can.
    const double feet = std::floor((CoordinateBound - w.s.cmd.anchorX) / 144) - 1;
    w.type(QString::number(feet, 'f', 0) + QLatin1Char('\''));
    w.enter();
    ASSERT_EQ(w.s.objects.nextObjectIndex, 2);
    const DrawingObject drawn = w.s.objects[1];
    EXPECT_GT(drawn.x2, CoordinateBound - 1000);
    EXPECT_LE(drawn.x2, CoordinateBound);

    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("far.pmd")).toStdString();
    dialogs.saveAnswers.push_back(path);
    w.trigger("fil7");
    w.trigger("fil5");
    ASSERT_EQ(w.s.objects.nextObjectIndex, 1);
    dialogs.openAnswers.push_back(path);
    w.trigger("fil4");

    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;
    ASSERT_EQ(w.s.objects.nextObjectIndex, 2);
    const DrawingObject& opened = w.s.objects[1];
    EXPECT_EQ(opened.status, Status::On);
    EXPECT_EQ(opened.x1, drawn.x1);
    EXPECT_EQ(opened.x2, drawn.x2);
    // Opening zooms to the line: its whole length is in view.
    EXPECT_LE(w.s.view.viewLeft, drawn.x1);
    EXPECT_GE(w.s.view.viewRight, drawn.x2);
}

// The state counts the entry box's caret in characters, the line edit in
// UTF-16 units: a character beyond the basic plane (only a paste brings one)
// is two of those. The end of a zoom puts the caret at the end of a leader's
// text.
TEST(WindowEntry, TheCaretCountsCharactersWhateverTheBoxHolds) {
    Window w;
    w.click("funkdl");
    QLineEdit* entry = w.box("entry");
    ASSERT_TRUE(entry->hasFocus());
    const QString pasted = QString::fromUtf8("a\U0001F600b");
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(entry, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(entry->text(), pasted);
    EXPECT_EQ(w.s.ui.entryCaretCharacters, 3);
    EXPECT_EQ(entry->cursorPosition(), 4);

    w.click("Command42");
    ASSERT_TRUE(entry->hasFocus());
    EXPECT_EQ(w.s.ui.entryCaretCharacters, 3);
    EXPECT_EQ(entry->cursorPosition(), 4) << "at the end, after the b";
}

// Of a long text the line edit holds only the part about the caret; a
// character beyond the basic plane in the part held before it still counts
// once, so the caret the state takes as typing goes on is the one the user
// sees, and a zoom puts it at the very end.
TEST(WindowEntry, TheCaretCountsCharactersOfALongTextHeldInPart) {
    Window w;
    w.click("funkdl");
    auto* entry = w.find<KeyBox>("entry");
    QString pasted = QString::fromUtf8("a\U0001F600b");
    while (pasted.size() < 1500) pasted += QStringLiteral(" word");
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(entry, Qt::Key_V, Qt::ControlModifier);
    const int characters = static_cast<int>(pasted.size()) - 1; // the emoji takes two places
    for (int i = 0; i < 10; ++i) QTest::keyClick(entry, Qt::Key_Left);
    QTest::keyClicks(entry, QStringLiteral("xy"));
    ASSERT_LT(entry->text().size(), entry->wholeSize()) << "the line edit holds the whole text";
    EXPECT_EQ(w.s.ui.entryCaretCharacters, characters - 10 + 2);
    EXPECT_EQ(entry->wholeCursor(), pasted.size() - 10 + 2);

    w.click("Command42");
    EXPECT_EQ(w.s.ui.entryCaretCharacters, characters + 2);
    EXPECT_EQ(entry->wholeCursor(), entry->wholeSize());
}

// The entry box takes as many characters as a text holds: a paste of that
// many is taken whole without a word, a longer one is cut there and says
// so once, and a key typed at the limit is refused without a message.
TEST(WindowEntry, APasteCutAtTheMostATextHoldsSaysSo) {
    Window w;
    test::ScriptedDialogs dialogs;
    w.s.platform.dialogs = &dialogs;
    w.click("funktp");
    w.press(QPoint(200, 300));
    auto* entry = w.find<KeyBox>("entry");
    ASSERT_TRUE(entry->hasFocus());
    const auto pasted = [&](const QString& text) {
        entry->setWholeText({});
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(entry, Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
    };
    pasted(QString(EntryMostCharacters, QLatin1Char('a')));
    EXPECT_EQ(entry->wholeSize(), 65535);
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;
    // A key at the limit is refused quietly, typed at the end (the box holds
    // the text in part) or at the start (the box holds it whole).
    for (const Qt::Key caretTo : {Qt::Key_End, Qt::Key_Home}) {
        QTest::keyClick(entry, caretTo);
        QTest::keyClick(entry, Qt::Key_B);
        QApplication::processEvents();
        EXPECT_EQ(entry->wholeSize(), 65535);
        EXPECT_EQ(entry->wholeText(), QString(EntryMostCharacters, QLatin1Char('a')));
        EXPECT_TRUE(dialogs.messages.empty())
            << "a key at the limit after " << (caretTo == Qt::Key_Home ? "Home" : "End");
    }

    pasted(QString(70000, QLatin1Char('c')));
    EXPECT_EQ(entry->wholeSize(), 65535);
    EXPECT_EQ(w.s.ui.entry, std::string(65535, 'c'));
    EXPECT_EQ(w.s.ui.text1, std::string(65535, 'c')) << "the text being placed is the one the box holds";
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, EntryCutMessage);
}
