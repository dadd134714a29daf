// The drawing the repaint's speed is measured on: 79,900 visible objects of
// every kind in the benchmark view. The snap benchmark measures on the very
// same drawing, so its ratios are against the same repaint.
#pragma once

#include "bench_view.h"
#include "display/redraw.h"
#include "model/object_table.h"

#include <cmath>
#include <random>

namespace pel::bench {

// Builds a repeatable drawing on top of the loaded benchmark view and paints it once. The
// constructor fills the object table first and redraws last, so a benchmark starts from a finished
// picture. Each row is taken from newRow, filled in by its kind and passed to commitNewRow before
// the next is asked for.
struct FullDrawing : BenchView {
    explicit FullDrawing(int32_t objects) {
        fill(objects);
        redrawAll(s);
    }

    // Every kind in turn, in the eight pen colours and the five styles, a
    // few selected, all inside the view at sizes drawings have.
    void fill(int32_t objects) {
        // The fixed seed repeats the same draws in every run. All objects share this one sequence,
        // so adding, dropping or reordering a draw changes every object after it.
        std::mt19937 rng(1234);
        auto uni = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
        const int32_t pens[] = {Colour::Blue,   Colour::Green, Colour::Aqua,   Colour::Red,
                                Colour::Purple, Colour::Brown, Colour::Yellow, Colour::White};
        const char* words[] = {"Kitchen", "12'-6\"", "Door D3", "Note 4", "R 1'-0\"", "45.000", "Wall W12", "Grid B"};
        for (int32_t i = 0; i < objects; ++i) {
            DrawingObject& o = newRow(s);
            o.status = i % 97 == 0 ? Status::Sel : Status::On;
            o.colour = pens[rng() % 8];
            // Kind and i % 5 both repeat within ten rows, so a kind meets style 0 and at most one
            // other here: rows ending in 3 get 0 or 3.
            o.lineStyle = static_cast<int16_t>(i % 7 < 3 ? 0 : i % 5);
            o.layer = 1;
            o.fontName = i % 3 ? "Arial" : "Garamond";
            o.text = words[rng() % 8];
            const float x = uni(600, ViewWidth - 600), y = uni(600, ViewHeight - 600);
            o.kind = static_cast<int16_t>(i % 10 + 1);
            switch (o.kind) {
            case Kind::Line: {
                o.x1 = x, o.y1 = y, o.x2 = x + uni(-500, 500), o.y2 = y + uni(-500, 500);
                o.text = "";
                break;
            }
            case Kind::Circle: o.x1 = x, o.y1 = y, o.radius = uni(40, 300); break;
            case Kind::Arc: {
                o.x1 = x, o.y1 = y, o.radius = uni(40, 300);
                o.startAngle = uni(0, 6.28f), o.endAngle = uni(0, 6.28f);
                // The arc's start point follows from its centre, radius and start angle, with y
                // growing downwards: radius 100 at a quarter turn gives (x, y - 100).
                o.x2 = x + o.radius * std::cos(static_cast<float>(o.startAngle));
                o.y2 = y - o.radius * std::sin(static_cast<float>(o.startAngle));
                break;
            }
            case Kind::Ellipse:
                o.x1 = x + uni(60, 300), o.y1 = y + uni(-100, 100), o.x2 = x, o.y2 = y, o.x3 = uni(0.3f, 1);
                break;
            case Kind::Point: o.x1 = x, o.y1 = y; break;
            case Kind::Text:
                o.x1 = x, o.y1 = y, o.x2 = i % 4 ? 96 : 144, o.radius = 400;
                // A text takes 0 or 90 here, while the arc case uses the same field in radians.
                o.startAngle = i % 6 == 0 ? 90 : 0;
                break;
            case Kind::OrthoDimension: {
                const float len = uni(100, 900);
                o.x1 = x, o.y1 = y + 200, o.x2 = x + len, o.y2 = y + 200, o.x3 = x + len, o.y3 = y, o.x4 = x, o.y4 = y;
                o.x5 = x + len / 2 - 150, o.y5 = y - 130, o.arrowStyle = static_cast<float>(1 + i % 3);
                o.arrowSize = 48, o.endAngle = 48;
                break;
            }
            case Kind::RadialDimension:
                o.x1 = x, o.y1 = y, o.x2 = x + 300, o.y2 = y - 200, o.x3 = x + 400, o.y3 = y - 200;
                // Point 4 lies on the line from point 1 to point 2, about 200 units from point 1.
                o.x4 = x + 166, o.y4 = y - 111, o.x5 = x + 410, o.y5 = y - 240;
                o.arrowStyle = static_cast<float>(1 + i % 3), o.arrowSize = 48, o.endAngle = 48;
                break;
            case Kind::Leader:
                o.x1 = x, o.y1 = y, o.x2 = x + 200, o.y2 = y - 250, o.x3 = x + 350, o.y3 = y - 250;
                o.x5 = x + 360, o.y5 = y - 290, o.arrowStyle = static_cast<float>(1 + i % 2), o.endAngle = 48;
                o.arrowSize = 48;
                break;
            case Kind::AngularDimension:
                o.x1 = x, o.y1 = y, o.x2 = x + 400, o.y2 = y, o.x3 = x, o.y3 = y - 400, o.x4 = x + 250, o.y4 = y;
                o.radius = 250, o.startAngle = 0, o.endAngle = 1.5707963, o.textAngle = 45;
                // This kind uses the fields differently: endAngle holds an angle, so the 48 found
                // there in other dimensions goes into arrowStyle, and the 1 to 3 goes into
                // lineStyle, replacing the style chosen above.
                o.lineStyle = static_cast<int16_t>(1 + i % 3), o.arrowStyle = 48, o.arrowSize = 48;
                o.x5 = x + 200, o.y5 = y - 200;
                break;
            }
            commitNewRow(s);
        }
        // The unnamed group begins and ends within this statement, so it has to stand after the
        // loop.
        UndoGroup{s}; // the rows so far are one undo step
    }
};

} // namespace pel::bench
