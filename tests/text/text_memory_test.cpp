// The text being typed or edited keeps its place, angle and width outside the
// work registers (its point the anchor, its text Text1, its angle and size
// the settings): Place Text and Text Edit type, zoom and store the same with
// the registers scrambled before every key.
#include "support/scrambled_registers.h"

#include <gtest/gtest.h>

#include <string_view>

namespace pel {
namespace {

// Keys typed into the entry box one by one, each an event of its own.
void keys(test::User& u, std::string_view typed) {
    for (const char k : typed) {
        u.before();
        test::entryKey(u.t.s, k == '\r' ? Key::Enter : k == '\b' ? Key::Backspace : static_cast<unsigned char>(k));
    }
}

// Two lines typed at a point, a Zoom All between their keys, then a third
// line at a point moved to.
const test::Script TypedLines = [](test::User& u, const char* button) {
    u.command(button);
    u.move(150, 150);
    u.press(150, 150);
    keys(u, "NOTE");
    u.command("Command42");
    keys(u, "S\r");
    keys(u, "SEE A\bB\r");
    u.press(170, 150);
    u.move(260, 220);
    u.move(240, 200);
    u.press(240, 200);
    keys(u, "LAST\r");
    u.esc();
};

// A line placed as above, then picked by Text Edit and edited, with a zoom
// while it is edited.
const test::Script EditedLine = [](test::User& u, const char* button) {
    u.command("funktp");
    u.press(150, 150);
    keys(u, "OLD\r");
    u.esc();
    u.command(button);
    u.press(151, 152);
    keys(u, "\b\b\bNE");
    u.command("Command42");
    keys(u, "W\r");
    u.esc();
};

TEST(TextMemory, EachFunctionTypesTheSameWithTheRegistersScrambledBeforeEveryKey) {
    const struct {
        const char* button;
        const test::Script* script;
        size_t rows; // the user's four and those the script leaves
    } rows[] = {
        {"funktp", &TypedLines, 7},
        {"funkte", &EditedLine, 6},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.button);
        EXPECT_EQ(test::run(*row.script, row.button, false).rows.size(), row.rows)
            << "the script reaches every step it means to";
        test::expectTheSameWithTheRegistersScrambled(*row.script, row.button);
    }
}

} // namespace
} // namespace pel
