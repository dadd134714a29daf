// Create Hatch, Place Hatch and Measure Area keep what they need from one
// click or typed name to the next in fields of their own: each, driven as a
// user would through to its end, draws the same with the work registers
// scrambled before every event.
#include "support/function_scenarios.h"

#include <gtest/gtest.h>

#include <array>

using namespace pel;
using namespace pel::test;

namespace {

void f1(User& u) {
    u.before();
    u.t.key(Key::F1);
}

// A square boundary round the drawing's objects, closed with F1.
void boundary(User& u) {
    for (const auto& p : {std::array<float, 2>{0, 0}, {600, 0}, {600, 600}, {0, 600}}) clickAt(u, p[0], p[1]);
    f1(u);
}

} // namespace

TEST(HatchBetweenEvents, EachDrawsTheSameWithTheRegistersScrambledBeforeEveryEvent) {
    expectEachTheSameWithTheRegistersScrambled({
        {"Create Hatch of the whole drawing, then Place Hatch of it", "ht5",
         [](User& u, const char* item) {
             selectAll(u);
             u.command(item);
             u.t.s.ui.entry.clear();
             u.typed("brick");
             clickAt(u, 90, 50);   // the base point
             clickAt(u, 400, 360); // the repeat's corner
             u.before();
             u.t.s.routines.events.list1Click(u.t.s, 0); // the new pattern chosen
             boundary(u);
         },
         20},
        {"Measure Area", "ut4",
         [](User& u, const char* item) {
             u.command(item);
             boundary(u);
             readTheBox(u);
         },
         4},
    });
}
