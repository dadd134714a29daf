// Create Hatch: the rows a selection becomes, relative to the base point; the
// pattern listed and the selection dropped; and what it refuses: a click
// before the name, a corner up or to the left, a pattern the library or the
// coordinate bound cannot hold.
#include "hatch/create_hatch.h"
#include "hatch/hatch_user.h"
#include "model/angles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pel;

namespace {

// Every expected row in this file rests on these two points. Base is subtracted from each
// coordinate, so a point at (120, 140) is stored as (20, 40), and Corner minus Base gives the
// repeats, 50 across and 30 down.
const PointF Base{100, 100}, Corner{150, 130};

// Builds the row a case should produce from its coordinates in x1, y1, x2, y2 order. Coordinates
// not given, and the radius, end angle and line style, keep HatchElement's defaults until the case
// sets them. The repeats are written out as 50 and 30, so a change to Base or Corner has to be
// made here too.
HatchElement expectedRow(int16_t kind, std::vector<float> points, double startAngle = 0) {
    HatchElement e;
    // Holds eight fields, so a list of more than eight values would index past its end.
    float* fields[] = {&e.x1, &e.y1, &e.x2, &e.y2, &e.x3, &e.y3, &e.x4, &e.y4};
    for (size_t i = 0; i < points.size(); ++i) *fields[i] = points[i];
    e.startAngle = startAngle;
    e.repeatX = 50;
    e.repeatY = 30;
    e.colour = Colour::Aqua;
    e.kind = kind;
    e.hatchName = "brick";
    return e;
}

// Puts the stored row into the failure message. std::to_string prints six decimals, so a smaller
// difference does not show in the text.
std::string describe(const HatchElement& e) {
    return "kind " + std::to_string(e.kind) + " (" + std::to_string(e.x1) + ", " + std::to_string(e.y1) + ") (" +
           std::to_string(e.x2) + ", " + std::to_string(e.y2) + ") (" + std::to_string(e.x3) + ", " +
           std::to_string(e.y3) + ") (" + std::to_string(e.x4) + ", " + std::to_string(e.y4) + ") repeat " +
           std::to_string(e.repeatX) + " " + std::to_string(e.repeatY) + " radius " + std::to_string(e.radius) +
           " angles " + std::to_string(e.startAngle) + " " + std::to_string(e.endAngle) + " style " +
           std::to_string(e.lineStyle) + " colour " + std::to_string(e.colour) + " name " + e.hatchName;
}

} // namespace

TEST(CreateHatch, EachKindBecomesOneRowRelativeToTheBasePoint) {
    struct Case {
        const char* what;
        DrawingObject object;
        HatchElement row;
    };
    // Its line style of 3 is absent from the expected row, which keeps the default, whereas the
    // circle and arc below expect their own styles to be carried over.
    DrawingObject point = test::shape(Kind::Point, {120, 140});
    point.lineStyle = 3;
    DrawingObject circle = test::shape(Kind::Circle, {200, 200}, 40);
    circle.lineStyle = 1;
    // Only the centre moves, from (200, 200) to (100, 100). The radius is a length, so it stays
    // 40.
    HatchElement circleRow = expectedRow(Kind::Circle, {100, 100});
    circleRow.radius = 40;
    circleRow.lineStyle = 1;
    DrawingObject arc = test::shape(Kind::Arc, {300, 300, 400, 300, 200, 300, 300, 200}, 100);
    arc.startAngle = 0;
    arc.endAngle = Pi;
    arc.lineStyle = 2;
    arc.colour = Colour::Red;
    // All four of the arc's points shift by the base, for example (400, 300) to (300, 200), while
    // the radius and both angles are kept. Red shows that the colour comes from the object and is
    // not a fixed Aqua.
    HatchElement arcRow = expectedRow(Kind::Arc, {200, 200, 300, 200, 100, 200, 200, 100});
    arcRow.radius = 100;
    arcRow.endAngle = Pi;
    arcRow.lineStyle = 2;
    arcRow.colour = Colour::Red;
    // The text "Hatch" is the only difference from the first case's line, and the same row is
    // expected, so the mark must neither keep the line out nor reach the pattern.
    DrawingObject member = test::shape(Kind::Line, {100, 200, 300, 200});
    member.text = "Hatch";
    // A line's row also carries its direction as startAngle. Y grows downward while angles run
    // counterclockwise, so a line drawn downward gets three quarters of a turn, 4.712389, and one
    // drawn upward a quarter, 1.5707963. A line of no length has no direction and gets 0.
    const Case cases[] = {
        {"the line of the worked example", test::shape(Kind::Line, {100, 200, 300, 200}),
         expectedRow(Kind::Line, {0, 100, 200, 100}, 0)},
        {"a line drawn downward", test::shape(Kind::Line, {150, 150, 150, 250}),
         expectedRow(Kind::Line, {50, 50, 50, 150}, 4.712389)},
        {"a line drawn upward", test::shape(Kind::Line, {150, 250, 150, 150}),
         expectedRow(Kind::Line, {50, 150, 50, 50}, 1.5707963)},
        {"a line of no length", test::shape(Kind::Line, {150, 150, 150, 150}),
         expectedRow(Kind::Line, {50, 50, 50, 50}, 0)},
        {"a point, whatever its own line style", point, expectedRow(Kind::Point, {20, 40})},
        {"a circle", circle, circleRow},
        {"an arc, its angles as they are", arc, arcRow},
        {"a member of a placed hatch", member, expectedRow(Kind::Line, {0, 100, 200, 100}, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::HatchUser u;
        u.addSelected(c.object);
        u.create("brick", Base, Corner);
        ASSERT_EQ(u.elements(), 1);
        EXPECT_EQ(u.element(0), c.row) << describe(u.element(0));
    }
}

TEST(CreateHatch, StoresTheSelectionInTableOrderListsItAndLeavesTheDrawingAlone) {
    test::HatchUser u;
    AppState& s = u.s;
    // One row of an earlier pattern takes element 0, so the new pattern's rows must be appended
    // from element 1.
    u.addElements({"tile"});
    const int32_t line = u.addSelected(test::shape(Kind::Line, {100, 200, 300, 200}));
    // The text and the ellipse stand between kinds that are stored, so the checks below also show
    // that a skipped object leaves no gap in the pattern.
    const int32_t text = u.addSelected(test::shape(Kind::Text, {120, 120}));
    const int32_t circle = u.addSelected(test::shape(Kind::Circle, {200, 200}, 40));
    const int32_t ellipse = u.addSelected(test::shape(Kind::Ellipse, {200, 200, 250, 200, 200, 220}));
    const int32_t point = u.addSelected(test::shape(Kind::Point, {120, 140}));
    // A line, but not selected: it must stay out of the pattern.
    const int32_t other = test::add(s, test::shape(Kind::Line, {0, 500, 100, 500}));
    const std::string base = s.cmd.baseFunction;
    const int32_t next = s.objects.nextObjectIndex, undoAt = s.undo.undoPosition;

    // Driven step by step instead of through create(), so the prompt can be checked after each
    // entry.
    u.command("ht5");
    EXPECT_EQ(s.cmd.currentFunction, "Create Hatch");
    EXPECT_TRUE(s.ui.caption.ends_with("(Enter new hatch name:)"));
    u.type("brick");
    EXPECT_TRUE(s.ui.caption.ends_with("(Enter upper-left corner of hatch:)"));
    u.press(Base.x, Base.y);
    EXPECT_TRUE(s.ui.caption.ends_with("(Enter lower-right corner of hatch:)"));
    EXPECT_EQ(s.objects[line].status, Status::Sel) << "the selection stays while the corners are clicked";
    u.press(Corner.x, Corner.y);

    // The tile row plus three of the five selected objects.
    ASSERT_EQ(u.elements(), 4);
    EXPECT_EQ(u.element(1).kind, Kind::Line);
    EXPECT_EQ(u.element(2).kind, Kind::Circle);
    EXPECT_EQ(u.element(3).kind, Kind::Point);
    for (int32_t r : {line, text, circle, ellipse, point, other}) EXPECT_EQ(s.objects[r].status, Status::On) << r;
    EXPECT_EQ(s.objects.nextObjectIndex, next);
    EXPECT_EQ(s.undo.undoPosition, undoAt) << "a pattern is no edit of the drawing";
    EXPECT_EQ(s.cmd.currentFunction, base);
    EXPECT_EQ(s.cmd.step, 0);
    EXPECT_EQ(s.ui.label3, "Select Hatch");
    // One entry for each pattern, not for each row: brick has three rows and is listed once.
    EXPECT_EQ(s.ui.list1, (std::vector<std::string>{"tile", "brick"}));
    EXPECT_EQ(s.hatch.currentHatchName, "brick");
    EXPECT_EQ(s.ui.focus, Focus::Pic1);
}

TEST(CreateHatch, ASelectionWithNothingAPatternHoldsIsOnlyDeselected) {
    test::HatchUser u;
    const int32_t text = u.addSelected(test::shape(Kind::Text, {120, 120}));
    const int32_t ellipse = u.addSelected(test::shape(Kind::Ellipse, {200, 200, 250, 200, 200, 220}));
    u.create("brick", Base, Corner);
    EXPECT_EQ(u.elements(), 0);
    EXPECT_EQ(u.s.objects[text].status, Status::On);
    EXPECT_EQ(u.s.objects[ellipse].status, Status::On);
    EXPECT_EQ(u.s.ui.label3, "Select Hatch");
    EXPECT_TRUE(u.s.ui.list1.empty()) << "the typed name is not listed";
}

TEST(CreateHatch, DoesNotStartWithNothingSelected) {
    test::HatchUser u;
    test::add(u.s, test::shape(Kind::Line, {100, 200, 300, 200}));
    const std::string function = u.s.cmd.currentFunction;
    u.command("ht5");
    EXPECT_EQ(u.s.ui.entry, "Nothing Selected!");
    EXPECT_EQ(u.s.cmd.currentFunction, function);
}

TEST(CreateHatch, AClickBeforeANameIsAcceptedStoresNothingAndAsksForTheNameAgain) {
    test::HatchUser u;
    AppState& s = u.s;
    u.addSelected(test::shape(Kind::Line, {100, 200, 300, 200}));
    u.command("ht5");
    // Each click lands one unit further right, so no two fall on the same point.
    for (int i = 0; i < 3; ++i) {
        u.press(Base.x + i, Base.y);
        EXPECT_EQ(s.cmd.step, 0);
        EXPECT_TRUE(s.ui.caption.ends_with("(Enter new hatch name:)"));
    }
    EXPECT_EQ(u.elements(), 0);
    EXPECT_EQ(s.cmd.currentFunction, "Create Hatch");
    // The name, then the two corners, as if nothing had happened.
    u.type("brick");
    u.press(Base.x, Base.y);
    u.press(Corner.x, Corner.y);
    ASSERT_EQ(u.elements(), 1);
    EXPECT_EQ(u.element(0).hatchName, "brick");
    EXPECT_EQ(s.ui.list1, std::vector<std::string>{"brick"});
}

TEST(CreateHatch, ASecondCornerNotBelowAndRightOfTheBaseIsRefusedAndClickedAgain) {
    // Both coordinates must be strictly greater than the base's. The first three corners lie
    // above, to the left, or both; the last three share an x or a y with the base, which would
    // make a repeat of 0.
    const PointF refused[] = {{150, 90}, {90, 130}, {60, 60}, {150, 100}, {100, 130}, {100, 100}};
    for (PointF corner : refused) {
        SCOPED_TRACE(std::to_string(corner.x) + ", " + std::to_string(corner.y));
        test::HatchUser u;
        AppState& s = u.s;
        const int32_t line = u.addSelected(test::shape(Kind::Line, {100, 200, 300, 200}));
        u.create("brick", Base, corner);
        EXPECT_EQ(u.elements(), 0);
        EXPECT_EQ(s.ui.entry, CornerNotBelowRightMessage);
        // Step 2 still waits for the second corner: the name and base point are kept, so the
        // single click below completes the pattern with repeats 50 and 30.
        EXPECT_EQ(s.cmd.step, 2);
        EXPECT_EQ(s.cmd.currentFunction, "Create Hatch");
        EXPECT_EQ(s.objects[line].status, Status::Sel);
        u.press(Corner.x, Corner.y);
        ASSERT_EQ(u.elements(), 1);
        EXPECT_EQ(u.element(0).repeatX, 50);
        EXPECT_EQ(u.element(0).repeatY, 30);
    }
}

TEST(CreateHatch, APatternTheLibraryCannotHoldIsRefusedWhole) {
    struct Case {
        int32_t rowsBefore;
        bool stored;
    };
    // The selection needs two rows. 998 + 2 fills the library to exactly 1000 and is stored; 999 +
    // 2 would be 1001, and the count must stay at 999 rather than take the one row that would fit.
    for (const Case c : {Case{998, true}, Case{999, false}}) {
        SCOPED_TRACE(c.rowsBefore);
        test::HatchUser u;
        AppState& s = u.s;
        u.addElements(std::vector<std::string>(static_cast<size_t>(c.rowsBefore), "tile"));
        const int32_t a = u.addSelected(test::shape(Kind::Line, {100, 200, 300, 200}));
        u.addSelected(test::shape(Kind::Point, {120, 140}));
        u.create("brick", Base, Corner);
        EXPECT_EQ(u.elements(), c.stored ? 1000 : c.rowsBefore);
        EXPECT_EQ(s.cmd.step, 0);
        EXPECT_EQ(s.cmd.currentFunction, s.cmd.baseFunction);
        if (c.stored) {
            EXPECT_TRUE(u.app.dialogs.messages.empty());
            continue;
        }
        ASSERT_EQ(u.app.dialogs.messages.size(), 1u);
        EXPECT_EQ(u.app.dialogs.messages[0].text, HatchLibraryFullMessage);
        EXPECT_EQ(s.objects[a].status, Status::Sel) << "the selection stays, to be made smaller";
        EXPECT_EQ(s.hatch.currentHatchName, NoName);
    }
}

TEST(CreateHatch, RowsBeyondTheCoordinateBoundAreRefusedSoEverySavedPatternOpensAgain) {
    test::HatchUser u;
    u.addSelected(test::shape(Kind::Line, {9e8f, 0, 9e8f, 100}));
    // Relative to this base the line's x becomes 9e8 + 9e8 = 1.8e9. Floats of this size are 64
    // apart, so adding 50 gives a corner 64 to the right of the base. An offset under 32 would
    // round back onto the base, and the corner would be refused before the bound was reached.
    u.create("far", {-9e8f, -50}, {-9e8f + 50, -20});
    EXPECT_EQ(u.elements(), 0);
    ASSERT_EQ(u.app.dialogs.messages.size(), 1u);
    EXPECT_EQ(u.app.dialogs.messages[0].text, HatchBeyondBoundMessage);
    EXPECT_EQ(u.s.cmd.currentFunction, u.s.cmd.baseFunction);
}
