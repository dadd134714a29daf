// Every number the program holds between events, checked at once: the rows
// in use, the command state, what each subsystem's functions keep, the work
// registers, the settings and the view.
// Names the fields that are not finite or lie beyond the coordinate bound.
#pragma once

#include "core/function_memory.h"
#include "dimensions/function_memory.h"
#include "edits/function_memory.h"
#include "geometry/function_memory.h"
#include "hatch/function_memory.h"
#include "model/bounds.h"
#include "model/state.h"

#include <cmath>
#include <string>
#include <vector>

namespace pel::test {

// Angles and lengths need only be finite; coordinates and sizes must also
// lie within the bound.
inline std::vector<std::string> numbersOutOfBound(const AppState& s) {
    // Gathers one entry per failing number and the function runs to its end whatever it finds, so
    // one call reports them all. The fields are listed by hand below: a number newly added to the
    // state goes unchecked until it is named here too.
    std::vector<std::string> bad;
    // Both helpers append to the same list by reference, so the entries stand in the order of the
    // checks, rows first and view last.
    auto bounded = [&bad](const std::string& name, double v) {
        // std::to_string writes six decimals, so a value beyond the bound by less than that can
        // read like the bound itself.
        if (!withinBound(v)) bad.push_back(name + " = " + std::to_string(v));
    };
    // The looser check, which passes a value of any size and catches infinities and NaN: an
    // infinite cursor angle gives "cursorAngle = inf".
    auto finite = [&bad](const std::string& name, double v) {
        if (!std::isfinite(v)) bad.push_back(name + " = " + std::to_string(v));
    };
    // nextObjectIndex is the exclusive end, so the row at that index is not looked at, and a value
    // of 0 means no row is checked.
    for (int32_t i = 0; i < s.objects.nextObjectIndex; ++i) {
        const DrawingObject& o = s.objects[i];
        const std::string row = "row " + std::to_string(i) + " ";
        // The position in this array is the number the report shows: "row 3 field 12" is the
        // radius of row 3, and fields 0 to 9 are x1 to y5 in pairs. Inserting a field in the
        // middle renumbers those after it. The row's angles go through the bound check along with
        // its coordinates.
        const double fields[] = {o.x1,     o.y1,         o.x2,       o.y2,       o.x3,         o.y3,
                                 o.x4,     o.y4,         o.x5,       o.y5,       o.arrowStyle, o.arrowSize,
                                 o.radius, o.startAngle, o.endAngle, o.textAngle};
        for (size_t f = 0; f < std::size(fields); ++f) bounded(row + "field " + std::to_string(f), fields[f]);
    }
    const CommandState& c = s.cmd;
    const GeometryMemory& g = geometryMemory(s);
    const DimensionMemory& m = dimensionMemory(s);
    const EditMemory& e = editMemory(s);
    // The first entry spells out std::pair so that the element type of the list can be deduced;
    // the braced entries after it take that type. The pairs hold copies, so the loop reads the
    // state without touching it.
    for (auto [name, v] : {std::pair{"anchorX", c.anchorX},
                           {"anchorY", c.anchorY},
                           {"cursorX", c.cursorX},
                           {"cursorY", c.cursorY},
                           {"clickX", c.clickX},
                           {"clickY", c.clickY}})
        bounded(name, v);
    // An angle is no position in the drawing, so its size does not matter here.
    finite("cursorAngle", c.cursorAngle);
    finite("radialCopy.degrees", coreMemory(s).radialCopy.degrees);
    bounded("scale.factorX", coreMemory(s).scale.factorX);
    // What the drawing functions keep between events: those of the geometry
    // subsystem ...
    for (auto [name, p] : {std::pair{"line.chainPoint", g.line.chainPoint},
                           {"measureDistance.chainPoint", g.measureDistance.chainPoint},
                           {"orthoAngleMatch.start", g.orthoAngleMatch.start},
                           {"textRotationMatch.start", g.textRotationMatch.start},
                           {"twoPointCircle.centre", g.twoPointCircle.centre},
                           {"threePointCircle.first", g.threePointCircle.first},
                           {"threePointCircle.second", g.threePointCircle.second},
                           {"threePointArc.first", g.threePointArc.first},
                           {"threePointArc.second", g.threePointArc.second},
                           {"twoPointArc.centre", g.twoPointArc.centre},
                           {"ellipse.axisStart", g.ellipse.axisStart},
                           {"ellipse.axisEnd", g.ellipse.axisEnd},
                           {"ellipse.centre", g.ellipse.centre},
                           {"curve.points.first", g.curve.points.first},
                           {"curve.points.second", g.curve.points.second},
                           {"multipleLines.from", g.multipleLines.from},
                           {"multipleLines.to", g.multipleLines.to},
                           // ... of the dimensions and Leader, the edits and the hatches.
                           {"orthoDimension.firstPoint", m.orthoDimension.firstPoint},
                           {"orthoDimension.secondPoint", m.orthoDimension.secondPoint},
                           {"orthoDimension.lineEndOnSecond", m.orthoDimension.lineEndOnSecond},
                           {"orthoDimension.lineEndOnFirst", m.orthoDimension.lineEndOnFirst},
                           {"radialDimension.centre", m.radialDimension.centre},
                           {"angularDimension.vertex", m.angularDimension.vertex},
                           {"angularDimension.firstRay", m.angularDimension.firstRay},
                           {"angularDimension.secondRay", m.angularDimension.secondRay},
                           {"leader.tip", m.leader.tip},
                           {"leader.elbow", m.leader.elbow},
                           {"leader.shoulderEnd", m.leader.shoulderEnd},
                           {"stretch.min", PointF{e.stretch.minX, e.stretch.minY}},
                           {"stretch.max", PointF{e.stretch.maxX, e.stretch.maxY}},
                           {"threePointAngle.vertex", e.threePointAngle.vertex},
                           {"threePointAngle.firstRay", e.threePointAngle.firstRay},
                           {"breakFirstPoint", e.breakFirstPoint},
                           {"createHatch.base", hatchMemory(s).createHatch.base}}) {
        // Each point gives two entries, one per coordinate, so a bad tip shows as "leader.tip.x",
        // "leader.tip.y" or both. The stretch limits were paired into points for this loop:
        // "stretch.min.x" stands for e.stretch.minX. The name becomes a std::string first, since
        // two character pointers cannot be joined with +.
        bounded(std::string(name) + ".x", p.x);
        bounded(std::string(name) + ".y", p.y);
    }
    // The radii are sizes, so they are held to the bound, unlike the angles of the same functions
    // in the next loop.
    bounded("twoPointArc.radius", g.twoPointArc.radius);
    bounded("radialDimension.radius", m.radialDimension.radius);
    for (auto [name, v] : {std::pair{"twoPointArc.firstEndAngle", g.twoPointArc.firstEndAngle},
                           {"orthoDimension.textAngle", m.orthoDimension.textAngle},
                           {"angularDimension.bisector", m.angularDimension.bisector},
                           {"angularDimension.textHalfWidth", m.angularDimension.textHalfWidth},
                           {"twoPointArc.lastEndAngle", g.twoPointArc.lastEndAngle},
                           {"twoPointArc.voteAngle", g.twoPointArc.voteAngle},
                           {"twoPointArc.startAngle", g.twoPointArc.startAngle},
                           {"twoPointArc.endAngle", g.twoPointArc.endAngle}})
        finite(name, v);
    const WorkRegisters& w = s.work;
    // The size of workX drives the loop for both arrays, so workY must have at least as many
    // elements. The index follows the name directly: the first pair is reported as "workX0" and
    // "workY0".
    for (size_t i = 0; i < w.workX.size(); ++i) {
        bounded("workX" + std::to_string(i), w.workX[i]);
        bounded("workY" + std::to_string(i), w.workY[i]);
    }
    // The angles have a loop of their own, as their count need not match that of the coordinates.
    for (size_t i = 0; i < w.workAngle.size(); ++i) finite("workAngle" + std::to_string(i), w.workAngle[i]);
    for (auto [name, v] : {std::pair{"copyMove.lastX", e.copyMove.lastX},
                           {"copyMove.lastY", e.copyMove.lastY},
                           {"workRadius", w.workRadius}})
        bounded(name, v);
    // The step need only be finite, while the last position of the same copy or move, checked just
    // above, must also lie within the bound.
    finite("copyMove.stepX", e.copyMove.stepX);
    finite("copyMove.stepY", e.copyMove.stepY);
    finite("moveDimText.text.x", e.moveDimText.text.x);
    finite("moveDimText.text.y", e.moveDimText.text.y);
    const TrimCandidate& t = e.intersectionTrim;
    // The size of trimLineIndex sets the count, and the four arrays read below must be at least as
    // long. The line indices themselves are not checked, being no part of this report.
    for (size_t k = 0; k < t.trimLineIndex.size(); ++k) {
        // The slot number goes into the name, so a bad foot in the second slot reads
        // "intersectionTrim 1 footX".
        const std::string line = "intersectionTrim " + std::to_string(k) + " ";
        finite(line + "cursorDistance", t.trimCursorDistance[k]);
        finite(line + "pairSpacing", t.trimPairSpacing[k]);
        finite(line + "footX", t.trimFootX[k]);
        finite(line + "footY", t.trimFootY[k]);
    }
    const DrawingSettings& d = s.settings;
    // The settings are split as the state above is: sizes against the bound here, angles for being
    // finite in the loop after it.
    for (auto [name, v] : {std::pair{"textSize", d.textSize},
                           {"arrowSize", d.arrowSize},
                           {"dimTolerance", d.dimTolerance},
                           {"filletRadius", d.filletRadius}})
        bounded(name, v);
    for (auto [name, v] : {std::pair{"orthoAngle", d.orthoAngle},
                           {"defaultOrthoAngle", d.defaultOrthoAngle},
                           {"textRotation", d.textRotation}})
        finite(name, v);
    // The edges of the view may lie beyond the coordinate bound without being reported; an
    // infinite or NaN edge is.
    for (auto [name, v] : {std::pair{"viewLeft", s.view.viewLeft},
                           {"viewTop", s.view.viewTop},
                           {"viewRight", s.view.viewRight},
                           {"viewBottom", s.view.viewBottom}})
        finite(name, v);
    // An empty list means that every number checked has passed.
    return bad;
}

} // namespace pel::test
