// Rows for the cutting edits: circles and arcs as the drawing functions store
// them, pick points as the object picker leaves them, and the pieces an edit
// appended read back as a list.
#pragma once

#include "edit_fixture.h"

#include <sstream>
#include <string>

namespace pel::test {

// A line's two ends.
struct Seg {
    float x1, y1, x2, y2;
};

struct CutEdit : Edit {
    int32_t circle(float cx, float cy, float r, bool selected = true) {
        DrawingObject o;
        o.kind = Kind::Circle, o.x1 = cx, o.y1 = cy, o.radius = r, o.colour = Colour::Green;
        return add(o, selected);
    }
    int32_t arc(float cx, float cy, float r, double start, double end, bool selected = true) {
        DrawingObject o;
        o.kind = Kind::Arc, o.x1 = cx, o.y1 = cy, o.radius = r, o.colour = Colour::Yellow;
        o.startAngle = start, o.endAngle = end;
        const PointF a = pointAtAngle({cx, cy}, r, start), b = pointAtAngle({cx, cy}, r, end),
                     m = pointAtAngle({cx, cy}, r, middleAngle(start, end));
        o.x2 = a.x, o.y2 = a.y, o.x3 = b.x, o.y3 = b.y, o.x4 = m.x, o.y4 = m.y;
        return add(o, selected);
    }
    // The pick point the object picker would have left on the row.
    void picked(int32_t row, float x, float y) {
        s.objects[row].x5 = x;
        s.objects[row].y5 = y;
        markPickPoint(s.objects, row);
    }
    // Every undo record of the last closed group, as "row on/out" words.
    std::string lastGroup() const {
        std::ostringstream out;
        const int32_t group = s.undo.undoGroup - 1;
        for (int32_t p = 0; p < s.undo.undoPosition; ++p) {
            const UndoRecord& r = record(p);
            if (r.group != group) continue;
            out << (out.tellp() ? " " : "") << r.objectIndex << (r.action == UndoAction::On ? " on" : " out");
        }
        return out.str();
    }
};

} // namespace pel::test
