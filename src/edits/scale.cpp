// Scale: the selection replaced by copies scaled about a reference point by an X
// and a Y factor, round objects rebuilt to keep their shape.
#include "edits/scale.h"

#include "core/entry_values.h"
#include "core/status.h"
#include "edits/edit_geometry.h"
#include "edits/edits_menu.h"
#include "edits/transform_pass.h"
#include "geometry/arc_geometry.h"
#include "model/angles.h"
#include "model/function_names.h"
#include "model/kinds/angular_dimension.h"
#include "model/kinds/arc.h"
#include "model/kinds/circle.h"
#include "model/kinds/dimension_arrows.h"
#include "model/kinds/dimension_text.h"
#include "model/kinds/ellipse.h"
#include "model/kinds/line.h"
#include "model/kinds/radial_dimension.h"
#include "model/kinds/text.h"
#include "model/object_table.h"
#include "model/routines.h"
#include "model/state.h"

#include <optional>
#include <string>
#include <utility>

namespace pel {

namespace {

// What an empty text is measured as, so that its copy still has a run.
const char* const EmptyTextStandIn = "????????????";

// The probes of a scaled arc's chord lie this far from its midpoint.
constexpr double ProbeDistance = 10000;

// A text's (or dimension text's) run after the scale: where it starts, its
// height and direction, and the stretch along the old direction of writing.
struct Run {
    PointF start;
    float height;
    double degrees;
    double stretch;
};

struct Scale {
    AppState* s;
    PointF a;
    float fx, fy;
    bool flips;    // the factors' product is negative: the run is read backward
    int32_t* left; // counts the selected rows no copy could be made of

    void startPass(int32_t) {}
    PointF point(PointF p) const { return scalePoint(a, fx, fy, p); }
    PointF point(float x, float y) const { return point(PointF{x, y}); }

    Run run(const DrawingObject& src, PointF start, float h, double degrees) const {
        const std::string& text = src.text.empty() ? EmptyTextStandIn : src.text;
        const PointF end = textEndPoint(*s, src, text, start, h, degrees);
        const PointF s2 = point(start), e2 = point(end);
        const double before = distance(start, end), after = distance(s2, e2);
        // A run of no length has no direction to scale along: the copy keeps
        // its height and direction.
        if (before == 0 || after == 0) return {s2, h, degrees, 1};
        const double stretch = after / before;
        const float height = static_cast<float>(h * stretch);
        if (flips) return {e2, height, *angleAbout(e2, s2) * DegreesPerRadian, stretch};
        return {s2, height, *angleAbout(s2, e2) * DegreesPerRadian, stretch};
    }

    // The arc through the scaled start, middle and end points.
    bool arc(const DrawingObject& src, DrawingObject& dst) const {
        const ArcFields from{src};
        const PointF p1 = point(from.start()), p2 = point(from.middle()), p3 = point(from.end());
        const std::optional<ThreePointArc> fit = arcThroughThreePoints(p1, p2, p3, sideProbes(p1, p2, ProbeDistance));
        if (!fit) return false;
        const ArcFields to{dst};
        const PointF c = fit->centre;
        to.centre() = c;
        to.radius() = fit->radius;
        to.startAngle() = fit->startAngle;
        to.endAngle() = fit->endAngle;
        to.start() = polarPoint(c, fit->radius, fit->startAngle);
        to.end() = polarPoint(c, fit->radius, fit->endAngle);
        to.middle() = polarPoint(c, fit->radius, middleAngle(fit->startAngle, fit->endAngle));
        return true;
    }

    // The copy's first axis points at the scaled axis end (x1, y1 of `dst`,
    // scaled with its centre); the ratio is the scaled end of the second
    // semi-axis' distance over the first's.
    bool ellipse(const DrawingObject& src, DrawingObject& dst) const {
        const EllipseFields from{src};
        const EllipseFields to{dst};
        const PointF axisEnd = from.axisEnd(), c = from.centre();
        const float ratio = from.axisRatio();
        // The second semi-axis: the first turned a quarter counter-clockwise
        // as seen, times the ratio.
        const PointF second{c.x + ratio * (axisEnd.y - c.y), c.y - ratio * (axisEnd.x - c.x)};
        const PointF c2 = to.centre();
        const double first = distance(c2, to.axisEnd());
        if (first == 0) return false;
        to.axisRatio() = static_cast<float>(distance(c2, point(second)) / first);
        return true;
    }

    // The text of a dimension or leader at x5, y5 with the arrow size as its
    // height.
    Run dimensionText(const DrawingObject& src, DrawingObject& dst) const {
        const DimensionTextFields from{src};
        const DimensionTextFields to{dst};
        const Run r = run(src, from.point(), from.height(), from.angle());
        to.point() = r.start;
        to.height() = r.height;
        to.angle() = r.degrees;
        return r;
    }

    // The copy, or false when it cannot be made or would collapse to no size
    // (a line of no length, a radius, semi-axis or text height of 0): no one
    // could see or pick it, and its row would not read back as it was saved.
    bool write(const DrawingObject& src, DrawingObject& dst) const {
        if (rebuild(src, dst) && hasSize(dst)) return true;
        *left += 1;
        return false;
    }

    static bool hasSize(const DrawingObject& o) {
        switch (o.kind) {
        case Kind::Line: {
            const PointF a = LineFields{o}.start(), b = LineFields{o}.end();
            return a.x != b.x || a.y != b.y;
        }
        case Kind::Circle:
        case Kind::Arc: return CircleFields{o}.radius() > 0; // an arc keeps its radius where a circle does
        case Kind::Ellipse: return EllipseFields{o}.axisRatio() != 0;
        case Kind::Text: return TextFields{o}.height() != 0;
        case Kind::OrthoDimension:
        case Kind::RadialDimension:
        case Kind::Leader:
        case Kind::AngularDimension: return DimensionTextFields{o}.height() != 0;
        default: return true;
        }
    }

    // Every point scaled and every other field carried as the transform
    // edits copy, then what a scale changes: sizes, refitted arcs, and the
    // height and direction of texts.
    bool rebuild(const DrawingObject& src, DrawingObject& dst) const {
        if (!Kind::isDrawable(src.kind)) return false;
        writeCopy(src, dst, PointsOnly{*this});
        switch (src.kind) {
        case Kind::Circle: {
            const CircleFields from{src};
            const CircleFields to{dst};
            const PointF c = from.centre();
            to.radius() = static_cast<float>(distance(to.centre(), point(c.x - from.radius(), c.y)));
            break;
        }
        case Kind::Arc: return arc(src, dst);
        case Kind::Ellipse: return ellipse(src, dst);
        case Kind::Text: {
            const TextFields from{src};
            const TextFields to{dst};
            const Run r = run(src, from.outputPoint(), from.height(), from.angle());
            to.outputPoint() = r.start;
            to.height() = r.height; // the stored width stays as it was
            to.angle() = r.degrees;
            break;
        }
        case Kind::OrthoDimension:
        case Kind::RadialDimension:
        case Kind::Leader: {
            const Run r = dimensionText(src, dst);
            DimensionArrowFields{dst}.arrowSizeAsDouble() = r.height;
            if (src.kind == Kind::RadialDimension) {
                // The arrow tip keeps its place along the leg toward the
                // elbow, at its distance from the centre times the stretch.
                const RadialDimensionFields from{src};
                const RadialDimensionFields to{dst};
                const PointF c = to.centre();
                const std::optional<double> toElbow = angleAbout(c, to.elbow());
                const double tip = distance(from.centre(), from.arrowTip()) * r.stretch;
                if (toElbow) to.arrowTip() = polarPoint(c, tip, *toElbow);
            } else if (src.kind == Kind::Leader) {
                dst.x4 = dst.y4 = 0; // no point of a leader, and not carried
            }
            break;
        }
        case Kind::AngularDimension: {
            const AngularDimensionFields from{src};
            const AngularDimensionFields to{dst};
            const PointF vertex = from.vertex(), v = to.vertex();
            // The drawn arc's ends scaled; an end on the vertex keeps its angle.
            const PointF startImage = point(polarPoint(vertex, from.radius(), from.startAngle()));
            const PointF endImage = point(polarPoint(vertex, from.radius(), from.endAngle()));
            double start = angleAbout(v, startImage).value_or(from.startAngle());
            double end = angleAbout(v, endImage).value_or(from.endAngle());
            const Run r = dimensionText(src, dst);
            if (flips) {
                std::swap(start, end);
                const PointF firstRay = to.firstRayPoint();
                to.firstRayPoint() = to.secondRayPoint();
                to.secondRayPoint() = firstRay;
            }
            to.startAngle() = start;
            to.endAngle() = end;
            to.arrowSize() = r.height; // this kind keeps its arrow size in both
            to.radius() = static_cast<float>(distance(v, to.arcStart()));
            to.arcStart() = polarPoint(v, to.radius(), to.startAngle());
            break;
        }
        default: break;
        }
        return true;
    }
};

} // namespace

PointF scalePoint(PointF a, float fx, float fy, PointF p) {
    if (p.x == a.x && p.y == a.y) return p;
    return {a.x + (p.x - a.x) * fx, a.y + (p.y - a.y) * fy};
}

PassOutcome scaleSelection(AppState& s, UndoGroup& group, PointF reference, float fx, float fy, int32_t* left) {
    const float product = fx * fy;
    int32_t unmade = 0;
    Scale t{&s, reference, fx, fy, product < 0, &unmade};
    const PassOutcome outcome = appendCopies(s, group, 1, true, t);
    if (left) *left = unmade;
    return outcome;
}

std::string leftAsTheyWereMessage(int32_t n) {
    return std::to_string(n) + (n == 1 ? " object was" : " objects were") +
           " left as they were: the scale leaves them no size.";
}

void scaleObjects(AppState& s, float factorX, float factorY) {
    UndoGroup group(s);
    CommandState& c = s.cmd;
    if (c.step != 3) return;
    // What could not be rebuilt stays as it was, released with the rest.
    int32_t left = 0;
    const PassOutcome outcome = scaleSelection(s, group, {c.anchorX, c.anchorY}, factorX, factorY, &left);
    if (settleEdit(s, group, outcome)) {
        if (outcome == PassOutcome::Done && left > 0) s.ui.entry = leftAsTheyWereMessage(left);
        return;
    }
    // Declined at the undo question: the Y factor is asked again.
    c.step = 2;
    c.editHoldsSelection = true;
    stepDone(s);
    s.ui.focus = Focus::Entry;
}

void scaleClick(AppState& s) {
    if (s.cmd.step == 1) {
        // The reference point: the X factor is typed next.
        stepDone(s);
        clearEntry(s);
        s.ui.focus = Focus::Entry;
        return;
    }
    // A point is no factor: the click gives the step back.
    s.cmd.step -= 1;
}

void installScale(Routines& r) {
    r.scaleObjects = scaleObjects;
    registerFunction(r, ScaleFunction);
    r.commands["editsscale"] = editStarter("editsscale");
}

// The record of the function this file runs.
namespace {

constexpr StepPrompt ScalePrompts[] = {
    {0, StepPrompt::Exact, "(Enter reference point:)"},
    {1, StepPrompt::Exact, "(Enter X scale:)"},
    {2, StepPrompt::Exact, "(Enter Y scale:)"},
};

} // namespace

const FunctionRecord ScaleFunction{
    .name = fn::Scale,
    .click = scaleClick,
    .prompts = ScalePrompts,
    .blankReentry = BlankReentry::Point,
    .keys = {.inEntryBox = scaleKey},
};

} // namespace pel
