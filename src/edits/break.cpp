// Break: the piece of each selected line, circle, arc and curve between two
// clicked points taken out, in one undo step.
#include "edits/break.h"

#include "core/status.h"
#include "edits/curve_runs.h"
#include "edits/cut_kernels.h"
#include "edits/cut_pass.h"
#include "edits/edits_menu.h"
#include "edits/function_memory.h"
#include "model/function_names.h"
#include "model/kinds/arc.h"
#include "model/kinds/circle.h"
#include "model/kinds/line.h"
#include "model/object_table.h"
#include "model/routines.h"
#include "model/state.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace pel {

namespace {

// Positions along a line, from its start, that differ by less than this
// are one: a foot found on an end lands a rounding step off it.
float sameSpot(PointF start, PointF end, float length) {
    const float reach = std::max({std::fabs(start.x), std::fabs(start.y), std::fabs(end.x), std::fabs(end.y), length});
    return 4 * FLT_EPSILON * reach;
}

// A line keeps exactly the parts of itself outside the span between the two
// feet, so no piece is ever longer than the line or lies over another; a line
// the span does not reach into is left as it was. Both feet on one point
// split it there. False leaves the row as it was.
bool breakLine(const DrawingObject& o, int32_t row, PointF b1, PointF b2, CutStage& stage) {
    const LineFields line{o};
    const PointF start = line.start(), end = line.end();
    const float length = cutDistance(start, end);
    // A line of no length has no direction to cut across.
    if (length == 0) return false;
    const Direction u = unitDirection(start, end);
    PointF near = perpendicularFoot(start, u, b1), far = perpendicularFoot(start, u, b2);
    const auto along = [&](PointF f) {
        return (static_cast<double>(f.x) - start.x) * u.x - (static_cast<double>(f.y) - start.y) * u.y;
    };
    double lo = along(near), hi = along(far);
    if (hi < lo) {
        std::swap(lo, hi);
        std::swap(near, far);
    }
    const float spot = sameSpot(start, end, length);
    if (hi <= spot || lo >= length - spot) return false;
    if (lo > spot) {
        const LineFields p{stage.piece(row, Kind::Line)};
        p.start() = start, p.end() = near;
    }
    if (hi < length - spot) {
        const LineFields p{stage.piece(row, Kind::Line)};
        p.start() = far, p.end() = end;
    }
    return true;
}

// A curve loses the part between the places nearest the two points and keeps
// what lies on either side as curves of their own; a closed one keeps the
// rest as one curve. A gap that reaches into neither end leaves it as it was.
bool breakCurve(const ObjectTable& t, RowSpan part, PointF b1, PointF b2, CutStage& stage) {
    const CurvePath path(t, part);
    CurvePlace lo = path.nearest(b1), hi = path.nearest(b2);
    if (before(hi, lo)) std::swap(lo, hi);
    if (path.atEnd(lo) || path.atStart(hi)) return false;
    const bool keepStart = !path.atStart(lo), keepEnd = !path.atEnd(hi);
    if (keepStart && keepEnd && path.closed()) {
        std::vector<CurveCorner> rest = path.between(hi, path.end());
        const std::vector<CurveCorner> onFromStart = path.between(path.start(), lo);
        // The last corner is the first: the rest runs on over it.
        rest.back().line = onFromStart.front().line;
        rest.insert(rest.end(), onFromStart.begin() + 1, onFromStart.end());
        stageCurvePart(stage, part.first, rest);
        return true;
    }
    if (keepStart) stageCurvePart(stage, part.first, path.between(path.start(), lo));
    if (keepEnd) stageCurvePart(stage, part.first, path.between(hi, path.end()));
    return true;
}

void arcPiece(CutStage& stage, int32_t row, PointF c, float r, double from, PointF fromPoint, double to,
              PointF toPoint) {
    const ArcFields p{stage.piece(row, Kind::Arc)};
    p.centre() = c;
    p.start() = fromPoint;
    p.end() = toPoint;
    p.middle() = pointAtAngle(c, r, middleAngle(from, to));
    p.startAngle() = from, p.endAngle() = to;
    p.radius() = r;
}

// A circle keeps the part counter-clockwise from the first point to the
// second; an arc loses the shorter way between the points, keeping what of
// it lies on either side. A break point on the centre has no angle: the
// object is not cut.
bool breakRound(const DrawingObject& o, int32_t row, PointF b1, PointF b2, CutStage& stage) {
    // An arc keeps its circle in the fields a circle does.
    const CircleFields circle{o};
    const PointF c = circle.centre();
    const float r = circle.radius();
    const PointF p1 = radialPoint(c, r, b1), p2 = radialPoint(c, r, b2);
    const std::optional<double> a1 = angleAbout(c, p1), a2 = angleAbout(c, p2);
    if (!a1 || !a2) return false;
    if (o.kind == Kind::Circle) {
        arcPiece(stage, row, c, r, *a1, p1, *a2, p2);
        return true;
    }
    const bool forward = ccwSweep(*a1, *a2) <= ccwSweep(*a2, *a1);
    const double g = forward ? *a1 : *a2, h = forward ? *a2 : *a1;
    const ArcFields arc{o};
    const double sweep = ccwSweep(arc.startAngle(), arc.endAngle());
    // The source row's fields are read before each piece is staged: staging
    // never moves the table's rows.
    const PointF start = arc.start(), end = arc.end();
    const double s = arc.startAngle(), e = arc.endAngle();
    if (ccwSweep(s, g) <= sweep) arcPiece(stage, row, c, r, s, start, g, pointAtAngle(c, r, g));
    if (ccwSweep(s, h) <= sweep) arcPiece(stage, row, c, r, h, pointAtAngle(c, r, h), e, end);
    return true;
}

} // namespace

PassOutcome breakSelection(AppState& s, UndoGroup& group, PointF b1, PointF b2) {
    CutStage stage(s);
    CurveRuns curves(s.objects);
    for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i) {
        const DrawingObject& o = s.objects[i];
        if (o.status != Status::Sel) continue;
        bool cut = false;
        if (o.kind == Kind::Line) {
            if (const std::optional<RowSpan> part = curves.selectedPartFrom(i)) {
                const bool curveCut = breakCurve(s.objects, *part, b1, b2, stage);
                for (int32_t r = part->first; r <= part->last; ++r) curveCut ? stage.cut(r) : stage.keep(r);
                i = part->last;
                continue;
            }
            cut = breakLine(o, i, b1, b2, stage);
        } else if (o.kind == Kind::Circle || o.kind == Kind::Arc) {
            cut = breakRound(o, i, b1, b2, stage);
        }
        cut ? stage.cut(i) : stage.keep(i);
    }
    return stage.commit(group);
}

void breakObjects(AppState& s) {
    UndoGroup group(s);
    CommandState& c = s.cmd;
    if (c.step != 2) {
        editMemory(s).breakFirstPoint = {c.anchorX, c.anchorY};
        stepDone(s);
        return;
    }
    const PassOutcome outcome = breakSelection(s, group, editMemory(s).breakFirstPoint, {c.cursorX, c.cursorY});
    if (outcome == PassOutcome::Declined) {
        // Nothing changed: Break waits for its second point again.
        c.step = 1;
        stepDone(s);
        return;
    }
    if (outcome != PassOutcome::Done) {
        endRefusedEdit(s);
        return;
    }
    finishCut(s, group);
}

// The record of the function this file runs.
namespace {

constexpr StepPrompt BreakPrompts[] = {
    {0, StepPrompt::Exact, "(Enter first break point:)"},
    {1, StepPrompt::Exact, "(Enter second break point:)"},
};

} // namespace

const FunctionRecord BreakFunction{
    .name = fn::Break,
    .click = breakObjects,
    .prompts = BreakPrompts,
    .blankReentry = BlankReentry::Point,
    .snaps = {.objectNearestAt = EveryStep, .pointKeptAt = EveryStep, .midpointKeptAt = EveryStep},
};

} // namespace pel
