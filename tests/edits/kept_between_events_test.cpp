// The edits keep what they need from one click, move or typed value to the
// next in fields of their own: each one, driven from its menu item as a user
// would through to its commit, draws the same with the work registers
// scrambled before every event.
#include "support/function_scenarios.h"

#include <gtest/gtest.h>

#include <array>

using namespace pel;
using namespace pel::test;

namespace {

// A vertex and a point on each of two rays, a right angle between them.
void threePoints(User& u) {
    clickAt(u, 200, 200);
    clickAt(u, 300, 200);
    clickAt(u, 200, 120);
}

// An ortho dimension 200 long under the drawing's lines, its text at (200, 420).
void addDimension(User& u) {
    DrawingObject d = shape(Kind::OrthoDimension, {100, 360, 300, 360, 300, 400, 100, 400, 200, 420});
    d.arrowStyle = 2, d.arrowSize = 48, d.endAngle = 48;
    d.text = "8 3/8\"", d.fontName = "Arial";
    add(u.t.s, d);
}

// Two double lines crossing at right angles, away from the drawing's lines.
void addWalls(User& u) {
    for (const auto& w : {std::array<float, 4>{900, 1000, 1300, 1000},
                          {900, 1100, 1300, 1100},
                          {1000, 900, 1000, 1300},
                          {1100, 900, 1100, 1300}})
        add(u.t.s, shape(Kind::Line, {w[0], w[1], w[2], w[3]}));
}

} // namespace

TEST(EditsBetweenEvents, EachDrawsTheSameWithTheRegistersScrambledBeforeEveryEvent) {
    expectEachTheSameWithTheRegistersScrambled({
        {"Stretch, then Move through the window it leaves", "editsstretch",
         [](User& u, const char* item) {
             selectAll(u);
             u.command(item);
             clickAt(u, 80, 80);   // the window round the first line
             clickAt(u, 320, 120); // and the start of the second
             clickAt(u, 200, 200); // the base point
             u.move(230, 240);
             clickAt(u, 250, 260);
             selectAll(u);
             u.command("editsmove");
             clickAt(u, 150, 150);
             clickAt(u, 170, 190);
         },
         12},
        {"Move Dimension Text", "dim11",
         [](User& u, const char* item) {
             addDimension(u);
             u.command(item);
             clickAt(u, 203, 418);
             u.move(260, 450);
             clickAt(u, 280, 460);
         },
         6},
        {"3pt. Rotate", "edits3ptrotate",
         [](User& u, const char* item) {
             selectAll(u);
             u.command(item);
             threePoints(u);
         },
         8},
        {"3pt. Radial Copy", "edits3ptradialcopy",
         [](User& u, const char* item) {
             selectAll(u);
             u.command(item);
             threePoints(u);
             u.typed("3");
         },
         12},
        {"Measure Angle", "ut9",
         [](User& u, const char* item) {
             u.command(item);
             threePoints(u);
             readTheBox(u);
         },
         4},
        {"Break", "editsbreak",
         [](User& u, const char* item) {
             selectAll(u);
             u.command(item);
             clickAt(u, 150, 100);
             clickAt(u, 250, 100);
         },
         // The upright line, whose feet both fall on its start, stays whole.
         8},
        {"Copy, three sets", "editscopy",
         [](User& u, const char* item) {
             selectAll(u);
             u.command(item);
             clickAt(u, 100, 100);
             clickAt(u, 130, 110);
             clickAt(u, 500, 500);
             clickAt(u, 20, 20);
             u.esc();
         },
         16},
        {"Move", "editsmove",
         [](User& u, const char* item) {
             selectAll(u);
             u.command(item);
             clickAt(u, 100, 100);
             u.move(120, 140);
             clickAt(u, 140, 120);
         },
         8},
        {"Mirror Copy", "editsmirrorcopy",
         [](User& u, const char* item) {
             selectAll(u);
             u.command(item);
             clickAt(u, 0, 400);
             clickAt(u, 400, 440);
         },
         8},
        {"Rotate", "editsrotate",
         [](User& u, const char* item) {
             selectAll(u);
             u.command(item);
             clickAt(u, 200, 200);
             u.typed("30");
         },
         8},
        {"Radial Copy", "editsradialcopy",
         [](User& u, const char* item) {
             selectAll(u);
             u.command(item);
             clickAt(u, 200, 200);
             u.typed("90");
             u.typed("4");
         },
         16},
        {"Scale", "editsscale",
         [](User& u, const char* item) {
             selectAll(u);
             u.command(item);
             clickAt(u, 100, 100);
             u.typed("2");
             u.typed("0.5");
         },
         8},
        {"Intersection Trim", "editsintersectiontrim",
         [](User& u, const char* item) {
             addWalls(u);
             u.command(item);
             clickAt(u, 1040, 1030);
             u.move(1000, 1200);
             clickAt(u, 1050, 1250);
         },
         13},
    });
}
