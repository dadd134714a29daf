// A user editing a selection: rows put straight into the table (some
// selected), the Edits menu by control name, presses, moves, typed values and
// Esc through the handlers the window calls.
#pragma once

#include "core/entry_typing.h"
#include "core/plane.h"
#include "model/angles.h"
#include "model/modes.h"
#include "model/object_table.h"
#include "model/state.h"
#include "support/scenario.h"
#include "support/undo_step.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace pel::test {

struct Edit : Scenario {
    Edit() {
        setOrtho(s, false);                    // points land where pressed
        s.cmd.cursorX = s.cmd.cursorY = -7777; // no first press falls on the cursor
    }
    // One row, committed as its own undo group; returns its index.
    int32_t add(DrawingObject o, bool selected = true) {
        DrawingObject& row = newRow(s);
        row = std::move(o);
        row.status = selected ? Status::Sel : Status::On;
        if (!row.layer) row.layer = 1;
        commitNewRow(s);
        closeUndoStep(s);
        return s.objects.nextObjectIndex - 1;
    }
    int32_t line(float x1, float y1, float x2, float y2, bool selected = true) {
        DrawingObject o;
        o.kind = Kind::Line, o.x1 = x1, o.y1 = y1, o.x2 = x2, o.y2 = y2, o.colour = Colour::Red;
        return add(o, selected);
    }
    int32_t point(float x, float y, bool selected = true) {
        DrawingObject o;
        o.kind = Kind::Point, o.x1 = x, o.y1 = y;
        return add(o, selected);
    }
    // Typed into the entry box and Enter.
    void enter(const char* text) { enterInBox(s, text); }
    const DrawingObject& row(int32_t i) const { return s.objects[i]; }
    int countStatus(Status st) const {
        int n = 0;
        for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i) n += s.objects[i].status == st;
        return n;
    }
    ScriptedDialogs& dialogs() { return app.dialogs; }
    const UndoRecord& record(int32_t position) const { return s.undo.records[static_cast<size_t>(position)]; }
};

// The angles in degrees (to two decimals) about `centre` of the points of
// the rows from `first` on: where turned copies of a point object lie.
inline std::vector<double> anglesAbout(const Edit& e, PointF centre, int32_t first) {
    std::vector<double> out;
    for (int32_t i = first; i <= e.rows(); ++i)
        out.push_back(std::round(*angleAbout(centre, {e.row(i).x1, e.row(i).y1}) * DegreesPerRadian * 100) / 100);
    return out;
}

// Single-precision points compared within a hair.
inline void expectNear(float x, float y, float ex, float ey, const char* what, float tol = 1e-3f) {
    EXPECT_NEAR(x, ex, tol) << what;
    EXPECT_NEAR(y, ey, tol) << what;
}

} // namespace pel::test
