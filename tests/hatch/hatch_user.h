// A user of the hatch library at the main window: the scenario's buttons,
// presses and keys, names typed into the entry box, and objects put into the
// drawing already selected.
#pragma once

#include "core/entry_typing.h"
#include "core/plane.h"
#include "model/object_table.h"
#include "support/rows.h"
#include "support/scenario.h"

#include <string>
#include <string_view>
#include <vector>

namespace pel::test {

struct HatchUser : Scenario {
    // Text typed into the entry box and Enter pressed there.
    void type(std::string_view text) {
        s.ui.entry.clear();
        enterInBox(s, text);
    }
    int32_t addSelected(DrawingObject o) {
        o.status = Status::Sel;
        return add(s, o);
    }
    // Hatch > Create, the name, the base point and the second corner.
    void create(const std::string& name, PointF base, PointF corner) {
        command("ht5");
        type(name);
        press(base.x, base.y);
        press(corner.x, corner.y);
    }
    const HatchElement& element(int32_t i) const { return s.hatch.rows[static_cast<size_t>(i)]; }
    int32_t elements() const { return s.hatch.hatchElementCount; }
    // Library rows appended directly, as a file read or a Create leaves them.
    void addElements(const std::vector<std::string>& names, int16_t kind = Kind::Line) {
        for (const std::string& n : names) {
            HatchElement& e = s.hatch.rows[static_cast<size_t>(s.hatch.hatchElementCount++)];
            e = HatchElement{};
            e.x2 = 10;
            e.repeatX = e.repeatY = 20;
            e.kind = kind;
            e.hatchName = n;
        }
    }
};

} // namespace pel::test
