// The line work of stored dimensions and leaders, line by line, for the
// worked examples and the edge cases of each kind.
#include "display/dimension_graphics.h"
#include "display_fixture.h"

#include <algorithm>
#include <cmath>

using namespace pel;
using namespace pel::test;

namespace {

// Feeds known geometry to the drawing functions for dimensions and leaders and compares the line
// segments the recording surface collects with coordinates worked out by hand. Each helper adds a
// fresh row, fills in the fields its kind reads and calls the draw function directly with the
// points, so a test chooses just style, size and geometry. Recorded lines accumulate in pic, so a
// test that draws twice must clear it in between or its counts and indexes take in the earlier
// drawing.
class DimensionGraphics : public DisplayTest {
protected:
    DimensionGraphics() {
        setView(-2000, -2000, 4000, 4000); // nothing is culled or cut
        // Drops whatever was recorded during set-up, so that counts and indexes in the tests start
        // at the first line a test draws.
        pic.clear();
    }

    void ortho(float style, float size, Seg d1, Seg measured) {
        // d1: D1 in x1,y1 and D2 in x2,y2; measured: M1 and M2 likewise.
        DrawingObject& o = addRow(Kind::OrthoDimension);
        o.arrowStyle = style;
        o.arrowSize = size;
        // The measured points go in as M1, M2 but the dimension line's ends as D2, D1. This order
        // decides which end's lines come first in the expected lists: those at D2 precede those at
        // D1.
        drawOrthoDimension(s, o, {measured.x1, measured.y1}, {measured.x2, measured.y2}, {d1.x2, d1.y2}, {d1.x1, d1.y1},
                           std::hypot(d1.x2 - d1.x1, d1.y2 - d1.y1));
    }

    void leader(float style, double head, Seg tipElbow, float shoulderX, float shoulderY) {
        DrawingObject& o = addRow(Kind::Leader);
        o.arrowStyle = style;
        // The value differs from every head length used here, so reading the wrong field would
        // show: a size of 10 gives barbs 2.5 to each side where a head of 48 gives 12.
        o.arrowSize = 10; // not read: the head length is endAngle
        o.endAngle = head;
        drawLeader(s, o, {tipElbow.x1, tipElbow.y1}, {tipElbow.x2, tipElbow.y2}, {shoulderX, shoulderY});
    }

    void radial(float style, Seg centreElbow, float sx, float sy, float r = 100, float size = 48) {
        DrawingObject& o = addRow(Kind::RadialDimension);
        o.arrowStyle = style;
        o.arrowSize = size;
        drawRadialDimension(s, o, {centreElbow.x1, centreElbow.y1}, {centreElbow.x2, centreElbow.y2}, {sx, sy}, r);
    }

    void angular(int16_t style, float size) {
        // V = (0, 0), P1 = (200, 0), P2 = (0, -200), R = 100.
        DrawingObject& o = addRow(Kind::AngularDimension);
        // This kind keeps its style in lineStyle and its size in arrowStyle, unlike the other
        // helpers, where arrowStyle holds the style.
        o.lineStyle = style;
        o.arrowStyle = size;
        o.arrowSize = 7; // not read: the size is in arrowStyle
        o.radius = 100;
        drawAngularDimension(s, o, {0, 0}, {200, 0}, {0, -200});
    }
};

// A segment drawn either way round.
bool sameSegment(const Seg& a, const Seg& b) {
    // The tolerance absorbs float rounding, since swapping the ends computes the same point from
    // the opposite direction.
    auto near = [](float p, float q) { return std::fabs(p - q) < 1e-3; };
    return (near(a.x1, b.x1) && near(a.y1, b.y1) && near(a.x2, b.x2) && near(a.y2, b.y2)) ||
           (near(a.x1, b.x2) && near(a.y1, b.y2) && near(a.x2, b.x1) && near(a.y2, b.y1));
}

} // namespace

TEST_F(DimensionGraphics, OrthoInsideClosedArrowsDrawTheWorkedExample) {
    // Each extension line starts 31.968 from its measured point, 0.666 of the size 48, and runs as
    // far past the dimension line: 100 - 31.968 = 68.032, then -31.968. The dimension line stops
    // at the heads' bases, 200 - 48 = 152 and 48, and the barbs lie a quarter of the size, 12, to
    // either side.
    ortho(1, 48, {0, 0, 200, 0}, {0, 100, 200, 100});
    expectSegments(segments(), {{200, 68.032f, 200, -31.968f},
                                {0, 68.032f, 0, -31.968f},
                                {152, 0, 48, 0},
                                {152, -12, 200, 0},
                                {152, 12, 200, 0},
                                {152, -12, 152, 12},
                                {48, -12, 0, 0},
                                {48, 12, 0, 0},
                                {48, -12, 48, 12}});
}

TEST_F(DimensionGraphics, OrthoArrowsGoOutsideBelowThreeArrowSizes) {
    // The limit is 3 * 48 = 144 and is inclusive. Inside gives two extension lines, one line
    // between and three per head, 9 in all; outside replaces the line between with a prolongation
    // at each end, making 10.
    ortho(1, 48, {0, 0, 144, 0}, {0, 50, 144, 50});
    EXPECT_EQ(pic.lines().size(), 9u) << "exactly three arrow sizes: inside";
    pic.clear();
    ortho(1, 48, {0, 0, 143.9f, 0}, {0, 50, 143.9f, 50});
    EXPECT_EQ(pic.lines().size(), 10u) << "outside: prolongations, no line between";
}

TEST_F(DimensionGraphics, OrthoOutsideClosedAndSlashDrawTheWorkedExamples) {
    // The measured points lie on the dimension line's ends, so both extension lines shrink to
    // points but are still recorded. Each prolongation runs from the head's base to two sizes out:
    // 100 + 48 = 148 to 100 + 96 = 196.
    ortho(1, 48, {0, 0, 100, 0}, {0, 0, 100, 0});
    expectSegments(segments(), {{100, 0, 100, 0},
                                {0, 0, 0, 0},
                                {148, 0, 196, 0},
                                {148, -12, 100, 0},
                                {148, 12, 100, 0},
                                {148, -12, 148, 12},
                                {-48, 0, -96, 0},
                                {-48, -12, 0, 0},
                                {-48, 12, 0, 0},
                                {-48, -12, -48, 12}});
    pic.clear();
    // A slash keeps the line between the ends even at 100, below the limit of 144 that sends
    // arrowheads outside.
    ortho(3, 48, {0, 0, 100, 0}, {0, 0, 100, 0});
    const auto seg = segments();
    ASSERT_EQ(seg.size(), 5u);
    expectSegments({seg[2], seg[3], seg[4]}, {{100, 0, 0, 0}, {112, -12, 88, 12}, {12, -12, -12, 12}});
}

TEST_F(DimensionGraphics, OrthoOpenArrowsInsideAndOutside) {
    ortho(2, 48, {0, 0, 200, 0}, {0, 0, 200, 0});
    auto seg = segments();
    ASSERT_EQ(seg.size(), 7u);
    // The first two entries are the extension lines, here mere points, so the comparison starts at
    // the third. An open head has no base edge, so the line runs right to the tip instead of
    // stopping at 152.
    expectSegments({seg.begin() + 2, seg.end()},
                   {{200, 0, 0, 0}, {152, -12, 200, 0}, {152, 12, 200, 0}, {48, -12, 0, 0}, {48, 12, 0, 0}});
    pic.clear();
    ortho(2, 48, {0, 0, 100, 0}, {0, 0, 100, 0});
    seg = segments();
    ASSERT_EQ(seg.size(), 8u);
    expectSegments(
        {seg.begin() + 2, seg.end()},
        {{100, 0, 196, 0}, {148, -12, 100, 0}, {148, 12, 100, 0}, {0, 0, -96, 0}, {-48, -12, 0, 0}, {-48, 12, 0, 0}});
}

TEST_F(DimensionGraphics, OrthoWithArrowSizeZeroOrAnUnknownStyle) {
    // With size 0 the limit is 0 too, so any length counts as inside. The extension lines lose
    // their gap and overrun, and the heads collapse to points at the ends without being dropped
    // from the count.
    ortho(1, 0, {0, 0, 200, 0}, {0, 100, 200, 100});
    const auto seg = segments();
    ASSERT_EQ(seg.size(), 9u) << "size 0 counts as inside";
    expectSegments({seg[0], seg[1], seg[3]}, {{200, 100, 200, 0}, {0, 100, 0, 0}, {200, 0, 200, 0}});
    pic.clear();
    ortho(5, 48, {0, 0, 200, 0}, {0, 100, 200, 100});
    EXPECT_EQ(pic.lines().size(), 2u) << "only the extension lines";
}

TEST_F(DimensionGraphics, SwappingTheEndsOfAnOrthoDimensionDrawsTheSameLines) {
    for (float style : {1.0f, 2.0f, 3.0f}) {
        // With a rise of 30 the lengths come to about 202 and 104, on either side of the limit of
        // 144, so arrows both inside and outside are covered.
        for (float length : {200.0f, 100.0f}) {
            pic.clear();
            ortho(style, 48, {0, 0, length, 30}, {0, 100, length, 130});
            const auto forward = segments();
            pic.clear();
            ortho(style, 48, {length, 30, 0, 0}, {length, 130, 0, 100});
            const auto swapped = segments();
            ASSERT_EQ(forward.size(), swapped.size());
            // Swapping changes the order of the lines and the direction of some, so each line is
            // looked up anywhere in the other list and either way round.
            for (const Seg& f : forward)
                EXPECT_TRUE(
                    std::any_of(swapped.begin(), swapped.end(), [&](const Seg& g) { return sameSegment(f, g); }))
                    << "style " << style << " length " << length << ": " << f;
        }
    }
}

TEST_F(DimensionGraphics, LeaderClosedAndOpenHeadsDrawTheWorkedExample) {
    // Tip to elbow is 100 long with direction (0.6, -0.8), so the head's base is centred 48 along
    // it at (28.8, -38.4). Moving 12 across, by (9.6, 7.2) either way, gives the two barb ends.
    // The closed head's shaft starts at that base, the open one's at the tip.
    leader(1, 48, {0, 0, 60, -80}, 108, -80);
    expectSegments(segments(), {{28.8f, -38.4f, 60, -80},
                                {60, -80, 108, -80},
                                {0, 0, 19.2f, -45.6f},
                                {0, 0, 38.4f, -31.2f},
                                {38.4f, -31.2f, 19.2f, -45.6f}});
    const std::vector<Seg> open = {{0, 0, 60, -80}, {60, -80, 108, -80}, {0, 0, 19.2f, -45.6f}, {0, 0, 38.4f, -31.2f}};
    for (float style : {2.0f, 3.0f}) {
        pic.clear();
        leader(style, 48, {0, 0, 60, -80}, 108, -80);
        expectSegments(segments(), open);
    }
}

TEST_F(DimensionGraphics, LeaderHeadLengthComesFromEndAngleAndCollapsesOnCoincidentPoints) {
    // Doubling the head doubles its width as well: the base centre (57.6, -76.8) less (19.2, 14.4)
    // gives (38.4, -91.2).
    leader(2, 96, {0, 0, 60, -80}, 108, -80);
    expectSegments({segments()[2]}, {{0, 0, 38.4f, -91.2f}});
    pic.clear();
    // Tip and elbow coincide, so there is no direction to normalise; the head must collapse onto
    // the tip rather than yield NaN, while the shoulder line is still drawn.
    leader(1, 48, {5, 5, 5, 5}, 50, 5);
    expectSegments(segments(), {{5, 5, 5, 5}, {5, 5, 50, 5}, {5, 5, 5, 5}, {5, 5, 5, 5}, {5, 5, 5, 5}});
}

TEST_F(DimensionGraphics, RadialDimensionStylesDrawTheWorkedExamples) {
    const std::vector<Seg> centreMark = {{0, 0, 48, 0}, {0, 0, -48, 0}, {0, 0, 0, 48}, {0, 0, 0, -48}};
    auto with = [&](std::vector<Seg> v) {
        v.insert(v.end(), centreMark.begin(), centreMark.end());
        return v;
    };
    // The head's tip touches the circle at 100 from outside, with its base at 148. The closed
    // style therefore splits the line in two around the head, and the inner part starts at 48,
    // where the centre mark's arm ends.
    radial(1, {0, 0, 200, 0}, 248, 0);
    expectSegments(segments(), with({{48, 0, 100, 0},
                                     {148, 0, 200, 0},
                                     {148, 12, 100, 0},
                                     {148, -12, 100, 0},
                                     {148, -12, 148, 12},
                                     {200, 0, 248, 0}}));
    pic.clear();
    radial(2, {0, 0, 200, 0}, 248, 0);
    expectSegments(segments(), with({{48, 0, 200, 0}, {148, 12, 100, 0}, {148, -12, 100, 0}, {200, 0, 248, 0}}));
    pic.clear();
    radial(3, {0, 0, 200, 0}, 248, 0);
    expectSegments(segments(), with({{48, 0, 200, 0}, {88, 12, 112, -12}, {200, 0, 248, 0}}));
}

TEST_F(DimensionGraphics, RadialDimensionWithTheElbowAboveOrAnUnknownStyle) {
    radial(1, {0, 0, 0, -200}, 48, -200);
    const auto seg = segments();
    ASSERT_EQ(seg.size(), 10u);
    expectSegments(
        {seg.begin(), seg.begin() + 5},
        {{0, -48, 0, -100}, {0, -148, 0, -200}, {12, -148, 0, -100}, {-12, -148, 0, -100}, {-12, -148, 12, -148}});
    // An unknown style suppresses the centre mark too, and 2.5 must not be truncated to the open
    // style 2.
    for (float style : {0.0f, 4.0f, 2.5f}) {
        pic.clear();
        radial(style, {0, 0, 200, 0}, 248, 0);
        EXPECT_TRUE(pic.lines().empty()) << style;
    }
}

TEST_F(DimensionGraphics, AngularDimensionStylesDrawTheWorkedExamples) {
    // Each side's line runs from 31.968 beyond its point, 200 + 31.968, in to one size outside the
    // radius, 100 + 48 = 148. The heads have their tips at radius 100 and point along the tangent,
    // so the first one's base lies 48 towards the other side, at y = -48.
    angular(1, 48);
    expectSegments(segments(), {{231.968f, 0, 148, 0},
                                {112, -48, 100, 0},
                                {88, -48, 100, 0},
                                {112, -48, 88, -48},
                                {0, -231.968f, 0, -148},
                                {48, -112, 0, -100},
                                {48, -88, 0, -100},
                                {48, -112, 48, -88}});
    pic.clear();
    angular(2, 48);
    expectSegments(segments(), {{231.968f, 0, 148, 0},
                                {112, -48, 100, 0},
                                {88, -48, 100, 0},
                                {0, -231.968f, 0, -148},
                                {48, -112, 0, -100},
                                {48, -88, 0, -100}});
    pic.clear();
    angular(3, 48);
    expectSegments(segments(),
                   {{231.968f, 0, 148, 0}, {112, -12, 88, 12}, {0, -231.968f, 0, -148}, {-12, -112, 12, -88}});
    for (int16_t style : {0, 4}) {
        pic.clear();
        angular(style, 48);
        EXPECT_TRUE(pic.lines().empty()) << style;
    }
}

TEST(DimensionSegments, SlashesAreAlikeAtEveryLength) {
    // The slash at each end, relative to its end point, whatever the length.
    for (double length : {10.0, 144.0, 1000.0}) {
        // The lengths fall below, exactly on and above the limit of 3 * 48 = 144, and the count
        // must stay at 5: two extension lines, the line between and two slashes.
        const auto l = static_cast<float>(length);
        const FigureSegments seg = orthoDimensionSegments({0, 50}, {l, 50}, {l, 0}, {0, 0}, length, 3, 48);
        ASSERT_EQ(seg.count, 5) << length;
        // The slash at D2 comes before the one at D1, as with arrowheads. Subtracting l makes its
        // ends relative to D2; D1 is at the origin and needs no shift.
        const FigureSegment& at2 = seg.lines[3];
        const FigureSegment& at1 = seg.lines[4];
        EXPECT_NEAR(at2.x1 - l, 12, 1e-4) << length;
        EXPECT_NEAR(at2.y1, -12, 1e-4) << length;
        EXPECT_NEAR(at2.x2 - l, -12, 1e-4) << length;
        EXPECT_NEAR(at2.y2, 12, 1e-4) << length;
        EXPECT_NEAR(at1.x1, 12, 1e-4) << length;
        EXPECT_NEAR(at1.x2, -12, 1e-4) << length;
    }
}
