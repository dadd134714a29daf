// The rules the dimension functions measure by: the readable text angle and
// its limits, the text point, the ends of ortho and chained dimension lines,
// the angle texts, the angular arc and how a restyle opens and closes it.
#include "dimensions/dimension_rules.h"

#include "model/angles.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace pel;

namespace {

// A point at `degrees` about the origin, far enough out that its angle is
// held to well under a thousandth of a degree.
PointF at(double degrees) {
    const double a = degrees / DegreesPerRadian;
    return {static_cast<float>(10000 * std::cos(a)), static_cast<float>(-10000 * std::sin(a))};
}

void expectPoint(PointF p, float x, float y, const char* what) {
    EXPECT_NEAR(p.x, x, 1e-3) << what;
    EXPECT_NEAR(p.y, y, 1e-3) << what;
}

} // namespace

TEST(ReadableTextAngle, TextNeverReadsFromRightToLeft) {
    struct Case {
        PointF e2;
        double degrees;
        int16_t flip;
    };
    const Case cases[] = {
        {{100, 0}, 0, 1},      {{-100, 0}, 0, 2},    // turned round: reads from the far end
        {{0, -100}, 90, 1},                          // upward
        {{0, 100}, 90, 2},                           // downward still reads upward
        {at(90.9), 90.9, 1},                         // the 91 degree limit
        {at(91.1), 271.1, 2},  {at(270.9), 90.9, 2}, // and the 271 degree one
        {at(271.1), 271.1, 1}, {at(200), 20, 2},
    };
    for (const Case& c : cases) {
        const TextReading r = readableTextAngle({0, 0}, c.e2);
        EXPECT_NEAR(r.degrees, c.degrees, 1e-3) << c.e2.x << "," << c.e2.y;
        EXPECT_EQ(r.flip, c.flip) << c.e2.x << "," << c.e2.y;
    }
}

TEST(ReadableTextAngle, ALineOfNoLengthReadsFlatFromItsFirstEnd) {
    const TextReading r = readableTextAngle({5, 5}, {5, 5});
    EXPECT_EQ(r.degrees, 0);
    EXPECT_EQ(r.flip, 1);
}

TEST(DimensionTextPoint, CentredOnTheLineAndLiftedAboveItAsItReads) {
    // 120 long, text 40 wide, arrow size 10: 40 along, 17.5 above.
    expectPoint(dimensionTextPoint({0, 0}, {120, 0}, 1, 40, 10), 40, -17.5f, "left to right");
    expectPoint(dimensionTextPoint({120, 0}, {0, 0}, 2, 40, 10), 40, -17.5f, "turned round");
    // A vertical line read upward: the text stands left of it.
    expectPoint(dimensionTextPoint({0, 0}, {0, -100}, 1, 40, 10), -17.5f, -30, "upward");
    // Wider than the line: it overhangs both ends alike.
    expectPoint(dimensionTextPoint({0, 0}, {20, 0}, 1, 40, 10), -10, -17.5f, "overhang");
    // An empty text stands over the middle; a line of no length puts it on its end.
    expectPoint(dimensionTextPoint({0, 0}, {120, 0}, 1, 0, 10), 60, -17.5f, "empty");
    expectPoint(dimensionTextPoint({5, 5}, {5, 5}, 1, 40, 10), 5, 5, "no length");
}

TEST(OrthoFirstEnd, TheFootOfTheFirstPointOnTheDimensionLine) {
    // M2 = (150, 0), the pointer straight above it: a horizontal dimension line.
    expectPoint(orthoFirstEnd({0, 0}, {150, 0}, {150, -40}), 0, -40, "M1 below the line");
    expectPoint(orthoFirstEnd({0, -60}, {150, 0}, {150, -40}), 0, -40, "M1 beyond the line");
    // Moved sideways: a vertical dimension line measuring the height.
    expectPoint(orthoFirstEnd({0, -90}, {150, 0}, {190, 0}), 190, -90, "sideways");
    // Degenerate: M1 on M2, the pointer on M2, or M1 on the extension line.
    expectPoint(orthoFirstEnd({150, 0}, {150, 0}, {150, -40}), 150, -40, "M1 on M2");
    expectPoint(orthoFirstEnd({0, 0}, {150, 0}, {150, 0}), 150, 0, "pointer on M2");
    expectPoint(orthoFirstEnd({150, 100}, {150, 0}, {150, -40}), 150, -40, "in line");
}

TEST(ChainedEnd, TheNextPointProjectsOntoTheSameLineEitherWay) {
    expectPoint(chainedEnd({0, -40}, {150, -40}, {300, 0}), 300, -40, "onward");
    expectPoint(chainedEnd({0, -40}, {150, -40}, {100, 10}), 100, -40, "turning back");
    expectPoint(chainedEnd({7, 7}, {7, 7}, {100, 10}), 7, 7, "no direction");
}

TEST(AngleText, ThreePlacesOrDegreesMinutesSecondsInWholeThousandths) {
    struct Case {
        double degrees;
        int16_t display;
        const char* text;
    };
    const Case cases[] = {
        {90, 0, "90.000\xC2\xB0"},           {270, 0, "270.000\xC2\xB0"},      {0.5, 0, ".500\xC2\xB0"},
        {45.5, 1, "45\xC2\xB0 30' 0\""},     {0.999, 1, "0\xC2\xB0 59' 56\""}, {20.15, 1, "20\xC2\xB0 9' 0\""},
        {359.9999, 1, "360\xC2\xB0 0' 0\""},
    };
    for (const Case& c : cases) {
        const AngleText t = angleText(c.degrees / DegreesPerRadian, c.display);
        EXPECT_EQ(t.text, c.text) << c.degrees;
        EXPECT_FALSE(t.zero) << c.degrees;
    }
    const AngleText dms = angleText(20.15 / DegreesPerRadian, 1);
    EXPECT_EQ(dms.dime1, "20\xC2\xB0");
    EXPECT_EQ(dms.dime2, "9");
    EXPECT_EQ(dms.dime3, "0");
    EXPECT_TRUE(angleText(0.0004 / DegreesPerRadian, 0).zero);
    EXPECT_TRUE(angleText(0, 1).zero);
}

TEST(AngularArc, OpenHeadsRunRayToRayClosedOnesStopAtTheirBases) {
    // Vertex at the origin, first ray right, second straight up, radius 100,
    // arrow size 10, text 40 wide.
    const double w = HalfPi / 2;
    const AngularArc open = angularArc({0, 0}, {200, 0}, {0, -200}, 100, 10, 2, w, 20);
    EXPECT_EQ(open.startAngle, 0);
    EXPECT_EQ(open.endAngle, HalfPi);
    expectPoint(open.startPoint, 100, 0, "open start");
    // Top edge 115 out on the bisector, the text centred on it.
    const double q = 115 * std::cos(w), h = 20 * std::cos(w);
    expectPoint(open.textPoint, static_cast<float>(q - h), static_cast<float>(-q - h), "text");
    EXPECT_NEAR(open.textDirection * DegreesPerRadian, 315, 1e-4);

    const AngularArc closed = angularArc({0, 0}, {200, 0}, {0, -200}, 100, 10, 1, w, 20);
    EXPECT_NEAR(closed.startAngle, std::atan(0.1), 1e-7);
    EXPECT_NEAR(closed.endAngle, HalfPi - std::atan(0.1), 1e-6);
    expectPoint(closed.startPoint, 100, -10, "closed start: the first head's base");

    const AngularArc slash = angularArc({0, 0}, {200, 0}, {0, -200}, 100, 10, 3, w, 20);
    EXPECT_EQ(slash.startAngle, open.startAngle);
    EXPECT_EQ(slash.endAngle, open.endAngle);

    // The other order sweeps the reflex angle.
    const AngularArc reflex = angularArc({0, 0}, {0, -200}, {200, 0}, 100, 10, 2, w + Pi, 20);
    EXPECT_EQ(reflex.startAngle, HalfPi);
    EXPECT_EQ(reflex.endAngle, 0);
    // A bisector straight up reads flat; straight down, upside down.
    EXPECT_NEAR(angularArc({0, 0}, {1, 0}, {-1, 0}, 10, 1, 2, HalfPi, 0).textDirection, 0, 1e-12);
    EXPECT_NEAR(angularArc({0, 0}, {-1, 0}, {1, 0}, 10, 1, 2, ThreeHalvesPi, 0).textDirection, Pi, 1e-6);
}

TEST(AngularArc, ARadiusOfNoLengthStaysFinite) {
    const AngularArc a = angularArc({0, 0}, {200, 0}, {0, -200}, 0, 10, 2, 1, 20);
    for (double v : {a.startAngle, a.endAngle, a.textDirection, double(a.startPoint.x), double(a.textPoint.y)})
        EXPECT_TRUE(std::isfinite(v));
}

namespace {

// The right angle above with closed heads, as its row holds it.
DrawingObject closedRightAngle() {
    DrawingObject o;
    o.kind = Kind::AngularDimension;
    o.x2 = 200, o.y3 = -200;
    o.arrowStyle = 10; // the size, for this kind
    o.lineStyle = 1;   // the style
    o.radius = 100;
    const AngularArc arc = angularArc({0, 0}, {200, 0}, {0, -200}, 100, 10, 1, HalfPi / 2, 20);
    o.startAngle = arc.startAngle;
    o.endAngle = arc.endAngle;
    o.x4 = arc.startPoint.x, o.y4 = arc.startPoint.y;
    return o;
}

} // namespace

TEST(RestyleAngularArc, OpeningReachesTheRaysAndClosingStopsAnArrowSizeShort) {
    const DrawingObject closed = closedRightAngle();
    DrawingObject o = closed;
    EXPECT_NEAR(restyleAngularArc(o, 2), std::atan(0.1), 1e-12);
    EXPECT_EQ(o.lineStyle, 2);
    EXPECT_NEAR(o.startAngle, 0, 1e-7);
    EXPECT_NEAR(o.endAngle, HalfPi, 1e-6);
    expectPoint({o.x4, o.y4}, 100, 0, "opened start on the first ray");

    DrawingObject slash = o;
    EXPECT_EQ(restyleAngularArc(slash, 3), 0) << "open to slash keeps the arc";
    EXPECT_EQ(slash.startAngle, o.startAngle);
    EXPECT_EQ(slash.lineStyle, 3);

    restyleAngularArc(o, 1);
    EXPECT_NEAR(o.startAngle, closed.startAngle, 1e-6);
    EXPECT_NEAR(o.endAngle, closed.endAngle, 1e-6);
    expectPoint({o.x4, o.y4}, 100, -10, "closed again: one arrow size off the ray");
}

TEST(RestyleAngularArc, AnglesWrapOnceAndARadiusOfNoLengthKeepsItsArc) {
    DrawingObject o = closedRightAngle();
    o.startAngle = 0.05;
    restyleAngularArc(o, 2);
    EXPECT_NEAR(o.startAngle, 0.05 - std::atan(0.1) + TwoPi, 1e-12);

    DrawingObject c = closedRightAngle();
    c.lineStyle = 2;
    c.startAngle = TwoPi - 0.05;
    c.endAngle = 0.05;
    restyleAngularArc(c, 1);
    EXPECT_NEAR(c.startAngle, TwoPi - 0.05 + std::atan(0.1) - TwoPi, 1e-12);
    EXPECT_NEAR(c.endAngle, 0.05 - std::atan(0.1) + TwoPi, 1e-12);

    DrawingObject z = closedRightAngle();
    z.radius = 0;
    const DrawingObject before = z;
    EXPECT_EQ(restyleAngularArc(z, 2), 0);
    EXPECT_EQ(z.lineStyle, 2);
    EXPECT_EQ(z.startAngle, before.startAngle);
    EXPECT_EQ(z.endAngle, before.endAngle);
    EXPECT_EQ(z.x4, before.x4);
}
