// A point of the drawing plane: two single-precision coordinates in drawing
// units, y growing downward. The rules that measure points are in
// core/plane.h; the model names it so that a row can hand out its points.
#pragma once

namespace pel {

struct PointF {
    float x = 0, y = 0;
};

} // namespace pel
