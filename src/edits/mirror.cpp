// Mirror Copy: the selection copied reflected in a line given by two points, its
// texts kept reading the right way.
#include "edits/mirror.h"

#include "core/status.h"
#include "edits/edit_geometry.h"
#include "edits/edits_menu.h"
#include "edits/transform_pass.h"
#include "model/angles.h"
#include "model/function_names.h"
#include "model/kinds/angular_dimension.h"
#include "model/kinds/arc.h"
#include "model/kinds/dimension_text.h"
#include "model/kinds/text.h"
#include "model/object_table.h"
#include "model/routines.h"
#include "model/state.h"

#include <cmath>
#include <optional>
#include <utility>

namespace pel {

namespace {

float lengthF(float dx, float dy) { return std::sqrt(dx * dx + dy * dy); }
float distanceF(PointF p, PointF q) { return lengthF(q.x - p.x, q.y - p.y); }
float squaredDistanceF(PointF p, PointF q) {
    const float dx = q.x - p.x, dy = q.y - p.y;
    return dx * dx + dy * dy;
}

// The line's unit direction, y counted upward, in single precision.
struct Direction {
    float ux, uy;
};
Direction directionOf(PointF a, PointF b) {
    const float l = lengthF(b.x - a.x, a.y - b.y);
    return {(b.x - a.x) / l, (a.y - b.y) / l};
}

// Built step by step (a point of the line as far from a as p, the foot of the
// perpendicular, the farther of two candidates) rather than by the closed
// formula, so mirrored copies keep the single-precision rounding they have
// always had.
PointF reflect(PointF a, Direction u, PointF p) {
    if (p.x == a.x && p.y == a.y) return a;
    const float d = distanceF(a, p);
    if (d == 0) return a;
    const PointF q{a.x + d * u.ux, a.y - d * u.uy};
    const float c = distanceF(q, p);
    const float k = c / 2 / d * c;
    const PointF f{q.x - k * u.ux, q.y + k * u.uy};
    const float h = distanceF(p, f);
    const PointF c1{f.x + h * u.uy, f.y + h * u.ux}, c2{f.x - h * u.uy, f.y - h * u.ux};
    // The farther candidate; the squares order the two as the distances do.
    const bool first = squaredDistanceF(c1, p) > squaredDistanceF(c2, p);
    return {choose(first, c1.x, c2.x), choose(first, c1.y, c2.y)};
}

struct Mirror {
    AppState* s;
    PointF a;
    Direction u;

    void startPass(int32_t) {}
    PointF point(PointF p) const { return reflect(a, u, p); }
    PointF point(float x, float y) const { return point(PointF{x, y}); }

    // A text's line of writing mirrored and read from the image of its far
    // end, so the copy is never mirror-written. A run of no width has no
    // direction: the copy keeps the source's rotation.
    void text(const DrawingObject& src, PointF r, float h, double degrees, RowPoint<DrawingObject> out,
              double& outDegrees) const {
        const PointF e = point(textEndPoint(*s, src, r, h, degrees));
        out = e;
        const std::optional<double> a = angleAbout(e, point(r));
        outDegrees = a ? *a * DegreesPerRadian : degrees;
    }

    // Every point reflected and every other field carried as the transform
    // edits copy, then what a reflection changes: the sense of arcs, and the
    // texts re-read from the far end of their runs.
    bool write(const DrawingObject& src, DrawingObject& dst) const {
        if (!Kind::isDrawable(src.kind)) return false;
        writeCopy(src, dst, PointsOnly{*this});
        switch (src.kind) {
        case Kind::Arc: {
            // A reflection turns the sense of rotation: the images of the
            // ends change places.
            const ArcFields from{src};
            const ArcFields to{dst};
            const PointF centre = to.centre(), start = to.start();
            to.start() = to.end();
            to.end() = start;
            to.startAngle() = angleAbout(centre, to.start()).value_or(from.startAngle());
            to.endAngle() = angleAbout(centre, to.end()).value_or(from.endAngle());
            break;
        }
        case Kind::Text: {
            const TextFields from{src};
            const TextFields to{dst};
            text(src, from.outputPoint(), from.height(), from.angle(), to.outputPoint(), to.angle());
            break;
        }
        case Kind::OrthoDimension:
        case Kind::RadialDimension:
        case Kind::Leader: {
            const DimensionTextFields from{src};
            const DimensionTextFields to{dst};
            text(src, from.point(), from.height(), from.angle(), to.point(), to.angle());
            // A leader's fourth pair is no point of it, and is not carried.
            if (src.kind == Kind::Leader) dst.x4 = dst.y4 = 0;
            break;
        }
        case Kind::AngularDimension: {
            const AngularDimensionFields from{src};
            const AngularDimensionFields to{dst};
            const PointF centre = to.vertex(), firstRay = to.firstRayPoint();
            to.firstRayPoint() = to.secondRayPoint();
            to.secondRayPoint() = firstRay;
            const DimensionTextFields fromText{src};
            const DimensionTextFields toText{dst};
            text(src, fromText.point(), fromText.height(), fromText.angle(), toText.point(), toText.angle());
            // The drawn arc from the vertex, its radius and angles; its ends
            // change places as an arc's do. Radius 0 keeps the angles.
            const PointF vertex = from.vertex();
            const PointF endImage = point(polarPoint(vertex, from.radius(), from.endAngle()));
            to.arcStart() = endImage;
            to.startAngle() = angleAbout(centre, endImage).value_or(from.startAngle());
            const PointF startImage = point(polarPoint(vertex, from.radius(), from.startAngle()));
            to.endAngle() = angleAbout(centre, startImage).value_or(from.endAngle());
            break;
        }
        default: break;
        }
        // Texts, dimensions and leaders draw with a solid pen; the angular
        // dimension keeps its arrow style in that field.
        if (src.kind >= Kind::Text && src.kind <= Kind::Leader) dst.lineStyle = 0;
        return true;
    }
};

} // namespace

PointF mirrorPoint(PointF a, PointF b, PointF p) { return reflect(a, directionOf(a, b), p); }

PassOutcome mirrorSelection(AppState& s, UndoGroup& group, PointF a, PointF b) {
    Mirror m{&s, a, directionOf(a, b)};
    return appendCopies(s, group, 1, false, m);
}

void mirrorCopy(AppState& s) {
    UndoGroup group(s);
    CommandState& c = s.cmd;
    if (c.step == 1) {
        stepDone(s);
        return;
    }
    if (c.step != 2) return;
    const PointF a{c.anchorX, c.anchorY}, b{c.cursorX, c.cursorY};
    // A line of no length (the Blank Line aid can hand one over) mirrors
    // nothing: the end of the line is asked again.
    if (a.x == b.x && a.y == b.y) {
        c.step = 1;
        stepDone(s);
        return;
    }
    if (settleEdit(s, group, mirrorSelection(s, group, a, b))) return;
    // Declined at the undo question: the end of the line is asked again.
    c.step = 1;
    stepDone(s);
}

void mirrorPreview(AppState& s) {
    const CommandState& c = s.cmd;
    if (c.step != 1) return;
    Surface& pic = *s.platform.pic1;
    pic.restoreFromBacking();
    pic.line(c.anchorX, c.anchorY, c.cursorX, c.cursorY);
}

void installMirror(Routines& r) {
    registerFunction(r, MirrorCopyFunction);
    r.commands["editsmirrorcopy"] = editStarter("editsmirrorcopy");
}

// The record of the function this file runs.
namespace {

constexpr StepPrompt MirrorCopyPrompts[] = {
    {0, StepPrompt::Exact, "(Enter beginning of mirror line:)"},
    {1, StepPrompt::Exact, "(Enter end of mirror line:)"},
};

} // namespace

const FunctionRecord MirrorCopyFunction{
    .name = fn::MirrorCopy,
    .click = mirrorCopy,
    .preview = mirrorPreview,
    .ortho = {.onPress = true},
    .prompts = MirrorCopyPrompts,
    .blankReentry = BlankReentry::Point,
};

} // namespace pel
