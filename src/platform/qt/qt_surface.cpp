#include "platform/qt/qt_surface.h"

#include "model/angles.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>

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

} // namespace

QtSurface::QtSurface(int w, int h)
    : image_(blankImage(std::max(w, 1), std::max(h, 1))),
      scale_{0, 0, static_cast<float>(std::max(w, 1) * 15), static_cast<float>(std::max(h, 1) * 15)},
      metricsDevice_(blankImage(1, 1)) {
    backing_ = image_;
    font_ = QFont(QStringLiteral("MS Sans Serif"));
    font_.setPointSizeF(8.25);
    requestedFontName_ = "MS Sans Serif";
    updateMapping();
}

QtSurface::~QtSurface() = default;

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
    sx_ = image_.width() / static_cast<double>(scale_.width);
    sy_ = image_.height() / static_cast<double>(scale_.height);
}

void QtSurface::resizePixels(int w, int h) {
    w = std::max(w, 1);
    h = std::max(h, 1);
    if (w == image_.width() && h == image_.height()) return;
    endPainting();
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
    updateMapping();
}

// ---------------------------------------------------------------- painting

QPainter& QtSurface::painter() const {
    if (!painter_) {
        image_.bits(); // paint into a picture of our own, never one shared with the backing image
        painter_ = std::make_unique<QPainter>(&image_);
        painterPen_.reset();
        painterFontStale_ = true;
    }
    return *painter_;
}

void QtSurface::usePen(const PenKey& pen, bool solid) const {
    if (painterPen_ && *painterPen_ == pen && painterPenSolid_ == solid) return;
    QPen p(toQColor(pen.colour));
    p.setWidth(pen.width);
    p.setCosmetic(true);
    p.setStyle(solid ? Qt::SolidLine : qtStyle(pen.style));
    painter_->setPen(p);
    painterPen_ = pen;
    painterPenSolid_ = solid;
}

void QtSurface::gather(Batch kind) const {
    const PenKey pen = currentPen();
    if (batch_ != kind || !(batchPen_ == pen)) {
        flush();
        batch_ = kind;
        batchPen_ = pen;
    }
}

void QtSurface::flush() const {
    if (batch_ == Batch::None) return;
    QPainter& p = painter();
    if (batch_ == Batch::Lines && !lines_.empty()) {
        usePen(batchPen_, false);
        p.drawLines(lines_.data(), static_cast<int>(lines_.size()));
    } else if (batch_ == Batch::Points && !points_.empty()) {
        usePen(batchPen_, true);
        p.drawPoints(points_.data(), static_cast<int>(points_.size()));
    }
    lines_.clear();
    points_.clear();
    batch_ = Batch::None;
}

void QtSurface::endPainting() const {
    flush();
    painter_.reset();
}

const QImage& QtSurface::image() const {
    endPainting();
    return image_;
}

void QtSurface::line(float x1, float y1, float x2, float y2) {
    QPointF a = toPixels(x1, y1), b = toPixels(x2, y2);
    if (!finite(a) || !finite(b)) return;
    if ((far(a) || far(b)) && !clipFar(a, b)) return;
    gather(Batch::Lines);
    lines_.emplace_back(a, b);
}

void QtSurface::pset(float x, float y) {
    const QPointF p = toPixels(x, y);
    if (!finite(p) || far(p)) return;
    gather(Batch::Points);
    points_.emplace_back(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())));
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
    flush();
    QPainter& p = painter();
    usePen(currentPen(), false);
    if (radius > FarPixels / 8) {
        // A circle so large that only a nearly straight piece of it can show:
        // chords shorter than a pixel's deviation, cut back like long lines.
        const int n = 65536;
        QPointF prev(c.x() + radius * std::cos(start), c.y() - radius * std::sin(start));
        std::vector<QLineF> chords;
        for (int i = 1; i <= n; ++i) {
            const double t = start + sweep * i / n;
            QPointF a = prev, b(c.x() + radius * std::cos(t), c.y() - radius * std::sin(t));
            prev = b;
            if ((far(a) || far(b)) && !clipFar(a, b)) continue;
            chords.emplace_back(a, b);
        }
        p.drawLines(chords.data(), static_cast<int>(chords.size()));
        return;
    }
    const QRectF box(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius);
    if (sweep == TwoPi) {
        p.drawEllipse(box);
        return;
    }
    QPainterPath path;
    path.arcMoveTo(box, start * DegreesPerRadian);
    path.arcTo(box, start * DegreesPerRadian, sweep * DegreesPerRadian);
    p.drawPath(path);
}

void QtSurface::cls() {
    endPainting();
    if (!image_.isDetached()) image_ = blankImage(image_.width(), image_.height());
    else image_.fill(Qt::black);
}

void QtSurface::copyToBacking() {
    endPainting();
    backing_ = image_;
}

void QtSurface::restoreFromBacking() {
    endPainting();
    image_ = backing_;
}

// ---------------------------------------------------------------- text

void QtSurface::setFontName(const std::string& name) {
    // Ask for the face by name and let font matching fall back when it is not
    // installed; the name the program asked for is what it reads back.
    if (name == requestedFontName_) return;
    requestedFontName_ = name;
    font_.setFamily(QString::fromStdString(name));
    metrics_.reset();
    painterFontStale_ = true;
}

void QtSurface::setFontSize(double size) {
    if (!(std::isfinite(size) && size > 0 && size <= MaxFontSize)) return;
    if (size == font_.pointSizeF()) return;
    font_.setPointSizeF(size);
    metrics_.reset();
    painterFontStale_ = true;
}

void QtSurface::setFontUnderline(bool on) {
    if (on == font_.underline()) return;
    font_.setUnderline(on);
    metrics_.reset();
    painterFontStale_ = true;
}

const QFontMetricsF& QtSurface::metrics() const {
    if (!metrics_) {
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

float QtSurface::textWidth(const std::string& text) const {
    const double pixels = metrics().horizontalAdvance(QString::fromStdString(text));
    return static_cast<float>(pixels * scale_.width / image_.width());
}

bool QtSurface::drawRotatedText(const std::string& text, float x, float y, double angleDegrees, int32_t colour) {
    const double tenths = std::nearbyint(angleDegrees * 10);
    if (!(tenths >= -32768 && tenths <= 32767)) return false;
    const double px = std::nearbyint(x), py = std::nearbyint(y);
    if (!std::isfinite(px) || !std::isfinite(py) || std::fabs(px) > FarPixels || std::fabs(py) > FarPixels)
        return true;
    flush();
    QPainter& p = painter();
    if (painterFontStale_) {
        p.setFont(font_);
        painterFontStale_ = false;
    }
    usePen({colour, PenStyle::Solid, 1}, true);
    // The string's reference point is the top-left corner of its first
    // character cell: the baseline lies one ascent below it.
    const double ascent = metrics().ascent();
    const QString s = QString::fromStdString(text);
    if (tenths == 0) {
        p.drawText(QPointF(px, py + ascent), s);
        return true;
    }
    p.setTransform(QTransform::fromTranslate(px, py).rotate(-tenths / 10.0));
    p.drawText(QPointF(0, ascent), s);
    p.resetTransform();
    return true;
}

} // namespace pel
