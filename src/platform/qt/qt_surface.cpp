#include "platform/qt/qt_surface.h"

#include "platform/qt/cosmetic_pen.h"

#include "model/angles.h"

#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QThread>
#include <QTransform>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace pel {

namespace {

// Beyond this many pixels from the picture a coordinate only costs the
// rasteriser precision; lines reaching that far are cut back to it first.
constexpr double FarPixels = 1.0e6;


bool finite(const QPointF& p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

// Cuts a line back to the square of FarPixels about the picture; false when
// none of it is left.
bool clipFar(QPointF& a, QPointF& b) {
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() + FarPixels, FarPixels - a.x(), a.y() + FarPixels, FarPixels - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    const QPointF start = a;
    a = QPointF(start.x() + t0 * dx, start.y() + t0 * dy);
    b = QPointF(start.x() + t1 * dx, start.y() + t1 * dy);
    return true;
}

bool far(const QPointF& p) { return std::fabs(p.x()) > FarPixels || std::fabs(p.y()) > FarPixels; }

Qt::PenStyle qtStyle(PenStyle s) {
    switch (s) {
    case PenStyle::Solid: return Qt::SolidLine;
    case PenStyle::Dash: return Qt::DashLine;
    case PenStyle::Dot: return Qt::DotLine;
    case PenStyle::DashDot: return Qt::DashDotLine;
    case PenStyle::DashDotDot: return Qt::DashDotDotLine;
    }
    return Qt::SolidLine;
}

// Below this much work a list is painted in one pass: waking the bands
// would cost more than it saves.
constexpr size_t BandedWeight = 4096;
// A list in bands is handed to them in parts of this much while it is still
// being built: parts large enough that the bands seldom wait for the next.
constexpr size_t HandOverWeight = 4 * BandedWeight;
// No band is thinner than this many rows.
constexpr int MinBandRows = 32;
// Fonts asked for are remembered up to this many; then the list starts over.
constexpr size_t MaxFonts = 4096;
// Texts measured ahead: fewer than this are measured one by one when asked
// for; the threads take this many at a time.
constexpr size_t MeasuredAheadLeast = 256;
constexpr size_t AheadSlice = 128;
// Texts in more faces and sizes than this are measured when asked for.
constexpr size_t MaxAheadFonts = 64;

constexpr double Unbounded = std::numeric_limits<double>::infinity();

// Every painter builds its fonts from the same few properties, so each band
// and the one pass rasterise a text alike, and no font object is shared
// between threads.
QFont makeFont(const QtSurface::FontSpec& fontDesc) {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setFamily(fontDesc.family);
    f.setPointSizeF(fontDesc.size);
    if (fontDesc.underline) f.setUnderline(true);
    return f;
}

using PaintList = QtSurface::PaintList;
using PenKey = QtSurface::PenKey;

// The rows a line's pixels can touch: within a row of its ends' rows, and
// the pen's width, one pixel wherever the program draws.
std::pair<double, double> lineRows(const QLineF& l, int penWidth) {
    const double reach = 2 + penWidth;
    return {std::min(l.y1(), l.y2()) - reach, std::max(l.y1(), l.y2()) + reach};
}

std::pair<double, double> pointRows(const QPoint& q) { return {q.y() - 1, q.y() + 1}; }

// A run of lines or points can touch the rows any of them can.
void widenRows(QtSurface::Op& op, std::pair<double, double> rows) {
    op.top = std::min(op.top, rows.first);
    op.bottom = std::max(op.bottom, rows.second);
}

} // namespace

// The texts one thread has laid out, kept while their string and font stay:
// shaping a string costs far more than drawing its glyphs. The glyph runs
// hold the thread's own font engines, so a cache serves one thread only.
class TextCache {
public:
    struct Layout {
        QList<QGlyphRun> runs;
        double ascent = 0; // of the laid-out line
        QRectF ink;        // the glyphs' boxes, from the line's top-left corner
    };

    TextCache() : device_(1, 1, QImage::Format_RGB32) {
        device_.setDotsPerMeterX(QtSurface::DotsPerMeter);
        device_.setDotsPerMeterY(QtSurface::DotsPerMeter);
    }

    // Forgets everything when the surface has started its fonts over.
    void follow(uint64_t fontGeneration, size_t fontCount) {
        if (fontGeneration != generation_) {
            fonts_.clear();
            layouts_.clear();
            entries_ = 0;
            generation_ = fontGeneration;
        }
        if (fonts_.size() < fontCount) {
            fonts_.resize(fontCount);
            layouts_.resize(fontCount);
        }
    }

    const QFont& font(int id, const QtSurface::FontSpec& fontDesc);

    const Layout& layout(int id, const QtSurface::FontSpec& fontDesc, const QString& text) {
        QHash<QString, Layout>& known = layouts_[static_cast<size_t>(id)];
        auto it = known.find(text);
        if (it != known.end()) return *it;
        if (entries_ >= MaxEntries) {
            for (auto& h : layouts_) h.clear();
            entries_ = 0;
        }
        QTextLayout shaped(text, font(id, fontDesc), &device_);
        shaped.beginLayout();
        const QTextLine line = shaped.createLine();
        shaped.endLayout();
        ++entries_;
        Layout laid{shaped.glyphRuns(), line.isValid() ? line.ascent() : 0, {}};
        for (const QGlyphRun& run : laid.runs) laid.ink |= run.boundingRect();
        return *known.insert(text, laid);
    }

private:
    // Enough for the texts of a full drawing in one band.
    static constexpr size_t MaxEntries = 100000;
    QImage device_;
    uint64_t generation_ = 0;
    std::vector<std::optional<QFont>> fonts_;
    std::vector<QHash<QString, Layout>> layouts_;
    size_t entries_ = 0;
};

namespace {

// The pixels of a picture a painter paints, for the lines, points and
// curves drawn without it; none where its format or size is not one they are drawn in.
std::optional<CosmeticPen::Target> pixelsOf(uchar* bits, int width, int height, qsizetype bytesPerLine,
                                            QImage::Format format, int top, int bottom) {
    // Beyond this the rasteriser's fixed point would overflow.
    constexpr int MaxSide = 16384;
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) || width > MaxSide ||
        height > MaxSide || bytesPerLine % 4 != 0)
        return std::nullopt;
    return CosmeticPen::Target{reinterpret_cast<uint32_t*>(bits), bytesPerLine / 4, width, height, top, bottom};
}

// Paints paint lists in order, in one pass or for the rows [top, bottom) of
// a band; what cannot touch the band is passed over. The pen and font set
// carry over from one list to the next. One-pixel lines, points, circles and
// arcs go straight into `pixels` where given, the same pixels the painter
// would set.
class ListPainter {
public:
    ListPainter(QPainter& p, std::optional<CosmeticPen::Target> pixels, const QtSurface::FontSpec* fontDescs,
                TextCache& texts, bool reuseLayouts, int top, int bottom, bool banded)
        : p_(p), pixels_(pixels), specs_(fontDescs), texts_(texts), reuseLayouts_(reuseLayouts), top_(top),
          bottom_(bottom), banded_(banded) {}

    void paint(const PaintList& list) {
        list_ = &list;
        for (const QtSurface::Op& op : list.ops) {
            switch (op.kind) {
            case QtSurface::OpKind::Lines: lines(op); break;
            case QtSurface::OpKind::Points: points(op); break;
            case QtSurface::OpKind::Ellipse:
            case QtSurface::OpKind::Arc: shape(op); break;
            case QtSurface::OpKind::Text: text(op); break;
            }
        }
    }

private:
    bool touches(double lo, double hi) const { return !banded_ || (hi >= top_ && lo < bottom_); }

    void usePen(const PenKey& pen, bool solid) {
        if (pen_ && *pen_ == pen && penSolid_ == solid) return;
        // A drawing uses few pens over and over: each is made once.
        const PenUse use{pen.colour, solid ? PenStyle::Solid : pen.style, pen.width};
        auto it = pens_.find(use);
        if (it == pens_.end()) {
            if (pens_.size() >= MaxPens) {
                pens_.clear();
                applied_ = nullptr;
            }
            QPen q(QtSurface::toQColor(pen.colour));
            q.setWidth(pen.width);
            q.setCosmetic(true);
            q.setStyle(qtStyle(use.style));
            std::optional<CosmeticPen> own;
            if (CosmeticPen::suits(q)) own.emplace(q);
            it = pens_.emplace(use, PenMade{q, std::move(own)}).first;
        }
        current_ = &it->second;
        pen_ = pen;
        penSolid_ = solid;
    }

    // The painter takes the pen only when it draws with it.
    void applyPen() {
        if (applied_ == current_) return;
        p_.setPen(current_->pen);
        applied_ = current_;
    }

    void lines(const QtSurface::Op& op) {
        batch(op, list_->lines, scratchLines_, false, [&op](const QLineF& l) { return lineRows(l, op.pen.width); });
    }

    void points(const QtSurface::Op& op) { batch(op, list_->points, scratchPoints_, true, pointRows); }

    // A run of lines or points with one pen: in one pass all of them, in a
    // band those whose rows can reach it, sorted out only when the run
    // reaches beyond the band.
    template <typename Item, typename Rows>
    void batch(const QtSurface::Op& op, const std::vector<Item>& all, std::vector<Item>& scratch, bool solid,
               Rows rows) {
        const Item* items = all.data() + op.first;
        size_t count = op.count;
        if (banded_ && !touches(op.top, op.bottom)) return;
        if (banded_ && !(op.top >= top_ && op.bottom < bottom_)) {
            scratch.clear();
            for (const Item* it = items; it != items + count; ++it) {
                const auto [lo, hi] = rows(*it);
                if (touches(lo, hi)) scratch.push_back(*it);
            }
            if (scratch.empty()) return;
            items = scratch.data();
            count = scratch.size();
        }
        usePen(op.pen, solid);
        draw(items, static_cast<int>(count));
    }
    void draw(const QLineF* lines, int count) {
        if (pixels_ && current_->own) return current_->own->lines(*pixels_, lines, count);
        applyPen();
        p_.drawLines(lines, count);
    }
    void draw(const QPoint* points, int count) {
        if (pixels_ && current_->own) return current_->own->points(*pixels_, points, count);
        applyPen();
        p_.drawPoints(points, count);
    }

    void shape(const QtSurface::Op& op) {
        if (!touches(op.top, op.bottom)) return;
        usePen(op.pen, false);
        const QtSurface::Shape& s = list_->shapes[op.first];
        const CosmeticPen* own = pixels_ && current_->own ? &*current_->own : nullptr;
        if (op.kind == QtSurface::OpKind::Ellipse) {
            if (own && ownCircle(*own, s.box)) return;
            applyPen();
            p_.drawEllipse(s.box);
            return;
        }
        QPainterPath path;
        path.arcMoveTo(s.box, s.startDegrees);
        path.arcTo(s.box, s.startDegrees, s.sweepDegrees);
        if (own && own->path(*pixels_, path)) return;
        applyPen();
        p_.drawPath(path);
    }

    // A circle is the path of its four curves, as the raster engine strokes
    // it, except where the engine takes a route of its own: a solid pen on a
    // box on whole pixels. Below a pixel, the engine's rounding of nearly
    // equal points decides; it is left to the painter.
    bool ownCircle(const CosmeticPen& own, const QRectF& box) {
        auto whole = [](double v) { return std::fabs(v - std::nearbyint(v)) <= 1e-6 * std::max(1.0, std::fabs(v)); };
        if (box.width() < 1 || box.height() < 1) return false;
        if (current_->pen.style() == Qt::SolidLine && whole(box.x()) && whole(box.y()) && whole(box.width()) &&
            whole(box.height()))
            return false;
        QPainterPath path;
        path.addEllipse(box);
        return own.path(*pixels_, path);
    }

    void text(const QtSurface::Op& op) {
        if (!touches(op.top, op.bottom)) return;
        const QtSurface::TextItem& t = list_->texts[op.first];
        const QtSurface::FontSpec& fontDesc = specs_[static_cast<size_t>(t.font)];
        // The string's reference point is the top-left corner of its first
        // character cell: the baseline lies one ascent below it.
        const double ascent = fontDesc.ascent;
        const QTransform turn =
            t.angle == 0 ? QTransform() : QTransform::fromTranslate(t.x, t.y).rotate(-t.angle);
        const QPointF at = t.angle == 0 ? QPointF(t.x, t.y) : QPointF(0, 0);
        const TextCache::Layout* laid = nullptr;
        if (!fontDesc.underline && reuseLayouts_) {
            laid = &texts_.layout(t.font, fontDesc, t.text);
            if (banded_) {
                // The text's cell is a rough bound; a band its glyphs cannot
                // reach, by their own boxes and a margin for smoothing and
                // rounding, passes it over.
                const QRectF ink =
                    laid->ink.translated(at + QPointF(0, ascent - laid->ascent)).adjusted(-4, -4, 4, 4);
                const QRectF reach = t.angle == 0 ? ink : turn.mapRect(ink);
                if (!touches(reach.top(), reach.bottom())) return;
            }
        }
        usePen(op.pen, true);
        applyPen();
        if (t.angle != 0) p_.setTransform(turn);
        if (!laid) {
            // Glyph runs measure their underline otherwise than drawn text
            // does; underlined texts are few.
            if (t.font != font_) {
                p_.setFont(texts_.font(t.font, fontDesc));
                font_ = t.font;
            }
            p_.drawText(at + QPointF(0, ascent), t.text);
        } else {
            for (const QGlyphRun& run : laid->runs) p_.drawGlyphRun(at + QPointF(0, ascent - laid->ascent), run);
        }
        if (t.angle != 0) p_.resetTransform();
    }

    QPainter& p_;
    std::optional<CosmeticPen::Target> pixels_;
    const PaintList* list_ = nullptr;
    const QtSurface::FontSpec* specs_;
    TextCache& texts_;
    bool reuseLayouts_;
    int top_, bottom_;
    bool banded_;
    std::optional<PenKey> pen_;
    bool penSolid_ = false;
    // The pen as drawn: the style that applies, with colour and width.
    using PenUse = PenKey;
    struct PenHash {
        size_t operator()(const PenUse& p) const {
            return std::hash<uint64_t>{}((static_cast<uint64_t>(static_cast<uint32_t>(p.colour)) << 32) ^
                                         (static_cast<uint64_t>(p.style) << 24) ^ static_cast<uint32_t>(p.width));
        }
    };
    static constexpr size_t MaxPens = 4096;
    struct PenMade {
        QPen pen;
        std::optional<CosmeticPen> own; // where what it draws is drawn without the painter
    };
    std::unordered_map<PenUse, PenMade, PenHash> pens_;
    const PenMade* current_ = nullptr;
    const PenMade* applied_ = nullptr; // the painter's pen

    int font_ = -1;
    std::vector<QLineF> scratchLines_;
    std::vector<QPoint> scratchPoints_;
};

int defaultBands() { return std::clamp(QThread::idealThreadCount(), 1, QtSurface::MaxBands); }

} // namespace

const QFont& TextCache::font(int id, const QtSurface::FontSpec& fontDesc) {
    std::optional<QFont>& f = fonts_[static_cast<size_t>(id)];
    if (!f) f = makeFont(fontDesc);
    return *f;
}

// Threads that help the calling thread through the parts of a job (the bands
// of a picture, the slices of a list of texts), each with its own text cache
// for as long as the surface lives. Every thread, the caller too, takes the
// next part not yet taken until none is left, so a worker the system has not
// woken yet holds nobody up: the caller paints what it has not taken.
class BandWorkers {
public:
    using Job = std::function<void(int part, TextCache& texts)>;

    ~BandWorkers() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
    }

    // Runs the job on parts 0 .. parts - 1, each once, on the calling thread
    // with its texts and on up to threads - 1 workers at the same time;
    // returns when every part is done and no worker is still in the job.
    void run(int threads, int parts, const Job& job, TextCache& callerTexts) {
        start(threads - 1, parts, job);
        finish(callerTexts);
    }

    // Sets up to `workers` workers on the job's parts while the calling
    // thread goes on with other work; the job must stay until finish.
    void start(int workers, int parts, const Job& job) {
        while (static_cast<int>(threads_.size()) < workers) {
            const int index = static_cast<int>(threads_.size()) + 1;
            threads_.emplace_back([this, index] { work(index); });
        }
        {
            std::lock_guard lock(mutex_);
            job_ = &job;
            wanted_ = workers + 1;
            parts_ = parts;
            next_.store(0, std::memory_order_relaxed);
            open_ = true;
            ++generation_;
        }
        wake_.notify_all();
    }

    // The calling thread takes the parts no worker has taken, with its
    // texts; returns when every part is done and no worker is still in the job.
    void finish(TextCache& callerTexts) {
        take(*job_, callerTexts);
        // Every part is taken: a worker that has not yet joined in stays out,
        // and those in it finish their last part.
        std::unique_lock lock(mutex_);
        open_ = false;
        finished_.wait(lock, [this] { return inside_ == 0; });
        job_ = nullptr;
    }

private:
    void take(const Job& job, TextCache& texts) {
        for (int part; (part = next_.fetch_add(1, std::memory_order_relaxed)) < parts_;) job(part, texts);
    }

    void work(int index) {
        TextCache texts;
        uint64_t seen = 0;
        for (;;) {
            const Job* job = nullptr;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
                if (stop_) return;
                seen = generation_;
                if (!open_ || index >= wanted_) continue;
                job = job_;
                ++inside_;
            }
            take(*job, texts);
            std::lock_guard lock(mutex_);
            if (--inside_ == 0) finished_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::vector<std::thread> threads_;
    const Job* job_ = nullptr;
    int wanted_ = 0, parts_ = 0, inside_ = 0;
    std::atomic<int> next_{0};
    uint64_t generation_ = 0;
    bool open_ = false, stop_ = false;
};

// The finished parts of a paint list still being built, handed over in
// order: the band painters paint each part as it comes while the rest of the
// list is built, and stop at its end. A part handed over is never changed.
class PaintStream {
public:
    void hand(std::unique_ptr<PaintList> part) {
        {
            std::lock_guard lock(mutex_);
            parts_.push_back(std::move(part));
        }
        more_.notify_all();
    }

    // No part follows; with `abandon`, what was not yet painted never will be.
    void end(bool abandon) {
        {
            std::lock_guard lock(mutex_);
            ended_ = true;
            abandoned_ = abandon;
        }
        more_.notify_all();
    }

    // Part k, once it is handed over; null at the end.
    const PaintList* part(size_t k) {
        std::unique_lock lock(mutex_);
        more_.wait(lock, [&] { return abandoned_ || ended_ || k < parts_.size(); });
        return abandoned_ || k >= parts_.size() ? nullptr : parts_[k].get();
    }

    // Once nobody paints: the parts, emptied, go to `spare` for the next
    // list, and the stream is ready to start over.
    void reset(std::vector<std::unique_ptr<PaintList>>& spare) {
        for (std::unique_ptr<PaintList>& p : parts_) {
            p->clear();
            spare.push_back(std::move(p));
        }
        parts_.clear();
        ended_ = abandoned_ = false;
    }

private:
    std::mutex mutex_;
    std::condition_variable more_;
    std::vector<std::unique_ptr<PaintList>> parts_;
    bool ended_ = false, abandoned_ = false;
};

void QtSurface::PaintList::clear() {
    ops.clear();
    lines.clear();
    points.clear();
    shapes.clear();
    texts.clear();
}

QtSurface::QtSurface(int w, int h)
    : image_(blankImage(std::max(w, 1), std::max(h, 1))),
      scale_{0, 0, static_cast<float>(std::max(w, 1) * 15), static_cast<float>(std::max(h, 1) * 15)},
      bands_(defaultBands()), metricsDevice_(blankImage(1, 1)) {
    fonts_.reserve(MaxFonts);
    backing_ = image_;
    font_ = QFont(QStringLiteral("MS Sans Serif"));
    font_.setPointSizeF(8.25);
    requestedFontName_ = "MS Sans Serif";
    updateMapping();
}

QtSurface::~QtSurface() { endStream(true); }

QImage QtSurface::blankImage(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.setDotsPerMeterX(DotsPerMeter);
    img.setDotsPerMeterY(DotsPerMeter);
    img.fill(Qt::black);
    return img;
}

QColor QtSurface::toQColor(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

void QtSurface::updateMapping() {
    left_ = scale_.left;
    top_ = scale_.top;
    // Every text switches to pixels and back: the user scale's factors are
    // kept rather than divided out again each time.
    const int w = image_.width(), h = image_.height();
    if (mapped_.scale == scale_ && mapped_.width == w && mapped_.height == h) {
        sx_ = mapped_.sx;
        sy_ = mapped_.sy;
        return;
    }
    sx_ = w / static_cast<double>(scale_.width);
    sy_ = h / static_cast<double>(scale_.height);
    mapped_ = {scale_, w, h, sx_, sy_};
}

void QtSurface::resizePixels(int w, int h) {
    w = std::max(w, 1);
    h = std::max(h, 1);
    if (w == image_.width() && h == image_.height()) return;
    paintPending();
    scale_.width = scale_.width * static_cast<float>(w) / static_cast<float>(image_.width());
    scale_.height = scale_.height * static_cast<float>(h) / static_cast<float>(image_.height());
    auto grow = [w, h](const QImage& old) {
        QImage img = blankImage(w, h);
        QPainter p(&img);
        p.drawImage(0, 0, old);
        return img;
    };
    image_ = grow(image_);
    backing_ = grow(backing_);
    spare_ = QImage();
    updateMapping();
}

void QtSurface::setScale(const ScaleRect& r) {
    auto size = [](float v) { return std::isfinite(v) && v > 0; };
    if (std::isfinite(r.left)) scale_.left = r.left;
    if (std::isfinite(r.top)) scale_.top = r.top;
    if (size(r.width)) scale_.width = r.width;
    if (size(r.height)) scale_.height = r.height;
    updateMapping();
}

void QtSurface::setScaleModePixels() {
    scale_ = {0, 0, static_cast<float>(image_.width()), static_cast<float>(image_.height())};
    // A pixel is a unit: the factors are exactly 1.
    left_ = top_ = 0;
    sx_ = sy_ = 1;
}

// ---------------------------------------------------------------- painting

void QtSurface::setPaintBands(int bands) { bands_ = std::clamp(bands, 1, MaxBands); }

QtSurface::Op& QtSurface::startRun(OpKind kind) {
    Op op{kind, currentPen()};
    op.first = static_cast<uint32_t>(kind == OpKind::Lines ? pending_.lines.size() : pending_.points.size());
    op.top = Unbounded;
    op.bottom = -Unbounded;
    pending_.ops.push_back(op);
    return pending_.ops.back();
}

BandWorkers::Job QtSurface::bandJob(int bands, std::function<const PaintList*(size_t)> partAt) const {
    uchar* bits = image_.bits(); // paint into a picture of our own, never one shared with the backing image
    const int width = image_.width(), height = image_.height();
    const qsizetype stride = image_.bytesPerLine();
    const QImage::Format format = image_.format();
    // The fonts never move: their room is kept for MaxFonts from the start.
    const FontSpec* fonts = fonts_.data();
    const uint64_t generation = fontGeneration_;
    const bool reuse = reuseLayouts_;
    return [=, partAt = std::move(partAt)](int band, TextCache& texts) {
        const int top = height * band / bands, bottom = height * (band + 1) / bands;
        // Every band paints through its own image over the one buffer, whole
        // sized so the rasteriser sees the same picture bounds as one pass.
        QImage view(bits, width, height, stride, format);
        view.setDotsPerMeterX(DotsPerMeter);
        view.setDotsPerMeterY(DotsPerMeter);
        QPainter p(&view);
        p.setClipRect(QRect(0, top, width, bottom - top));
        ListPainter painter(p, pixelsOf(bits, width, height, stride, format, top, bottom), fonts, texts, reuse, top,
                            bottom, true);
        for (size_t k = 0; const PaintList* list = partAt(k); ++k) {
            texts.follow(generation, list->fontCount);
            painter.paint(*list);
        }
    };
}

void QtSurface::appended() {
    if (bands_ > 1 && pending_.weight() >= HandOverWeight) handOver();
}

int QtSurface::usableBands() const { return std::min(bands_, image_.height() / MinBandRows); }

void QtSurface::handOver() const {
    if (!streaming_) {
        // The list goes on being built on this thread meanwhile: where there
        // are cores enough, it keeps one to itself, else it shares them.
        const int usable = usableBands();
        const int bands = usable >= 4 ? usable - 1 : usable;
        if (bands < 2) return;
        if (!texts_) texts_ = std::make_unique<TextCache>();
        if (!workers_) workers_ = std::make_unique<BandWorkers>();
        if (!stream_) stream_ = std::make_unique<PaintStream>();
        streamJob_ = bandJob(bands, [stream = stream_.get()](size_t k) { return stream->part(k); });
        workers_->start(bands, bands, streamJob_);
        streaming_ = true;
    }
    std::unique_ptr<PaintList> part;
    if (spareParts_.empty()) {
        part = std::make_unique<PaintList>();
    } else {
        part = std::move(spareParts_.back());
        spareParts_.pop_back();
    }
    std::swap(*part, pending_);
    part->fontCount = fonts_.size();
    stream_->hand(std::move(part));
}

void QtSurface::endStream(bool abandon) const {
    if (!streaming_) return;
    if (!abandon && !pending_.empty()) handOver();
    stream_->end(abandon);
    workers_->finish(*texts_);
    stream_->reset(spareParts_);
    streamJob_ = nullptr;
    streaming_ = false;
    pending_.clear();
}

void QtSurface::paintPending() const {
    if (streaming_) {
        endStream(false);
        return;
    }
    if (pending_.empty()) return;
    const int height = image_.height();
    const int bands = pending_.weight() < BandedWeight ? 1 : usableBands();
    if (!texts_) texts_ = std::make_unique<TextCache>();
    texts_->follow(fontGeneration_, fonts_.size());
    if (bands <= 1) {
        QPainter p(&image_);
        // The painter has the picture to itself now: its pixels stay put.
        ListPainter(p, pixelsOf(image_.bits(), image_.width(), height, image_.bytesPerLine(), image_.format(), 0, height),
                    fonts_.data(), *texts_, reuseLayouts_, 0, height, false)
            .paint(pending_);
        pending_.clear();
        return;
    }
    pending_.fontCount = fonts_.size();
    const BandWorkers::Job paintBand = bandJob(bands, [this](size_t k) { return k == 0 ? &pending_ : nullptr; });
    if (!workers_) workers_ = std::make_unique<BandWorkers>();
    workers_->run(bands, bands, paintBand, *texts_);
    pending_.clear();
}

const QImage& QtSurface::image() const {
    paintPending();
    return image_;
}

void QtSurface::line(float x1, float y1, float x2, float y2) {
    QPointF a = toPixels(x1, y1), b = toPixels(x2, y2);
    if (!finite(a) || !finite(b)) return;
    if ((far(a) || far(b)) && !clipFar(a, b)) return;
    Op& op = gather(OpKind::Lines);
    op.count += 1;
    widenRows(op, lineRows(pending_.lines.emplace_back(a, b), op.pen.width));
    appended();
}

void QtSurface::pset(float x, float y) {
    const QPointF p = toPixels(x, y);
    if (!finite(p) || far(p)) return;
    Op& op = gather(OpKind::Points);
    op.count += 1;
    widenRows(op, pointRows(pending_.points.emplace_back(static_cast<int>(std::floor(p.x())),
                                                         static_cast<int>(std::floor(p.y())))));
    appended();
}

void QtSurface::circle(float cx, float cy, float r) { arc(cx, cy, r, 0, TwoPi); }

void QtSurface::arc(float cx, float cy, float r, double startAngle, double endAngle) {
    const QPointF c = toPixels(cx, cy);
    // A circle's radius counts in horizontal units, so it stays round.
    const double radius = std::fabs(r * sx_);
    if (!finite(c) || !std::isfinite(radius) || !std::isfinite(startAngle) || !std::isfinite(endAngle)) return;
    double start = std::fmod(startAngle, TwoPi);
    if (start < 0) start += TwoPi;
    double sweep = std::fmod(endAngle - startAngle, TwoPi);
    if (sweep < 0) sweep += TwoPi;
    if (sweep == 0) sweep = TwoPi; // start and end alike: the whole circle
    // Nothing of a circle wholly off the picture can show.
    if (c.x() + radius < -1 || c.x() - radius > image_.width() + 1 || c.y() + radius < -1 ||
        c.y() - radius > image_.height() + 1)
        return;
    if (radius > FarPixels / 8) {
        // A circle so large that only a nearly straight piece of it can show:
        // chords shorter than a pixel's deviation, cut back like long lines.
        const int n = 65536;
        QPointF prev(c.x() + radius * std::cos(start), c.y() - radius * std::sin(start));
        Op* op = nullptr;
        for (int i = 1; i <= n; ++i) {
            const double t = start + sweep * i / n;
            QPointF a = prev, b(c.x() + radius * std::cos(t), c.y() - radius * std::sin(t));
            prev = b;
            if ((far(a) || far(b)) && !clipFar(a, b)) continue;
            if (!op) {
                // A run of its own, as the circle was one call.
                pending_.ops.push_back({OpKind::Lines, currentPen(), static_cast<uint32_t>(pending_.lines.size()), 0,
                                        Unbounded, -Unbounded});
                op = &pending_.ops.back();
            }
            op->count += 1;
            widenRows(*op, lineRows(pending_.lines.emplace_back(a, b), op->pen.width));
        }
        appended();
        return;
    }
    Op op{sweep == TwoPi ? OpKind::Ellipse : OpKind::Arc, currentPen(), static_cast<uint32_t>(pending_.shapes.size())};
    const double reach = 2 + drawWidth_;
    op.top = c.y() - radius - reach;
    op.bottom = c.y() + radius + reach;
    pending_.ops.push_back(op);
    const QRectF box(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius);
    pending_.shapes.push_back({box, start * DegreesPerRadian, sweep * DegreesPerRadian});
    appended();
}

void QtSurface::cls() {
    // Whatever was waiting to be painted would be cleared away at once.
    endStream(true);
    pending_.clear();
    if (!image_.isDetached()) {
        // The picture is the backing image's too: paint into the spare one
        // where there is one, not into fresh pages of memory every repaint.
        if (spare_.size() == image_.size() && spare_.format() == image_.format() && spare_.isDetached()) {
            image_ = std::move(spare_);
            spare_ = QImage();
            image_.fill(Qt::black);
        } else {
            image_ = blankImage(image_.width(), image_.height());
        }
    } else {
        image_.fill(Qt::black);
    }
}

void QtSurface::copyToBacking() {
    paintPending();
    QImage old = std::move(backing_);
    backing_ = image_;
    // The picture the backing image held is kept for the next repaint to
    // paint into, unless something else still shows it.
    if (old.isDetached()) spare_ = std::move(old);
}

void QtSurface::restoreFromBacking() {
    // The clean picture replaces all of it.
    endStream(true);
    pending_.clear();
    image_ = backing_;
}

// ---------------------------------------------------------------- text

void QtSurface::setFontName(const std::string& name) {
    // Ask for the face by name and let font matching fall back when it is not
    // installed; the name the program asked for is what it reads back.
    if (name == requestedFontName_) return;
    requestedFontName_ = name;
    // The face is set on the font only when a font is built or measured:
    // texts in two faces drawn in turn would otherwise rebuild it each time.
    familyStale_ = true;
    metrics_.reset();
    fontId_ = -1;
    aheadFont_ = -2;
}

void QtSurface::setFontSize(double size) {
    if (!(std::isfinite(size) && size > 0 && size <= MaxFontSize)) return;
    if (size == font_.pointSizeF()) return;
    font_.setPointSizeF(size);
    metrics_.reset();
    fontId_ = -1;
    aheadFont_ = -2;
}

void QtSurface::setFontUnderline(bool on) {
    if (on == font_.underline()) return;
    font_.setUnderline(on);
    metrics_.reset();
    fontId_ = -1;
    aheadFont_ = -2;
}

const QFont& QtSurface::currentQFont() const {
    if (familyStale_) {
        font_.setFamily(QString::fromStdString(requestedFontName_));
        familyStale_ = false;
    }
    return font_;
}

const QFontMetricsF& QtSurface::metrics() const {
    if (!metrics_) {
        currentQFont();
        // The surface sets only the face, the size and the underline.
        const QString family = font_.family();
        const double size = font_.pointSizeF();
        const bool underline = font_.underline();
        for (const CachedMetrics& c : metricsCache_)
            if (c.size == size && c.underline == underline && c.family == family) {
                metrics_.emplace(c.metrics);
                return *metrics_;
            }
        if (metricsCache_.size() >= 16) metricsCache_.erase(metricsCache_.begin());
        metricsCache_.push_back({family, size, underline, QFontMetricsF(font_, &metricsDevice_)});
        metrics_.emplace(metricsCache_.back().metrics);
    }
    return *metrics_;
}

int QtSurface::currentFont() {
    if (fontId_ >= 0) return fontId_;
    const double size = font_.pointSizeF();
    const bool underline = font_.underline();
    for (const RecentFont& r : recentFonts_)
        if (r.id >= 0 && r.size == size && r.underline == underline && r.name == requestedFontName_) {
            fontId_ = r.id;
            return fontId_;
        }
    const QString family = currentQFont().family();
    const auto key = std::make_tuple(family, size, underline);
    auto it = fontIds_.find(key);
    if (it == fontIds_.end()) {
        if (fonts_.size() >= MaxFonts) {
            // Ids in the waiting list stay valid until it is painted.
            paintPending();
            fonts_.clear();
            fontIds_.clear();
            for (RecentFont& r : recentFonts_) r.id = -1;
            ++fontGeneration_;
        }
        FontSpec fontDesc{family, font_.pointSizeF(), font_.underline(), 0, 0, 0};
        const QFontMetricsF m(makeFont(fontDesc), &metricsDevice_);
        fontDesc.ascent = m.ascent();
        const double em = std::max(m.height(), fontDesc.size * 96 / 72);
        fontDesc.reachX = std::max(m.maxWidth(), 3 * em);
        fontDesc.margin = 2 * em + 4;
        it = fontIds_.emplace(key, static_cast<int>(fonts_.size())).first;
        fonts_.push_back(fontDesc);
    }
    fontId_ = it->second;
    recentFonts_[recentNext_] = {requestedFontName_, size, underline, fontId_};
    recentNext_ = (recentNext_ + 1) % recentFonts_.size();
    return fontId_;
}

namespace {

size_t aheadHash(int font, std::string_view text) {
    return std::hash<std::string_view>{}(text) ^ (static_cast<size_t>(font) * 0x9E3779B97F4A7C15ull);
}

} // namespace

const QtSurface::AheadText* QtSurface::findAhead(int font, std::string_view text) const {
    const size_t mask = aheadIndex_.size() - 1;
    for (size_t slot = aheadHash(font, text) & mask;; slot = (slot + 1) & mask) {
        const int32_t i = aheadIndex_[slot];
        if (i < 0) return nullptr;
        const AheadText& e = aheadTexts_[static_cast<size_t>(i)];
        if (e.font == font && std::string_view(aheadBytes_).substr(e.start, e.length) == text) return &e;
    }
}

float QtSurface::textWidth(const std::string& text) const {
    const AheadText* known = nullptr;
    if (!aheadTexts_.empty()) {
        if (aheadFont_ == -2) {
            aheadFont_ = -1;
            for (size_t i = 0; i < aheadFonts_.size() && aheadFont_ < 0; ++i) {
                const AheadFont& a = aheadFonts_[i];
                if (a.size == font_.pointSizeF() && a.underline == font_.underline() && a.face == requestedFontName_)
                    aheadFont_ = static_cast<int>(i);
            }
        }
        if (aheadFont_ >= 0) {
            // The text expected next, else any.
            if (aheadNext_ < aheadOrder_.size()) {
                const AheadText& e = aheadTexts_[static_cast<size_t>(aheadOrder_[aheadNext_])];
                if (e.font == aheadFont_ && std::string_view(aheadBytes_).substr(e.start, e.length) == text) known = &e;
            }
            if (!known) known = findAhead(aheadFont_, text);
            else ++aheadNext_;
        }
    }
    const double pixels = known ? known->width : metrics().horizontalAdvance(QString::fromStdString(text));
    return static_cast<float>(pixels * scale_.width / image_.width());
}

void QtSurface::measureAhead(const std::vector<TextAhead>& texts) {
    endStream(false); // the threads measure only once they have painted
    aheadFonts_.clear();
    aheadBytes_.clear();
    aheadTexts_.clear();
    aheadIndex_.clear();
    aheadOrder_.clear();
    aheadNext_ = 0;
    aheadFont_ = -2;
    // Few texts, or one core: measuring each when it is asked for costs no more.
    if (texts.size() < MeasuredAheadLeast || bands_ <= 1) return;
    const bool underline = font_.underline();
    size_t tableSize = 1;
    while (tableSize < 2 * texts.size()) tableSize *= 2;
    aheadIndex_.assign(tableSize, -1);
    aheadTexts_.reserve(texts.size());
    aheadOrder_.reserve(texts.size());
    int font = -1;
    for (const TextAhead& t : texts) {
        // The surface would refuse such a size and measure in the old one.
        if (!(std::isfinite(t.size) && t.size > 0 && t.size <= MaxFontSize)) continue;
        if (t.text.size() > std::numeric_limits<uint32_t>::max() - aheadBytes_.size()) break;
        if (font < 0 || aheadFonts_[static_cast<size_t>(font)].size != t.size ||
            aheadFonts_[static_cast<size_t>(font)].face != t.fontName) {
            font = -1;
            for (size_t i = 0; i < aheadFonts_.size() && font < 0; ++i)
                if (aheadFonts_[i].size == t.size && aheadFonts_[i].face == t.fontName) font = static_cast<int>(i);
            if (font < 0) {
                if (aheadFonts_.size() >= MaxAheadFonts) continue;
                font = static_cast<int>(aheadFonts_.size());
                aheadFonts_.push_back({std::string(t.fontName), t.size, underline});
            }
        }
        // Each text once per font.
        const size_t mask = tableSize - 1;
        size_t slot = aheadHash(font, t.text) & mask;
        for (; aheadIndex_[slot] >= 0; slot = (slot + 1) & mask) {
            const AheadText& e = aheadTexts_[static_cast<size_t>(aheadIndex_[slot])];
            if (e.font == font && std::string_view(aheadBytes_).substr(e.start, e.length) == t.text) break;
        }
        if (aheadIndex_[slot] < 0) {
            aheadIndex_[slot] = static_cast<int32_t>(aheadTexts_.size());
            aheadTexts_.push_back({static_cast<uint32_t>(aheadBytes_.size()), static_cast<uint32_t>(t.text.size()), font, 0});
            aheadBytes_.append(t.text);
        }
        aheadOrder_.push_back(aheadIndex_[slot]);
    }
    // Slices small enough that the threads finish together, each measuring
    // in fonts of its own, built as the surface builds its font, on a device
    // of the same resolution. Each slice writes only its own widths.
    const size_t count = aheadTexts_.size();
    const int parts = static_cast<int>((count + AheadSlice - 1) / AheadSlice);
    std::vector<FontSpec> fonts;
    for (const AheadFont& a : aheadFonts_) fonts.push_back({QString::fromStdString(a.face), a.size, a.underline, 0, 0, 0});
    const BandWorkers::Job measure = [&](int part, TextCache&) {
        const QImage device = blankImage(1, 1);
        std::vector<std::optional<QFontMetricsF>> metrics(fonts.size());
        const size_t first = static_cast<size_t>(part) * AheadSlice;
        const size_t last = std::min(count, first + AheadSlice);
        for (size_t i = first; i < last; ++i) {
            AheadText& e = aheadTexts_[i];
            std::optional<QFontMetricsF>& m = metrics[static_cast<size_t>(e.font)];
            if (!m) m.emplace(makeFont(fonts[static_cast<size_t>(e.font)]), &device);
            e.width = m->horizontalAdvance(
                QString::fromUtf8(aheadBytes_.data() + e.start, static_cast<qsizetype>(e.length)));
        }
    };
    if (parts == 0) return;
    if (!texts_) texts_ = std::make_unique<TextCache>();
    if (!workers_) workers_ = std::make_unique<BandWorkers>();
    workers_->run(std::min(bands_, parts), parts, measure, *texts_);
}

bool QtSurface::drawRotatedText(const std::string& text, float x, float y, double angleDegrees, int32_t colour) {
    const double tenths = std::nearbyint(angleDegrees * 10);
    if (!(tenths >= -32768 && tenths <= 32767)) return false;
    const double px = std::nearbyint(x), py = std::nearbyint(y);
    if (!std::isfinite(px) || !std::isfinite(py) || std::fabs(px) > FarPixels || std::fabs(py) > FarPixels)
        return true;
    const int font = currentFont();
    const FontSpec& fontDesc = fonts_[static_cast<size_t>(font)];
    TextItem item{QString::fromStdString(text), px, py, tenths / 10.0, font};
    Op op{OpKind::Text, {colour, PenStyle::Solid, 1}, static_cast<uint32_t>(pending_.texts.size())};
    // Where the text can reach: its cell, as wide as its characters can
    // reach, turned with it. Control characters (tabs) and characters that
    // other fonts may have to supply are not bounded so; such a text goes to
    // every band.
    const bool plain = std::all_of(item.text.begin(), item.text.end(),
                                   [](QChar ch) { return ch.unicode() >= 0x20 && ch.unicode() <= 0xFF; });
    if (plain) {
        const double m = fontDesc.margin;
        const QRectF cell(-m, -m, item.text.size() * fontDesc.reachX + 2 * m, fontDesc.ascent + 2 * m);
        const QRectF reach = QTransform::fromTranslate(px, py).rotate(-item.angle).mapRect(cell);
        // A text wholly off the picture is never laid out.
        if (!reach.intersects(QRectF(0, 0, image_.width(), image_.height()))) return true;
        op.top = reach.top();
        op.bottom = reach.bottom();
    } else {
        op.top = -Unbounded;
        op.bottom = Unbounded;
    }
    pending_.ops.push_back(op);
    pending_.texts.push_back(std::move(item));
    appended();
    return true;
}

} // namespace pel
