// Break: the piece of each selected line, circle and arc between two clicked
// points taken out, in one undo step.
#include "edits/break.h"

#include "core/status.h"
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

#include <optional>

namespace pel {

namespace {

// A line keeps what lies outside the two feet: the part from its start to
// the nearer foot unless its start lies strictly between the feet, and
// likewise at its end. The feet may lie beyond either end.
bool breakLine(const DrawingObject& o, int32_t row, PointF b1, PointF b2, CutStage& stage) {
    const LineFields line{o};
    const PointF start = line.start(), end = line.end();
    // A line of no length has no direction to cut across.
    if (cutDistance(start, end) == 0) return false;
    const Direction u = unitDirection(start, end);
    const PointF f1 = perpendicularFoot(start, u, b1), f2 = perpendicularFoot(start, u, b2);
    const float gap = cutDistance(f1, f2);
    const float s1 = cutDistance(start, f1), s2 = cutDistance(start, f2);
    const float e1 = cutDistance(end, f1), e2 = cutDistance(end, f2);
    if (!(s1 < gap && s2 < gap)) {
        const PointF n = s2 < s1 ? f2 : f1;
        const LineFields p{stage.piece(row, Kind::Line)};
        p.start() = start, p.end() = n;
    }
    if (!(e1 < gap && e2 < gap)) {
        const PointF n = e2 < e1 ? f2 : f1;
        const LineFields p{stage.piece(row, Kind::Line)};
        p.start() = n, p.end() = end;
    }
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
    for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i) {
        const DrawingObject& o = s.objects[i];
        if (o.status != Status::Sel) continue;
        bool cut = false;
        if (o.kind == Kind::Line) cut = breakLine(o, i, b1, b2, stage);
        else if (o.kind == Kind::Circle || o.kind == Kind::Arc) cut = breakRound(o, i, b1, b2, stage);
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
