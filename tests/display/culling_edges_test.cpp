// The repaint's culling at the view's edges: a circle is drawn while any of
// its box reaches into the view, wherever its centre lies.
#include "display/redraw.h"
#include "display_fixture.h"
#include "model/plane_point.h"

#include <algorithm>

using namespace pel;
using namespace pel::test;

namespace {

class CullingEdges : public DisplayTest {};

} // namespace

// The view is 600 by 400 from (0, 0); every circle has a radius of 20.
TEST_F(CullingEdges, ACircleIsDrawnWhileItsBoxReachesIntoTheView) {
    struct Case {
        const char* what;
        PointF centre;
        bool drawn;
    };
    const Case cases[] = {
        {"centre just below, its top in view", {300, 410}, true},
        {"centre just above, its bottom in view", {300, -10}, true},
        {"centre just left, its right side in view", {-10, 200}, true},
        {"centre just right, its left side in view", {610, 200}, true},
        {"below by more than its radius", {300, 421}, false},
        {"above by more than its radius", {300, -21}, false},
        {"left by more than its radius", {-21, 200}, false},
        {"right by more than its radius", {621, 200}, false},
    };
    for (const Case& c : cases) {
        DrawingObject& o = addRow(Kind::Circle);
        o.x1 = c.centre.x, o.y1 = c.centre.y, o.radius = 20;
    }
    redrawAll(s);
    const std::vector<SurfaceCall> circles = pic.of(SurfaceCall::Circle);
    for (const Case& c : cases) {
        const bool drawn = std::any_of(circles.begin(), circles.end(),
                                       [&c](const SurfaceCall& k) { return k.x1 == c.centre.x && k.y1 == c.centre.y; });
        EXPECT_EQ(drawn, c.drawn) << c.what;
    }
}
