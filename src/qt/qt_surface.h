// The drawing surface on a QImage: the persistent picture of the drawing area
// and its backing image, painted with QPainter in the user scale.
//
// A repaint hands the surface tens of thousands of short segments and texts.
// They are kept in a paint list, consecutive lines (or points) with the same
// pen gathered together, and painted when the picture itself is needed
// (reading it, the backing copy, a resize). A long list is painted in
// horizontal bands of the picture (or of the part being repainted) at once, one thread per band, each band
// painting the list in order with its own QPainter clipped to its rows: the
// rasteriser places every pixel by the whole picture's bounds, never by the
// clip, so the bands join into exactly the picture one pass paints. Where
// the machine has the cores, a surface's first long list, and a long one of
// a part being repainted, is handed to the bands in parts as it is built, so
// they paint while the rest of it is still coming.
// One-pixel lines, points, circles and arcs are set straight into the
// picture's pixels, exactly where QPainter would set them, at a fraction of
// its cost, and a text drawn again is blended from the coverage kept of its
// glyphs, exactly as the engine blends them.
//
// This file owns the surface itself: its picture, backing image, scale, pen
// and font settings, and the building of the paint list. What it has drawn
// where, for repainting only part of the picture, is kept in
// repaint_ledger.*; how a list reaches the picture (in one pass, in bands,
// or streamed to the bands while it is built) in band_painting.*; the
// widths of texts measured ahead on the band threads in measured_ahead.*.
// The paint list and its painter live in paint_list.*, the band threads in
// band_workers.h, the kept text layouts and the stamps of texts in
// text_cache.*, and the pixel rules for one-pixel lines and curves in
// cosmetic_pen.*.
//
// Threads: a surface belongs to the thread that made it (the GUI thread);
// only that thread calls it. The band threads its painting starts touch
// nothing of it but the picture's pixels of their own band, the paint lists
// handed to them, the fonts and the table of stamps (under its lock), and
// are finished before any call returns that reads or changes the picture.
#pragma once

#include "platform/surface.h"
#include "qt/band_painting.h"
#include "qt/measured_ahead.h"
#include "qt/paint_list.h"
#include "qt/repaint_ledger.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLineF>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

class QPainter;

namespace pel {

class StampTable;

// Whether a box of pixels shares some area with a picture width x height.
bool boxMeetsPicture(const QRectF& box, int width, int height);

class QtSurface : public Surface {
public:
    QtSurface(int pixelWidth = 609, int pixelHeight = 617);
    ~QtSurface() override;
    QtSurface(const QtSurface&) = delete;
    QtSurface& operator=(const QtSurface&) = delete;

    // Resizing keeps the view's top-left corner and its units per pixel, and
    // the picture's top-left part.
    void resizePixels(int w, int h);
    // The picture with everything drawn so far.
    const QImage& image() const;
    const QImage& backing() const { return backing_; }

    // How many bands a long paint list is painted in at most; 1 paints it in
    // one pass on the calling thread. Starts at the machine's core count (at
    // most MaxBands).
    void setPaintBands(int bands);
    int paintBands() const { return painting_.bands(); }
    static constexpr int MaxBands = BandPainting::MaxBands;
    // Whether texts are drawn from layouts kept between repaints (the same
    // pixels as shaping each text anew, at a fraction of the cost).
    void setReuseTextLayouts(bool on) { reuseLayouts_ = on; }

    int pixelWidth() const override { return width_; }
    int pixelHeight() const override { return height_; }
    ScaleRect scale() const override { return scale_; }
    // A width or height that is not a positive finite number is refused and
    // the old one stays.
    void setScale(const ScaleRect& r) override;
    void setScaleModePixels() override;
    int32_t foreColor() const override { return foreColor_; }
    void setForeColor(int32_t c) override {
        if (c != foreColor_) lineRunEnd_ = nullptr;
        foreColor_ = c;
    }
    PenStyle drawStyle() const override { return drawStyle_; }
    void setDrawStyle(PenStyle s) override {
        if (s != drawStyle_) lineRunEnd_ = nullptr;
        drawStyle_ = s;
    }
    int drawWidth() const override { return drawWidth_; }
    void setDrawWidth(int w) override {
        w = std::max(w, 1);
        if (w != drawWidth_) lineRunEnd_ = nullptr;
        drawWidth_ = w;
    }
    int32_t backColor() const override { return 0; }
    void line(float x1, float y1, float x2, float y2) override;
    void circle(float cx, float cy, float r) override;
    void arc(float cx, float cy, float r, double startAngle, double endAngle) override;
    void pset(float x, float y) override;
    void cls() override;
    std::string fontName() const override { return requestedFontName_; }
    void setFontName(const std::string& name) override;
    double fontSize() const override { return fontSize_; }
    // Sizes are points; a size that is not positive and finite is refused
    // (the old size stays). Beyond MaxFontSize the font is built at
    // MaxFontSize, and what is measured and drawn in it is scaled to the
    // size asked for.
    void setFontSize(double size) override;
    bool fontUnderline() const override { return font_.underline(); }
    void setFontUnderline(bool on) override;
    float textWidth(const std::string& text) const override;
    float widestCharacter() const override;
    void measureAhead(const std::vector<TextAhead>& texts) override;
    void beginMeasuringAhead() override;
    void measureAheadMore(const std::vector<TextAhead>& texts) override;
    void endMeasuringAhead() override;
    bool drawRotatedText(const std::string& text, float x, float y, double angleDegrees, int32_t colour) override;
    void copyToBacking() override;
    void restoreFromBacking() override;
    uint64_t markFullPicture() override;
    std::optional<PixelBox> changedSince(uint64_t mark) const override;
    void beginReach() override;
    PixelBox endReach() override;
    PixelBox reachedSinceLast() override;
    void repaintOnly(const PixelBox& box) override;
    // How many repaints have renewed only part of the picture.
    int partsRepainted() const { return ledger_.partsRepainted(); }

    static QColor toQColor(int32_t colour);
    // The largest size a font is built at, far beyond any readable text: a
    // larger text is measured at it and scaled, and drawn as its outlines
    // scaled up, within the picture, so that a deep zoom never asks the
    // rasteriser for glyphs many screens tall.
    static constexpr double MaxFontSize = 10000;
    // Every picture counts 96 pixels to the inch, so a size in points turns
    // into the same pixels on every machine.
    static constexpr int DotsPerMeter = 3780;

    // What the paint list holds, for the painters of the bands.
    using PenKey = pel::PenKey;
    using FontSpec = pel::FontSpec;
    using OpKind = pel::OpKind;
    using Op = pel::Op;
    using Shape = pel::Shape;
    using TextItem = pel::TextItem;
    using PaintList = pel::PaintList;

private:
    void updateMapping();
    QPointF toPixels(float x, float y) const { return {(x - left_) * sx_, (y - top_) * sy_}; }
    PenKey currentPen() const { return {foreColor_, drawStyle_, drawWidth_}; }
    // A line between two points in pixels, as line draws it.
    void lineAt(double ax, double ay, double bx, double by);
    // The run of lines or points the next one joins: the last run when it
    // has the same kind and pen, else a new one.
    Op& gather(OpKind kind) {
        if (!pending_.ops.empty()) {
            Op& last = pending_.ops.back();
            if (last.kind == kind && last.pen == currentPen()) return last;
        }
        return startRun(kind);
    }
    Op& startRun(OpKind kind);
    // What reaches a line's box, with the pen's width, is admitted as the
    // ledger admits a box.
    bool admitLine(const QLineF& l) {
        const double reach = 2 + drawWidth_;
        return ledger_.admit(std::min(l.x1(), l.x2()) - reach, std::min(l.y1(), l.y2()) - reach,
                             std::max(l.x1(), l.x2()) + reach, std::max(l.y1(), l.y2()) + reach);
    }
    // The pixels painting may touch: the whole picture, or the part being
    // repainted.
    QRect clipRect() const { return ledger_.clip(width_, height_); }
    // The picture and what the painters read beside the list.
    PaintTarget target() const {
        return {image_,   clipRect(),   ledger_.part().has_value(), fonts_.data(), fonts_.size(), fontGeneration_,
                *stamps_, reuseLayouts_};
    }
    int currentFont();
    // font_ with the face asked for last.
    const QFont& currentQFont() const;
    void paintPending() const;
    // Empties the list being built; no line joins a run of it the short way.
    void clearPending() const {
        pending_.clear();
        lineRunEnd_ = nullptr;
    }
    // A long list may go to the bands in parts while it is being built.
    // Each item appended counts down (by at most its weight) to the next
    // look at the list's weight, which comes no later than the list could be
    // long enough to hand over.
    void appended(ptrdiff_t weight) {
        untilWeighed_ -= weight;
        if (untilWeighed_ <= 0) weighPending();
    }
    void weighPending();
    // Ends the painting of the parts handed over: what is still waiting is
    // painted too, or with `abandon` nothing more is.
    void endStream(bool abandon) const;
    const QFontMetricsF& metrics() const;
    static QImage blankImage(int w, int h);

    mutable QImage image_;
    QImage backing_;
    // The size of both, which only resizePixels changes: asked for by
    // every text and every row.
    int width_, height_;
    QImage spare_; // a picture's worth of memory no picture uses
    ScaleRect scale_;
    double left_ = 0, top_ = 0, sx_ = 1, sy_ = 1; // pixels per drawing unit
    struct Mapped {
        ScaleRect scale;
        int width = 0, height = 0;
        double sx = 1, sy = 1;
    };
    Mapped mapped_; // the last scale set other than pixels, and its factors
    // The scale the program last assigned, and the picture's size then,
    // which a resize derives the scale from.
    struct Assigned {
        ScaleRect scale;
        int width = 1, height = 1;
    };
    Assigned assigned_;
    int32_t foreColor_ = 0;
    PenStyle drawStyle_ = PenStyle::Solid;
    int drawWidth_ = 1;
    mutable QFont font_; // built at fontSize_, or at MaxFontSize beyond it
    double fontSize_ = 8.25;
    mutable bool familyStale_ = false;
    std::string requestedFontName_;
    bool reuseLayouts_ = true;

    RepaintLedger ledger_;
    ptrdiff_t untilWeighed_ = 0;
    // While the paint list's ops end here, its last op is a run of lines in
    // the present pen that the next line may join the short way (the
    // ledger admitting everything); none once the pen, the list or what
    // the ledger admits changes.
    mutable const Op* lineRunEnd_ = nullptr;

    mutable PaintList pending_;
    std::vector<FontSpec> fonts_;
    std::map<std::tuple<QString, double, bool>, int> fontIds_;
    int fontId_ = -1; // of font_, while it is unchanged
    // The fonts asked for lately, found without building the face's name.
    struct RecentFont {
        std::string name;
        double size = 0;
        bool underline = false;
        int id = -1;
    };
    std::array<RecentFont, 8> recentFonts_;
    size_t recentNext_ = 0;
    uint64_t fontGeneration_ = 1;        // counts the times the fonts started over
    std::unique_ptr<StampTable> stamps_; // every thread's
    mutable BandPainting painting_;
    mutable std::optional<QFontMetricsF> metrics_;
    // Metrics of the faces and sizes measured lately: texts of a few sizes
    // measured in turn do not build them anew each time.
    struct CachedMetrics {
        QString family;
        double size;
        bool underline;
        QFontMetricsF metrics;
    };
    mutable std::vector<CachedMetrics> metricsCache_;
    QImage metricsDevice_; // a 96-dpi device for measuring without a painter
    // The texts drawn lately, each as the paint list holds it, and whether
    // all its characters are bounded by its font's cell: a drawing draws the
    // same labels and values again and again, and each is converted once.
    // The paint lists share the strings.
    struct KnownText {
        std::string bytes;
        QString text;
        bool plain = false;
        bool filled = false;
    };
    static constexpr size_t KnownTextSlots = 1024;
    const KnownText& knownText(const std::string& text);
    std::vector<KnownText> knownTexts_; // KnownTextSlots, a text in the slot its hash picks
    // The widths of texts measured ahead; a width looked up moves on its
    // place in the order of the texts.
    mutable MeasuredAhead ahead_;
};

} // namespace pel
