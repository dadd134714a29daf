// The placement preview: the current associate drawn under the cursor, as
// the next click would place it, over the clean picture of the drawing. Line
// work is white and dotted in the pen the mouse-move handler set; texts are
// white. Arrowheads, centre marks and the gaps of dimensions keep the size
// stored in the template, whatever the scale.
#include "associates/member_geometry.h"
#include "associates/place_associate.h"
#include "display/dimension_graphics.h"
#include "display/primitives.h"
#include "model/kinds/angular_dimension.h"
#include "model/kinds/arc.h"
#include "model/kinds/circle.h"
#include "model/kinds/dimension_text.h"
#include "model/kinds/ellipse.h"
#include "model/kinds/leader.h"
#include "model/kinds/line.h"
#include "model/kinds/ortho_dimension.h"
#include "model/kinds/point.h"
#include "model/kinds/radial_dimension.h"
#include "model/kinds/text.h"
#include "model/state.h"

#include <cmath>
#include <vector>

namespace pel {

namespace {

FigurePoint fig(PointF p) { return {p.x, p.y}; }

// Distance between two template points: differences in single precision.
double templateDistance(PointF a, PointF b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
}

void lineInView(AppState& s, float x1, float y1, float x2, float y2) { drawLineInView(s, x1, y1, x2, y2); }

// A member's text at its placed position: the template's height times the
// scale as the font's pixel size. A text whose size comes to nothing (a zero
// scale or height) shows nothing.
template <class TextView>
void drawMemberText(AppState& s, const TextView& t, float height, PointF at, double angle, bool underline,
                    float scale) {
    Surface& pic = *s.platform.pic1;
    pic.setFontUnderline(underline);
    const PixelFrame f = enterPixelFrame(s, at.x, at.y);
    const float fraction = height / f.user.height;
    const double size = fraction * f.height * scale;
    if (size > 0 && std::isfinite(size)) {
        pic.setFontSize(size);
        pic.setFontName(t.font());
        drawRotatedText(s, t.string(), f.x, f.y, angle, Colour::White);
    }
    leavePixelFrame(s, f);
}

// Each draws a member from its template row t (the kind's fields, relative
// to the reference point) and its placed copy c.
void drawTemplateOrthoDimension(AppState& s, const DrawingObject& t, const DrawingObject& c, float scale) {
    const OrthoDimensionFields from{t};
    const OrthoDimensionFields at{c};
    const double length = scale * templateDistance(from.lineEndOnSecond(), from.lineEndOnFirst());
    drawSegmentsInView(s,
                       orthoDimensionSegments(fig(at.firstPoint()), fig(at.secondPoint()), fig(at.lineEndOnSecond()),
                                              fig(at.lineEndOnFirst()), length, from.arrowStyle(), from.arrowSize()));
}

void drawTemplateRadialDimension(AppState& s, const DrawingObject& t, const DrawingObject& c, float scale) {
    const RadialDimensionFields from{t};
    const RadialDimensionFields at{c};
    const auto radius = static_cast<float>(scale * templateDistance(from.arrowTip(), from.centre()));
    drawSegmentsInView(s, radialDimensionSegments(fig(at.centre()), fig(at.elbow()), fig(at.shoulderEnd()), radius,
                                                  from.arrowStyle(), from.arrowSize()));
}

void drawTemplateLeader(AppState& s, const DrawingObject& t, const DrawingObject& c) {
    const LeaderFields from{t};
    const LeaderFields at{c};
    drawSegmentsInView(s, leaderSegments(fig(at.arrowTip()), fig(at.elbow()), fig(at.shoulderEnd()), from.arrowStyle(),
                                         from.arrowSizeAsDouble()));
}

void drawTemplateAngularDimension(AppState& s, const DrawingObject& t, const DrawingObject& c) {
    const AngularDimensionFields from{t};
    const AngularDimensionFields at{c};
    drawSegmentsInView(s, angularDimensionSegments(fig(at.vertex()), fig(at.firstRayPoint()), fig(at.secondRayPoint()),
                                                   at.radius(), from.arrowStyle(), from.arrowSize()));
    drawArcInView(s, at.vertex().x, at.vertex().y, at.arcStart().x, at.arcStart().y, at.radius(), at.startAngle(),
                  at.endAngle());
}

void drawTemplateEllipse(AppState& s, const DrawingObject& c) {
    const EllipseFields e{c};
    drawEllipseInView(s, e.axisEnd().x, e.axisEnd().y, e.centre().x, e.centre().y, e.axisRatio());
}

void drawTemplatePoint(AppState& s, const DrawingObject& c) {
    const PointF p = PointFields{c}.position();
    drawPoint(s, p.x, p.y);
}

void drawMember(AppState& s, const Placing& p, const DrawingObject& t, const DrawingObject& c) {
    switch (c.kind) {
    case Kind::Line: {
        const LineFields line{c};
        lineInView(s, line.start().x, line.start().y, line.end().x, line.end().y);
        return;
    }
    case Kind::Circle: {
        const CircleFields circle{c};
        drawCircleInView(s, circle.centre().x, circle.centre().y, circle.radius());
        return;
    }
    // The arc through the three placed points, as the redraw will show it:
    // a large one in chords, those beyond the view left out.
    case Kind::Arc: {
        const ArcFields arc{c};
        drawArcInView(s, arc.centre().x, arc.centre().y, arc.start().x, arc.start().y, arc.radius(), arc.startAngle(),
                      arc.endAngle());
        return;
    }
    case Kind::Ellipse: drawTemplateEllipse(s, c); return;
    case Kind::Point: drawTemplatePoint(s, c); return;
    case Kind::Text: {
        const TextFields from{t};
        const TextFields at{c};
        drawMemberText(s, from, from.height(), at.outputPoint(), at.angle(), from.underline() == 1, p.sx);
        return;
    }
    case Kind::OrthoDimension: drawTemplateOrthoDimension(s, t, c, p.sx); break;
    case Kind::RadialDimension: drawTemplateRadialDimension(s, t, c, p.sx); break;
    case Kind::Leader: drawTemplateLeader(s, t, c); break;
    case Kind::AngularDimension: drawTemplateAngularDimension(s, t, c); break;
    default: return;
    }
    const DimensionTextFields from{t};
    const DimensionTextFields at{c};
    drawMemberText(s, from, from.height(), at.point(), at.angle(), false, p.sx);
}

// The member rows of `name` in row order. The rows found before are taken
// again when they still form the associate: one run of rows, each still a
// member, with no member on either side. That holds because one name is
// only ever one run: Create and Open refuse a name any row holds, and rows
// lose their name (Remove, a new drawing) but never gain one once appended.
// Only the rows appended since are looked at; anything else scans afresh.
const std::vector<int32_t>& previewMembers(AppState& s, const std::string& name) {
    AssociateMembers& m = s.associateMembers;
    const ObjectTable& t = s.objects;
    const int32_t next = t.nextObjectIndex;
    auto member = [&](int32_t i) { return i >= 1 && i < next && isMemberOf(t[i], name); };
    bool known = m.name == name && !m.rows.empty() && m.scannedTo <= next;
    for (size_t k = 0; known && k < m.rows.size(); ++k)
        known = member(m.rows[k]) && (k == 0 || m.rows[k] == m.rows[k - 1] + 1);
    if (known) known = !member(m.rows.front() - 1) && !member(m.rows.back() + 1);
    if (!known) {
        m.name = name;
        m.rows.clear();
        m.scannedTo = 1;
    }
    for (int32_t i = m.scannedTo; i < next; ++i)
        if (isMemberOf(t[i], name)) m.rows.push_back(i);
    m.scannedTo = next;
    return m.rows;
}

} // namespace

void placeAssociatePreview(AppState& s) {
    if (s.cmd.step != 1 || s.currentAssociateName == NoName) return;
    s.platform.pic1->restoreFromBacking();
    const Placing p = placingAtCursor(s);
    for (const int32_t i : previewMembers(s, s.currentAssociateName)) {
        const DrawingObject& t = s.objects[i];
        if (const std::optional<DrawingObject> copy = placedCopy(p, t, t.layer)) drawMember(s, p, t, *copy);
    }
}

} // namespace pel
