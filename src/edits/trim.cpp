// Trim: each selected line and arc cut, or lengthened, to a clicked boundary, and
// each picked curve cut where the boundary crosses it, on the side where it was
// picked.
#include "edits/trim.h"

#include "core/layout.h"
#include "core/status.h"
#include "display/redraw.h"
#include "edits/curve_runs.h"
#include "edits/cut_kernels.h"
#include "edits/cut_pass.h"
#include "edits/edits_menu.h"
#include "model/current_function.h"
#include "model/function_names.h"
#include "model/kinds/arc.h"
#include "model/kinds/circle.h"
#include "model/kinds/line.h"
#include "model/object_table.h"
#include "model/routines.h"
#include "model/state.h"

#include <cfloat>
#include <cmath>
#include <optional>
#include <vector>

namespace pel {

namespace {

float f(double v) { return static_cast<float>(v); }

// The boundary as the cut sees it: a line by its two ends, a circle or an
// arc by its whole circle.
struct Boundary {
    bool line = false;
    PointF a, b;   // a line's start and end
    PointF centre; // a circle's or an arc's
    float radius = 0;
};

// A cut point of a line against a boundary line must lie within the view
// enlarged by two view widths and heights on every side.
struct ViewArea {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool holds(PointF p) const { return left <= p.x && p.x <= right && top <= p.y && p.y <= bottom; }
};

enum class Outcome { Piece, Keep, Stop };

// The crossings of a line through (or all but through) the centre: the foot
// would be no help there, so they are taken a radius along the line either
// way.
Crossings throughCentre(PointF c, float r, Direction u) {
    return {{f(c.x + static_cast<double>(r) * u.x), f(c.y - static_cast<double>(r) * u.y)},
            {f(c.x - static_cast<double>(r) * u.x), f(c.y + static_cast<double>(r) * u.y)}};
}

// Where one selected line or arc is cut, worked out before anything is
// written.
struct Cut {
    int32_t row = 0;
    Outcome out = Outcome::Keep;
    PointF x;
    bool fromStart = false; // a line: kept from its start to the cut
    bool toEnd = false;     // an arc: kept from the cut to its end
    double angle = 0;       // an arc: the cut's angle about its centre
    // A line against a boundary line, worked out a stage at a time: its pick
    // point k, its direction u, the foot of k on the boundary and the foot
    // of that back on the line.
    bool byLine = false;
    PointF k, foot, g;
    Direction u;
};

struct Trim {
    PointF click;
    Boundary boundary;
    Direction along; // a boundary line's direction
    ViewArea area;

    // The first stage of a line against the boundary line.
    void startByLine(Cut& cut, const DrawingObject& o, PointF k) const {
        const LineFields line{o};
        cut.u = unitDirection(line.start(), line.end());
        if (cut.u.x == 0 && cut.u.y == 0) return; // no length, no direction to cut along
        cut.byLine = true;
        cut.k = k;
    }
    void footOnBoundary(Cut& cut) const { cut.foot = perpendicularFoot(boundary.a, along, cut.k); }
    void footOnLine(Cut& cut, const DrawingObject& o) const {
        cut.g = perpendicularFoot(LineFields{o}.start(), cut.u, cut.foot);
    }

    // The point where the line picked at k meets the boundary line: from the
    // foot f of k on the boundary and the foot g of f back on the line, the
    // right triangle k, f, x with its altitude fg.
    void crossing(Cut& cut, const DrawingObject& o) const {
        const PointF k = cut.k, g = cut.g;
        const float w = cutDistance(k, g);
        const float fg = cutDistance(g, cut.foot);
        if (w == 0) {
            // Either the pick point lies on the boundary, and is the cut, or
            // the lines run parallel and never meet.
            if (fg > 4 * FLT_EPSILON * (std::fabs(k.x) + std::fabs(k.y))) {
                cut.out = Outcome::Stop;
                return;
            }
            cut.x = k;
        } else {
            const double reach = f(static_cast<double>(fg) * fg / w) / static_cast<double>(w);
            cut.x = {f(g.x - reach * (static_cast<double>(k.x) - g.x)),
                     f(g.y - reach * (static_cast<double>(k.y) - g.y))};
        }
        if (!area.holds(cut.x)) {
            cut.out = Outcome::Stop;
            return;
        }
        cut.out = Outcome::Piece;
        cut.fromStart = pointBetween(LineFields{o}.start(), cut.x, k, 0.001);
    }

    // A line against a boundary circle or arc.
    Cut lineCut(const DrawingObject& o, PointF k) const {
        Cut cut;
        const LineFields line{o};
        const PointF start = line.start(), end = line.end();
        const Direction u = unitDirection(start, end);
        if (u.x == 0 && u.y == 0) return cut; // no length, no direction to cut along
        const PointF c = boundary.centre;
        const float r = boundary.radius;
        std::optional<Crossings> two;
        if (cutDistance(start, c) <= 0.001f) {
            two = throughCentre(c, r, u);
        } else {
            two = lineCircleIntersection(start, u, c, r);
        }
        if (!two) return cut;
        cut.x = nearerOfTwo(click, two->first, two->second);
        cut.out = Outcome::Piece;
        cut.fromStart = pointBetween(start, cut.x, k, 0.01);
        return cut;
    }

    Cut arcCut(const DrawingObject& o, PointF k) const {
        Cut cut;
        const ArcFields arc{o};
        const PointF c = arc.centre();
        const float r = arc.radius();
        std::optional<Crossings> two;
        if (boundary.line) {
            const PointF foot = perpendicularFoot(boundary.a, along, c);
            if (cutDistance(c, foot) < f(0.001 * r)) {
                two = throughCentre(c, r, along);
            } else {
                two = lineCircleIntersection(boundary.a, along, c, r);
            }
        } else {
            two = circleCircleIntersection(c, r, boundary.centre, boundary.radius);
        }
        if (!two) return cut;
        cut.x = nearerOfTwo(click, two->first, two->second);
        const std::optional<double> ax = angleAbout(c, cut.x), ak = angleAbout(c, k);
        if (!ax || !ak) return cut;
        cut.out = Outcome::Piece;
        cut.angle = *ax;
        // Picked nearer its end than its start, the arc keeps the part from
        // the cut to its end.
        cut.toEnd = ccwSweep(arc.startAngle(), *ak) > ccwSweep(*ak, arc.endAngle());
        return cut;
    }
};

void writePiece(CutStage& stage, const DrawingObject& o, const Cut& cut) {
    const PointF x = cut.x;
    if (o.kind == Kind::Line) {
        const LineFields line{o};
        const LineFields p{stage.piece(cut.row, Kind::Line)};
        if (cut.fromStart) {
            p.start() = line.start(), p.end() = x;
        } else {
            p.start() = x, p.end() = line.end();
        }
        return;
    }
    const ArcFields arc{o};
    const PointF c = arc.centre();
    const float r = arc.radius();
    const double start = cut.toEnd ? cut.angle : arc.startAngle(), end = cut.toEnd ? arc.endAngle() : cut.angle;
    const PointF from = cut.toEnd ? x : PointF(arc.start()), to = cut.toEnd ? PointF(arc.end()) : x;
    // Cut exactly at the end it keeps, the arc has no length left: the whole
    // circle is what the user sees instead. It keeps the arc's other fields.
    const bool whole = start == end;
    const ArcFields p{stage.piece(cut.row, whole ? Kind::Circle : Kind::Arc)};
    p.centre() = c;
    p.radius() = r;
    p.startAngle() = start, p.endAngle() = end;
    p.start() = from, p.end() = to;
    if (!whole) p.middle() = pointAtAngle(c, r, middleAngle(start, end));
}

// The cuts of the selected lines and arcs are worked out a batch at a time,
// apart from the writing, so that the arithmetic of one object overlaps that
// of the next.
struct TrimBatch {
    static constexpr int Size = 32;
    const Trim& trim;
    const ObjectTable& t;
    CutStage& stage;
    PointF& lastCut;
    Cut cuts[Size];
    int n = 0;

    // Stages the batch's pieces; false when one of them stops the trim.
    bool flush() {
        // Lines against a boundary line go a stage at a time across the
        // batch, so that the square roots and divisions of several lines are
        // under way at once.
        for (int j = 0; j < n; ++j)
            if (cuts[j].byLine) trim.footOnBoundary(cuts[j]);
        for (int j = 0; j < n; ++j)
            if (cuts[j].byLine) trim.footOnLine(cuts[j], t[cuts[j].row]);
        for (int j = 0; j < n; ++j)
            if (cuts[j].byLine) trim.crossing(cuts[j], t[cuts[j].row]);
        for (int j = 0; j < n; ++j)
            if (cuts[j].out == Outcome::Stop) return false;
        for (int j = 0; j < n; ++j) {
            const Cut& cut = cuts[j];
            if (cut.out == Outcome::Keep) {
                stage.keep(cut.row);
                continue;
            }
            writePiece(stage, t[cut.row], cut);
            stage.cut(cut.row);
            lastCut = cut.x;
        }
        n = 0;
        return true;
    }
};

enum class CurveTrim { Cut, Kept, Missed };

// Where a picked curve is cut: where the boundary (a line as its infinite
// line, an arc as its circle) crosses it, at the crossing nearest the click.
// It keeps the part on the side of its pick point. It is not lengthened as a
// line is: one the boundary never crosses is left as it was, and so is one
// not picked or cut at an end.
CurveTrim curveCut(const ObjectTable& t, RowSpan part, const Trim& trim, CutStage& stage, PointF& cutAt) {
    std::optional<PointF> pick;
    for (int32_t r = part.first; r <= part.last && !pick; ++r)
        if (PointF k; pickPointOf(t, r, k.x, k.y)) pick = k;
    if (!pick) return CurveTrim::Kept;
    const Boundary& boundary = trim.boundary;
    const CurvePath path(t, part);
    const std::vector<CurvePlace> crossings = boundary.line
                                                  ? path.crossingsWithLine(boundary.a, boundary.b)
                                                  : path.crossingsWithCircle(boundary.centre, boundary.radius);
    if (crossings.empty()) return CurveTrim::Missed;
    CurvePlace x = crossings.front();
    for (const CurvePlace& p : crossings)
        if (cutDistance(trim.click, path.at(p)) < cutDistance(trim.click, path.at(x))) x = p;
    if (path.atStart(x) || path.atEnd(x)) return CurveTrim::Kept;
    const bool keepStart = !before(x, path.nearest(*pick));
    stageCurvePart(stage, part.first, keepStart ? path.between(path.start(), x) : path.between(x, path.end()));
    cutAt = path.at(x);
    return CurveTrim::Cut;
}

// The curve's part staged as cut, its rows retired, or its rows only
// deselected.
CurveTrim trimCurve(const ObjectTable& t, RowSpan part, const Trim& trim, CutStage& stage, PointF& cutAt) {
    const CurveTrim done = curveCut(t, part, trim, stage, cutAt);
    for (int32_t r = part.first; r <= part.last; ++r) done == CurveTrim::Cut ? stage.cut(r) : stage.keep(r);
    return done;
}

// Trim's own aperture: 360 twips of the drawing area in drawing units.
float trimAperture(const AppState& s) {
    const float across = static_cast<float>(s.platform.pic1->pixelWidth() * TwipsPerPixel) / 360.0f;
    return s.platform.pic1->scale().width / across;
}

// The visible line, circle or arc nearest the click within the aperture; the
// later row wins a tie. Leaves its row in secondPickedIndex and its point
// nearest the click in cursorX/cursorY.
std::optional<Boundary> pickBoundary(AppState& s, PointF click) {
    CommandState& c = s.cmd;
    const float aperture = trimAperture(s);
    c.secondPickedIndex = -1;
    c.bestPickDistance = aperture;
    for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i) {
        const DrawingObject& o = s.objects[i];
        if (o.status != Status::On) continue;
        PointF near;
        if (o.kind == Kind::Line) {
            const LineFields line{o};
            const PointF a = line.start(), b = line.end();
            const float len = cutDistance(a, b);
            if (len == 0) continue; // a line of no length bounds nothing
            near = perpendicularFoot(a, unitDirection(a, b), click);
            if (!(cutDistance(near, a) <= len && cutDistance(near, b) <= len)) continue;
        } else if (o.kind == Kind::Circle || o.kind == Kind::Arc) {
            // An arc keeps its circle in the fields a circle does.
            const CircleFields circle{o};
            const PointF centre = circle.centre();
            if (o.kind == Kind::Arc) {
                const ArcFields arc{o};
                const std::optional<double> a = angleAbout(centre, click);
                // A click on an arc's centre lies within no sweep.
                if (!a || !angleBetween(arc.startAngle(), arc.endAngle(), *a, 0.01, AngleSides::UpperOnly)) continue;
            }
            near = radialPoint(centre, circle.radius(), click);
        } else {
            continue;
        }
        const float d = cutDistance(click, near);
        if (!(d <= c.bestPickDistance)) continue;
        c.bestPickDistance = d;
        c.secondPickedIndex = i;
        c.cursorX = near.x;
        c.cursorY = near.y;
    }
    if (c.secondPickedIndex == -1 || c.bestPickDistance == aperture) return std::nullopt;
    const DrawingObject& o = s.objects[c.secondPickedIndex];
    Boundary b;
    b.line = o.kind == Kind::Line;
    if (b.line) {
        const LineFields line{o};
        b.a = line.start();
        b.b = line.end();
    } else {
        const CircleFields circle{o};
        b.centre = circle.centre();
        b.radius = circle.radius();
    }
    return b;
}

// Nothing trimmed: the selection dropped, the drawing and the undo ring as
// they were, and the message left in view.
void failTrim(AppState& s) {
    CommandState& c = s.cmd;
    deselectAll(s);
    c.step = 0;
    c.editHoldsSelection = false;
    redrawAll(s);
    returnToBaseFunction(c);
    stepDone(s);
    s.ui.entry = NoValidObjectMessage;
}

} // namespace

std::optional<PassOutcome> trimSelection(AppState& s, UndoGroup& group, bool* curveMissed) {
    CommandState& c = s.cmd;
    const ScaleRect view = s.platform.pic1->scale();
    const float w2 = 2 * view.width, h2 = 2 * view.height;
    const PointF click{c.clickX, c.clickY};
    const std::optional<Boundary> boundary = pickBoundary(s, click);
    if (!boundary) return std::nullopt;

    const ViewState& v = s.view;
    const Trim trim{click,
                    *boundary,
                    unitDirection(boundary->a, boundary->b),
                    {v.viewLeft - w2, v.viewTop - h2, v.viewRight + w2, v.viewBottom + h2}};
    CutStage stage(s);
    PointF lastCut;
    // Every cut point is found and checked before anything is appended, so a
    // stop leaves the drawing as it was.
    TrimBatch batch{trim, s.objects, stage, lastCut, {}, 0};
    CurveRuns curves(s.objects);
    bool missed = false;
    for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i) {
        const DrawingObject& o = s.objects[i];
        if (o.status != Status::Sel) continue;
        if (const std::optional<RowSpan> part = o.kind == Kind::Line ? curves.selectedPartFrom(i) : std::nullopt) {
            // The lines before it go first, so that the rows stay in order.
            if (!batch.flush()) return std::nullopt;
            missed = trimCurve(s.objects, *part, trim, stage, lastCut) == CurveTrim::Missed || missed;
            i = part->last;
            continue;
        }
        Cut& cut = batch.cuts[batch.n++];
        cut = Cut{};
        // Only the point of the click that selected the row tells its side:
        // a line or arc selected otherwise was never picked.
        PointF k;
        if ((o.kind == Kind::Line || o.kind == Kind::Arc) && pickPointOf(s.objects, i, k.x, k.y)) {
            if (o.kind == Kind::Arc) cut = trim.arcCut(o, k);
            else if (boundary->line) trim.startByLine(cut, o, k);
            else cut = trim.lineCut(o, k);
        }
        cut.row = i;
        if (batch.n == TrimBatch::Size && !batch.flush()) return std::nullopt;
    }
    if (!batch.flush()) return std::nullopt;
    if (curveMissed) *curveMissed = missed;
    if (stage.pieces() == 0) return std::nullopt;
    const PassOutcome outcome = stage.commit(group);
    if (outcome == PassOutcome::Done) {
        c.cursorX = lastCut.x;
        c.cursorY = lastCut.y;
    }
    return outcome;
}

void trimObjects(AppState& s) {
    UndoGroup group(s);
    CommandState& c = s.cmd;
    c.editHoldsSelection = false;
    bool curveMissed = false;
    const std::optional<PassOutcome> outcome = trimSelection(s, group, &curveMissed);
    if (!outcome) {
        failTrim(s);
        if (curveMissed) s.ui.entry = CurveMissesBoundaryMessage;
        return;
    }
    if (*outcome == PassOutcome::Declined) {
        // Nothing changed: Trim waits for its boundary again.
        c.step = 0;
        c.editHoldsSelection = true;
        stepDone(s);
        return;
    }
    if (*outcome != PassOutcome::Done) {
        endRefusedEdit(s);
        return;
    }
    finishCut(s, group);
    if (curveMissed) s.ui.entry = CurveMissesBoundaryMessage;
}

// The record of the function this file runs.
namespace {

constexpr StepPrompt TrimPrompts[] = {
    {0, StepPrompt::Any, "(Click near object to which to trim:)"},
};

} // namespace

const FunctionRecord TrimFunction{
    .name = fn::Trim,
    .click = trimObjects,
    .prompts = TrimPrompts,
    .blankReentry = BlankReentry::Point,
};

} // namespace pel
