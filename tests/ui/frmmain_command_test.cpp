// The real main window, offscreen, driven by its controls' names: a chain of
// lines drawn with the mouse and ended with Esc, the Ortho button and the
// ortho angle box typed into, Blank Line, and the right-click Edits pop-up.
#include "core/buttons.h"
#include "core/menus.h"
#include "core/window_controls.h"
#include "support/main_window.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace pel;

namespace {

using Window = test::MainWindow;

const QString Caption = QStringLiteral("Pelmora 6.0    Drawing Name: untitled.pmd    Current Function: ");

} // namespace

TEST(FrmMainCommands, LinesDrawnWithTheMouseChainUntilTheSamePointAndEsc) {
    Window w;
    w.click("funkli");
    EXPECT_EQ(w.caption(), Caption + "Line(Enter beginning point of line:)");
    EXPECT_TRUE(w.pic1()->hasFocus());

    const QPoint a(40, 200), b(200, 215), c(210, 60);
    w.press(a);
    EXPECT_EQ(w.caption(), Caption + "Line(Enter ending point of line:)");
    w.move(b);
    // The band is on the screen but not in the clean picture.
    EXPECT_NE(w.desktop.pic1.image(), w.desktop.pic1.backing());
    w.press(b);
    ASSERT_EQ(w.s.objects.nextObjectIndex, 2);
    const QPointF ua = w.units(a), ub = w.units(b);
    const DrawingObject& first = w.s.objects[1];
    EXPECT_EQ(first.x1, static_cast<float>(ua.x()));
    EXPECT_EQ(first.y1, static_cast<float>(ua.y()));
    EXPECT_EQ(first.y2, first.y1) << "squared onto the ortho axis";
    const double len = std::hypot(ub.x() - ua.x(), ub.y() - ua.y());
    EXPECT_NEAR(first.x2 - first.x1, len, 1e-2);
    EXPECT_EQ(w.find<QLineEdit>("memy")->text(), "% Memory Used:000.003");
    EXPECT_EQ(w.desktop.pic1.image(), w.desktop.pic1.backing()) << "the committed line is in the clean picture";

    w.move(c);
    w.press(c);
    ASSERT_EQ(w.s.objects.nextObjectIndex, 3);
    EXPECT_EQ(w.s.objects[2].x1, first.x2);
    EXPECT_EQ(w.s.objects[2].x2, first.x2) << "squared upward";
    EXPECT_EQ(w.s.undo.undoPosition, 2);
    EXPECT_EQ(w.s.undo.records[1].group, 1);

    w.move(QPoint(120, 120));
    QTest::keyClick(w.pic1(), Qt::Key_Escape);
    EXPECT_EQ(w.s.cmd.step, 0);
    EXPECT_EQ(w.s.cmd.currentFunction, "Line");
    EXPECT_EQ(w.caption(), Caption + "Line(Enter beginning point of line:)");
    EXPECT_EQ(w.desktop.pic1.image(), w.desktop.pic1.backing()) << "Esc wipes the band";
    EXPECT_EQ(w.s.objects.nextObjectIndex, 3);
}

TEST(FrmMainCommands, OrthoButtonAndTheAngleBoxTakeWhatTheUserTypes) {
    Window w;
    w.click("Command8");
    EXPECT_EQ(w.find<QPushButton>("Command8")->text(), "Ortho/Off");
    w.click("Command8");
    EXPECT_EQ(w.find<QPushButton>("Command8")->text(), "Ortho/On");

    auto* angle = w.find<QLineEdit>("angle");
    QTest::mouseClick(angle, Qt::LeftButton);
    EXPECT_TRUE(angle->hasFocus());
    EXPECT_EQ(angle->text(), "");
    QTest::keyClicks(angle, QStringLiteral("4x5"));
    EXPECT_EQ(angle->text(), "45");
    QTest::keyClick(angle, Qt::Key_Return);
    EXPECT_EQ(w.s.settings.orthoAngle, 45 / 57.29578);
    EXPECT_TRUE(w.pic1()->hasFocus());
    EXPECT_EQ(angle->text(), "045.000");

    // The next line follows the new axis.
    w.press(QPoint(100, 300));
    w.move(QPoint(200, 260));
    w.press(QPoint(200, 260));
    const DrawingObject& o = w.s.objects[1];
    EXPECT_GT(o.x2, o.x1);
    EXPECT_NEAR(o.x2 - o.x1, o.y1 - o.y2, 1e-2) << "up and right at 45 degrees";
}

TEST(FrmMainCommands, BlankLineHandsItsReferencePointToTheLine) {
    Window w;
    w.press(QPoint(50, 50));
    w.click("Command9");
    EXPECT_EQ(w.find<QPushButton>("Command9")->text(), "Blank/On");
    EXPECT_EQ(w.s.cmd.currentFunction, "Blank Line");
    w.press(QPoint(300, 80));
    w.click("Command9");
    EXPECT_EQ(w.find<QPushButton>("Command9")->text(), "Blank/Off");
    ASSERT_EQ(w.s.objects.nextObjectIndex, 2);
    const QPointF end = w.units(QPoint(300, 80));
    EXPECT_EQ(w.s.objects[1].x2, static_cast<float>(end.x()));
    EXPECT_EQ(w.s.objects[1].y2, static_cast<float>(end.y()));
}

TEST(FrmMainCommands, RightClickPopsUpTheEditsMenuWithOnlyWhatWorksEnabled) {
    Window w;
    w.press(QPoint(60, 60));
    w.press(QPoint(90, 90), Qt::RightButton);
    QMenu* edits = w.window.editsMenu();
    EXPECT_TRUE(edits->isVisible());
    EXPECT_EQ(w.s.cmd.step, 1) << "a right press gives no point";
    for (QAction* a : edits->actions()) {
        if (a->isSeparator()) continue;
        const QString name = a->objectName();
        static const QStringList built = {"quitcurrentfunction",
                                          "editshidemenu",
                                          "editscopy",
                                          "editsmove",
                                          "editsrotate",
                                          "editsradialcopy",
                                          "edits3ptrotate",
                                          "edits3ptradialcopy",
                                          "editsdelete",
                                          "editsdeselect",
                                          "editschange",
                                          "editsstretch",
                                          "editsmirrorcopy",
                                          "editsscale",
                                          "editsconcentriccopy",
                                          "editsbreak",
                                          "editstrim",
                                          "editsfillet",
                                          "editsintersectiontrim"};
        const bool usable = built.contains(name);
        EXPECT_EQ(a->isEnabled(), usable) << name.toStdString();
    }
    w.window.findChild<QAction*>(QStringLiteral("quitcurrentfunction"))->trigger();
    edits->hide();
    EXPECT_EQ(w.s.cmd.step, 0);
    EXPECT_TRUE(w.pic1()->hasFocus());
}

TEST(FrmMainCommands, AControlCanBeChosenExactlyWhileItsCommandIsRegistered) {
    Window w;
    for (int i = 0; i < MenuEntryCount; ++i) {
        const MenuEntry& m = MenuEntries[i];
        if (m.kind != MenuKind::Item) continue;
        EXPECT_EQ(w.find<QAction>(m.name)->isEnabled(), w.s.routines.commands.count(m.name) > 0) << m.name;
    }
    EXPECT_TRUE(w.find<QPushButton>("funkdr")->isEnabled());
    EXPECT_TRUE(w.find<QAction>("ut4")->isEnabled());
    // Every control has its command in this build, so take two away: the
    // window disables them at its next showing of the state.
    w.s.routines.commands.erase("funkdr");
    w.s.routines.commands.erase("ut4");
    w.window.showState();
    EXPECT_FALSE(w.find<QPushButton>("funkdr")->isEnabled());
    EXPECT_FALSE(w.find<QAction>("ut4")->isEnabled());
    EXPECT_TRUE(w.find<QPushButton>("funkli")->isEnabled());
}

TEST(FrmMainCommands, EveryMenuItemAndButtonOfTheWindowHasACommand) {
    Window w;
    // Registered, and something to run: a name bound to no routine would be
    // a control that does nothing.
    auto usable = [&](const std::string& name) {
        const auto it = w.s.routines.commands.find(name);
        return it != w.s.routines.commands.end() && it->second;
    };
    // Every button and menu item of the window's map, built or not.
    for (const WindowControl& c : mainWindowControls()) {
        if (c.kind == ControlKind::Button) {
            EXPECT_TRUE(usable(c.name)) << "the button " << c.name << " has no command";
        }
    }
    for (const FunctionButton& b : functionButtons(w.s.routines))
        EXPECT_TRUE(usable(b.face.control)) << "the button " << b.face.control << " has no command";
    for (int i = 0; i < MenuEntryCount; ++i) {
        const MenuEntry& m = MenuEntries[i];
        if (m.kind == MenuKind::Item || m.kind == MenuKind::BarItem) {
            EXPECT_TRUE(usable(m.name)) << "the menu item " << m.name << " has no command";
        }
    }
    EXPECT_FALSE(usable("funkzz")) << "no command for a name the window does not hold";
    int items = 0, buttons = 0;
    for (auto* a : w.window.findChildren<QAction*>()) {
        std::string name = a->objectName().toStdString();
        if (name.empty() || a->isSeparator() || a->menu()) continue;
        // The filter dialog's items are its commands under its own prefix.
        for (QObject* p = a->parent(); p; p = p->parent())
            if (p->objectName() == QLatin1String("frmfilter")) name = "frmfilter." + name;
        ++items;
        EXPECT_TRUE(usable(name)) << "the menu item " << name << " does nothing";
    }
    for (auto* b : w.window.findChildren<QPushButton*>()) {
        const std::string name = b->objectName().toStdString();
        if (name.empty() || b->window() != &w.window) continue;
        ++buttons;
        EXPECT_TRUE(usable(name)) << "the button " << name << " does nothing";
    }
    EXPECT_GT(items, 0);
    EXPECT_EQ(buttons >= 20, true) << "the function buttons at least";
}

// The panel's buttons reach their functions through the records that carry
// them, and the records' rules hold in the window: Polygon takes a digit
// typed in the drawing area as the start of its sides but no letter, and a
// right click while the leader text is typed goes back to the entry box with
// the text as it was instead of popping up the Edits menu.
TEST(FrmMainCommands, EachPanelButtonStartsItsFunctionAndTheFunctionsRecordRulesItsKeysAndRightClicks) {
    Window w;
    const std::pair<const char*, const char*> panel[] = {
        {"funkli", "Line"},
        {"funkc2", "2pt. Circle"},
        {"funkc3", "3pt. Circle"},
        {"funka2", "2pt. Arc"},
        {"funka3", "3pt. Arc"},
        {"funkcv", "Curve"},
        {"funkel", "Ellipse"},
        {"funkpt", "Point"},
        {"funkpo", "Polygon"},
        {"funkta", "Tangent Line"},
        {"funktp", "Place Text"},
        {"funkte", "Text Edit"},
        {"funkdo", "Ortho Dimension"},
        {"funkdr", "Radial Dimension"},
        {"funkda", "Angular Dimension"},
        {"funkdl", "Leader"},
        {"funkos", "Object Select"},
        {"funkws", "Window Select"},
        {"funksl", "Object Select"},
        {"funkwf", "Window Select Filtered"},
    };
    for (const auto& [button, function] : panel) {
        w.click(button);
        EXPECT_EQ(w.s.cmd.currentFunction, function) << button;
        EXPECT_EQ(w.s.cmd.baseFunction, function) << button;
    }
    // WF opened the filter dialog; its Cancel closes it.
    QWidget* filter = w.find("frmfilter");
    ASSERT_TRUE(filter->isVisible());
    QTest::mouseClick(filter->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    ASSERT_FALSE(filter->isVisible());

    auto* entry = w.find<QLineEdit>("entry");
    w.click("funkpo");
    QTest::keyClick(w.pic1(), Qt::Key_A);
    EXPECT_EQ(entry->text(), "");
    EXPECT_TRUE(w.pic1()->hasFocus());
    // As typing does: the key moves the focus and is released where it went.
    QTest::keyPress(w.pic1(), Qt::Key_7);
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_7);
    EXPECT_EQ(entry->text(), "7");
    EXPECT_TRUE(entry->hasFocus());

    w.click("funkdl");
    EXPECT_TRUE(entry->hasFocus());
    QTest::keyClicks(entry, QStringLiteral("Note"));
    w.press(QPoint(90, 90), Qt::RightButton);
    EXPECT_FALSE(w.window.editsMenu()->isVisible());
    EXPECT_EQ(entry->text(), "Note");
    EXPECT_TRUE(entry->hasFocus());
    EXPECT_EQ(entry->cursorPosition(), 4);
    EXPECT_EQ(w.s.cmd.step, 0);
}
