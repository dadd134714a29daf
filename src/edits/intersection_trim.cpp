// Intersection Trim: two crossing pairs of parallel lines turned into a corner, a
// tee or a cross.
#include "edits/intersection_trim.h"

#include "core/layout.h"
#include "core/status.h"
#include "display/redraw.h"
#include "edits/curve_runs.h"
#include "edits/cut_kernels.h"
#include "edits/cut_pass.h"
#include "edits/function_memory.h"
#include "model/angles.h"
#include "model/bounds.h"
#include "model/current_function.h"
#include "model/function_names.h"
#include "model/kinds/line.h"
#include "model/object_table.h"
#include "model/routines.h"
#include "model/state.h"

#include <algorithm>
#include <cmath>

namespace pel {

namespace {

PointF startOf(const DrawingObject& o) { return LineFields{o}.start(); }
PointF endOf(const DrawingObject& o) { return LineFields{o}.end(); }

bool finitePoint(PointF p) { return withinBound(p.x) && withinBound(p.y); }

// The first click looks this far: 2880 twips (two inches) of the drawing
// area, in drawing units.
float searchAperture(const AppState& s) {
    const float twips = static_cast<float>(s.platform.pic1->pixelWidth() * TwipsPerPixel);
    return s.platform.pic1->scale().width / (twips / 2880.0f);
}

// Lines whose directions differ by less than 0.034 radians, either way round,
// run parallel.
bool parallel(double a, double b) {
    double d = a - b;
    if (d < 0) d += TwoPi;
    return d < 0.034 || d > 6.2491853 || (d > 3.1075927 && d < 3.1755927);
}

const DrawingObject& candidateLine(const AppState& s, int k) {
    return s.objects[editMemory(s).intersectionTrim.trimLineIndex[static_cast<size_t>(k)]];
}

// The nearest "on" line within the aperture whose foot lies on its segment,
// not yet found; on equal distances the later row. -1 when there is none.
// A curve's lines are passed over: `curveNear` tells whether one of them
// lay within the aperture.
int32_t nearestLine(AppState& s, PointF click, const std::array<int32_t, 4>& found, float aperture, bool& curveNear) {
    CommandState& c = s.cmd;
    c.bestPickDistance = aperture;
    c.pickedIndex = -1;
    CurveRuns curves(s.objects);
    for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i) {
        const DrawingObject& o = s.objects[i];
        if (o.status != Status::On || o.kind != Kind::Line) continue;
        if (std::find(found.begin(), found.end(), i) != found.end()) continue;
        const PointF a = startOf(o), b = endOf(o);
        const float length = cutDistance(a, b);
        const PointF f = perpendicularFoot(a, unitDirection(a, b), click);
        if (cutDistance(f, a) > length || cutDistance(f, b) > length) continue;
        const float d = cutDistance(f, click);
        if (d <= aperture && curves.onCurve(i)) {
            curveNear = true;
            continue;
        }
        if (d <= c.bestPickDistance) {
            c.bestPickDistance = d;
            c.pickedIndex = i;
        }
    }
    return c.pickedIndex;
}

// Sorts the four found lines into two pairs: row 0 the nearest, row 1 its one
// parallel partner, rows 2 and 3 the other two, which must run parallel to
// each other. False for four lines that are not two such pairs, or one
// without a direction.
bool pairLines(AppState& s, const std::array<int32_t, 4>& found) {
    std::array<double, 4> angle{};
    for (size_t k = 0; k < 4; ++k) {
        const DrawingObject& o = s.objects[found[k]];
        const std::optional<double> a = angleAbout(startOf(o), endOf(o));
        if (!a) return false;
        angle[k] = *a;
    }
    int partner = -1, parallels = 0;
    for (int k = 1; k < 4; ++k)
        if (parallel(angle[static_cast<size_t>(k)], angle[0])) partner = k, ++parallels;
    if (parallels != 1) return false;
    std::array<int32_t, 4>& rows = editMemory(s).intersectionTrim.trimLineIndex;
    rows = {found[0], found[static_cast<size_t>(partner)], -1, -1};
    std::array<double, 2> others{};
    size_t n = 2;
    for (size_t k = 1; k < 4; ++k) {
        if (static_cast<int>(k) == partner) continue;
        others[n - 2] = angle[k];
        rows[n++] = found[k];
    }
    if (!parallel(others[1], others[0])) {
        rows = {-1, -1, -1, -1};
        return false;
    }
    return true;
}

// The spacing of the pair in rows k and k + 1: from the start of the second
// line to its foot on the first.
float pairSpacing(const AppState& s, int k) {
    const DrawingObject& first = candidateLine(s, k);
    const PointF a = startOf(first), q = startOf(candidateLine(s, k + 1));
    return cutDistance(q, perpendicularFoot(a, unitDirection(a, endOf(first)), q));
}

void firstClick(AppState& s) {
    CommandState& c = s.cmd;
    TrimCandidate& t = editMemory(s).intersectionTrim;
    const PointF click{c.clickX, c.clickY};
    std::array<int32_t, 4> found{-1, -1, -1, -1};
    t.trimLineIndex = {-1, -1, -1, -1};
    bool four = true, curveNear = false;
    for (size_t pass = 0; pass < 4 && four; ++pass) {
        // Worked out afresh for every pass, as the view's width may be read
        // anew.
        found[pass] = nearestLine(s, click, found, searchAperture(s), curveNear);
        four = found[pass] != -1;
    }
    if (!four || !pairLines(s, found)) {
        c.step = 0;
        s.ui.entry = curveNear ? NoValidObjectsNearCurveMessage : NoValidObjectsMessage;
        return;
    }
    t.trimPairSpacing[0] = pairSpacing(s, 0);
    t.trimPairSpacing[2] = pairSpacing(s, 2);
    for (int32_t row : t.trimLineIndex) s.objects[row].status = Status::Sel;
    redrawAll(s);
    stepDone(s);
    // The walls left out of the picture show at once as they would be cut
    // at the point clicked, not only once the pointer moves.
    c.cursorX = c.clickX;
    c.cursorY = c.clickY;
    intersectionTrimPreview(s);
}

// The four rows still hold the selected lines the first click found.
bool candidatesHeld(const AppState& s) {
    for (int32_t row : editMemory(s).intersectionTrim.trimLineIndex) {
        if (row < 1 || row >= s.objects.nextObjectIndex) return false;
        const DrawingObject& o = s.objects[row];
        if (o.kind != Kind::Line || o.status != Status::Sel) return false;
    }
    return true;
}

// The decision point's foot on each line. The axis rules make it exact for
// lines along an axis.
void footsOf(AppState& s, PointF p) {
    TrimCandidate& t = editMemory(s).intersectionTrim;
    for (size_t k = 0; k < 4; ++k) {
        const DrawingObject& o = candidateLine(s, static_cast<int>(k));
        const PointF a = startOf(o), b = endOf(o);
        PointF f = perpendicularFoot(a, unitDirection(a, b), p);
        if (a.x == b.x) f = {a.x, p.y};
        if (a.y == b.y) f = {p.x, a.y};
        t.trimFootX[k] = f.x;
        t.trimFootY[k] = f.y;
        t.trimCursorDistance[k] = cutDistance(p, f);
    }
}

// Inside the band between the lines of the pair in rows k and k + 1, a point
// on either line included.
bool insideStrip(const TrimCandidate& t, int k) {
    const double spacing = t.trimPairSpacing[static_cast<size_t>(k)];
    const float sum = t.trimCursorDistance[static_cast<size_t>(k)] + t.trimCursorDistance[static_cast<size_t>(k) + 1];
    const float low = static_cast<float>(spacing - 0.01 * spacing);
    const float high = static_cast<float>(spacing + 0.01 * spacing);
    return low < sum && sum < high;
}

// The nearer line of the pair in rows k and k + 1: a line becomes the choice
// only when it is strictly nearer than the view is wide and than the choice
// before it; row k is the choice to start with.
int nearerOfPair(AppState& s, int k) {
    const TrimCandidate& t = editMemory(s).intersectionTrim;
    float best = s.platform.pic1->scale().width;
    int choice = k;
    for (int j = k; j <= k + 1; ++j) {
        const float d = t.trimCursorDistance[static_cast<size_t>(j)];
        if (d < best) best = d, choice = j;
    }
    s.cmd.bestPickDistance = best;
    return choice;
}

int otherOfPair(int k) { return k ^ 1; }

// The end of the line in row k that stays when it is cut at x: the one on
// the far side of x from the decision point's foot, the start when neither
// end lies towards x; a line that only ends at x stays whole.
PointF keptEnd(const AppState& s, int k, PointF x) {
    const TrimCandidate& t = editMemory(s).intersectionTrim;
    const DrawingObject& o = candidateLine(s, k);
    const PointF start = startOf(o), end = endOf(o);
    const PointF foot{t.trimFootX[static_cast<size_t>(k)], t.trimFootY[static_cast<size_t>(k)]};
    const float tolerance = static_cast<float>(0.01 * cutDistance(foot, x));
    if (cutDistance(end, x) < tolerance) return start;
    if (cutDistance(start, x) < tolerance) return end;
    const Direction u = unitDirection(foot, x);
    auto towards = [&](PointF p, float& reach) {
        reach = cutDistance(foot, p);
        const PointF probe{static_cast<float>(foot.x + static_cast<double>(reach) * u.x),
                           static_cast<float>(foot.y - static_cast<double>(reach) * u.y)};
        return cutDistance(p, probe) < tolerance;
    };
    float startReach = 0, endReach = 0;
    const bool startTowards = towards(start, startReach), endTowards = towards(end, endReach);
    if (startTowards && endTowards) return startReach > endReach ? start : end;
    if (endTowards) return end;
    if (startTowards) return start;
    return start;
}

struct JunctionBuilder {
    AppState& s;
    TrimJunction j;

    void piece(PointF from, PointF to, int k) {
        if (!finitePoint(from) || !finitePoint(to)) return;
        j.pieces[static_cast<size_t>(j.count++)] = {from, to, k};
    }
    void cross(int p, int q) {
        const DrawingObject& a = candidateLine(s, p);
        const DrawingObject& b = candidateLine(s, q);
        // A crossing without a value is no piece, drawn or appended.
        const std::optional<PointF> x = crossingPoint(startOf(a), endOf(a), startOf(b), endOf(b), true);
        if (!x) return;
        piece(keptEnd(s, p, *x), *x, p);
        piece(keptEnd(s, q, *x), *x, q);
    }
    void whole(int k) {
        const DrawingObject& o = candidateLine(s, k);
        piece(startOf(o), endOf(o), k);
    }
};

} // namespace

TrimJunction trimJunction(AppState& s, PointF decision) {
    JunctionBuilder b{s, {}};
    if (!candidatesHeld(s)) return b.j;
    footsOf(s, decision);
    const TrimCandidate& t = editMemory(s).intersectionTrim;
    b.j.mode = (insideStrip(t, 0) ? 3 : 0) + (insideStrip(t, 2) ? 1 : 0);
    switch (b.j.mode) {
    case 0: {
        const int near01 = nearerOfPair(s, 0), near23 = nearerOfPair(s, 2);
        b.cross(near01, near23);
        b.cross(otherOfPair(near01), otherOfPair(near23));
        break;
    }
    case 1: {
        const int near01 = nearerOfPair(s, 0), far01 = otherOfPair(near01);
        b.cross(2, far01);
        b.cross(3, far01);
        b.whole(near01);
        break;
    }
    case 3: {
        const int near23 = nearerOfPair(s, 2), far23 = otherOfPair(near23);
        b.cross(0, far23);
        b.cross(1, far23);
        b.whole(near23);
        break;
    }
    default:
        b.cross(0, 2);
        b.cross(1, 2);
        b.cross(0, 3);
        b.cross(1, 3);
        break;
    }
    return b.j;
}

void startIntersectionTrim(AppState& s) {
    if (s.objects.nextObjectIndex < 5) return;
    leaveCurrentFunction(s);
    CommandState& c = s.cmd;
    c.step = 0;
    deselectAll(s);
    redrawAll(s);
    startFunction(c, fn::Intersection, 0, AsBase::Yes);
    Surface& pic = *s.platform.pic1;
    pic.cls();
    pic.restoreFromBacking();
    stepDone(s);
    takeUpBaseFunction(s);
    s.ui.focus = Focus::Pic1;
}

bool intersectionTrimApply(AppState& s, UndoGroup& group) {
    const TrimJunction j = trimJunction(s, {s.cmd.clickX, s.cmd.clickY});
    const TrimCandidate& t = editMemory(s).intersectionTrim;
    std::vector<int16_t> layers;
    {
        CutStage stage(s);
        for (int i = 0; i < j.count; ++i) {
            const TrimPiece& p = j.pieces[static_cast<size_t>(i)];
            if (cutDistance(p.from, p.to) < ShortestLength) continue;
            DrawingObject& o = stage.piece(t.trimLineIndex[static_cast<size_t>(p.candidate)], Kind::Line);
            LineFields{o}.start() = p.from;
            LineFields{o}.end() = p.to;
            layers.push_back(o.layer);
        }
        std::array<int32_t, 4> rows = t.trimLineIndex;
        std::sort(rows.begin(), rows.end());
        for (int32_t row : rows) stage.cut(row);
        if (stage.commit(group) != PassOutcome::Done) return false;
    }
    for (int16_t layer : layers) markLayerUsed(s, layer);
    return true;
}

void intersectionTrimClick(AppState& s) {
    UndoGroup group(s);
    CommandState& c = s.cmd;
    if (c.step == 1) {
        firstClick(s);
        return;
    }
    if (c.step != 2) return;
    // Lines that are no longer the ones the first click found are not cut:
    // the junction is looked for again.
    if (!candidatesHeld(s)) {
        c.step = 0;
        s.ui.entry = NoValidObjectsMessage;
        deselectAll(s);
        redrawAll(s);
        stepDone(s);
        return;
    }
    const bool applied = intersectionTrimApply(s, group);
    c.step = 0;
    if (!applied) deselectAll(s); // a full drawing keeps the four lines as they were
    redrawAll(s);
    stepDone(s);
}

void intersectionTrimPreview(AppState& s) {
    if (s.cmd.step != 1) return;
    Surface& pic = *s.platform.pic1;
    pic.restoreFromBacking();
    const TrimJunction j = trimJunction(s, {s.cmd.cursorX, s.cmd.cursorY});
    for (int i = 0; i < j.count; ++i) {
        const TrimPiece& p = j.pieces[static_cast<size_t>(i)];
        pic.line(p.from.x, p.from.y, p.to.x, p.to.y);
    }
}

// The record of the function this file runs.
namespace {

constexpr StepPrompt IntersectionPrompts[] = {
    {0, StepPrompt::Exact, "(Click near intersection:)"},
    {1, StepPrompt::Exact, "(Move cursor and click to trim:)"},
};

} // namespace

const FunctionRecord IntersectionFunction{
    .name = fn::Intersection,
    .click = intersectionTrimClick,
    .preview = intersectionTrimPreview,
    .ortho = {.onMove = false},
    .prompts = IntersectionPrompts,
    // From the first click on, the four lines show as they would be cut.
    .selection = {.own = OwnSelection::HeldUnlessFinished, .shownElsewhereAt = atStep(1)},
};

} // namespace pel
