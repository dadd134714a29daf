// The drawing functions that no panel button starts, or that need more than
// points before they draw, keep what they need from one event to the next in
// fields of their own: driven with the work registers scrambled before each
// event, each draws the same rows and the same picture as without.
#include "support/scrambled_registers.h"

#include <gtest/gtest.h>

#include <initializer_list>

using namespace pel;

namespace {

// Each point: a move onto it, then a press.
void pressAt(test::User& u, std::initializer_list<PointF> points) {
    for (const PointF p : points) {
        u.move(p.x, p.y);
        u.press(p.x, p.y);
    }
}

// The match functions start from the letter m in their box, over Line: the
// match line, then a line drawn as Line resumes.
const test::Script MatchFromItsBox = [](test::User& u, const char* box) {
    u.before();
    u.t.typeInBox(box, "m");
    pressAt(u, {{200, 100}, {250, 180}, {300, 100}, {250, 300}});
    u.move(200, 200);
    u.esc();
};

// Five sides typed before the centre and the corner.
const test::Script PolygonOfFiveSides = [](test::User& u, const char* button) {
    u.command(button);
    u.typed("5");
    test::Clicks(u, button);
};

// A style of two lines chosen from the menu's list. An Undo in the middle of
// the path takes back its last segment and the path goes on from a square
// end; Esc keeps the segment up to the last point.
const test::Script PathOfTwoLines = [](test::User& u, const char* item) {
    MultiLineLibrary& lib = u.t.s.multiLines;
    for (const float offset : {8.0f, -5.0f}) {
        MultiLineElement& e = lib.rows[static_cast<size_t>(lib.multiLineElementCount++)];
        e.offset = offset;
        e.colour = Colour::Green;
        e.styleName = "wall";
    }
    u.command(item);
    u.before();
    u.t.s.routines.events.list1Click(u.t.s, static_cast<int>(u.t.s.ui.list1.size()) - 1);
    pressAt(u, {{150, 100}, {260, 120}, {280, 220}});
    u.move(180, 250);
    u.command("undu");
    pressAt(u, {{170, 260}, {90, 240}, {120, 140}});
    u.move(200, 200);
    u.esc();
};

TEST(MemoryBetweenEvents, TheFunctionsTheGenericScriptsDoNotReachDrawTheSameWithTheRegistersScrambled) {
    const struct {
        const char* function;
        const test::Script* script;
        const char* start;
    } rows[] = {
        {"Measure Distance", &test::Clicks, "ut3"},           {"Ortho Angle Match", &MatchFromItsBox, "angle"},
        {"Text Rotation Match", &MatchFromItsBox, "textrot"}, {"Polygon", &PolygonOfFiveSides, "funkpo"},
        {"Multiple Lines", &PathOfTwoLines, "mla1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.function);
        test::expectTheSameWithTheRegistersScrambled(*row.script, row.start);
    }
}

} // namespace
