// A loaded program whose drawing area is 540 pixels (8100 twips) wide and
// shows 1500 by 1000 drawing units: the pick aperture is then exactly 100
// units and the view width 1500. Rows are added directly.
#pragma once

#include "core/ortho.h"
#include "display/view.h"
#include "model/angles.h"
#include "model/modes.h"
#include "model/state.h"
#include "support/scenario.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>

namespace pel {
// Found by argument lookup in the assertions.
inline bool operator==(PointF a, PointF b) { return a.x == b.x && a.y == b.y; }
inline std::ostream& operator<<(std::ostream& os, PointF p) { return os << "(" << p.x << ", " << p.y << ")"; }
} // namespace pel

namespace pel::test {

// Two points within a hair, for results of trigonometry.
#define EXPECT_NEAR_PT(a, b, tol)                                                                                      \
    do {                                                                                                               \
        const PointF pa_ = (a), pb_ = (b);                                                                             \
        EXPECT_NEAR(pa_.x, pb_.x, tol) << pa_ << " vs " << pb_;                                                        \
        EXPECT_NEAR(pa_.y, pb_.y, tol) << pa_ << " vs " << pb_;                                                        \
    } while (0)

inline constexpr float Aperture = 100, ViewWidth = 1500;

class SnapTest : public ::testing::Test {
public:
    Scenario t;
    AppState& s = t.s;

    SnapTest() {
        t.pic.resizePixels(540, 360);
        t.pic.setScale({0, 0, ViewWidth, 1000});
        updateViewBox(s);
        setOrtho(s, false);
    }

    DrawingObject& add(int16_t kind, Status status = Status::On) {
        DrawingObject& o = s.objects[s.objects.nextObjectIndex++];
        o = DrawingObject{};
        o.kind = kind;
        o.status = status;
        o.layer = 1;
        return o;
    }
    int32_t lastRow() const { return s.objects.nextObjectIndex - 1; }
    int32_t line(float x1, float y1, float x2, float y2, Status st = Status::On) {
        DrawingObject& o = add(Kind::Line, st);
        o.x1 = x1, o.y1 = y1, o.x2 = x2, o.y2 = y2;
        return lastRow();
    }
    int32_t circle(float cx, float cy, float r, Status st = Status::On) {
        DrawingObject& o = add(Kind::Circle, st);
        o.x1 = cx, o.y1 = cy, o.radius = r;
        return lastRow();
    }
    // An arc with its stored end points, as the drawing functions leave them.
    int32_t arc(float cx, float cy, float r, double a0, double a1) {
        DrawingObject& o = add(Kind::Arc);
        o.x1 = cx, o.y1 = cy, o.radius = r, o.startAngle = a0, o.endAngle = a1;
        o.x2 = static_cast<float>(cx + r * std::cos(a0)), o.y2 = static_cast<float>(cy - r * std::sin(a0));
        o.x3 = static_cast<float>(cx + r * std::cos(a1)), o.y3 = static_cast<float>(cy - r * std::sin(a1));
        return lastRow();
    }
    // Centre, first semi-axis end, ratio of the second semi-axis.
    int32_t ellipse(float cx, float cy, float ex, float ey, float ratio) {
        DrawingObject& o = add(Kind::Ellipse);
        o.x1 = ex, o.y1 = ey, o.x2 = cx, o.y2 = cy, o.x3 = ratio;
        return lastRow();
    }
    int32_t point(float x, float y) {
        DrawingObject& o = add(Kind::Point);
        o.x1 = x, o.y1 = y;
        return lastRow();
    }

    // A click as the press dispatch leaves it before the snap stage: the step
    // raised, the anchor set at step 1, the current point from step 2 on.
    void clickAt(int16_t step, float x, float y) {
        CommandState& c = s.cmd;
        c.step = step;
        if (step == 1) c.anchorX = x, c.anchorY = y;
        if (step >= 2) c.cursorX = x, c.cursorY = y;
        c.clickX = x, c.clickY = y;
    }
    // Step 2 of a function whose anchor is (ax, ay).
    void secondClick(const std::string& function, float ax, float ay, float x, float y) {
        s.cmd.currentFunction = function;
        s.cmd.anchorX = ax, s.cmd.anchorY = ay;
        clickAt(2, x, y);
    }
    // Runs a snap at step 1 of Line; the anchor it wrote, or nothing.
    std::optional<PointF> firstPoint(void (*snap)(AppState&), PointF click) {
        s.cmd.currentFunction = "Line";
        clickAt(1, click.x, click.y);
        const PointF untouched{-9999, -9999};
        s.cmd.anchorX = untouched.x, s.cmd.anchorY = untouched.y;
        s.ui.parkedSnapCode = "xx";
        snap(s);
        EXPECT_EQ(s.ui.parkedSnapCode, "") << "a snap uses its request up";
        if (anchor() == untouched) return std::nullopt;
        return anchor();
    }
    // A row of a table of first points: a drawing, a click, and the point
    // the snap writes (nothing: the click stands).
    struct FirstPointCase {
        const char* what;
        std::function<void(SnapTest&)> draw;
        PointF click;
        std::optional<PointF> snapped;
    };
    // Runs one row on a fresh table.
    void expectFirstPoint(void (*snap)(AppState&), const FirstPointCase& c) {
        s.objects.nextObjectIndex = 1;
        c.draw(*this);
        s.cmd.pointSnapped = 0;
        const std::optional<PointF> got = firstPoint(snap, c.click);
        EXPECT_EQ(s.cmd.pointSnapped, 1) << "set even when nothing is found";
        ASSERT_EQ(got.has_value(), c.snapped.has_value()) << c.what;
        if (got) {
            EXPECT_NEAR_PT(*got, *c.snapped, 1e-3);
        }
    }
    PointF anchor() const { return {s.cmd.anchorX, s.cmd.anchorY}; }
    PointF cursor() const { return {s.cmd.cursorX, s.cmd.cursorY}; }
};

} // namespace pel::test
