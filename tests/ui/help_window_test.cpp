// The help window as a user meets it in the real main window: the Help menu
// item, topics chosen with the mouse and the arrow keys, typing, Esc with and
// without Shift, the close box, and Exit in each of its states.
#include "help/help_topics.h"
#include "support/main_window.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace pel;

namespace {

struct HelpUser : test::MainWindow {
    QWidget* help() { return window.findChild<QWidget*>(QStringLiteral("frmpmh")); }
    QComboBox* combo1() { return help()->findChild<QComboBox*>(QStringLiteral("Combo1")); }
    QPlainTextEdit* text1() { return help()->findChild<QPlainTextEdit*>(QStringLiteral("Text1")); }
    void openHelp() {
        QAction* a = window.findChild<QAction*>(QStringLiteral("help1"));
        ASSERT_TRUE(a && a->isEnabled());
        a->trigger();
        QApplication::processEvents();
    }
    // The topic list opened and an entry clicked, as the mouse does it.
    void chooseWithMouse(const QString& caption) {
        QComboBox* c = combo1();
        c->showPopup();
        QAbstractItemView* view = c->view();
        const int row = c->findText(caption, Qt::MatchExactly);
        ASSERT_GE(row, 0) << caption.toStdString();
        const QModelIndex index = view->model()->index(row, 0);
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
        QApplication::processEvents();
    }
    QString shownText() { return text1()->toPlainText(); }
};

// A help text as the box shows it: its paragraphs joined, lines ending LF.
QString lf(const std::string& crlf) {
    return QString::fromStdString(helpParagraphs(crlf)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

const QString Initial = QStringLiteral("Help Topics(Click down arrow at right to display topics.)");

} // namespace

TEST(HelpWindowUser, TopicsEscCloseBoxAndReopening) {
    HelpUser u;
    u.openHelp();
    ASSERT_TRUE(u.help()->isVisible());
    EXPECT_EQ(u.help()->windowTitle(), QStringLiteral("Pelmora 5.1 Help"));
    EXPECT_EQ(u.shownText(), lf(helpIntroduction()));
    EXPECT_EQ(u.combo1()->currentText(), Initial);
    EXPECT_EQ(u.combo1()->count(), 15);
    EXPECT_EQ(u.combo1()->currentIndex(), -1);
    EXPECT_TRUE(u.combo1()->hasFocus() || QApplication::focusWidget() == u.combo1()->lineEdit());

    u.chooseWithMouse(QStringLiteral("Undo:"));
    EXPECT_EQ(u.shownText(), lf(helpTopicCaptioned("Undo:")->text));
    QTest::keyClick(u.combo1(), Qt::Key_Down);
    EXPECT_EQ(u.combo1()->currentText(), QStringLiteral("Redo:"));
    EXPECT_EQ(u.shownText(), lf(helpTopicCaptioned("Redo:")->text));

    // Typing into the text box changes only what is shown; Enter in the
    // list's field adds nothing; a caption typed there chooses nothing.
    u.text1()->moveCursor(QTextCursor::End);
    QTest::keyClicks(u.text1(), QStringLiteral("margin"));
    const QString typed = u.shownText();
    EXPECT_TRUE(typed.endsWith(QStringLiteral("margin")));
    u.combo1()->lineEdit()->selectAll();
    QTest::keyClicks(u.combo1()->lineEdit(), QStringLiteral("Undo:"));
    QTest::keyClick(u.combo1()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(u.combo1()->count(), 15);
    EXPECT_EQ(u.shownText(), typed);

    QTest::keyClick(u.text1(), Qt::Key_Escape);
    EXPECT_FALSE(u.help()->isVisible());
    EXPECT_FALSE(u.s.ui.help.visible);

    u.openHelp();
    EXPECT_TRUE(u.help()->isVisible());
    EXPECT_EQ(u.shownText(), typed);
    EXPECT_EQ(u.combo1()->count(), 15);
    EXPECT_EQ(u.s.ui.focus, Focus::HelpTopics);

    QTest::keyClick(u.combo1(), Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_FALSE(u.help()->isVisible());

    u.openHelp();
    u.help()->close(); // the close box
    QApplication::processEvents();
    EXPECT_FALSE(u.help()->isVisible());
    EXPECT_FALSE(u.s.ui.help.loaded);
    u.openHelp();
    EXPECT_EQ(u.shownText(), lf(helpIntroduction()));
    EXPECT_EQ(u.combo1()->currentText(), Initial);
    EXPECT_EQ(u.combo1()->count(), 15);
}

TEST(HelpWindowUser, ExitEndsWhetherHelpIsShownHiddenOrNeverOpened) {
    for (int state = 0; state < 3; ++state) {
        HelpUser u;
        if (state >= 1) u.openHelp();
        if (state == 2) QTest::keyClick(u.combo1(), Qt::Key_Escape);
        u.window.findChild<QAction*>(QStringLiteral("fil14"))->trigger();
        QApplication::processEvents();
        EXPECT_FALSE(u.window.isVisible()) << state;
        EXPECT_FALSE(u.help()->isVisible()) << state;
        EXPECT_FALSE(u.s.ui.help.loaded) << state;
    }
}

// The File topic, chosen in the real window, says what Open DXF does with a
// file of another release, and names the kinds it reads by the table.
TEST(HelpWindowUser, TheFileTopicSaysWhatOpenDxfDoesWithAnotherRelease) {
    HelpUser u;
    u.openHelp();
    u.chooseWithMouse(QStringLiteral("File Menu Items:"));
    const QString shown = u.shownText();
    EXPECT_TRUE(shown.contains(QStringLiteral("Pelmora writes Release 12. It opens the text DXF files of other "
                                              "releases too, later ones among them, and reads the same kinds of "
                                              "entity in them")))
        << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("Release 12 only")));
    EXPECT_TRUE(shown.contains(QStringLiteral("ellipses (ELLIPSE)")));
}
