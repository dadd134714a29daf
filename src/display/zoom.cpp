// The zoom buttons: Zoom Last, Zoom All, Zoom Out and the start of Zoom Window,
// and the pending text drawn again after a zoom.
#include "display/zoom.h"

#include "display/extent_points.h"
#include "display/primitives.h"
#include "display/redraw.h"
#include "display/view.h"
#include "model/angles.h"
#include "model/current_function.h"
#include "model/kinds/text.h"
#include "model/modes.h"
#include "model/state.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace pel {

namespace {

// How a text's width is measured for the extents: at the size the view
// draws it, or at a size where widths keep in step with the size, scaled
// back to its height.
enum class Measured { AtItsSize, AtATrueSize };

// Small sizes measure several per cent off, whole pixels to a glyph; from
// this size on a width is within a few thousandths of the size times the
// face's own proportion.
constexpr double TrueMeasureSize = 200;

// Width of a text row in drawing units.
float measuredTextWidth(AppState& s, const TextFields<const DrawingObject>& t, Measured how) {
    const double size = measuredTextSize(*s.platform.pic1, t.height());
    double k = 1;
    if (how == Measured::AtATrueSize && size > 0 && std::isfinite(size)) k = TrueMeasureSize / size;
    return static_cast<float>(measureTextWidth(s, t.font(), static_cast<float>(t.height() * k), t.string()) / k);
}

// The corners of a text's box, measured as `how` says. Opening a drawing
// counts other points than Zoom All for two kinds: three corners of a text's
// box instead of four, and an angular dimension's text position, (x4, y4)
// and (x3, y3) instead of its text position, vertex and both ray points
// (addExtents in files/drawing_file.cpp).
void addTextPoints(AppState& s, const AddPoint& add, const DrawingObject& o, Measured how, TextCorners corners) {
    const TextFields t{o};
    const PointF p = t.outputPoint();
    const double w = measuredTextWidth(s, t, how), h = t.height();
    // Measuring keeps its values in locals: a function whose text is drawn
    // again after the zoom reads its own values (its memory, the anchor, the
    // entry box), which the zoom leaves alone.
    const double angle = t.angle() * RadiansPerDegree;
    const double ca = std::cos(angle), sa = std::sin(angle);
    const double p2x = p.x + w * ca, p2y = p.y - w * sa;
    add(p.x, p.y);
    add(p2x, p2y);
    add(p.x + h * sa, p.y + h * ca);
    if (corners == TextCorners::Four) add(p2x + h * sa, p2y + h * ca);
}

// The font size a text is measured in, as measuredTextWidth sets it, for
// texts measured one after another: the view's height and the area's pixels
// are read once, as reading them from the surface for each text of a pass
// over many cost more than the rest of the test.
class SizesMeasuredIn {
public:
    SizesMeasuredIn(const Surface& pic, Measured how)
        : viewHeight_(pic.scale().height), pixelHeight_(pic.pixelHeight()), how_(how) {}
    double of(const TextFields<const DrawingObject>& t) const {
        const double size = measuredTextSize(viewHeight_, pixelHeight_, t.height());
        if (how_ == Measured::AtItsSize || !(size > 0 && std::isfinite(size))) return size;
        return measuredTextSize(viewHeight_, pixelHeight_, static_cast<float>(t.height() * (TrueMeasureSize / size)));
    }

private:
    float viewHeight_;
    int pixelHeight_;
    Measured how_;
};

// The texts of `rows` handed to the surface to be measured all at once, in
// the order the framing asks for them.
void measureAhead(AppState& s, const std::vector<int32_t>& rows, Measured how) {
    Surface& pic = *s.platform.pic1;
    const SizesMeasuredIn sizes(pic, how);
    std::vector<TextAhead> texts;
    texts.reserve(rows.size());
    for (const int32_t row : rows) {
        const DrawingObject& o = s.objects[row];
        const TextFields t{o};
        texts.push_back({t.font(), sizes.of(t), t.string()});
    }
    pic.measureAhead(texts);
}

// The view that frames the box: it grows to the right or downward to the
// drawing area's proportions, keeping its top-left corner. Unlike the
// reader's fit (fitViewTo in files/drawing_file.cpp), nothing here is rounded
// and a box of one point is left to the scale's refusal of a zero size.
void frameExtents(AppState& s, const ExtentsBox& e) {
    ViewState& v = s.view;
    e.intoView(v);
    double W = static_cast<double>(v.viewRight) - v.viewLeft;
    double H = static_cast<double>(v.viewBottom) - v.viewTop;
    const Surface& pic = *s.platform.pic1;
    if (pic.pixelHeight() > 0) {
        const double r = static_cast<double>(pic.pixelWidth()) / pic.pixelHeight();
        if (H * r >= W) W = H * r;
        if (H * r <= W) H = W / r;
    }
    assignFittedScale(s, v.viewLeft, v.viewTop, W, H);
    updateViewBox(s);
}

// A string of printable characters of the Latin-1 range alone (in UTF-8,
// those past ASCII two bytes each), which the faces a drawing uses draw
// themselves: no tab, no other script a face may borrow from another.
bool plainLatin(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= ' ' && c <= '~') continue;
        // U+00A0 to U+00FF: a lead byte of C2 (from A0 on) or C3, then one
        // continuation byte.
        if (i + 1 >= text.size()) return false;
        const auto next = static_cast<unsigned char>(text[i + 1]);
        if (!((c == 0xC2 && next >= 0xA0 && next <= 0xBF) || (c == 0xC3 && next >= 0x80 && next <= 0xBF))) return false;
        ++i;
    }
    return true;
}

// Of a face at a size, the advance of its widest character in pixels, with
// a pixel more for the rounding of small sizes.
class WidestCharacters {
public:
    explicit WidestCharacters(AppState& s) : s_(s) {}
    double pixels(const std::string& face, double size) {
        for (const Known& k : known_)
            if (k.size == size && k.face == face) return k.pixels;
        Surface& pic = *s_.platform.pic1;
        const PixelFrame f = enterPixelFrame(s_, 0, 0);
        pic.setFontSize(size);
        pic.setFontName(face);
        const double pixels = pic.widestCharacter() + 1;
        leavePixelFrame(s_, f);
        known_.push_back({face, size, pixels});
        return pixels;
    }

private:
    struct Known {
        std::string face;
        double size, pixels;
    };
    AppState& s_;
    std::vector<Known> known_;
};

// Whether the box of a text as wide as it could measure, as `how` says, lies
// inside `box`: then its box does too, whatever it measures.
bool withinAtWidest(const DrawingObject& o, const PointBox& box, const SizesMeasuredIn& sizes,
                    WidestCharacters& widest) {
    const TextFields t{o};
    const std::string& text = t.string();
    // No wider than its bytes times the widest character.
    const double size = sizes.of(t);
    if (!box.any || !plainLatin(text) || !(size > 0 && std::isfinite(size))) return false;
    // A pixel of the size measured in, in drawing units.
    const double h = t.height(), unit = std::abs(h) / size;
    constexpr double KerningRoom = 1.25;
    const double w = KerningRoom * widest.pixels(t.font(), size) * unit * static_cast<double>(text.size());
    // Most texts lie level, where the sine and cosine are exactly 0 and 1.
    const double a = t.angle() * RadiansPerDegree;
    const double ca = a == 0 ? 1.0 : std::cos(a), sa = a == 0 ? 0.0 : std::sin(a);
    const PointF p = t.outputPoint();
    const auto inside = [&box](double x, double y) {
        return x >= box.left && x <= box.right && y >= box.top && y <= box.bottom;
    };
    return std::isfinite(w) && inside(p.x, p.y) && inside(p.x + w * ca, p.y - w * sa) &&
           inside(p.x + h * sa, p.y + h * ca) && inside(p.x + w * ca + h * sa, p.y - w * sa + h * ca);
}

// The texts of `rows` whose boxes, measured as `how` says, may reach out of
// `box`, measured together; each adds its corners.
void addReachingTexts(AppState& s, const std::vector<int32_t>& rows, const PointBox& box, Measured how,
                      TextCorners corners, const AddPoint& add) {
    WidestCharacters widest(s);
    const SizesMeasuredIn sizes(*s.platform.pic1, how);
    std::vector<int32_t> reaching;
    for (const int32_t row : rows)
        if (!withinAtWidest(s.objects[row], box, sizes, widest)) reaching.push_back(row);
    // The other cores start measuring only at a cost of their own (each
    // builds its fonts first): worth it for many texts, not for the few at
    // a drawing's edges.
    constexpr size_t MeasuredTogether = 2000;
    const bool together = reaching.size() >= MeasuredTogether;
    if (together) measureAhead(s, reaching, how);
    for (const int32_t row : reaching) addTextPoints(s, add, s.objects[row], how, corners);
    if (together) s.platform.pic1->measureAhead({});
}

} // namespace

void frameWithTexts(AppState& s, const std::vector<int32_t>& rows, TextCorners corners, const PointBox& box,
                    const AddPoint& add, const std::function<void()>& frame) {
    // The widths at a true size first, which the view the framing starts
    // from plays no part in; then those widths and the widths at the size
    // the framed view draws the texts, which small sizes measure a little
    // longer or shorter. One framing so frames what a second one would, and
    // a text drawn there fits. A text whose box lies inside the box of the
    // rest at the widest it could measure adds nothing and is not measured.
    addReachingTexts(s, rows, box, Measured::AtATrueSize, corners, add);
    frame();
    if (rows.empty()) return;
    addReachingTexts(s, rows, box, Measured::AtItsSize, corners, add);
    frame();
}

void drawPendingTextAfterZoom(AppState& s, ZoomRedraw zoom) {
    const FunctionRecord& f = currentRecord(s);
    // A function that draws its pending text after a zoom shows it so; every
    // other shows its preview, as the pointer left it.
    if (!f.zoomRedraw.pendingText) return call(s.routines.drawPreviewAgain, s);
    if (f.zoomRedraw.after(zoom).has(s.cmd.step)) call(s.routines.*f.zoomRedraw.pendingText, s);
}

void zoomLast(AppState& s) {
    ZoomHistory& z = s.zoom;
    z.zoomReadPosition -= 1;
    if (z.zoomReadPosition < 0 || z.zoomReadPosition >= ZoomPushSlots) z.zoomReadPosition = ZoomPushSlots - 1;
    const auto slot = static_cast<size_t>(z.zoomReadPosition);
    const float left = z.zoomLeft[slot], top = z.zoomTop[slot], width = z.zoomWidth[slot], height = z.zoomHeight[slot];
    assignScale(s, left, top, width, height);
    s.view.viewLeft = left;
    s.view.viewTop = top;
    s.view.viewRight = left + width;
    s.view.viewBottom = top + height;
    redrawAll(s);
    pushView(s);
    drawPendingTextAfterZoom(s, ZoomRedraw::LastOrOut);
    returnFocusAfterZoom(s);
}

void zoomOut(AppState& s) {
    const ScaleRect r = s.platform.pic1->scale();
    const double w = r.width, h = r.height;
    assignScale(s, r.left - 0.2 * w, r.top - 0.2 * h, w * 1.4, h * 1.4);
    updateViewBox(s);
    redrawAll(s);
    drawPendingTextAfterZoom(s, ZoomRedraw::LastOrOut);
    pushView(s);
    returnFocusAfterZoom(s);
}

void zoomAll(AppState& s) {
    if (s.objects.nextObjectIndex < 2) {
        returnFocusAfterZoom(s);
        return;
    }
    s.view.wholeDrawingInView = 1;
    ExtentsBox shapes;
    std::vector<int32_t> texts;
    const auto rowCount = static_cast<int32_t>(s.objects.rows.size());
    for (int32_t i = 1; i < std::min(s.objects.nextObjectIndex, rowCount); ++i) {
        const DrawingObject& o = s.objects[i];
        if (!o.visible()) continue;
        if (o.kind == Kind::Text) texts.push_back(i);
        else addShapePoints(o, [&shapes](double x, double y) { shapes.add(x, y); });
    }
    ExtentsBox e = shapes;
    frameWithTexts(
        s, texts, TextCorners::Four, e, [&e](double x, double y) { e.add(x, y); }, [&s, &e] { frameExtents(s, e); });
    redrawAll(s);
    drawPendingTextAfterZoom(s, ZoomRedraw::All);
    pushView(s);
    returnFocusAfterZoom(s);
}

void cleanPictureWhileZoomWindowWaits(AppState& s) {
    s.platform.pic1->restoreFromBacking();
    drawPendingTextAfterZoom(s, ZoomRedraw::Window);
}

void zoomWindowStart(AppState& s) {
    s.cmd.windowClickCount = 0;
    s.view.wholeDrawingInView = 0;
    s.view.zoomWindowCaption = s.ui.caption;
    setZoomWindow(s, true);
    s.ui.caption = windowCaption(s, "Zoom Window(Place window around area.)");
    cleanPictureWhileZoomWindowWaits(s);
    s.ui.focus = Focus::Pic1;
}

void installDisplayCommands(Routines& r) {
    r.commands["Command22"] = zoomLast;
    r.commands["Command42"] = zoomAll;
    r.commands["Command44"] = zoomOut;
    r.commands["Command43"] = zoomWindowStart;
}

} // namespace pel
