// Typing as the main window passes keys on: the drawing area's key handlers
// while it has the focus, else the entry box's key handler, after which the
// box edits itself with what the handler left and its change handler runs.
#pragma once

#include "model/state.h"
#include "support/scripted.h"

#include <string>
#include <string_view>

namespace pel::test {

// One key typed into the entry box.
inline void entryKey(AppState& s, int key) {
    const std::string before = s.ui.entry;
    int k = key;
    if (s.routines.events.entryKeyPress) s.routines.events.entryKeyPress(s, k);
    std::string& box = s.ui.entry;
    int32_t& caret = s.ui.entryCaretCharacters;
    if (caret > static_cast<int32_t>(box.size()) || caret < 0) caret = static_cast<int32_t>(box.size());
    if (k == Key::Backspace) {
        if (caret > 0) box.erase(static_cast<size_t>(--caret), 1);
    } else if (k != 0 && k != Key::Enter && k != Key::Esc) {
        box.insert(static_cast<size_t>(caret++), 1, static_cast<char>(k));
    }
    if (box != before && s.routines.events.entryChange) s.routines.events.entryChange(s, EntryChange::Typed);
}

// One key typed wherever the focus is: the drawing area forwards the keys
// that start a typed value into the box and gives it the focus.
inline void typeKey(AppState& s, int key) {
    if (s.ui.focus == Focus::Entry) {
        entryKey(s, key);
        return;
    }
    const EventHandlers& ev = s.routines.events;
    const bool hadFocus = s.ui.focus == Focus::Entry;
    if (ev.pic1KeyDown) ev.pic1KeyDown(s, key, 0);
    int k = key;
    if (ev.pic1KeyPress) ev.pic1KeyPress(s, k);
    if (!hadFocus && s.ui.focus == Focus::Entry && ev.entryGotFocus) ev.entryGotFocus(s);
}

inline void typeText(AppState& s, std::string_view text) {
    for (char c : text) typeKey(s, static_cast<unsigned char>(c));
}

// Text typed and Enter pressed in the entry box itself.
inline void enterInBox(AppState& s, std::string_view text) {
    s.ui.focus = Focus::Entry;
    for (char c : text) entryKey(s, static_cast<unsigned char>(c));
    entryKey(s, Key::Enter);
}

// Keys typed one by one into the box, Enter (\r), Backspace (\b) and Esc
// (\x1b) among them, and the same keys as a test names them.
inline void typeInEntry(AppState& s, std::string_view keys) {
    for (char k : keys) entryKey(s, static_cast<unsigned char>(k));
}
inline std::string visibleKeys(std::string_view keys) {
    std::string v;
    for (char c : keys) {
        if (c == '\r') v += "<Enter>";
        else if (c == '\b') v += "<Bs>";
        else if (c == '\x1b') v += "<Esc>";
        else v += c;
    }
    return v;
}

// A function at a step whose value is typed next, as the clicks that lead
// there leave it: the box emptied.
inline void startAt(AppState& s, const char* function, int16_t step) {
    s.cmd.currentFunction = function;
    s.cmd.step = step;
    s.ui.entry.clear();
    s.ui.entryCaretCharacters = 0;
}

// A loaded program with the scenario steps the entry tests use.
struct EntryApp : TestApp {
    void press(float x, float y) { s.routines.events.pic1MouseDown(s, Button::Left, 0, x, y); }
    void move(float x, float y) { s.routines.events.pic1MouseMove(s, 0, 0, x, y); }
    void button(const char* name) { s.routines.commands.at(name)(s); }
    // A line, so the drawing is not empty, far from where the tests draw.
    void addObject() {
        button("funkli");
        press(5000, 5000);
        move(5100, 5000);
        press(5100, 5000);
        typeKey(s, Key::Esc);
    }
    const DrawingObject& row(int i) const { return s.objects[i]; }
};

} // namespace pel::test
