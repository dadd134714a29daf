// The placement preview: what each move draws, in which pen, and that it
// shows exactly what a click at the same point places.
#include "associate_fixture.h"
#include "model/angles.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace pel;
using namespace pel::test;

namespace {

using Call = SurfaceCall;

struct Preview : Assoc {
    // The calls of one move to (x, y), after the name was chosen.
    std::vector<Call> moveTo(float x, float y) {
        // Clearing the recording first leaves just the calls of this one move, without those of
        // choosing the name or of earlier moves.
        pic.clear();
        move(x, y);
        return pic.calls;
    }
    // Picks the calls of one kind and keeps their drawing order, which the tests rely on when they
    // index lines[0] or lines[6].
    static std::vector<Call> of(const std::vector<Call>& calls, Call::Kind k) {
        std::vector<Call> out;
        for (const Call& c : calls)
            if (c.kind == k) out.push_back(c);
        return out;
    }
};

DrawingObject dimension(int16_t kind, std::vector<float> points, float style, float arrow) {
    DrawingObject o = object(kind, std::move(points));
    // The arrow size goes into arrowSize and endAngle alike. A caller that needs endAngle as an
    // angle, as the angular dimension does, must set it afterwards.
    o.arrowStyle = style, o.arrowSize = arrow, o.endAngle = arrow;
    o.text = "12'", o.fontName = "Arial";
    return o;
}

} // namespace

// The move and the press use the same point, and the drawn values are compared with the placed
// rows by exact equality. Preview and placement must therefore reach the same floats; a separate
// calculation with other rounding would fail here.
TEST(AssociatePreview, AMoveShowsExactlyWhatAClickAtThatPointPlaces) {
    Preview a;
    DrawingObject line = object(Kind::Line, {0, 0, 100, 40});
    line.colour = Colour::Red, line.lineStyle = 1; // previewed white and dotted all the same
    a.member(line, "door");
    DrawingObject circle = object(Kind::Circle, {30, 20});
    circle.radius = 25;
    a.member(circle, "door");
    // A half circle of radius 50 about the origin: its ends lie at (50, 0) and (-50, 0), and its
    // fourth point, (0, -50), is the top, because y runs downward.
    DrawingObject arc = object(Kind::Arc, {0, 0, 50, 0, -50, 0, 0, -50});
    arc.radius = 50, arc.startAngle = 0, arc.endAngle = Pi;
    a.member(arc, "door");
    a.member(object(Kind::Point, {-20, 10}), "door");
    a.scales(1.5f, 0.5f); // unequal: the arc is refitted through three points
    a.rotation("30");
    a.choose("door");

    const std::vector<Call> calls = a.moveTo(3000, 3000);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().kind, Call::FromBacking) << "the last preview is wiped first";
    for (const Call& c : calls) {
        // The wiping call is skipped because it copies the backing and has no pen to check.
        if (c.kind == Call::FromBacking) continue;
        EXPECT_EQ(c.colour, Colour::White);
        if (c.kind != Call::Point) {
            EXPECT_EQ(c.style, PenStyle::Dot);
        }
    }
    const auto lines = Preview::of(calls, Call::Line), circles = Preview::of(calls, Call::Circle);
    const auto arcs = Preview::of(calls, Call::Arc), points = Preview::of(calls, Call::Point);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(circles.size(), 1u);
    ASSERT_EQ(arcs.size(), 1u);
    ASSERT_EQ(points.size(), 1u);

    a.press(3000, 3000);
    // Four templates and four copies. The copies follow in member order, so rows 5 to 8 are the
    // line, the circle, the arc and the point.
    ASSERT_EQ(a.rows(), 8);
    const DrawingObject &l = a.row(5), &c = a.row(6), &r = a.row(7), &p = a.row(8);
    EXPECT_EQ(lines[0].x1, l.x1);
    EXPECT_EQ(lines[0].y1, l.y1);
    EXPECT_EQ(lines[0].x2, l.x2);
    EXPECT_EQ(lines[0].y2, l.y2);
    EXPECT_EQ(circles[0].x1, c.x1);
    EXPECT_EQ(circles[0].y1, c.y1);
    // A recorded circle or arc call carries its radius in x2, so x2 is compared with the row's
    // radius and not with a coordinate.
    EXPECT_EQ(circles[0].x2, c.radius);
    ASSERT_EQ(r.kind, Kind::Arc);
    EXPECT_EQ(arcs[0].x1, r.x1);
    EXPECT_EQ(arcs[0].y1, r.y1);
    EXPECT_EQ(arcs[0].x2, r.radius);
    EXPECT_EQ(arcs[0].a1, r.startAngle);
    EXPECT_EQ(arcs[0].a2, r.endAngle);
    EXPECT_EQ(points[0].x1, p.x1);
    EXPECT_EQ(points[0].y1, p.y1);
}

TEST(AssociatePreview, NothingIsDrawnOrWipedWithoutAChosenAssociateOrAfterAPlacement) {
    Preview a;
    a.member(object(Kind::Line, {0, 0, 100, 0}), "door");
    a.command("ass3"); // the list is up, no name chosen
    // Function and step are set by hand to what a chosen name would give, so the missing name is
    // the one thing left to stop the preview.
    a.s.cmd.currentFunction = "Place Associate";
    a.s.cmd.step = 1;
    EXPECT_TRUE(a.moveTo(3000, 3000).empty());
    a.clickName("door");
    EXPECT_FALSE(a.moveTo(3000, 3000).empty());
    a.press(3000, 3000);
    EXPECT_TRUE(a.moveTo(3100, 3000).empty()) << "after a placement, until the next click";
    a.press(3100, 3000);
    EXPECT_FALSE(a.moveTo(3100, 3000).empty());
    // Escape ends the preview but not the function: Place Associate stays current and later moves
    // draw nothing.
    a.esc();
    EXPECT_EQ(a.s.cmd.currentFunction, "Place Associate");
    EXPECT_TRUE(a.moveTo(3200, 3000).empty());
}

// The line count tells which figure was drawn. A leader takes 5 lines with a closed head and 4
// with an open one; an angular dimension takes 8, 6 and 4 for closed, open and slash. An unknown
// style draws no lines for radial and angular dimensions and just the extension lines for ortho,
// yet the text appears in each case.
TEST(AssociatePreview, DimensionFiguresScaleTheirPointsButKeepTheirStoredArrowSize) {
    struct Case {
        const char* what;
        DrawingObject member;
        size_t lines; // the figure's lines at scale 2
    };
    DrawingObject ang = dimension(Kind::AngularDimension, {0, 0, 300, 0, 0, -300, 0, 0, 0, 0}, 48, 48);
    // These follow the helper call because it put the arrow size, 48, into endAngle, which here
    // has to be the end of a quarter turn.
    ang.radius = 200, ang.startAngle = 0, ang.endAngle = HalfPi;
    // An angular dimension takes its arrow style from lineStyle, unlike the other kinds, which use
    // arrowStyle. The 48 in its arrowStyle therefore picks no figure.
    auto angular = [&](int16_t style) {
        DrawingObject o = ang;
        o.lineStyle = style;
        return o;
    };
    const Case cases[] = {
        {"ortho, closed, arrows inside", dimension(Kind::OrthoDimension, {0, 0, 400, 0, 400, 100, 0, 100}, 1, 48), 9},
        {"ortho, another style: extension lines only",
         dimension(Kind::OrthoDimension, {0, 0, 400, 0, 400, 100, 0, 100}, 7, 48), 2},
        {"radial, closed", dimension(Kind::RadialDimension, {0, 0, 200, 0, 260, 0, 100, 0}, 1, 48), 10},
        {"radial, open", dimension(Kind::RadialDimension, {0, 0, 200, 0, 260, 0, 100, 0}, 2, 48), 8},
        {"radial, slash", dimension(Kind::RadialDimension, {0, 0, 200, 0, 260, 0, 100, 0}, 3, 48), 7},
        {"radial, another style", dimension(Kind::RadialDimension, {0, 0, 200, 0, 260, 0, 100, 0}, 0, 48), 0},
        {"leader, closed", dimension(Kind::Leader, {0, 0, 200, 0, 260, 0}, 1, 48), 5},
        {"leader, open", dimension(Kind::Leader, {0, 0, 200, 0, 260, 0}, 2, 48), 4},
        {"leader, slash shows the open head", dimension(Kind::Leader, {0, 0, 200, 0, 260, 0}, 3, 48), 4},
        {"angular, closed", angular(1), 8},
        {"angular, open", angular(2), 6},
        {"angular, slash", angular(3), 4},
        {"angular, another style", angular(0), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Preview a;
        a.member(c.member, "door");
        a.scales(2, 2);
        a.choose("door");
        const std::vector<Call> calls = a.moveTo(3000, 3000);
        const auto lines = Preview::of(calls, Call::Line);
        EXPECT_EQ(lines.size(), c.lines);
        const auto texts = Preview::of(calls, Call::Text);
        ASSERT_EQ(texts.size(), 1u) << "the dimension's text, as stored";
        EXPECT_EQ(texts[0].text, "12'");
        EXPECT_EQ(texts[0].colour, Colour::White);
        EXPECT_FALSE(texts[0].underline);
        if (c.member.kind == Kind::AngularDimension) {
            const auto arcs = Preview::of(calls, Call::Arc);
            ASSERT_EQ(arcs.size(), 1u) << "its arc, about the placed vertex";
            EXPECT_EQ(arcs[0].x1, 3000);
            // The stored radius of 200 at scale 2; the centre is the placed vertex, which was at
            // the origin and so lands on the mouse point.
            EXPECT_EQ(arcs[0].x2, 400);
        }
    }

    // The sizes themselves: a leader's head 48 long at scale 2, its legs
    // twice as long; a radial centre mark of the stored size.
    Preview a;
    a.member(dimension(Kind::Leader, {0, 0, 200, 0, 260, 0}, 1, 48), "door");
    a.scales(2, 2);
    a.choose("door");
    auto lines = Preview::of(a.moveTo(3000, 3000), Call::Line);
    ASSERT_EQ(lines.size(), 5u);
    // 3000 plus the stored 48; a head that grew with the scale would start at 3096. The elbow, 200
    // from the tip, does scale: 3000 + 2 * 200 = 3400.
    EXPECT_FLOAT_EQ(lines[0].x1, 3048) << "the head's base";
    EXPECT_FLOAT_EQ(lines[0].x2, 3400) << "the elbow, twice as far";

    Preview b;
    b.member(dimension(Kind::RadialDimension, {0, 0, 200, 0, 260, 0, 100, 0}, 1, 48), "door");
    b.scales(2, 2);
    b.rotation("90");
    b.choose("door");
    lines = Preview::of(b.moveTo(3000, 3000), Call::Line);
    ASSERT_EQ(lines.size(), 10u);
    // The point 100 from the centre is doubled to 200 and turned by 90 degrees, which lowers y to
    // 2800. The tolerance allows for the rounding of the rotation.
    EXPECT_NEAR(lines[0].y2, 3000 - 200, 1e-2) << "the radius, doubled and turned upward";
    EXPECT_FLOAT_EQ(lines[6].x2, 3048) << "the centre mark stays an upright cross of the stored size";
    EXPECT_FLOAT_EQ(lines[6].y2, 3000);
}

// A text is shown when both factors are equal and positive. Factors 1 and 2 would stretch it, -1
// and -1 are equal but negative, and zero leaves no size, so these three draw nothing.
TEST(AssociatePreview, TextsAreWhiteSizedByTheScaleAndLeftOutWhenTheyWouldNotKeepTheirShape) {
    DrawingObject text = object(Kind::Text, {10, 0, 12, 0, 1});
    text.text = "Door", text.fontName = "Arial", text.colour = Colour::Red;
    struct Case {
        float sx, sy;
        size_t texts;
    };
    double sizeAtOne = 0;
    // The case at scale 1 has to come first: it stores the size that the case at scale 2 is
    // measured against.
    for (const Case& c : {Case{1, 1, 1}, Case{2, 2, 1}, Case{1, 2, 0}, Case{-1, -1, 0}, Case{0, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.sx) + " " + std::to_string(c.sy));
        Preview a;
        a.member(text, "door");
        a.scales(c.sx, c.sy);
        a.choose("door");
        const auto texts = Preview::of(a.moveTo(3000, 3000), Call::Text);
        ASSERT_EQ(texts.size(), c.texts);
        if (texts.empty()) continue;
        EXPECT_EQ(texts[0].colour, Colour::White);
        EXPECT_TRUE(texts[0].underline);
        EXPECT_EQ(texts[0].fontName, "Arial");
        if (c.sx == 1) sizeAtOne = texts[0].fontSize;
        else EXPECT_NEAR(texts[0].fontSize, 2 * sizeAtOne, 1e-4);
    }
}

TEST(AssociatePreview, ShowsTheAssociateAsTheTableNowHoldsIt) {
    Preview a;
    a.member(object(Kind::Line, {0, 0, 100, 0}), "door");
    a.member(object(Kind::Line, {0, 0, 0, 100}), "door");
    a.choose("door");
    EXPECT_EQ(Preview::of(a.moveTo(3000, 3000), Call::Line).size(), 2u);
    // A second move draws two lines again, not four, so nothing is left over from the first one.
    EXPECT_EQ(Preview::of(a.moveTo(3100, 3000), Call::Line).size(), 2u);

    // Removed, then a new "door" of one member made further down the table.
    a.command("ass21");
    a.clickName("door");
    // The removed templates still fill rows 1 and 2 without a name. This line takes row 3 and its
    // template row 4, so a preview that remembered the old rows would draw the wrong members.
    a.line(0, 0, 50, 50);
    a.create("door", 0, 0);
    a.choose("door");
    const auto lines = Preview::of(a.moveTo(3000, 3000), Call::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].x2, 3050);
    EXPECT_EQ(lines[0].y2, 3050);

    // A new drawing forgets every associate; one loaded again under the same
    // name lands on rows of its own.
    a.s.objects.nextObjectIndex = 1;
    // The names are cleared in every row because the old contents stay behind when the index is
    // set back, and a leftover "door" could otherwise be found again.
    for (DrawingObject& r : a.s.objects.rows) r.associateName = NoName;
    a.member(object(Kind::Line, {0, 0, 0, 70}), "door");
    a.choose("door");
    const auto fresh = Preview::of(a.moveTo(3000, 3000), Call::Line);
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(fresh[0].y2, 3070);
}
