// Every menu of the real windows as the user reads it: each item by control
// name with its caption under its menu, held whole against one table in both
// directions, so a caption changed, an item moved to another menu, or one
// added or dropped, fails here.
#include "support/main_window.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

using namespace pel;

namespace {

// One expected menu entry. The name is the key that joins a row to the item found in the window,
// so it may stand only once in a table. Submenus have rows of their own, and the rows of their
// items point back to them by name.
struct MenuRow {
    const char* name;
    // Compared character for character with the action's text, so blanks count, and so would an
    // ampersand marking a mnemonic.
    const char* caption;
    // Holds the control name of that menu, not its caption: "Normal" stands under "prtwt1", not
    // under "Print Weight".
    const char* parent; // the menu it stands in; empty on the menu bar
};

// The main window's menus, the Edits menu among them.
const MenuRow MainMenus[] = {
    {"fil1", "File", ""},
    {"fil4", "Open Drawing", "fil1"},
    {"fil5", "Close", "fil1"},
    {"fil7", "Save Drawing", "fil1"},
    {"fil9", "Save Selected", "fil1"},
    {"fildxf1", "Open DXF", "fil1"},
    {"fildxf2", "Save DXF", "fil1"},
    {"setdxftextaspect", "Set DXF Text Aspect", "fil1"},
    {"prtwt1", "Print Weight", "fil1"},
    {"prtwt2", "Normal", "prtwt1"},
    {"prtwt3", "Medium", "prtwt1"},
    {"prtwt4", "Large", "prtwt1"},
    {"prtstp", "Printer Setup", "fil1"},
    {"picset", "Print", "fil1"},
    {"fil14", "Exit", "fil1"},

    {"ut1", "Utilities", ""},
    {"ut3", "Measure Distance", "ut1"},
    {"ut4", "Measure Area", "ut1"},
    {"ut9", "Measure Angle", "ut1"},
    {"ut10", "Numeric Display", "ut1"},
    {"num1", "Feet and Inches", "ut10"},
    {"num2", "2 Place Feet", "ut10"},
    {"num3", "4 Place Inches", "ut10"},
    {"num4", "3 Place Meters", "ut10"},
    {"num4a", "3 Place Centimeters", "ut10"},
    {"num4b", "3 Place Millimeters", "ut10"},
    {"num5", "Comma Metric", "ut10"},
    {"mst5", "Angular Display", "ut1"},
    {"ang1", "3 Place Degrees", "mst5"},
    {"ang2", "Degrees-Minutes-Seconds", "mst5"},
    {"speca2", "Functions", "ut1"},
    {"speca3", "Total length selected.", "speca2"},
    {"speca12", "Match Selected Properties", "speca2"},

    {"ml1", "Multiple Lines", ""},
    {"mla1", "Place", "ml1"},
    {"ml3", "Create", "ml1"},
    {"ml6", "Open", "ml1"},
    {"ml5", "Save", "ml1"},
    {"ml9", "Remove", "ml1"},

    {"ht1", "Hatch", ""},
    {"ht3", "Place", "ht1"},
    {"ht10", "Scale", "ht1"},
    {"ht5", "Create", "ht1"},
    {"ht8", "Open", "ht1"},
    {"ht7", "Save", "ht1"},
    {"ht11", "Remove", "ht1"},
    {"ht22", "Explode Selected", "ht1"},

    {"ass1", "Associates", ""},
    {"ass3", "Place", "ass1"},
    {"ass5", "Scale", "ass1"},
    {"ass7", "Create", "ass1"},
    {"ass10", "Open", "ass1"},
    {"ass9", "Save", "ass1"},
    {"ass21", "Remove", "ass1"},

    {"dim1", "Dimensions", ""},
    {"dim3", "Slash Style", "dim1"},
    {"dim4", "Open Arrow Style", "dim1"},
    {"dim5", "Closed Arrow Style", "dim1"},
    {"dim5b", "Change Selected Style", "dim1"},
    {"dim7", "Arrow Size", "dim1"},
    {"dim11", "Move Dimension Text", "dim1"},
    {"dtol1", "Tolerance", "dim1"},
    {"dtol2", "1/4\"", "dtol1"},
    {"dtol3", "1/8\"", "dtol1"},
    {"dtol4", "1/16\"", "dtol1"},
    {"dtol5", "1/32\"", "dtol1"},
    {"dtol6", "1/64\"", "dtol1"},
    {"retrad", "Return Radius", "dim1"},

    {"tk1", "Text", ""},
    {"tk3", "Size", "tk1"},
    {"tk5", "Change Font", "tk1"},
    {"tk7", "Left Justification", "tk1"},
    {"tk8", "Center Justification", "tk1"},
    {"tk9", "Right Justification", "tk1"},
    {"tk12", "Underlined Text", "tk1"},
    {"tk14", "Change Select Font", "tk1"},
    {"tk14a", "Scale Select Font", "tk1"},
    {"speca23", "Insert Text File", "tk1"},

    {"ly1", "Layers", ""},
    {"ly3", "Set Working", "ly1"},
    {"ly5", "Hide All", "ly1"},
    {"ly6", "Display All", "ly1"},
    {"ly7", "Hide/Display", "ly1"},
    {"ly9", "Name ", "ly1"}, // with its trailing blank
    {"ly9a", "Un-name", "ly1"},
    {"ly11", "Add", "ly1"},
    {"ly13", "Load", "ly1"},
    {"ly15", "Save", "ly1"},

    {"lw1", "Line Width", ""},
    {"lw3", "1:Blue", "lw1"},
    {"lw4", "2:Green", "lw1"},
    {"lw5", "3:Aqua", "lw1"},
    {"lw6", "4:Red", "lw1"},
    {"lw7", "5:Purple", "lw1"},
    {"lw8", "6:Brown", "lw1"},
    {"lw9", "7:Yellow", "lw1"},
    {"lw10", "8:White", "lw1"},

    {"ls1", "Line Style", ""},
    {"ls3", "Solid", "ls1"},
    {"ls4", "Dash", "ls1"},
    {"ls5", "Dot", "ls1"},
    {"ls6", "Dash-Dot", "ls1"},
    {"ls7", "Dash-Dot-Dot", "ls1"},

    {"undu", "Undo", ""},
    {"redu", "Redo", ""},
    {"help1", "Help", ""},

    {"edits", "Edits", ""},
    {"editshidemenu", "Hide Menu", "edits"},
    {"editsbreak", "Break", "edits"},
    {"editstrim", "Trim", "edits"},
    {"editsstretch", "Stretch", "edits"},
    {"editscopy", "Copy", "edits"},
    {"editsradialcopy", "Radial Copy", "edits"},
    {"edits3ptradialcopy", "3pt. Radial Copy", "edits"},
    {"editsrotate", "Rotate", "edits"},
    {"edits3ptrotate", "3pt. Rotate", "edits"},
    {"editsmove", "Move", "edits"},
    {"editsmirrorcopy", "Mirror Copy", "edits"},
    {"editsconcentriccopy", "Concentric Copy", "edits"},
    {"editsscale", "Scale", "edits"},
    {"editschange", "Change", "edits"},
    {"editsfillet", "Fillet", "edits"},
    {"editsdelete", "Delete", "edits"},
    {"editsdeselect", "Deselect", "edits"},
    {"editsintersectiontrim", "Intersection Trim", "edits"},
    {"quitcurrentfunction", "Quit Current Function", "edits"},
};

// The filter window's menus.
const MenuRow FilterMenus[] = {
    {"ob1", "Object", ""},       {"ob5", "Line", "ob1"},     {"ob6", "Circle", "ob1"},   {"ob7", "Arc", "ob1"},
    {"ob8", "Ellipse", "ob1"},   {"ob9", "Point", "ob1"},    {"ob10", "Text", "ob1"},    {"ob11", "Dimension", "ob1"},
    {"ob12", "Hatch", "ob1"},    {"cu1", "Color", ""},       {"cu5", "1:Blue", "cu1"},   {"cu6", "2:Green", "cu1"},
    {"cu7", "3:Aqua", "cu1"},    {"cu8", "4:Red", "cu1"},    {"cu9", "5:Purple", "cu1"}, {"cu10", "6:Brown", "cu1"},
    {"cu11", "7:Yellow", "cu1"}, {"cu12", "8:White", "cu1"}, {"st1", "Style", ""},       {"st5", "Solid", "st1"},
    {"st6", "Dash", "st1"},      {"st7", "Dot", "st1"},      {"st8", "Dash-Dot", "st1"}, {"st9", "Dash-Dot-Dot", "st1"},
    {"rst1", "Reset", ""},
};

// Control name -> (caption, parent menu) of every captioned item a window's
// menus hold; an item without a name is listed by its caption.
using Shown = std::map<std::string, std::pair<std::string, std::string>>;

// Walks the menus depth first and adds every item to the one map the caller passes in. For the
// File menu the bar's action gives shown["fil1"] = {"File", ""}; the call then goes into that menu
// with "fil1" as parent, and Open Drawing becomes shown["fil4"] = {"Open Drawing", "fil1"}.
// Neither visibility nor enabled state is looked at, so hidden and greyed items are listed as
// well.
void collect(const QList<QAction*>& actions, const std::string& parent, Shown& shown) {
    for (QAction* a : actions) {
        // Separators have no row in the tables; if they were collected, the search for items
        // outside the table would report them.
        if (a->isSeparator()) continue;
        QMenu* menu = a->menu();
        // An action that opens a menu is listed under the name of its QMenu, a plain action under
        // its own. Undo, Redo and Help may thus stand on the bar beside real menus.
        const std::string name = (menu ? menu->objectName() : a->objectName()).toStdString();
        const std::string caption = a->text().toStdString();
        // The made-up key of a nameless item matches no row, so the item is reported with its
        // caption instead of being lost under an empty key.
        shown[name.empty() ? "(no name) " + caption : name] = {caption, parent};
        if (menu) collect(menu->actions(), name, shown);
    }
}

// Compares in two passes: each row must find its item with the right caption and parent, then each
// item found must have a row. The checks do not stop at the first difference, so one run lists
// them all. The order of items within a menu is not compared, as both maps sort by name.
void expectMenus(QMainWindow* window, const MenuRow* rows, size_t count) {
    Shown shown;
    collect(window->menuBar()->actions(), "", shown);
    const std::string where = window->objectName().toStdString();
    // Built during the first pass and read in the second. It points into the caller's rows, which
    // must stay in place until the function returns.
    std::map<std::string, const MenuRow*> table;
    for (size_t i = 0; i < count; ++i) {
        const MenuRow& r = rows[i];
        // emplace leaves the first row in place and returns false when the name is already there,
        // which turns a repeated row into a failure.
        EXPECT_TRUE(table.emplace(r.name, &r).second) << where << ": " << r.name << " twice in the table";
        const auto it = shown.find(r.name);
        if (it == shown.end()) {
            ADD_FAILURE() << where << ": no item " << r.name << " \"" << r.caption << "\"";
            // Without an item there is nothing to compare, and the iterator at the end of the map
            // must not be dereferenced.
            continue;
        }
        // The left side is a std::string, so the text is compared and not the pointer.
        EXPECT_EQ(it->second.first, r.caption) << where << ": the caption of " << r.name;
        // An item moved from "ut10" to "ut1" with its name and caption kept fails only here.
        EXPECT_EQ(it->second.second, r.parent) << where << ": the menu that holds " << r.name;
    }
    // The other direction: an item added to a menu without a row passes every check above and is
    // caught only here.
    for (const auto& [name, item] : shown)
        EXPECT_TRUE(table.count(name)) << where << ": " << name << " \"" << item.first << "\" under \"" << item.second
                                       << "\" is not in the table";
}

} // namespace

TEST(MenuCaptions, EveryItemStandsUnderItsMenuWithItsCaptionAndNoOtherIsThere) {
    test::MainWindow w;
    expectMenus(&w.window, MainMenus, std::size(MainMenus));
    // The filter window is looked up by object name among the main window's children, so it is
    // reached through w and needs no opening first.
    auto* filter = w.window.findChild<QMainWindow*>(QStringLiteral("frmfilter"));
    // Ends the test here if the window is not found, since expectMenus uses the pointer at once.
    ASSERT_NE(filter, nullptr);
    expectMenus(filter, FilterMenus, std::size(FilterMenus));
}
