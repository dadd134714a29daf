// Break: the pieces of lines, circles and arcs between two clicked points,
// their fields and undo records, the shorter-way gap of an arc with the
// decimal full turn, and the objects it must leave alone.
#include "core/undo.h"
#include "cut_fixture.h"
#include "edits/transform_pass.h"

#include <utility>

using namespace pel;
using namespace pel::test;

namespace {

void breakAt(CutEdit& e, PointF b1, PointF b2) {
    e.command("editsbreak");
    e.press(b1.x, b1.y);
    e.press(b2.x, b2.y);
}

} // namespace

TEST(Break, TwoClicksCutEverySelectedLineInOneUndoStep) {
    CutEdit e;
    AppState& s = e.s;
    e.line(0, 0, 100, 0);
    e.line(0, 50, 100, 50, false);
    e.line(0, 20, 100, 20);
    e.command("editsbreak");
    EXPECT_EQ(s.cmd.stepPrompt, "(Enter first break point:)");
    e.press(70, 5);
    EXPECT_EQ(s.cmd.stepPrompt, "(Enter second break point:)");
    EXPECT_EQ(e.rows(), 3) << "nothing is cut at the first point";
    e.press(30, 15);
    ASSERT_EQ(e.rows(), 7);
    const Seg expected[] = {{0, 0, 30, 0}, {70, 0, 100, 0}, {0, 20, 30, 20}, {70, 20, 100, 20}};
    for (int k = 0; k < 4; ++k) {
        const DrawingObject& p = e.row(4 + k);
        EXPECT_EQ(p.kind, Kind::Line);
        EXPECT_EQ(p.status, Status::On);
        EXPECT_EQ(p.colour, Colour::Red);
        expectNear(p.x1, p.y1, expected[k].x1, expected[k].y1, "start", 1e-4f);
        expectNear(p.x2, p.y2, expected[k].x2, expected[k].y2, "end", 1e-4f);
    }
    EXPECT_EQ(e.lastGroup(), "4 on 5 on 6 on 7 on 1 out 3 out");
    EXPECT_EQ(e.row(2).status, Status::On);
    EXPECT_EQ(s.cmd.step, 2) << "Break leaves its step where it was";
    EXPECT_FALSE(s.cmd.editHoldsSelection);
    EXPECT_EQ(s.cmd.currentFunction, "Line");

    undo(s);
    EXPECT_EQ(e.row(1).status, Status::On);
    EXPECT_EQ(e.row(3).status, Status::On);
    for (int32_t i = 4; i <= 7; ++i) EXPECT_EQ(e.row(i).status, Status::Out);
}

TEST(Break, LineFeetAnywhereOnItsInfiniteLine) {
    struct Case {
        const char* what;
        PointF b1, b2;
        std::vector<Seg> pieces;
    };
    const Case cases[] = {
        {"inside, reversed clicks", {30, 9}, {70, -9}, {{0, 0, 30, 0}, {70, 0, 100, 0}}},
        {"first before the start", {-20, 3}, {40, 3}, {{40, 0, 100, 0}}},
        {"both beyond the end", {120, 3}, {150, -3}, {{0, 0, 120, 0}, {120, 0, 100, 0}}},
        {"both on one point", {60, 10}, {60, -10}, {{0, 0, 60, 0}, {60, 0, 100, 0}}},
    };
    for (const Case& k : cases) {
        CutEdit e;
        e.line(0, 0, 100, 0);
        breakAt(e, k.b1, k.b2);
        ASSERT_EQ(e.rows(), 1 + static_cast<int>(k.pieces.size())) << k.what;
        for (size_t j = 0; j < k.pieces.size(); ++j) {
            const DrawingObject& p = e.row(2 + static_cast<int32_t>(j));
            expectNear(p.x1, p.y1, k.pieces[j].x1, k.pieces[j].y1, k.what, 1e-4f);
            expectNear(p.x2, p.y2, k.pieces[j].x2, k.pieces[j].y2, k.what, 1e-4f);
        }
        EXPECT_EQ(e.row(1).status, Status::Out) << k.what;
    }
}

TEST(Break, CircleKeepsTheWayCounterClockwiseFromTheFirstPointToTheSecond) {
    for (bool rightFirst : {true, false}) {
        CutEdit e;
        e.circle(100, 100, 10);
        const PointF right{130, 100}, top{100, 60};
        breakAt(e, rightFirst ? right : top, rightFirst ? top : right);
        ASSERT_EQ(e.rows(), 2);
        const DrawingObject& a = e.row(2);
        EXPECT_EQ(a.kind, Kind::Arc);
        EXPECT_EQ(a.colour, Colour::Green);
        EXPECT_EQ(a.radius, 10.0f);
        EXPECT_EQ(a.startAngle, rightFirst ? 0.0 : HalfPi);
        EXPECT_EQ(a.endAngle, rightFirst ? HalfPi : 0.0);
        EXPECT_EQ(a.x2, rightFirst ? 110.0f : 100.0f) << "start point exact on the axis";
        EXPECT_EQ(a.y3, rightFirst ? 90.0f : 100.0f) << "end point exact on the axis";
        const PointF mid = pointAtAngle({100, 100}, 10, middleAngle(a.startAngle, a.endAngle));
        EXPECT_EQ(a.x4, mid.x);
        EXPECT_EQ(a.y4, mid.y);
        EXPECT_EQ(e.lastGroup(), "2 on 1 out");
    }
    // Both points on one ray: an arc whose start and end angles are equal.
    CutEdit e;
    e.circle(0, 0, 10);
    breakAt(e, {5, -5}, {10, -10});
    ASSERT_EQ(e.rows(), 2);
    EXPECT_EQ(e.row(2).startAngle, e.row(2).endAngle);
}

TEST(Break, ArcLosesTheShorterWayBetweenThePoints) {
    struct Case {
        const char* what;
        double start, end, a1, a2;
        std::vector<std::pair<double, double>> pieces;
    };
    const Case cases[] = {
        {"upper half", 0, Pi, 1, 2, {{0, 1}, {2, Pi}}},
        {"upper half, reversed", 0, Pi, 2, 1, {{0, 1}, {2, Pi}}},
        {"gap past the end", 0, HalfPi, 1, 2, {{0, 1}}},
        {"gap outside the sweep", 0, HalfPi, 3, 3.5, {}},
        {"gap over angle 0, both cuts inside", 0, 5, 0.2, 4.8, {{0, 4.8}, {0.2, 5}}},
        {"arc over angle 0", 5.5, 0.5, 6.0, 0.2, {{5.5, 6.0}, {0.2, 0.5}}},
        {"0 then half turn: lower half is the gap", 0.5, 0.4, 0, Pi, {{0.5, Pi}, {0, 0.4}}},
        {"half turn then 0", 0.5, 0.4, Pi, 0, {{0.5, Pi}, {0, 0.4}}},
        {"quarter turns", 0.5, 0.4, HalfPi, ThreeHalvesPi, {{0.5, ThreeHalvesPi}, {HalfPi, 0.4}}},
    };
    const PointF c{200, 200};
    for (const Case& k : cases) {
        CutEdit e;
        e.arc(c.x, c.y, 10, k.start, k.end);
        breakAt(e, pointAtAngle(c, 40, k.a1), pointAtAngle(c, 25, k.a2));
        ASSERT_EQ(e.rows(), 1 + static_cast<int>(k.pieces.size())) << k.what;
        for (size_t j = 0; j < k.pieces.size(); ++j) {
            const DrawingObject& p = e.row(2 + static_cast<int32_t>(j));
            EXPECT_EQ(p.kind, Kind::Arc) << k.what;
            EXPECT_NEAR(p.startAngle, k.pieces[j].first, 1e-6) << k.what;
            EXPECT_NEAR(p.endAngle, k.pieces[j].second, 1e-6) << k.what;
            const PointF from = pointAtAngle(c, 10, p.startAngle), to = pointAtAngle(c, 10, p.endAngle);
            expectNear(p.x2, p.y2, from.x, from.y, k.what, 1e-4f);
            expectNear(p.x3, p.y3, to.x, to.y, k.what, 1e-4f);
        }
        EXPECT_EQ(e.row(1).status, Status::Out) << k.what << ": gone even without a piece";
    }
    // Angles exactly on the axes are compared exactly: 0 and the half turn
    // give the gap from the half turn to 0 in either order.
    for (bool zeroFirst : {true, false}) {
        CutEdit e;
        e.arc(0, 0, 10, 0.5, 0.4);
        breakAt(e, zeroFirst ? PointF{30, 0} : PointF{-30, 0}, zeroFirst ? PointF{-30, 0} : PointF{30, 0});
        ASSERT_EQ(e.rows(), 3);
        EXPECT_EQ(e.row(2).endAngle, Pi);
        EXPECT_EQ(e.row(3).startAngle, 0.0);
        EXPECT_EQ(e.row(3).x2, 10.0f);
        EXPECT_EQ(e.row(3).y2, 0.0f);
    }
}

TEST(Break, LeavesWhatItCannotCutUnchangedAndDeselected) {
    CutEdit e;
    AppState& s = e.s;
    e.point(5, 5);
    e.line(40, 40, 40, 40); // no length
    e.circle(0, 0, 10);     // the first point lies on its centre
    const int32_t hatch = e.line(0, 30, 100, 30);
    e.s.objects[hatch].text = "Beginhatch";
    e.s.objects[hatch].fontName = "Arial";
    e.picked(hatch, 50, 30);
    const int32_t group = s.undo.undoGroup;
    breakAt(e, {0, 0}, {60, 30});
    EXPECT_EQ(e.row(1).status, Status::On);
    EXPECT_EQ(e.row(2).status, Status::On);
    EXPECT_EQ(e.row(3).status, Status::On);
    EXPECT_EQ(e.row(4).status, Status::Out);
    ASSERT_EQ(e.rows(), 6);
    for (int32_t i = 5; i <= 6; ++i) {
        EXPECT_EQ(e.row(i).text, "") << "a piece of a hatch member is a plain line";
        EXPECT_EQ(e.row(i).fontName, "");
        EXPECT_EQ(e.row(i).x5, 0.0f) << "no pick point carried over";
    }
    EXPECT_EQ(e.lastGroup(), "5 on 6 on 4 out");
    EXPECT_EQ(s.undo.undoGroup, group + 1);

    // Nothing cuttable: deselected, nothing logged, the group still closed.
    CutEdit only;
    only.point(5, 5);
    const int32_t position = only.s.undo.undoPosition, before = only.s.undo.undoGroup;
    breakAt(only, {0, 0}, {9, 9});
    EXPECT_EQ(only.rows(), 1);
    EXPECT_EQ(only.row(1).status, Status::On);
    EXPECT_EQ(only.s.undo.undoPosition, position);
    EXPECT_EQ(only.s.undo.undoGroup, before + 1);
}

TEST(Break, CancelBeforeTheSecondPointCutsNothing) {
    CutEdit e;
    e.line(0, 0, 100, 0);
    e.command("editsbreak");
    e.press(20, 0);
    e.esc();
    EXPECT_EQ(e.rows(), 1);
    EXPECT_EQ(e.row(1).status, Status::On);
    EXPECT_EQ(e.s.cmd.currentFunction, "Line");

    e.s.objects[1].status = Status::Sel;
    e.command("editsbreak");
    e.press(20, 0);
    e.press(20, 0); // the same point again
    EXPECT_EQ(e.rows(), 1);
    EXPECT_EQ(e.row(1).status, Status::On);
}

TEST(Break, CountsItsPiecesBeforeTheFirstAppend) {
    CutEdit e;
    AppState& s = e.s;
    s.objects.nextObjectIndex = ObjectTable::MaxObjects - 2;
    e.line(0, 0, 100, 0);
    e.line(0, 10, 100, 10); // four pieces, three free rows
    const int32_t next = s.objects.nextObjectIndex, position = s.undo.undoPosition;
    breakAt(e, {30, 0}, {60, 0});
    EXPECT_EQ(s.objects.nextObjectIndex, next);
    EXPECT_EQ(s.undo.undoPosition, position);
    ASSERT_EQ(e.dialogs().messages.size(), 1u);
    EXPECT_EQ(e.dialogs().messages[0].text, DrawingFullMessage);
    EXPECT_EQ(e.countStatus(Status::Sel), 0) << "ends as a cancel does";
    EXPECT_EQ(s.objects[next].kind, 0) << "nothing of the refused pieces lingers";

    // Two pieces and a retirement per line: 10,001 lines need 30,003 records.
    CutEdit big;
    for (int i = 0; i < 10001; ++i) big.line(0, static_cast<float>(i), 100, static_cast<float>(i));
    const int32_t rows = big.rows(), at = big.s.undo.undoPosition;
    big.dialogs().messageAnswers = {MsgResult::No};
    breakAt(big, {30, 0}, {60, 0});
    EXPECT_EQ(big.rows(), rows);
    EXPECT_EQ(big.s.undo.undoPosition, at);
    EXPECT_EQ(big.countStatus(Status::Sel), 10001) << "No changes nothing";
    EXPECT_EQ(big.s.cmd.stepPrompt, "(Enter second break point:)");
    big.dialogs().messageAnswers = {MsgResult::Yes};
    big.press(60, 0);
    EXPECT_EQ(big.rows(), rows + 20002);
    EXPECT_EQ(big.countStatus(Status::Out), 10001);

    // A piece beyond the drawing's limits: nothing at all is cut.
    CutEdit far;
    far.line(0, 0, 100, 0);
    far.circle(5.0e8f, 0, 8.0e8f);
    breakAt(far, {5.0e8f + 100, 0}, {5.0e8f, -100});
    EXPECT_EQ(far.rows(), 2);
    ASSERT_EQ(far.dialogs().messages.size(), 1u);
    EXPECT_EQ(far.dialogs().messages[0].text, BeyondBoundMessage);
    EXPECT_EQ(far.countStatus(Status::On), 2) << "ends as a cancel does";
    EXPECT_EQ(far.s.objects[3].kind, 0) << "nothing of the refused pieces lingers";
}
