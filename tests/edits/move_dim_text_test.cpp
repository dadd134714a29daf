// Move Dimension Text: the pick by text point, the slide of the preview, the
// copy the second click commits, and the clicks that find nothing to move.
#include "core/undo.h"
#include "edit_fixture.h"
#include "edits/function_memory.h"
#include "support/finite_state.h"

using namespace pel;
using namespace pel::test;

namespace {

// An "on" ortho dimension: its line from (x4, y4) to (x3, y3), its text point.
DrawingObject dimension(PointF first, PointF second, PointF text, Status status = Status::On) {
    // The measured points lie 40 below the dimension line. Colour, layer, style and sizes are
    // given distinct values so that comparing a whole row shows any field the commit loses or
    // changes.
    DrawingObject o;
    o.kind = Kind::OrthoDimension;
    o.x1 = first.x, o.y1 = first.y + 40, o.x2 = second.x, o.y2 = second.y + 40;
    o.x3 = second.x, o.y3 = second.y, o.x4 = first.x, o.y4 = first.y;
    o.x5 = text.x, o.y5 = text.y;
    o.arrowStyle = 2, o.arrowSize = 48, o.endAngle = 48, o.startAngle = 0;
    o.radius = 0, o.textAngle = 0;
    o.text = "8 3/8\"", o.fontName = "Arial";
    o.colour = Colour::Purple, o.layer = 4, o.lineStyle = 2;
    o.status = status;
    return o;
}

struct MoveText : Edit {
    // The row is added unselected and its status written afterwards, which lets a test place rows
    // that are Off or Sel as well as On.
    int32_t put(const DrawingObject& o) {
        const int32_t row = add(o, false);
        s.objects[row].status = o.status;
        return row;
    }
    void start() { command("dim11"); }
};

} // namespace

TEST(MoveDimText, PicksTheNearestOrthoDimensionThatIsOnByItsTextPoint) {
    MoveText m;
    AppState& s = m.s;
    // Rows 1 to 4 have their text exactly at the first click, nearer than any row that may be
    // picked, so they are passed over by status or kind and not by distance.
    m.put(dimension({0, 0}, {200, 0}, {0, 0}, Status::Sel)); // 1: selected
    m.put(dimension({0, 0}, {200, 0}, {0, 0}, Status::Off)); // 2: on a hidden layer
    DrawingObject radial = dimension({0, 0}, {200, 0}, {0, 0});
    radial.kind = Kind::RadialDimension;
    m.put(radial); // 3
    radial.kind = Kind::Leader;
    m.put(radial);                                 // 4
    m.put(dimension({0, 0}, {200, 0}, {100, 0}));  // 5
    m.put(dimension({0, 0}, {200, 0}, {-100, 0})); // 6: as far as 5 from the origin
    m.put(dimension({0, 0}, {200, 0}, {500, 0}));  // 7
    struct Case {
        PointF click;
        int32_t picked;
    };
    // At the origin rows 5 and 6 are both 100 away and the earlier row wins. At (-60, 0) row 6 is
    // 40 away against 160, and at (450, 30) row 7 is about 58 away. The last click is 19500 from
    // the nearest text, out of reach, and must overwrite the old index with -1.
    const Case cases[] = {{{0, 0}, 5}, {{-60, 0}, 6}, {{450, 30}, 7}, {{20000, 0}, -1}};
    for (const Case& c : cases) {
        s.cmd.pickedIndex = 3; // left by an earlier snap
        m.start();
        EXPECT_EQ(s.cmd.stepPrompt, "(Click near text:)");
        m.press(c.click.x, c.click.y);
        EXPECT_EQ(s.cmd.pickedIndex, c.picked) << c.click.x;
        EXPECT_EQ(s.cmd.step, c.picked < 0 ? 0 : 1) << c.click.x;
        m.esc();
    }
}

TEST(MoveDimText, APressThatPicksNothingDrawsAndCommitsNothing) {
    MoveText m;
    AppState& s = m.s;
    m.line(0, 0, 100, 0, false);
    m.put(dimension({0, 0}, {200, 0}, {20000, 0})); // beyond the pick's reach
    // A valid row that is no dimension: if the miss left this index standing, the next move or
    // press could act on the line.
    s.cmd.pickedIndex = 1;
    m.start();
    const int32_t rows = m.rows(), position = s.undo.undoPosition;
    m.press(0, 0);
    EXPECT_EQ(s.cmd.step, 0);
    EXPECT_EQ(s.cmd.stepPrompt, "(Click near text:)");
    m.pic.clear();
    m.move(50, 50);
    EXPECT_TRUE(m.pic.calls.empty());
    // After a miss the function still waits for its first click, so these two presses are two more
    // picks that fail, not a pick and a commit.
    m.press(10, 10);
    m.press(60, 60);
    EXPECT_EQ(m.rows(), rows);
    EXPECT_EQ(s.undo.undoPosition, position);
    EXPECT_EQ(s.cmd.currentFunction, "Move Dimension Text");
}

TEST(MoveDimText, TheTextSlidesAlongItsLineByTheCursorsDistance) {
    struct Case {
        const char* what;
        PointF cursor, text;
    };
    // The text moves along the direction of the dimension line by the straight distance from its
    // text point to the cursor. From (100, 50) to (130, 90) is √(30² + 40²) = 50, so x becomes
    // 150. A cursor straight across, 30 away, sends it toward the first end, to x = 70.
    const Case cases[] = {
        {"straight across the line", {100, 80}, {70, 50}},
        {"toward the second end", {130, 90}, {150, 50}},
        {"on the text point", {100, 50}, {100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MoveText m;
        AppState& s = m.s;
        m.put(dimension({0, 80}, {200, 80}, {100, 50}));
        m.start();
        m.press(100, 51);
        EXPECT_EQ(s.cmd.stepPrompt, "(Enter new text location:)");
        m.pic.clear();
        m.move(c.cursor.x, c.cursor.y);
        expectNear(editMemory(s).moveDimText.text.x, editMemory(s).moveDimText.text.y, c.text.x, c.text.y,
                   "text point");
        ASSERT_FALSE(m.pic.calls.empty());
        // The backing must be restored before the text is drawn, or the previous preview would
        // stay on the picture.
        EXPECT_EQ(m.pic.calls.front().kind, SurfaceCall::FromBacking);
        const auto texts = m.pic.texts();
        ASSERT_EQ(texts.size(), 1u) << "the text alone";
        EXPECT_TRUE(m.pic.lines().empty());
        EXPECT_EQ(texts[0].text, "8 3/8\"");
        EXPECT_EQ(texts[0].colour, Colour::White);
        EXPECT_EQ(texts[0].fontName, "Arial");
        EXPECT_FALSE(texts[0].underline);
        EXPECT_EQ(s.platform.pic1->drawStyle(), PenStyle::Dot);
    }
}

TEST(MoveDimText, TheCommitCopiesTheDimensionWithItsNewTextPointInOneUndoStep) {
    MoveText m;
    AppState& s = m.s;
    const DrawingObject src = dimension({0, 80}, {200, 80}, {100, 50});
    const int32_t picked = m.put(src);
    s.settings.arrowSize = 24; // changed since the dimension was made
    m.start();
    const int32_t position = s.undo.undoPosition, group = s.undo.undoGroup;
    m.press(100, 50.5f);
    m.move(130, 90);
    s.cmd.pickedIndex = 77; // a snap on the second press may rewrite it
    // This press is 1 unit from the last move and would slide the text by about 50.6, so an x5 of
    // exactly 150 shows that the preview's point was used.
    m.press(131, 90);
    ASSERT_EQ(m.rows(), 2);
    DrawingObject expected = src;
    expected.x5 = 150, expected.y5 = 50; // the last preview's point, not the press
    // The copy takes the present setting here, 24 for the old 48, while its arrowSize field keeps
    // 48 from the source.
    expected.endAngle = 24;
    expected.lineStyle = 0;
    EXPECT_EQ(m.row(2), expected);
    EXPECT_EQ(m.row(picked).status, Status::Out);
    ASSERT_EQ(s.undo.undoPosition, position + 2);
    // The copy's On comes first and the source's Out second, both in one group, so a single undo
    // brings the source back and removes the copy.
    EXPECT_TRUE(m.record(position).objectIndex == 2 && m.record(position).action == UndoAction::On);
    EXPECT_TRUE(m.record(position + 1).objectIndex == picked && m.record(position + 1).action == UndoAction::Out);
    EXPECT_EQ(m.record(position + 1).group, group);
    EXPECT_EQ(s.undo.undoGroup, group + 1);
    EXPECT_EQ(s.cmd.step, 0);
    EXPECT_EQ(s.cmd.currentFunction, s.cmd.baseFunction);

    undo(s);
    EXPECT_EQ(m.row(picked).status, Status::On);
    EXPECT_EQ(m.row(2).status, Status::Out);
}

TEST(MoveDimText, WithoutAPreviewOrADirectionTheTextGoesWhereThePreviewWouldPutIt) {
    struct Case {
        const char* what;
        PointF second; // the first end is (0, 80)
        PointF press, text;
    };
    const Case cases[] = {
        {"no mouse move between the presses", {200, 80}, {130, 90}, {150, 50}},
        {"a dimension line of no length", {0, 80}, {130, 90}, {100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MoveText m;
        m.put(dimension({0, 80}, c.second, {100, 50}));
        m.start();
        m.press(100, 50.5f);
        // Huge values in the work registers would reach the copy's text point if the commit read
        // them instead of working the point out from the press.
        m.s.work.workX[1] = m.s.work.workY[1] = 1.0e30f; // left by another routine
        m.press(c.press.x, c.press.y);
        ASSERT_EQ(m.rows(), 2);
        expectNear(m.row(2).x5, m.row(2).y5, c.text.x, c.text.y, "text point");
        // Cleared again so that the check for numbers out of bound reports what the commit stored
        // and not the values planted above.
        m.s.work.workX[1] = m.s.work.workY[1] = 0;
        EXPECT_TRUE(numbersOutOfBound(m.s).empty());
    }
}

TEST(MoveDimText, ATextThatWouldSlideBeyondTheDrawingsLimitsStaysWhereItIs) {
    MoveText m;
    AppState& s = m.s;
    // The coordinates are large but within bounds. The cursor is then put 1.8e9 away, so a slide
    // by that distance would carry x past the limit although both points are valid themselves.
    m.put(dimension({-100, 9.0e8f}, {100, 9.0e8f}, {0, 9.0e8f}));
    m.start();
    m.press(0, 9.0e8f);
    // Straight across, far off: the text would go 1.8e9 along its line.
    m.move(0, -9.0e8f);
    EXPECT_TRUE(numbersOutOfBound(s).empty());
    expectNear(editMemory(s).moveDimText.text.x, editMemory(s).moveDimText.text.y, 0, 9.0e8f,
               "the preview shows it in place");
    m.press(0, -9.0e8f);
    ASSERT_EQ(m.rows(), 2);
    expectNear(m.row(2).x5, m.row(2).y5, 0, 9.0e8f, "committed in place");
    EXPECT_TRUE(numbersOutOfBound(s).empty());
}

TEST(MoveDimText, AFullDrawingTakesNoCopyAndTheFunctionEnds) {
    MoveText m;
    AppState& s = m.s;
    // Adding the dimension uses the last row and leaves the counter at MaxObjects + 1. With no row
    // for the copy, the source must stay On with no undo record, or the dimension would vanish
    // from the drawing.
    s.objects.nextObjectIndex = ObjectTable::MaxObjects;
    const int32_t picked = m.put(dimension({0, 80}, {200, 80}, {100, 50}));
    m.start();
    const int32_t position = s.undo.undoPosition;
    m.press(100, 50);
    m.move(130, 90);
    m.press(130, 90);
    EXPECT_EQ(s.objects.nextObjectIndex, ObjectTable::MaxObjects + 1);
    EXPECT_EQ(s.undo.undoPosition, position);
    EXPECT_EQ(m.row(picked).status, Status::On);
    ASSERT_EQ(m.dialogs().messages.size(), 1u);
    EXPECT_EQ(m.dialogs().messages[0].text, DrawingFullMessage);
    EXPECT_EQ(s.cmd.step, 0);
    EXPECT_EQ(s.cmd.currentFunction, s.cmd.baseFunction);
}
