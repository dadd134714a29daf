// Polygon: the sides typed at step 0, the sides stored counter-clockwise from
// the given corner as one undo group each, the typed circumradius, the rubber
// polygon, and a polygon that does not fit the drawing.
#include "core/undo.h"
#include "drafting.h"
#include "model/object_table.h"

#include <gtest/gtest.h>

using namespace pel;
using test::SurfaceCall;

// With y growing downward, counter-clockwise on the screen leads from (100, 0) to (0, -100). The
// side count is typed before the centre, while the function is still at step 0.
TEST(Polygon, FourSidesFromTheCornerCounterClockwiseEachItsOwnUndoGroup) {
    test::Drafting t;
    AppState& s = t.s;
    t.command("funkpo");
    t.type("4");
    EXPECT_EQ(s.settings.polygonSides, 4);
    EXPECT_EQ(s.cmd.stepPrompt, "(Enter number of sides (4) or enter center of polygon:");
    t.press(0, 0);
    EXPECT_EQ(s.cmd.stepPrompt, "(Enter (1) corner of polygon:)");
    t.pic.clear();
    t.move(100, 0);
    EXPECT_EQ(t.pic.lines().size(), 4u) << "the whole polygon follows the pointer";
    t.press(100, 0);

    ASSERT_EQ(t.rows(), 4);
    // The first corner is repeated at the end, so that side i runs from v[i - 1] to v[i] and the
    // fourth side closes the polygon.
    const PointF v[] = {{100, 0}, {0, -100}, {-100, 0}, {0, 100}, {100, 0}};
    for (int i = 1; i <= 4; ++i) {
        const DrawingObject& o = t.row(i);
        EXPECT_EQ(o.kind, Kind::Line);
        // The decimal quarter turn is not exact: within rounding.
        EXPECT_NEAR(o.x1, v[i - 1].x, 1e-4) << i;
        EXPECT_NEAR(o.y1, v[i - 1].y, 1e-4) << i;
        EXPECT_NEAR(o.x2, v[i].x, 1e-4) << i;
        EXPECT_NEAR(o.y2, v[i].y, 1e-4) << i;
        EXPECT_EQ(s.undo.records[static_cast<size_t>(i - 1)].group, i - 1);
    }
    EXPECT_EQ(s.cmd.step, 0);
    EXPECT_EQ(s.cmd.anchorX, 100) << "the anchor is the corner";
    EXPECT_EQ(s.cmd.currentFunction, "Polygon");
    // Each side is a group of its own, so three undos take back sides 4, 3 and 2 and leave the
    // first.
    for (int i = 0; i < 3; ++i) undo(s);
    EXPECT_EQ(t.row(1).status, Status::On);
    for (int i = 2; i <= 4; ++i) EXPECT_EQ(t.row(i).status, Status::Out);
}

// A number out of range is dropped without a message: the entry is cleared and the count stays at
// the 3 it started with. Both 3 and 64 are inside the range.
TEST(Polygon, OnlyThreeToSixtyFourSidesAreTaken) {
    test::Drafting t;
    AppState& s = t.s;
    t.command("funkpo");
    for (const char* typed : {"2", "65", "0"}) {
        t.type(typed);
        EXPECT_EQ(s.settings.polygonSides, 3) << typed;
        EXPECT_EQ(s.ui.entry, "");
    }
    t.type("64");
    EXPECT_EQ(s.settings.polygonSides, 64);
    EXPECT_EQ(s.cmd.stepPrompt, "(Enter number of sides (64) or enter center of polygon:");
}

TEST(Polygon, ATypedDistanceIsTheCircumradius) {
    test::Drafting t;
    t.command("funkpo");
    t.press(10, 10);
    // The pointer gives the direction and the typed number the distance. From the centre (10, 10),
    // 60 units straight up put the corner at (10, -50).
    t.move(10, -100); // above the centre
    t.type("5");      // 60 drawing units
    ASSERT_EQ(t.rows(), 3);
    EXPECT_EQ(t.row(1).x1, 10);
    EXPECT_EQ(t.row(1).y1, -50);
    // Compared exactly, unlike the corners of the square above: the last side has to end on the
    // given corner itself, with no rounding from the turns.
    EXPECT_EQ(t.row(3).x2, 10);
    EXPECT_EQ(t.row(3).y2, -50) << "the last side closes on the corner";
}

// The room is checked for the whole polygon: three sides do not fit in two rows, so none is
// stored, no undo group is opened and nothing reaches the clean picture.
TEST(Polygon, APolygonThatDoesNotFitAddsNoSide) {
    test::Drafting t;
    AppState& s = t.s;
    s.objects.nextObjectIndex = ObjectTable::MaxObjects - 1; // room for two rows
    t.command("funkpo");
    t.press(0, 0);
    // Cleared here so that the last check sees only what the second press draws.
    t.pic.clear();
    t.press(100, 0);
    EXPECT_EQ(s.objects.nextObjectIndex, ObjectTable::MaxObjects - 1);
    EXPECT_EQ(s.undo.undoPosition, 0);
    EXPECT_EQ(s.undo.undoGroup, 0);
    ASSERT_EQ(t.app.dialogs.messages.size(), 1u);
    EXPECT_EQ(t.app.dialogs.messages[0].text, DrawingFullMessage);
    EXPECT_EQ(s.cmd.step, 0);
    EXPECT_FALSE(t.pic.has(SurfaceCall::ToBacking));
}
