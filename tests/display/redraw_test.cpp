// The repaint: which rows are drawn, with which pen, in which order, how texts
// are placed, and what it leaves behind (backing image, pen, registers, view
// pushed once).
#include "display/redraw.h"
#include "display_fixture.h"

using namespace pel;
using namespace pel::test;

namespace {

// The helpers add rows through addRow and hand back a reference to the new row, so a test can
// change its status or further fields before it calls redrawAll. Rows are numbered from 1 in the
// order they are added, which is why tests can reach them as objects[2] or objects[3].
class Redraw : public DisplayTest {
protected:
    DrawingObject& line(float x1, float y1, float x2, float y2, int32_t colour = Colour::Green) {
        DrawingObject& o = addRow(Kind::Line, colour);
        o.x1 = x1, o.y1 = y1, o.x2 = x2, o.y2 = y2;
        return o;
    }
    // Mind the argument order: height comes before width. The height is kept in x2 and the width
    // in radius, fields that other kinds use for geometry.
    DrawingObject& text(float x, float y, float height, float width, const std::string& t = "Hi") {
        DrawingObject& o = addRow(Kind::Text, Colour::Yellow);
        o.x1 = x, o.y1 = y, o.x2 = height, o.radius = width;
        o.text = t;
        return o;
    }
    // Two segments through three points, with the text at a fifth point just beyond their end. x4
    // and y4 are not set here.
    DrawingObject& leaderRow(float x, float y) {
        DrawingObject& o = addRow(Kind::Leader, Colour::Red);
        o.x1 = x, o.y1 = y, o.x2 = x + 60, o.y2 = y - 80, o.x3 = x + 108, o.y3 = y - 80;
        o.x5 = x + 120, o.y5 = y - 90;
        o.arrowStyle = 1, o.arrowSize = 24, o.endAngle = 24;
        o.text = "NOTE";
        return o;
    }
};

} // namespace

TEST_F(Redraw, AnEmptyTableLeavesABlackCleanPictureThePreviewPenAndPushesTheFirstView) {
    // Zero makes the next repaint record the view. That repaint sets the flag to 1, so the second
    // one below leaves the write position alone.
    s.zoom.zoomViewRecorded = 0;
    pic.setForeColor(Colour::Red);
    pic.setDrawStyle(PenStyle::Solid);
    // A value to recognise: a repaint that used the work registers without putting them back would
    // fail the comparison with the copy.
    s.work.workX[1] = 5;
    const WorkRegisters registers = s.work;
    redrawAll(s);
    ASSERT_EQ(pic.calls.size(), 2u);
    EXPECT_EQ(pic.calls[0].kind, SurfaceCall::Cls);
    EXPECT_EQ(pic.calls[1].kind, SurfaceCall::ToBacking);
    EXPECT_EQ(pic.foreColor(), Colour::White);
    EXPECT_EQ(pic.drawStyle(), PenStyle::Dot);
    EXPECT_EQ(s.work, registers) << "a drawing function's registers survive a repaint";
    // The write position is the next free slot and the read position the view in force: after one
    // push, slot 0 holds the view 600 wide and writing goes on at 1.
    EXPECT_EQ(s.zoom.zoomWritePosition, 1);
    EXPECT_EQ(s.zoom.zoomReadPosition, 0);
    EXPECT_EQ(s.zoom.zoomWidth[0], 600);
    EXPECT_EQ(s.zoom.zoomViewRecorded, 1);
    EXPECT_EQ(s.settings.fontName, s.ui.settsFontName);
    redrawAll(s);
    EXPECT_EQ(s.zoom.zoomWritePosition, 1) << "later repaints push nothing";
}

TEST_F(Redraw, OnlyOnAndSelRowsOfDrawableKindsAreDrawnSelectedOnesWhiteAndDotted) {
    struct Case {
        Status status;
        int16_t kind;
        bool drawn;
    } cases[] = {{Status::On, Kind::Line, true},    {Status::Sel, Kind::Line, true},
                 {Status::Off, Kind::Line, false},  {Status::Out, Kind::Line, false},
                 {Status::None, Kind::Line, false}, // a status such as "On" reads as none of the four
                 {Status::On, 11, false},           {Status::On, Kind::DrawingHeader, false}};
    for (const Case& c : cases) {
        // Each case starts as the same dashed blue line, so what differs between the rows is
        // status and kind alone.
        DrawingObject& o = line(10, 10, 100, 10, Colour::Blue);
        o.status = c.status;
        o.kind = c.kind;
        o.lineStyle = 1;
    }
    redrawAll(s);
    const auto lines = pic.lines();
    // Two of the seven rows remain. The On row keeps its own blue and its lineStyle 1, while white
    // and dots replace both for the Sel row.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].colour, Colour::Blue);
    EXPECT_EQ(lines[0].style, PenStyle::Dash);
    EXPECT_EQ(lines[1].colour, Colour::White);
    EXPECT_EQ(lines[1].style, PenStyle::Dot);
}

TEST_F(Redraw, RowsAreDrawnInRowOrderAndTheSelectionIsLeftOutUnderTheMarker) {
    line(0, 0, 10, 0, Colour::Red);
    line(0, 0, 10, 0, Colour::Blue).status = Status::Sel;
    line(0, 0, 10, 0, Colour::Green);
    redrawAll(s);
    auto lines = pic.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].colour, Colour::Red);
    EXPECT_EQ(lines[1].colour, Colour::White);
    EXPECT_EQ(lines[2].colour, Colour::Green) << "later rows paint over earlier ones";
    // Calls pile up in the recording surface, so it is emptied before the second repaint is
    // counted.
    pic.clear();
    // Move draws the selection itself from its base point on.
    s.cmd.currentFunction = "Move";
    s.cmd.step = 1;
    redrawAll(s);
    lines = pic.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].colour, Colour::Green);
}

TEST_F(Redraw, CullingByKind) {
    line(-10, 50, 700, 50);                                  // left of the view to right of it: drawn
    line(10, -5, 200, -1);                                   // both ends above: not drawn
    // The circle is the third row. Its centre at -20 plus its radius of 20 puts the right side of
    // its box at exactly 0, and touching the edge counts as being in view.
    addRow(Kind::Circle).x1 = -20, s.objects[3].radius = 20; // box just reaches the left edge
    // The margin is the width of 25, not the height of 10: -20 + 25 = 5 reaches into the view,
    // while -30 + 25 = -5 does not.
    text(100, -20, 10, 25);                                  // above by less than its width: drawn
    text(100, -30, 10, 25, "Gone");                          // above by more: not drawn
    DrawingObject& inside = addRow(Kind::OrthoDimension);    // one of five points inside
    inside.x1 = inside.x2 = inside.x3 = inside.x4 = -100, inside.x5 = 10, inside.y5 = 10;
    inside.text = "D";
    DrawingObject& left = addRow(Kind::OrthoDimension);
    left.x1 = left.x2 = left.x3 = left.x4 = left.x5 = -100;
    left.text = "L";
    leaderRow(5000, 5000); // leaders are not culled: their text reaches the surface
    redrawAll(s);
    // This is the first row's line. The leader at 5000 passes the cull, but its line work lies
    // outside the view and leaves no line call; its text is still sent.
    EXPECT_EQ(pic.lines().size(), 1u);
    EXPECT_EQ(pic.of(SurfaceCall::Circle).size(), 1u);
    std::vector<std::string> texts;
    for (const SurfaceCall& c : pic.texts()) texts.push_back(c.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Hi", "D", "NOTE"}));
}

TEST_F(Redraw, WholeDrawingInViewSendsLinesAndCirclesStraightToTheSurface) {
    setView(0, 0, 1000, 100);
    line(-1000, 50, 500, 50);
    addRow(Kind::Circle).x1 = 500, s.objects[2].y1 = 50, s.objects[2].radius = 200;
    redrawAll(s);
    // The left end is cut from -1000 to -62.5, a sixteenth of the view's width of 1000 beyond the
    // edge. Just the first segment is compared, as the circle's chords are recorded as lines too.
    expectSegments({segments()[0]}, {{-62.5f, 50, 500, 50}});
    EXPECT_TRUE(pic.of(SurfaceCall::Circle).empty()) << "a large circle as chords";
    pic.clear();
    // Set by hand although both shapes still leave the view: the repaint goes by the flag without
    // checking the geometry, so the line arrives uncut from -1000.
    s.view.wholeDrawingInView = 1;
    redrawAll(s);
    const auto lines = pic.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].x1, -1000);
    EXPECT_EQ(pic.of(SurfaceCall::Circle).size(), 1u);
}

TEST_F(Redraw, TextIsPlacedInPixelsWithItsHeightAsTheFontSizeAndTheScaleRestored) {
    // Two drawing units to the pixel.
    setView(0, 0, 1200, 800);
    // At two units to the pixel, 201 and 101 become 100.5 and 50.5, which round to 100 and 50,
    // where rounding halves up would give 101 and 51. The height of 40 becomes a font size of 20.
    DrawingObject& t = text(201, 101, 40, 50, "Label");
    t.startAngle = 30;
    t.fontName = "Garamond";
    t.x3 = 1;
    redrawAll(s);
    const auto texts = pic.texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].x1, 100) << "100.5 rounds to even";
    EXPECT_EQ(texts[0].y1, 50);
    EXPECT_DOUBLE_EQ(texts[0].fontSize, 20);
    EXPECT_EQ(texts[0].fontName, "Garamond");
    EXPECT_DOUBLE_EQ(texts[0].a1, 30);
    EXPECT_EQ(texts[0].colour, Colour::Yellow);
    EXPECT_TRUE(texts[0].underline);
    EXPECT_EQ(texts[0].scale, (ScaleRect{0, 0, 600, 400})) << "drawn in pixel units";
    // The scale must be back in drawing units after a text, or the rows after it would be placed
    // as if their coordinates were pixels.
    EXPECT_EQ(pic.scale(), (ScaleRect{0, 0, 1200, 800}));
    EXPECT_FALSE(pic.fontUnderline());
}

TEST_F(Redraw, OnlyAnUnderlineValueOfExactlyOneUnderlines) {
    for (float u : {1.0f, 2.0f, 0.5f, 0.0f}) text(100, 100, 10, 20).x3 = u;
    DrawingObject& sel = text(100, 100, 10, 20);
    sel.status = Status::Sel;
    redrawAll(s);
    const auto texts = pic.texts();
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_TRUE(texts[0].underline);
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(texts[i].underline) << i;
    EXPECT_EQ(texts[4].colour, Colour::White) << "a selected text is white";
}

TEST_F(Redraw, DimensionsDrawSolidWithTheirTextAtTheStoredPositionAndAngle) {
    DrawingObject& a = addRow(Kind::AngularDimension, Colour::Purple);
    a.x1 = 100, a.y1 = 300, a.x2 = 300, a.y2 = 300, a.x3 = 100, a.y3 = 100, a.x4 = 200, a.y4 = 300;
    a.x5 = 220, a.y5 = 200, a.radius = 100, a.startAngle = 0, a.endAngle = 1.5707963;
    // For this kind arrowSize carries the text height, checked as font size 30 below. startAngle
    // is taken by the arc, so the text's turn sits in textAngle; the radial row has no arc and
    // keeps its text's turn in startAngle.
    a.lineStyle = 2, a.arrowStyle = 24, a.arrowSize = 30, a.textAngle = 45, a.startAngle = 0;
    a.text = "90.000";
    DrawingObject& r = addRow(Kind::RadialDimension, Colour::Aqua);
    r.x1 = 300, r.y1 = 200, r.x2 = 400, r.y2 = 200, r.x3 = 450, r.y3 = 200, r.x4 = 350, r.y4 = 200;
    r.x5 = 460, r.y5 = 190, r.arrowStyle = 1, r.arrowSize = 12, r.startAngle = 10;
    r.lineStyle = 4; // not a pen style for dimensions
    r.text = "R50";
    redrawAll(s);
    for (const SurfaceCall& c : pic.lines()) EXPECT_EQ(c.style, PenStyle::Solid);
    const auto arcs = pic.of(SurfaceCall::Arc);
    ASSERT_EQ(arcs.size(), 1u) << "the angular dimension's arc";
    EXPECT_EQ(arcs[0].x2, 100);
    const auto texts = pic.texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_DOUBLE_EQ(texts[0].a1, 45) << "angular dimensions use textAngle";
    EXPECT_FLOAT_EQ(static_cast<float>(texts[0].fontSize), 30);
    EXPECT_EQ(texts[0].x1, 220);
    EXPECT_EQ(texts[0].colour, Colour::Purple);
    EXPECT_DOUBLE_EQ(texts[1].a1, 10);
    const auto lines = pic.lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const SurfaceCall& c) {
        // With the centre at x = 300, the line sought starts 12 to the right of it and ends at the
        // stored x4 of 350.
        return c.x1 == 312 && c.x2 == 350 && c.y2 == 200;
    })) << "the radial arrow reaches the stored tip, 50 from the centre";
}

TEST_F(Redraw, TextEditLeavesOutTheEditedTextAndTheEditedDimensionsText) {
    text(100, 100, 10, 20, "kept");
    text(100, 150, 10, 20, "edited");
    DrawingObject& l = leaderRow(100, 300);
    l.text = "leader";
    s.cmd.currentFunction = "Text Edit";
    s.cmd.pickedIndex = 2;
    redrawAll(s);
    ASSERT_EQ(pic.texts().size(), 2u);
    EXPECT_EQ(pic.texts()[0].text, "kept");
    pic.clear();
    s.cmd.pickedIndex = 3;
    redrawAll(s);
    // The other two rows are texts, so these five lines all belong to the leader.
    EXPECT_EQ(pic.lines().size(), 5u) << "the leader's line work stays";
    ASSERT_EQ(pic.texts().size(), 2u);
    EXPECT_EQ(pic.texts()[1].text, "edited");
    pic.clear();
    // pickedIndex is still 3 here. Outside Text Edit it hides nothing, so all three texts return.
    s.cmd.currentFunction = "Line";
    redrawAll(s);
    EXPECT_EQ(pic.texts().size(), 3u);
}

TEST_F(Redraw, PointsAndTextsTakeOnlyTheColourNotTheStyle) {
    pic.setDrawStyle(PenStyle::DashDot);
    DrawingObject& p = addRow(Kind::Point, Colour::Brown);
    p.x1 = 7, p.y1 = 8, p.lineStyle = 3;
    redrawAll(s);
    // A recorded call holds the pen in force when it was sent, not the white dotted one that the
    // repaint leaves behind at its end.
    const auto pts = pic.of(SurfaceCall::Point);
    ASSERT_EQ(pts.size(), 1u);
    EXPECT_EQ(pts[0].colour, Colour::Brown);
    EXPECT_EQ(pts[0].style, PenStyle::DashDot) << "the pen style left from before";
}
