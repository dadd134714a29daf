// A user hatching and measuring: a pattern put straight into the library,
// Place Hatch made current as choosing the pattern does, boundaries clicked
// in the drawing area and closed with F1, through the handlers the window
// calls.
#pragma once

#include "core/plane.h"
#include "core/status.h"
#include "model/modes.h"
#include "model/state.h"
#include "support/scenario.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pel::test {

inline HatchElement hatchLine(float x1, float y1, float x2, float y2, int16_t lineStyle = 0) {
    HatchElement e;
    e.kind = Kind::Line, e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2, e.lineStyle = lineStyle;
    return e;
}
inline HatchElement hatchCircle(float cx, float cy, float r) {
    HatchElement e;
    e.kind = Kind::Circle, e.x1 = cx, e.y1 = cy, e.radius = r;
    return e;
}
inline HatchElement hatchArc(float cx, float cy, float r, double a0, double a1) {
    HatchElement e;
    e.kind = Kind::Arc, e.x1 = cx, e.y1 = cy, e.radius = r, e.startAngle = a0, e.endAngle = a1;
    return e;
}
inline HatchElement hatchPoint(float x, float y, int16_t lineStyle = 0) {
    HatchElement e;
    e.kind = Kind::Point, e.x1 = x, e.y1 = y, e.lineStyle = lineStyle;
    return e;
}

struct Hatching : Scenario {
    Hatching() {
        // Boundaries land where pressed unless a test turns ortho on.
        setOrtho(s, false);
        s.settings.orthoChosen = false;
        s.cmd.cursorX = s.cmd.cursorY = -7777; // no first press falls on the cursor
    }
    // The pattern's rows appended to the library, every row with the repeat.
    void pattern(const std::string& name, float repeatX, float repeatY, std::vector<HatchElement> rows) {
        for (HatchElement& e : rows) {
            e.repeatX = repeatX, e.repeatY = repeatY, e.hatchName = name;
            s.hatch.rows[static_cast<size_t>(s.hatch.hatchElementCount++)] = e;
        }
    }
    // What choosing the pattern in the list does.
    void choose(const std::string& name) {
        s.boundary.edgeCount = 0;
        s.hatch.currentHatchName = name;
        s.cmd.step = 0;
        s.cmd.currentFunction = s.cmd.baseFunction = "Place Hatch";
        stepDone(s);
        takeUpBaseFunction(s);
        s.ui.entry = "Press F1 to finish.";
    }
    void clicks(const std::vector<PointF>& points) {
        for (PointF p : points) {
            move(p.x, p.y);
            press(p.x, p.y);
        }
    }
    void f1() { key(Key::F1); }
    // The boundary clicked and closed with F1.
    void boundary(const std::vector<PointF>& points) {
        clicks(points);
        f1();
    }
    // The rows appended since `from` (1-based), in order.
    std::vector<DrawingObject> rowsFrom(int32_t from) const {
        std::vector<DrawingObject> out;
        for (int32_t i = from; i < s.objects.nextObjectIndex; ++i) out.push_back(s.objects[i]);
        return out;
    }
};

} // namespace pel::test
