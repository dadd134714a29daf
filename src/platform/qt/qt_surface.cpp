#include "platform/qt/qt_surface.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace pel {

QtSurface::QtSurface(int w, int h)
    : image_(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32),
      scale_{0, 0, static_cast<float>(w * 15), static_cast<float>(h * 15)} {
    image_.fill(Qt::black);
    backing_ = image_;
    font_ = QFont(QStringLiteral("MS Sans Serif"));
    font_.setPointSizeF(8.25);
    requestedFontName_ = "MS Sans Serif";
}

QColor QtSurface::toQColor(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

void QtSurface::resizePixels(int w, int h) {
    w = std::max(w, 1);
    h = std::max(h, 1);
    if (w == image_.width() && h == image_.height()) return;
    scale_.width = scale_.width * static_cast<float>(w) / static_cast<float>(image_.width());
    scale_.height = scale_.height * static_cast<float>(h) / static_cast<float>(image_.height());
    auto grow = [w, h](const QImage& old) {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::black);
        QPainter p(&img);
        p.drawImage(0, 0, old);
        return img;
    };
    image_ = grow(image_);
    backing_ = grow(backing_);
}

void QtSurface::setScaleModePixels() {
    scale_ = {0, 0, static_cast<float>(image_.width()), static_cast<float>(image_.height())};
}

QPointF QtSurface::toPixels(float x, float y) const {
    return {(static_cast<double>(x) - scale_.left) * image_.width() / scale_.width,
            (static_cast<double>(y) - scale_.top) * image_.height() / scale_.height};
}

double QtSurface::unitsToPixelsX(double d) const { return d * image_.width() / scale_.width; }
double QtSurface::unitsToPixelsY(double d) const { return d * image_.height() / scale_.height; }

QPen QtSurface::pen() const {
    QPen p(toQColor(foreColor_));
    p.setWidth(drawWidth_);
    p.setCosmetic(true);
    switch (drawStyle_) {
    case PenStyle::Solid: p.setStyle(Qt::SolidLine); break;
    case PenStyle::Dash: p.setStyle(Qt::DashLine); break;
    case PenStyle::Dot: p.setStyle(Qt::DotLine); break;
    case PenStyle::DashDot: p.setStyle(Qt::DashDotLine); break;
    case PenStyle::DashDotDot: p.setStyle(Qt::DashDotDotLine); break;
    }
    return p;
}

void QtSurface::line(float x1, float y1, float x2, float y2) {
    QPainter p(&image_);
    p.setPen(pen());
    p.drawLine(QLineF(toPixels(x1, y1), toPixels(x2, y2)));
}

void QtSurface::circle(float cx, float cy, float r) {
    QPainter p(&image_);
    p.setPen(pen());
    p.drawEllipse(toPixels(cx, cy), unitsToPixelsX(r), unitsToPixelsY(r));
}

void QtSurface::arc(float cx, float cy, float r, double startAngle, double endAngle) {
    QPainter p(&image_);
    p.setPen(pen());
    const QPointF c = toPixels(cx, cy);
    const double rx = unitsToPixelsX(r), ry = unitsToPixelsY(r);
    double sweep = endAngle - startAngle;
    if (sweep < 0) sweep += 6.2831853;
    const double toSixteenths = 16.0 * 57.29578;
    p.drawArc(QRectF(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry), static_cast<int>(std::lround(startAngle * toSixteenths)),
              static_cast<int>(std::lround(sweep * toSixteenths)));
}

void QtSurface::pset(float x, float y) {
    const QPointF pt = toPixels(x, y);
    const int px = static_cast<int>(std::floor(pt.x())), py = static_cast<int>(std::floor(pt.y()));
    if (px >= 0 && py >= 0 && px < image_.width() && py < image_.height())
        image_.setPixelColor(px, py, toQColor(foreColor_));
}

void QtSurface::cls() { image_.fill(Qt::black); }

std::string QtSurface::fontName() const { return requestedFontName_; }

void QtSurface::setFontName(const std::string& name) {
    // Ask for the face by name and let font matching fall back when it is not
    // installed; the name the program asked for is what it reads back.
    requestedFontName_ = name;
    font_.setFamily(QString::fromStdString(name));
}

void QtSurface::setFontSize(double size) {
    if (size > 0) font_.setPointSizeF(size);
}

float QtSurface::textWidth(const std::string& text) const {
    QFontMetricsF fm(font_, &image_);
    const double pixels = fm.horizontalAdvance(QString::fromStdString(text));
    return static_cast<float>(pixels * scale_.width / image_.width());
}

bool QtSurface::drawRotatedText(const std::string& text, float x, float y, double angleDegrees, int32_t colour) {
    const double tenths = std::nearbyint(angleDegrees * 10);
    if (tenths < -32768 || tenths > 32767) return false;
    QPainter p(&image_);
    p.setFont(font_);
    p.setPen(toQColor(colour));
    p.translate(std::nearbyint(x), std::nearbyint(y));
    p.rotate(-tenths / 10.0);
    QFontMetricsF fm(font_, &image_);
    p.drawText(QPointF(0, fm.ascent()), QString::fromStdString(text));
    return true;
}

void QtSurface::restoreFromBacking() { image_ = backing_; }

} // namespace pel
