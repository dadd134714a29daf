// The drawing functions' entries in the routine table.
#include "geometry/geometry.h"

#include "geometry/arcs.h"
#include "geometry/circles.h"
#include "geometry/curve.h"
#include "geometry/ellipse.h"
#include "geometry/line.h"
#include "geometry/multi_line_styles.h"
#include "geometry/point_match.h"
#include "geometry/polygon.h"
#include "geometry/tangent_line.h"
#include "model/routines.h"

namespace pel {

// Fills the routine table it is given with the drawing functions: a record such as LineFunction
// ties a function's name to its click and preview routines, prompts and snaps, and goes in through
// registerFunction. The table is changed in place and nothing is returned.
void installGeometry(Routines& r) {
    registerFunction(r, TangentLineFunction);
    registerFunction(r, LineFunction);
    registerFunction(r, MeasureDistanceFunction);
    registerFunction(r, TwoPointCircleFunction);
    registerFunction(r, ThreePointCircleFunction);
    registerFunction(r, TwoPointArcFunction);
    registerFunction(r, ThreePointArcFunction);
    registerFunction(r, EllipseFunction);
    registerFunction(r, CurveFunction);
    registerFunction(r, PointFunction);
    registerFunction(r, OrthoAngleMatchFunction);
    registerFunction(r, TextRotationMatchFunction);
    registerFunction(r, PolygonFunction);
    // Adds the records of Multiple Lines and Create Multiple Lines together with the style menu's
    // commands.
    installMultiLineStyles(r);
    r.startTextRotationMatch = startTextRotationMatch;
}

} // namespace pel
