// Trim: the boundary pick with its own aperture, the cut of lines and arcs
// against boundary lines, circles and arcs, the side kept by the pick point,
// and every way a trim must leave the drawing as it was.
#include "core/undo.h"
#include "cut_fixture.h"
#include "edits/transform_pass.h"
#include "edits/trim.h"

using namespace pel;
using namespace pel::test;

namespace {

// The table and the ring as a trim that cuts nothing must leave them.
struct Kept {
    int32_t next, position, group;
    // Take the snapshot after the last row is set up and before the trim, or the setup itself
    // would count as a change.
    explicit Kept(const AppState& s)
        : next(s.objects.nextObjectIndex), position(s.undo.undoPosition), group(s.undo.undoGroup) {}
    bool operator==(const Kept&) const = default;
};

// The click chooses the boundary, not the objects to cut: those must be selected and given their
// pick points beforehand.
void trimAt(CutEdit& e, float x, float y) {
    e.command("editstrim");
    e.press(x, y);
}

// Checks that a trim without a result still ends: the selection is dropped, the message is shown
// and control returns to the function it was started from, which is what base names.
void expectUntrimmed(CutEdit& e, const Kept& before, const char* what, const char* base = "Line") {
    const AppState& s = e.s;
    EXPECT_EQ(Kept(s), before) << what;
    EXPECT_EQ(e.countStatus(Status::Sel), 0) << what;
    EXPECT_EQ(e.countStatus(Status::Out), 0) << what;
    EXPECT_EQ(s.ui.entry, NoValidObjectMessage) << what;
    EXPECT_EQ(s.cmd.step, 0) << what;
    EXPECT_FALSE(s.cmd.editHoldsSelection) << what;
    EXPECT_EQ(s.cmd.currentFunction, base) << what;
}

} // namespace

TEST(Trim, LinesCutOrLengthenedToABoundaryLineOnTheirPickedSide) {
    CutEdit e;
    AppState& s = e.s;
    const int32_t boundary = e.line(100, 0, 100, 200, false);
    const int32_t a = e.line(0, 50, 150, 50);
    e.picked(a, 30, 50); // kept from its start
    const int32_t b = e.line(120, 80, 300, 80);
    e.picked(b, 200, 80); // short of the boundary beyond its start: lengthened back to it
    const int32_t c = e.line(0, 120, 60, 120);
    e.picked(c, 20, 120); // short of it before its end: lengthened on
    const int32_t round = e.circle(100, 100, 30);
    e.command("editstrim");
    EXPECT_EQ(s.cmd.stepPrompt, "(Click near object to which to trim:)");
    e.press(103, 10);

    ASSERT_EQ(e.rows(), 8);
    // Each piece runs from the end on the picked side to x = 100. Line a, picked at x = 30, loses
    // 100 to 150; b grows back from 120 to 100; c grows on from 60 to 100.
    const Seg expected[] = {{0, 50, 100, 50}, {100, 80, 300, 80}, {0, 120, 100, 120}};
    for (int k = 0; k < 3; ++k) {
        const DrawingObject& p = e.row(6 + k);
        EXPECT_EQ(p.kind, Kind::Line);
        EXPECT_EQ(p.colour, Colour::Red);
        EXPECT_EQ(p.x5, 0.0f) << "no pick point on a piece";
        expectNear(p.x1, p.y1, expected[k].x1, expected[k].y1, "start", 1e-3f);
        expectNear(p.x2, p.y2, expected[k].x2, expected[k].y2, "end", 1e-3f);
    }
    EXPECT_EQ(e.row(boundary).status, Status::On) << "the boundary is never cut";
    EXPECT_EQ(e.row(round).status, Status::On) << "a selected circle is only deselected";
    EXPECT_EQ(e.row(round).radius, 30.0f);
    // The new rows are recorded before the originals go out, all in one group. The boundary and
    // the circle leave no record, although the circle was deselected.
    EXPECT_EQ(e.lastGroup(), "6 on 7 on 8 on 2 out 3 out 4 out");
    EXPECT_EQ(s.cmd.step, 1) << "a trim leaves its step at 1";
    EXPECT_EQ(s.cmd.currentFunction, "Line");
    EXPECT_EQ(s.cmd.secondPickedIndex, boundary);
    EXPECT_NEAR(s.cmd.cursorX, 100, 1e-3) << "the last cut point";
    EXPECT_EQ(s.ui.entry, "");

    // One undo takes back the whole trim. The pieces stay in the table with status Out, so their
    // row numbers remain valid.
    undo(s);
    for (int32_t i : {a, b, c}) EXPECT_EQ(e.row(i).status, Status::On);
    for (int32_t i = 6; i <= 8; ++i) EXPECT_EQ(e.row(i).status, Status::Out);
}

TEST(Trim, LinesAgainstACircleTakeTheCrossingNearerTheClick) {
    struct Case {
        const char* what;
        Seg line;
        PointF pick;
        Seg piece;
    };
    // The circle meets y = 500 at x = 400 and x = 600, and the click at (398, 503) selects 400.
    // That crossing is used even where the line must be lengthened to reach it: the one from 500
    // to 700 already crosses at 600, yet grows back to 400. A pick at 400.4 still counts as before
    // the cut and keeps the start, while 401.5 keeps the far part.
    const Case cases[] = {
        {"into the circle, kept outside", {300, 500, 450, 500}, {320, 500}, {300, 500, 400, 500}},
        {"through both crossings", {250, 500, 750, 500}, {260, 500}, {250, 500, 400, 500}},
        {"from outside toward it, picked at its start", {200, 500, 350, 500}, {210, 500}, {200, 500, 400, 500}},
        {"starting on the centre", {500, 500, 700, 500}, {650, 500}, {400, 500, 700, 500}},
        {"picked within half the tolerance past the cut", {300, 500, 450, 500}, {400.4f, 500}, {300, 500, 400, 500}},
        {"picked beyond it", {300, 500, 450, 500}, {401.5f, 500}, {400, 500, 450, 500}},
    };
    for (const Case& k : cases) {
        CutEdit e;
        e.circle(500, 500, 100, false);
        const int32_t l = e.line(k.line.x1, k.line.y1, k.line.x2, k.line.y2);
        e.picked(l, k.pick.x, k.pick.y);
        trimAt(e, 398, 503);
        ASSERT_EQ(e.rows(), 3) << k.what;
        expectNear(e.row(3).x1, e.row(3).y1, k.piece.x1, k.piece.y1, k.what, 1e-3f);
        expectNear(e.row(3).x2, e.row(3).y2, k.piece.x2, k.piece.y2, k.what, 1e-3f);
    }
}

TEST(Trim, ArcsKeepThePartOnTheSideTheyWerePicked) {
    struct Case {
        const char* what;
        // The meaning of x2 depends on the circle flag: 50 in the circle case is a radius, not a
        // coordinate.
        Seg boundary; // a line, or a circle as centre x1, y1 and radius x2
        bool circle;
        double pickAngle;
        PointF click;
        int16_t kind;
        double start, end;
    };
    // On the radius of 50, x = 20 gives a height of sqrt(2500 - 400) = 45.8257569, an angle of
    // about 1.16. A pick at 2.5 therefore keeps the part from there to Pi, and one at 0.3 the part
    // from 0.
    const double cut = std::atan2(45.8257569, 20.0); // where x = 20 meets the upper half
    const Case cases[] = {
        {"line, picked near its end", {20, -100, 20, 100}, false, 2.5, {21, -40}, Kind::Arc, cut, Pi},
        {"line, picked near its start", {20, -100, 20, 100}, false, 0.3, {21, -40}, Kind::Arc, 0, cut},
        {"line through the centre", {0, 100, 0, -100}, false, 2.5, {1, -40}, Kind::Arc, HalfPi, Pi},
        {"circle", {80, 0, 50, 0}, true, 2.0, {40, -30.1f}, Kind::Arc, std::atan2(30.0, 40.0), Pi},
        {"cut at the end it keeps", {-90, 0, 90, 0}, false, 0.3, {80, 1}, Kind::Circle, 0, 0},
    };
    const PointF c{0, 0};
    // The circle case meets the arc at (40, -30): 40 from either centre along x and 30 up, on two
    // radii of 50. In the last case the level boundary passes through both ends of the arc, and
    // the click at (80, 1) takes the one at angle 0. The cut then falls on the start being kept,
    // both angles come out 0 and the piece is a full circle.
    for (const Case& k : cases) {
        CutEdit e;
        if (k.circle) e.circle(k.boundary.x1, k.boundary.y1, k.boundary.x2, false);
        else e.line(k.boundary.x1, k.boundary.y1, k.boundary.x2, k.boundary.y2, false);
        const int32_t a = e.arc(c.x, c.y, 50, 0, Pi);
        const PointF pick = pointAtAngle(c, 50, k.pickAngle);
        e.picked(a, pick.x, pick.y);
        trimAt(e, k.click.x, k.click.y);
        ASSERT_EQ(e.rows(), 3) << k.what;
        const DrawingObject& p = e.row(3);
        EXPECT_EQ(p.kind, k.kind) << k.what;
        EXPECT_EQ(p.colour, Colour::Yellow) << k.what;
        EXPECT_EQ(p.radius, 50.0f) << k.what;
        EXPECT_NEAR(p.startAngle, k.start, 1e-6) << k.what;
        EXPECT_NEAR(p.endAngle, k.end, 1e-6) << k.what;
        // An arc row stores its start, end and middle points beside its angles, and they must
        // agree after a cut. The middle is compared exactly because it is computed here from the
        // row's own angles; the ends allow for rounding.
        if (k.kind == Kind::Arc) {
            const PointF mid = pointAtAngle(c, 50, middleAngle(p.startAngle, p.endAngle));
            EXPECT_EQ(p.x4, mid.x) << k.what;
            EXPECT_EQ(p.y4, mid.y) << k.what;
            const PointF from = pointAtAngle(c, 50, p.startAngle), to = pointAtAngle(c, 50, p.endAngle);
            expectNear(p.x2, p.y2, from.x, from.y, k.what, 1e-3f);
            expectNear(p.x3, p.y3, to.x, to.y, k.what, 1e-3f);
        }
        EXPECT_EQ(e.lastGroup(), "3 on 2 out") << k.what;
    }
    // Through the centre the cut lies exactly on the axis.
    CutEdit e;
    e.line(0, 100, 0, -100, false);
    const int32_t a = e.arc(0, 0, 50, 0, Pi);
    e.picked(a, -40, -30);
    trimAt(e, 1, -40);
    // These comparisons are exact on purpose. The cosine of HalfPi in doubles is about 6e-17
    // rather than 0, so a point taken straight from it would miss x = 0.
    EXPECT_EQ(e.row(3).startAngle, HalfPi);
    EXPECT_EQ(e.row(3).x2, 0.0f);
    EXPECT_EQ(e.row(3).y2, -50.0f);
}

TEST(Trim, BoundaryIsTheVisibleCandidateNearestTheClickWithinItsAperture) {
    struct Case {
        const char* what;
        PointF click;
        bool found;
        int32_t boundary;
    };
    // Rows: 1 a line along y = 0 from 0 to 1000; 2 a circle about (2000, 0)
    // of radius 100; 3 an arc about (3000, 0) of radius 100, upper half; 4 a
    // hidden line; 5 the selected line, which crosses none of them. The
    // aperture is 360 units.
    const Case cases[] = {
        {"on the line", {500, 10}, true, 1},
        {"beyond the line's end", {1050, 5}, false, 0},
        {"on the circle", {2110, 0}, true, 2},
        {"on the circle's centre", {2000, 0}, true, 2},
        {"on the arc", {3000, -105}, true, 3},
        {"below the arc, outside its sweep", {3000, 105}, false, 0},
        {"on the arc's centre", {3000, 0}, false, 0},
        {"exactly the aperture away", {500, 360}, false, 0},
        {"near a hidden line only", {500, 5000}, false, 0},
        {"near the selected line only", {5000, 5000}, false, 0},
    };
    // Distance alone does not decide. The click beyond the line's end is about 50 away and the
    // arc's centre 100 from its curve, both well inside 360, yet neither finds a boundary, while
    // the full circle is found from its centre. A distance of exactly 360 is already too far.
    for (const Case& k : cases) {
        CutEdit e;
        e.line(0, 0, 1000, 0, false);
        e.circle(2000, 0, 100, false);
        e.arc(3000, 0, 100, 0, Pi, false);
        const int32_t hidden = e.line(0, 5000, 1000, 5000, false);
        e.s.objects[hidden].status = Status::Off;
        // The line passes through (5000, 5000), so the last click lands right on it: a selected
        // object is no candidate for the boundary, however near.
        const int32_t l = e.line(5000, 4000, 5000, 6000);
        e.picked(l, 5000, 4500);
        const Kept before(e.s);
        trimAt(e, k.click.x, k.click.y);
        if (k.found) {
            EXPECT_EQ(e.s.cmd.secondPickedIndex, k.boundary) << k.what;
        } else {
            expectUntrimmed(e, before, k.what);
        }
    }
    // Two candidates equally near: the later row is the boundary.
    CutEdit e;
    e.line(0, 0, 100, 0, false);
    e.line(0, 20, 100, 20, false);
    const int32_t l = e.line(50, -50, 50, 100);
    e.picked(l, 50, -40);
    // The click at y = 10 is 10 from both level lines, so the tie rule alone picks row 2.
    trimAt(e, 50, 10);
    EXPECT_EQ(e.s.cmd.secondPickedIndex, 2);
    expectNear(e.row(4).x2, e.row(4).y2, 50, 20, "cut at the later line", 1e-3f);
}

TEST(Trim, AStopBeforeAnyAppendLeavesTheDrawingAsItWas) {
    struct Case {
        const char* what;
        Seg stopper;
    };
    // The boundary rises 1 in 1000 and the second stopper 2 in 1000 from y = 50, so they meet
    // where 0.001x = 50 + 0.002x, at x = -50000. Such a crossing stops the whole trim, not just
    // the cut of this line.
    const Case cases[] = {
        {"parallel to the boundary", {0, 50, 100, 50}},
        {"crossing beyond twice the view's width", {0, 50, 100, 50.2f}},
    };
    for (const Case& k : cases) {
        CutEdit e;
        e.line(0, 0, 1000, 1, false); // nearly level boundary
        const int32_t good = e.line(500, -100, 500, 100);
        e.picked(good, 500, -50); // would be cut first, in row order
        const int32_t bad = e.line(k.stopper.x1, k.stopper.y1, k.stopper.x2, k.stopper.y2);
        // The stopper spans 100 in x, so 20 along it and a fifth of its rise give a point on the
        // line itself.
        e.picked(bad, k.stopper.x1 + 20, k.stopper.y1 + (k.stopper.y2 - k.stopper.y1) * 0.2f);
        // The first letter of the description selects the parallel case, so rewording either text
        // can change which boundary is tested.
        if (k.what[0] == 'p') {
            e.s.objects[1].y2 = 0; // exactly level: parallel to the stopper
            e.picked(good, 500, -50);
            e.picked(bad, 20, 50);
        }
        const Kept before(e.s);
        trimAt(e, 300, 3);
        expectUntrimmed(e, before, k.what);
        // before.next is the first free slot, where the piece of the good line would have gone. It
        // must be empty again even though that line could be cut.
        EXPECT_EQ(e.s.objects[before.next].kind, 0) << k.what << ": nothing staged lingers";
    }
}

TEST(Trim, ObjectsWithoutARealCrossingOrAFreshPickAreOnlyDeselected) {
    CutEdit e;
    AppState& s = e.s;
    e.circle(0, 0, 100, false);
    // Unlike a parallel line, an object that misses the circle does not stop the others. This one
    // passes 100 clear of it, the concentric arc has half its radius, and the arc at x = 500 is
    // farther off than the radii's sum of 150.
    const int32_t misses = e.line(-300, 200, 300, 200);
    e.picked(misses, 0, 200);
    const int32_t concentric = e.arc(0, 0, 50, 0, Pi);
    e.picked(concentric, 0, -50);
    const int32_t apart = e.arc(500, 0, 50, 0, Pi);
    e.picked(apart, 500, -50);
    const int32_t unpicked = e.line(-300, 0, -50, 0); // selected by a window: no pick point
    const int32_t moved = e.line(-300, 10, -50, 10);
    e.picked(moved, -200, 10);
    s.objects[moved].x2 = -60; // a row rewritten since the pick: the point is not its own
    const int32_t noLength = e.line(-150, 0, -150, 0);
    e.picked(noLength, -150, 0);
    const int32_t cut = e.line(-300, -20, -50, -20);
    e.picked(cut, -250, -20);
    trimAt(e, -99, -3);
    ASSERT_EQ(e.rows(), 9);
    // At y = -20 the circle of radius 100 is met at x = -sqrt(10000 - 400) = -97.98, the crossing
    // nearer the click at (-99, -3).
    expectNear(e.row(9).x2, e.row(9).y2, -97.98f, -20, "the one cut", 1e-2f);
    for (int32_t i : {misses, concentric, apart, unpicked, moved, noLength}) {
        EXPECT_EQ(e.row(i).status, Status::On) << i;
        EXPECT_TRUE(rowWithinBound(e.row(i))) << i;
    }
    EXPECT_EQ(e.lastGroup(), "9 on 8 out");
    EXPECT_EQ(s.ui.entry, "");

    // With nothing cut at all the trim reports it and changes nothing.
    CutEdit none;
    none.circle(0, 0, 100, false);
    // This line would reach the circle but has no pick point, while the next has one but misses
    // the circle, so neither can be cut.
    none.line(-300, 0, -50, 0);
    const int32_t far = none.line(-300, 200, 300, 200);
    none.picked(far, 0, 200);
    const Kept before(none.s);
    trimAt(none, -99, -3);
    expectUntrimmed(none, before, "nothing cuttable");
}

TEST(Trim, APickPointOnTheBoundaryIsItselfTheCut) {
    CutEdit e;
    e.line(100, 0, 100, 200, false);
    const int32_t l = e.line(0, 50, 150, 50);
    e.picked(l, 100, 50);
    // With the pick exactly on the cut neither side is favoured by position; the part from the
    // line's start is kept.
    trimAt(e, 101, 150);
    ASSERT_EQ(e.rows(), 3);
    EXPECT_EQ(e.row(3).x1, 0.0f);
    EXPECT_EQ(e.row(3).x2, 100.0f);
    EXPECT_EQ(e.row(3).y2, 50.0f);
}

TEST(Trim, AskedAboutTheUndoRingFirstAndWaitsAgainOnNo) {
    CutEdit e;
    AppState& s = e.s;
    // The lines below end at y = -10, short of this boundary, and each trim needs two records, one
    // for the piece and one for the original: 30002 in all, enough to raise the question.
    e.line(-100, 0, 100000, 0, false);
    for (int i = 0; i < 15001; ++i) {
        const float x = static_cast<float>(i);
        const int32_t r = e.line(x, -50, x, -10);
        e.picked(r, x, -40);
    }
    const Kept before(s);
    e.dialogs().messageAnswers = {MsgResult::No};
    trimAt(e, 5, 2);
    EXPECT_EQ(Kept(s), before);
    EXPECT_EQ(e.countStatus(Status::Sel), 15001) << "No changes nothing";
    EXPECT_EQ(s.cmd.currentFunction, "Trim");
    EXPECT_TRUE(s.cmd.editHoldsSelection);
    e.dialogs().messageAnswers = {MsgResult::Yes};
    // A second click is enough after No, because the trim is still current and still holds its
    // selection. The rows then number 1 + 15001 + 15001 = 30003.
    e.press(5, 2);
    EXPECT_EQ(e.rows(), 30003);
    EXPECT_EQ(e.countStatus(Status::Out), 15001);
    EXPECT_NEAR(e.row(30003).y2, 0, 1e-3) << "lengthened to the boundary";

    // No room for the pieces: nothing appended, the selection dropped.
    CutEdit full;
    full.s.objects.nextObjectIndex = ObjectTable::MaxObjects - 1; // the two rows below fill it
    full.line(0, 0, 100, 0, false);
    const int32_t l = full.line(50, -50, 50, -10);
    full.picked(l, 50, -40);
    const Kept kept(full.s);
    trimAt(full, 60, 2);
    EXPECT_EQ(Kept(full.s), kept);
    // The user is told once, and the selection is dropped, unlike after No to the undo question.
    EXPECT_EQ(full.dialogs().messages.size(), 1u);
    EXPECT_EQ(full.countStatus(Status::Sel), 0);
}

TEST(Trim, PickPointsAreThoseTheObjectPickerLeft) {
    CutEdit e;
    AppState& s = e.s;
    e.line(100, 0, 100, 200, false);
    e.line(0, 50, 150, 50, false);
    e.line(0, 120, 150, 120, false);
    e.command("funkos");
    // The picker itself sets the pick points here, from clicks 1 unit off the lines. x = 130 lies
    // beyond the boundary at 100 and x = 20 before it, so the two lines keep opposite sides.
    e.press(130, 51); // picked beyond the boundary
    e.press(20, 119);
    ASSERT_EQ(e.row(2).status, Status::Sel);
    ASSERT_EQ(e.row(3).status, Status::Sel);
    e.command("editstrim");
    e.press(99, 180);
    ASSERT_EQ(e.rows(), 5);
    expectNear(e.row(4).x1, e.row(4).y1, 100, 50, "kept beyond the boundary", 1e-3f);
    expectNear(e.row(4).x2, e.row(4).y2, 150, 50, "kept beyond the boundary", 1e-3f);
    expectNear(e.row(5).x1, e.row(5).y1, 0, 120, "kept before it", 1e-3f);
    expectNear(e.row(5).x2, e.row(5).y2, 100, 120, "kept before it", 1e-3f);
    // The trim was started from Object Select and goes back there, not to Line.
    EXPECT_EQ(s.cmd.currentFunction, "Object Select");

    // Picked, deselected, then selected again without a pick (as a window
    // does): the earlier point is no longer the user's.
    CutEdit again;
    again.line(100, 0, 100, 200, false);
    again.line(0, 50, 150, 50, false);
    again.command("funkos");
    again.press(130, 51);
    again.command("editsdeselect");
    // Setting the status directly selects the row without passing through the picker. The geometry
    // is unchanged since the pick, so comparing coordinates could not reveal that the point is
    // stale; the deselection has to end its validity.
    again.s.objects[2].status = Status::Sel;
    const Kept before(again.s);
    again.command("editstrim");
    again.press(99, 180);
    expectUntrimmed(again, before, "a selection the picker did not make", "Object Select");
}
