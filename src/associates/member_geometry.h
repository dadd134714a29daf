// Where an associate's members land: the template point transform, the arc
// refitted through three placed points, and the visible object each template
// row becomes. The placement appends these objects and the preview draws
// them, so the two agree point for point.
#pragma once

#include "core/plane.h"
#include "model/records.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

namespace pel {

struct AppState;

// The scales, the rotation (radians, counter-clockwise as seen) and the point
// the reference point lands on.
struct Placing {
    PointF at;
    float sx = 1, sy = 1;
    double rot = 0;
};
Placing placingAtCursor(const AppState& s);

// A template point, relative to the reference point, scaled, turned about
// the reference point and moved onto the placing point. The four axis
// directions land exactly on the axes.
PointF transformTemplatePoint(const Placing& p, float x, float y);

// The point at angle a (radians) on the circle of centre c and radius r,
// exactly on the axes for the four decimal quarter turns, rounded to single
// precision.
PointF templatePolarPoint(PointF c, double r, double a);

// Texts, dimensions and leaders keep their shape only at one non-negative
// scale for both axes (0 included).
bool keepsShape(const Placing& p);

// A negative factor mirrors the copy, and leaves those members out: what the
// user is told, naming the associate `tag` (an empty tag: any associate).
bool mirrorsCopies(float sx, float sy);
std::string mirroredCopyMessage(const std::string& tag);

// A text angle in degrees turned by the rotation, brought below 360 once.
double placedTextAngle(const Placing& p, double degrees);

// The circle through three points: its centre found exactly, in double
// precision, whatever the angle at S. `clockwise` when the path S, M, E
// turns clockwise on the screen: the arc then runs from E to S. Nothing when
// the points lie on one line or two of them coincide.
struct MemberArc {
    PointF centre;
    float radius = 0;
    double startAngle = 0, endAngle = 0;
    bool clockwise = false;
};
std::optional<MemberArc> templateArcThroughThreePoints(PointF s, PointF m, PointF e);

// Sets the position fields numbered in `points` (1 for x1, y1 .. 5 for
// x5, y5) of c to `map` of the same fields of t.
using PointMap = std::function<PointF(float x, float y)>;
void mapPointFields(DrawingObject& c, const DrawingObject& t, std::initializer_list<int> points, const PointMap& map);

// True when row o is a member of the associate `name`.
inline bool isMemberOf(const DrawingObject& o, const std::string& name) {
    return o.kind >= Kind::AssociateTemplateFirst && o.kind <= Kind::AssociateTemplateLast && o.associateName == name;
}

// The visible object template row t becomes on `layer`: nothing for a text,
// dimension or leader member whose shape the scales would distort. A text's
// width and insertion point are left for the placement to measure. An arc
// whose three placed points define no circle becomes a Line from its placed
// start to its placed end.
std::optional<DrawingObject> placedCopy(const Placing& p, const DrawingObject& t, int16_t layer);

} // namespace pel
