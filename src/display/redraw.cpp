// The repaint of the drawing area from the object table: the whole picture in row
// order, or only the rows an edit changed.
#include "display/redraw.h"

#include "display/dimension_graphics.h"
#include "display/primitives.h"
#include "display/view.h"
#include "model/current_function.h"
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
#include <vector>

namespace pel {

namespace {

// The pen of an object, set after its culling test and before its drawing:
// selected rows white and dotted, others their colour and, where a style
// applies, their style (solid for dimensions). Texts and points take only the
// colour. A line style outside the five the pen knows cannot be set; the pen
// keeps the style it had.
enum class PenUse { Styled, Solid, ColourOnly };
std::optional<PenStyle> penStyleOf(const DrawingObject& o, PenUse use) {
    if (use == PenUse::ColourOnly) return std::nullopt;
    if (o.status == Status::Sel) return PenStyle::Dot;
    if (use == PenUse::Solid) return PenStyle::Solid;
    if (o.lineStyle >= 0 && o.lineStyle <= 4) return static_cast<PenStyle>(o.lineStyle);
    return std::nullopt;
}
void setObjectPen(Surface& pic, const DrawingObject& o, PenUse use) {
    pic.setForeColor(o.status == Status::Sel ? Colour::White : o.colour);
    if (const std::optional<PenStyle> style = penStyleOf(o, use)) pic.setDrawStyle(*style);
}

PenUse penUse(int16_t kind) {
    switch (kind) {
    case Kind::Point:
    case Kind::Text: return PenUse::ColourOnly;
    case Kind::OrthoDimension:
    case Kind::RadialDimension:
    case Kind::Leader:
    case Kind::AngularDimension: return PenUse::Solid;
    default: return PenUse::Styled;
    }
}

bool isDimension(int16_t kind) { return penUse(kind) == PenUse::Solid; }

// Distance between two points of a row: differences in single precision.
double rowDistance(float xa, float ya, float xb, float yb) {
    const float dx = xa - xb, dy = ya - yb;
    return std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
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

// The culling test of a row's kind: false for a row nothing of which can
// show, and for the kinds the repaint does not draw.
bool rowInView(const ViewState& v, const DrawingObject& o) {
    switch (o.kind) {
    case Kind::Line: {
        const PointF a = LineFields{o}.start(), b = LineFields{o}.end();
        return !beyondOneEdge(v, a.x, a.y, b.x, b.y);
    }
    case Kind::Circle:
    case Kind::Arc: { // an arc keeps its circle where a circle does
        const CircleFields c{o};
        return !boxBeyondView(v, c.centre().x, c.centre().y, c.radius());
    }
    case Kind::Text: {
        const TextFields t{o};
        return !boxBeyondView(v, t.outputPoint().x, t.outputPoint().y, t.width());
    }
    case Kind::Ellipse: {
        const EllipseFields e{o};
        const PointF end = e.axisEnd(), m = e.centre();
        return !boxBeyondView(v, m.x, m.y, static_cast<float>(rowDistance(end.x, end.y, m.x, m.y)));
    }
    case Kind::OrthoDimension: return !dimensionBeyondView(v, o);
    case Kind::Point:
    case Kind::RadialDimension:
    case Kind::Leader:
    case Kind::AngularDimension: return true;
    default: return false; // templates, header, layer names, work rows of the DXF reader
    }
}

// The height of a row's text in drawing units.
float textHeightOf(const DrawingObject& o) {
    return o.kind == Kind::Text ? TextFields{o}.height() : DimensionTextFields{o}.height();
}

// The arc of an arc row or of an angular dimension: its centre and start
// point, radius and angles.
template <class Fields>
void rowArc(AppState& s, PointF centre, PointF start, const Fields& a) {
    drawArcInView(s, centre.x, centre.y, start.x, start.y, a.radius(), a.startAngle(), a.endAngle());
}

// Text of a row at (px, py) drawing units, height h, angle a degrees: the
// point as fractions of the view, the scale switched to pixels, the font size
// the height in pixels given as points, and the user scale restored.
template <class TextView>
void textOutput(AppState& s, const TextView& t, float px, float py, float h, double angle) {
    Surface& pic = *s.platform.pic1;
    const PixelFrame f = enterPixelFrame(s, px, py);
    setTextHeight(s, f, h);
    pic.setFontName(t.font());
    drawRotatedText(s, t.string(), f.x, f.y, angle, pic.foreColor());
    leavePixelFrame(s, f);
}

void drawRow(AppState& s, const DrawingObject& o, bool edited) {
    Surface& pic = *s.platform.pic1;
    const ViewState& v = s.view;
    if (o.kind == Kind::Text && edited) return;
    if (!rowInView(v, o)) return;
    setObjectPen(pic, o, penUse(o.kind));
    switch (o.kind) {
    case Kind::Line: {
        const LineFields l{o};
        const PointF a = l.start(), b = l.end();
        if (v.wholeDrawingInView == 1) {
            pic.line(a.x, a.y, b.x, b.y);
        } else {
            drawLineInView(s, a.x, a.y, b.x, b.y);
        }
        return;
    }
    case Kind::Circle: {
        const CircleFields c{o};
        const PointF m = c.centre();
        if (v.wholeDrawingInView == 1) {
            pic.circle(m.x, m.y, c.radius());
        } else {
            drawCircleInView(s, m.x, m.y, c.radius());
        }
        return;
    }
    case Kind::Arc: {
        const ArcFields a{o};
        rowArc(s, a.centre(), a.start(), a);
        return;
    }
    case Kind::Ellipse: {
        const EllipseFields e{o};
        const PointF end = e.axisEnd(), m = e.centre();
        drawEllipseInView(s, end.x, end.y, m.x, m.y, e.axisRatio());
        return;
    }
    case Kind::Point: {
        const PointF p = PointFields{o}.position();
        drawPoint(s, p.x, p.y);
        return;
    }
    case Kind::Text: {
        const TextFields t{o};
        const PointF p = t.outputPoint();
        pic.setFontUnderline(false);
        if (t.underline() == 1) pic.setFontUnderline(true);
        textOutput(s, t, p.x, p.y, textHeightOf(o), t.angle());
        pic.setFontUnderline(false);
        return;
    }
    case Kind::OrthoDimension: {
        const OrthoDimensionFields d{o};
        const PointF p1 = d.firstPoint(), p2 = d.secondPoint(), e2 = d.lineEndOnSecond(), e1 = d.lineEndOnFirst();
        drawOrthoDimension(s, o, figurePoint(p1), figurePoint(p2), figurePoint(e2), figurePoint(e1),
                           rowDistance(e2.x, e2.y, e1.x, e1.y));
        break;
    }
    case Kind::RadialDimension: {
        const RadialDimensionFields d{o};
        const PointF m = d.centre(), elbow = d.elbow(), shoulder = d.shoulderEnd(), tip = d.arrowTip();
        drawRadialDimension(s, o, figurePoint(m), figurePoint(elbow), figurePoint(shoulder),
                            static_cast<float>(rowDistance(m.x, m.y, tip.x, tip.y)));
        break;
    }
    case Kind::Leader: {
        const LeaderFields d{o};
        drawLeader(s, o, figurePoint(d.arrowTip()), figurePoint(d.elbow()), figurePoint(d.shoulderEnd()));
        break;
    }
    case Kind::AngularDimension: {
        const AngularDimensionFields d{o};
        drawAngularDimension(s, o, figurePoint(d.vertex()), figurePoint(d.firstRayPoint()),
                             figurePoint(d.secondRayPoint()));
        rowArc(s, d.vertex(), d.arcStart(), d);
        break;
    }
    default: return;
    }
    // The text of a dimension or leader, after its line work.
    pic.setFontUnderline(false);
    if (edited) return;
    const DimensionTextFields t{o};
    const PointF p = t.point();
    textOutput(s, t, p.x, p.y, textHeightOf(o), t.angle());
}

} // namespace

void drawObject(AppState& s, const DrawingObject& o) { drawRow(s, o, false); }

namespace {

int32_t editedRow(const AppState& s) { return currentRecord(s).typing.editsPickedText ? s.cmd.pickedIndex : 0; }
bool selectionHidden(const AppState& s) { return selectionShownElsewhere(s); }

PictureStamp stampOf(const AppState& s, const ScaleRect& scale) {
    const ViewState& v = s.view;
    return {0,
            scale,
            v.viewLeft,
            v.viewTop,
            v.viewRight,
            v.viewBottom,
            v.wholeDrawingInView,
            s.objects.nextObjectIndex,
            editedRow(s),
            selectionHidden(s)};
}

// Whether the picture the stamp tells of was drawn from what a repaint now
// would draw from, but for the rows.
bool sameInputs(const PictureStamp& a, const PictureStamp& b) {
    return a.scale == b.scale && a.viewLeft == b.viewLeft && a.viewTop == b.viewTop && a.viewRight == b.viewRight &&
           a.viewBottom == b.viewBottom && a.wholeDrawingInView == b.wholeDrawingInView && a.editedRow == b.editedRow &&
           a.selectionHidden == b.selectionHidden;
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

// What the running function has the walk draw apart or leave out: the row
// it edits in place, and the selection when it draws that itself. Worked
// out once a walk, not once a row.
struct Walk {
    int32_t edited = 0;
    bool selectionHidden = false;
};
Walk walkOf(const AppState& s) { return {editedRow(s), selectionHidden(s)}; }

// Whether the walk draws a row at all.
bool walked(const Walk& walk, const DrawingObject& o) {
    return o.visible() && !(o.status == Status::Sel && walk.selectionHidden);
}

// What drawing a row in the walk leaves on the pen and the font, beyond its
// colour: the style it sets, whether it turns the underline off, and whether
// it sets the face and asks for a size (that of its text).
struct RowPen {
    std::optional<PenStyle> style;
    bool underlineOff = false;
    bool text = false;
};
RowPen rowPen(const AppState& s, int32_t row, const Walk& walk) {
    const DrawingObject& o = s.objects[row];
    const bool edited = row == walk.edited;
    RowPen p;
    if (!walked(walk, o) || (o.kind == Kind::Text && edited) || !rowInView(s.view, o)) return p;
    p.style = penStyleOf(o, penUse(o.kind));
    p.underlineOff = o.kind == Kind::Text || isDimension(o.kind);
    p.text = p.underlineOff && !edited;
    return p;
}

// The font size a row's text asks for, if the surface takes it: a size it
// refuses leaves the size before in force.
std::optional<double> takenTextSize(AppState& s, int32_t row) {
    Surface& pic = *s.platform.pic1;
    const double size = measuredTextSize(pic, textHeightOf(s.objects[row]));
    const double before = pic.fontSize();
    pic.setFontSize(size);
    const bool taken = pic.fontSize() == size;
    pic.setFontSize(before);
    if (!taken) return std::nullopt;
    return size;
}

// The pen style and font size in force as the walk reaches `row`: set by the
// last row before it that sets them, else as the walk found them.
PenStyle styleBefore(const AppState& s, int32_t row, PenStyle start, const Walk& walk) {
    for (int32_t r = row - 1; r >= 1; --r)
        if (const std::optional<PenStyle> style = rowPen(s, r, walk).style) return *style;
    return start;
}
double sizeBefore(AppState& s, int32_t row, double start, const Walk& walk) {
    for (int32_t r = row - 1; r >= 1; --r)
        if (rowPen(s, r, walk).text)
            if (const std::optional<double> size = takenTextSize(s, r)) return *size;
    return start;
}

size_t runOf(int32_t row) { return static_cast<size_t>(row / PictureRows::RowRunLength); }

// What ends every repaint: the view recorded when a push is pending, the
// picture marked and kept as the backing image, the white dotted pen.
void finishRepaint(AppState& s, PictureStamp stamp) {
    Surface& pic = *s.platform.pic1;
    if (s.zoom.zoomViewRecorded <= 0) {
        pushView(s);
        s.zoom.zoomViewRecorded = 1;
    }
    s.settings.fontName = s.ui.settsFontName;
    stamp.mark = pic.markFullPicture();
    s.picture = stamp;
    s.pictureRows.mark = stamp.mark;
    pic.copyToBacking();
    previewPen(s);
}

// Walks the rows [first, end) as the full repaint walks them, recording each
// row's box.
void walkRows(AppState& s, int32_t first, int32_t end) {
    Surface& pic = *s.platform.pic1;
    PictureRows& kept = s.pictureRows;
    const Walk walk = walkOf(s);
    pic.reachedSinceLast();
    for (int32_t row = first; row < end; ++row) {
        const DrawingObject& o = s.objects[row];
        if (!walked(walk, o)) {
            kept.boxes[static_cast<size_t>(row)] = {};
            continue;
        }
        drawRow(s, o, row == walk.edited);
        kept.boxes[static_cast<size_t>(row)] = pic.reachedSinceLast();
    }
}

// Room for what the walk learns of rows [0, end).
void keepRoom(PictureRows& kept, int32_t end) { kept.boxes.resize(static_cast<size_t>(std::max(end, 1))); }

} // namespace

void redrawAll(AppState& s) {
    Surface& pic = *s.platform.pic1;
    const PictureStamp stamp = stampOf(s, pic.scale());
    pic.cls();
    const int32_t end = std::min(s.objects.nextObjectIndex, static_cast<int32_t>(s.objects.rows.size()));
    PictureRows& kept = s.pictureRows;
    keepRoom(kept, end);
    walkRows(s, 1, end);
    finishRepaint(s, stamp);
}

namespace {

// The part of the picture drawn over since it was last whole; none when it
// must be drawn whole again: nothing is kept of that picture, it was drawn
// from more rows than there are now, or from other inputs than a repaint now
// would draw from but for the rows.
std::optional<PixelBox> changedPart(AppState& s, const PictureStamp& stamp) {
    const PictureStamp& last = s.picture;
    if (last.mark != 0 && s.pictureRows.mark == last.mark && s.objects.nextObjectIndex >= last.nextObjectIndex &&
        sameInputs(last, stamp))
        return s.platform.pic1->changedSince(last.mark);
    return std::nullopt;
}

// What the rows changed, and the rows [added, rows) added since the picture
// was whole (which their functions drew over it), can reach: found by drawing
// them with nothing drawn.
PixelBox reachOf(AppState& s, std::span<const int32_t> changed, int32_t added, int32_t rows) {
    Surface& pic = *s.platform.pic1;
    auto reach = [&](int32_t row) {
        if (row < 1 || row >= rows) return;
        drawRow(s, s.objects[row], false);
    };
    pic.beginReach();
    for (int32_t row : changed) reach(row);
    for (int32_t row = added; row < rows; ++row) reach(row);
    return pic.endReach();
}

PixelBox withinPicture(const PixelBox& box, const Surface& pic) {
    return {std::max(box.left, 0), std::max(box.top, 0), std::min(box.right, pic.pixelWidth()),
            std::min(box.bottom, pic.pixelHeight())};
}

bool mostOfPicture(const PixelBox& box, const Surface& pic) {
    const double area = box.empty() ? 0.0 : static_cast<double>(box.right - box.left) * (box.bottom - box.top);
    return area > MostOfThePicture * pic.pixelWidth() * pic.pixelHeight();
}

// The runs that hold the rows changed or added, in order, each once.
std::vector<size_t> runsToWalk(std::span<const int32_t> changed, int32_t added, int32_t rows) {
    std::vector<size_t> runs;
    for (int32_t row : changed)
        if (row >= 1 && row < rows) runs.push_back(runOf(row));
    for (size_t k = runOf(std::max(added, 1)); added < rows && k <= runOf(rows - 1); ++k) runs.push_back(k);
    std::sort(runs.begin(), runs.end());
    runs.erase(std::unique(runs.begin(), runs.end()), runs.end());
    return runs;
}

// The runs walked again, drawing nothing, for their rows' boxes.
void walkRuns(AppState& s, const std::vector<size_t>& runs, int32_t rows) {
    Surface& pic = *s.platform.pic1;
    pic.beginReach();
    for (size_t k : runs) {
        const auto first = static_cast<int32_t>(k) * PictureRows::RowRunLength;
        walkRows(s, std::max(first, 1), std::min(first + PictureRows::RowRunLength, rows));
    }
    pic.endReach();
}

bool boxesMeet(const PixelBox& a, const PixelBox& b) {
    return !(a.empty() || a.right <= b.left || a.left >= b.right || a.bottom <= b.top || a.top >= b.bottom);
}

// Draws only the rows whose boxes meet the part, each in the pen style and
// font size the walk would have in force at it.
void drawRowsMeeting(AppState& s, const PixelBox& part, const SurfaceSettings& settings, int32_t rows) {
    Surface& pic = *s.platform.pic1;
    const Walk walk = walkOf(s);
    for (int32_t row = 1; row < rows; ++row) {
        if (!boxesMeet(s.pictureRows.boxes[static_cast<size_t>(row)], part)) continue;
        const DrawingObject& o = s.objects[row];
        if (!walked(walk, o)) continue;
        const RowPen p = rowPen(s, row, walk);
        if (!p.style) pic.setDrawStyle(styleBefore(s, row, settings.style, walk));
        if (p.text && !takenTextSize(s, row)) pic.setFontSize(sizeBefore(s, row, settings.fontSize, walk));
        drawRow(s, o, row == walk.edited);
    }
}

// The underline, face and size of the font as the whole walk of rows
// [1, rows) leaves them: set by the last rows that set each.
void leaveFontAsWalked(AppState& s, int32_t rows) {
    Surface& pic = *s.platform.pic1;
    const Walk walk = walkOf(s);
    bool underline = false, face = false, size = false;
    for (int32_t row = rows - 1; row >= 1 && !(underline && face && size); --row) {
        const RowPen p = rowPen(s, row, walk);
        if (p.underlineOff && !underline) {
            pic.setFontUnderline(false);
            underline = true;
        }
        if (!p.text) continue;
        if (!face) {
            pic.setFontName(s.objects[row].fontName);
            face = true;
        }
        if (!size)
            if (const std::optional<double> taken = takenTextSize(s, row)) {
                pic.setFontSize(*taken);
                size = true;
            }
    }
}

} // namespace

void redrawChanged(AppState& s, std::span<const int32_t> changed) {
    Surface& pic = *s.platform.pic1;
    const PictureStamp stamp = stampOf(s, pic.scale());
    const std::optional<PixelBox> since = changedPart(s, stamp);
    if (!since) return redrawAll(s);
    // Whatever finding the reach sets is put back.
    const SurfaceSettings settings(pic);
    const int32_t rows = std::min(s.objects.nextObjectIndex, static_cast<int32_t>(s.objects.rows.size()));
    const int32_t added = std::min(s.picture.nextObjectIndex, rows);
    const PixelBox part = withinPicture(reachOf(s, changed, added, rows).united(*since), pic);
    if (mostOfPicture(part, pic)) {
        settings.restore(pic);
        return redrawAll(s);
    }
    keepRoom(s.pictureRows, rows);
    walkRuns(s, runsToWalk(changed, added, rows), rows);
    settings.restore(pic);
    pic.repaintOnly(part);
    pic.cls();
    drawRowsMeeting(s, part, settings, rows);
    // The pen and font as the whole walk leaves them.
    settings.restore(pic);
    leaveFontAsWalked(s, rows);
    finishRepaint(s, stamp);
    // A part that the surface cannot vouch for joins the rest exactly is
    // painted again whole.
    const std::optional<PixelBox> unsure = pic.changedSince(s.picture.mark);
    if (!unsure || !unsure->empty()) redrawAll(s);
}

} // namespace pel
