// Tangent Line: the side test choosing an outer or a crossing tangent, the
// tangent nearer the last click, the larger circle's attributes, wrong picks
// and pairs of circles without a tangent of the chosen kind.
#include "core/undo.h"
#include "display/view.h"
#include "drafting.h"
#include "geometry/tangent_line.h"
#include "model/object_table.h"
#include "support/finite_state.h"
#include "support/rows.h"

#include <gtest/gtest.h>

using namespace pel;

namespace {

struct Circle {
    float x, y, r;
};

// A view 300 units wide: the pick aperture is 20 units, so a click on one
// circle passes the other by (a pick leaves its point in every circle it
// passes nearer than the aperture, and the side test reads those points).
void zoomIn(test::Drafting& t) {
    t.pic.resizePixels(540, 360);
    t.pic.setScale({-100, -150, 300, 200});
    updateViewBox(t.s);
}

// The two circles in rows 1 and 2, then DTL and a click on each.
void pickTangent(test::Drafting& t, Circle first, Circle second, PointF click1, PointF click2) {
    zoomIn(t);
    DrawingObject a = test::shape(Kind::Circle, {first.x, first.y}, first.r);
    DrawingObject b = test::shape(Kind::Circle, {second.x, second.y}, second.r);
    b.colour = Colour::Red;
    b.lineStyle = 2;
    b.layer = 3;
    test::add(t.s, a);
    test::add(t.s, b);
    t.command("funkta");
    t.press(click1.x, click1.y);
    t.press(click2.x, click2.y);
}

} // namespace

TEST(TangentLine, TheWorkedExamplesHold) {
    struct Case {
        const char* what;
        Circle first, second;
        PointF click1, click2;
        PointF from, to;
    };
    const Case cases[] = {
        {"outer, both picks above", {0, 0, 20}, {100, 0, 20}, {0, -20}, {100, -20}, {0, -20}, {100, -20}},
        {"crossing", {0, 0, 20}, {100, 0, 20}, {0, -20}, {100, 20}, {8, -18.330303f}, {92, 18.330303f}},
        {"crossing, the circles' rows swapped",
         {100, 0, 20},
         {0, 0, 20},
         {0, -20},
         {100, 20},
         {92, -18.330303f},
         {8, 18.330303f}},
        {"outer, unequal, below", {0, 0, 30}, {100, 0, 10}, {0, 30}, {100, 10}, {6, 29.393877f}, {102, 9.797959f}},
        {"outer, the larger in the higher row",
         {100, 0, 10},
         {0, 0, 30},
         {100, 10},
         {0, 30},
         {6, 29.393877f},
         {102, 9.797959f}},
    };
    for (const Case& k : cases) {
        test::Drafting t;
        AppState& s = t.s;
        pickTangent(t, k.first, k.second, k.click1, k.click2);
        ASSERT_EQ(t.rows(), 3) << k.what;
        const DrawingObject& o = t.row(3);
        EXPECT_EQ(o.kind, Kind::Line);
        EXPECT_NEAR(o.x1, k.from.x, 1e-3) << k.what;
        EXPECT_NEAR(o.y1, k.from.y, 1e-3) << k.what;
        EXPECT_NEAR(o.x2, k.to.x, 1e-3) << k.what;
        EXPECT_NEAR(o.y2, k.to.y, 1e-3) << k.what;
        // The line takes the larger circle's attributes (of equal ones, the
        // lower row's).
        const DrawingObject& larger = k.first.r >= k.second.r ? t.row(1) : t.row(2);
        EXPECT_EQ(o.colour, larger.colour) << k.what;
        EXPECT_EQ(o.lineStyle, larger.lineStyle) << k.what;
        EXPECT_EQ(o.layer, larger.layer) << k.what;
        EXPECT_EQ(t.row(1).status, Status::On);
        EXPECT_EQ(t.row(2).status, Status::On);
        EXPECT_EQ(s.cmd.step, 0);
        EXPECT_EQ(s.cmd.stepPrompt, "(Select first arc or circle:)");
        undo(s);
        EXPECT_EQ(t.row(3).status, Status::Out);
        EXPECT_EQ(t.row(1).status, Status::On) << "the circles stay deselected";
    }
}

// Wrong picks, and circles that have no tangent of the kind the picks ask
// for: no line, nothing left selected, the message.
TEST(TangentLine, NoLineWithoutTwoCirclesThatHaveSuchATangent) {
    struct Case {
        const char* what;
        Circle first, second;
        PointF click1, click2;
    };
    const Case cases[] = {
        {"the same circle twice", {0, 0, 20}, {100, 0, 20}, {0, -20}, {20, 0}},
        {"a first click on nothing", {0, 0, 20}, {100, 0, 20}, {50, -60}, {100, -20}},
        {"one centre", {0, 0, 20}, {0, 0, 40}, {0, -20}, {0, -40}},
        {"outer, one inside the other", {0, 0, 60}, {10, 0, 20}, {0, -60}, {10, -20}},
        {"outer, touching inside", {0, 0, 60}, {40, 0, 20}, {0, -60}, {40, -20}},
        {"crossing, overlapping", {0, 0, 30}, {50, 0, 30}, {0, -30}, {50, 30}},
        {"crossing, touching", {0, 0, 20}, {40, 0, 20}, {0, -20}, {40, 20}},
    };
    for (const Case& k : cases) {
        test::Drafting t;
        AppState& s = t.s;
        pickTangent(t, k.first, k.second, k.click1, k.click2);
        EXPECT_EQ(t.rows(), 2) << k.what;
        EXPECT_EQ(s.ui.entry, RequiredObjectsMessage) << k.what;
        EXPECT_FALSE(anySelected(s)) << k.what;
        EXPECT_EQ(s.cmd.step, 0);
        EXPECT_EQ(s.undo.undoGroup, 2) << k.what;
        EXPECT_TRUE(test::numbersOutOfBound(s).empty()) << k.what;
    }
}

TEST(TangentLine, ALineIntoAFullDrawingIsNotAdded) {
    test::Drafting t;
    AppState& s = t.s;
    test::add(s, test::shape(Kind::Circle, {0, 0}, 20));
    test::add(s, test::shape(Kind::Circle, {100, 0}, 20));
    // The two circles stay the last rows while no free row is left.
    s.objects.nextObjectIndex = ObjectTable::MaxObjects + 1;
    s.objects[ObjectTable::MaxObjects - 1] = s.objects[1];
    s.objects[ObjectTable::MaxObjects] = s.objects[2];
    s.objects[1].status = s.objects[2].status = Status::Out;
    zoomIn(t);
    t.command("funkta");
    t.press(0, -20);
    t.press(100, -20);
    EXPECT_EQ(s.objects.nextObjectIndex, ObjectTable::MaxObjects + 1);
    ASSERT_EQ(t.app.dialogs.messages.size(), 1u);
    EXPECT_EQ(t.app.dialogs.messages[0].text, DrawingFullMessage);
    EXPECT_FALSE(anySelected(s));
}
