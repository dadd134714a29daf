// Curve: a chain of arcs, the first through three points and each later one tangent
// to the one before where it ends.
#include "geometry/curve.h"

#include "core/status.h"
#include "display/primitives.h"
#include "geometry/arc_geometry.h"
#include "geometry/arcs.h"
#include "geometry/commit.h"
#include "geometry/function_memory.h"
#include "model/bounds.h"
#include "model/function_names.h"
#include "model/routines.h"
#include "model/state.h"

#include <cmath>

namespace pel {

namespace {

// The tangent piece from the chain's end S to the cursor.
std::optional<TangentPiece> pieceToCursor(const AppState& s) {
    const CurveState& curve = geometryMemory(s).curve;
    return tangentPiece(curve.points.first, cursorPoint(s), curve.tangent1, curve.tangent2, curve.counterClockwise);
}

// After a piece about `centre` is stored the next one starts at the given
// point p, with its centre on the normal through p and the direction of
// travel along the piece just stored.
void continueChain(AppState& s, PointF p, PointF centre) {
    CurveState& curve = geometryMemory(s).curve;
    const DrawingObject& row = s.objects[s.objects.nextObjectIndex - 1];
    const bool nearerEnd = distance(p, {row.x3, row.y3}) < distance(p, {row.x2, row.y2});
    stepDone(s);
    previewPen(s);
    curve.tangent1 = {static_cast<float>(2.0 * p.x - centre.x), static_cast<float>(2.0 * p.y - centre.y)};
    curve.tangent2 = centre;
    curve.points = {p, p};
    curve.counterClockwise = nearerEnd;
}

// A point that gives no piece, or a piece the drawing cannot take, is not
// taken: the chain waits for another point at the same step.
void refusePoint(AppState& s) {
    s.cmd.step -= 1;
    s.platform.pic1->restoreFromBacking();
    previewPen(s);
}

void commitPiece(AppState& s, PointF centre, float radius, double startAngle, double endAngle) {
    const PointF p = cursorPoint(s);
    if (!commitArcAbout(s, centre, radius, startAngle, endAngle)) {
        refusePoint(s);
        return;
    }
    continueChain(s, p, centre);
}

} // namespace

std::optional<TangentPiece> tangentPiece(PointF s, PointF p, PointF t1, PointF t2, bool counterClockwise) {
    const double len = distance(t1, t2);
    if (!(len > 0)) return std::nullopt;
    const double ux = (static_cast<double>(t2.x) - t1.x) / len, uy = (static_cast<double>(t2.y) - t1.y) / len;
    // The foot of the perpendicular from p on the normal through s.
    const double along = (static_cast<double>(p.x) - t1.x) * ux + (static_cast<double>(p.y) - t1.y) * uy;
    const double fx = t1.x + along * ux, fy = t1.y + along * uy;
    const double dn = std::hypot(fx - s.x, fy - s.y);
    const double chord = distance(p, s);
    if (!(dn > 0)) return std::nullopt;
    const double r = chord * chord / (2 * dn);
    // On the far side of the tangent the curvature reverses.
    const bool farSide = distance(p, t2) >= distance(p, t1);
    const double sign = farSide ? -1 : 1;
    const double cx = s.x + sign * r * ux, cy = s.y + sign * r * uy;
    if (!withinBound(cx) || !withinBound(cy) || !withinBound(r)) return std::nullopt;
    TangentPiece piece;
    piece.centre = {static_cast<float>(cx), static_cast<float>(cy)};
    const double radius = distance(s, piece.centre);
    const std::optional<double> aP = angleAbout(piece.centre, p);
    const std::optional<double> aS = angleAbout(piece.centre, s);
    if (!aP || !aS || !(radius > 0) || !withinBound(radius)) return std::nullopt;
    piece.radius = static_cast<float>(radius);
    const bool fromS = counterClockwise != farSide;
    piece.startAngle = fromS ? *aS : *aP;
    piece.endAngle = fromS ? *aP : *aS;
    return piece;
}

void curveClick(AppState& s) {
    CommandState& c = s.cmd;
    ThreePointState& points = geometryMemory(s).curve.points;
    switch (c.step) {
    case 1: takeFirstPoint(s, points.first); return;
    case 2: {
        // A blank-line point on the first one gives no chord.
        if (typedOntoAnchor(s)) return;
        stepDone(s);
        points.second = cursorPoint(s);
        // Offset from P2, so only a deliberate second press on the first point
        // ends the curve before it has a piece.
        c.anchorX = c.cursorX + 23;
        c.anchorY = c.cursorY + 27;
        return;
    }
    case 3: {
        stepDone(s);
        const std::optional<ThreePointArc> arc = arcThroughThreePoints(points.first, points.second, cursorPoint(s));
        if (!arc) {
            refusePoint(s);
            return;
        }
        commitPiece(s, arc->centre, arc->radius, arc->startAngle, arc->endAngle);
        return;
    }
    default: {
        if (c.step < 4) return;
        const std::optional<TangentPiece> piece = pieceToCursor(s);
        if (!piece) {
            refusePoint(s);
            return;
        }
        commitPiece(s, piece->centre, piece->radius, piece->startAngle, piece->endAngle);
        return;
    }
    }
}

void curvePreview(AppState& s) {
    const int step = s.cmd.step;
    if (step <= 0) return;
    Surface& pic = *s.platform.pic1;
    const ThreePointState& points = geometryMemory(s).curve.points;
    if (step == 2) {
        previewFittedArc(s, points);
        return;
    }
    pic.restoreFromBacking();
    pic.line(points.first.x, points.first.y, s.cmd.cursorX, s.cmd.cursorY);
    if (step < 3) return;
    if (const std::optional<TangentPiece> piece = pieceToCursor(s))
        pic.arc(piece->centre.x, piece->centre.y, piece->radius, piece->startAngle, piece->endAngle);
}

// The record of the function this file runs.
namespace {

constexpr StepPrompt CurvePrompts[] = {
    {0, StepPrompt::Exact, "(Enter first point on curve:)"},
    {1, StepPrompt::Exact, "(Enter next point on curve:)"},
};
constexpr ButtonFace CurveButton{"funkcv", "CV", "Draw a series of tangent arcs."};

} // namespace

const FunctionRecord CurveFunction{
    .name = fn::Curve,
    .click = curveClick,
    .preview = curvePreview,
    .ortho = {.onMove = false},
    .prompts = CurvePrompts,
    .blankReentry = BlankReentry::Point,
    .button = {.face = &CurveButton, .place = {PanelGroup::Drawing, 5}},
    .snaps = {.objectNearestAt = EveryStep, .pointKeptAt = EveryStep, .midpointKeptAt = EveryStep},
};

} // namespace pel
