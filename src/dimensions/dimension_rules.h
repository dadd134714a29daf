// The rules every dimension kind measures by, pure: where an ortho
// dimension's line ends, which way its text reads and where it stands, the
// angle texts, the angular arc and how a restyle moves that arc. The
// functions that place dimensions and the restyle command share them, so
// what the preview shows is what the commit stores.
#pragma once

#include "core/dimension_reading.h"
#include "core/plane.h"
#include "model/records.h"

#include <cstdint>
#include <string>

namespace pel {

// The upper-left corner of a dimension text `textWidth` wide, centred along
// the line from e1 to e2 and standing 1.75 arrow sizes above it as it reads
// (the reading rule is core/dimension_reading.h's).
PointF dimensionTextPoint(PointF e1, PointF e2, int16_t flip, float textWidth, float arrowSize);

// The end of an ortho dimension's line on the first extension line: the foot
// of m1 on the line through c square to the direction from a (the second
// measured point) to c.
PointF orthoFirstEnd(PointF m1, PointF a, PointF c);

// The next end of a chain: c's foot on the line through e1 and e2.
PointF chainedEnd(PointF e1, PointF e2, PointF c);

// The angle text of a swept angle in radians: "#.000" degrees with the
// degree sign, or degrees, minutes and seconds; `zero` when the three-place
// text is ".000" and nothing is to be stored.
struct AngleText {
    std::string text, dime1, dime2, dime3;
    bool zero = false;
};
AngleText angleText(double sweptRadians, int16_t angularDisplay);

// The stored values of an angular dimension: its arc's angles and start
// point, and the text's upper-left corner and direction (radians). The arc
// ends on the rays for open arrows and slashes and at the heads' bases for
// closed arrows.
struct AngularArc {
    double startAngle = 0, endAngle = 0;
    PointF startPoint;
    PointF textPoint;
    double textDirection = 0;
};
// vertex v, ray points f1 and f2, arc radius r, arrow size a, arrow style,
// bisector w (radians) and half the text width h.
AngularArc angularArc(PointF v, PointF f1, PointF f2, float r, float a, int16_t style, double w, double h);

// The restyled copy of an angular dimension: closed arrows shorten its arc
// by the heads, the other styles run it from ray to ray. The copy still holds
// the source's style in lineStyle; `newStyle` replaces it. Returns the arrow
// angle used (0 when the arc stayed).
double restyleAngularArc(DrawingObject& copy, int16_t newStyle);

} // namespace pel
