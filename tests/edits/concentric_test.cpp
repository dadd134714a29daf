// Concentric Copy: circles, arcs and ellipses offset by a typed distance,
// other kinds only released beside them and said when alone, copies that
// would have no size skipped and said so, and the group closed also when
// nothing was copied. Distances are typed in inches, twelve drawing units
// each.
#include "core/undo.h"
#include "edit_fixture.h"
#include "edits/concentric.h"
#include "edits/transform_pass.h"

using namespace pel;
using namespace pel::test;

namespace {

// The layer, colour and line style differ from one another, so a copy that drops or swaps one of
// them shows up. The text marks the row as a hatch member, which its copy must not be.
DrawingObject circleRow(float r) {
    DrawingObject c;
    c.kind = Kind::Circle, c.x1 = 5, c.y1 = 6, c.radius = r, c.layer = 3, c.colour = Colour::Blue, c.lineStyle = 2;
    c.text = "Hatch";
    return c;
}

// Only the angles and radius are set, not the start, end and middle points, so the points expected
// in a copy have to be worked out from the angles.
DrawingObject arcRow(double start, double end, float r = 120) {
    DrawingObject a;
    a.kind = Kind::Arc, a.radius = r, a.startAngle = start, a.endAngle = end, a.text = "Hatch";
    return a;
}

// The centre is (x2, y2), the end of the first semi-axis is (x1, y1), and x3 is the second
// semi-axis divided by the first: 240 with 0.5 gives a second one of 120.
DrawingObject ellipseRow(float semiAxis, float ratio) {
    DrawingObject e;
    e.kind = Kind::Ellipse, e.x1 = 0, e.y1 = -semiAxis, e.x2 = 0, e.y2 = 0, e.x3 = ratio;
    return e;
}

// Typed where the focus is (the drawing area after the Edits item), Enter.
void typeDistance(Edit& e, const char* distance) {
    typeText(e.s, distance);
    typeKey(e.s, Key::Enter);
}

// The prompt is checked before typing, so this suits only a selection that the command accepts.
void offsetBy(Edit& e, const char* distance) {
    e.command("editsconcentriccopy");
    EXPECT_EQ(e.s.cmd.stepPrompt, "(Enter off-set distance:)");
    typeDistance(e, distance);
}

} // namespace

// 2.5 inches are 30 units, so radius 120 becomes 150. Both semi-axes of the ellipse grow by the
// same 30, 240 to 270 and 120 to 150, which changes the ratio from 0.5 to 150/270.
TEST(ConcentricCopy, OffsetsCirclesArcsAndEllipses) {
    Edit e;
    AppState& s = e.s;
    e.add(circleRow(120));
    e.add(arcRow(0, HalfPi));
    e.add(arcRow(5.5, 0.5));
    e.add(ellipseRow(240, 0.5));
    e.line(0, 0, 10, 0);
    // Read after the rows are added, so the differences below count what the copy itself logs.
    const int32_t group = s.undo.undoGroup, position = s.undo.undoPosition;
    offsetBy(e, "2.5");
    ASSERT_EQ(e.rows(), 9);

    const DrawingObject& c = e.row(6);
    EXPECT_EQ(c.radius, 150);
    EXPECT_EQ(c.x1, 5);
    EXPECT_EQ(c.y1, 6);
    EXPECT_EQ(c.layer, 3);
    EXPECT_EQ(c.colour, Colour::Blue);
    EXPECT_EQ(c.lineStyle, 2);
    EXPECT_EQ(c.text, "") << "a copied hatch member is a plain object";

    const DrawingObject& a = e.row(7);
    EXPECT_EQ(a.radius, 150);
    // y grows downwards, so the quarter turn at HalfPi lies at y = -150.
    expectNear(a.x2, a.y2, 150, 0, "start");
    expectNear(a.x3, a.y3, 0, -150, "end");
    expectNear(a.x4, a.y4, 106.06602f, -106.06602f, "middle at 0.78539815");
    EXPECT_EQ(a.startAngle, 0);
    EXPECT_EQ(a.endAngle, HalfPi);

    // The middle angle is taken over the wrap: a little clockwise of 0.
    const DrawingObject& w = e.row(8);
    // The arc runs from 5.5 over 0 to 0.5, which is 6.78319 once a full turn is added; half of 5.5
    // + 6.78319 is 6.14159. A plain average would give 3, on the opposite side.
    const PointF mid = pointAtAngle({0, 0}, 150, 6.14159265);
    expectNear(w.x4, w.y4, mid.x, mid.y, "middle over the wrap");
    EXPECT_GT(w.y4, 0);

    const DrawingObject& el = e.row(9);
    expectNear(el.x1, el.y1, 0, -270, "axis end along the same direction");
    EXPECT_EQ(el.x2, 0);
    EXPECT_NEAR(el.x3, 150.0 / 270, 1e-6);

    // One On record per copy; the sources and the line are released without a record.
    EXPECT_EQ(s.undo.undoPosition, position + 4);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(e.record(position + k).objectIndex, 6 + k);
        EXPECT_EQ(e.record(position + k).action, UndoAction::On);
    }
    EXPECT_EQ(s.undo.undoGroup, group + 1);
    for (int32_t i = 1; i <= 5; ++i) EXPECT_EQ(e.row(i).status, Status::On) << "the sources stay, released";
    EXPECT_EQ(s.cmd.currentFunction, "Line");
    EXPECT_FALSE(s.cmd.editHoldsSelection);
    EXPECT_EQ(s.ui.entry, "");

    // One undo takes back all four copies, and the sources stay since their release was never
    // logged.
    undo(s);
    for (int32_t i = 6; i <= 9; ++i) EXPECT_EQ(e.row(i).status, Status::Out);
    for (int32_t i = 1; i <= 5; ++i) EXPECT_EQ(e.row(i).status, Status::On);
}

// With 10 inches, 120 units, the semi-axes 240 and 120 become 360 and 240, ratio 0.6667. With -5
// they become 180 and 60, ratio 0.3333. Zero still makes a copy, equal to its source.
TEST(ConcentricCopy, EllipseAndZeroDistanceCases) {
    struct Case {
        const char* distance;
        float semiAxis, ratio;
        float copySemiAxis, copyRatio;
    };
    const Case cases[] = {
        {"10", 240, 0.5f, 360, 0.6666667f},
        {"0", 240, 0.5f, 240, 0.5f},
        {"-5", 240, 0.5f, 180, 0.3333333f},
    };
    for (const Case& c : cases) {
        Edit e;
        e.add(ellipseRow(c.semiAxis, c.ratio));
        offsetBy(e, c.distance);
        ASSERT_EQ(e.rows(), 2) << c.distance;
        EXPECT_NEAR(e.row(2).y1, -c.copySemiAxis, 1e-4) << c.distance;
        EXPECT_NEAR(e.row(2).x3, c.copyRatio, 1e-6) << c.distance;
    }
}

// -10 inches take off 120 units: the circle of 120 comes to 0, the arc of 100 to -20, and the
// ellipse's second semi-axis to 0 although its first would still be 360. The circle of 360 keeps
// 240.
TEST(ConcentricCopy, CopiesThatWouldHaveNoSizeAreSkippedAndSaidSo) {
    Edit e;
    AppState& s = e.s;
    e.add(circleRow(120));
    e.add(circleRow(360));
    e.add(ellipseRow(480, 0.25f)); // second semi-axis 120
    e.add(arcRow(0, 1, 100));
    offsetBy(e, "-10");
    ASSERT_EQ(e.rows(), 5) << "only the larger circle is copied";
    EXPECT_EQ(e.row(5).radius, 240);
    EXPECT_EQ(s.ui.entry, "3 copies were skipped: the distance leaves no size.");
    for (int32_t i = 1; i <= 4; ++i) EXPECT_EQ(e.row(i).status, Status::On);
    for (int32_t i = 1; i <= e.rows(); ++i) EXPECT_TRUE(rowWithinBound(e.row(i))) << i;
    EXPECT_EQ(s.cmd.currentFunction, "Line");
}

// The foot mark counts: 8000000 feet are 96,000,000 inches or 1.152e9 units, while the same number
// in inches would be 9.6e7. The large negative distance is refused as well, not treated as a copy
// without size.
TEST(ConcentricCopy, ADistanceBeyondTheBoundIsRefusedAloudAndTheStepStays) {
    for (const char* distance : {"99999999999", "-99999999999", "8000000'"}) {
        SCOPED_TRACE(distance);
        Edit e;
        AppState& s = e.s;
        e.add(circleRow(10));
        const int32_t position = s.undo.undoPosition, group = s.undo.undoGroup;
        e.dialogs().messageAnswers.push_back(MsgResult::Ok);
        offsetBy(e, distance);
        ASSERT_EQ(e.dialogs().messages.size(), 1u);
        EXPECT_EQ(e.dialogs().messages[0].text, BeyondBoundMessage);
        EXPECT_EQ(e.rows(), 1);
        EXPECT_EQ(s.undo.undoPosition, position);
        EXPECT_EQ(s.undo.undoGroup, group);
        EXPECT_EQ(s.cmd.currentFunction, "Concentric Copy");
        EXPECT_EQ(s.cmd.step, 1);
        EXPECT_EQ(s.cmd.stepPrompt, "(Enter off-set distance:)");
        EXPECT_EQ(e.row(1).status, Status::Sel) << "still the selection to copy";
        // The distance mended, the copy is made.
        s.ui.entry.clear();
        // 2 inches are 24 units, so the radius 10 becomes 34.
        typeDistance(e, "2");
        ASSERT_EQ(e.rows(), 2);
        EXPECT_EQ(e.row(2).radius, 34);
    }
}

// A selection without a circle, arc or ellipse is said before any distance
// is asked, and kept; beside one, other kinds are only released.
TEST(ConcentricCopy, OtherKindsAreSaidWhenAloneAndOnlyReleasedBesideACircle) {
    Edit e;
    AppState& s = e.s;
    e.line(0, 0, 10, 0);
    e.point(5, 5);
    // A step other than 0 stands for a Line already begun, so a refused command that reset the
    // step would be noticed.
    s.cmd.step = 1;
    const int32_t group = s.undo.undoGroup, position = s.undo.undoPosition;
    e.command("editsconcentriccopy");
    EXPECT_EQ(s.ui.entry, NoRoundObjectSelectedMessage);
    EXPECT_EQ(s.cmd.currentFunction, "Line");
    EXPECT_EQ(s.cmd.step, 1) << "the function as it was";
    EXPECT_EQ(s.ui.focus, Focus::Pic1);
    EXPECT_EQ(e.countStatus(Status::Sel), 2) << "the selection stays";
    EXPECT_EQ(s.undo.undoGroup, group);

    e.add(circleRow(120));
    offsetBy(e, "3");
    EXPECT_EQ(e.rows(), 4);
    EXPECT_EQ(e.row(4).kind, Kind::Circle);
    EXPECT_EQ(s.undo.undoPosition, position + 2) << "the circle and its copy";
    // Adding the circle closes one group and the copy closes the other; the line and point, still
    // selected from before, add nothing.
    EXPECT_EQ(s.undo.undoGroup, group + 2);
    EXPECT_EQ(e.countStatus(Status::Sel), 0);
    EXPECT_EQ(s.cmd.currentFunction, "Line");

    // Enter on an empty box, and clicks, leave the function waiting.
    Edit w;
    w.add(circleRow(120));
    w.command("editsconcentriccopy");
    w.s.ui.entry.clear();
    w.enter("");
    w.press(50, 50);
    EXPECT_EQ(w.s.cmd.currentFunction, "Concentric Copy");
    EXPECT_EQ(w.rows(), 1);
    // The radius 132 is 120 plus one inch, so neither the empty Enter nor the click was taken as a
    // distance.
    typeDistance(w, "1");
    ASSERT_EQ(w.rows(), 2);
    EXPECT_EQ(w.row(2).radius, 132);
}

TEST(ConcentricCopy, NeedsARowAndAnUndoRecordPerCopy) {
    Edit e;
    AppState& s = e.s;
    // The rows land on MaxObjects - 2 to MaxObjects, the last usable index, leaving no room for
    // the two copies.
    s.objects.nextObjectIndex = ObjectTable::MaxObjects - 2; // the three rows fill the table
    e.add(circleRow(10));
    e.add(circleRow(20));
    e.line(0, 0, 5, 5); // only released: it needs no room
    const int32_t next = s.objects.nextObjectIndex;
    offsetBy(e, "1");
    ASSERT_EQ(e.dialogs().messages.size(), 1u);
    EXPECT_EQ(e.dialogs().messages[0].text, DrawingFullMessage);
    EXPECT_EQ(s.objects.nextObjectIndex, next);
    // Unlike a distance beyond the bound, a full table ends the command and releases the
    // selection.
    EXPECT_EQ(e.countStatus(Status::Sel), 0);

    Edit one;
    // The circle and line take two rows and leave MaxObjects free. Were the line counted as a
    // copy, two rows would be needed and the edit refused.
    one.s.objects.nextObjectIndex = ObjectTable::MaxObjects - 2; // one row left
    one.add(circleRow(10));
    one.line(0, 0, 5, 5);
    offsetBy(one, "1");
    EXPECT_TRUE(one.dialogs().messages.empty()) << "one copy fits the one free row";
    EXPECT_EQ(one.s.objects.nextObjectIndex, ObjectTable::MaxObjects + 1);
}
