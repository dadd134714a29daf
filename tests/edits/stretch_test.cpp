// Stretch: the window and its strict test, each kind's copy, the arc fitted
// again, the ortho dimension measured and placed again, the undo group, the
// steps and prompts, room and the ring, and the pictures between the clicks.
#include "core/undo.h"
#include "display/primitives.h"
#include "edit_fixture.h"
#include "edits/function_memory.h"
#include "edits/transform_pass.h"
#include "model/current_function.h"
#include "support/finite_state.h"

#include <cmath>

using namespace pel;
using namespace pel::test;

namespace {

// A selected row of the given kind with its five point pairs.
DrawingObject shape(int16_t kind, std::initializer_list<float> points) {
    // Colour, layer and line style get values of their own so that the tests can tell whether a
    // copy took them over.
    DrawingObject o;
    o.kind = kind;
    o.colour = Colour::Green;
    o.layer = 2;
    o.lineStyle = 3;
    // The numbers fill x1, y1, x2, y2 and so on in this order. A shorter list leaves the later
    // fields at their defaults; a list may hold at most ten numbers, the size of this table.
    float* fields[] = {&o.x1, &o.y1, &o.x2, &o.y2, &o.x3, &o.y3, &o.x4, &o.y4, &o.x5, &o.y5};
    int i = 0;
    for (float p : points) *fields[i++] = p;
    return o;
}

// Gathers the points in the same order as shape() takes them, so that all ten can be compared at
// once and exactly.
std::array<float, 10> pointsOf(const DrawingObject& o) {
    return {o.x1, o.y1, o.x2, o.y2, o.x3, o.y3, o.x4, o.y4, o.x5, o.y5};
}

// Stretch through the menu and four presses: the window's two corners, the
// base point and the end point.
void stretch(Edit& e, PointF corner1, PointF corner2, PointF base, PointF to) {
    // The menu item puts the current point 200 right of and below the last
    // anchor, where a first corner would be a press on the same point.
    e.s.cmd.anchorX = e.s.cmd.anchorY = -5000;
    e.command("editsstretch");
    e.press(corner1.x, corner1.y);
    e.press(corner2.x, corner2.y);
    e.press(base.x, base.y);
    // The displacement is this point minus the base point, and this press carries out the edit.
    e.press(to.x, to.y);
}

// An ortho dimension as the dimension function stores it: measured points
// m1, m2, its line from e1 (on the first extension line) to e2.
DrawingObject orthoDimension(PointF m1, PointF m2, PointF e1, PointF e2, const char* text) {
    // The line's second end goes into the third pair and its first end into the fourth. The text
    // point (500, 500) and the angle 30 fit no line used here, so a test can see that both were
    // worked out again.
    DrawingObject o = shape(Kind::OrthoDimension, {m1.x, m1.y, m2.x, m2.y, e2.x, e2.y, e1.x, e1.y, 500, 500});
    o.arrowStyle = 1, o.arrowSize = 10, o.endAngle = 10, o.startAngle = 30;
    o.text = text, o.fontName = "Arial";
    return o;
}

} // namespace

TEST(Stretch, OnlyPointsStrictlyInsideTheWindowMove) {
    // The window (100, 100) to (200, 200), its corners pressed bottom-right
    // first; the displacement (10, 20).
    const float in = std::nextafter(100.0f, 200.0f);
    // `in` is the next float above 100, the smallest step that counts as inside, so a tolerance in
    // the window test would show. Pairs not listed in `expected` are 0.
    struct Case {
        const char* what;
        DrawingObject src;
        std::array<float, 10> expected;
    };
    // Lines and leaders move point by point. A circle follows its centre, an ellipse its centre in
    // the second pair, and an angular dimension its vertex; when that one point is inside, the
    // other points of the object go along, and when it is outside none of them move.
    const Case cases[] = {
        {"line, one end inside", shape(Kind::Line, {150, 150, 300, 150}), {160, 170, 300, 150}},
        {"line, both ends inside", shape(Kind::Line, {120, 120, 180, 180}), {130, 140, 190, 200}},
        {"line on the edges", shape(Kind::Line, {100, 150, 150, 200}), {100, 150, 150, 200}},
        {"line a step inside", shape(Kind::Line, {in, 150, 300, 300}), {in + 10, 170, 300, 300}},
        {"corner", shape(Kind::Point, {200, 200}), {200, 200}},
        {"point inside", shape(Kind::Point, {150, 150}), {160, 170}},
        {"circle, centre outside", shape(Kind::Circle, {250, 150}), {250, 150}},
        {"circle, centre inside", shape(Kind::Circle, {150, 150}), {160, 170}},
        {"ellipse, axis end inside", shape(Kind::Ellipse, {150, 150, 300, 150}), {150, 150, 300, 150}},
        {"ellipse, centre inside", shape(Kind::Ellipse, {400, 150, 150, 150}), {410, 170, 160, 170}},
        {"text, output point inside",
         shape(Kind::Text, {150, 150, 0, 0, 0, 0, 300, 300}),
         {160, 170, 0, 0, 0, 0, 300, 300}},
        {"leader, tip inside",
         shape(Kind::Leader, {150, 150, 300, 300, 400, 300, 7, 7, 150, 190}),
         {160, 170, 300, 300, 400, 300, 7, 7, 160, 210}},
        {"angular, vertex outside",
         shape(Kind::AngularDimension, {300, 300, 150, 150, 160, 160, 170, 170, 180, 180}),
         {300, 300, 150, 150, 160, 160, 170, 170, 180, 180}},
        {"angular, vertex inside",
         shape(Kind::AngularDimension, {150, 150, 300, 300, 400, 400, 500, 500, 600, 600}),
         {160, 170, 310, 320, 410, 420, 510, 520, 610, 620}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Edit e;
        DrawingObject src = c.src;
        src.radius = 500; // a circle that reaches far into the window keeps it
        src.text = "member";
        e.add(src);
        // Both ends lie in the window, so this row shows that being selected is needed as well as
        // being inside.
        e.line(150, 150, 160, 160, false); // inside, not selected
        stretch(e, {200, 200}, {100, 100}, {0, 0}, {10, 20});
        ASSERT_EQ(e.rows(), 3);
        const DrawingObject& copy = e.row(3);
        std::array<float, 10> expected = c.expected;
        if (c.src.kind == Kind::Leader) expected[6] = expected[7] = 0; // a leader's fourth pair is no point of it
        EXPECT_EQ(pointsOf(copy), expected);
        EXPECT_EQ(copy.kind, c.src.kind);
        EXPECT_EQ(copy.status, Status::On);
        EXPECT_EQ(copy.layer, 2);
        EXPECT_EQ(copy.colour, Colour::Green);
        // The source is retired even where no point moved, as with the line on the edges: each
        // selected object here is replaced.
        EXPECT_EQ(e.row(1).status, Status::Out);
        EXPECT_EQ(pointsOf(e.row(2)), (std::array<float, 10>{150, 150, 160, 160})) << "not selected: unchanged";
        EXPECT_EQ(e.row(2).status, Status::On);
    }
}

TEST(Stretch, EachKindKeepsItsOwnFieldsAndLineStyle) {
    Edit e;
    // The kinds are numbered from 1, so row k holds kind k and its copy ends up in row 10 + k.
    for (int16_t k = Kind::Line; k <= Kind::AngularDimension; ++k) {
        DrawingObject o = shape(k, {1000, 1000, 1100, 1000, 1200, 1000, 1300, 1000, 1400, 1000});
        o.radius = 30, o.arrowStyle = 2, o.arrowSize = 12, o.startAngle = 0.5, o.endAngle = 1.5, o.textAngle = 45;
        // The text from a string, not a literal: GCC 12 warns wrongly
        // (-Wrestrict) of the literal assigned here in an optimised build.
        const std::string text = "T";
        o.text = text, o.fontName = "Arial", o.associateName = "door", o.dxfTag = "tag";
        // The common points all lie on y = 1000, and no circle goes through points on one line.
        // The arc is fitted again, so it gets the points of a true quarter circle: its middle is
        // 100 / sqrt(2) = 70.71 from each axis.
        if (k == Kind::Arc)
            o = shape(k, {0, 0, 100, 0, 0, -100, 70.710678f, -70.710678f}), o.radius = 100, o.startAngle = 0,
            o.endAngle = HalfPi, o.text = text;
        e.add(o);
    }
    stretch(e, {-5000, -5000}, {-4000, -4000}, {0, 0}, {1, 1}); // a window that holds nothing
    ASSERT_EQ(e.rows(), 20);
    // lineStyle: 0 for points, texts, ortho and radial dimensions; kept by the rest.
    const int16_t styles[] = {3, 3, 3, 3, 0, 0, 0, 0, 3, 3};
    for (int16_t k = Kind::Line; k <= Kind::AngularDimension; ++k) {
        SCOPED_TRACE(k);
        const DrawingObject& c = e.row(10 + k);
        EXPECT_EQ(c.lineStyle, styles[k - 1]);
        // The names that tie a row to an associate or a DXF tag are not carried over to the copy.
        EXPECT_EQ(c.associateName, "");
        EXPECT_EQ(c.dxfTag, "");
        EXPECT_EQ(c.text.empty(), k == Kind::Ellipse) << "an ellipse takes no text";
    }
    EXPECT_EQ(e.row(14).radius, 0) << "an ellipse has no radius";
    EXPECT_EQ(e.row(12).radius, 30);
    EXPECT_EQ(e.row(16).radius, 30) << "a text keeps its width";
    EXPECT_EQ(e.row(16).startAngle, 0.5);
    EXPECT_EQ(e.row(18).endAngle, 1.5);
    EXPECT_EQ(e.row(19).arrowSize, 12);
    EXPECT_EQ(e.row(20).textAngle, 45);
    EXPECT_EQ(e.row(20).radius, 30);
    EXPECT_EQ(e.row(17).endAngle, 1.5) << "the ortho dimension's arrow size again";
    // The line runs from 1300 to 1200. With 144 units to the foot an inch is 12 units, so 100 / 12
    // = 8.33 inches, which is 8 3/8 to the nearest eighth.
    EXPECT_EQ(e.row(17).text, "8 3/8\"") << "measured again: its line is 100 long";
}

TEST(Stretch, OneUndoGroupOfTwoRecordsPerObjectThenBackToTheBaseFunction) {
    Edit e;
    AppState& s = e.s;
    e.line(0, 0, 10, 0);
    e.point(50, 50);
    e.line(0, 90, 10, 90, false);
    DrawingObject member;
    // Rows 1, 2 and 4 are selected. This one gets an Out record without an On record, which makes
    // five records for three objects.
    member.kind = Kind::AssociateTemplateFirst;
    e.add(member); // selected, no drawable kind: retired without a copy
    const int32_t position = s.undo.undoPosition, group = s.undo.undoGroup;
    stretch(e, {-1, -1}, {20, 20}, {0, 0}, {5, 5});
    ASSERT_EQ(e.rows(), 6);
    struct Rec {
        int32_t row;
        UndoAction action;
    };
    // The records of the copies come first and then those of the sources, in row order within each
    // run.
    const Rec expected[] = {
        {5, UndoAction::On}, {6, UndoAction::On}, {1, UndoAction::Out}, {2, UndoAction::Out}, {4, UndoAction::Out}};
    ASSERT_EQ(s.undo.undoPosition, position + 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(e.record(position + i).objectIndex, expected[i].row) << i;
        EXPECT_EQ(e.record(position + i).action, expected[i].action) << i;
        EXPECT_EQ(e.record(position + i).group, group) << i;
    }
    EXPECT_EQ(s.undo.undoGroup, group + 1);
    // Both ends, (0, 0) and (10, 0), lie within the window from (-1, -1) to (20, 20) and move by
    // (5, 5).
    expectNear(e.row(5).x1, e.row(5).y1, 5, 5, "the line's end inside moved");
    expectNear(e.row(5).x2, e.row(5).y2, 15, 5, "so did the other");
    expectNear(e.row(6).x1, e.row(6).y1, 50, 50, "the point outside stays, still replaced");
    EXPECT_EQ(s.cmd.step, 0);
    EXPECT_FALSE(s.cmd.editHoldsSelection);
    EXPECT_EQ(s.cmd.currentFunction, s.cmd.baseFunction);
    EXPECT_EQ(e.countStatus(Status::Sel), 0);
    EXPECT_FALSE(selectionShownElsewhere(s)) << "a repaint draws every row again";

    undo(s);
    // The row retired without a copy comes back too, because its record is in the same group.
    for (int32_t i : {1, 2, 4}) EXPECT_EQ(e.row(i).status, Status::On) << i;
    for (int32_t i : {5, 6}) EXPECT_EQ(e.row(i).status, Status::Out) << i;
}

TEST(Stretch, AnArcIsFittedThroughItsMovedEndAndItsOtherPoints) {
    Edit e;
    // Centre (0, 0), radius 100, from 0 to a quarter turn.
    DrawingObject arc = shape(Kind::Arc, {0, 0, 100, 0, 0, -100, 70.710678f, -70.710678f});
    arc.radius = 100, arc.startAngle = 0, arc.endAngle = HalfPi;
    e.add(arc);
    // The window holds the end (0, -100) alone, which goes to (0, -120). The new circle goes
    // through the start, the old middle and the moved end: its centre is near (-43.7, 18.1) and
    // its radius about 145.
    stretch(e, {-10, -110}, {10, -90}, {0, 0}, {0, -20});
    const DrawingObject& c = e.row(2);
    const PointF centre{c.x1, c.y1};
    auto onArc = [&](PointF p, const char* what) { EXPECT_NEAR(distance(centre, p), c.radius, 1e-2) << what; };
    onArc({0, -120}, "the moved end");
    onArc({70.710678f, -70.710678f}, "the old middle");
    onArc({100, 0}, "the start");
    EXPECT_GT(c.radius, 100) << "a new circle";
    expectNear(c.x2, c.y2, 100, 0, "start point stays", 2e-2f);
    expectNear(c.x3, c.y3, 0, -120, "end point moved", 2e-2f);
    // The old middle lies on the new circle but no longer halfway along the arc, so the stored
    // middle point is worked out again from the new angles.
    const PointF mid = pointAtAngle(centre, c.radius, middleAngle(c.startAngle, c.endAngle));
    expectNear(c.x4, c.y4, mid.x, mid.y, "middle point at the middle angle");
    const PointF start = pointAtAngle(centre, c.radius, c.startAngle);
    expectNear(c.x2, c.y2, start.x, start.y, "start point at the start angle");
}

TEST(Stretch, AnArcWhosePointsFallOnOneLineOrOnePointIsKeptAsItWas) {
    // Centre (0, 0), radius 100, the upper half: its middle point is (0, -100).
    DrawingObject arc = shape(Kind::Arc, {0, 0, 100, 0, -100, 0, 0, -100});
    arc.radius = 100, arc.startAngle = 0, arc.endAngle = Pi;
    struct Case {
        const char* what;
        PointF corner1, corner2, to; // the base point is (0, 0)
    };
    // In the first case the middle (0, -100) goes to (0, 0), which lies on the line between the
    // ends. In the second the end (-100, 0) goes to (100, 0), the start. Neither leaves three
    // separate points off a line to fit a circle through.
    const Case cases[] = {
        {"middle onto the chord", {-10, -110}, {10, -90}, {0, 100}},
        {"end onto the start", {-110, -10}, {-90, 10}, {200, 0}},
    };
    // An arc fitted first: its circle must not stand in for the one that
    // cannot be fitted.
    DrawingObject fitted = shape(Kind::Arc, {1000, 1000, 1050, 1000, 1000, 950, 1035.35534f, 964.64466f});
    fitted.radius = 50, fitted.startAngle = 0, fitted.endAngle = HalfPi;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Edit e;
        e.add(fitted);
        e.add(arc);
        e.command("editsstretch");
        e.press(c.corner1.x, c.corner1.y);
        e.press(c.corner2.x, c.corner2.y);
        e.press(0, 0);
        // Cleared so that the arcs counted next come from the one mouse move. They are drawn in
        // row order, so arcs[1] is the arc that cannot be fitted.
        e.pic.clear();
        e.move(c.to.x, c.to.y);
        const auto arcs = e.pic.of(SurfaceCall::Arc);
        ASSERT_EQ(arcs.size(), 2u);
        EXPECT_TRUE(arcs[1].x1 == 0 && arcs[1].y1 == 0 && arcs[1].x2 == 100) << "the preview draws it as stored";
        e.press(c.to.x, c.to.y);
        const DrawingObject& copy = e.row(4);
        EXPECT_EQ(copy.status, Status::On);
        EXPECT_EQ(copy.kind, Kind::Arc);
        // The moved point is given up as well: the copy has the stored points, not the stored
        // circle with one point out of place.
        EXPECT_EQ(pointsOf(copy), pointsOf(arc));
        EXPECT_EQ(copy.radius, 100);
        EXPECT_EQ(copy.startAngle, 0);
        EXPECT_EQ(copy.endAngle, Pi);
        EXPECT_TRUE(numbersOutOfBound(e.s).empty());
    }
}

TEST(Stretch, AnOrthoDimensionIsMeasuredAgainAndItsTextCentred) {
    Edit e;
    AppState& s = e.s;
    // The expected texts are in feet and inches, so the test depends on this setting.
    ASSERT_EQ(s.settings.unitsCode, "us");
    // 144 long: one foot. Its text was moved away earlier.
    e.add(orthoDimension({0, 0}, {144, 0}, {0, -50}, {144, -50}, "1'-0\""));
    // The second measured point and the line's second end move 1296 right.
    stretch(e, {100, -60}, {200, 10}, {0, 0}, {1296, 0});
    const DrawingObject& c = e.row(2);
    EXPECT_EQ(c.text, "10'-0\"") << "the new length in the current style";
    EXPECT_EQ(c.startAngle, 0) << "reads from left to right";
    // Centred by the width of the text it had, 1.5 arrow sizes above.
    const float width = measureTextWidth(s, "Arial", 10, "1'-0\"");
    // If both texts were equally wide, the next check could not tell which of them the centring
    // used.
    EXPECT_NE(width, measureTextWidth(s, "Arial", 10, "10'-0\""));
    expectNear(c.x5, c.y5, 1440 / 2.0f - width / 2, -50 - 15, "text point");
    expectNear(c.x3, c.y3, 1440, -50, "second end");
    expectNear(c.x4, c.y4, 0, -50, "first end stays");
    EXPECT_EQ(c.endAngle, 10);
    EXPECT_EQ(c.arrowStyle, 1);
    EXPECT_EQ(c.fontName, "Arial");
}

TEST(Stretch, AnOrthoDimensionTextReadsUprightWhicheverWayItsLineRuns) {
    // The line from A (the first end) to B; the window takes B along.
    struct Case {
        const char* what;
        PointF a, b;
        double degrees;
        bool fromB; // the text starts at B's end
    };
    // 1.5882496 is 91 degrees in radians. A line just short of that still reads from its first
    // end, though it already leans to the left; a line to the left or straight down reads from its
    // second end.
    const double justUnder = 1.5882496 - 1e-6; // less than a degree past the vertical
    const PointF tilted{static_cast<float>(1000 * std::cos(justUnder)),
                        static_cast<float>(-1000 * std::sin(justUnder))};
    const Case cases[] = {
        {"to the right", {0, 0}, {1000, 0}, 0, false},
        {"to the left", {0, 0}, {-1000, 0}, 0, true},
        {"upward", {0, 0}, {0, -1000}, 90, false},
        {"downward", {0, 0}, {0, 1000}, 90, true},
        {"just past upward", {0, 0}, tilted, justUnder * DegreesPerRadian, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Edit e;
        // The measured points are put on the ends of the line, so the small window round B takes
        // the second measured point and the second end together.
        e.add(orthoDimension(c.a, c.b, c.a, c.b, ""));
        // A window round B, and a displacement of nothing: placed again in place.
        e.command("editsstretch");
        e.press(c.b.x - 5, c.b.y - 5);
        e.press(c.b.x + 5, c.b.y + 5);
        e.press(0, 300);
        e.move(0, 400);
        // The move before gives the typed distance its direction, and 0 then runs the edit with no
        // displacement. Two presses on the same point would not do, since they cancel, as the test
        // of the steps shows.
        e.enter("0");
        const DrawingObject& d = e.row(2);
        EXPECT_NEAR(d.startAngle, c.degrees, 1e-4);
        // An empty text stands over the middle, 15 to the left of the reading direction.
        const PointF origin = c.fromB ? c.b : c.a, other = c.fromB ? c.a : c.b;
        // (ux, uy) is the reading direction. The text point is the middle of the line plus 15
        // times (uy, -ux): for a line to the right that is 15 above it, for a line going up 15 to
        // its left.
        const double len = distance(origin, other);
        const double ux = (other.x - origin.x) / len, uy = (other.y - origin.y) / len;
        expectNear(d.x5, d.y5, static_cast<float>(origin.x + len / 2 * ux + 15 * uy),
                   static_cast<float>(origin.y + len / 2 * uy - 15 * ux), "text point", 2e-2f);
    }
}

TEST(Stretch, ADimensionLineOfNoLengthKeepsItsTextAngle) {
    Edit e;
    e.add(orthoDimension({0, 0}, {144, 0}, {0, -50}, {144, -50}, "1'-0\""));
    // The second end lands on the first.
    stretch(e, {100, -60}, {200, 10}, {0, 0}, {-144, 0});
    // The end (144, -50) moves by -144 onto (0, -50). With no direction to go by, the text point
    // is shifted neither by half its width nor by 1.5 arrow sizes.
    const DrawingObject& c = e.row(2);
    EXPECT_EQ(c.startAngle, 30) << "no direction: the angle it had";
    expectNear(c.x5, c.y5, 0, -50, "on the line's one point");
    EXPECT_TRUE(numbersOutOfBound(e.s).empty());
}

TEST(Stretch, ARadialDimensionKeepsItsRadiusTowardTheElbow) {
    // Centre (0, 0), tip (50, 0), elbow (100, -100), shoulder end (150, -100).
    const DrawingObject radial = shape(Kind::RadialDimension, {0, 0, 100, -100, 150, -100, 50, 0, 150, -110});
    struct Case {
        const char* what;
        PointF to;
        PointF tip;
    };
    // The radius is 50, the distance from centre to tip. With the centre at (0, -100) the elbow
    // lies straight to the right, so the tip goes to (50, -100). With the centre on the elbow
    // there is no direction, and the tip falls on the centre.
    const Case cases[] = {
        {"centre level with the elbow", {0, -100}, {50, -100}},
        {"centre onto the elbow", {100, -100}, {100, -100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Edit e;
        e.add(radial);
        // The window holds the centre alone. The tip at (50, 0) is outside it and is still placed
        // again, because it is worked out from centre, elbow and radius.
        stretch(e, {-10, -10}, {10, 10}, {0, 0}, c.to);
        const DrawingObject& d = e.row(2);
        expectNear(d.x4, d.y4, c.tip.x, c.tip.y, "arrow tip");
        expectNear(d.x2, d.y2, 100, -100, "elbow stays");
    }
}

TEST(Stretch, StepsPromptsTypedDistanceAndCancel) {
    Edit e;
    AppState& s = e.s;
    e.command("editsstretch");
    EXPECT_EQ(s.ui.entry, "Nothing selected!");
    EXPECT_NE(s.cmd.currentFunction, "Stretch");

    e.line(0, 0, 100, 0);
    e.command("editsstretch");
    EXPECT_EQ(s.cmd.stepPrompt, "(Place window around points to be moved:)");
    EXPECT_TRUE(s.cmd.editHoldsSelection);
    e.press(90, -10);
    EXPECT_EQ(s.cmd.stepPrompt, "(Place window around points to be moved:)");
    e.press(110, 10);
    EXPECT_EQ(s.cmd.stepPrompt, "(Enter reference point:)");
    e.press(0, 0);
    EXPECT_EQ(s.cmd.stepPrompt, "(Enter new reference point:)");
    // The sources keep their selected status through all the steps. They are retired by the
    // commit, which is why Esc has nothing to take back but the selection.
    EXPECT_EQ(e.row(1).status, Status::Sel);

    // Esc before the end point: nothing changed, the selection is dropped.
    const int32_t position = s.undo.undoPosition;
    e.esc();
    EXPECT_EQ(e.rows(), 1);
    EXPECT_EQ(s.undo.undoPosition, position);
    EXPECT_EQ(e.row(1).status, Status::On);
    EXPECT_FALSE(s.cmd.editHoldsSelection);

    // A distance typed toward the cursor gives the end point.
    e.s.objects[1].status = Status::Sel;
    // Esc released the row, so it had to be selected again for this second run.
    e.command("editsstretch");
    e.press(90, -10);
    e.press(110, 10);
    e.press(0, 0);
    e.move(0, -500); // straight up
    // The cursor gives the direction and not the length: it is 500 away, yet the end moves by 144,
    // one foot. The start at (0, 0) is outside the window from 90 to 110.
    e.enter("1'");
    ASSERT_EQ(e.rows(), 2);
    expectNear(e.row(2).x2, e.row(2).y2, 100, -144, "the end 144 up");
    expectNear(e.row(2).x1, e.row(2).y1, 0, 0, "the start stays");

    // The window lives on to the next Stretch; an end point on the base point cancels.
    e.s.objects[2].status = Status::Sel;
    e.command("editsstretch");
    // Read before any press of this run, so the 90 can only come from the earlier one.
    EXPECT_EQ(editMemory(s).stretch.minX, 90);
    e.press(0, 0);
    e.press(0, 0);
    EXPECT_EQ(s.cmd.currentFunction, s.cmd.baseFunction);
    EXPECT_EQ(e.rows(), 2);
}

TEST(Stretch, NoRoomAppendsNothingAndADeclinedRingChangesNothing) {
    Edit e;
    AppState& s = e.s;
    // Leaves room for exactly the two lines, so there is no row for a copy.
    s.objects.nextObjectIndex = ObjectTable::MaxObjects - 1;
    e.line(0, 0, 10, 0);
    e.line(0, 5, 10, 5);
    const int32_t next = s.objects.nextObjectIndex, position = s.undo.undoPosition;
    stretch(e, {-1, -1}, {1, 6}, {0, 0}, {3, 3});
    EXPECT_EQ(s.objects.nextObjectIndex, next);
    EXPECT_EQ(s.undo.undoPosition, position);
    ASSERT_EQ(e.dialogs().messages.size(), 1u);
    EXPECT_EQ(e.dialogs().messages[0].text, DrawingFullMessage);
    EXPECT_EQ(e.countStatus(Status::Sel), 0) << "ends as a cancel does";
    EXPECT_EQ(e.countStatus(Status::Out), 0);

    Edit far;
    // The point would land on 1.1e9. Its source at 9.0e8 is accepted as a row, so it is the
    // displacement that goes too far.
    far.point(9.0e8f, 0);
    stretch(far, {8.0e8f, -1}, {1.0e9f, 1}, {0, 0}, {2.0e8f, 0});
    EXPECT_EQ(far.rows(), 1) << "beyond the drawing's limits: nothing changes";
    EXPECT_EQ(far.row(1).status, Status::On);
    ASSERT_EQ(far.dialogs().messages.size(), 1u);
    EXPECT_EQ(far.dialogs().messages[0].text, BeyondBoundMessage);

    Edit r;
    for (int i = 0; i < 15001; ++i) r.point(static_cast<float>(i), 0);
    const int32_t rows = r.rows();
    r.dialogs().messageAnswers = {MsgResult::No};
    // Of the 15001 points the one at x = 0 is strictly inside, and the one at x = 1 lies on the
    // edge.
    stretch(r, {-1, -1}, {1, 1}, {0, 0}, {3, 3});
    EXPECT_EQ(r.rows(), rows) << "No changes nothing";
    EXPECT_EQ(r.countStatus(Status::Sel), rows);
    EXPECT_EQ(r.s.cmd.step, 3) << "the end point is asked again";
    EXPECT_EQ(r.s.cmd.stepPrompt, "(Enter new reference point:)");
    r.dialogs().messageAnswers = {MsgResult::Yes};
    // Window and base point were kept when the question was declined, so one press on the end
    // point repeats the edit.
    r.press(3, 3);
    EXPECT_EQ(r.rows(), 2 * rows);
    EXPECT_EQ(r.row(rows + 1).x1, 3) << "the point inside moved";
    EXPECT_EQ(r.row(rows + 2).x1, 1) << "the one on the edge stayed";
}

TEST(StretchPreview, RubberWindowThenNothingThenTheSelectionInPlace) {
    Edit e;
    e.line(100, 100, 200, 100);
    e.line(0, 500, 50, 500, false);
    e.command("editsstretch");
    e.press(190, 90);
    e.pic.clear();
    e.move(210, 120);
    ASSERT_TRUE(e.pic.has(SurfaceCall::FromBacking));
    const auto window = e.pic.lines();
    ASSERT_EQ(window.size(), 4u);
    // The rectangle is drawn as a closed run from the first corner, each side starting where the
    // one before ended.
    const float expected[4][4] = {{190, 90, 190, 120}, {190, 120, 210, 120}, {210, 120, 210, 90}, {210, 90, 190, 90}};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(window[i].x1 == expected[i][0] && window[i].y1 == expected[i][1] &&
                    window[i].x2 == expected[i][2] && window[i].y2 == expected[i][3])
            << i;

    e.press(210, 120);
    // Cleared after the second corner, so that the move has to leave the record empty.
    e.pic.clear();
    e.move(0, 0);
    EXPECT_TRUE(e.pic.calls.empty()) << "the window is set: the view stays as the click left it";

    // The base point: the repaint leaves the selection out, then draws it in place.
    e.press(300, 300);
    // The comparisons add 0 or 1 for each line. An exact count matters: 2 in place would mean that
    // the repaint drew the selection as well, 0 that it was left out altogether.
    int inPlace = 0, others = 0, rubber = 0;
    for (const SurfaceCall& l : e.pic.lines()) {
        inPlace += l.x1 == 100 && l.y1 == 100 && l.x2 == 200;
        others += l.x1 == 0 && l.y1 == 500;
        rubber += l.x1 == 300 && l.y1 == 300 && l.x2 == 300 && l.y2 == 300;
    }
    EXPECT_EQ(inPlace, 1);
    EXPECT_EQ(others, 1);
    EXPECT_EQ(rubber, 1) << "a rubber line of no length";

    e.pic.clear();
    e.move(330, 340);
    const auto lines = e.pic.lines();
    // The rubber line comes first, then the selected line. The displacement is (30, 40), which
    // takes the end inside the window from (200, 100) to (230, 140).
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].x1 == 300 && lines[0].y1 == 300 && lines[0].x2 == 330 && lines[0].y2 == 340);
    EXPECT_TRUE(lines[1].x1 == 100 && lines[1].y1 == 100) << "the end outside stays";
    EXPECT_TRUE(lines[1].x2 == 230 && lines[1].y2 == 140) << "the end inside follows";
    // The preview is drawn in its own pen and not in the colour and style of the object.
    EXPECT_EQ(lines[1].colour, Colour::White);
    EXPECT_EQ(lines[1].style, PenStyle::Dot);
}

TEST(StretchPreview, TextsShowInThePenUnderlinedOrNotAndOrthoTextsKeepTheirOldLength) {
    Edit e;
    AppState& s = e.s;
    DrawingObject text = shape(Kind::Text, {150, 150, 20, 0, 1, 0, 150, 150});
    text.text = "Underlined", text.fontName = "Arial", text.radius = 100, text.colour = Colour::Red;
    e.add(text);
    DrawingObject leader = shape(Kind::Leader, {120, 120, 300, 300, 400, 300, 0, 0, 400, 290});
    leader.arrowSize = 10, leader.endAngle = 10;
    e.add(leader);
    e.add(orthoDimension({0, 0}, {144, 0}, {0, -50}, {144, -50}, "1'-0\""));
    e.command("editsstretch");
    // This window holds the text's point, the leader's tip and the right-hand ends of the
    // dimension, so each of the three objects changes in the preview.
    e.press(100, -60);
    e.press(200, 200);
    e.press(0, 0);
    e.pic.clear();
    e.move(1296, 0);
    const auto texts = e.pic.texts();
    ASSERT_EQ(texts.size(), 2u) << "the leader has no text to show";
    EXPECT_EQ(texts[0].text, "Underlined");
    EXPECT_FALSE(texts[0].underline);
    EXPECT_EQ(texts[0].colour, Colour::White);
    // The commit would write 10'-0" for the same displacement. The preview shows the old text in
    // its new place.
    EXPECT_EQ(texts[1].text, "1'-0\"") << "measured again only by the commit";
    // Centred on the new line, 1.5 arrow sizes above: back in drawing units.
    const float width = measureTextWidth(s, "Arial", 10, "1'-0\"");
    const ScaleRect v = s.platform.pic1->scale();
    // Recorded texts have their place in pixels while recorded lines keep drawing units, so the
    // expected x is converted through the view's left edge and width. One pixel is allowed for
    // rounding.
    const float px = (1440 / 2.0f - width / 2 - v.left) / v.width * static_cast<float>(e.pic.pixelWidth());
    EXPECT_NEAR(texts[1].x1, std::nearbyint(px), 1);
    bool leaderDrawn = false;
    // The tip at 120 plus the displacement 1296 gives 1416.
    for (const SurfaceCall& l : e.pic.lines()) leaderDrawn |= l.x1 == 1416 && l.y1 == 120;
    EXPECT_TRUE(leaderDrawn) << "its lines follow the moved tip";
}

TEST(StretchPreview, MovesFirstPictureIsTheSelectionInPlaceWhateverTheWindow) {
    Edit e;
    // A Stretch leaves its window behind.
    e.line(100, 100, 200, 100);
    // The window from 90 to 110 takes one end along, so the copy in row 2 runs from (101, 101) to
    // (200, 100).
    stretch(e, {90, 90}, {110, 110}, {0, 0}, {1, 1});
    ASSERT_EQ(editMemory(e.s).stretch.maxX, 110);
    // The end (101, 101) of this row lies inside the window left behind. If Move used that window,
    // or the stale cursor at 77, this end would be drawn away from its place.
    e.s.objects[2].status = Status::Sel;
    e.s.cmd.cursorX = e.s.cmd.cursorY = 77; // a cursor left from before the press
    e.command("editsmove");
    e.pic.clear();
    e.press(100, 100);
    int inPlace = 0;
    // Both ends are compared, so a line shifted as a whole is not counted either.
    for (const SurfaceCall& l : e.pic.lines()) inPlace += l.x1 == 101 && l.y1 == 101 && l.x2 == 200 && l.y2 == 100;
    EXPECT_EQ(inPlace, 1);
    const auto lines = e.pic.lines();
    ASSERT_FALSE(lines.empty());
    // The rubber line is drawn before the selection, from the pressed point to itself.
    EXPECT_TRUE(lines.front().x1 == 100 && lines.front().x2 == 100 && lines.front().y2 == 100)
        << "the rubber line has no length";
}
