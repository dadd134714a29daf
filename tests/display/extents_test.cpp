// The points that stand for each kind of object in the extents of Zoom All,
// the DXF export and opening a drawing, and the box they are rounded into.
#include "display/extent_points.h"

#include <gtest/gtest.h>

using namespace pel;

namespace {

// The box starts empty, so its any flag stays false when the kind hands no point to the callback;
// the tests below tell "no points" from a box at the origin that way.
ExtentsBox pointsOf(const DrawingObject& o) {
    ExtentsBox e;
    addShapePoints(o, [&e](double x, double y) { e.add(x, y); });
    return e;
}

// Values fill the coordinates pairwise from x1, y1 to x5, y5, so the fifth lands in x3, where an
// ellipse keeps its axis ratio. A shorter list leaves the rest at their defaults; more than ten
// would run past the table.
DrawingObject row(int16_t kind, std::initializer_list<float> xy) {
    DrawingObject o;
    o.kind = kind;
    float* fields[] = {&o.x1, &o.y1, &o.x2, &o.y2, &o.x3, &o.y3, &o.x4, &o.y4, &o.x5, &o.y5};
    size_t i = 0;
    for (float v : xy) *fields[i++] = v;
    return o;
}

} // namespace

// A 900 marks a coordinate the kind must not add: if it were, the right or bottom side would jump
// to 900.
TEST(Extents, EachDrawnKindAddsItsListedPoints) {
    DrawingObject circle = row(Kind::Circle, {50, 40});
    circle.radius = 10;
    const struct {
        const char* what;
        DrawingObject o;
        double left, top, right, bottom;
    } cases[] = {
        {"line", row(Kind::Line, {10, 20, -5, 7}), -5, 7, 10, 20},
        {"circle", circle, 40, 30, 60, 50},
        {"arc: start, end and middle, not its centre", row(Kind::Arc, {900, 900, 0, 0, 20, 0, 10, -10}), 0, -10, 20, 0},
        // First semi-axis 10 to the right of (80, 40), the second 3 times as long.
        {"ellipse", row(Kind::Ellipse, {90, 40, 80, 40, 3}), 70, 10, 90, 70},
        {"ellipse with an axis of no length", row(Kind::Ellipse, {80, 40, 80, 40, 3}), 80, 40, 80, 40},
        {"point", row(Kind::Point, {3, 4}), 3, 4, 3, 4},
        {"ortho dimension: three points and the text", row(Kind::OrthoDimension, {0, 0, 10, 0, 10, 5, 900, 900, -3, 8}),
         -3, 0, 10, 8},
        {"radial dimension: centre and text", row(Kind::RadialDimension, {0, 0, 900, 900, 900, 900, 900, 900, 5, 6}), 0,
         0, 5, 6},
        {"leader: tip and shoulder end", row(Kind::Leader, {0, 0, 900, 900, 4, -4}), 0, -4, 4, 0},
        {"angular dimension: text, vertex and both rays",
         row(Kind::AngularDimension, {1, 2, 3, 4, 5, 6, 900, 900, -7, 8}), -7, 2, 5, 8},
    };
    for (const auto& c : cases) {
        const ExtentsBox e = pointsOf(c.o);
        EXPECT_TRUE(e.any) << c.what;
        EXPECT_EQ(e.left, c.left) << c.what;
        EXPECT_EQ(e.top, c.top) << c.what;
        EXPECT_EQ(e.right, c.right) << c.what;
        EXPECT_EQ(e.bottom, c.bottom) << c.what;
    }
}

TEST(Extents, TextsAndUndrawnKindsAreLeftToTheCaller) {
    // All ten coordinates are filled, so an empty box comes from the kind alone. The cast gives
    // the list one element type, as the sum is an int.
    for (int16_t kind : {Kind::Text, Kind::DrawingHeader, Kind::LayerName, static_cast<int16_t>(Kind::Line + 10)})
        EXPECT_FALSE(pointsOf(row(kind, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10})).any) << kind;
}

TEST(Extents, PointsRoundHalvesToEvenAndTheFirstSetsEverySide) {
    ExtentsBox e;
    // Both halves go down to the even neighbour, where rounding up would give 1 and 3. Top at 2
    // also shows that the sides don't start from 0.
    e.add(0.5, 2.5);
    EXPECT_EQ(e.left, 0);
    EXPECT_EQ(e.right, 0);
    EXPECT_EQ(e.top, 2);
    EXPECT_EQ(e.bottom, 2);
    // Here 1.5 goes up to 2 and moves only the right side, while the top drops from 2 to 0.
    e.add(1.5, -0.5);
    EXPECT_EQ(e.right, 2);
    EXPECT_EQ(e.top, 0); // -0.5 rounds to 0
    EXPECT_EQ(e.left, 0);
    EXPECT_EQ(e.bottom, 2);
}
