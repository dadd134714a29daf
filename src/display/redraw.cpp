#include "display/redraw.h"

#include "display/dimension_graphics.h"
#include "display/primitives.h"
#include "display/view.h"
#include "model/function_names.h"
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

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace pel {

namespace {

// A line style outside the five the pen knows cannot be set; the pen keeps
// the style it had.
void setStyle(Surface& pic, int16_t style) {
    if (style >= 0 && style <= 4) pic.setDrawStyle(static_cast<PenStyle>(style));
}

// The pen of an object, set after its culling test and before its drawing:
// selected rows white and dotted, others their colour and, where a style
// applies, their style (solid for dimensions). Texts and points take only the
// colour.
enum class PenUse { Styled, Solid, ColourOnly };
void setObjectPen(Surface& pic, const DrawingObject& o, PenUse use) {
    if (o.status == Status::Sel) {
        pic.setForeColor(Colour::White);
        if (use != PenUse::ColourOnly) pic.setDrawStyle(PenStyle::Dot);
        return;
    }
    pic.setForeColor(o.colour);
    if (use == PenUse::Styled) setStyle(pic, o.lineStyle);
    if (use == PenUse::Solid) pic.setDrawStyle(PenStyle::Solid);
}

// Box test of circles, arcs, ellipses and texts: a centre and a half size,
// sums and differences in single precision.
bool boxBeyondView(const ViewState& v, float cx, float cy, float h) {
    return cx + h < v.viewLeft || cx - h > v.viewRight || cy - h > v.viewBottom || cy + h < v.viewTop;
}

bool dimensionBeyondView(const ViewState& v, const DrawingObject& o) {
    const OrthoDimensionFields d{o};
    const PointF p[5] = {d.firstPoint(), d.secondPoint(), d.lineEndOnSecond(), d.lineEndOnFirst(),
                         DimensionTextFields{o}.point()};
    const float xs[5] = {p[0].x, p[1].x, p[2].x, p[3].x, p[4].x};
    const float ys[5] = {p[0].y, p[1].y, p[2].y, p[3].y, p[4].y};
    auto all = [](const float* a, auto pred) { return std::all_of(a, a + 5, pred); };
    return all(xs, [&](float x) { return x < v.viewLeft; }) || all(xs, [&](float x) { return x > v.viewRight; }) ||
           all(ys, [&](float y) { return y < v.viewTop; }) || all(ys, [&](float y) { return y > v.viewBottom; });
}

void setPair(WorkRegisters& w, int i, float x, float y) {
    w.workX[i] = x;
    w.workY[i] = y;
}

// The three points of a leader or an angular dimension that its figure is
// drawn from.
void loadPairs18To20(WorkRegisters& w, PointF a, PointF b, PointF c) {
    setPair(w, 18, a.x, a.y);
    setPair(w, 19, b.x, b.y);
    setPair(w, 20, c.x, c.y);
}

// The arc of an arc row or of an angular dimension: its centre and start
// point, radius and angles.
template <class Fields>
void rowArc(AppState& s, PointF centre, PointF start, const Fields& a) {
    WorkRegisters& w = s.work;
    setPair(w, 11, centre.x, centre.y);
    setPair(w, 12, start.x, start.y);
    w.drawRadius = a.radius();
    w.drawStartAngle = a.startAngle();
    w.drawEndAngle = a.endAngle();
    drawArcInView(s, w.workX[11], w.workY[11], w.workX[12], w.workY[12], w.drawRadius, w.drawStartAngle,
                  w.drawEndAngle);
}

// Distance between two points of a row: differences in single precision.
double rowDistance(float xa, float ya, float xb, float yb) {
    const float dx = xa - xb, dy = ya - yb;
    return std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
}

// Text of a row at (px, py) drawing units, height h, angle a degrees: the
// point as fractions of the view, the scale switched to pixels, the font size
// the height in pixels given as points, and the user scale restored.
template <class TextView>
void textOutput(AppState& s, const TextView& t, float px, float py, float h, double angle) {
    Surface& pic = *s.platform.pic1;
    WorkRegisters& w = s.work;
    const PixelFrame f = enterPixelFrame(s, px, py);
    setPair(w, 18, f.x, f.y);
    setTextHeight(s, f, h);
    pic.setFontName(t.font());
    drawRotatedText(s, t.string(), w.workX[18], w.workY[18], angle, pic.foreColor());
    w.workValue = 0;
    leavePixelFrame(s);
}

void drawRow(AppState& s, const DrawingObject& o, bool edited) {
    Surface& pic = *s.platform.pic1;
    WorkRegisters& w = s.work;
    const ViewState& v = s.view;
    switch (o.kind) {
    case Kind::Line: {
        const LineFields l{o};
        const PointF a = l.start(), b = l.end();
        if (beyondOneEdge(v, a.x, a.y, b.x, b.y)) return;
        setObjectPen(pic, o, PenUse::Styled);
        if (v.wholeDrawingInView == 1) {
            pic.line(a.x, a.y, b.x, b.y);
        } else {
            setPair(w, 13, a.x, a.y);
            setPair(w, 14, b.x, b.y);
            drawLineInView(s, w.workX[13], w.workY[13], w.workX[14], w.workY[14]);
        }
        return;
    }
    case Kind::Circle: {
        const CircleFields c{o};
        const PointF m = c.centre();
        if (boxBeyondView(v, m.x, m.y, c.radius())) return;
        setObjectPen(pic, o, PenUse::Styled);
        if (v.wholeDrawingInView == 1) {
            pic.circle(m.x, m.y, c.radius());
        } else {
            setPair(w, 16, m.x, m.y);
            w.drawRadius = c.radius();
            drawCircleInView(s, w.workX[16], w.workY[16], w.drawRadius);
        }
        return;
    }
    case Kind::Arc: {
        const ArcFields a{o};
        const PointF m = a.centre();
        if (boxBeyondView(v, m.x, m.y, a.radius())) return;
        setObjectPen(pic, o, PenUse::Styled);
        rowArc(s, m, a.start(), a);
        return;
    }
    case Kind::Ellipse: {
        const EllipseFields e{o};
        const PointF end = e.axisEnd(), m = e.centre();
        if (boxBeyondView(v, m.x, m.y, static_cast<float>(rowDistance(end.x, end.y, m.x, m.y)))) return;
        setObjectPen(pic, o, PenUse::Styled);
        setPair(w, 12, end.x, end.y);
        setPair(w, 13, m.x, m.y);
        w.workX[16] = e.axisRatio();
        drawEllipse(s);
        return;
    }
    case Kind::Point: {
        const PointF p = PointFields{o}.position();
        setObjectPen(pic, o, PenUse::ColourOnly);
        setPair(w, 11, p.x, p.y);
        drawPoint(s);
        return;
    }
    case Kind::Text: {
        if (edited) return;
        const TextFields t{o};
        const PointF p = t.outputPoint();
        if (boxBeyondView(v, p.x, p.y, t.width())) return;
        setObjectPen(pic, o, PenUse::ColourOnly);
        pic.setFontUnderline(false);
        if (t.underline() == 1) pic.setFontUnderline(true);
        textOutput(s, t, p.x, p.y, t.height(), t.angle());
        pic.setFontUnderline(false);
        return;
    }
    case Kind::OrthoDimension: {
        if (dimensionBeyondView(v, o)) return;
        const OrthoDimensionFields d{o};
        const PointF p1 = d.firstPoint(), p2 = d.secondPoint(), e2 = d.lineEndOnSecond(), e1 = d.lineEndOnFirst();
        setObjectPen(pic, o, PenUse::Solid);
        setPair(w, 15, p1.x, p1.y);
        setPair(w, 16, p2.x, p2.y);
        setPair(w, 17, e2.x, e2.y);
        setPair(w, 18, e1.x, e1.y);
        w.workLength = rowDistance(e2.x, e2.y, e1.x, e1.y);
        drawOrthoDimension(s);
        break;
    }
    case Kind::RadialDimension: {
        const RadialDimensionFields d{o};
        const PointF m = d.centre(), elbow = d.elbow(), shoulder = d.shoulderEnd(), tip = d.arrowTip();
        setObjectPen(pic, o, PenUse::Solid);
        setPair(w, 11, m.x, m.y);
        setPair(w, 12, elbow.x, elbow.y);
        setPair(w, 18, shoulder.x, shoulder.y);
        w.drawRadius = static_cast<float>(rowDistance(m.x, m.y, tip.x, tip.y));
        drawRadialDimension(s);
        break;
    }
    case Kind::Leader: {
        const LeaderFields d{o};
        setObjectPen(pic, o, PenUse::Solid);
        loadPairs18To20(w, d.arrowTip(), d.elbow(), d.shoulderEnd());
        drawLeader(s);
        break;
    }
    case Kind::AngularDimension: {
        const AngularDimensionFields d{o};
        setObjectPen(pic, o, PenUse::Solid);
        loadPairs18To20(w, d.vertex(), d.firstRayPoint(), d.secondRayPoint());
        drawAngularDimension(s);
        rowArc(s, d.vertex(), d.arcStart(), d);
        break;
    }
    default:
        return; // templates, header, layer names, work rows of the DXF reader
    }
    // The text of a dimension or leader, after its line work.
    pic.setFontUnderline(false);
    if (edited) return;
    const DimensionTextFields t{o};
    const PointF p = t.point();
    textOutput(s, t, p.x, p.y, t.height(), t.angle());
}

} // namespace

void drawObject(AppState& s, const DrawingObject& o) { drawRow(s, o, false); }

namespace {

int32_t editedRow(const AppState& s) { return s.cmd.currentFunction == fn::TextEdit ? s.cmd.pickedIndex : 0; }
bool selectionHidden(const AppState& s) { return s.cmd.cursorAngle == SelectionShownElsewhere; }

PictureStamp stampOf(const AppState& s, const ScaleRect& scale) {
    const ViewState& v = s.view;
    return {0, scale, v.viewLeft, v.viewTop, v.viewRight, v.viewBottom, v.wholeDrawingInView,
            s.objects.nextObjectIndex, editedRow(s), selectionHidden(s)};
}

// Whether the picture the stamp tells of was drawn from what a repaint now
// would draw from, but for the rows.
bool sameInputs(const PictureStamp& a, const PictureStamp& b) {
    return a.scale == b.scale && a.viewLeft == b.viewLeft && a.viewTop == b.viewTop && a.viewRight == b.viewRight &&
           a.viewBottom == b.viewBottom && a.wholeDrawingInView == b.wholeDrawingInView &&
           a.editedRow == b.editedRow && a.selectionHidden == b.selectionHidden;
}

// The pen, font and scale of a surface, kept across drawing that must leave
// no trace on them.
struct SurfaceSettings {
    int32_t colour;
    PenStyle style;
    int width;
    std::string fontName;
    double fontSize;
    bool underline;
    ScaleRect scale;

    explicit SurfaceSettings(const Surface& pic)
        : colour(pic.foreColor()), style(pic.drawStyle()), width(pic.drawWidth()), fontName(pic.fontName()),
          fontSize(pic.fontSize()), underline(pic.fontUnderline()), scale(pic.scale()) {}
    void restore(Surface& pic) const {
        pic.setForeColor(colour);
        pic.setDrawStyle(style);
        pic.setDrawWidth(width);
        pic.setFontName(fontName);
        pic.setFontSize(fontSize);
        pic.setFontUnderline(underline);
        pic.setScale(scale);
    }
};

// Beyond this share of the picture a repaint of part of it saves little.
constexpr double MostOfThePicture = 0.5;

} // namespace

void redrawAll(AppState& s) {
    Surface& pic = *s.platform.pic1;
    WorkRegisters& w = s.work;
    const CommandState& c = s.cmd;
    PictureStamp stamp = stampOf(s, pic.scale());
    pic.cls();
    const bool textEdit = c.currentFunction == fn::TextEdit;
    const auto rowCount = static_cast<int32_t>(s.objects.rows.size());
    for (w.workIndex = 1; w.workIndex < std::min(s.objects.nextObjectIndex, rowCount); ++w.workIndex) {
        const DrawingObject& o = s.objects[w.workIndex];
        if (o.status == Status::Sel && c.cursorAngle == SelectionShownElsewhere) continue;
        if (!o.visible()) continue;
        drawRow(s, o, textEdit && w.workIndex == c.pickedIndex);
    }
    w.workIndex = s.objects.nextObjectIndex;
    if (s.zoom.zoomViewRecorded <= 0) {
        pushView(s);
        s.zoom.zoomViewRecorded = 1;
    }
    s.settings.fontName = s.ui.settsFontName;
    stamp.mark = pic.markFullPicture();
    s.picture = stamp;
    pic.copyToBacking();
    pic.setForeColor(Colour::White);
    pic.setDrawStyle(PenStyle::Dot);
}

void redrawChanged(AppState& s, std::span<const int32_t> changed) {
    Surface& pic = *s.platform.pic1;
    const PictureStamp& last = s.picture;
    const int32_t next = s.objects.nextObjectIndex;
    std::optional<PixelBox> since;
    if (last.mark != 0 && next >= last.nextObjectIndex && sameInputs(last, stampOf(s, pic.scale())))
        since = pic.changedSince(last.mark);
    if (!since) return redrawAll(s);
    // What the rows can reach, found by drawing them with nothing drawn: the
    // rows changed, and those added since the picture was whole, which
    // their functions drew over it. Whatever that drawing sets is put back.
    const WorkRegisters work = s.work;
    const SurfaceSettings settings(pic);
    const int32_t rows = std::min(next, static_cast<int32_t>(s.objects.rows.size()));
    auto reach = [&](int32_t row) {
        if (row < 1 || row >= rows) return;
        s.work.workIndex = row;
        drawRow(s, s.objects[row], false);
    };
    pic.beginReach();
    for (int32_t row : changed) reach(row);
    for (int32_t row = last.nextObjectIndex; row < next; ++row) reach(row);
    PixelBox box = pic.endReach().united(*since);
    s.work = work;
    settings.restore(pic);
    box = {std::max(box.left, 0), std::max(box.top, 0), std::min(box.right, pic.pixelWidth()),
           std::min(box.bottom, pic.pixelHeight())};
    const double area = box.empty() ? 0.0 : static_cast<double>(box.right - box.left) * (box.bottom - box.top);
    if (area > MostOfThePicture * pic.pixelWidth() * pic.pixelHeight()) return redrawAll(s);
    pic.repaintOnly(box);
    redrawAll(s);
    // A part that the surface cannot vouch for joins the rest exactly is
    // painted again whole.
    const std::optional<PixelBox> unsure = pic.changedSince(s.picture.mark);
    if (!unsure || !unsure->empty()) redrawAll(s);
}

} // namespace pel
