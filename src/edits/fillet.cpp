// Fillet: the two selected lines or arcs made last joined by a tangent arc of the
// fillet radius, each cut or lengthened to its tangent point.
#include "edits/fillet.h"

#include "core/entry_values.h"
#include "core/status.h"
#include "display/redraw.h"
#include "edits/curve_runs.h"
#include "edits/cut_kernels.h"
#include "model/angles.h"
#include "model/current_function.h"
#include "model/function_names.h"
#include "model/kinds/arc.h"
#include "model/kinds/line.h"
#include "model/numbers.h"
#include "model/object_table.h"
#include "model/routines.h"
#include "model/state.h"

#include <array>
#include <cmath>
#include <optional>
#include <utility>

namespace pel {

namespace {

float f(double v) { return static_cast<float>(v); }

// A new line shorter than this does not replace its line.
constexpr float ShortestLine = 1;

bool samePoint(PointF a, PointF b) { return a.x == b.x && a.y == b.y; }

// The point d along u from a.
PointF along(PointF a, Direction u, double d) { return {f(a.x + d * u.x), f(a.y - d * u.y)}; }

// The rows one fillet writes, in the order they are appended: each with the
// row it replaces (-1 for the fillet arc).
struct FilletPlan {
    struct Entry {
        DrawingObject row;
        int32_t replaces = -1;
    };
    std::array<Entry, 3> entries{};
    int count = 0;
    void add(DrawingObject row, int32_t replaces) {
        entries[static_cast<size_t>(count++)] = {std::move(row), replaces};
    }
};

void copyAttributes(DrawingObject& to, const DrawingObject& from) {
    to.layer = from.layer;
    to.colour = from.colour;
    to.lineStyle = from.lineStyle;
    to.status = Status::On;
}

// The middle of an arc running counter-clockwise from start to end.
PointF arcMiddle(PointF c, float r, double start, double end) { return pointAtAngle(c, r, middleAngle(start, end)); }

// The fillet arc about x from the tangent point t to u, the shorter way
// round, with the attributes of `from`. Nothing when a tangent point lies on
// the centre and so has no angle.
std::optional<DrawingObject> filletArc(PointF x, PointF t, PointF u, float r, const DrawingObject& from) {
    std::optional<double> a = angleAbout(x, t), b = angleAbout(x, u);
    if (!a || !b) return std::nullopt;
    // The middle of the chord, carried out to the circle; a chord through
    // (nearly) the centre shows no side, and then the middle angle does.
    const PointF m = along(t, unitDirection(t, u), cutDistance(t, u) / 2.0);
    if (ccwSweep(*a, *b) > Pi) {
        std::swap(a, b);
        std::swap(t, u);
    }
    DrawingObject o;
    o.kind = Kind::Arc;
    const ArcFields arc{o};
    arc.centre() = x;
    arc.radius() = r;
    arc.startAngle() = *a, arc.endAngle() = *b;
    arc.start() = t, arc.end() = u;
    arc.middle() = cutDistance(m, x) > 0.001 * r ? radialPoint(x, r, m) : arcMiddle(x, r, *a, *b);
    copyAttributes(o, from);
    return o;
}

// The piece of an arc that stays when it is cut at the point t of its
// circle: from its start to t when the pick point lies on that way, else
// from t to its end. Nothing when a point has no angle about the centre.
std::optional<DrawingObject> arcPiece(const DrawingObject& row, PointF t, PointF pick) {
    const ArcFields arc{row};
    const PointF c = arc.centre(), start = arc.start(), end = arc.end();
    const std::optional<double> tau = angleAbout(c, t), sigma = angleAbout(c, start), phi = angleAbout(c, pick);
    if (!tau || !sigma || !phi) return std::nullopt;
    DrawingObject o;
    o.kind = Kind::Arc;
    const ArcFields piece{o};
    piece.centre() = c;
    piece.radius() = arc.radius();
    if (angleBetween(*sigma, *tau, *phi, 0.001)) {
        piece.startAngle() = arc.startAngle(), piece.endAngle() = *tau;
        piece.start() = start, piece.end() = t;
    } else {
        piece.startAngle() = *tau, piece.endAngle() = arc.endAngle();
        piece.start() = t, piece.end() = end;
    }
    // Taken from the angles, so that a piece of about half a turn has its
    // middle on itself and not near the centre.
    piece.middle() = arcMiddle(c, arc.radius(), piece.startAngle(), piece.endAngle());
    copyAttributes(o, row);
    return o;
}

// The line through a and b moved r toward the point c, its ends a' and b'.
// A point on the line leaves it where it is.
std::pair<PointF, PointF> offsetToward(PointF a, PointF b, Direction u, PointF c, float r) {
    const Direction m = unitDirection(perpendicularFoot(a, u, c), c);
    return {along(a, m, r), along(b, m, r)};
}

// The crossing of the infinite lines a1b1 and a2b2. Where a2 and b2 lie on
// opposite sides of a1b1 (or the lines run along the axes) it is the
// kernel's; where they lie on one side it is found from their signed
// distances. Nothing for parallel lines.
std::optional<PointF> centreOfOffsets(PointF a1, PointF b1, PointF a2, PointF b2) {
    const double dx = static_cast<double>(b1.x) - a1.x, dy = static_cast<double>(b1.y) - a1.y;
    auto side = [&](PointF p) {
        return dx * (static_cast<double>(p.y) - a1.y) - dy * (static_cast<double>(p.x) - a1.x);
    };
    const double s2 = side(a2), t2 = side(b2);
    const bool axisCorner = (a1.x == b1.x && a2.y == b2.y) || (a2.x == b2.x && a1.y == b1.y);
    if (axisCorner || (s2 <= 0 && t2 >= 0) || (s2 >= 0 && t2 <= 0)) {
        if (s2 == t2 && !axisCorner) return std::nullopt; // one on the other: parallel
        return crossingPoint(a1, b1, a2, b2);
    }
    if (s2 == t2) return std::nullopt;
    const double k = s2 / (s2 - t2);
    return PointF{f(a2.x + k * (static_cast<double>(b2.x) - a2.x)), f(a2.y + k * (static_cast<double>(b2.y) - a2.y))};
}

// The foot of x on the line from p along u, given the offset line's start a
// through which x lies: p moved as far as x lies from a, on x's side of it.
PointF tangentOnLine(PointF p, Direction u, PointF a, PointF x) {
    const double reach = cutDistance(a, x);
    const double ahead = (static_cast<double>(x.x) - a.x) * u.x - (static_cast<double>(x.y) - a.y) * u.y;
    return along(p, u, ahead < 0 ? -reach : reach);
}

struct Fillet {
    AppState& s;
    PointF click;
    float r;
    FilletPlan plan;

    // The pick point of a row, when the object picker wrote it there.
    std::optional<PointF> pickOf(int32_t row) const {
        PointF p;
        if (!pickPointOf(s.objects, row, p.x, p.y)) return std::nullopt;
        return p;
    }

    bool twoLines(int32_t first, int32_t second) {
        const DrawingObject& l1 = s.objects[first];
        const DrawingObject& l2 = s.objects[second];
        const std::optional<PointF> k1 = pickOf(first), k2 = pickOf(second);
        if (!k1 || !k2) return false;
        const PointF p1 = LineFields{l1}.start(), p2 = LineFields{l1}.end(), q1 = LineFields{l2}.start(),
                     q2 = LineFields{l2}.end();
        const Direction u1 = unitDirection(p1, p2), u2 = unitDirection(q1, q2);
        if (samePoint(p1, p2) || samePoint(q1, q2)) return false;
        const auto [a1, b1] = offsetToward(p1, p2, u1, click, r);
        const auto [a2, b2] = offsetToward(q1, q2, u2, click, r);
        const std::optional<PointF> x = centreOfOffsets(a1, b1, a2, b2);
        if (!x) return false;
        const PointF t1 = tangentOnLine(p1, u1, a1, *x), t2 = tangentOnLine(q1, u2, a2, *x);
        const std::optional<DrawingObject> arc = filletArc(*x, t1, t2, r, l1);
        if (!arc) return false;
        plan.add(*arc, -1);

        // The tangent point nearer the second line's pick point is its own.
        PointF e = t1, g = t2;
        if (cutDistance(t2, *k2) < cutDistance(t1, *k2)) std::swap(e, g);
        const PointF z2 = cutDistance(*k2, q1) > cutDistance(e, q1) ? q2 : q1;
        if (cutDistance(z2, g) < cutDistance(z2, e)) std::swap(e, g);
        addLine(e, z2, l2, second);
        const PointF z1 = cutDistance(*k1, p1) > cutDistance(g, p1) ? p2 : p1;
        addLine(g, z1, l1, first);

        CommandState& c = s.cmd;
        c.cursorX = z1.x, c.cursorY = z1.y;
        c.anchorX = e.x, c.anchorY = e.y;
        c.clickX = g.x, c.clickY = g.y;
        return true;
    }

    void addLine(PointF from, PointF to, const DrawingObject& line, int32_t row) {
        if (cutDistance(from, to) < ShortestLine) return;
        DrawingObject o;
        o.kind = Kind::Line;
        const LineFields made{o};
        made.start() = from, made.end() = to;
        copyAttributes(o, line);
        plan.add(std::move(o), row);
    }

    // A line and an arc, whichever is the higher row: the fillet touches the
    // line on the click's side and the arc's circle from inside when the
    // click lies inside it (or on it), else from outside.
    bool lineAndArc(int32_t lineRow, int32_t arcRow) {
        const DrawingObject& line = s.objects[lineRow];
        const DrawingObject& arc = s.objects[arcRow];
        const std::optional<PointF> pick = pickOf(arcRow);
        if (!pick) return false;
        const PointF p1 = LineFields{line}.start(), p2 = LineFields{line}.end(), o = ArcFields{arc}.centre();
        if (samePoint(p1, p2)) return false;
        const Direction u1 = unitDirection(p1, p2);
        const auto [a1, b1] = offsetToward(p1, p2, u1, click, r);
        const float big = ArcFields{arc}.radius();
        const float offset =
            cutDistance(click, o) <= big ? f(static_cast<double>(big) - r) : f(static_cast<double>(big) + r);
        if (offset == 0) return false;
        const std::optional<Crossings> candidates =
            lineCircleIntersection(a1, unitDirection(a1, b1), o, std::fabs(offset));
        if (!candidates) return false;
        const PointF x = nearerOfTwo(click, candidates->first, candidates->second);
        s.cmd.cursorX = x.x, s.cmd.cursorY = x.y;
        const PointF ta = radialPoint(o, big, x);
        const PointF tl = along(p1, unitDirection(a1, x), cutDistance(a1, x));
        const std::optional<DrawingObject> fillet = filletArc(x, ta, tl, r, line);
        if (!fillet) return false;
        plan.add(*fillet, -1);

        // The line's end on the fillet arc: the arc's start when x lies the
        // fillet's radius from the line through it, else its end.
        const ArcFields made{*fillet};
        const PointF start = made.start(), end = made.end();
        const double under = std::pow(static_cast<double>(cutDistance(p1, x)), 2) -
                             std::pow(static_cast<double>(cutDistance(p1, start)), 2);
        const double q = under >= 0 ? std::sqrt(under) : -1;
        const double fr = made.radius();
        const bool atStart = f(fr - 0.001 * fr) < q && q < f(fr + 0.001 * fr);
        const PointF t = atStart ? start : end;
        const float d = cutDistance(p1, t);
        if (d == 0) return true; // the fillet arc alone
        // A point on the line half-way to its start, on the side where the
        // fillet arc runs on into the line.
        const double h = d / 2.0;
        const Direction n = unitDirection(x, t);
        const PointF probe =
            atStart ? PointF{f(t.x + h * n.y), f(t.y + h * n.x)} : PointF{f(t.x - h * n.y), f(t.y - h * n.x)};
        const PointF z = pointBetween(p1, t, probe, 0.001) ? p1 : p2;
        if (samePoint(z, t)) return true;
        DrawingObject newLine;
        newLine.kind = Kind::Line;
        LineFields{newLine}.start() = z;
        LineFields{newLine}.end() = t;
        copyAttributes(newLine, line);
        const std::optional<DrawingObject> piece = arcPiece(arc, ta, *pick);
        if (!piece) return false;
        plan.add(std::move(newLine), lineRow);
        plan.add(*piece, arcRow);
        return true;
    }

    // Two arcs: the fillet touches each circle from inside or outside as the
    // click lies, and its centre is the crossing of the offset circles
    // nearer the click.
    bool twoArcs(int32_t first, int32_t second) {
        const DrawingObject& arc1 = s.objects[first];
        const DrawingObject& arc2 = s.objects[second];
        const std::optional<PointF> k1 = pickOf(first), k2 = pickOf(second);
        if (!k1 || !k2) return false;
        const PointF c1 = ArcFields{arc1}.centre(), c2 = ArcFields{arc2}.centre();
        const float r1 = ArcFields{arc1}.radius(), r2 = ArcFields{arc2}.radius();
        auto offsetRadius = [&](PointF c, float big) {
            return cutDistance(click, c) > big ? f(static_cast<double>(big) + r) : f(static_cast<double>(big) - r);
        };
        const float a = offsetRadius(c1, r1), b = offsetRadius(c2, r2);
        if (a == 0 || b == 0) return false;
        const std::optional<Crossings> candidates = circleCircleIntersection(c1, a, c2, b);
        if (!candidates) return false;
        const PointF x = nearerOfTwo(click, candidates->first, candidates->second);
        s.cmd.cursorX = x.x, s.cmd.cursorY = x.y;
        const PointF t1 = radialPoint(c1, r1, x), t2 = radialPoint(c2, r2, x);
        const std::optional<DrawingObject> fillet = filletArc(x, t1, t2, r, arc1);
        const std::optional<DrawingObject> piece2 = arcPiece(arc2, t2, *k2), piece1 = arcPiece(arc1, t1, *k1);
        if (!fillet || !piece2 || !piece1) return false;
        plan.add(*fillet, -1);
        plan.add(*piece2, second);
        plan.add(*piece1, first);
        return true;
    }
};

// Every row sound and room for all of them: then they are appended, each
// replaced row set "out" after its replacement.
void commit(AppState& s, UndoGroup& group, const FilletPlan& plan) {
    int records = 0;
    for (int i = 0; i < plan.count; ++i) {
        const FilletPlan::Entry& e = plan.entries[static_cast<size_t>(i)];
        if (!rowWithinBound(e.row)) return;
        records += e.replaces >= 0 ? 2 : 1;
    }
    // Five records at most: the undo ring always has room.
    if (!group.reserve(plan.count, records)) return;
    for (int i = 0; i < plan.count; ++i) {
        const FilletPlan::Entry& e = plan.entries[static_cast<size_t>(i)];
        // The rows take the layers of the objects they come from: the layer
        // table is left as it is.
        const int32_t row = s.objects.nextObjectIndex;
        newRow(s) = e.row;
        writeUndoRecord(s, row, UndoAction::On);
        s.objects.nextObjectIndex = row + 1;
        if (e.replaces >= 0) retireRow(s, e.replaces);
    }
}

void ending(AppState& s) {
    CommandState& c = s.cmd;
    deselectAll(s);
    c.step = 0;
    returnToBaseFunction(c);
    redrawAll(s);
    stepDone(s);
    s.ui.focus = Focus::Pic1;
}

} // namespace

void filletObjects(AppState& s) {
    // Every click of Fillet is a step, even one that makes no arc.
    UndoGroup group(s);
    group.done();
    CommandState& c = s.cmd;
    c.pickedIndex = -1;
    c.secondPickedIndex = -1;
    for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i)
        if (s.objects[i].status == Status::Sel) c.pickedIndex = i;
    if (c.pickedIndex == -1) {
        ending(s);
        return;
    }
    for (int32_t i = 0; i < s.objects.nextObjectIndex; ++i)
        if (i != c.pickedIndex && s.objects[i].status == Status::Sel) c.secondPickedIndex = i;
    c.editHoldsSelection = false;
    const float r = s.settings.filletRadius;
    // A radius of zero or less makes no arc.
    if (c.secondPickedIndex == -1 || !(r > 0)) {
        ending(s);
        return;
    }
    const int32_t first = c.pickedIndex, second = c.secondPickedIndex;
    // A curve's lines are no lines of their own to round a corner between.
    if (CurveRuns curves(s.objects); curves.onCurve(first) || curves.onCurve(second)) {
        ending(s);
        s.ui.entry = FilletCurveMessage;
        return;
    }
    const int16_t k1 = s.objects[first].kind, k2 = s.objects[second].kind;
    Fillet fillet{s, {c.clickX, c.clickY}, r, {}};
    bool made = false;
    if (k1 == Kind::Line && k2 == Kind::Line) made = fillet.twoLines(first, second);
    else if (k1 == Kind::Line && k2 == Kind::Arc) made = fillet.lineAndArc(first, second);
    else if (k1 == Kind::Arc && k2 == Kind::Line) made = fillet.lineAndArc(second, first);
    else if (k1 == Kind::Arc && k2 == Kind::Arc) made = fillet.twoArcs(first, second);
    if (made) commit(s, group, fillet.plan);
    ending(s);
}

// The record of the function this file runs.
namespace {

// The radius is shown in the prompt, in feet.
void filletPrompt(AppState& s) {
    s.ui.text1 = shortestFloat(s.settings.filletRadius / 12.0f);
    s.cmd.stepPrompt = "(Enter new radius (" + s.ui.text1 + ") or click near inside of radius:";
}

constexpr StepPrompt FilletPrompts[] = {
    {0, StepPrompt::Any, nullptr},
};

} // namespace

const FunctionRecord FilletFunction{
    .name = fn::Fillet,
    .click = filletObjects,
    .prompts = FilletPrompts,
    .computedPrompt = filletPrompt,
    .blankReentry = BlankReentry::Point,
    .keys = {.anyStartsTyping = true},
    .typed = {.value = takeFilletRadius},
};

} // namespace pel
