// Objects of every kind put straight into the table, as a drawing holds them,
// for the selection and change tests.
#pragma once

#include "model/object_table.h"
#include "model/state.h"
#include "support/undo_step.h"

#include <initializer_list>
#include <string>

namespace pel::test {

// The points in the order x1, y1, x2, y2 .. x5, y5.
inline DrawingObject shape(int16_t kind, std::initializer_list<float> points, float radius = 0) {
    DrawingObject o;
    o.kind = kind;
    o.status = Status::On;
    o.layer = 1;
    o.colour = Colour::Aqua;
    float* fields[] = {&o.x1, &o.y1, &o.x2, &o.y2, &o.x3, &o.y3, &o.x4, &o.y4, &o.x5, &o.y5};
    int i = 0;
    for (float p : points) *fields[i++] = p;
    o.radius = radius;
    return o;
}

// Appends the object as one logged operation; its row.
inline int32_t add(AppState& s, const DrawingObject& o) {
    const int32_t row = s.objects.nextObjectIndex;
    newRow(s) = o;
    commitNewRow(s);
    closeUndoStep(s);
    return row;
}

} // namespace pel::test
