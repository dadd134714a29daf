// Tangent Line: a line tangent to two picked circles or arcs, outer or inner by
// where they were picked.
#include "geometry/tangent_line.h"

#include "core/status.h"
#include "display/redraw.h"
#include "model/bounds.h"
#include "model/function_names.h"
#include "model/kinds/circle.h"
#include "model/object_table.h"
#include "model/routines.h"
#include "model/state.h"

#include <cmath>
#include <vector>

namespace pel {

namespace {

bool circleOrArc(const DrawingObject& o) { return o.kind == Kind::Circle || o.kind == Kind::Arc; }

std::vector<int32_t> selectedCircles(const AppState& s) {
    std::vector<int32_t> rows;
    for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i)
        if (s.objects[i].status == Status::Sel && circleOrArc(s.objects[i])) rows.push_back(i);
    return rows;
}

// The function's selection ends, tangent or not.
void endSelection(AppState& s) {
    deselectAll(s);
    redrawAll(s);
    s.cmd.step = 0;
    s.ui.focus = Focus::Pic1;
}

// The next "sel" row after `after`, or 0.
int32_t nextSelected(const AppState& s, int32_t after) {
    for (int32_t i = after + 1; i < s.objects.nextObjectIndex; ++i)
        if (s.objects[i].status == Status::Sel) return i;
    return 0;
}

void appendTangent(AppState& s, bool crossing) {
    CommandState& c = s.cmd;
    if (selectedCircles(s).size() < 2) return endSelection(s);
    c.pickedIndex = nextSelected(s, 0);
    if (!circleOrArc(s.objects[c.pickedIndex])) return endSelection(s);
    c.secondPickedIndex = nextSelected(s, c.pickedIndex);
    if (c.secondPickedIndex == 0 || !circleOrArc(s.objects[c.secondPickedIndex])) return endSelection(s);

    // Of two equal circles the one in the lower row counts as the larger.
    // An arc keeps its circle where a circle does.
    const bool secondLarger =
        CircleFields{s.objects[c.pickedIndex]}.radius() < CircleFields{s.objects[c.secondPickedIndex]}.radius();
    const DrawingObject& bigRow = s.objects[secondLarger ? c.secondPickedIndex : c.pickedIndex];
    const DrawingObject& smallRow = s.objects[secondLarger ? c.pickedIndex : c.secondPickedIndex];
    const CircleFields big{bigRow};
    const CircleFields small{smallRow};
    const std::optional<TangentPair> t =
        commonTangents(big.centre(), big.radius(), small.centre(), small.radius(), crossing);
    if (!t) {
        // No tangent of this kind: refused as a wrong pick would be.
        s.ui.entry = RequiredObjectsMessage;
        return endSelection(s);
    }
    const PointF click{c.clickX, c.clickY};
    const bool right = distance(click, t->rightOnSmaller) < distance(click, t->leftOnSmaller);
    const PointF a = right ? t->rightOnLarger : t->leftOnLarger;
    const PointF b = right ? t->rightOnSmaller : t->leftOnSmaller;
    if (UndoGroup group(s); group.reserve(1, 1)) {
        appendLineWithAttributes(s, a.x, a.y, b.x, b.y, bigRow.layer, bigRow.colour, bigRow.lineStyle);
        commitNewRow(s);
    }
    endSelection(s);
}

} // namespace

std::optional<TangentPair> commonTangents(PointF cb, double R, PointF cs, double r, bool crossing) {
    const double dx = static_cast<double>(cs.x) - cb.x, dy = static_cast<double>(cs.y) - cb.y;
    const double D = std::hypot(dx, dy);
    if (!(D > 0)) return std::nullopt;
    const double cosA = (crossing ? R + r : R - r) / D;
    // At |cos| = 1 the circles touch and the tangent has no length.
    if (!(std::fabs(cosA) < 1)) return std::nullopt;
    const double sinA = std::sqrt(1 - cosA * cosA);
    const double ux = dx / D, uy = dy / D;
    const double nx = -uy, ny = ux; // to the right as seen on the screen
    const double side = crossing ? -1 : 1;
    auto pointsAt = [&](double sign, PointF& onLarger, PointF& onSmaller) {
        const double ex = cosA * ux + sign * sinA * nx, ey = cosA * uy + sign * sinA * ny;
        onLarger = {static_cast<float>(cb.x + R * ex), static_cast<float>(cb.y + R * ey)};
        onSmaller = {static_cast<float>(cs.x + side * r * ex), static_cast<float>(cs.y + side * r * ey)};
    };
    TangentPair t;
    pointsAt(-1, t.leftOnLarger, t.leftOnSmaller);
    pointsAt(+1, t.rightOnLarger, t.rightOnSmaller);
    for (PointF p : {t.leftOnLarger, t.leftOnSmaller, t.rightOnLarger, t.rightOnSmaller})
        if (!withinBound(p.x) || !withinBound(p.y)) return std::nullopt;
    return t;
}

void appendOuterTangent(AppState& s) { appendTangent(s, false); }
void appendCrossTangent(AppState& s) { appendTangent(s, true); }

void tangentLineClick(AppState& s) {
    CommandState& c = s.cmd;
    if (c.step == 1) {
        call(s.routines.pickObject, s);
        stepDone(s);
        return;
    }
    if (c.step != 2) return;
    call(s.routines.pickObject, s);
    c.step = 0;
    stepDone(s);
    const std::vector<int32_t> rows = selectedCircles(s);
    if (rows.size() != 2) {
        s.ui.entry = RequiredObjectsMessage;
        return endSelection(s);
    }
    const DrawingObject& w1 = s.objects[rows[0]];
    const DrawingObject& w2 = s.objects[rows[1]];
    const PointF c1 = CircleFields{w1}.centre(), c2 = CircleFields{w2}.centre();
    const double D = distance(c1, c2);
    // Both picks on one side of the line of centres ask for an outer tangent.
    auto side = [&](const DrawingObject& o) {
        if (!(D > 0)) return 1;
        const CircleFields circle{o};
        const PointF m = circle.centre();
        const double nx = -(static_cast<double>(c2.y) - c1.y) / D, ny = (static_cast<double>(c2.x) - c1.x) / D;
        const PointF a{static_cast<float>(m.x + circle.radius() * nx), static_cast<float>(m.y + circle.radius() * ny)};
        return distance(circle.pickPoint(), a) > circle.radius() * std::sqrt(2.0) ? 2 : 1;
    };
    if (side(w1) == side(w2)) appendOuterTangent(s);
    else appendCrossTangent(s);
}

// The record of the function this file runs.
namespace {

constexpr StepPrompt TangentLinePrompts[] = {
    {0, StepPrompt::Exact, "(Select first arc or circle:)"},
    {1, StepPrompt::Exact, "(Select second arc or circle:)"},
};
constexpr ButtonFace TangentLineButton{"funkta", "DTL", "Draw a line tangent to 2 arcs or circles."};

} // namespace

const FunctionRecord TangentLineFunction{
    .name = fn::TangentLine,
    .click = tangentLineClick,
    .prompts = TangentLinePrompts,
    .button = {.face = &TangentLineButton, .place = {PanelGroup::Drawing, 9}},
    // Its two circles are picked at steps 1 and 2.
    .pick = {.kinds = PickedKinds::RoundObjects, .endsAtStepZero = false},
};

} // namespace pel
