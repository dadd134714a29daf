// Break: the pieces of lines, circles and arcs between two clicked points,
// their fields and undo records, the shorter-way gap of an arc with the
// decimal full turn, and the objects it must leave alone.
#include "core/undo.h"
#include "cut_fixture.h"
#include "edits/transform_pass.h"
#include "model/kinds/line.h"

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

// Each selected line keeps exactly its parts outside the span between the two
// feet: no piece longer than the line or lying over another, and a line the
// span does not reach into left as it was, deselected and unlogged. The
// order of the clicks never matters.
TEST(Break, LineKeepsExactlyItsPartsOutsideTheSpanBetweenTheFeet) {
    struct Case {
        const char* what;
        Seg line;
        PointF b1, b2;
        std::vector<Seg> pieces;
        bool untouched = false;
    };
    const Seg x{0, 0, 100, 0};
    const Case cases[] = {
        {"wholly before the span", x, {-50, 3}, {-20, -3}, {}, true},
        {"wholly after the span", x, {120, 3}, {150, -3}, {}, true},
        {"wholly after, reversed clicks", x, {150, -3}, {120, 3}, {}, true},
        {"the span ending on its start", x, {-20, 3}, {0, 9}, {}, true},
        {"across the foot at its start", x, {-20, 3}, {40, 3}, {{40, 0, 100, 0}}},
        {"across the foot at its end", x, {60, 3}, {130, -3}, {{0, 0, 60, 0}}},
        {"across the foot at its end, reversed", x, {130, -3}, {60, 3}, {{0, 0, 60, 0}}},
        {"wholly inside the span", x, {-10, 5}, {110, 5}, {}},
        {"the feet on its two ends", x, {100, 9}, {0, 9}, {}},
        {"both feet on it", x, {30, 9}, {70, -9}, {{0, 0, 30, 0}, {70, 0, 100, 0}}},
        {"both feet on it, reversed", x, {70, -9}, {30, 9}, {{0, 0, 30, 0}, {70, 0, 100, 0}}},
        {"both feet on one point", x, {60, 10}, {60, -10}, {{0, 0, 60, 0}, {60, 0, 100, 0}}},
        {"drawn right to left", {100, 0, 0, 0}, {30, 9}, {70, -9}, {{100, 0, 70, 0}, {30, 0, 0, 0}}},
        {"slanted", {0, 0, 80, 60}, {14, 23}, {66, 37}, {{0, 0, 20, 15}, {60, 45, 80, 60}}},
        {"slanted, past its end", {0, 0, 80, 60}, {86, 53}, {150, 100}, {}, true},
    };
    // Each row by itself: a row that stops stops only itself.
    for (const Case& k : cases)
        [&] {
            SCOPED_TRACE(k.what);
            CutEdit e;
            e.line(k.line.x1, k.line.y1, k.line.x2, k.line.y2);
            const int32_t position = e.s.undo.undoPosition;
            breakAt(e, k.b1, k.b2);
            ASSERT_EQ(e.rows(), 1 + static_cast<int>(k.pieces.size()));
            const LineFields line{e.row(1)};
            EXPECT_EQ(line.start().x, k.line.x1) << "the row itself never changes";
            EXPECT_EQ(line.end().x, k.line.x2);
            for (size_t j = 0; j < k.pieces.size(); ++j) {
                const LineFields p{e.row(2 + static_cast<int32_t>(j))};
                EXPECT_EQ(e.row(2 + static_cast<int32_t>(j)).status, Status::On);
                expectNear(p.start().x, p.start().y, k.pieces[j].x1, k.pieces[j].y1, "start", 1e-4f);
                expectNear(p.end().x, p.end().y, k.pieces[j].x2, k.pieces[j].y2, "end", 1e-4f);
            }
            if (k.untouched) {
                EXPECT_EQ(e.row(1).status, Status::On);
                EXPECT_EQ(e.s.undo.undoPosition, position) << "no undo record";
            } else {
                EXPECT_EQ(e.row(1).status, Status::Out);
            }
        }();
}

// What the help promises: a door broken through a wall with a
// shorter line beside it, both selected. The short line stays as it was; a
// hatch's members are lines each, cut or left alike, and those left keep
// their place in the hatch.
TEST(Break, ParallelLinesAndAHatchEachKeepWhatLiesOutsideTheDoor) {
    CutEdit e;
    e.line(300, 400, 500, 400);
    e.line(300, 450, 700, 450);
    const char* const marks[] = {"Beginhatch", "Hatch", "Endhatch"};
    const Seg members[] = {{310, 420, 690, 420}, {310, 430, 480, 430}, {650, 440, 690, 440}};
    for (int k = 0; k < 3; ++k) {
        const int32_t row = e.line(members[k].x1, members[k].y1, members[k].x2, members[k].y2);
        e.s.objects[row].text = marks[k];
    }
    breakAt(e, {600, 380}, {640, 470});
    ASSERT_EQ(e.rows(), 9);
    const Seg pieces[] = {{300, 450, 600, 450}, {640, 450, 700, 450}, {310, 420, 600, 420}, {640, 420, 690, 420}};
    for (int j = 0; j < 4; ++j) {
        const LineFields p{e.row(6 + j)};
        expectNear(p.start().x, p.start().y, pieces[j].x1, pieces[j].y1, "start", 1e-3f);
        expectNear(p.end().x, p.end().y, pieces[j].x2, pieces[j].y2, "end", 1e-3f);
        EXPECT_EQ(e.row(6 + j).text, "") << "a piece of a hatch member is a plain line";
    }
    EXPECT_EQ(e.lastGroup(), "6 on 7 on 8 on 9 on 2 out 3 out");
    for (int32_t kept : {1, 4, 5}) EXPECT_EQ(e.row(kept).status, Status::On) << kept;
    EXPECT_EQ(LineFields{e.row(1)}.end().x, 500.0f) << "the short line as it was";
    EXPECT_EQ(e.row(4).text, "Hatch");
    EXPECT_EQ(e.row(5).text, "Endhatch");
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
    // The first foot falls on the line's start: no piece of no length.
    ASSERT_EQ(e.rows(), 5);
    EXPECT_EQ(e.row(5).text, "") << "a piece of a hatch member is a plain line";
    EXPECT_EQ(e.row(5).fontName, "");
    EXPECT_EQ(e.row(5).x5, 0.0f) << "no pick point carried over";
    EXPECT_EQ(LineFields{e.row(5)}.start().x, 60.0f);
    EXPECT_EQ(e.lastGroup(), "5 on 4 out");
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

// Back from a Break on a selection made by a window, the caption names
// Window Select and asks for its window, and the next window selects.
TEST(Break, BackInWindowSelectTheCaptionAsksForTheWindow) {
    CutEdit e;
    AppState& s = e.s;
    e.line(0, 0, 100, 0, false);
    e.command("funkws");
    e.press(-10, -10);
    e.press(110, 10);
    ASSERT_EQ(e.row(1).status, Status::Sel);
    breakAt(e, {30, 5}, {70, 5});
    ASSERT_EQ(e.rows(), 3);
    EXPECT_EQ(s.cmd.currentFunction, "Window Select");
    EXPECT_EQ(s.cmd.stepPrompt, "(Place window around objects:)");
    EXPECT_TRUE(s.ui.caption.ends_with("Window Select(Place window around objects:)")) << s.ui.caption;
    e.press(-10, -10);
    e.press(110, 10);
    EXPECT_EQ(e.row(2).status, Status::Sel);
    EXPECT_EQ(e.row(3).status, Status::Sel);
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

// A curve read from a file is a run of joined lines: Break takes out the part
// between the places on it nearest the two points, and what stays on either
// side is a curve of its own (a line alone is a plain line). A closed curve
// keeps the rest as one; a window that cut the run's ends off leaves the part
// selected to be broken alone.
TEST(Break, ACurveLosesThePartBetweenItsPlacesNearestThePoints) {
    struct Case {
        const char* what;
        std::vector<PointF> corners;
        int32_t firstSelected, lastSelected; // lines of the curve, from 0
        PointF b1, b2;
        std::vector<std::vector<PointF>> pieces;
        bool untouched = false;
    };
    const std::vector<PointF> bent{{0, 0}, {100, 0}, {100, 100}, {200, 100}};
    const std::vector<PointF> square{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};
    const std::vector<PointF> zigzag{{0, 0}, {100, 0}, {200, 100}, {300, 100}, {400, 0}, {500, 0}};
    const Case cases[] = {
        {"open", bent, 0, 2, {50, -5}, {105, 50}, {{{0, 0}, {50, 0}}, {{100, 50}, {100, 100}, {200, 100}}}},
        {"open, reversed clicks",
         bent,
         0,
         2,
         {105, 50},
         {50, -5},
         {{{0, 0}, {50, 0}}, {{100, 50}, {100, 100}, {200, 100}}}},
        {"both places on its start", bent, 0, 2, {-10, 0}, {-5, -5}, {}, true},
        {"closed", square, 0, 3, {50, -5}, {105, 50}, {{{100, 50}, {100, 100}, {0, 100}, {0, 0}, {50, 0}}}},
        {"its ends not selected",
         zigzag,
         1,
         3,
         {140, 60},
         {250, 110},
         {{{100, 0}, {150, 50}}, {{250, 100}, {300, 100}, {400, 0}}}},
    };
    for (const Case& k : cases)
        [&] {
            SCOPED_TRACE(k.what);
            CutEdit e;
            const int32_t lines = static_cast<int32_t>(k.corners.size()) - 1;
            for (int32_t i = 0; i < lines; ++i) {
                const PointF a = k.corners[static_cast<size_t>(i)], b = k.corners[static_cast<size_t>(i) + 1];
                const int32_t row = e.line(a.x, a.y, b.x, b.y, k.firstSelected <= i && i <= k.lastSelected);
                e.s.objects[row].text = i == 0 ? "Beginhatch" : i + 1 == lines ? "Endhatch" : "Hatch";
            }
            const int32_t position = e.s.undo.undoPosition;
            breakAt(e, k.b1, k.b2);
            int32_t at = lines + 1;
            for (const std::vector<PointF>& piece : k.pieces) {
                const size_t n = piece.size() - 1;
                for (size_t j = 0; j < n; ++j, ++at) {
                    ASSERT_LE(at, e.rows());
                    const LineFields p{e.row(at)};
                    expectNear(p.start().x, p.start().y, piece[j].x, piece[j].y, "start", 1e-3f);
                    expectNear(p.end().x, p.end().y, piece[j + 1].x, piece[j + 1].y, "end", 1e-3f);
                    EXPECT_EQ(e.row(at).text, n == 1 ? "" : j == 0 ? "Beginhatch" : j + 1 == n ? "Endhatch" : "Hatch");
                }
            }
            EXPECT_EQ(at, e.rows() + 1) << "no other piece";
            for (int32_t i = 0; i < lines; ++i) {
                const bool selected = k.firstSelected <= i && i <= k.lastSelected;
                EXPECT_EQ(e.row(i + 1).status, selected && !k.untouched ? Status::Out : Status::On) << i;
            }
            if (k.untouched) {
                EXPECT_EQ(e.s.undo.undoPosition, position);
            }
        }();
}
