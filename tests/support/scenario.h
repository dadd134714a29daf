// A user at the main window, as the tests drive it: buttons and menu items by
// control name, presses and moves in the drawing area, keys. Each goes
// through the same handler the window calls.
#pragma once

#include "core/resize_ending.h"
#include "core/startup.h"
#include "core/window_controls.h"
#include "model/state.h"
#include "support/recording_surface.h"
#include "support/scripted.h"

#include <gtest/gtest.h>

#include <string>

namespace pel::test {

struct Scenario {
    TestApp app{false};
    RecordingSurface pic;
    AppState& s = app.s;

    Scenario() {
        s.platform.pic1 = &pic;
        formLoad(s);
        recordViewEdges(s); // the window's first showing lays it out
        pic.clear();
    }

    // A button or menu item; it must be usable (registered) in this build.
    void command(const std::string& name) {
        auto it = s.routines.commands.find(name);
        ASSERT_TRUE(it != s.routines.commands.end() && it->second) << name << " is not usable";
        it->second(s);
    }
    void press(float x, float y, int button = Button::Left) { s.routines.events.pic1MouseDown(s, button, 0, x, y); }
    void move(float x, float y) { s.routines.events.pic1MouseMove(s, 0, 0, x, y); }
    // A key in the drawing area: key-down, then its character when it types one.
    void key(int keyCode, int ascii = 0) {
        s.routines.events.pic1KeyDown(s, keyCode, 0);
        if (ascii) s.routines.events.pic1KeyPress(s, ascii);
    }
    void esc() { key(Key::Esc, Key::Esc); }
    void keyUp(int keyCode) { s.routines.events.pic1KeyUp(s, keyCode, 0); }
    // Characters typed into a setting box, as the box takes them: each key
    // goes to the box's handler first, and what it leaves is typed.
    void typeInBox(const std::string& box, const std::string& keys) {
        std::string* field = controlText(s.ui, box);
        ASSERT_NE(field, nullptr) << box << " is no box of the main window";
        std::string& text = *field;
        for (char ch : keys) {
            int k = static_cast<unsigned char>(ch);
            if (ch == '\r') k = Key::Enter;
            if (ch == '\b') k = Key::Backspace;
            s.routines.events.boxKeyPress(s, box, k);
            if (k == Key::Backspace) {
                if (!text.empty()) text.pop_back();
            } else if (k != 0 && k != Key::Enter) {
                text += static_cast<char>(k);
            }
        }
    }

    int32_t rows() const { return s.objects.nextObjectIndex - 1; }
};

} // namespace pel::test
