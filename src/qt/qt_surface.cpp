// The drawing surface on a QImage: the picture and its backing image, the user
// scale, pens and fonts, and the paint list built from the calls.
#include "qt/qt_surface.h"

#include "qt/paint_list.h"
#include "qt/text_cache.h"

#include "model/angles.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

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
// Both finite and not far: false for infinities and NaN. Tested at once:
// nearly every line passes.
bool near(const QPointF& a, const QPointF& b) {
    return (std::fabs(a.x()) <= FarPixels) & (std::fabs(a.y()) <= FarPixels) & (std::fabs(b.x()) <= FarPixels) &
           (std::fabs(b.y()) <= FarPixels);
}

// GCC packs the four ends' arithmetic in pairs and then takes the pairs
// apart again for the tests, a third more work on the line's short way:
// there it keeps to the arithmetic as written. Every compiler reads the same
// line (clang, which has no such setting, passes over it), so the checks that
// parse with clang see all the code GCC compiles.
#define LINE_AS_WRITTEN __attribute__((optimize("no-tree-slp-vectorize")))

// Fonts asked for are remembered up to this many; then the list starts over.
constexpr size_t MaxFonts = 4096;
// Fewer texts than this are measured one by one when asked for, not ahead.
constexpr size_t MeasuredAheadLeast = 256;

} // namespace

QtSurface::QtSurface(int w, int h)
    : image_(blankImage(std::max(w, 1), std::max(h, 1))), width_(image_.width()),
      height_(image_.height()), scale_{0, 0, static_cast<float>(std::max(w, 1) * 15),
                                       static_cast<float>(std::max(h, 1) * 15)},
      stamps_(std::make_unique<StampTable>()), metricsDevice_(blankImage(1, 1)) {
    fonts_.reserve(MaxFonts);
    backing_ = image_;
    // The first repaint paints into a picture of its own while the backing
    // image keeps the blank one: it is made with the surface, not by the
    // first open, page by page.
    spare_ = blankImage(image_.width(), image_.height());
    font_ = QFont(QStringLiteral("MS Sans Serif"));
    font_.setPointSizeF(8.25);
    requestedFontName_ = "MS Sans Serif";
    assigned_ = {scale_, width_, height_};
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
    const int w = width_, h = height_;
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
    // The view keeps its top-left corner and its units per pixel, taken from
    // the scale as the program last assigned it: a window restored and
    // maximised again shows its view exactly as before.
    scale_.width = static_cast<float>(static_cast<double>(assigned_.scale.width) * w / assigned_.width);
    scale_.height = static_cast<float>(static_cast<double>(assigned_.scale.height) * h / assigned_.height);
    auto grow = [w, h](const QImage& old) {
        QImage img = blankImage(w, h);
        QPainter p(&img);
        p.drawImage(0, 0, old);
        return img;
    };
    image_ = grow(image_);
    backing_ = grow(backing_);
    width_ = w;
    height_ = h;
    spare_ = QImage();
    ledger_.resized();
    lineRunEnd_ = nullptr;
    updateMapping();
}

void QtSurface::setScale(const ScaleRect& r) {
    auto size = [](float v) { return std::isfinite(v) && v > 0; };
    if (std::isfinite(r.left)) scale_.left = r.left;
    if (std::isfinite(r.top)) scale_.top = r.top;
    if (size(r.width)) scale_.width = r.width;
    if (size(r.height)) scale_.height = r.height;
    // A text puts back the scale in force before it, which may be one a
    // resize derived: only another scale is assigned anew.
    if (!(scale_ == mapped_.scale)) assigned_ = {scale_, width_, height_};
    updateMapping();
}

void QtSurface::setScaleModePixels() {
    scale_ = {0, 0, static_cast<float>(width_), static_cast<float>(height_)};
    // A pixel is a unit: the factors are exactly 1.
    left_ = top_ = 0;
    sx_ = sy_ = 1;
}

// ---------------------------------------------------------------- painting

void QtSurface::setPaintBands(int bands) {
    ahead_.finish();
    painting_.setBands(bands);
    untilWeighed_ = 0;
}

QtSurface::Op& QtSurface::startRun(OpKind kind) {
    Op op{kind, currentPen()};
    op.first = static_cast<uint32_t>(kind == OpKind::Lines ? pending_.lines.size() : pending_.points.size());
    op.top = Unbounded;
    op.bottom = -Unbounded;
    pending_.ops.push_back(op);
    return pending_.ops.back();
}

void QtSurface::weighPending() {
    // Texts still being measured ahead have the bands until they are done.
    ahead_.finish();
    if (!painting_.mayStream(ledger_.part().has_value())) {
        // Nothing is handed over until the bands change.
        untilWeighed_ = std::numeric_limits<ptrdiff_t>::max();
        return;
    }
    if (pending_.weight() >= BandPainting::HandOverWeight && painting_.handOver(pending_, target()))
        lineRunEnd_ = nullptr;
    untilWeighed_ = static_cast<ptrdiff_t>(BandPainting::HandOverWeight) - static_cast<ptrdiff_t>(pending_.weight());
}

void QtSurface::endStream(bool abandon) const {
    if (!painting_.streaming()) return;
    painting_.endStream(abandon, pending_, fonts_.size());
    clearPending();
}

void QtSurface::paintPending() const {
    ahead_.finish();
    if (painting_.streaming()) {
        endStream(false);
        return;
    }
    if (pending_.empty()) return;
    painting_.paint(pending_, target());
    clearPending();
}

const QImage& QtSurface::image() const {
    paintPending();
    return image_;
}

LINE_AS_WRITTEN void QtSurface::line(float x1, float y1, float x2, float y2) {
    const double ax = (x1 - left_) * sx_, ay = (y1 - top_) * sy_, bx = (x2 - left_) * sx_, by = (y2 - top_) * sy_;
    // A repaint hands over half a million lines, nearly all of them near
    // the picture (so finite and not to be cut back), admitted whole and
    // joining the run of the line before, with room for them in the list:
    // they take the short way, with the box, rows and weight lineAt would
    // give them.
    ListArray<QLineF>& lines = pending_.lines;
    const bool room = lines.end() != lines.begin() + static_cast<ptrdiff_t>(lines.capacity());
    if (lineRunEnd_ == pending_.ops.data() + pending_.ops.size() && untilWeighed_ > 1 && room &&
        near(QPointF(ax, ay), QPointF(bx, by))) {
        Op* run = &pending_.ops.back();
        const double reach = 2 + drawWidth_;
        const double top = std::min(ay, by) - reach, bottom = std::max(ay, by) + reach;
        ledger_.admitPlain(std::min(ax, bx) - reach, top, std::max(ax, bx) + reach, bottom);
        run->count += 1;
        widenRows(*run, {top, bottom});
        untilWeighed_ -= 1;
        // There is room, as said above: the list does not grow here (which
        // would have every line save registers).
        if (lines.end() == lines.begin() + static_cast<ptrdiff_t>(lines.capacity())) __builtin_unreachable();
        lines.push_back(QLineF(ax, ay, bx, by));
        return;
    }
    lineAt(ax, ay, bx, by);
}

void QtSurface::lineAt(double ax, double ay, double bx, double by) {
    QPointF a(ax, ay), b(bx, by);
    if (!finite(a) || !finite(b)) return;
    if ((far(a) || far(b)) && !clipFar(a, b)) return;
    if (!admitLine(QLineF(a, b))) return;
    Op& op = gather(OpKind::Lines);
    op.count += 1;
    widenRows(op, lineRows(pending_.lines.emplace_back(a, b), op.pen.width));
    appended(1);
    // The next line in this pen may join the run the short way, unless the
    // list was just handed over.
    lineRunEnd_ = ledger_.plain() && !pending_.ops.empty() ? pending_.ops.data() + pending_.ops.size() : nullptr;
}

void QtSurface::pset(float x, float y) {
    const QPointF p = toPixels(x, y);
    if (!finite(p) || far(p)) return;
    const QPointF cell(std::floor(p.x()), std::floor(p.y()));
    if (!ledger_.admit(QRectF(cell - QPointF(1, 1), cell + QPointF(2, 2)))) return;
    Op& op = gather(OpKind::Points);
    op.count += 1;
    widenRows(op, pointRows(pending_.points.emplace_back(static_cast<int>(std::floor(p.x())),
                                                         static_cast<int>(std::floor(p.y())))));
    appended(1);
}

void QtSurface::circle(float cx, float cy, float r) { arc(cx, cy, r, 0, TwoPi); }

void QtSurface::arc(float cx, float cy, float r, double startAngle, double endAngle) {
    const QPointF c = toPixels(cx, cy);
    // A circle's radius counts in horizontal units, so it stays round.
    const double radius = std::fabs(r * sx_);
    if (!finite(c) || !std::isfinite(radius) || !std::isfinite(startAngle) || !std::isfinite(endAngle)) return;
    // Within a turn already, as nearly every angle is, fmod gives back what
    // it is given.
    auto withinTurn = [](double a) { return a > -TwoPi && a < TwoPi ? a : std::fmod(a, TwoPi); };
    double start = withinTurn(startAngle);
    if (start < 0) start += TwoPi;
    double sweep = withinTurn(endAngle - startAngle);
    if (sweep < 0) sweep += TwoPi;
    if (sweep == 0) sweep = TwoPi; // start and end alike: the whole circle
    // Nothing of a circle wholly off the picture can show.
    if (c.x() + radius < -1 || c.x() - radius > width_ + 1 || c.y() + radius < -1 || c.y() - radius > height_ + 1)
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
            if (!admitLine(QLineF(a, b))) continue;
            if (!op) {
                // A run of its own, as the circle was one call.
                pending_.ops.push_back({OpKind::Lines, currentPen(), static_cast<uint32_t>(pending_.lines.size()), 0,
                                        Unbounded, -Unbounded});
                op = &pending_.ops.back();
            }
            op->count += 1;
            widenRows(*op, lineRows(pending_.lines.emplace_back(a, b), op->pen.width));
        }
        appended(n);
        return;
    }
    const double reach = 2 + drawWidth_;
    if (!ledger_.admit(
            QRectF(c.x() - radius - reach, c.y() - radius - reach, 2 * (radius + reach), 2 * (radius + reach))))
        return;
    Op op{sweep == TwoPi ? OpKind::Ellipse : OpKind::Arc, currentPen(), static_cast<uint32_t>(pending_.shapes.size())};
    op.top = c.y() - radius - reach;
    op.bottom = c.y() + radius + reach;
    pending_.ops.push_back(op);
    const QRectF box(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius);
    pending_.shapes.push_back({box, start * DegreesPerRadian, sweep * DegreesPerRadian});
    appended(1);
}

void QtSurface::cls() {
    // Whatever was waiting to be painted would be cleared away at once.
    endStream(true);
    clearPending();
    ledger_.cleared();
    if (ledger_.part()) {
        // The picture outside the part is the backing image's; the part
        // starts clear. A picture that is the backing image and shown by
        // nothing else is painted in place: the backing image becomes the
        // repainted picture at the copy anyway, and until then nothing reads
        // it.
        bool inPlace = false;
        if (!image_.isNull() && image_.constBits() == backing_.constBits()) {
            backing_ = QImage();
            inPlace = image_.isDetached();
            if (!inPlace) backing_ = image_;
        }
        if (!inPlace && spare_.size() == backing_.size() && spare_.format() == backing_.format() &&
            spare_.isDetached()) {
            std::memcpy(spare_.bits(), backing_.constBits(), static_cast<size_t>(backing_.sizeInBytes()));
            image_ = std::move(spare_);
            spare_ = QImage();
        } else if (!inPlace) {
            image_ = backing_.copy();
        }
        const QRect part = clipRect();
        const qsizetype stride = image_.bytesPerLine() / 4;
        auto* bits = reinterpret_cast<uint32_t*>(image_.bits());
        const uint32_t black = QColor(Qt::black).rgb();
        for (int y = part.top(); y <= part.bottom(); ++y)
            std::fill_n(bits + y * stride + part.left(), part.width(), black);
        return;
    }
    if (!image_.isDetached()) {
        // The picture is the backing image's too: paint into the spare one
        // where there is one, not into fresh pages of memory every repaint.
        if (spare_.size() == image_.size() && spare_.format() == image_.format() && spare_.isDetached()) {
            image_ = std::move(spare_);
            spare_ = QImage();
            image_.fill(Qt::black);
        } else {
            image_ = blankImage(width_, height_);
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
    ledger_.copiedToBacking(width_, height_);
    lineRunEnd_ = nullptr;
}

void QtSurface::restoreFromBacking() {
    // The clean picture replaces all of it.
    endStream(true);
    clearPending();
    image_ = backing_;
    ledger_.restoredFromBacking();
}

uint64_t QtSurface::markFullPicture() {
    lineRunEnd_ = nullptr;
    return ledger_.markFullPicture(width_, height_);
}

std::optional<PixelBox> QtSurface::changedSince(uint64_t mark) const {
    if (backing_.size() != image_.size()) return std::nullopt;
    return ledger_.changedSince(mark);
}

void QtSurface::beginReach() {
    ledger_.beginReach();
    lineRunEnd_ = nullptr;
}

PixelBox QtSurface::endReach() {
    lineRunEnd_ = nullptr;
    return ledger_.endReach(width_, height_);
}

// Neither reaching nor the part being repainted changes here: a line may go
// on joining its run the short way.
PixelBox QtSurface::reachedSinceLast() { return ledger_.reachedSinceLast(width_, height_); }

void QtSurface::repaintOnly(const PixelBox& box) {
    ledger_.repaintOnly(box, width_, height_);
    lineRunEnd_ = nullptr;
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
    ahead_.fontChanged();
}

void QtSurface::setFontSize(double size) {
    if (!(std::isfinite(size) && size > 0)) return;
    if (size == fontSize_) return;
    fontSize_ = size;
    const double built = std::min(size, MaxFontSize);
    if (built != font_.pointSizeF()) {
        font_.setPointSizeF(built);
        metrics_.reset();
    }
    fontId_ = -1;
    ahead_.fontChanged();
}

void QtSurface::setFontUnderline(bool on) {
    if (on == font_.underline()) return;
    font_.setUnderline(on);
    metrics_.reset();
    fontId_ = -1;
    ahead_.fontChanged();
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
    const double size = fontSize_;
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
            stamps_->clear();
        }
        const double built = font_.pointSizeF(), scale = size / built;
        FontSpec fontDesc{family, built, font_.underline(), 0, 0, 0, scale};
        const QFontMetricsF m(makeFont(fontDesc), &metricsDevice_);
        fontDesc.ascent = m.ascent() * scale;
        const double em = std::max(m.height(), built * 96 / 72) * scale;
        fontDesc.reachX = std::max(m.maxWidth() * scale, 3 * em);
        fontDesc.margin = 2 * em + 4;
        it = fontIds_.emplace(key, static_cast<int>(fonts_.size())).first;
        fonts_.push_back(fontDesc);
    }
    fontId_ = it->second;
    recentFonts_[recentNext_] = {requestedFontName_, size, underline, fontId_};
    recentNext_ = (recentNext_ + 1) % recentFonts_.size();
    return fontId_;
}

float QtSurface::textWidth(const std::string& text) const {
    const double* known = ahead_.width(requestedFontName_, fontSize_, font_.underline(), text);
    double pixels = known ? *known : metrics().horizontalAdvance(QString::fromStdString(text));
    // Beyond the largest size the font is built at, the width grows with the
    // size asked for.
    if (!known && fontSize_ > font_.pointSizeF()) pixels *= fontSize_ / font_.pointSizeF();
    return static_cast<float>(pixels * scale_.width / width_);
}

float QtSurface::widestCharacter() const {
    double pixels = metrics().maxWidth();
    if (fontSize_ > font_.pointSizeF()) pixels *= fontSize_ / font_.pointSizeF();
    return static_cast<float>(pixels * scale_.width / width_);
}

void QtSurface::measureAhead(const std::vector<TextAhead>& texts) {
    endStream(false); // the threads measure only once they have painted
    ahead_.clear();
    // Few texts, or one core: measuring each when it is asked for costs no more.
    if (texts.size() < MeasuredAheadLeast || painting_.bands() <= 1) return;
    ahead_.collect(texts, font_.underline(), MaxFontSize);
    ahead_.measure(painting_, blankImage);
}

void QtSurface::beginMeasuringAhead() {
    endStream(false);
    ahead_.clear();
    // On one core the texts are measured when asked for.
    if (painting_.bands() > 1) ahead_.start(painting_, blankImage);
}

void QtSurface::measureAheadMore(const std::vector<TextAhead>& texts) {
    if (ahead_.measuring()) ahead_.collect(texts, font_.underline(), MaxFontSize);
}

void QtSurface::endMeasuringAhead() { ahead_.finish(); }

bool boxMeetsPicture(const QRectF& box, int width, int height) {
    // As QRectF::intersects tests it, without the call.
    double left = box.x(), right = box.x(), top = box.y(), bottom = box.y();
    (box.width() < 0 ? left : right) += box.width();
    (box.height() < 0 ? top : bottom) += box.height();
    return left != right && top != bottom && left < width && right > 0 && top < height && bottom > 0;
}

const QtSurface::KnownText& QtSurface::knownText(const std::string& text) {
    if (knownTexts_.empty()) knownTexts_.resize(KnownTextSlots);
    // A short hash (FNV-1a): the texts are short, and a slot shared now and
    // then costs only a conversion.
    uint64_t hash = 14695981039346656037ull;
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    KnownText& k = knownTexts_[(hash ^ (hash >> 29)) & (KnownTextSlots - 1)];
    if (k.filled && k.bytes == text) return k;
    k.bytes = text;
    k.text = QString::fromStdString(text);
    k.plain = std::all_of(k.text.begin(), k.text.end(),
                          [](QChar ch) { return ch.unicode() >= 0x20 && ch.unicode() <= 0xFF; });
    k.filled = true;
    return k;
}

bool QtSurface::drawRotatedText(const std::string& text, float x, float y, double angleDegrees, int32_t colour) {
    const double tenths = std::nearbyint(angleDegrees * 10);
    if (!(tenths >= -32768 && tenths <= 32767)) return false;
    const double px = std::nearbyint(x), py = std::nearbyint(y);
    if (!std::isfinite(px) || !std::isfinite(py)) return true;
    const int font = currentFont();
    const FontSpec& fontDesc = fonts_[static_cast<size_t>(font)];
    // A text scaled beyond the largest font reaches as many times farther.
    const double farOff = FarPixels * fontDesc.scale;
    if (std::fabs(px) > farOff || std::fabs(py) > farOff) return true;
    const KnownText& known = knownText(text);
    TextItem item{known.text, px, py, tenths / 10.0, font};
    Op op{OpKind::Text, {colour, PenStyle::Solid, 1}, static_cast<uint32_t>(pending_.texts.size())};
    // Where the text can reach: its cell, as wide as its characters can
    // reach, turned with it. Control characters (tabs) and characters that
    // other fonts may have to supply are not bounded so; such a text goes to
    // every band.
    if (known.plain) {
        const double m = fontDesc.margin;
        const QRectF cell(-m, -m, item.text.size() * fontDesc.reachX + 2 * m, fontDesc.ascent + 2 * m);
        // Level text, as most is: turning by nothing maps the cell by its
        // move alone.
        const QRectF reach = item.angle == 0 ? cell.translated(px, py)
                                             : QTransform::fromTranslate(px, py).rotate(-item.angle).mapRect(cell);
        // A text wholly off the picture is never laid out.
        if (!boxMeetsPicture(reach, width_, height_)) return true;
        if (!ledger_.admit(reach)) return true;
        op.top = reach.top();
        op.bottom = reach.bottom();
    } else {
        if (!ledger_.admit(QRectF(0, 0, width_, height_))) return true;
        op.top = -Unbounded;
        op.bottom = Unbounded;
    }
    if (fontDesc.underline || !reuseLayouts_ || fontDesc.scale != 1) ledger_.partUnsure();
    pending_.ops.push_back(op);
    pending_.texts.push_back(std::move(item));
    appended(PaintList::TextWeight);
    return true;
}

} // namespace pel
