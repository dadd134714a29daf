// Picking: the drawn object nearest a click within the aperture, and the toggle of
// its selection with the rest of its hatch.
#include "snapselect/pick.h"

#include "display/primitives.h"
#include "display/redraw.h"
#include "model/angles.h"
#include "model/current_function.h"
#include "model/function_names.h"
#include "model/kinds/angular_dimension.h"
#include "model/kinds/arc.h"
#include "model/kinds/circle.h"
#include "model/kinds/dimension_text.h"
#include "model/kinds/leader.h"
#include "model/kinds/line.h"
#include "model/kinds/ortho_dimension.h"
#include "model/kinds/point.h"
#include "model/kinds/radial_dimension.h"
#include "model/kinds/text.h"
#include "model/object_table.h"
#include "model/routines.h"
#include "model/state.h"
#include "snapselect/snap_geometry.h"

#include <cmath>
#include <string>

namespace pel {

namespace {

// True when the base line of a text from s at angle alpha (radians) cannot
// offer a foot within radius of c, whatever width the text turns out to
// have. Beside its start the foot lies on the line along the text's
// direction; the margins cover the rounding of a direction taken from a
// short line, so the pick never differs from one that measured every text.
bool baseLineBeyond(PointF c, PointF s, double alpha, float radius) {
    const double dx = static_cast<double>(c.x) - s.x, dy = static_cast<double>(c.y) - s.y;
    const double d = std::sqrt(dx * dx + dy * dy);
    const double margin = 1e-5 * (std::fabs(c.x) + std::fabs(c.y) + std::fabs(s.x) + std::fabs(s.y) + d) + 1e-3;
    const double shortest = d - radius - margin; // a text no wider cannot reach
    if (!(shortest > 0)) return false;
    const double ex = std::cos(alpha), ey = -std::sin(alpha);
    const double along = dx * ex + dy * ey;
    const double across = std::fabs(dx * ey - dy * ex);
    const double turn = 1e-5 * ((std::fabs(s.x) + std::fabs(s.y)) / shortest + 2); // direction error of a wider one
    return across - d * turn - margin > radius || along + d * turn + margin < 0;
}

// Whether a pick under these rules may take a row of kind k.
bool takes(PickedKinds kinds, int16_t k) {
    switch (kinds) {
    case PickedKinds::Any: return true;
    case PickedKinds::TextsDimensionsAndLeaders: return k >= Kind::Text;
    case PickedKinds::RoundObjects: return k == Kind::Circle || k == Kind::Arc;
    }
    return true;
}

struct PickSearch {
    AppState& s;
    PointF click;
    bool passOver;

    // Takes a candidate of row r; a line, circle, arc or ellipse also leaves
    // it as the pick point, at the moment of taking.
    void offer(int32_t r, PointF p, bool strict = false) {
        CommandState& c = s.cmd;
        const float d = floatDistance(click, p);
        if (strict ? !(d < c.bestPickDistance) : !(d <= c.bestPickDistance)) return;
        c.bestPickDistance = d;
        c.pickedIndex = r;
        DrawingObject& o = s.objects[r];
        if (o.kind >= Kind::Line && o.kind <= Kind::Ellipse) {
            c.cursorX = p.x;
            c.cursorY = p.y;
        }
        // A line, a circle and an arc keep it in the same fields.
        if (o.kind >= Kind::Line && o.kind <= Kind::Arc) LineFields{o}.pickPoint() = p;
    }
    // Rows too far to be taken are passed over without their geometry.
    bool beyond(PointF a, PointF b) const { return passOver && segmentBeyond(click, a, b, s.cmd.bestPickDistance); }
    bool beyond(PointF m, float r) const { return passOver && circleBeyond(click, m, r, s.cmd.bestPickDistance); }

    void offerSegment(int32_t r, PointF a, PointF b) {
        if (beyond(a, b)) return;
        if (auto f = footOnSegment(click, a, b)) offer(r, *f);
    }
    void offerOnCircle(int32_t r, PointF m, float radius) {
        if (!beyond(m, radius)) offer(r, nearestOnCircle(click, m, radius));
    }

    void row(int32_t r) {
        const DrawingObject& o = s.objects[r];
        switch (o.kind) {
        case Kind::Line: {
            const LineFields l{o};
            offerSegment(r, l.start(), l.end());
            break;
        }
        case Kind::Circle: {
            const CircleFields c{o};
            offerOnCircle(r, c.centre(), c.radius());
            break;
        }
        case Kind::Arc: {
            const ArcFields a{o};
            const PointF m = a.centre();
            if (!beyond(m, a.radius()) && withinSweep(click, m, a.startAngle(), a.endAngle(), SweepTest::PickArc))
                offer(r, nearestOnCircle(click, m, a.radius()));
            break;
        }
        case Kind::Ellipse: {
            const EllipseFrame e = ellipseFrame(o);
            if (passOver && ellipseBeyond(e, click, s.cmd.bestPickDistance)) break;
            const SampleTable t = samplesOfTurn(36);
            // An earlier point keeps a tie here, unlike every other candidate.
            for (int k = 0; k < t.n; ++k) offer(r, ellipsePoint(e, t.cosT[k], t.sinT[k]), true);
            break;
        }
        case Kind::Point: offer(r, PointFields{o}.position()); break;
        case Kind::Text: {
            const TextFields t{o};
            const PointF p = t.outputPoint();
            offer(r, p);
            const double alpha = t.angle() * RadiansPerDegree;
            if (passOver && baseLineBeyond(click, p, alpha, s.cmd.bestPickDistance)) break;
            const double w = measureTextWidth(s, t.font(), t.height(), t.string());
            const PointF end{static_cast<float>(p.x + w * std::cos(alpha)),
                             static_cast<float>(p.y - w * std::sin(alpha))};
            offerSegment(r, p, end);
            break;
        }
        case Kind::OrthoDimension: {
            const OrthoDimensionFields d{o};
            offer(r, DimensionTextFields{o}.point());
            offerSegment(r, d.lineEndOnSecond(), d.lineEndOnFirst());
            break;
        }
        case Kind::RadialDimension: {
            const RadialDimensionFields d{o};
            offer(r, DimensionTextFields{o}.point());
            offerSegment(r, d.centre(), d.elbow());
            break;
        }
        case Kind::Leader: {
            const LeaderFields d{o};
            offer(r, d.elbow());
            offerSegment(r, d.arrowTip(), d.elbow());
            break;
        }
        case Kind::AngularDimension: {
            const AngularDimensionFields d{o};
            const PointF m = d.vertex();
            offer(r, DimensionTextFields{o}.point());
            if (!beyond(m, d.radius()) && withinSweep(click, m, d.startAngle(), d.endAngle(), SweepTest::WithMargin))
                offer(r, nearestOnCircle(click, m, d.radius()));
            break;
        }
        default: break;
        }
    }
};

} // namespace

void pickSearch(AppState& s, bool passOver) {
    CommandState& c = s.cmd;
    c.pickedIndex = -1;
    c.bestPickDistance = pickAperture(s);
    const PickedKinds kinds = currentRecord(s).pick.kinds;
    PickSearch search{s, {c.clickX, c.clickY}, passOver};
    for (int32_t r = 1; r < s.objects.nextObjectIndex; ++r) {
        const DrawingObject& o = s.objects[r];
        if (!takes(kinds, o.kind) || !o.visible()) continue;
        search.row(r);
    }
}

void toggleSelection(AppState& s, int32_t p) {
    ObjectTable& t = s.objects;
    const Status from = t[p].status == Status::Sel ? Status::Sel : Status::On;
    const Status to = from == Status::Sel ? Status::On : Status::Sel;
    t[p].status = to;
    if (!hatchRunMarker(t[p].text)) return;
    const RowSpan run = hatchRunAbout(t, p);
    for (int32_t r = run.first; r <= run.last; ++r)
        if (t[r].status == from) t[r].status = to;
}

void pickObject(AppState& s) {
    CommandState& c = s.cmd;
    pickSearch(s);
    const PickRules& rules = currentRecord(s).pick;
    if (!rules.togglesSelection || c.pickedIndex == -1) return;
    toggleSelection(s, c.pickedIndex);
    // The point of this click is the one an edit may cut at; a later search
    // rewrites x5, y5 on whatever comes near it.
    const DrawingObject& picked = s.objects[c.pickedIndex];
    if (picked.status == Status::Sel && picked.kind >= Kind::Line && picked.kind <= Kind::Arc)
        markPickPoint(s.objects, c.pickedIndex);
    else clearPickPoint(s.objects, c.pickedIndex);
    if (rules.endsAtStepZero) c.step = 0;
    redrawAll(s);
}

// The record of the function this file runs.
namespace {

constexpr StepPrompt ObjectSelectPrompts[] = {
    {0, StepPrompt::Any, "(Click near object:)"},
};
constexpr ButtonFace ObjectSelectButton{"funkos", "OS", "Select an object by clicking near it."};

} // namespace

const FunctionRecord ObjectSelectFunction{
    .name = fn::ObjectSelect,
    .prompts = ObjectSelectPrompts,
    .button = {.face = &ObjectSelectButton, .place = {PanelGroup::Selection, 0}},
    .selection = {.selects = true, .pressInstead = pickObject},
};

} // namespace pel
