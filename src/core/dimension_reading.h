// How a dimension text reads along its dimension line, and where a text of a
// given width stands centred on that line: the dimension functions and the
// edits that move dimension lines place their texts by the same rule.
#pragma once

#include "core/plane.h"

#include <cstdint>

namespace pel {

// The readable text angle of a dimension line from e1 to e2: the angle in
// degrees and the reading flag (1 reads from e1 toward e2, 2 the other way).
// Text never reads from right to left, and a vertical line reads upward. A
// line of no length has angle 0 and reads from e1.
struct TextReading {
    double degrees = 0;
    int16_t flip = 1;
};
TextReading readableTextAngle(PointF e1, PointF e2);

// The upper-left corner of a text `textWidth` wide, centred along the line
// from e1 to e2 as `flip` reads it and standing `lift` drawing units off the
// line on the side above the text. A line of no length puts it on e1.
PointF centredTextPoint(PointF e1, PointF e2, int16_t flip, float textWidth, double lift);

} // namespace pel
