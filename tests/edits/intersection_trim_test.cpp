// Intersection Trim: two double lines crossing at right angles, found by a
// first click and turned into a cross, a corner or a tee by the second; the
// preview at a point draws exactly what a click there appends. Sets of lines
// that are not two crossing pairs, short pieces and a full drawing.
#include "core/undo.h"
#include "edit_fixture.h"
#include "edits/function_memory.h"
#include "edits/intersection_trim.h"
#include "support/finite_state.h"

#include <algorithm>
#include <array>

using namespace pel;
using namespace pel::test;

namespace {

using Segment = std::array<float, 4>; // x1, y1, x2, y2

// Drawn lines and appended rows are both returned as plain segments, so a test can compare the
// preview, the new rows and a table of expected pieces directly. Start and end are kept as they
// were given, so a piece running the other way counts as different.
struct Walls : Edit {
    // Rows 1 and 2 the horizontal wall (y 0 and 100), rows 3 and 4 the
    // vertical one (x 0 and 100), each line on a layer, colour and style of
    // its own.
    Walls() {
        // The rows are numbered in the order they are added, so this order is what makes the
        // number passed in equal to the row number.
        wall(1, -500, 0, 500, 0);
        wall(2, -500, 100, 500, 100);
        wall(3, 0, -500, 0, 500);
        wall(4, 100, -500, 100, 500);
        // Resets the layers after the walls are in, so a "Yes:" found later was set by what the
        // test did and not by the setup.
        for (int16_t l = 0; l < 10; ++l) s.layers.rows[static_cast<size_t>(l)].layerUsed = "No :";
    }
    // One number serves as layer, pen and line style, so a piece cut from a line can be traced
    // back to its row by any of the three. The line is added unselected.
    void wall(int16_t n, float x1, float y1, float x2, float y2) {
        DrawingObject o;
        o.kind = Kind::Line, o.x1 = x1, o.y1 = y1, o.x2 = x2, o.y2 = y2;
        o.layer = n, o.colour = Colour::Pens[n], o.lineStyle = n;
        add(o, false);
    }
    // Takes the rows from the given one to the last whatever their status, and gives an empty list
    // when nothing was appended.
    std::vector<Segment> appended(int32_t from) const {
        std::vector<Segment> out;
        for (int32_t i = from; i <= rows(); ++i) out.push_back({row(i).x1, row(i).y1, row(i).x2, row(i).y2});
        return out;
    }
    // Holds every line since the recorded calls were last cleared, so a test clears them just
    // before the step it wants to look at.
    std::vector<Segment> drawn() const {
        std::vector<Segment> out;
        for (const SurfaceCall& c : pic.lines()) out.push_back({c.x1, c.y1, c.x2, c.y2});
        return out;
    }
};

} // namespace

TEST(IntersectionTrim, ThePreviewDrawsWhatTheClickAppends) {
    // The first click at (40, 30) finds the lines as rows 0 = y 0, 1 = y 100,
    // 2 = x 0, 3 = x 100 of the candidate.
    struct Case {
        const char* what;
        PointF at;
        // Follows from which strips hold the point. (50, 50) lies in both and gives 4, (-50, -50)
        // in neither and gives 0, (-200, 50) only between y 0 and 100 and gives 3, (50, 300) only
        // between x 0 and 100 and gives 1.
        int mode;
        // Listed in the order they are drawn, which is also the order of the new rows. The cross
        // cuts the stretch from 0 to 100 out of all four lines and leaves two pieces of each,
        // eight in all; the corner keeps one piece of each line; a tee keeps one line whole and
        // two pieces of the line parallel to it, and one piece of each of the others.
        std::vector<Segment> pieces;
        std::vector<int16_t> sources; // the wall line of each piece
    };
    const Case cases[] = {
        {"inside the crossing: an open cross",
         {50, 50},
         4,
         {{-500, 0, 0, 0},
          {0, -500, 0, 0},
          {-500, 100, 0, 100},
          {0, 500, 0, 100},
          {500, 0, 100, 0},
          {100, -500, 100, 0},
          {500, 100, 100, 100},
          {100, 500, 100, 100}},
         {1, 3, 2, 3, 1, 4, 2, 4}},
        {"in a corner region: an L whose outer corner faces the cursor",
         {-50, -50},
         0,
         {{500, 0, 0, 0}, {0, 500, 0, 0}, {500, 100, 100, 100}, {100, 500, 100, 100}},
         {1, 3, 2, 4}},
        {"in the horizontal wall beyond the vertical one: a tee",
         {-200, 50},
         3,
         {{500, 0, 100, 0}, {100, -500, 100, 0}, {500, 100, 100, 100}, {100, 500, 100, 100}, {0, -500, 0, 500}},
         {1, 4, 2, 4, 3}},
        {"in the vertical wall beyond the horizontal one: a tee",
         {50, 300},
         1,
         {{0, -500, 0, 0}, {-500, 0, 0, 0}, {100, -500, 100, 0}, {500, 0, 100, 0}, {-500, 100, 500, 100}},
         {3, 1, 4, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Walls w;
        AppState& s = w.s;
        w.command("editsintersectiontrim");
        EXPECT_EQ(s.cmd.stepPrompt, "(Click near intersection:)");
        w.pic.clear();
        // This click lies inside the crossing in every case, so the first preview is the open
        // cross whatever the case goes on to test.
        w.press(40, 30);
        EXPECT_EQ(s.cmd.step, 1);
        EXPECT_EQ(s.cmd.stepPrompt, "(Move cursor and click to trim:)");
        // The repaint leaves the four lines out; they show at once as the
        // click would cut them there, not only once the pointer moves.
        const auto& calls = w.pic.calls;
        const auto backing = std::find_if(calls.begin(), calls.end(),
                                          [](const SurfaceCall& k) { return k.kind == SurfaceCall::ToBacking; });
        ASSERT_NE(backing, calls.end());
        EXPECT_TRUE(std::none_of(calls.begin(), backing, [](const SurfaceCall& k) {
            return k.kind == SurfaceCall::Line;
        })) << "the four lines are left out of the picture";
        EXPECT_EQ(w.drawn(), cases[0].pieces) << "the pieces at the click, inside the crossing";
        // The click is 30 from y 0, 40 from x 0, 60 from x 100 and 70 from y 100. The nearest line
        // comes first with its parallel partner, then the crossing pair, again nearer line first.
        EXPECT_EQ(editMemory(s).intersectionTrim.trimLineIndex, (std::array<int32_t, 4>{1, 2, 3, 4}));
        EXPECT_EQ(editMemory(s).intersectionTrim.trimPairSpacing[0], 100);
        EXPECT_EQ(editMemory(s).intersectionTrim.trimPairSpacing[2], 100);
        EXPECT_EQ(w.countStatus(Status::Sel), 4);

        w.pic.clear();
        w.move(c.at.x, c.at.y);
        ASSERT_FALSE(w.pic.calls.empty());
        // The kept picture is put back before anything is drawn, so the pieces of the preview
        // before do not remain beside the new ones.
        EXPECT_EQ(w.pic.calls.front().kind, SurfaceCall::FromBacking);
        EXPECT_EQ(w.drawn(), c.pieces);
        for (const SurfaceCall& l : w.pic.lines()) EXPECT_EQ(l.style, PenStyle::Dot);
        EXPECT_EQ(trimJunction(s, c.at).mode, c.mode);
        // At x 100 the point is exactly on the line of row 4. Were the edge not counted as inside,
        // it would lie in neither strip and give a corner, mode 0.
        EXPECT_EQ(trimJunction(s, {100, -200}).mode, 1) << "a point on a line lies inside its pair's strip";
        EXPECT_EQ(w.rows(), 4) << "the preview appends nothing";

        // Read before the click, since the checks below count records and the group from here.
        const int32_t position = s.undo.undoPosition, group = s.undo.undoGroup;
        w.press(c.at.x, c.at.y);
        EXPECT_EQ(w.appended(5), c.pieces);
        for (size_t i = 0; i < c.sources.size(); ++i) {
            const DrawingObject& o = w.row(5 + static_cast<int32_t>(i));
            EXPECT_EQ(o.layer, c.sources[i]) << i;
            EXPECT_EQ(o.colour, Colour::Pens[c.sources[i]]) << i;
            EXPECT_EQ(o.lineStyle, c.sources[i]) << i;
            EXPECT_EQ(o.status, Status::On);
        }
        for (int16_t l : c.sources) EXPECT_EQ(s.layers.rows[static_cast<size_t>(l)].layerUsed, "Yes:") << l;
        const int32_t n = static_cast<int32_t>(c.pieces.size());
        // The new pieces are recorded first and the four old lines after them: 12 records for the
        // cross, 9 for a tee, 8 for the corner, all in one group.
        ASSERT_EQ(s.undo.undoPosition, position + n + 4);
        for (int32_t i = 0; i < n; ++i) EXPECT_EQ(w.record(position + i).objectIndex, 5 + i);
        for (int32_t i = 0; i < 4; ++i) {
            EXPECT_EQ(w.record(position + n + i).objectIndex, 1 + i);
            EXPECT_EQ(w.record(position + n + i).action, UndoAction::Out);
            EXPECT_EQ(w.row(1 + i).status, Status::Out);
        }
        EXPECT_EQ(w.record(position + n + 3).group, group);
        EXPECT_EQ(s.undo.undoGroup, group + 1);
        // The function stays active and goes back to its first step, ready for the next crossing.
        EXPECT_EQ(s.cmd.step, 0);
        EXPECT_EQ(s.cmd.currentFunction, "Intersection");
        EXPECT_EQ(s.cmd.stepPrompt, "(Click near intersection:)");

        // One undo shows the old lines again and marks the pieces Out; their rows stay in the
        // table.
        undo(s);
        for (int32_t i = 1; i <= 4; ++i) EXPECT_EQ(w.row(i).status, Status::On);
        EXPECT_EQ(w.row(5).status, Status::Out);
    }
}

// Checks that the preview and the new rows may differ in one way only: a piece too short to keep
// is left out of the rows.
TEST(IntersectionTrim, APieceTooShortToKeepIsDrawnButNotAppended) {
    Walls w;
    AppState& s = w.s;
    // The horizontal line at y 0 ends 0.008 beyond the vertical line x 0.
    s.objects[1].x2 = 0.008f;
    w.command("editsintersectiontrim");
    // The click has to be left of the vertical wall, because the shortened line ends at x 0.008
    // and a click at x 40 would have its foot beyond that end.
    w.press(-40, 30);
    ASSERT_EQ(s.cmd.step, 1);
    w.pic.clear();
    // Just outside both strips, so the corner is chosen. The line at y 0 then keeps its part from
    // its far end to x 0, which is only 0.008 long.
    w.move(-0.5f, -0.5f);
    const std::vector<Segment> drawn = w.drawn();
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[0], (Segment{0.008f, 0, 0, 0}));
    w.press(-0.5f, -0.5f);
    EXPECT_EQ(w.appended(5), (std::vector<Segment>(drawn.begin() + 1, drawn.end())));
    // The old line is retired although its only remaining piece was dropped, so nothing of it
    // stays visible.
    EXPECT_EQ(w.row(1).status, Status::Out);
}

// Whatever is not two crossing pairs of parallel lines: the message, step 0,
// nothing hidden, the rows and the ring as they were.
TEST(IntersectionTrim, LinesThatAreNotTwoCrossingPairsAreRefused) {
    struct Case {
        const char* what;
        void (*build)(Walls&);
        PointF click;
    };
    // Each case spoils one condition of the standard walls. At 0.04 radians the line runs from y
    // 120 to y 80 over 1000 units, just past what still pairs, as 0.03 does in the next test. The
    // line cut back to start at y 40 misses the foot of the click at y 30.
    const Case cases[] = {
        {"two single lines crossing",
         [](Walls& w) {
             // Row 3 is copied over row 2 before rows 3 and 4 become points, so exactly one
             // horizontal and one vertical line remain.
             w.s.objects[2] = w.s.objects[3];
             w.s.objects[3].kind = w.s.objects[4].kind = Kind::Point;
         },
         {30, 30}},
        {"three parallel lines and one across",
         [](Walls& w) { w.s.objects[3] = w.s.objects[2], w.s.objects[3].y1 = w.s.objects[3].y2 = 50; },
         {40, 30}},
        {"the two others not parallel to each other", [](Walls& w) { w.s.objects[4].x1 = 200; }, {40, 30}},
        {"a line at 0.04 radians to the nearest does not pair",
         [](Walls& w) { w.s.objects[2].y1 = 100 + 500 * 0.04f, w.s.objects[2].y2 = 100 - 500 * 0.04f; },
         {40, 30}},
        {"a line whose foot falls beyond its end",
         [](Walls& w) { w.s.objects[4].y1 = 40, w.s.objects[4].y2 = 500; },
         {40, 30}},
        {"a line of no length",
         [](Walls& w) { w.s.objects[4].x1 = w.s.objects[4].x2 = 60, w.s.objects[4].y1 = w.s.objects[4].y2 = 30; },
         {40, 30}},
        {"a hidden line", [](Walls& w) { w.s.objects[4].status = Status::Off; }, {40, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Walls w;
        AppState& s = w.s;
        c.build(w);
        w.command("editsintersectiontrim");
        // Copied after the command, so that only the click is judged. The six rows take in the one
        // before the walls and the one behind them, where a wrongly appended piece would show.
        const std::vector<DrawingObject> before(s.objects.rows.begin(), s.objects.rows.begin() + 6);
        const int32_t position = s.undo.undoPosition;
        w.press(c.click.x, c.click.y);
        EXPECT_EQ(s.ui.entry, NoValidObjectsMessage);
        EXPECT_EQ(s.cmd.step, 0);
        EXPECT_EQ(std::vector<DrawingObject>(s.objects.rows.begin(), s.objects.rows.begin() + 6), before);
        EXPECT_EQ(s.undo.undoPosition, position);
        w.pic.clear();
        w.move(50, 50);
        EXPECT_TRUE(w.pic.calls.empty()) << "no preview at step 0";
    }
}

TEST(IntersectionTrim, PairsInEitherDirectionAndAtSlightAngles) {
    Walls w;
    AppState& s = w.s;
    // The far horizontal line drawn the other way and turned by 0.03 radians
    // still pairs.
    DrawingObject& far = s.objects[2];
    far.x1 = 500, far.y1 = 100, far.x2 = -500, far.y2 = 100 - 1000 * std::tan(0.03f);
    w.command("editsintersectiontrim");
    w.press(40, 30);
    ASSERT_EQ(s.cmd.step, 1);
    EXPECT_EQ(editMemory(s).intersectionTrim.trimLineIndex, (std::array<int32_t, 4>{1, 2, 3, 4}));
    w.press(50, 30);
    // The slanted line makes the cut points uneven, so the test asks only that pieces were added,
    // that all four old lines were retired and that the numbers stay in bounds.
    EXPECT_GT(w.rows(), 4);
    EXPECT_EQ(w.countStatus(Status::Out), 4);
    EXPECT_TRUE(numbersOutOfBound(s).empty());
}

TEST(IntersectionTrim, BothLinesOfAPairBeyondTheViewsWidthLeaveRowZeroAndTwoNearer) {
    Walls w;
    AppState& s = w.s;
    w.command("editsintersectiontrim");
    // The lines are found while the view still has its normal width; only the choice of pieces
    // below sees the narrow one.
    w.press(40, 30);
    // A view narrower than the lines lie from the cursor.
    ScaleRect r = w.pic.scale();
    r.width = 10;
    w.pic.setScale(r);
    // The point is 250 and 150 from the horizontal lines and 300 and 400 from the vertical ones,
    // all more than the width of 10, so no line replaces the first of its pair. Candidates count
    // from 0, so 0 and 2 are rows 1 and 3.
    const TrimJunction j = trimJunction(s, {-300, 250});
    ASSERT_EQ(j.mode, 0);
    EXPECT_EQ(j.pieces[0].candidate, 0) << "not row 1, though it is nearer";
    EXPECT_EQ(j.pieces[1].candidate, 2);
}

TEST(IntersectionTrim, AStartNeedsFiveRowsAndDropsTheSelection) {
    Walls w;
    AppState& s = w.s;
    s.objects[1].status = Status::Sel;
    // A next index of 4 leaves only rows 1 to 3 in the table, one line too few. The refused start
    // must change neither the function nor the selection.
    s.objects.nextObjectIndex = 4;
    w.command("editsintersectiontrim");
    EXPECT_EQ(s.cmd.currentFunction, "Line");
    EXPECT_EQ(s.objects[1].status, Status::Sel);
    s.objects.nextObjectIndex = 5;
    w.command("editsintersectiontrim");
    EXPECT_EQ(s.cmd.currentFunction, "Intersection");
    // The function becomes its own base, which is why the cancel further down returns to it and
    // not to Line.
    EXPECT_EQ(s.cmd.baseFunction, "Intersection");
    EXPECT_EQ(s.objects[1].status, Status::On);

    // A cancel between the clicks shows the four lines again.
    w.press(40, 30);
    ASSERT_EQ(w.countStatus(Status::Sel), 4);
    w.esc();
    EXPECT_EQ(w.countStatus(Status::Sel), 0);
    EXPECT_EQ(s.cmd.currentFunction, "Intersection");
}

TEST(IntersectionTrim, AFullDrawingKeepsTheFourLines) {
    Walls w;
    AppState& s = w.s;
    w.command("editsintersectiontrim");
    w.press(40, 30);
    // Room for seven rows: the cross needs eight.
    for (int32_t i = 1; i <= 4; ++i) s.objects[ObjectTable::MaxObjects - 10 + i] = s.objects[i];
    s.objects.nextObjectIndex = ObjectTable::MaxObjects - 6;
    const int32_t position = s.undo.undoPosition;
    w.press(50, 50);
    // A click at (50, 50) asks for the eight pieces of the cross. The room is checked for all of
    // them together, so not even the seven that would fit are added and no record is written.
    EXPECT_EQ(s.objects.nextObjectIndex, ObjectTable::MaxObjects - 6);
    EXPECT_EQ(s.undo.undoPosition, position);
    // The lines were selected and hidden from the picture by the first click, so the refusal also
    // has to set them back to On.
    for (int32_t i = 1; i <= 4; ++i) EXPECT_EQ(w.row(i).status, Status::On);
    ASSERT_EQ(w.dialogs().messages.size(), 1u);
    EXPECT_EQ(w.dialogs().messages[0].text, DrawingFullMessage);
    EXPECT_EQ(s.cmd.step, 0);
}
