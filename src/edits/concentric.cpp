// Concentric Copy: each selected circle, arc and ellipse copied about its centre,
// larger or smaller by a typed distance.
#include "edits/concentric.h"

#include "core/entry_values.h"
#include "core/status.h"
#include "edits/edit_geometry.h"
#include "edits/edits_menu.h"
#include "edits/transform_pass.h"
#include "model/function_names.h"
#include "model/kinds/arc.h"
#include "model/kinds/circle.h"
#include "model/kinds/ellipse.h"
#include "model/object_table.h"
#include "model/routines.h"
#include "model/state.h"

#include <cmath>
#include <string>

namespace pel {

namespace {

bool offsetKind(int16_t kind) { return kind == Kind::Circle || kind == Kind::Arc || kind == Kind::Ellipse; }

// An ellipse's semi-axes, computed in single precision: the first from the
// centre to the axis end, the second the first times the ratio.
struct SemiAxes {
    float first, second;
};
SemiAxes semiAxes(const DrawingObject& o) {
    const EllipseFields e{o};
    const PointF end = e.axisEnd(), centre = e.centre();
    const float dx = end.x - centre.x, dy = end.y - centre.y;
    const float first = std::sqrt(dx * dx + dy * dy);
    return {first, first * e.axisRatio()};
}

struct Offset {
    double d;
    float df; // the distance as the single-precision ellipse rule adds it

    void startPass(int32_t) {}
    // An arc keeps its radius where a circle does.
    float radius(const DrawingObject& o) const { return static_cast<float>(CircleFields{o}.radius() + d); }

    // A copy of zero or negative size, or an ellipse whose first axis has no
    // direction, is no object.
    bool copies(const DrawingObject& o) const {
        if (o.kind == Kind::Circle || o.kind == Kind::Arc) return radius(o) > 0;
        if (o.kind != Kind::Ellipse) return false;
        const SemiAxes a = semiAxes(o);
        return a.first > 0 && a.first + df > 0 && a.second + df > 0;
    }

    bool write(const DrawingObject& src, DrawingObject& dst) const {
        switch (src.kind) {
        case Kind::Circle: {
            const CircleFields to{dst};
            to.centre() = CircleFields{src}.centre();
            to.radius() = radius(src);
            break;
        }
        case Kind::Arc: {
            const ArcFields from{src};
            const ArcFields to{dst};
            const PointF c = from.centre();
            const float r = radius(src);
            to.centre() = c;
            to.start() = polarPoint(c, r, from.startAngle());
            to.end() = polarPoint(c, r, from.endAngle());
            to.middle() = polarPoint(c, r, middleAngle(from.startAngle(), from.endAngle()));
            to.radius() = r;
            to.startAngle() = from.startAngle();
            to.endAngle() = from.endAngle();
            break;
        }
        case Kind::Ellipse: {
            // Both semi-axes grow by the distance along the same directions.
            const EllipseFields from{src};
            const EllipseFields to{dst};
            const PointF end = from.axisEnd(), centre = from.centre();
            const SemiAxes a = semiAxes(src);
            const float ux = (end.x - centre.x) / a.first, uy = (end.y - centre.y) / a.first;
            const float first = a.first + df, second = a.second + df;
            to.axisEnd() = PointF{centre.x + first * ux, centre.y + first * uy};
            to.centre() = centre;
            to.axisRatio() = second / first;
            break;
        }
        default: return false;
        }
        stampCopy(src, dst);
        return true;
    }
};

std::string skippedMessage(int32_t n) {
    return std::to_string(n) + (n == 1 ? " copy was" : " copies were") + " skipped: the distance leaves no size.";
}

} // namespace

PassOutcome offsetSelection(AppState& s, UndoGroup& group, double offset, int32_t& skipped) {
    Offset t{offset, static_cast<float>(offset)};
    skipped = 0;
    for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i) {
        const DrawingObject& o = s.objects[i];
        if (o.status == Status::Sel && offsetKind(o.kind) && !t.copies(o)) ++skipped;
    }
    return appendCopies(s, group, 1, false, t);
}

void concentricCopy(AppState& s, double distance) {
    UndoGroup group(s);
    int32_t skipped = 0;
    const PassOutcome outcome = offsetSelection(s, group, distance, skipped);
    if (!settleEdit(s, group, outcome)) {
        // Declined at the undo question: the distance is asked again.
        stepDone(s);
        s.ui.focus = Focus::Entry;
        return;
    }
    if (outcome == PassOutcome::Done && skipped > 0) s.ui.entry = skippedMessage(skipped);
}

void startConcentricCopy(AppState& s) {
    // A distance asked for a selection of other kinds would make nothing.
    if (anySelected(s)) {
        bool holdsOne = false;
        for (int32_t i = 1; i < s.objects.nextObjectIndex && !holdsOne; ++i)
            holdsOne = s.objects[i].status == Status::Sel && offsetKind(s.objects[i].kind);
        if (!holdsOne) {
            s.ui.entry = NoRoundObjectSelectedMessage;
            s.ui.text1.clear();
            s.ui.focus = Focus::Pic1;
            return;
        }
    }
    editStarter("editsconcentriccopy")(s);
}

void installConcentric(Routines& r) {
    registerFunction(r, ConcentricCopyFunction);
    r.concentricCopy = concentricCopy;
    r.commands["editsconcentriccopy"] = startConcentricCopy;
}

// The record of the function this file runs.
namespace {

constexpr StepPrompt ConcentricCopyPrompts[] = {
    {0, StepPrompt::Any, "(Enter off-set distance:)"},
};

} // namespace

const FunctionRecord ConcentricCopyFunction{
    .name = fn::ConcentricCopy,
    .ortho = {.onPress = true},
    .prompts = ConcentricCopyPrompts,
    .typed = {.value = takeConcentricOffset},
};

} // namespace pel
