// Scenarios for the functions that the panel's scripts of
// support/scrambled_registers.h do not reach (they start from a menu item and
// need a selection, a dimension or a typed value to get going): each run once
// plain, where it must get through to its end, and once with the registers
// scrambled before every event, where it must draw the same.
#pragma once

#include "support/scrambled_registers.h"

#include <gtest/gtest.h>

#include <vector>

namespace pel::test {

// A point given as a user gives it: the pointer moved to it, then pressed.
inline void clickAt(User& u, float x, float y) {
    u.move(x - 9, y + 4);
    u.move(x, y);
    u.press(x, y);
}

// Every object in the drawing selected, as a window round it would.
inline void selectAll(User& u) {
    ObjectTable& t = u.t.s.objects;
    for (int32_t row = 1; row < t.nextObjectIndex; ++row)
        if (t[row].status == Status::On) t[row].status = Status::Sel;
}

// What the entry box reads, taken into the picture: a measuring function
// shows its reading there and draws nothing.
inline void readTheBox(User& u) {
    SurfaceCall box{};
    box.kind = SurfaceCall::Text;
    box.text = u.t.s.ui.entry;
    u.t.pic.calls.push_back(box);
}

struct FunctionScenario {
    const char* function;
    const char* item; // the menu item the script starts from
    Script script;
    int32_t rows; // in the table after the plain run: the script got through
};

inline void expectEachTheSameWithTheRegistersScrambled(const std::vector<FunctionScenario>& scenarios) {
    for (const FunctionScenario& f : scenarios) {
        SCOPED_TRACE(f.function);
        EXPECT_EQ(static_cast<int32_t>(run(f.script, f.item, false).rows.size()), f.rows);
        expectTheSameWithTheRegistersScrambled(f.script, f.item);
    }
}

} // namespace pel::test
