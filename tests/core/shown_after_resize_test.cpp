// The picture shown again after the drawing area's size changed (a restore,
// a maximise, the window grown) or after a zoom: the drawing, even of one
// object, and what a running function shows of itself, at once and not only
// once the pointer moves.
#include "core/layout.h"
#include "model/plane_point.h"
#include "support/scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

using namespace pel;
using namespace pel::test;

namespace {

// A user at the window with Ortho off, so that points stay where pressed.
struct Free : Scenario {
    Free() {
        if (s.cmd.ortho) command("Command8");
    }
};

using Segment = std::array<float, 4>; // x1, y1, x2, y2

// The lines drawn after the last restore of the clean picture, in order.
std::vector<Segment> linesOverThePicture(const RecordingSurface& pic) {
    const auto last = std::find_if(pic.calls.rbegin(), pic.calls.rend(), [](const SurfaceCall& c) {
        return c.kind == SurfaceCall::FromBacking || c.kind == SurfaceCall::ToBacking;
    });
    std::vector<Segment> out;
    for (auto it = last.base(); it != pic.calls.end(); ++it)
        if (it->kind == SurfaceCall::Line) out.push_back({it->x1, it->y1, it->x2, it->y2});
    return out;
}

} // namespace

TEST(ShownAfterResize, ADrawingOfOneObjectIsDrawnAgainWhole) {
    Free t;
    t.command("funkli");
    t.press(10, 10);
    t.move(200, 150);
    t.press(200, 150);
    t.esc();
    ASSERT_EQ(t.rows(), 1);
    t.pic.clear();
    showDrawingAfterResize(t.s);
    EXPECT_TRUE(t.pic.has(SurfaceCall::Cls)) << "the picture is drawn anew";
    ASSERT_EQ(t.pic.lines().size(), 1u);
    EXPECT_EQ(t.pic.lines()[0].x2, 200);
    EXPECT_TRUE(t.pic.has(SurfaceCall::ToBacking));
}

// Measure Area's boundary given so far, with the band to the pointer, and a
// line's band, drawn or not drawn the picture under them; Zoom Window's
// rectangle over a running function.
TEST(ShownAfterResize, ARunningFunctionShowsItsPreviewAtOnce) {
    struct Case {
        const char* what;
        bool drawing; // a line lies in the drawing, so the picture is drawn anew
        void (*run)(Scenario&);
        std::vector<Segment> shown;
    };
    const Case cases[] = {
        {"Measure Area in an empty drawing",
         false,
         [](Scenario& t) {
             t.command("ut4");
             for (const PointF p : {PointF{0, 0}, PointF{100, 0}, PointF{100, 100}}) {
                 t.move(p.x, p.y);
                 t.press(p.x, p.y);
             }
             t.move(0, 100);
         },
         {{100, 100, 0, 100}, {0, 0, 100, 0}, {100, 0, 100, 100}}},
        {"Measure Area over a drawing",
         true,
         [](Scenario& t) {
             t.command("ut4");
             t.press(0, 0);
             t.press(100, 0);
             t.move(50, 80);
         },
         {{100, 0, 50, 80}, {0, 0, 100, 0}}},
        {"a line's band",
         true,
         [](Scenario& t) {
             t.command("funkli");
             t.press(20, 20);
             t.move(60, 90);
         },
         {{20, 20, 60, 90}}},
        {"Zoom Window's rectangle while a line is drawn",
         true,
         [](Scenario& t) {
             t.command("funkli");
             t.press(20, 20);
             t.command("Command43");
             t.press(30, 30);
             t.move(90, 70);
         },
         {{30, 30, 30, 70}, {30, 70, 90, 70}, {90, 70, 90, 30}, {90, 30, 30, 30}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Free t;
        if (c.drawing) {
            t.command("funkli");
            t.press(300, 300);
            t.press(400, 300);
            t.esc();
        }
        c.run(t);
        t.pic.clear();
        showDrawingAfterResize(t.s);
        EXPECT_EQ(t.pic.has(SurfaceCall::Cls), c.drawing);
        EXPECT_EQ(linesOverThePicture(t.pic), c.shown);
    }
}

// Each zoom draws the boundary Measure Area was given so far again at once,
// at the new scale.
TEST(ShownAfterResize, EveryZoomShowsMeasureAreasBoundaryAtOnce) {
    for (const char* zoom : {"Command44", "Command42", "Command22"}) {
        SCOPED_TRACE(zoom);
        Free t;
        t.command("funkli");
        t.press(300, 300);
        t.press(400, 300);
        t.esc();
        t.command("ut4");
        t.press(0, 0);
        t.press(100, 0);
        t.move(50, 80);
        t.pic.clear();
        t.command(zoom);
        EXPECT_EQ(linesOverThePicture(t.pic), (std::vector<Segment>{{100, 0, 50, 80}, {0, 0, 100, 0}}));
    }
}
