// The dimension functions keep what they need from one click, move or typed
// text to the next in fields of their own: each draws and stores the same
// with the work registers scrambled before every event. These scripts reach
// the steps the generic ones cannot: snapped points, a chain, a refused
// offset, a leader's text drawn again by a zoom before its tip is given.
#include "support/scrambled_registers.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>

namespace pel {
namespace {

// One step of the user's in the drawing area: a press with the point snap
// parked (as the Ctrl key parks it), a move and a press there, or a move.
enum class Do { Snap, Click, Move };
struct Step {
    Do what;
    float x, y;
};

void play(test::User& u, std::initializer_list<Step> steps) {
    for (const Step& step : steps) {
        if (step.what == Do::Snap) {
            u.before();
            u.t.key(Key::Ctrl);
        }
        if (step.what != Do::Snap) u.move(step.x, step.y);
        if (step.what != Do::Move) u.press(step.x, step.y);
    }
}

// The user's drawing has lines from (100, 100) to (300, 100) and to
// (100, 300), and one to (380, 240). A dimension along the first is refused
// at an offset in line with it, then placed above, then chained back along
// it and on to the far line's end.
const test::Script OrthoChain = [](test::User& u, const char* button) {
    u.command(button);
    play(u, {{Do::Snap, 102, 98},
             {Do::Snap, 298, 102},
             {Do::Click, 340, 100},
             {Do::Click, 300, 60},
             {Do::Snap, 102, 102},
             {Do::Snap, 378, 238},
             {Do::Move, 200, 200}});
    u.esc();
};

// The vertex and both rays snapped, the arc's offset moved about; then the
// rays the other way round, a zero angle refused, and a second arc.
const test::Script AngleArcs = [](test::User& u, const char* button) {
    u.command(button);
    play(u, {{Do::Snap, 102, 102},
             {Do::Snap, 298, 98},
             {Do::Snap, 98, 298},
             {Do::Move, 150, 170},
             {Do::Click, 180, 140},
             {Do::Snap, 102, 102},
             {Do::Snap, 98, 298},
             {Do::Snap, 298, 98},
             {Do::Click, 60, 60},
             {Do::Snap, 102, 102},
             {Do::Snap, 298, 98},
             {Do::Snap, 298, 98}});
    u.esc();
};

// Two leaders: the first's text drawn again by Zoom All between its points,
// the second's while it is still typed, where the first one's tip was.
const test::Script NotedLeaders = [](test::User& u, const char* button) {
    u.command(button);
    u.typed("NOTE");
    play(u, {{Do::Click, 150, 150}, {Do::Move, 230, 180}});
    u.command("Command42");
    play(u, {{Do::Click, 230, 180}, {Do::Move, 200, 180}, {Do::Click, 260, 180}});
    for (const char k : std::string_view("SE")) {
        u.before();
        test::entryKey(u.t.s, k);
    }
    u.command("Command42");
    u.typed("E");
    play(u, {{Do::Click, 120, 200}, {Do::Click, 60, 250}, {Do::Click, 40, 250}});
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
