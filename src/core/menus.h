// The menus of the main window as data: names, captions, order, submenus and
// the check marks of the window's design. The Qt window builds its menu bar
// from this table; the procedures address items by name.
#pragma once

namespace pel {

enum class MenuKind {
    Menu,    // a menu on the menu bar
    BarItem, // a clickable entry on the menu bar itself (Undo, Redo, Help)
    Submenu, // a submenu inside a menu
    Item,    // a clickable item
    Separator,
};

struct MenuEntry {
    const char* name; // control name; empty for separators the window never addresses
    const char* caption;
    const char* parent; // the menu or submenu it stands in; empty on the bar
    MenuKind kind;
    bool checkedAtStart;
};

extern const MenuEntry MenuEntries[];
extern const int MenuEntryCount;

} // namespace pel
