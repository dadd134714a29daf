#include "edits/scale.h"

#include "core/entry_values.h"
#include "core/status.h"
#include "edits/edit_geometry.h"
#include "edits/edits_menu.h"
#include "edits/transform_pass.h"
#include "geometry/arc_geometry.h"
#include "model/angles.h"
#include "model/function_names.h"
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

void put(PointF p, float& x, float& y) {
    x = p.x;
    y = p.y;
}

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
    bool flips; // the factors' product is negative: the run is read backward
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
        const PointF p1 = point(src.x2, src.y2), p2 = point(src.x4, src.y4), p3 = point(src.x3, src.y3);
        const std::optional<ThreePointArc> fit = arcThroughThreePoints(p1, p2, p3, sideProbes(p1, p2, ProbeDistance));
        if (!fit) return false;
        const PointF c = fit->centre;
        put(c, dst.x1, dst.y1);
        dst.radius = fit->radius;
        dst.startAngle = fit->startAngle;
        dst.endAngle = fit->endAngle;
        put(polarPoint(c, fit->radius, fit->startAngle), dst.x2, dst.y2);
        put(polarPoint(c, fit->radius, fit->endAngle), dst.x3, dst.y3);
        put(polarPoint(c, fit->radius, middleAngle(fit->startAngle, fit->endAngle)), dst.x4, dst.y4);
        return true;
    }

    // The copy's first axis points at the scaled axis end (x1, y1 of `dst`,
    // scaled with its centre); the ratio is the scaled end of the second
    // semi-axis' distance over the first's.
    bool ellipse(const DrawingObject& src, DrawingObject& dst) const {
        const PointF axisEnd{src.x1, src.y1}, c{src.x2, src.y2};
        // The second semi-axis: the first turned a quarter counter-clockwise
        // as seen, times the ratio.
        const PointF second{c.x + src.x3 * (axisEnd.y - c.y), c.y - src.x3 * (axisEnd.x - c.x)};
        const PointF c2{dst.x2, dst.y2};
        const double first = distance(c2, {dst.x1, dst.y1});
        if (first == 0) return false;
        dst.x3 = static_cast<float>(distance(c2, point(second)) / first);
        return true;
    }

    // The text of a dimension or leader at x5, y5 with the arrow size as its
    // height.
    Run dimensionText(const DrawingObject& src, DrawingObject& dst, double degrees) const {
        const Run r = run(src, {src.x5, src.y5}, src.arrowSize, degrees);
        put(r.start, dst.x5, dst.y5);
        dst.arrowSize = r.height;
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
        case Kind::Line: return o.x1 != o.x2 || o.y1 != o.y2;
        case Kind::Circle:
        case Kind::Arc: return o.radius > 0;
        case Kind::Ellipse: return o.x3 != 0;
        case Kind::Text: return o.x2 != 0;
        case Kind::OrthoDimension:
        case Kind::RadialDimension:
        case Kind::Leader:
        case Kind::AngularDimension: return o.arrowSize != 0;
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
        case Kind::Circle:
            dst.radius = static_cast<float>(distance({dst.x1, dst.y1}, point(src.x1 - src.radius, src.y1)));
            break;
        case Kind::Arc: return arc(src, dst);
        case Kind::Ellipse: return ellipse(src, dst);
        case Kind::Text: {
            const Run r = run(src, {src.x1, src.y1}, src.x2, src.startAngle);
            put(r.start, dst.x1, dst.y1);
            dst.x2 = r.height; // the stored width stays as it was
            dst.startAngle = r.degrees;
            break;
        }
        case Kind::OrthoDimension:
        case Kind::RadialDimension:
        case Kind::Leader: {
            const Run r = dimensionText(src, dst, src.startAngle);
            dst.startAngle = r.degrees;
            dst.endAngle = r.height;
            if (src.kind == Kind::RadialDimension) {
                // The arrow tip keeps its place along the leg toward the
                // elbow, at its distance from the centre times the stretch.
                const PointF c{dst.x1, dst.y1};
                const std::optional<double> toElbow = angleAbout(c, {dst.x2, dst.y2});
                const double tip = distance({src.x1, src.y1}, {src.x4, src.y4}) * r.stretch;
                if (toElbow) put(polarPoint(c, tip, *toElbow), dst.x4, dst.y4);
            } else if (src.kind == Kind::Leader) {
                dst.x4 = dst.y4 = 0; // no point of a leader, and not carried
            }
            break;
        }
        case Kind::AngularDimension: {
            const PointF vertex{src.x1, src.y1}, v{dst.x1, dst.y1};
            // The drawn arc's ends scaled; an end on the vertex keeps its angle.
            double start = angleAbout(v, point(polarPoint(vertex, src.radius, src.startAngle))).value_or(src.startAngle);
            double end = angleAbout(v, point(polarPoint(vertex, src.radius, src.endAngle))).value_or(src.endAngle);
            const Run r = dimensionText(src, dst, src.textAngle);
            dst.textAngle = r.degrees;
            if (flips) {
                std::swap(start, end);
                std::swap(dst.x2, dst.x3);
                std::swap(dst.y2, dst.y3);
            }
            dst.startAngle = start;
            dst.endAngle = end;
            dst.arrowStyle = r.height; // this kind keeps its arrow size in both
            dst.radius = static_cast<float>(distance(v, {dst.x4, dst.y4}));
            put(polarPoint(v, dst.radius, dst.startAngle), dst.x4, dst.y4);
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

PassOutcome scaleSelection(AppState& s, PointF reference, float fx, float fy, int32_t* left) {
    const float product = fx * fy;
    int32_t unmade = 0;
    Scale t{&s, reference, fx, fy, product < 0, &unmade};
    const PassOutcome outcome = appendCopies(s, 1, true, t);
    if (left) *left = unmade;
    return outcome;
}

std::string leftAsTheyWereMessage(int32_t n) {
    return std::to_string(n) + (n == 1 ? " object was" : " objects were") +
           " left as they were: the scale leaves them no size.";
}

void scaleObjects(AppState& s) {
    UndoGroup group(s);
    CommandState& c = s.cmd;
    if (c.step == 1) {
        refreshStatus(s);
        clearEntry(s);
        s.ui.focus = Focus::Entry; // the X factor is typed next
        return;
    }
    if (c.step != 3) return;
    // What could not be rebuilt stays as it was, released with the rest.
    int32_t left = 0;
    const PassOutcome outcome = scaleSelection(s, {c.anchorX, c.anchorY}, s.work.editX1, s.work.editY1, &left);
    if (settleEdit(s, group, outcome)) {
        if (outcome == PassOutcome::Done && left > 0) s.ui.entry = leftAsTheyWereMessage(left);
        return;
    }
    // Declined at the undo question: the Y factor is asked again.
    c.step = 2;
    c.editActive = 1;
    refreshStatus(s);
    s.ui.focus = Focus::Entry;
}

void scaleClick(AppState& s) {
    if (s.cmd.step == 1) {
        scaleObjects(s);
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
};

} // namespace pel
