// Where each member of a placed associate lands: template points scaled, turned
// and moved, arcs refitted through their placed points, texts turned with the copy.
#include "associates/member_geometry.h"

#include "geometry/arc_geometry.h"
#include "model/angles.h"
#include "model/kinds/angular_dimension.h"
#include "model/kinds/arc.h"
#include "model/kinds/associate_template.h"
#include "model/kinds/circle.h"
#include "model/kinds/dimension_arrows.h"
#include "model/kinds/dimension_text.h"
#include "model/kinds/ellipse.h"
#include "model/kinds/line.h"
#include "model/kinds/text.h"
#include "model/state.h"

#include <cmath>

namespace pel {

namespace {

// The side points of the chord from S to M lie this far from its middle.
constexpr double SideProbeDistance = 10000;

// The fields dimensions and leaders share: the arrow sizes follow the X
// scale, the text turns with the associate.
void placeDimensionFields(const Placing& p, const DrawingObject& t, DrawingObject& c) {
    // The callers check keepsShape first, so the two scales are equal and not negative, and p.sx
    // alone can size the text and arrows.
    const DimensionTextFields from{t};
    const DimensionTextFields to{c};
    const DimensionArrowFields fromArrows{t};
    const DimensionArrowFields toArrows{c};
    to.angle() = placedTextAngle(p, from.angle());
    toArrows.arrowStyle() = fromArrows.arrowStyle();
    to.height() = p.sx * from.height();
    toArrows.arrowSizeAsDouble() = p.sx * fromArrows.arrowSizeAsDouble();
    to.string() = from.string();
    to.font() = from.font();
    c.lineStyle = 0;
}

// An angle of an angular dimension turned by the rotation, brought below a
// full turn once; a negative rotation may leave it below 0.
double turned(const Placing& p, double a) {
    // One subtraction is enough while the rotation and the angle each stay within a turn: 3 + 4 =
    // 7 becomes about 0.717.
    double v = p.rot + a;
    if (v > TwoPi) v -= TwoPi;
    return v;
}

} // namespace

void mapPointFields(DrawingObject& c, const DrawingObject& t, std::initializer_list<int> points, const PointMap& map) {
    // The source coordinates are copied out before any write, so c and t may be the same object.
    // The numbers must lie from 1 to 5, because they index these arrays.
    const float tx[] = {t.x1, t.x2, t.x3, t.x4, t.x5}, ty[] = {t.y1, t.y2, t.y3, t.y4, t.y5};
    float* cx[] = {&c.x1, &c.x2, &c.x3, &c.x4, &c.x5};
    float* cy[] = {&c.y1, &c.y2, &c.y3, &c.y4, &c.y5};
    for (const int i : points) {
        const auto k = static_cast<size_t>(i - 1);
        const PointF q = map(tx[k], ty[k]);
        *cx[k] = q.x;
        *cy[k] = q.y;
    }
}

Placing placingAtCursor(const AppState& s) {
    return {{s.cmd.cursorX, s.cmd.cursorY},
            s.settings.associateScaleX,
            s.settings.associateScaleY,
            s.settings.associateRotation};
}

PointF templatePolarPoint(PointF c, double r, double a) {
    // Y grows downwards on the screen, so HalfPi lowers y: centre (10, 10) with radius 5 gives
    // (10, 5). The quarter turns are tested exactly because the computed cosine of HalfPi is not
    // quite 0 and could shift a point off the axis at a large radius.
    if (a == 0) return {static_cast<float>(c.x + r), c.y};
    if (a == HalfPi) return {c.x, static_cast<float>(c.y - r)};
    if (a == Pi) return {static_cast<float>(c.x - r), c.y};
    if (a == ThreeHalvesPi) return {c.x, static_cast<float>(c.y + r)};
    return {static_cast<float>(c.x + r * std::cos(a)), static_cast<float>(c.y - r * std::sin(a))};
}

PointF transformTemplatePoint(const Placing& p, float x, float y) {
    const PointF c = p.at;
    // Scaling comes before turning, so the factors act along the template's own axes. With the
    // placing point (100, 50), both scales 2 and a rotation of HalfPi, (5, 0) scales to (110, 50)
    // and turns at radius 10 onto (100, 40).
    const float px = p.sx * x + c.x;
    const float py = p.sy * y + c.y;
    // A point on the centre has no direction to turn. Two zero scales bring every finite point
    // here, so the whole template collapses onto the placing point.
    if (px == c.x && py == c.y) return c;
    const float dx = px - c.x, du = c.y - py;
    const double r = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(du) * du);
    double a = angleAbout(c, {px, py}).value_or(0.0);
    a += p.rot;
    // One step either way is enough for a rotation of up to a full turn: angle 0 turned by -1
    // becomes about 5.283.
    if (a > TwoPi) a -= TwoPi;
    if (a < 0) a += TwoPi;
    return templatePolarPoint(c, r, a);
}

// The factors are compared exactly, so 1 and 1.001 are refused. So are -1 and -1, although
// together they amount to a half turn.
bool keepsShape(const Placing& p) { return p.sx >= 0 && p.sy >= 0 && p.sx == p.sy; }

bool mirrorsCopies(float sx, float sy) { return sx < 0 || sy < 0; }

std::string mirroredCopyMessage(const std::string& tag) {
    return "The texts and dimensions of " + (tag.empty() ? std::string("an associate") : tag) +
           " are left out of a mirrored copy.";
}

double placedTextAngle(const Placing& p, double degrees) {
    // The rotation is in radians and the text angle in degrees: HalfPi with a text at 300 gives
    // 390, then 30. A negative sum is left negative.
    double a = p.rot * DegreesPerRadian + degrees;
    if (a > 360) a -= 360;
    return a;
}

std::optional<MemberArc> templateArcThroughThreePoints(PointF s, PointF m, PointF e) {
    if (s.x == m.x && s.y == m.y) return std::nullopt;
    const SideProbes probes = sideProbes(s, m, SideProbeDistance);
    const std::optional<ThreePointArc> arc = arcThroughThreePoints(s, m, e, probes);
    if (!arc) return std::nullopt;
    MemberArc out;
    out.centre = arc->centre;
    out.radius = arc->radius;
    out.startAngle = arc->startAngle;
    out.endAngle = arc->endAngle;
    // The probes stand on opposite sides of the chord from S to M, so the nearer one shows which
    // way the path bends on towards E.
    out.clockwise = distance(e, probes.right) < distance(e, probes.left);
    return out;
}

std::optional<DrawingObject> placedCopy(const Placing& p, const DrawingObject& t, int16_t layer) {
    DrawingObject c;
    c.kind = AssociateTemplateFields{t}.drawnKind();
    c.layer = layer;
    c.colour = t.colour;
    c.status = Status::On;
    const PointMap T = [&p](float x, float y) { return transformTemplatePoint(p, x, y); };
    auto placed = [&p](PointF q) { return transformTemplatePoint(p, q.x, q.y); };
    switch (c.kind) {
    case Kind::Line:
        mapPointFields(c, t, {1, 2}, T);
        c.lineStyle = t.lineStyle;
        return c;
    case Kind::Circle:
        // The centre takes both scales. The absolute value below keeps a mirrored copy's radius
        // from going negative: scale -2 and radius 3 give 6.
        mapPointFields(c, t, {1}, T);
        // The X scale alone, so the circle stays a circle at unequal scales.
        CircleFields{c}.radius() = std::fabs(p.sx * CircleFields{t}.radius());
        c.lineStyle = t.lineStyle;
        return c;
    case Kind::Arc: {
        const ArcFields from{t};
        // The arc is refitted rather than scaled because unequal scales would turn it into part of
        // an ellipse. A circle through the three placed points keeps it an arc that still ends at
        // its placed end points.
        const PointF mid = placed(from.middle()), end = placed(from.end()), start = placed(from.start());
        c.lineStyle = t.lineStyle;
        const std::optional<MemberArc> arc = templateArcThroughThreePoints(start, mid, end);
        if (!arc) {
            // No circle passes through the placed points (a zero scale, or
            // points on one line): the member keeps its chord.
            c.kind = Kind::Line;
            const LineFields line{c};
            line.start() = start;
            line.end() = end;
            return c;
        }
        const ArcFields to{c};
        to.centre() = arc->centre;
        to.radius() = arc->radius;
        to.startAngle() = arc->startAngle;
        to.endAngle() = arc->endAngle;
        // The stored start point is where the stored start angle points: a
        // mirrored arc runs from its placed end back to its placed start.
        to.start() = arc->clockwise ? end : start;
        to.end() = arc->clockwise ? start : end;
        to.middle() = mid;
        return c;
    }
    case Kind::Ellipse:
        mapPointFields(c, t, {1, 2}, T);
        EllipseFields{c}.axisRatio() = EllipseFields{t}.axisRatio();
        c.lineStyle = t.lineStyle;
        return c;
    case Kind::Point:
        mapPointFields(c, t, {1}, T);
        c.lineStyle = t.lineStyle;
        return c;
    case Kind::Text: {
        // An empty result makes placeAssociateClick skip this member and go on with the others; it
        // does not refuse the placement.
        if (!keepsShape(p)) return std::nullopt;
        const TextFields from{t};
        const TextFields to{c};
        to.outputPoint() = placed(from.outputPoint());
        // A starting value: measurePlacedText moves it along the text direction by the full width
        // for justification 1 and by half the width for 2.
        to.insertionPoint() = to.outputPoint();
        to.angle() = placedTextAngle(p, from.angle());
        to.height() = p.sx * from.height();
        to.justification() = from.justification();
        to.underline() = from.underline();
        to.string() = from.string();
        to.font() = from.font();
        c.lineStyle = 0;
        return c;
    }
    case Kind::OrthoDimension:
    case Kind::RadialDimension:
        if (!keepsShape(p)) return std::nullopt;
        mapPointFields(c, t, {1, 2, 3, 4, 5}, T);
        placeDimensionFields(p, t, c);
        return c;
    case Kind::Leader:
        if (!keepsShape(p)) return std::nullopt;
        mapPointFields(c, t, {1, 2, 3, 5}, T);
        placeDimensionFields(p, t, c);
        return c;
    case Kind::AngularDimension: {
        if (!keepsShape(p)) return std::nullopt;
        mapPointFields(c, t, {1, 2, 3, 5}, T);
        const AngularDimensionFields from{t};
        const AngularDimensionFields to{c};
        const DimensionTextFields fromText{t};
        const DimensionTextFields toText{c};
        to.radius() = p.sx * from.radius();
        to.startAngle() = turned(p, from.startAngle());
        to.endAngle() = turned(p, from.endAngle());
        // Worked out from the radius and start angle set just above, so it has to come after them.
        to.arcStart() = templatePolarPoint(to.vertex(), to.radius(), to.startAngle());
        toText.angle() = placedTextAngle(p, fromText.angle());
        to.arrowSize() = p.sx * from.arrowSize();
        toText.height() = p.sx * fromText.height();
        to.arrowStyle() = from.arrowStyle();
        toText.string() = fromText.string();
        toText.font() = fromText.font();
        return c;
    }
    default: return std::nullopt;
    }
}

} // namespace pel
