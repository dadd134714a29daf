// The controls of the real main window against the one map of its controls:
// every control made has a designed name and every designed one is made, every
// command names a control or menu item that exists, and each box's text lands
// in its own field both ways.
#include "core/buttons.h"
#include "core/menus.h"
#include "core/window_controls.h"
#include "support/main_window.h"
#include "support/scenario.h"
#include "ui/filter_window.h"
#include "ui/help_window_widget.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace pel;

namespace {

using Window = test::MainWindow;

// The window's controls by the design, the function panel's from the
// functions registered.
std::set<std::string> designedNames(const Routines& r) {
    std::set<std::string> names;
    for (const WindowControl& c : mainWindowControls()) names.insert(c.name);
    for (const FunctionButton& b : functionButtons(r)) names.insert(b.face.control);
    for (int i = 0; i < MenuEntryCount; ++i)
        if (MenuEntries[i].name[0]) names.insert(MenuEntries[i].name);
    return names;
}

bool inside(const QObject* o, const QObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// The names the main window gives its own widgets and actions. The filter and
// help windows are windows of their own, whose names repeat the main
// window's; `inFilterAndHelp` gives theirs instead, each after its window's
// name ("frmfilter.Command1"), as their commands are named.
std::set<std::string> namesInWindow(Window& w, bool inFilterAndHelp = false) {
    std::set<std::string> names;
    const QObject* filter = w.window.filterWindow();
    const QObject* help = w.window.helpWindow();
    auto take = [&](const QObject* o) {
        const std::string n = o->objectName().toStdString();
        if (n.empty() || n.rfind("qt_", 0) == 0) return;
        if (!inFilterAndHelp && !inside(o, filter) && !inside(o, help)) names.insert(n);
        if (inFilterAndHelp && inside(o, filter)) names.insert("frmfilter." + n);
        if (inFilterAndHelp && inside(o, help)) names.insert("frmpmh." + n);
    };
    for (const QWidget* c : w.window.findChildren<QWidget*>()) take(c);
    for (const QAction* a : w.window.findChildren<QAction*>()) take(a);
    return names;
}

std::vector<const WindowControl*> settingBoxes() {
    std::vector<const WindowControl*> boxes;
    for (const WindowControl& c : mainWindowControls())
        if (c.kind == ControlKind::SettingBox) boxes.push_back(&c);
    return boxes;
}

} // namespace

TEST(WindowControls, TheWindowMakesExactlyTheDesignedControls) {
    Window w;
    const std::set<std::string> designed = designedNames(w.s.routines);
    const std::set<std::string> made = namesInWindow(w);
    for (const std::string& n : made) EXPECT_TRUE(designed.count(n)) << n << " is not a control of the design";
    for (const WindowControl& c : mainWindowControls()) {
        if (c.kind == ControlKind::Dialog) continue; // the platform's dialogs stand in for it
        EXPECT_TRUE(made.count(c.name)) << c.name << " is designed but not made";
    }
    for (const FunctionButton& b : functionButtons(w.s.routines))
        EXPECT_TRUE(made.count(b.face.control)) << b.face.control << " is on the panel but not made";
    for (int i = 0; i < MenuEntryCount; ++i) {
        const MenuEntry& m = MenuEntries[i];
        if (m.name[0] && m.kind != MenuKind::Separator) {
            EXPECT_TRUE(made.count(m.name)) << m.name;
        }
    }
}

TEST(WindowControls, EveryCommandNamesAControlOrMenuItemOfTheWindows) {
    Window w;
    const std::set<std::string> designed = designedNames(w.s.routines);
    const std::set<std::string> made = namesInWindow(w);
    ASSERT_FALSE(w.s.routines.commands.empty());
    for (const WindowControl& c : mainWindowControls()) {
        if (c.kind != ControlKind::Button) continue;
        EXPECT_EQ(w.find<QPushButton>(c.name)->isEnabled(), w.s.routines.commands.count(c.name) > 0) << c.name;
    }
    for (const FunctionButton& b : functionButtons(w.s.routines))
        EXPECT_TRUE(w.find<QPushButton>(b.face.control)->isEnabled()) << b.face.control;
    const std::set<std::string> aside = namesInWindow(w, true);
    for (const auto& [name, command] : w.s.routines.commands) {
        const bool ofTheMainWindow = designed.count(name) && made.count(name);
        EXPECT_TRUE(ofTheMainWindow || aside.count(name)) << "command " << name << " names no control of the windows";
        EXPECT_NE(command, nullptr) << name;
    }
}

TEST(WindowControls, EachControlShowsItsOwnField) {
    Window w;
    for (const WindowControl& c : mainWindowControls())
        if (c.text && c.kind != ControlKind::EntryBox) w.s.ui.*(c.text) = std::string("shows ") + c.name;
    w.window.showState();
    for (const WindowControl& c : mainWindowControls()) {
        if (!c.text || c.kind == ControlKind::EntryBox) continue;
        // Whichever kind of control it is.
        QWidget* control = w.find(c.name);
        QString shown;
        if (auto* e = qobject_cast<QLineEdit*>(control)) shown = e->text();
        else if (auto* l = qobject_cast<QLabel*>(control)) shown = l->text();
        else if (auto* b = qobject_cast<QPushButton*>(control)) shown = b->text();
        EXPECT_EQ(shown.toStdString(), std::string("shows ") + c.name);
    }
}

// A key typed into a setting box reaches that box's field and no other, in the
// window and in the scenario helper the tests type with.
TEST(WindowControls, KeysTypedIntoASettingBoxLandInItsOwnField) {
    for (const WindowControl* box : settingBoxes()) {
        Window w;
        Controls before = w.s.ui;
        auto* edit = w.find<QLineEdit>(box->name);
        ASSERT_NE(edit, nullptr) << box->name;
        edit->setFocus();
        edit->end(false);
        QTest::keyClick(edit, Qt::Key_7);
        EXPECT_EQ(edit->text().toStdString(), w.s.ui.*(box->text)) << box->name;
        for (const WindowControl* other : settingBoxes())
            if (other != box) {
                EXPECT_EQ(w.s.ui.*(other->text), before.*(other->text)) << box->name << " into " << other->name;
            }

        test::Scenario t;
        before = t.s.ui;
        t.typeInBox(box->name, "7");
        for (const WindowControl* other : settingBoxes()) {
            // A box's own handler may swallow the key; no other box may take it.
            if (other != box) {
                EXPECT_EQ(t.s.ui.*(other->text), before.*(other->text)) << box->name << " into " << other->name;
            }
        }
    }
}
