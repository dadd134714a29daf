// Place Associate: the template transform, the copy of each kind under the
// scales and the rotation, the arc refitted through three placed points, and
// a placement as one undo group that is all or nothing.
#include "associate_fixture.h"
#include "associates/member_geometry.h"
#include "associates/place_associate.h"
#include "display/primitives.h"
#include "model/angles.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace pel;
using namespace pel::test;

namespace {

// Widening the first operand of each difference makes the subtraction double, so float rounding
// adds nothing to the distances compared within 1e-3 below.
double dist(float ax, float ay, float bx, float by) { return std::hypot(double(ax) - bx, double(ay) - by); }

// An associate "door" of one member, placed at (500, 300).
struct Placed : Assoc {
    // After choose, one press is enough to place the associate. Members, scales and rotation have
    // to be set before this call, because that press uses them.
    void place(float x = 500, float y = 300) {
        choose("door");
        press(x, y);
    }
};

} // namespace

TEST(TransformTemplatePoint, ScalesTurnsAndLandsExactlyOnTheAxes) {
    // The field t is an offset from the reference point in template units; want is where it lands
    // in the drawing, whose y grows downward.
    struct Case {
        const char* what;
        float sx, sy;
        double rot;
        PointF t, want;
        bool exact;
    };
    // This is computed from degrees, unlike HalfPi, so a row that uses it is compared exactly only
    // where the scale is 0.
    const double ninety = 90 / DegreesPerRadian;
    const double minusForty = -40 / DegreesPerRadian;
    // A scaled offset (x, y) turned by r lands at (500 + x cos r + y sin r, 300 - x sin r + y cos
    // r). With X scale 2, (10, 5) becomes (20, 5), and a quarter turn takes it to (505, 280).
    // Turned before scaling, it would land at (510, 290).
    const Case cases[] = {
        {"unturned", 1, 1, 0, {100, 0}, {600, 300}, true},
        {"scaled 2 and 3", 2, 3, 0, {10, 10}, {520, 330}, true},
        {"mirrored", -1, 1, 0, {100, 0}, {400, 300}, true},
        {"a quarter turn given exactly lands on the axis", 1, 1, HalfPi, {100, 0}, {500, 200}, true},
        {"90 typed: upward, within single precision", 1, 1, ninety, {100, 0}, {500, 200}, false},
        {"the reference point itself", 3, -2, 1.0, {0, 0}, {500, 300}, true},
        {"a negative rotation turns clockwise",
         1,
         1,
         minusForty,
         {100, 0},
         {static_cast<float>(500 + 100 * std::cos(40 / DegreesPerRadian)),
          static_cast<float>(300 + 100 * std::sin(40 / DegreesPerRadian))},
         false},
        {"scale 0 falls on the click", 0, 0, ninety, {50, -20}, {500, 300}, true},
        // Scaled first, then turned: a point turned first would take the
        // other axis's scale.
        {"X scale 2 and a quarter turn: scaled, then turned", 2, 1, HalfPi, {10, 0}, {500, 280}, true},
        {"X scale 2, a quarter turn, off the axes", 2, 1, HalfPi, {10, 5}, {505, 280}, false},
        {"Y scale 3 and a turn of -40",
         1,
         3,
         minusForty,
         {0, 10},
         {static_cast<float>(500 - 30 * std::sin(40 / DegreesPerRadian)),
          static_cast<float>(300 + 30 * std::cos(40 / DegreesPerRadian))},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PointF p = transformTemplatePoint({{500, 300}, c.sx, c.sy, c.rot}, c.t.x, c.t.y);
        if (c.exact) {
            EXPECT_EQ(p.x, c.want.x);
            EXPECT_EQ(p.y, c.want.y);
        } else {
            EXPECT_NEAR(p.x, c.want.x, 1e-3);
            EXPECT_NEAR(p.y, c.want.y, 1e-3);
        }
    }
}

TEST(TemplateArc, FitsTheCircleThroughThreePointsWhateverTheAngle) {
    // The worked example: S, M, E turning clockwise on the screen.
    const auto arc = templateArcThroughThreePoints({0, 0}, {10, 0}, {10, 10});
    // The result is empty when no circle fits, so the test has to stop here before reading it.
    ASSERT_TRUE(arc);
    // The angle at M is a right angle, so S to E is a diameter: its middle is (5, 5) and half its
    // length is sqrt(200) / 2 = sqrt(50).
    EXPECT_NEAR(arc->centre.x, 5, 1e-5);
    EXPECT_NEAR(arc->centre.y, 5, 1e-5);
    EXPECT_NEAR(arc->radius, std::sqrt(50.0), 1e-5);
    // Angles are radians, counterclockwise as seen on the screen. From the centre, E lies at 315
    // degrees, M at 45 and S at 135, so the counterclockwise sweep that passes M starts at E and
    // ends at S.
    EXPECT_NEAR(arc->startAngle, TwoPi - std::atan(1.0), 1e-6) << "the angle of E";
    EXPECT_NEAR(arc->endAngle, Pi - std::atan(1.0), 1e-6) << "the angle of S";
    // The given points run clockwise while the sweep is stored counterclockwise; this flag tells
    // that the start angle belongs to E and not to S.
    EXPECT_TRUE(arc->clockwise);
    // The same points the other way round: the same circle and angles.
    const auto back = templateArcThroughThreePoints({10, 10}, {10, 0}, {0, 0});
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->centre.x, 5, 1e-5);
    EXPECT_NEAR(back->centre.y, 5, 1e-5);
    EXPECT_NEAR(back->startAngle, arc->startAngle, 1e-6);
    EXPECT_NEAR(back->endAngle, arc->endAngle, 1e-6);
    EXPECT_FALSE(back->clockwise);

    // An angle at S above 90 degrees: the centre is still equally far from
    // all three points.
    auto on = [](double deg) {
        // The sine is subtracted because y grows downward, so growing degrees go counterclockwise
        // as seen.
        return PointF{static_cast<float>(1000 + 100 * std::cos(deg / DegreesPerRadian)),
                      static_cast<float>(1000 - 100 * std::sin(deg / DegreesPerRadian))};
    };
    // The angle at S is half the arc from M to E that does not contain S: (300 - 100) / 2 = 100
    // degrees.
    const PointF s = on(0), m = on(100), e = on(300);
    const auto wide = templateArcThroughThreePoints(s, m, e);
    ASSERT_TRUE(wide);
    for (PointF p : {s, m, e}) EXPECT_NEAR(dist(wide->centre.x, wide->centre.y, p.x, p.y), 100, 1e-3);

    // No circle: points on one line, or two of them on one point.
    EXPECT_FALSE(templateArcThroughThreePoints({0, 0}, {5, 5}, {10, 10}));
    EXPECT_FALSE(templateArcThroughThreePoints({0, 0}, {0, 0}, {10, 10}));
    // Scale 0 brings an arc's three points together like this, and the placement then stores a
    // line instead.
    EXPECT_FALSE(templateArcThroughThreePoints({3, 3}, {3, 3}, {3, 3}));
}

TEST(PlaceAssociate, EachScaleCaseKeepsOrLeavesOutTheMembersItMust) {
    struct Case {
        float sx, sy;
        int placed;                 // of four members: line, circle, text, ortho dimension
        float circleR;              // the circle's placed radius
        PointF circleAt;            // its placed centre
        const char* turn = nullptr; // typed into the rotation box
    };
    // The text and the dimension are copied only where both factors are equal and not negative;
    // the line and the circle are copied in each case. With factors of -2 the centre (10, 10)
    // becomes (-20, -20) and lands at (480, 280), while the radius becomes 20. In the last case
    // (20, 10) turned upward becomes (10, -20), which gives (510, 280).
    const Case cases[] = {
        {1, 1, 4, 10, {510, 310}},
        {2, 3, 2, 20, {520, 330}},
        {-1, 1, 2, 10, {490, 310}},
        {1, 2, 2, 10, {510, 320}},
        {0, 0, 4, 0, {500, 300}},
        {-2, -2, 2, 20, {480, 280}},
        // Scaled to (20, 10) first, then turned upward.
        {2, 1, 2, 20, {510, 280}, "90"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sx) + " " + std::to_string(c.sy) + " turned " + (c.turn ? c.turn : "0"));
        Placed a;
        a.member(object(Kind::Line, {0, 0, 100, 0}), "door");
        DrawingObject circle = object(Kind::Circle, {10, 10});
        circle.radius = 10;
        a.member(circle, "door");
        DrawingObject text = object(Kind::Text, {0, 0, 12});
        text.text = "Door", text.fontName = "Arial";
        a.member(text, "door");
        DrawingObject dim = object(Kind::OrthoDimension, {0, 0, 100, 0, 100, 50, 0, 50, 50, 40});
        // In this kind endAngle is a size that follows the scale like arrowSize, not an angle: at
        // scale 0 both come out as 0.
        dim.arrowStyle = 1, dim.arrowSize = 8, dim.endAngle = 8, dim.text = "100";
        a.member(dim, "door");
        a.scales(c.sx, c.sy);
        if (c.turn) a.rotation(c.turn);
        // Copies are appended, so the next free index before the press is the row of the first
        // copy, and its growth counts the copies.
        const int32_t first = a.s.objects.nextObjectIndex;
        a.place();
        ASSERT_EQ(a.s.objects.nextObjectIndex - first, c.placed);
        // A negative factor mirrors the copy: what it lacks is said.
        EXPECT_EQ(a.s.ui.entry,
                  c.sx < 0 || c.sy < 0 ? "The texts and dimensions of door are left out of a mirrored copy." : "");
        // The line and the circle are the first two members and are never left out here, so the
        // circle is the second copy in each case.
        const DrawingObject& placedCircle = a.row(first + 1);
        ASSERT_EQ(placedCircle.kind, Kind::Circle);
        EXPECT_EQ(placedCircle.radius, c.circleR) << "the X scale alone, never negative";
        if (c.turn) { // a typed 90 turns within single precision
            EXPECT_NEAR(placedCircle.x1, c.circleAt.x, 1e-3);
            EXPECT_NEAR(placedCircle.y1, c.circleAt.y, 1e-3);
        } else {
            EXPECT_EQ(placedCircle.x1, c.circleAt.x);
            EXPECT_EQ(placedCircle.y1, c.circleAt.y);
        }
        for (int32_t i = first; i < a.s.objects.nextObjectIndex; ++i) {
            EXPECT_EQ(a.row(i).status, Status::On);
            EXPECT_EQ(a.row(i).layer, 1);
        }
        // Rows first + 2 and first + 3 exist only when the text and the dimension were copied too.
        if (c.placed == 4) {
            EXPECT_EQ(a.row(first + 2).x2, 12 * c.sx) << "the text's height";
            EXPECT_EQ(a.row(first + 3).arrowSize, 8 * c.sx);
            EXPECT_EQ(a.row(first + 3).endAngle, 8 * c.sx);
            EXPECT_EQ(a.row(first + 3).arrowStyle, 1);
        }
    }

    // Mirrored, an associate without texts or dimensions lacks nothing.
    Placed a;
    a.member(object(Kind::Line, {0, 0, 100, 0}), "door");
    // The message depends on something having been left out, not on the negative factor alone.
    a.scales(-1, 1);
    a.place();
    EXPECT_EQ(a.s.ui.entry, "");
}

TEST(PlaceAssociate, ALineLandsOnTheClickTurnedByTheRotationBox) {
    Placed a;
    DrawingObject line = object(Kind::Line, {0, 0, 100, 0});
    line.colour = Colour::Red, line.lineStyle = 3;
    a.member(line, "door");
    a.place();
    // Row 1 is the member itself and row 2 its copy.
    ASSERT_EQ(a.rows(), 2);
    const DrawingObject& o = a.row(2);
    EXPECT_EQ(o.kind, Kind::Line);
    EXPECT_EQ(o.x1, 500);
    EXPECT_EQ(o.y1, 300);
    EXPECT_EQ(o.x2, 600);
    EXPECT_EQ(o.y2, 300);
    EXPECT_EQ(o.colour, Colour::Red);
    EXPECT_EQ(o.lineStyle, 3);
    // An empty name keeps the copy out of "door". With the name kept, the next placement would
    // find two members, and the 3 rows expected below would be 4.
    EXPECT_EQ(o.associateName, "");

    // A rotation typed between two placements turns the second copy, without the associate being
    // chosen again.
    a.rotation("90");
    a.press(500, 300); // step 1 again
    a.press(500, 300);
    ASSERT_EQ(a.rows(), 3);
    EXPECT_EQ(a.row(3).x1, 500);
    EXPECT_NEAR(a.row(3).x2, 500, 1e-3);
    EXPECT_NEAR(a.row(3).y2, 200, 1e-3) << "upward on the screen";
}

TEST(PlaceAssociate, TextAnglesTurnWithTheAssociateAndWidthsFollowThePlacedHeight) {
    struct Case {
        double templateDegrees;
        const char* rotation;
        double want;
    };
    // A text's angle is in degrees and is brought back within one turn after the rotation is
    // added: 350 + 20 = 370 becomes 10, and 10 - 30 = -20 becomes 340.
    const Case cases[] = {{350, "20", 10}, {355, "0", 355}, {10, "-30", 340}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateDegrees);
        Placed a;
        DrawingObject text = object(Kind::Text, {0, 0, 12});
        text.startAngle = c.templateDegrees, text.text = "x", text.fontName = "Arial";
        a.member(text, "door");
        a.rotation(c.rotation);
        a.place();
        ASSERT_EQ(a.rows(), 2);
        EXPECT_NEAR(a.row(2).startAngle, c.want, 1e-4);
    }

    // Centred, at scale 2: the width at the placed height, half of it before
    // the output point.
    Placed a;
    // In a text x2 is the height, here 12, and y2 = 2 marks it as centred.
    DrawingObject text = object(Kind::Text, {0, 0, 12, 2});
    text.text = "Entrance", text.fontName = "Arial";
    a.member(text, "door");
    a.scales(2, 2);
    a.place();
    ASSERT_EQ(a.rows(), 2);
    const DrawingObject& o = a.row(2);
    // The width is measured at the placed height, 12 * 2 = 24, because a font's width need not
    // grow exactly in step with its height.
    const float atPlacedHeight = measureTextWidth(a.s, "Arial", 24, "Entrance");
    // A width of 0 would let the checks below hold without showing anything.
    EXPECT_GT(atPlacedHeight, 0);
    EXPECT_NEAR(o.radius, atPlacedHeight, atPlacedHeight * 1e-5);
    EXPECT_NEAR(o.x4, o.x1 + atPlacedHeight / 2, 1e-3);
    EXPECT_EQ(o.y4, o.y1);
    // The value is a code and not a coordinate, so the scale must not turn it into 4.
    EXPECT_EQ(o.y2, 2);
    EXPECT_EQ(o.x2, 24);
}

TEST(PlaceAssociate, AnAngularMemberTurnsItsArcAndKeepsItsFirstPointOnItsCircle) {
    Placed a;
    // The fourth point starts at (0, 0), off the circle, so a copy that merely transformed it
    // would put it on the reference point.
    DrawingObject ang = object(Kind::AngularDimension, {0, 0, 100, 0, 0, -100, 0, 0, 60, -60});
    // The two arc angles are radians, while textAngle below is degrees. The typed 90 has to be
    // added in each unit: 10 and 80 degrees become 100 and 170, and the text goes from 45 to 135.
    ang.radius = 50, ang.startAngle = 10 / DegreesPerRadian, ang.endAngle = 80 / DegreesPerRadian;
    ang.textAngle = 45, ang.arrowStyle = 8, ang.arrowSize = 8, ang.lineStyle = 2;
    a.member(ang, "door");
    a.scales(2, 2);
    a.rotation("90");
    a.place();
    ASSERT_EQ(a.rows(), 2);
    const DrawingObject& o = a.row(2);
    EXPECT_EQ(o.kind, Kind::AngularDimension);
    EXPECT_EQ(o.radius, 100);
    EXPECT_NEAR(o.startAngle, 100 / DegreesPerRadian, 1e-6);
    EXPECT_NEAR(o.endAngle, 170 / DegreesPerRadian, 1e-6);
    EXPECT_NEAR(o.textAngle, 135, 1e-4);
    EXPECT_EQ(o.arrowStyle, 16) << "the arrow size, in this kind";
    EXPECT_EQ(o.lineStyle, 2) << "the arrow style, in this kind";
    EXPECT_NEAR(dist(o.x4, o.y4, o.x1, o.y1), 100, 1e-3);
    // The point is derived from the placed radius and start angle: 500 + 100 cos 100° is about
    // 482.6, and 300 - 100 sin 100° about 201.5.
    EXPECT_NEAR(o.x4, 500 + 100 * std::cos(o.startAngle), 1e-3);
    EXPECT_NEAR(o.y4, 300 - 100 * std::sin(o.startAngle), 1e-3);
}

TEST(PlaceAssociate, AMirroredArcStoresTheStartPointItsStartAngleNames) {
    // A quarter arc from angle 0 to 90 about the reference point.
    DrawingObject arc = object(Kind::Arc, {0, 0, 10, 0, 0, -10, 7.0710678f, -7.0710678f});
    // An arc's four points are its centre, start, end and mid point.
    arc.radius = 10, arc.startAngle = 0, arc.endAngle = HalfPi;
    // Mirrored, the start (10, 0) lands at (90, 100), which is 180 degrees, and the end (0, -10)
    // at (100, 90), which is 90. The counterclockwise sweep runs from 90 to 180, so the stored
    // start point has to be the image of the template's end.
    for (float sx : {1.0f, -1.0f}) {
        SCOPED_TRACE(sx);
        Placed a;
        a.member(arc, "door");
        a.scales(sx, 1);
        a.place(100, 100);
        ASSERT_EQ(a.rows(), 2);
        const DrawingObject& o = a.row(2);
        ASSERT_EQ(o.kind, Kind::Arc);
        EXPECT_NEAR(o.x1, 100, 1e-3);
        EXPECT_NEAR(o.y1, 100, 1e-3);
        EXPECT_NEAR(o.radius, 10, 1e-4);
        // The redraw draws from the start point at the start angle: they
        // must agree, or a stray chord shows.
        EXPECT_NEAR(o.x2, o.x1 + o.radius * std::cos(o.startAngle), 1e-3);
        EXPECT_NEAR(o.y2, o.y1 - o.radius * std::sin(o.startAngle), 1e-3);
        EXPECT_NEAR(o.x3, o.x1 + o.radius * std::cos(o.endAngle), 1e-3);
        EXPECT_NEAR(o.y3, o.y1 - o.radius * std::sin(o.endAngle), 1e-3);
        EXPECT_NEAR(o.x4, 100 + sx * 7.0710678f, 1e-3) << "the placed mid point";
    }
    // At scale 0 the three points coincide: a line from S to E.
    Placed a;
    a.member(arc, "door");
    a.scales(0, 0);
    a.place(100, 100);
    ASSERT_EQ(a.rows(), 2);
    EXPECT_EQ(a.row(2).kind, Kind::Line);
    EXPECT_EQ(a.row(2).x1, 100);
    EXPECT_EQ(a.row(2).x2, 100);
}

TEST(PlaceAssociate, OnePlacementIsOneUndoGroupAndEverySecondClickPlaces) {
    Placed a;
    a.member(object(Kind::Line, {0, 0, 100, 0}), "door");
    a.member(object(Kind::Point, {5, 5}), "door");
    a.member(object(Kind::Line, {0, 0, 100, 0}), "other");
    a.place();
    // Three members, then copies of the two that belong to "door" as rows 4 and 5; the member of
    // "other" is not copied.
    EXPECT_EQ(a.rows(), 5);
    EXPECT_EQ(a.s.cmd.step, 0);
    EXPECT_EQ(a.s.cmd.stepPrompt, "(Select associate from list:)");
    EXPECT_EQ(a.s.cmd.currentFunction, "Place Associate");
    a.press(700, 700); // only arms the next placement
    EXPECT_EQ(a.rows(), 5);
    a.press(700, 700);
    EXPECT_EQ(a.rows(), 7);
    // Undo marks rows out but leaves them in the table, so the row numbers below still hold.
    a.command("undu");
    EXPECT_EQ(a.row(6).status, Status::Out);
    EXPECT_EQ(a.row(7).status, Status::Out);
    EXPECT_EQ(a.row(4).status, Status::On) << "the first placement stays";
    EXPECT_EQ(a.row(5).status, Status::On);
    a.command("undu");
    EXPECT_EQ(a.row(4).status, Status::Out);
    EXPECT_EQ(a.row(5).status, Status::Out);
}

TEST(PlaceAssociate, WithNoAssociateChosenClicksChangeNothing) {
    Placed a;
    a.member(object(Kind::Line, {0, 0, 100, 0}), "door");
    a.command("ass3"); // lists the names; none is current
    // Set by hand, so that the presses reach Place Associate although no name was chosen.
    a.s.cmd.currentFunction = a.s.cmd.baseFunction = "Place Associate";
    const int32_t undo = a.undoRecords();
    // With an associate chosen, four presses would make two full placements.
    for (int i = 0; i < 4; ++i) a.press(100.0f + i, 100);
    EXPECT_EQ(a.rows(), 1);
    EXPECT_EQ(a.undoRecords(), undo);
}

TEST(PlaceAssociate, APlacementThatDoesNotFitAddsNothingAndSaysWhy) {
    {
        SCOPED_TRACE("the table");
        Placed a;
        a.member(object(Kind::Line, {0, 0, 100, 0}), "door");
        a.member(object(Kind::Line, {0, 0, 0, 100}), "door");
        for (int32_t i = a.s.objects.nextObjectIndex; i < ObjectTable::MaxObjects; ++i) a.s.objects[i].kind = 1;
        // Index MaxObjects is itself a usable row, so one of the two lines would still fit. The
        // placement has to refuse both rather than add half an associate.
        a.s.objects.nextObjectIndex = ObjectTable::MaxObjects; // one row free
        // Both are noted before the press, because a refused placement must leave neither a record
        // nor a new group behind.
        const int32_t undo = a.undoRecords(), group = a.s.undo.undoGroup;
        a.place();
        EXPECT_EQ(a.s.objects.nextObjectIndex, ObjectTable::MaxObjects);
        EXPECT_EQ(a.undoRecords(), undo);
        EXPECT_EQ(a.s.undo.undoGroup, group);
        ASSERT_EQ(a.dialogs().messages.size(), 1u);
        EXPECT_EQ(a.dialogs().messages[0].text, DrawingFullMessage);
        EXPECT_EQ(a.s.cmd.step, 1) << "the preview goes on; the next click tries again";
    }
    {
        SCOPED_TRACE("the undo ring, declined");
        Placed a;
        // Each copy takes an undo record, so Size + 1 members need one more than the ring can hold
        // for a single group.
        for (int i = 0; i < UndoRing::Size + 1; ++i) a.member(object(Kind::Point, {float(i), 0}), "door");
        const int32_t rows = a.rows();
        // The answer has to be queued first, because the question is asked during the press.
        a.dialogs().messageAnswers.push_back(MsgResult::No);
        a.place();
        EXPECT_EQ(a.rows(), rows);
        ASSERT_EQ(a.dialogs().messages.size(), 1u);
        EXPECT_EQ(a.dialogs().messages[0].text, UndoRingFullQuestion);
    }
    {
        SCOPED_TRACE("beyond the bound");
        Placed a;
        // Scale 2 would take the end from 9.0e8 to about 1.8e9. The refusal leaves just the
        // member's own row.
        a.member(object(Kind::Line, {0, 0, 9.0e8f, 0}), "door");
        a.scales(2, 2);
        a.place();
        EXPECT_EQ(a.rows(), 1);
        ASSERT_EQ(a.dialogs().messages.size(), 1u);
        EXPECT_EQ(a.dialogs().messages[0].text, PlaceBeyondBoundMessage);
    }
}
