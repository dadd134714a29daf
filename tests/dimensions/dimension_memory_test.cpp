// The dimension functions keep what they need from one click, move or typed
// text to the next in fields of their own: each draws and stores the same
// with the work registers scrambled before every event. These scripts reach
// the steps the generic ones cannot: snapped points, a chain, a refused
// offset, a leader's text drawn again by a zoom before its tip is given.
#include "support/scrambled_registers.h"

#include <gtest/gtest.h>

#include <string_view>

namespace pel {
namespace {

// A press with the point snap parked, as the Ctrl key parks it.
void snapPress(test::User& u, float x, float y) {
    u.before();
    u.t.key(Key::Ctrl);
    u.press(x, y);
}

// The pointer moved to a point and pressed there.
void clickAt(test::User& u, float x, float y) {
    u.move(x, y);
    u.press(x, y);
}

// The user's drawing has lines from (100, 100) to (300, 100) and to
// (100, 300), and one to (380, 240). A dimension along the first is refused
// at an offset in line with it, then placed above, then chained back along
// it and on to the far line's end.
const test::Script OrthoChain = [](test::User& u, const char* button) {
    u.command(button);
    snapPress(u, 102, 98);
    snapPress(u, 298, 102);
    clickAt(u, 340, 100);
    clickAt(u, 300, 60);
    snapPress(u, 102, 102);
    snapPress(u, 378, 238);
    u.move(200, 200);
    u.esc();
};

// The vertex and both rays snapped, the arc's offset moved about; then the
// rays the other way round, a zero angle refused, and a second arc.
const test::Script AngleArcs = [](test::User& u, const char* button) {
    u.command(button);
    snapPress(u, 102, 102);
    snapPress(u, 298, 98);
    snapPress(u, 98, 298);
    u.move(150, 170);
    clickAt(u, 180, 140);
    snapPress(u, 102, 102);
    snapPress(u, 98, 298);
    snapPress(u, 298, 98);
    clickAt(u, 60, 60);
    snapPress(u, 102, 102);
    snapPress(u, 298, 98);
    snapPress(u, 298, 98);
    u.esc();
};

// Two leaders: the first's text drawn again by Zoom All between its points,
// the second's while it is still typed, where the first one's tip was.
const test::Script NotedLeaders = [](test::User& u, const char* button) {
    u.command(button);
    u.typed("NOTE");
    clickAt(u, 150, 150);
    u.move(230, 180);
    u.command("Command42");
    u.press(230, 180);
    u.move(200, 180);
    clickAt(u, 260, 180);
    for (const char k : std::string_view("SE")) {
        u.before();
        test::entryKey(u.t.s, k);
    }
    u.command("Command42");
    u.typed("E");
    u.press(120, 200);
    u.press(60, 250);
    clickAt(u, 40, 250);
    u.esc();
};

// The circle picked, its elbow moved about and placed; then picked again.
const test::Script RadiusTwice = [](test::User& u, const char* button) {
    u.command(button);
    for (const float elbow : {380.f, 200.f}) {
        u.press(349, 301);
        u.move(elbow, 220);
        u.move(elbow + 10, 230);
        u.press(elbow + 10, 230);
    }
    u.esc();
};

TEST(DimensionMemory, EachFunctionDrawsTheSameWithTheRegistersScrambledBeforeEveryEvent) {
    const struct {
        const char* button;
        const test::Script* script;
        size_t placed; // rows the script adds to the user's four
    } rows[] = {
        {"funkdo", &OrthoChain, 3},
        {"funkda", &AngleArcs, 2},
        {"funkdl", &NotedLeaders, 2},
        {"funkdr", &RadiusTwice, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.button);
        const test::Drawn plain = test::run(*row.script, row.button, false);
        EXPECT_EQ(plain.rows.size(), 4u + row.placed) << "the script reaches every step it means to";
        test::expectTheSameWithTheRegistersScrambled(*row.script, row.button);
    }
}

} // namespace
} // namespace pel
