// The placement preview: the current associate drawn under the cursor, as
// the next click would place it, over the clean picture of the drawing. Line
// work is white and dotted in the pen the mouse-move handler set; texts are
// white. Arrowheads, centre marks and the gaps of dimensions keep the size
// stored in the template, whatever the scale.
#include "associates/member_geometry.h"
#include "associates/place_associate.h"
#include "display/dimension_graphics.h"
#include "display/primitives.h"
#include "model/state.h"

#include <cmath>
#include <vector>

namespace pel {

namespace {

FigurePoint fig(float x, float y) { return {x, y}; }

// Distance between two template points: differences in single precision.
double templateDistance(float xa, float ya, float xb, float yb) {
    const float dx = xa - xb, dy = ya - yb;
    return std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
}

void lineInView(AppState& s, float x1, float y1, float x2, float y2) { drawLineInView(s, x1, y1, x2, y2); }

// A member's text at its placed position: the template's height times the
// scale as the font's pixel size. A text whose size comes to nothing (a zero
// scale or height) shows nothing.
void drawMemberText(AppState& s, const DrawingObject& t, float height, float x, float y, double angle,
                    bool underline, float scale) {
    Surface& pic = *s.platform.pic1;
    pic.setFontUnderline(underline);
    const PixelFrame f = enterPixelFrame(s, x, y);
    s.work.workX[14] = height / s.work.workY[12];
    const double size = s.work.workX[14] * f.height * scale;
    if (size > 0 && std::isfinite(size)) {
        pic.setFontSize(size);
        pic.setFontName(t.fontName);
        drawRotatedText(s, t.text, f.x, f.y, angle, Colour::White);
    }
    leavePixelFrame(s);
}

void drawTemplateOrthoDimension(AppState& s, const DrawingObject& t, const DrawingObject& c, float scale) {
    const double length = scale * templateDistance(t.x3, t.y3, t.x4, t.y4);
    drawSegmentsInView(s, orthoDimensionSegments(fig(c.x1, c.y1), fig(c.x2, c.y2), fig(c.x3, c.y3), fig(c.x4, c.y4),
                                                 length, t.arrowStyle, t.arrowSize));
}

void drawTemplateRadialDimension(AppState& s, const DrawingObject& t, const DrawingObject& c, float scale) {
    const auto radius = static_cast<float>(scale * templateDistance(t.x4, t.y4, t.x1, t.y1));
    drawSegmentsInView(s, radialDimensionSegments(fig(c.x1, c.y1), fig(c.x2, c.y2), fig(c.x3, c.y3), radius,
                                                  t.arrowStyle, t.arrowSize));
}

void drawTemplateLeader(AppState& s, const DrawingObject& t, const DrawingObject& c) {
    drawSegmentsInView(s, leaderSegments(fig(c.x1, c.y1), fig(c.x2, c.y2), fig(c.x3, c.y3), t.arrowStyle, t.endAngle));
}

void drawTemplateAngularDimension(AppState& s, const DrawingObject& t, const DrawingObject& c) {
    // This kind keeps its arrow size in the style field and its style in the
    // line-style field.
    drawSegmentsInView(s, angularDimensionSegments(fig(c.x1, c.y1), fig(c.x2, c.y2), fig(c.x3, c.y3), c.radius,
                                                   t.lineStyle, t.arrowStyle));
    drawArcInView(s, c.x1, c.y1, c.x4, c.y4, c.radius, c.startAngle, c.endAngle);
}

void drawTemplateEllipse(AppState& s, const DrawingObject& c) {
    WorkRegisters& w = s.work;
    w.workX[2] = c.x1;
    w.workY[2] = c.y1;
    w.workX[3] = c.x2;
    w.workY[3] = c.y2;
    w.workX[6] = c.x3;
    drawEllipseInView(s);
}

void drawTemplatePoint(AppState& s, const DrawingObject& c) {
    s.work.workX[11] = c.x1;
    s.work.workY[11] = c.y1;
    drawPoint(s);
}

void drawMember(AppState& s, const Placing& p, const DrawingObject& t, const DrawingObject& c) {
    switch (c.kind) {
    case Kind::Line: lineInView(s, c.x1, c.y1, c.x2, c.y2); return;
    case Kind::Circle: drawCircleInView(s, c.x1, c.y1, c.radius); return;
    // The arc through the three placed points, as the redraw will show it:
    // a large one in chords, those beyond the view left out.
    case Kind::Arc: drawArcInView(s, c.x1, c.y1, c.x2, c.y2, c.radius, c.startAngle, c.endAngle); return;
    case Kind::Ellipse: drawTemplateEllipse(s, c); return;
    case Kind::Point: drawTemplatePoint(s, c); return;
    case Kind::Text: drawMemberText(s, t, t.x2, c.x1, c.y1, c.startAngle, t.x3 == 1, p.sx); return;
    case Kind::OrthoDimension: drawTemplateOrthoDimension(s, t, c, p.sx); break;
    case Kind::RadialDimension: drawTemplateRadialDimension(s, t, c, p.sx); break;
    case Kind::Leader: drawTemplateLeader(s, t, c); break;
    case Kind::AngularDimension: drawTemplateAngularDimension(s, t, c); break;
    default: return;
    }
    const double angle = c.kind == Kind::AngularDimension ? c.textAngle : c.startAngle;
    drawMemberText(s, t, t.arrowSize, c.x5, c.y5, angle, false, p.sx);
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
        s.work.workIndex = i;
        if (const std::optional<DrawingObject> copy = placedCopy(p, t, t.layer)) drawMember(s, p, t, *copy);
    }
    s.work.workIndex = s.objects.nextObjectIndex;
}

} // namespace pel
