// Create Associate and Place Associate keep what they need from one click or
// typed name to the next in fields of their own: driven as a user would
// through to their ends, they draw the same with the work registers scrambled
// before every event.
#include "support/function_scenarios.h"

#include <gtest/gtest.h>

using namespace pel;
using namespace pel::test;

namespace {

// Keys typed with the drawing area in focus, as they reach the entry box.
void typeName(User& u, const char* name) {
    u.before();
    typeText(u.t.s, name);
    u.before();
    typeKey(u.t.s, Key::Enter);
}

} // namespace

TEST(AssociatesBetweenEvents, EachDrawsTheSameWithTheRegistersScrambledBeforeEveryEvent) {
    expectEachTheSameWithTheRegistersScrambled({
        {"Create Associate of the whole drawing, then Place Associate of it twice", "ass7",
         [](User& u, const char* item) {
             selectAll(u);
             u.command(item);
             typeName(u, "door");
             clickAt(u, 100, 100); // the reference point
             u.command("ass3");
             u.before();
             u.t.s.routines.events.list1Click(u.t.s, 0);
             u.move(450, 420);
             clickAt(u, 500, 500);
             u.before();
             u.t.s.routines.events.list1Click(u.t.s, 0);
             clickAt(u, 40, 520);
         },
         16},
    });
}
