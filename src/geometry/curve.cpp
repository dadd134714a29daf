// Curve: a chain of arcs, the first through three points and each later one tangent
// to the one before where it ends.
#include "geometry/curve.h"

#include "core/status.h"
#include "display/primitives.h"
#include "geometry/arcs.h"
#include "geometry/commit.h"
#include "model/bounds.h"
#include "model/function_names.h"
#include "model/routines.h"
#include "model/state.h"

#include <cmath>

namespace pel {

namespace {

PointF tangentT1(const AppState& s) { return {s.work.curveTangentX1, s.work.curveTangentY1}; }
PointF tangentT2(const AppState& s) { return {s.work.curveTangentX2, s.work.curveTangentY2}; }

// The tangent piece from S (pair 1) to the cursor into the registers: centre
// in pair 6, the radius and the arc's angles. False, with the radius 0, when
// there is none.
bool fitTangentPiece(AppState& s) {
    WorkRegisters& w = s.work;
    const std::optional<TangentPiece> piece =
        tangentPiece(workPair(s, 1), cursorPoint(s), tangentT1(s), tangentT2(s), s.cmd.orthoSector == 1);
    if (!piece) {
        w.workRadius = 0;
        return false;
    }
    setWorkPair(s, 6, piece->centre);
    w.workRadius = piece->radius;
    w.arcStartAngle = piece->startAngle;
    w.arcEndAngle = piece->endAngle;
    return true;
}

// After a piece is stored the next one starts at the given point p, with its
// centre on the normal through p and the direction of travel along the piece
// just stored.
void continueChain(AppState& s, PointF p) {
    WorkRegisters& w = s.work;
    const PointF c = workPair(s, 1); // the centre just committed
    const DrawingObject& row = s.objects[s.objects.nextObjectIndex - 1];
    const bool nearerEnd = distance(p, {row.x3, row.y3}) < distance(p, {row.x2, row.y2});
    w.workRadius = 0;
    stepDone(s);
    previewPen(s);
    w.curveTangentX1 = static_cast<float>(2.0 * p.x - c.x);
    w.curveTangentY1 = static_cast<float>(2.0 * p.y - c.y);
    w.curveTangentX2 = c.x;
    w.curveTangentY2 = c.y;
    setWorkPair(s, 1, p);
    setWorkPair(s, 2, p);
    s.cmd.orthoSector = nearerEnd ? 1 : 0;
}

// A point that gives no piece, or a piece the drawing cannot take, is not
// taken: the chain waits for another point at the same step.
void refusePoint(AppState& s) {
    s.cmd.step -= 1;
    s.platform.pic1->restoreFromBacking();
    previewPen(s);
}

void commitPiece(AppState& s) {
    const PointF p = cursorPoint(s);
    const WorkRegisters before = s.work;
    if (!commitArcAbout(s, workPair(s, 6))) {
        s.work = before;
        refusePoint(s);
        return;
    }
    continueChain(s, p);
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
    switch (c.step) {
    case 1: takeFirstPoint(s); return;
    case 2: {
        // A blank-line point on the first one gives no chord.
        if (typedOntoAnchor(s)) return;
        takeSecondArcPoint(s);
        // Offset from P2, so only a deliberate second press on the first point
        // ends the curve before it has a piece.
        c.anchorX = c.cursorX + 23;
        c.anchorY = c.cursorY + 27;
        return;
    }
    case 3:
        stepDone(s);
        setWorkPair(s, 3, cursorPoint(s));
        if (!fitArc(s)) {
            refusePoint(s);
            return;
        }
        commitPiece(s);
        return;
    default:
        if (c.step < 4) return;
        if (!fitTangentPiece(s)) {
            refusePoint(s);
            return;
        }
        commitPiece(s);
        return;
    }
}

void curvePreview(AppState& s) {
    const int step = s.cmd.step;
    if (step <= 0) return;
    Surface& pic = *s.platform.pic1;
    if (step == 2) {
        previewFittedArc(s);
        return;
    }
    setWorkPair(s, 2, cursorPoint(s));
    pic.restoreFromBacking();
    const PointF from = workPair(s, 1);
    pic.line(from.x, from.y, s.cmd.cursorX, s.cmd.cursorY);
    if (step >= 3 && fitTangentPiece(s))
        pic.arc(s.work.workX[6], s.work.workY[6], s.work.workRadius, s.work.arcStartAngle, s.work.arcEndAngle);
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
