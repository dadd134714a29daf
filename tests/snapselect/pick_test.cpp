// Picking the object nearest a click: candidates by kind, the tie rules, the
// writes at the moment of taking, what each caller relies on, the toggle of
// hatch runs, and the pass-over of far rows against a full search.
#include "snap_fixture.h"

#include "display/primitives.h"
#include "snapselect/pick.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

using namespace pel;
using namespace pel::test;

namespace {

// Draws a few objects into the shared state, sets a click, runs the pick and reads the outcome
// back from that state. Tests of the search alone call pickSearch and look at pickedIndex,
// bestPickDistance, the cursor and the x5, y5 of the rows. Tests of the whole action go through
// pickAt or a simulated press, and also look at row status, the step and the repaint. Which kinds
// may be picked, and what a pick changes, depends on cmd.currentFunction, so it has to be set
// before the click. Objects are numbered from row 1, and a pick that finds nothing leaves
// pickedIndex at -1.
class Pick : public SnapTest {
public:
    // Fills the row by hand and returns its number. The angle of a text is given in degrees,
    // unlike the radians used for arcs, and x2 carries 20, the same size that the width test hands
    // to measureTextWidth.
    int32_t text(float x, float y, const std::string& str, double degrees = 0) {
        DrawingObject& o = add(Kind::Text);
        o.x1 = x, o.y1 = y, o.x2 = 20, o.text = str, o.fontName = "Arial", o.startAngle = degrees;
        return lastRow();
    }
    // Runs the whole pick, with its toggling, at a place in drawing units. It leaves cmd.step and
    // cmd.currentFunction as the test set them, so a changed step afterwards comes from pickObject
    // itself.
    void pickAt(float x, float y) {
        s.cmd.clickX = x, s.cmd.clickY = y;
        pickObject(s);
    }
    Status status(int32_t row) const { return s.objects[row].status; }
};

// Draws each case into an emptied table, so the object expected is row 1 or nothing. When nothing
// is found the distance must still read Aperture, the value the search starts from.
TEST_F(Pick, EachKindOffersItsCandidates) {
    struct Case {
        const char* what;
        // Takes the fixture as an argument, because the lambdas are built in the table and run
        // later, once the rows of the case before have been dropped.
        std::function<void(Pick&)> draw;
        PointF click;
        int32_t row;    // -1: nothing
        float distance; // of the object picked
    };
    // Angles turn towards smaller y: the arc from 0 to HalfPi about (500, 500) ends at (500, 400),
    // 10 from a click at (500, 390). The ellipse has a first half axis of 200 and a ratio of 0.5,
    // so its second axis ends at (700, 400), 10 from the click at (700, 390). Text turned by 90
    // degrees runs up from (100, 800), which puts (130, 760) 30 to the side of it.
    const Case cases[] = {
        {"line: the foot", [](Pick& p) { p.line(0, 0, 200, 0); }, {50, 30}, 1, 30},
        {"line: beyond its end, near the end", [](Pick& p) { p.line(0, 0, 200, 0); }, {230, 0}, -1, Aperture},
        {"line of no length: its start", [](Pick& p) { p.line(10, 10, 10, 10); }, {10, 40}, 1, 30},
        {"circle: radially", [](Pick& p) { p.circle(500, 500, 100); }, {500, 380}, 1, 20},
        {"circle: on its centre", [](Pick& p) { p.circle(500, 500, 100); }, {500, 500}, 1, 0},
        {"arc: at the end of its sweep", [](Pick& p) { p.arc(500, 500, 100, 0, HalfPi); }, {500, 390}, 1, 10},
        {"arc: in its missing part", [](Pick& p) { p.arc(500, 500, 100, 0, HalfPi); }, {390, 500}, -1, Aperture},
        {"arc of equal angles: all round", [](Pick& p) { p.arc(500, 500, 100, 1, 1); }, {390, 500}, 1, 10},
        {"arc: on its centre", [](Pick& p) { p.arc(500, 500, 100, 0, HalfPi); }, {500, 500}, 1, 0},
        {"ellipse: a ten-degree point", [](Pick& p) { p.ellipse(700, 500, 900, 500, 0.5f); }, {905, 500}, 1, 5},
        {"ellipse: the end of the second axis",
         [](Pick& p) { p.ellipse(700, 500, 900, 500, 0.5f); },
         {700, 390},
         1,
         10},
        {"point", [](Pick& p) { p.point(300, 300); }, {300, 340}, 1, 40},
        {"text: along its base line", [](Pick& p) { p.text(100, 800, "ABCDE"); }, {150, 830}, 1, 30},
        {"text: beyond its measured width", [](Pick& p) { p.text(100, 800, "ABCDE"); }, {200, 830}, -1, Aperture},
        {"turned text: along its base line", [](Pick& p) { p.text(100, 800, "ABCDE", 90); }, {130, 760}, 1, 30},
        {"ortho dimension: its text",
         [](Pick& p) {
             // The click at (150, -30) is 10 from the text position in x5, y5 and 30 from the
             // dimension line at y = 0, so a distance of 10 can only come from the text.
             DrawingObject& o = p.add(Kind::OrthoDimension);
             o.x3 = 0, o.y3 = 0, o.x4 = 300, o.y4 = 0, o.x5 = 150, o.y5 = -40;
         },
         {150, -30},
         1,
         10},
        {"ortho dimension: its dimension line",
         [](Pick& p) {
             // With the same dimension, the click at (250, 20) has its foot at (250, 0), 20 away,
             // while the text position is more than 100 away.
             DrawingObject& o = p.add(Kind::OrthoDimension);
             o.x3 = 0, o.y3 = 0, o.x4 = 300, o.y4 = 0, o.x5 = 150, o.y5 = -40;
         },
         {250, 20},
         1,
         20},
        {"radial dimension: centre to elbow",
         [](Pick& p) {
             // The segment runs from (0, 0) to (0, 300), so the click at (25, 100) has its foot at
             // (0, 100). The text position is put at (500, 500) to keep it out of the contest.
             DrawingObject& o = p.add(Kind::RadialDimension);
             o.x1 = 0, o.y1 = 0, o.x2 = 0, o.y2 = 300, o.x5 = 500, o.y5 = 500;
         },
         {25, 100},
         1,
         25},
        {"leader: its elbow",
         [](Pick& p) {
             // The click lies 10 past the end of the segment, where a line offers no foot, so the
             // elbow must be a candidate of its own.
             DrawingObject& o = p.add(Kind::Leader);
             o.x1 = 0, o.y1 = 0, o.x2 = 300, o.y2 = 0;
         },
         {310, 0},
         1,
         10},
        {"angular dimension: its arc",
         [](Pick& p) {
             // The click is 115 from the centre and the radius is 100, which leaves 15. Placing
             // x5, y5 at the origin keeps the text position from being the nearer candidate.
             DrawingObject& o = p.add(Kind::AngularDimension);
             o.x1 = 500, o.y1 = 500, o.radius = 100, o.startAngle = 0, o.endAngle = HalfPi, o.x5 = 0, o.y5 = 0;
         },
         {500, 385},
         1,
         15},
        {"angular dimension of no sweep: not by its arc",
         [](Pick& p) {
             // Equal angles make a full circle for an arc but no arc at all for this kind. Read as
             // a full circle, it would be found here at a distance of 15.
             DrawingObject& o = p.add(Kind::AngularDimension);
             o.x1 = 500, o.y1 = 500, o.radius = 100, o.startAngle = 1, o.endAngle = 1, o.x5 = 0, o.y5 = 0;
         },
         {385, 500},
         -1,
         Aperture},
        {"hidden and deleted rows never",
         [](Pick& p) {
             // Both lines pass 10 from the click and would be picked if their status were not
             // looked at.
             p.line(0, 0, 200, 0, Status::Off);
             p.line(0, 0, 200, 0, Status::Out);
         },
         {50, 10},
         -1,
         Aperture},
        {"a selected row", [](Pick& p) { p.line(0, 0, 200, 0, Status::Sel); }, {50, 10}, 1, 10},
        {"a candidate at exactly the aperture", [](Pick& p) { p.point(0, 0); }, {0, Aperture}, 1, Aperture},
        {"header and layer-name rows never",
         [](Pick& p) {
             // The coordinates lie at or near the click, so only the kind of these rows can keep
             // them from being picked.
             p.add(Kind::LayerName).x1 = 3;
             p.add(Kind::AssociateTemplateFirst).x1 = 0;
         },
         {0, 0},
         -1,
         Aperture},
    };
    for (const Case& c : cases) {
        // Moving the next free index back to 1 empties the table for the next case. Without it the
        // rows of earlier cases would stay candidates and the row numbers expected would be wrong.
        s.objects.nextObjectIndex = 1;
        c.draw(*this);
        // Set before the search because the function decides which kinds are candidates; this one
        // lets every kind in the table compete.
        s.cmd.currentFunction = "Object Select";
        s.cmd.clickX = c.click.x, s.cmd.clickY = c.click.y;
        pickSearch(s);
        EXPECT_EQ(s.cmd.pickedIndex, c.row) << c.what;
        // A tolerance is needed because several distances pass through roots, angles or measured
        // text.
        EXPECT_NEAR(s.cmd.bestPickDistance, c.distance, 1e-3) << c.what;
    }
}

// Asks for the width with the same font, size and string as the row, then clicks at the very end
// of it and one unit further on. A search that measured in another way would miss one of the two.
TEST_F(Pick, TheTextsWidthComesFromTheOneMeasurer) {
    const int32_t row = text(100, 800, "ABCDE");
    const float w = measureTextWidth(s, "Arial", 20, "ABCDE");
    // Ends the test if the measurer gives too little width, since the clicks below are placed by
    // it.
    ASSERT_GT(w, 50);
    // Straight below the far end, so the foot is the last point of the base line and the distance
    // is the plain drop from 800 to 880.
    s.cmd.clickX = 100 + w, s.cmd.clickY = 880;
    pickSearch(s);
    EXPECT_EQ(s.cmd.pickedIndex, row) << "its far end is on the base line";
    EXPECT_NEAR(s.cmd.bestPickDistance, 80, 1e-3);
    // One unit further, the foot falls outside the base line, and the end itself is not offered
    // instead.
    s.cmd.clickX = 100 + w + 1;
    pickSearch(s);
    EXPECT_EQ(s.cmd.pickedIndex, -1);
}

// For lines an equal distance replaces the candidate held so far, so the later row wins. Points of
// an ellipse must be strictly nearer, so the earlier row stays.
TEST_F(Pick, TiesGoToTheLaterCandidateExceptBetweenEllipsePoints) {
    line(0, 100, 200, 100);
    // The click at y = 120 is 20 from both lines.
    const int32_t later = line(0, 140, 200, 140);
    s.cmd.clickX = 100, s.cmd.clickY = 120;
    pickSearch(s);
    EXPECT_EQ(s.cmd.pickedIndex, later);

    s.objects.nextObjectIndex = 1;
    // The first ellipse ends at x = 400 and the second begins at x = 420, so the click at 410 is
    // exactly 10 from both. The cursor below shows whose point was taken.
    const int32_t earlier = ellipse(300, 300, 400, 300, 0.5f);
    ellipse(520, 300, 420, 300, 0.5f);
    s.cmd.clickX = 410, s.cmd.clickY = 300;
    pickSearch(s);
    EXPECT_EQ(s.cmd.pickedIndex, earlier);
    EXPECT_EQ(s.cmd.bestPickDistance, 10);
    EXPECT_EQ(cursor(), (PointF{400, 300}));
}

// The rows are drawn in an order in which each is nearer than the one before. For the click at
// (50, 30) the line is 30 away, the circle 70 - 60 = 10 and the point 5, so all three are taken in
// turn and the last one stays.
TEST_F(Pick, PickPointsAreWrittenWhenTakenAndStayWhenBeaten) {
    const int32_t l = line(0, 0, 200, 0);
    const int32_t c = circle(50, 100, 60);
    const int32_t p = point(50, 25);
    // A place that no candidate can yield, so any write to the cursor shows.
    s.cmd.cursorX = -7, s.cmd.cursorY = -7;
    s.cmd.clickX = 50, s.cmd.clickY = 30;
    pickSearch(s);
    EXPECT_EQ(s.cmd.pickedIndex, p);
    EXPECT_EQ(s.cmd.bestPickDistance, 5);
    // The line keeps its foot in x5, y5 although two later rows beat it; nothing is undone.
    EXPECT_EQ((PointF{s.objects[l].x5, s.objects[l].y5}), (PointF{50, 0}));
    EXPECT_EQ((PointF{s.objects[c].x5, s.objects[c].y5}), (PointF{50, 40})) << "taken after the line, then beaten";
    EXPECT_EQ(cursor(), (PointF{50, 40})) << "the last line, circle or arc taken";
}

// Goes through the command and the mouse press instead of calling the pick directly, so the step
// raised by the click and the repaint are covered too.
TEST_F(Pick, ObjectSelectTogglesResetsTheStepAndRepaints) {
    const int32_t l = line(100, 100, 400, 100);
    t.command("funkos");
    // Drops what starting the command drew, so that a Cls found later belongs to the click.
    t.pic.clear();
    t.press(250, 120);
    EXPECT_EQ(status(l), Status::Sel);
    // The click raised the step and the pick set it back to 0, which leaves the command ready for
    // the next object.
    EXPECT_EQ(s.cmd.step, 0);
    EXPECT_EQ(s.cmd.pickedIndex, l);
    EXPECT_EQ((PointF{s.objects[l].x5, s.objects[l].y5}), (PointF{250, 100}));
    ASSERT_TRUE(t.pic.has(SurfaceCall::Cls)) << "repainted";
    EXPECT_EQ(t.pic.lines().back().colour, Colour::White);
    EXPECT_EQ(t.pic.lines().back().style, PenStyle::Dot);

    // A second click on the same line deselects it and overwrites its pick point with the new
    // foot.
    t.press(300, 90);
    EXPECT_EQ(status(l), Status::On);
    EXPECT_EQ((PointF{s.objects[l].x5, s.objects[l].y5}), (PointF{300, 100}));

    t.pic.clear();
    // Far from the line. The index and distance are still rewritten, so a caller cannot mistake
    // the earlier pick for a new one.
    t.press(900, 900);
    EXPECT_EQ(s.cmd.pickedIndex, -1);
    EXPECT_EQ(s.cmd.bestPickDistance, Aperture);
    EXPECT_EQ(s.cmd.step, 1) << "nothing picked: the step stays raised by the click";
    EXPECT_FALSE(t.pic.has(SurfaceCall::Cls));
}

// The line passes at y = 100 and the top of the circle is at y = 110. The same few clicks
// therefore give different rows depending on the function that asks.
TEST_F(Pick, WhatEachOtherCallerRelinesOn) {
    const int32_t l = line(0, 100, 400, 100);
    const int32_t c = circle(200, 200, 90);
    const int32_t tx = text(600, 100, "Note");

    // Tangent Line: only circles and arcs; the toggle; the step kept.
    s.cmd.currentFunction = "Tangent Line";
    // A value other than 0, so that a reset of the step would show.
    s.cmd.step = 1;
    // The click is 5 from both the line and the circle.
    pickAt(200, 105);
    EXPECT_EQ(s.cmd.pickedIndex, c);
    EXPECT_EQ(status(c), Status::Sel);
    EXPECT_EQ((PointF{s.objects[c].x5, s.objects[c].y5}), (PointF{200, 110}));
    EXPECT_EQ(s.cmd.step, 1);
    pickAt(200, 105);
    EXPECT_EQ(status(c), Status::On) << "a second click deselects";
    // Now the line is 3 away and the circle 7, so only the limit on kinds can explain a pick of
    // the circle.
    pickAt(200, 103);
    EXPECT_EQ(s.cmd.pickedIndex, c) << "the line is nearer, but a tangent touches only a circle or an arc";
    EXPECT_EQ(status(l), Status::On);
    // Deselects the circle again, so the next part starts with every row on.
    pickAt(200, 103);

    // Radial Dimension: the index only.
    s.cmd.currentFunction = "Radial Dimension";
    s.cmd.step = 1;
    // Clears the repaints of the tangent clicks, which would otherwise make the check for no Cls
    // fail.
    t.pic.clear();
    pickAt(200, 103);
    EXPECT_EQ(s.cmd.pickedIndex, l) << "the nearer line; the caller rejects it";
    EXPECT_EQ(status(l), Status::On);
    EXPECT_EQ(s.cmd.step, 1);
    EXPECT_FALSE(t.pic.has(SurfaceCall::Cls));

    // Text Edit: kinds from text on.
    s.cmd.currentFunction = "Text Edit";
    s.cmd.step = 0;
    pickAt(600, 140);
    EXPECT_EQ(s.cmd.pickedIndex, tx);
    EXPECT_EQ(status(tx), Status::Sel);
    // The line and the circle are 5 away but their kinds are not allowed here, and the text is too
    // far off.
    pickAt(200, 105);
    EXPECT_EQ(s.cmd.pickedIndex, -1);
}

// Picking any visible member must toggle all visible members of the run. The hidden row in the
// middle keeps its status, yet does not stop the walk from reaching the members behind it.
TEST_F(Pick, AHatchRunTogglesAsAWhole) {
    const int32_t begin = line(0, 0, 100, 0);
    line(0, 10, 100, 10);
    const int32_t hidden = line(0, 20, 100, 20, Status::Off);
    const int32_t end = line(0, 30, 100, 30);
    // Follows the end marker directly, to show that the walk does not run past it.
    const int32_t after = line(0, 40, 100, 40);
    const char* markers[] = {"Beginhatch", "Hatch", "Hatch", "Endhatch"};
    for (int32_t r = begin; r <= end; ++r) s.objects[r].text = markers[r - begin];
    s.cmd.currentFunction = "Object Select";

    for (float y : {10.0f, 0.0f, 30.0f}) { // a middle member, the first, the last
        // One unit off the row wanted and nine or more from its neighbours, so the pick is never a
        // tie.
        pickAt(50, y + 1);
        for (int32_t r = begin; r <= end; ++r)
            EXPECT_EQ(status(r), r == hidden ? Status::Off : Status::Sel) << "row " << r << " picked at " << y;
        EXPECT_EQ(status(after), Status::On);
        // The second click takes the whole run back, so the next member starts from the same
        // state.
        pickAt(50, y + 1);
        for (int32_t r = begin; r <= end; ++r) EXPECT_EQ(status(r), r == hidden ? Status::Off : Status::On);
    }
}

TEST_F(Pick, StrayHatchMarkersToggleOnlyTheirOwnRows) {
    // Row 0 carries a marker to show the walk never reaches it.
    s.objects[0].text = "Beginhatch";
    // Makes row 0 a row that a toggle would visibly change.
    s.objects[0].status = Status::On;
    const char* texts[] = {"Endhatch", "", "Beginhatch", "Hatch", "", "Hatch",
                           "Endhatch", "", "Beginhatch", "Hatch", "", "Hatch"};
    // Entry i goes to row i + 1 at y = 10 * i, so row 9, for instance, lies at y = 80 and holds
    // texts[8].
    for (int i = 0; i < 12; ++i) s.objects[line(0, 10.0f * i, 100, 10.0f * i)].text = texts[i];
    s.cmd.currentFunction = "Object Select";
    struct Case {
        int32_t picked;
        // Every row that must change; all the others, row 0 included, must stay on.
        std::vector<int32_t> toggled;
    };
    const Case cases[] = {
        {1, {1}},     // an end with nothing before it but row 0
        {6, {6, 7}},  // a stray middle and the end after it
        {7, {6, 7}},  // that end walks back only over its run
        {9, {9, 10}}, // a beginning without its end stops at the first unmarked row
        {12, {12}},   // a stray at the table's end
        {4, {3, 4}},  // a middle member stops at a plain row ahead
    };
    for (const Case& c : cases) {
        pickAt(50, 10.0f * static_cast<float>(c.picked - 1) + 1);
        // Stops here on a wrong pick, since the rows toggled would then say nothing about the
        // walk.
        ASSERT_EQ(s.cmd.pickedIndex, c.picked);
        for (int32_t r = 0; r <= 12; ++r) {
            const bool in = std::find(c.toggled.begin(), c.toggled.end(), r) != c.toggled.end();
            EXPECT_EQ(status(r), in ? Status::Sel : Status::On) << "picked " << c.picked << ", row " << r;
        }
        // The same click again undoes the toggle before the next case.
        pickAt(50, 10.0f * static_cast<float>(c.picked - 1) + 1);
    }
}

// A drawing of every kind scattered over the view, with clicks near its
// first points: the search that passes far rows over finds exactly what
// the full search finds.
TEST_F(Pick, PassingFarRowsOverFindsWhatTheFullSearchFinds) {
    // A fixed seed, so a failing click comes back on the next run of the same build.
    std::mt19937 rng(77);
    auto uni = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    const char* words[] = {"A", "Wall", "Door D3", "", "12'-6\"", "Grid line B"};
    for (int i = 0; i < 2000; ++i) {
        const float x = uni(0, 1500), y = uni(0, 1000);
        // A point up to 250 away in each direction, so many objects reach well beyond their first
        // point. A search that judged a row by x1, y1 alone would pass over rows it needs.
        auto near = [&] { return PointF{x + uni(-250, 250), y + uni(-250, 250)}; };
        // The last digit of i chooses the kind, which gives 200 rows to each of the ten cases.
        switch (i % 10) {
        case 0: line(x, y, x + uni(-300, 300), y + uni(-300, 300)); break;
        case 1: circle(x, y, uni(i % 20 ? 1 : -200, 200)); break;
        case 2: arc(x, y, uni(1, 200), uni(0, 6.28f), uni(0, 6.28f)); break;
        // Ratios from 0 to 2 make the second axis shorter in some ellipses and longer in others.
        case 3: ellipse(x, y, x + uni(-250, 250), y + uni(-250, 250), uni(0, 2)); break;
        case 4: point(x, y); break;
        case 5: text(x, y, words[rng() % 6], uni(0, 360)); break;
        case 6: { // an ortho dimension: its dimension line and its text
            DrawingObject& o = add(Kind::OrthoDimension);
            const PointF a = near(), b = near(), t = near();
            o.x1 = x, o.y1 = y, o.x3 = a.x, o.y3 = a.y, o.x4 = b.x, o.y4 = b.y, o.x5 = t.x, o.y5 = t.y;
            break;
        }
        case 7:
        case 8: { // a radial dimension or a leader: centre or point to elbow
            DrawingObject& o = add(i % 10 == 7 ? Kind::RadialDimension : Kind::Leader);
            const PointF e = near(), t = near();
            o.x1 = x, o.y1 = y, o.x2 = e.x, o.y2 = e.y, o.x5 = t.x, o.y5 = t.y;
            break;
        }
        default: { // an angular dimension's arc
            DrawingObject& o = add(Kind::AngularDimension);
            const PointF t = near();
            o.x1 = x, o.y1 = y, o.radius = uni(1, 200), o.startAngle = uni(0, 6.28f), o.endAngle = uni(0, 6.28f);
            o.x5 = t.x, o.y5 = t.y;
            break;
        }
        }
    }
    s.cmd.currentFunction = "Object Select";
    const int32_t rows = lastRow();
    int picks = 0;
    for (int i = 0; i < 400; ++i) {
        // Draws a row from 1 to rows and clicks within 120 of its first point in each direction,
        // so clicks fall where there is something to find.
        const DrawingObject& near = s.objects[1 + static_cast<int32_t>(rng() % static_cast<unsigned>(rows))];
        s.cmd.clickX = near.x1 + uni(-120, 120), s.cmd.clickY = near.y1 + uni(-120, 120);
        // Removes the pick points of the click before, and the positions the drawing gave, so both
        // searches start from equal rows.
        for (int32_t r = 1; r <= rows; ++r) s.objects[r].x5 = s.objects[r].y5 = 0;
        // False asks for the full search, whose results are the measure for the one below.
        pickSearch(s, false);
        const int32_t full = s.cmd.pickedIndex;
        const float best = s.cmd.bestPickDistance;
        const PointF fullCursor = cursor();
        std::vector<PointF> marks;
        for (int32_t r = 1; r <= rows; ++r) marks.push_back({s.objects[r].x5, s.objects[r].y5});
        // Cleared once more, because marks left by the full search would hide a row that the
        // second search wrongly passed over.
        for (int32_t r = 1; r <= rows; ++r) s.objects[r].x5 = s.objects[r].y5 = 0;
        pickSearch(s, true);
        ASSERT_EQ(s.cmd.pickedIndex, full) << "click " << i;
        // Compared exactly: passing rows over may save work but must not alter a single number.
        ASSERT_EQ(s.cmd.bestPickDistance, best) << "click " << i;
        ASSERT_EQ(cursor(), fullCursor) << "click " << i;
        // Rows taken and later beaten must match too, not just the winner. marks starts with row
        // 1, hence the r - 1.
        for (int32_t r = 1; r <= rows; ++r) ASSERT_EQ((PointF{s.objects[r].x5, s.objects[r].y5}), marks[r - 1]);
        picks += full != -1;
    }
    // Guards the comparison itself, which would also hold if both searches found nothing for every
    // click.
    EXPECT_GT(picks, 200) << "most clicks find something";
}

} // namespace
