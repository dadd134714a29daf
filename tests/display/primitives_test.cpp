// The culling primitives: what reaches the surface for lines, circles, arcs,
// ellipses, points and rotated text.
#include "display/primitives.h"
#include "display_fixture.h"

#include <cmath>

using namespace pel;
using namespace pel::test;

namespace {

class Primitives : public DisplayTest {
protected:
    // A view ten times wider than high: H = 100.
    Primitives() {
        setView(0, 0, 1000, 100);
        pic.clear();
    }
    float H() const { return pic.scale().height; }
};

} // namespace

TEST_F(Primitives, LinesBeyondOneEdgeDrawNothing) {
    const Seg beyond[] = {{-5, 10, -1, 90}, {1001, 10, 1200, 90}, {10, -5, 900, -0.5f}, {10, 101, 900, 300}};
    for (Seg l : beyond) {
        drawLineInView(s, l.x1, l.y1, l.x2, l.y2);
        EXPECT_TRUE(pic.lines().empty()) << l;
    }
    // A line from left of the view to right of it, and one touching an edge,
    // are drawn whole.
    Seg across{-50, 50, 1050, 50}, touching{0, 0, -20, 0};
    drawLineInView(s, across.x1, across.y1, across.x2, across.y2);
    drawLineInView(s, touching.x1, touching.y1, touching.x2, touching.y2);
    EXPECT_EQ(pic.lines().size(), 2u);
}

TEST_F(Primitives, LinesUpToTwoViewHeightsAreDrawnInOneSegment) {
    drawLineInView(s, 100, 50, 300, 50); // exactly 2 H
    expectSegments(segments(), {{100, 50, 300, 50}});
}

TEST_F(Primitives, ALine2Point9ViewHeightsLongIsOnePieceDrawnWhole) {
    drawLineInView(s, 100, 50, 390, 50);
    expectSegments(segments(), {{100, 50, 390, 50}});
}

TEST_F(Primitives, LongLinesAreCutIntoPiecesOfTheRoundedCount) {
    // Lines ending on the left edge: only the last piece passes, so the drawn
    // run starts one piece length left of the edge. 1.5 -> 2 pieces, 2.5 -> 2
    // (halves to even), 3.5 -> 4.
    struct Case {
        float length, pieceLength;
    } cases[] = {{300, 150}, {500, 250}, {700, 175}};
    for (const Case& c : cases) {
        pic.clear();
        drawLineInView(s, -c.length, 50, 0, 50);
        SCOPED_TRACE(c.length);
        expectSegments(segments(), {{-c.pieceLength, 50, 0, 50}});
    }
}

TEST_F(Primitives, ALongLineIsDrawnFromItsFirstToItsLastPassingPiece) {
    // 30 H long: 15 pieces of 200. The piece ending on the left edge and the
    // one starting on the right edge pass; those beyond them do not.
    float x1 = -1000, y1 = 50, x2 = 2000, y2 = 50;
    drawLineInView(s, x1, y1, x2, y2);
    expectSegments(segments(), {{-200, 50, 1200, 50}});
    // 15 H long: 7.5 rounds to 8 pieces of 187.5, the first passing one
    // starting at -62.5.
    pic.clear();
    x1 = -1000, y1 = 50, x2 = 500, y2 = 50;
    drawLineInView(s, x1, y1, x2, y2);
    expectSegments(segments(), {{-62.5f, 50, 500, 50}});
}

TEST_F(Primitives, ALongLinePassingOutsideACornerWithNoPassingPieceDrawsNothing) {
    float x1 = -300, y1 = 100, x2 = 100, y2 = -300;
    drawLineInView(s, x1, y1, x2, y2);
    EXPECT_TRUE(pic.lines().empty());
}

TEST_F(Primitives, AHugeLineThroughTheViewEndsQuicklyWithTheVisibleRun) {
    // Far more pieces than could ever be walked one by one.
    float x1 = -1e30f, y1 = 50, x2 = 1e30f, y2 = 50;
    drawLineInView(s, x1, y1, x2, y2);
    ASSERT_EQ(pic.lines().size(), 1u);
    const SurfaceCall l = pic.lines()[0];
    EXPECT_LE(l.x1, 0);
    EXPECT_GE(l.x2, 1000);
    EXPECT_LE(l.x2 - l.x1, 1000 + 4 * 2 * H());
}

TEST_F(Primitives, CirclesUseTheSurfaceBelowHalfAViewHeightAndChordsAbove) {
    drawCircleInView(s, 500, 50, 49.99f);
    ASSERT_EQ(pic.of(SurfaceCall::Circle).size(), 1u);
    EXPECT_TRUE(pic.lines().empty());

    // The count shows in the first chord, from angle 0 to one step: each
    // circle starts on the view's middle at (500, 50).
    struct Case {
        float r;
        int chords;
    } cases[] = {{50, 36}, {200, 75}, {1000, 377}, {87000, 36}};
    for (const Case& c : cases) {
        pic.clear();
        const float cx = 500 - c.r;
        drawCircleInView(s, cx, 50, c.r);
        SCOPED_TRACE(c.r);
        ASSERT_FALSE(segments().empty());
        const Seg first = segments()[0];
        EXPECT_EQ(first.x1, 500);
        EXPECT_EQ(first.x2, static_cast<float>(cx + c.r * std::cos(TwoPi / c.chords)));
        EXPECT_EQ(first.y2, static_cast<float>(50 - c.r * std::sin(TwoPi / c.chords)));
    }
    // The whole circle of radius H / 2 lies in the view: every chord is
    // drawn, the first from angle 0.
    pic.clear();
    drawCircleInView(s, 500, 50, 50);
    const auto chords = segments();
    ASSERT_EQ(chords.size(), 36u);
    EXPECT_EQ(chords[0].x1, 550);
    EXPECT_EQ(chords[0].y1, 50);
    EXPECT_LT(chords[0].y2, 50) << "counter-clockwise as seen: upward first";
}

TEST_F(Primitives, ACircleWhoseBoxJustReachesTheViewIsDrawn) {
    drawCircleInView(s, -10, 50, 10);
    drawCircleInView(s, -10.01f, 50, 10);
    EXPECT_EQ(pic.of(SurfaceCall::Circle).size(), 1u);
}

TEST_F(Primitives, ArcsUseTheSurfaceBelowOneViewHeightAndChordsFromTheStartPoint) {
    drawArcInView(s, 500, 50, 540, 50, 40, 0.5, 0.25);
    const auto arcs = pic.of(SurfaceCall::Arc);
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(arcs[0].a1, 0.5);
    EXPECT_EQ(arcs[0].a2, 0.25);

    pic.clear();
    // r = H, a quarter turn: 25 chords; the first starts at the given start
    // point, not at one computed from the angle.
    drawArcInView(s, 500, 50, 601, 50, 100, 0, 1.5707963);
    auto chords = segments();
    ASSERT_FALSE(chords.empty());
    EXPECT_EQ(chords[0].x1, 601);
    EXPECT_EQ(chords[0].x2, static_cast<float>(500 + 100 * std::cos(1.5707963 / 25)));
    EXPECT_EQ(chords[0].y2, static_cast<float>(50 - 100 * std::sin(1.5707963 / 25)));

    // A sweep of 0.1 radian: the floor of 3 chords.
    pic.clear();
    drawArcInView(s, 500, 150, 600, 150, 100, 1.0, 1.1);
    chords = segments();
    ASSERT_EQ(chords.size(), 3u);
    EXPECT_NEAR(chords[0].x2, 500 + 100 * std::cos(1.0 + 0.1 / 3), 1e-3);

    // An end angle below the start angle sweeps through angle 0: every
    // vertex stays right of the end point's.
    pic.clear();
    drawArcInView(s, 500, 50, 596, 78, 100, 6.0, 0.5);
    chords = segments();
    ASSERT_FALSE(chords.empty());
    for (const Seg& c : chords) EXPECT_GT(c.x2, 587.7f) << c;
    EXPECT_NEAR(chords.back().x2, 500 + 100 * std::cos(0.5), 1e-3);
    EXPECT_NEAR(chords.back().y2, 50 - 100 * std::sin(0.5), 1e-3);
}

TEST_F(Primitives, EllipseChordCountFollowsTheFirstSemiAxisOnly) {
    // H = 2000; a first semi-axis of one view height gives 38 segments, of
    // half a view height 36, even with a second semi-axis almost twice as long.
    setView(-5000, -1000, 10000, 2000);
    struct Case {
        float ex, ey, ratio;
        size_t segments;
    } cases[] = {{2000, 0, 0.2f, 38}, {0, -1000, 1.9f, 36}, {-2000, 0, 0.3f, 38}};
    for (const Case& c : cases) {
        pic.clear();
        drawEllipseInView(s, c.ex, c.ey, 0, 0, c.ratio);
        SCOPED_TRACE(c.segments);
        EXPECT_EQ(pic.lines().size(), c.segments);
        EXPECT_EQ(pic.lines()[0].x1, c.ex) << "from the axis end";
        EXPECT_NEAR(pic.lines().back().x2, c.ex, 1e-2) << "round to the axis end";
        EXPECT_NEAR(pic.lines().back().y2, c.ey, 1e-2);
        // Every chord ends exactly where the angle i * 2 pi / n puts it,
        // whichever count the ellipse before it had.
        const double a = std::hypot(static_cast<double>(c.ex), static_cast<double>(c.ey));
        const double ux = c.ex / a, uy = -c.ey / a, step = TwoPi / static_cast<double>(c.segments);
        for (size_t i = 1; i <= c.segments; ++i) {
            const double u = a * std::cos(static_cast<double>(i) * step);
            const double v = static_cast<double>(c.ratio) * a * std::sin(static_cast<double>(i) * step);
            EXPECT_EQ(pic.lines()[i - 1].x2, static_cast<float>(u * ux - v * uy)) << i;
            EXPECT_EQ(pic.lines()[i - 1].y2, static_cast<float>(-u * uy - v * ux)) << i;
        }
    }
}

TEST_F(Primitives, TheSecondSemiAxisTurnsCounterClockwiseFromTheFirst) {
    setView(-1000, -1000, 2000, 2000);
    drawEllipseInView(s, 1000, 0, 0, 0, 0.5f); // first semi-axis along +x, from the centre (0, 0)
    const auto seg = segments();
    ASSERT_EQ(seg.size(), 36u);
    EXPECT_EQ(seg[0].x1, 1000);
    // A quarter of the way round: the end of the second semi-axis, 500 up.
    EXPECT_NEAR(seg[8].x2, 0, 1e-3);
    EXPECT_NEAR(seg[8].y2, -500, 1e-3);
}

TEST_F(Primitives, APointIsOnePixel) {
    drawPoint(s, 12.5f, 7);
    const auto pts = pic.of(SurfaceCall::Point);
    ASSERT_EQ(pts.size(), 1u);
    EXPECT_EQ(pts[0].x1, 12.5f);
    EXPECT_EQ(pts[0].y1, 7);
}

TEST_F(Primitives, RotatedTextRoundsItsEscapementAndPositionHalvesToEven) {
    drawRotatedText(s, "A", 2.5f, 3.5f, 45.25, Colour::Red);
    drawRotatedText(s, "B", 0, 0, -30, Colour::Red);
    drawRotatedText(s, "C", 0, 0, 3276.8, Colour::Red); // beyond a 16-bit escapement
    const auto texts = pic.texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_DOUBLE_EQ(texts[0].a1, 45.2);
    EXPECT_EQ(texts[0].x1, 2);
    EXPECT_EQ(texts[0].y1, 4);
    EXPECT_EQ(texts[0].colour, Colour::Red);
    EXPECT_DOUBLE_EQ(texts[1].a1, -30);
    int32_t tenths = 0;
    EXPECT_TRUE(rotatedFontEscapement(45.25, tenths));
    EXPECT_EQ(tenths, 452);
    EXPECT_TRUE(rotatedFontEscapement(-3276.8, tenths));
    EXPECT_EQ(tenths, -32768);
}
