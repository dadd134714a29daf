// Copy and Move: the worked series of copies, the typed count, Move's
// replacement, the fields each kind carries, and the preview.
#include "core/undo.h"
#include "display/redraw.h"
#include "edit_fixture.h"
#include "edits/transform_pass.h"

using namespace pel;
using namespace pel::test;

// The tests drive Copy and Move as a user does: rows go into the table, a menu command starts the
// edit, and two presses give a reference point and a second point whose difference is the base
// vector. Copy makes its first set on the second press and another on each further press or for a
// typed count, while Move makes one set, retires the originals and ends. Rows count from 1 and
// copies are appended after the originals, so results are found by index offset. Outcomes are then
// read from row statuses, undo records, the current function and recorded drawing calls.
TEST(CopyMove, CopyAddsASetAtEachMultipleOfTheBaseVector) {
    Edit e;
    AppState& s = e.s;
    e.line(100, 100, 200, 100);
    e.line(100, 300, 200, 300, false);
    e.command("editscopy");
    e.press(0, 0);
    EXPECT_EQ(s.cmd.stepPrompt, "(Enter new reference point:)");
    e.press(10, 5);
    EXPECT_EQ(s.cmd.stepPrompt, "(Left click for another copy:)");
    e.press(-900, 4000); // wherever the further clicks are
    e.press(7, 7);
    // Two original rows, and one selected row copied by the second press and by each of the two
    // further presses: 2 + 3 = 5. The unselected line adds nothing.
    ASSERT_EQ(e.rows(), 5);
    for (int k = 1; k <= 3; ++k) {
        const DrawingObject& c = e.row(2 + k);
        EXPECT_EQ(c.status, Status::On);
        EXPECT_EQ(c.colour, Colour::Red);
        // Sets are measured from the original, not from where the clicks fell: for k = 2 the start
        // is (120, 110), although that click was at (-900, 4000).
        expectNear(c.x1, c.y1, 100.0f + 10 * k, 100.0f + 5 * k, "start");
        expectNear(c.x2, c.y2, 200.0f + 10 * k, 100.0f + 5 * k, "end");
    }
    EXPECT_EQ(e.row(1).status, Status::Sel) << "Copy keeps its selection";
    EXPECT_EQ(s.cmd.currentFunction, "Copy");

    undo(s);
    // An undone copy stays in the table with status Out, so the row indices after an undo are
    // still valid.
    EXPECT_EQ(e.row(5).status, Status::Out);
    EXPECT_EQ(e.row(4).status, Status::On) << "one undo step per click";

    e.esc();
    EXPECT_EQ(e.countStatus(Status::Sel), 0);
    EXPECT_EQ(s.cmd.currentFunction, "Line");
}

TEST(CopyMove, FurtherSetsAreTheBaseVectorSummedInSinglePrecision) {
    Edit e;
    // With the point at the origin a copy's coordinates are the accumulated displacement itself,
    // so no further addition can blur the comparison.
    e.point(0, 0);
    e.command("editscopy");
    e.press(1, 1);
    e.press(1.1f, 1.3f);
    // The second press has already made one set, so nine more give the ten sets in rows 2 to 11.
    for (int k = 0; k < 9; ++k) e.press(5, 5);
    float x = 0, y = 0;
    // The vector has to come from the same float subtraction as the presses: 1.1f - 1.0f is about
    // 0.10000002, which is not the float 0.1f.
    const float vx = 1.1f - 1.0f, vy = 1.3f - 1.0f;
    for (int k = 1; k <= 10; ++k) {
        // Adding step by step rounds at each set, and k * vx can round differently. The checks
        // below use exact equality, so replacing the running sum by a product in the edit would
        // show up here.
        x = x + vx;
        y = y + vy;
        EXPECT_EQ(e.row(1 + k).x1, x) << k;
        EXPECT_EQ(e.row(1 + k).y1, y) << k;
    }
}

TEST(CopyMove, TypedCountEndsCopyAfterItsSets) {
    Edit e;
    AppState& s = e.s;
    e.point(50, 50);
    e.command("editscopy");
    e.press(0, 0);
    e.press(10, 0);
    // Read after the first set has closed its own step, so the difference below counts just the
    // typed sets.
    const int32_t group = s.undo.undoGroup;
    e.enter("3");
    ASSERT_EQ(e.rows(), 5);
    // The count is of further sets: the press put row 2 at x = 60, and the typed 3 adds rows 3 to
    // 5 at 70, 80 and 90.
    for (int k = 2; k <= 4; ++k) EXPECT_EQ(e.row(1 + k).x1, 50.0f + 10 * k);
    EXPECT_EQ(s.undo.undoGroup, group + 3);
    EXPECT_EQ(e.countStatus(Status::Sel), 0);
    EXPECT_EQ(s.cmd.currentFunction, "Line");

    // A count of 0 makes nothing and still ends Copy.
    e.s.objects[1].status = Status::Sel;
    // The typed count dropped the selection, so row 1 was marked selected again by hand; Copy
    // needs a selection to work on.
    e.command("editscopy");
    e.press(0, 0);
    e.press(10, 0);
    e.enter("0");
    // Five rows from before plus the one set made by the second press; the 0 adds none.
    EXPECT_EQ(e.rows(), 6);
    EXPECT_EQ(e.countStatus(Status::Sel), 0);
}

TEST(CopyMove, MoveReplacesTheSelectionInOneUndoStep) {
    Edit e;
    AppState& s = e.s;
    e.line(0, 0, 10, 0);
    e.line(0, 10, 10, 10);
    e.point(5, 5);
    DrawingObject member;
    member.kind = Kind::AssociateTemplateFirst;
    e.add(member); // selected but no drawable kind: retired, not copied
    e.line(0, 20, 10, 20, false);
    e.command("editsmove");
    // Both are read before the presses: the group is the one still open, and the position is where
    // the next undo record will go.
    const int32_t group = s.undo.undoGroup, position = s.undo.undoPosition;
    e.press(0, 0);
    e.press(3, 4);
    // Five rows to start with plus copies of the two lines and the point. The retired member has
    // no copy, so the copies are rows 6, 7 and 8.
    ASSERT_EQ(e.rows(), 8);
    for (int32_t i : {1, 2, 3, 4}) EXPECT_EQ(e.row(i).status, Status::Out) << i;
    EXPECT_EQ(e.row(5).status, Status::On);
    expectNear(e.row(6).x1, e.row(6).y1, 3, 4, "first copy");
    expectNear(e.row(8).x1, e.row(8).y1, 8, 9, "the point");
    // Three records for the copies and four for the retired originals make seven, sharing one
    // group so that a single undo reverses the whole move.
    EXPECT_EQ(s.undo.undoPosition, position + 7);
    for (int32_t p = position; p < position + 7; ++p) EXPECT_EQ(e.record(p).group, group);
    // The copies are recorded first, at offsets 0 to 2, so the first Out record is at offset 3 and
    // names row 1.
    EXPECT_EQ(e.record(position + 3).action, UndoAction::Out);
    EXPECT_EQ(e.record(position + 3).objectIndex, 1);
    EXPECT_EQ(s.cmd.currentFunction, "Line");
    EXPECT_FALSE(s.cmd.editHoldsSelection);
    EXPECT_EQ(e.countStatus(Status::Sel), 0);

    undo(s);
    for (int32_t i : {1, 2, 3}) EXPECT_EQ(e.row(i).status, Status::On) << "back as on, not sel";
    for (int32_t i : {6, 7, 8}) EXPECT_EQ(e.row(i).status, Status::Out);
}

TEST(CopyMove, SecondPointOnTheBaseCancelsWithNothingCopied) {
    for (const char* item : {"editscopy", "editsmove"}) {
        Edit e;
        e.line(0, 0, 10, 0);
        e.command(item);
        // Taken once the command has started, so an unchanged number shows that the two presses
        // closed no undo step.
        const int32_t group = e.s.undo.undoGroup;
        e.press(4, 4);
        // The same point twice gives a zero vector. Both edits then end, make no row and drop the
        // selection, leaving the line On.
        e.press(4, 4);
        EXPECT_EQ(e.rows(), 1) << item;
        EXPECT_EQ(e.s.undo.undoGroup, group) << item;
        EXPECT_EQ(e.row(1).status, Status::On) << item;
        EXPECT_EQ(e.s.cmd.currentFunction, "Line") << item;
    }
}

TEST(CopyMove, EveryKindCarriesItsFieldsAndStartsFromAClearedRow) {
    Edit e;
    AppState& s = e.s;
    // A row whose every field holds something, of each kind in turn.
    auto full = [](int16_t kind) {
        DrawingObject o;
        float v = 1;
        // The ten coordinates become 1 to 10 in order, so a copy that swapped or mixed up pairs
        // would show a wrong number.
        for (float* f : {&o.x1, &o.y1, &o.x2, &o.y2, &o.x3, &o.y3, &o.x4, &o.y4, &o.x5, &o.y5}) *f = v++;
        o.arrowStyle = 2, o.arrowSize = 48, o.radius = 30;
        o.startAngle = 0.5, o.endAngle = 1.5, o.textAngle = 45;
        o.colour = Colour::Green, o.layer = 3, o.lineStyle = 2, o.kind = kind;
        o.text = "Hatch", o.fontName = "Arial", o.associateName = "door", o.dxfTag = "tag";
        return o;
    };
    // Rows are added in kind order, so a row's index equals its kind; the table loop relies on
    // this to find the source at x.kind and its copy at 10 + x.kind.
    for (int16_t k = Kind::Line; k <= Kind::AngularDimension; ++k) e.add(full(k));
    e.command("editscopy");
    e.press(0, 0);
    e.press(100, 200);
    ASSERT_EQ(e.rows(), 20);
    // What a copy of one kind should hold. A false radius, arrows, font or text flag expects the
    // cleared value, 0 or an empty string, though the source row had that field filled.
    struct Expect {
        int16_t kind;
        std::vector<int> moved; // point pairs displaced
        std::vector<int> kept;  // point pairs taken over
        bool radius, angles, arrows, font, text;
    };
    const Expect table[] = {
        {Kind::Line, {1, 2}, {}, false, false, false, false, true},
        {Kind::Circle, {1}, {}, true, false, false, false, true},
        {Kind::Arc, {1, 2, 3, 4}, {}, true, true, false, false, true},
        {Kind::Ellipse, {1, 2}, {}, false, false, false, false, false},
        {Kind::Point, {1}, {}, false, false, false, false, true},
        {Kind::Text, {1, 4}, {}, true, false, false, true, true},
        {Kind::OrthoDimension, {1, 2, 3, 4, 5}, {}, false, true, true, true, true},
        {Kind::RadialDimension, {1, 2, 3, 4, 5}, {}, false, true, true, true, true},
        {Kind::Leader, {1, 2, 3, 5}, {4}, false, true, true, true, true},
        {Kind::AngularDimension, {1, 2, 3, 4, 5}, {}, true, true, true, true, true},
    };
    for (const Expect& x : table) {
        const DrawingObject& src = e.row(x.kind);
        const DrawingObject& c = e.row(10 + x.kind);
        // The leading 0 lets a pair number from 1 to 5 serve directly as the index.
        const float sx[] = {0, src.x1, src.x2, src.x3, src.x4, src.x5},
                    sy[] = {0, src.y1, src.y2, src.y3, src.y4, src.y5};
        const float cx[] = {0, c.x1, c.x2, c.x3, c.x4, c.x5}, cy[] = {0, c.y1, c.y2, c.y3, c.y4, c.y5};
        SCOPED_TRACE(x.kind);
        EXPECT_EQ(c.kind, x.kind);
        EXPECT_EQ(c.status, Status::On);
        EXPECT_EQ(c.layer, 3);
        EXPECT_EQ(c.colour, Colour::Green);
        EXPECT_EQ(c.lineStyle, 2);
        // Exact comparison works because small whole numbers add without rounding. For the leader,
        // pair 5 goes from (9, 10) to (109, 210) while pair 4 stays at (7, 8).
        for (int p : x.moved) EXPECT_TRUE(cx[p] == sx[p] + 100 && cy[p] == sy[p] + 200) << "pair " << p;
        for (int p : x.kept) EXPECT_TRUE(cx[p] == sx[p] && cy[p] == sy[p]) << "pair " << p;
        EXPECT_EQ(c.radius, x.radius ? 30 : 0);
        EXPECT_EQ(c.arrowSize, x.arrows ? 48 : 0);
        EXPECT_EQ(c.fontName, x.font ? "Arial" : "");
        EXPECT_EQ(c.text, x.text ? "Hatch" : "");
        if (x.angles) {
            EXPECT_EQ(c.endAngle, 1.5);
        }
        EXPECT_EQ(c.associateName, "") << "never carried over";
        EXPECT_EQ(c.dxfTag, "");
    }
    EXPECT_EQ(e.row(11).x5, 0) << "a line's pick point is not carried";
    // Carried over without the displacement, since a ratio is not a position; adding 100 to it
    // would change the ellipse's shape.
    EXPECT_EQ(e.row(14).x3, 5) << "the ellipse's axis ratio";
    // Text keeps its rotation here although its angles flag is false: that flag concerns endAngle.
    EXPECT_EQ(e.row(16).startAngle, 0.5) << "the text's rotation";
    EXPECT_EQ(e.row(20).textAngle, 45);
    (void)s;
}

TEST(CopyMove, PreviewDrawsTheRubberLineAndTheDisplacedSelection) {
    Edit e;
    e.line(100, 100, 200, 100);
    e.line(0, 500, 50, 500, false);
    e.command("editscopy");
    e.press(0, 0);
    // Dropping what was drawn so far leaves just the calls made by the cursor move.
    e.pic.clear();
    e.move(30, 40);
    const auto lines = e.pic.lines();
    // The rubber line and the selected line; the unselected one is not redrawn. The assertion also
    // guards the indexing below.
    ASSERT_EQ(lines.size(), 2u);
    expectNear(lines[0].x1, lines[0].y1, 0, 0, "rubber line from the base point");
    expectNear(lines[0].x2, lines[0].y2, 30, 40, "to the cursor");
    // The cursor is (30, 40) from the base point, so the start at (100, 100) is previewed at (130,
    // 140).
    expectNear(lines[1].x1, lines[1].y1, 130, 140, "the selection displaced");
    EXPECT_EQ(lines[1].colour, Colour::White);
    EXPECT_EQ(lines[1].style, PenStyle::Dot);

    // After the first set a move draws nothing.
    e.press(10, 0);
    e.pic.clear();
    e.move(60, 60);
    EXPECT_TRUE(e.pic.lines().empty());
}

TEST(CopyMove, MoveHidesTheSelectionFromItsBasePointOn) {
    Edit e;
    e.line(100, 100, 200, 100);
    e.line(0, 500, 50, 500, false);
    e.command("editsmove");
    // Cleared after the command starts, so the counts cover the base point press alone.
    e.pic.clear();
    e.press(0, 0);
    // The repaint leaves the selection out; then it is drawn in place once.
    const auto lines = e.pic.lines();
    int inPlace = 0, others = 0;
    for (const SurfaceCall& l : lines) {
        // Each comparison adds 0 or 1, which counts the lines starting at that row's own start
        // point.
        inPlace += l.x1 == 100 && l.y1 == 100;
        others += l.x1 == 0 && l.y1 == 500;
    }
    // A repaint that still included the selection would make this 2. The unselected line's count
    // of 1 shows that the repaint did take place.
    EXPECT_EQ(inPlace, 1);
    EXPECT_EQ(others, 1);
}

TEST(CopyMove, ARowClearedForACopyIsTheFoundationsNewRow) {
    DrawingObject o;
    o.x5 = 3, o.textAngle = 2, o.colour = 9, o.layer = 4, o.status = Status::Out, o.kind = 7;
    o.text = "a long text that lives outside the string's own buffer";
    o.fontName = "Arial", o.associateName = "door", o.dxfTag = "tag";
    detail::clearRow(o);
    // Whole rows are compared, so a field that clearRow left behind fails here, not just the ones
    // set above.
    EXPECT_EQ(o, DrawingObject{});
}
