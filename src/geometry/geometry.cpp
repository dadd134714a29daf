#include "geometry/geometry.h"

#include "core/buttons.h"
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

void installGeometry(Routines& r) {
    r.lineClick = lineClick;
    r.linePreview = linePreview;
    r.twoPointCircleClick = twoPointCircleClick;
    r.twoPointCirclePreview = twoPointCirclePreview;
    r.threePointCircleClick = threePointCircleClick;
    r.threePointCirclePreview = threePointCirclePreview;
    r.twoPointArcClick = twoPointArcClick;
    r.twoPointArcPreview = twoPointArcPreview;
    r.threePointArcClick = threePointArcClick;
    r.threePointArcPreview = threePointArcPreview;
    r.ellipseClick = ellipseClick;
    r.ellipsePreview = ellipsePreview;
    r.curveClick = curveClick;
    r.curvePreview = curvePreview;
    r.pointClick = pointClick;
    r.drawWorkPoint = drawWorkPoint;
    r.angleMatchClick = angleMatchClick;
    r.angleMatchPreview = angleMatchPreview;
    r.polygonClick = polygonClick;
    r.polygonPreview = polygonPreview;
    r.tangentLineClick = tangentLineClick;
    installMultiLineStyles(r);
    for (const char* button : {"funkc2", "funkc3", "funka2", "funka3", "funkel", "funkpt", "funkpo", "funkcv", "funkta"})
        r.commands[button] = functionButtonCommand(button);
    r.startTextRotationMatch = startTextRotationMatch;
}

} // namespace pel
