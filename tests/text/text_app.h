// A loaded program for the text functions: square pixels at two drawing
// units each, so the recording surface's fixed advance (0.6 text heights a
// character) is the measured width in drawing units too.
#pragma once

#include "core/entry_typing.h"
#include "display/view.h"
#include "model/object_table.h"
#include "support/scenario.h"
#include "support/undo_step.h"

#include <string>

namespace pel::test {

struct TextApp : Scenario {
    TextApp() {
        assignScale(s, 0, 0, 2 * pic.pixelWidth(), 2 * pic.pixelHeight());
        pic.clear();
    }
    // The width of a string at a height in the fixed-advance measurer.
    static float width(float height, const std::string& text) {
        return static_cast<float>(0.6 * height * static_cast<double>(text.size()));
    }
    DrawingObject& row(int32_t i) { return s.objects[i]; }
    // A stored row written directly, as a drawing file would bring it.
    DrawingObject& addRow(const DrawingObject& o) {
        DrawingObject& r = newRow(s);
        r = o;
        if (r.status == Status::None) r.status = Status::On;
        commitNewRow(s);
        closeUndoStep(s);
        return r;
    }
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const AskedMessage& m : app.dialogs.messages) out.push_back(m.text);
        return out;
    }
};

inline DrawingObject textRow(float x, float y, float height, int16_t justification, const std::string& text) {
    DrawingObject o;
    o.kind = Kind::Text;
    o.x4 = x, o.y4 = y, o.x2 = height, o.y2 = justification;
    o.x1 = justification == 0 ? x : x - static_cast<float>(0.6 * height * static_cast<double>(text.size()));
    o.y1 = y;
    o.radius = static_cast<float>(0.6 * height * static_cast<double>(text.size()));
    o.text = text;
    o.fontName = "Garamond";
    return o;
}

} // namespace pel::test
