// A loaded program whose drawing area records every call, with a view set
// and mirrored in the view box.
#pragma once

#include "display/view.h"
#include "model/state.h"
#include "support/recording_surface.h"
#include "support/scripted.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

namespace pel::test {

struct Seg {
    float x1, y1, x2, y2;
};

inline std::ostream& operator<<(std::ostream& os, const Seg& s) {
    return os << "(" << s.x1 << ", " << s.y1 << ")-(" << s.x2 << ", " << s.y2 << ")";
}

class DisplayTest : public ::testing::Test {
protected:
    TestApp app;
    RecordingSurface pic{600, 400};
    AppState& s = app.s;

    DisplayTest() {
        s.platform.pic1 = &pic;
        setView(0, 0, 600, 400);
        pic.clear();
    }

    void setView(float left, float top, float width, float height) {
        pic.setScale({left, top, width, height});
        updateViewBox(s);
    }

    // A row appended "on" with the given kind; the caller fills the rest.
    DrawingObject& addRow(int16_t kind, int32_t colour = Colour::Green) {
        DrawingObject& o = s.objects[s.objects.nextObjectIndex++];
        o = DrawingObject{};
        o.kind = kind;
        o.status = Status::On;
        o.colour = colour;
        o.fontName = "Arial";
        return o;
    }

    std::vector<Seg> segments() const {
        std::vector<Seg> out;
        for (const SurfaceCall& c : pic.lines()) out.push_back({c.x1, c.y1, c.x2, c.y2});
        return out;
    }
};

// Exact segment lists up to single-precision rounding, in order.
inline void expectSegments(const std::vector<Seg>& actual, const std::vector<Seg>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "segment " << i << " is " << actual[i] << ", expected " << expected[i]);
        EXPECT_NEAR(actual[i].x1, expected[i].x1, 1e-3);
        EXPECT_NEAR(actual[i].y1, expected[i].y1, 1e-3);
        EXPECT_NEAR(actual[i].x2, expected[i].x2, 1e-3);
        EXPECT_NEAR(actual[i].y2, expected[i].y2, 1e-3);
    }
}

} // namespace pel::test
