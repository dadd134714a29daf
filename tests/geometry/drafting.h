// The drawing functions as a user drives them: the scenario of the main
// window plus typed values in the entry box and the Ortho button's state.
#pragma once

#include "core/dispatch.h"
#include "core/entry_typing.h"
#include "core/ortho.h"
#include "support/scenario.h"

#include <cmath>
#include <string_view>

namespace pel::test {

struct Drafting : Scenario {
    // A value typed into the entry box and entered.
    void type(std::string_view text) { enterInBox(s, text); }
    void ortho(bool on) {
        if (s.cmd.ortho != on) command("Command8");
    }
    // One line far from where the tests draw, so the drawing is not empty
    // (an empty drawing ignores tiny typed distances of its own accord).
    void addFarLine() {
        command("funkli");
        press(50000, 50000);
        press(50100, 50000);
        esc();
        pic.clear();
    }
    // A point as the blank-line re-entry hands it over: the step raised, the
    // point placed and the click routine called, with no same-point rule.
    void handOver(float x, float y) {
        CommandState& c = s.cmd;
        c.step += 1;
        if (c.step == 1) {
            c.anchorX = x;
            c.anchorY = y;
        } else {
            c.cursorX = x;
            c.cursorY = y;
        }
        runClickChain(s);
    }
    const DrawingObject& row(int i) const { return s.objects[i]; }
    // True when no row holds a coordinate, size or angle that is not finite.
    bool allRowsFinite() const {
        for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i) {
            const DrawingObject& o = s.objects[i];
            for (double v : {double(o.x1), double(o.y1), double(o.x2), double(o.y2), double(o.x3), double(o.y3),
                             double(o.x4), double(o.y4), double(o.radius), o.startAngle, o.endAngle})
                if (!std::isfinite(v)) return false;
        }
        return true;
    }
};

} // namespace pel::test
