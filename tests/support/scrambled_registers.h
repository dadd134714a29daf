// A user whose every event finds the work registers as some other routine
// might have left them. The registers are scratch within one call: what a
// function keeps from one click, move or typed value to the next lives in
// fields named for it, so the drawing and the picture made this way are the
// ones made without.
#pragma once

#include "core/entry_typing.h"
#include "model/object_table.h"
#include "support/rows.h"
#include "support/scenario.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace pel::test {

// Every byte of the registers set to one value of 0x40 to 0x44: each float,
// double and integer then holds a finite value, another for each event, and
// none of them the one the event before left.
inline void scramble(AppState& s, int event) {
    static_assert(std::is_trivially_copyable_v<WorkRegisters>);
    std::memset(static_cast<void*>(&s.work), 0x40 + event % 5, sizeof s.work);
}

// A user at the main window whose events may each find the registers
// scrambled.
struct User {
    Scenario t;
    bool scrambled = false;
    int events = 0;

    User() {
        // A few objects to pick, snap to and edit.
        add(t.s, shape(Kind::Line, {100, 100, 300, 100}));
        add(t.s, shape(Kind::Line, {100, 100, 100, 300}));
        add(t.s, shape(Kind::Line, {220, 60, 380, 240}));
        add(t.s, shape(Kind::Circle, {300, 300}, 50));
        for (int i = 0; i < 20; ++i) {
            t.app.dialogs.inputAnswers.push_back("30");
            t.app.dialogs.messageAnswers.push_back(MsgResult::Yes);
        }
        t.pic.clear();
    }
    void before() {
        if (scrambled) scramble(t.s, events);
        ++events;
    }
    void command(const char* name) {
        before();
        t.command(name);
    }
    void press(float x, float y, int button = Button::Left) {
        before();
        t.press(x, y, button);
    }
    void move(float x, float y) {
        before();
        t.move(x, y);
    }
    void esc() {
        before();
        t.esc();
    }
    void typed(const char* text) {
        before();
        enterInBox(t.s, text);
    }
};

// What the user does, from the button that starts the function on.
using Script = std::function<void(User&, const char* button)>;

// Points on and off the objects: a line's middle, open space, a line's end,
// the circle's left, and back near the start.
inline const Script Clicks = [](User& u, const char* button) {
    u.command(button);
    const float points[][2] = {{200, 100}, {250, 180}, {300, 100}, {250, 300}, {160, 240}, {120, 140}};
    for (const auto& p : points) {
        u.move(p[0] - 7, p[1] + 5);
        u.move(p[0], p[1]);
        u.press(p[0], p[1]);
    }
    u.move(200, 200);
    u.esc();
};

// A point, then a distance typed along the pointer's way, then more points.
inline const Script Typed = [](User& u, const char* button) {
    u.command(button);
    u.move(150, 100);
    u.press(150, 100);
    u.move(230, 170);
    u.typed("40");
    u.move(260, 240);
    u.press(260, 240);
    u.typed("25");
    u.move(330, 200);
    u.press(330, 200);
    u.esc();
};

// A window round everything, then clicks as above: the edits that work on a
// selection take the whole drawing.
inline const Script Selected = [](User& u, const char* button) {
    for (int32_t row = 1; row < u.t.s.objects.nextObjectIndex; ++row) u.t.s.objects[row].status = Status::Sel;
    Clicks(u, button);
};

struct Drawn {
    std::vector<DrawingObject> rows;
    std::vector<std::string> calls;
};

inline Drawn run(const Script& script, const char* button, bool scrambled) {
    User u;
    u.scrambled = scrambled;
    script(u, button);
    Drawn d;
    for (int32_t row = 1; row < u.t.s.objects.nextObjectIndex; ++row) d.rows.push_back(u.t.s.objects[row]);
    for (const SurfaceCall& c : u.t.pic.calls) {
        d.calls.push_back(std::to_string(c.kind) + " " + std::to_string(c.x1) + " " + std::to_string(c.y1) + " " +
                          std::to_string(c.x2) + " " + std::to_string(c.y2) + " " + std::to_string(c.a1) + " " +
                          std::to_string(c.a2) + " " + std::to_string(c.colour) + " " + c.text);
    }
    return d;
}

// The script run twice, the second time with the registers scrambled before
// each event: the same rows, and the same picture call for call.
inline void expectTheSameWithTheRegistersScrambled(const Script& script, const char* button) {
    const Drawn plain = run(script, button, false);
    const Drawn mixed = run(script, button, true);
    EXPECT_EQ(plain.rows, mixed.rows);
    size_t differ = 0;
    while (differ < plain.calls.size() && differ < mixed.calls.size() && plain.calls[differ] == mixed.calls[differ])
        ++differ;
    EXPECT_TRUE(differ == plain.calls.size() && differ == mixed.calls.size())
        << "the pictures part at call " << differ << " of " << plain.calls.size() << ": "
        << (differ < plain.calls.size() ? plain.calls[differ] : "end") << " against "
        << (differ < mixed.calls.size() ? mixed.calls[differ] : "end");
}

} // namespace pel::test
