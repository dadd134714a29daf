// Lines, points, circles and arcs the surface draws without QPainter must be
// exactly the pixels QPainter draws with the same one-pixel cosmetic pen:
// ends on and off the pixel grid, lines reaching far beyond the picture,
// ends equal or all but equal, every dash style stepped either way, curves
// joined segment to segment, and a band's clip; in small pictures and at
// the program's full size.
//
// The rules follow the raster engine of Qt 6.4.2, the version the set-up
// installs; every failure names the Qt it ran against.
#include "platform/qt/cosmetic_pen.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

using namespace pel;

namespace {

constexpr int Width = 203, Height = 131;
constexpr const char* MatchedQt = "6.4.2";

std::string qtNamed() { return std::string(" (the rules follow Qt ") + MatchedQt + "; this is Qt " + qVersion() + ")"; }

QImage blank(QSize size = QSize(Width, Height)) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::black);
    return img;
}

// The pixels of `img` within `clip`, for the surface's own drawing.
CosmeticPen::Target pixelsIn(QImage& img, const QRect& clip) {
    return {reinterpret_cast<uint32_t*>(img.bits()), img.bytesPerLine() / 4, img.width(), img.height(), clip.top(),
            clip.bottom() + 1, clip.left(), clip.right() + 1};
}

QPen cosmetic(const QColor& c, Qt::PenStyle style) {
    QPen pen(c);
    pen.setWidth(1);
    pen.setCosmetic(true);
    pen.setStyle(style);
    return pen;
}

struct Drawn {
    QImage painted, own;
};

Drawn drawBoth(const std::vector<QLineF>& lines, const std::vector<QPoint>& points, const QPen& pen, int top,
               int bottom, QSize size = QSize(Width, Height), QRect clip = QRect()) {
    Drawn d{blank(size), blank(size)};
    if (clip.isNull()) clip = QRect(0, top, size.width(), bottom - top);
    {
        QPainter p(&d.painted);
        p.setClipRect(clip);
        p.setPen(pen);
        p.drawLines(lines.data(), static_cast<int>(lines.size()));
        p.drawPoints(points.data(), static_cast<int>(points.size()));
    }
    const CosmeticPen own(pen);
    const CosmeticPen::Target t = pixelsIn(d.own, clip);
    own.lines(t, lines.data(), static_cast<int>(lines.size()));
    own.points(t, points.data(), static_cast<int>(points.size()));
    return d;
}

std::string describe(const QLineF& l) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "(%.17g, %.17g) to (%.17g, %.17g)", l.x1(), l.y1(), l.x2(), l.y2());
    return buf;
}

} // namespace

TEST(CosmeticPen, SuitsOnlyOpaqueOnePixelCosmeticPens) {
    EXPECT_TRUE(CosmeticPen::suits(cosmetic(Qt::red, Qt::SolidLine)));
    EXPECT_TRUE(CosmeticPen::suits(cosmetic(Qt::red, Qt::DashDotDotLine)));
    QPen wide = cosmetic(Qt::red, Qt::SolidLine);
    wide.setWidth(2);
    QPen flat = cosmetic(Qt::red, Qt::SolidLine);
    flat.setCapStyle(Qt::FlatCap);
    QPen custom = cosmetic(Qt::red, Qt::CustomDashLine);
    custom.setDashPattern({3, 1});
    QPen pale = cosmetic(QColor(255, 0, 0, 128), Qt::SolidLine);
    QPen scaled = cosmetic(Qt::red, Qt::SolidLine);
    scaled.setCosmetic(false);
    for (const QPen& pen : {wide, flat, custom, pale, scaled, QPen(Qt::NoPen)}) EXPECT_FALSE(CosmeticPen::suits(pen));
}

// Random lines of every kind in every style, each picture also in a band of
// rows, against QPainter; the first line at fault is named.
TEST(CosmeticPen, DrawsEveryPixelQPainterDraws) {
    std::mt19937 rng(2026);
    auto uni = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    enum Grid { Free, Halves, Sixtyfourths, Whole, Far };
    auto coordinate = [&](Grid grid, double size) {
        if (grid == Far) return uni(-1.0e6, 1.0e6);
        const double v = uni(-20, size + 20);
        switch (grid) {
        case Halves: return std::round(v * 2) / 2;
        case Sixtyfourths: return std::round(v * 64) / 64;
        case Whole: return std::round(v);
        default: return v;
        }
    };
    const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine};
    int faults = 0;
    for (int picture = 0; picture < 1500 && faults == 0; ++picture) {
        const Grid grid = static_cast<Grid>(picture % 5);
        const QPen pen = cosmetic(QColor(static_cast<int>(rng() % 256), static_cast<int>(rng() % 256),
                                         static_cast<int>(rng() % 256)),
                                  styles[picture / 5 % 5]);
        std::vector<QLineF> lines;
        for (int i = 0; i < 40; ++i) {
            const double x = coordinate(grid, Width), y = coordinate(grid, Height);
            switch (i % 6) {
            case 0: // a chord of a curve: a few pixels long
                lines.emplace_back(x, y, x + uni(-5, 5), y + uni(-5, 5));
                break;
            case 1: // level or plumb
                lines.emplace_back(x, y, i % 4 ? x : coordinate(grid, Width), i % 4 ? coordinate(grid, Height) : y);
                break;
            case 2: // one point, or two all but one
                lines.emplace_back(x, y, i % 4 ? x : x + 1e-13, y);
                break;
            case 3: // from inside far beyond the picture
                lines.emplace_back(uni(0, Width), uni(0, Height), uni(-1.0e6, 1.0e6), uni(-1.0e6, 1.0e6));
                break;
            default: lines.emplace_back(x, y, coordinate(grid, Width), coordinate(grid, Height));
            }
        }
        std::vector<QPoint> points;
        for (int i = 0; i < 8; ++i)
            points.emplace_back(static_cast<int>(uni(-3, Width + 3)), static_cast<int>(uni(-3, Height + 3)));
        const int top = picture % 2 ? static_cast<int>(rng() % Height) : 0;
        const int bottom = picture % 2 ? top + 1 + static_cast<int>(rng() % (Height - top)) : Height;
        const Drawn all = drawBoth(lines, points, pen, top, bottom);
        if (all.painted == all.own) continue;
        ++faults;
        for (const QLineF& l : lines) {
            const Drawn one = drawBoth({l}, {}, pen, 0, Height);
            if (one.painted != one.own)
                ADD_FAILURE() << "style " << pen.style() << ": the line " << describe(l) << " differs" << qtNamed();
        }
        for (const QPoint& q : points) {
            const Drawn one = drawBoth({}, {q}, pen, 0, Height);
            if (one.painted != one.own) ADD_FAILURE() << "the point " << q.x() << ", " << q.y() << " differs";
        }
        ADD_FAILURE() << "picture " << picture << " differs" << qtNamed();
    }
}

namespace {

// A circle as QPainter draws it, or an arc as the surface hands it over: a
// path from the start of the arc along it.
struct Curve {
    QRectF box;
    double start = 0, sweep = 360;
    bool circle = true;

    QPainterPath path() const {
        QPainterPath p;
        if (circle) {
            p.addEllipse(box);
        } else {
            p.arcMoveTo(box, start);
            p.arcTo(box, start, sweep);
        }
        return p;
    }
    std::string describe() const {
        char buf[200];
        std::snprintf(buf, sizeof buf, "%s box (%.17g, %.17g, %.17g, %.17g) from %.17g through %.17g",
                      circle ? "circle" : "arc", box.x(), box.y(), box.width(), box.height(), start, sweep);
        return buf;
    }
};

Drawn strokeBoth(const std::vector<Curve>& curves, const QPen& pen, int top, int bottom,
                 QSize size = QSize(Width, Height), QRect clip = QRect()) {
    Drawn d{blank(size), blank(size)};
    if (clip.isNull()) clip = QRect(0, top, size.width(), bottom - top);
    {
        QPainter p(&d.painted);
        p.setClipRect(clip);
        p.setPen(pen);
        for (const Curve& c : curves) {
            if (c.circle) p.drawEllipse(c.box);
            else p.drawPath(c.path());
        }
    }
    const CosmeticPen own(pen);
    const CosmeticPen::Target t = pixelsIn(d.own, clip);
    for (const Curve& c : curves) EXPECT_TRUE(own.path(t, c.path())) << c.describe();
    return d;
}

} // namespace

// Random circles and arcs, small and large, near and reaching far beyond
// the picture, in every style, each picture also in a band of rows, against
// QPainter; the first curve at fault is named. Circles on whole pixels in a
// solid pen are left out: the painter draws those by another route, and the
// surface leaves them to it.
TEST(CosmeticPen, StrokesCirclesAndArcsAsQPainterDoes) {
    std::mt19937 rng(1215);
    auto uni = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine};
    int faults = 0;
    for (int picture = 0; picture < 4000 && faults == 0; ++picture) {
        const QPen pen = cosmetic(QColor(static_cast<int>(rng() % 256), static_cast<int>(rng() % 256),
                                         static_cast<int>(rng() % 256)),
                                  styles[picture % 5]);
        std::vector<Curve> curves;
        for (int i = 0; i < 12; ++i) {
            double r = i % 4 == 0 ? uni(1, 6) : i % 4 == 3 ? uni(100, 20000) : uni(3, 120);
            double cx = uni(-40, Width + 40), cy = uni(-40, Height + 40);
            if (picture % 7 == 1) { // on halves and 64ths of a pixel
                r = std::round(r * 2) / 2;
                cx = std::round(cx * 64) / 64;
                cy = std::round(cy * 64) / 64;
            }
            Curve c{QRectF(cx - r, cy - r, 2 * r, 2 * r)};
            if (i % 3) {
                c.circle = false;
                c.start = i % 5 == 0 ? 90.0 * (rng() % 4) : uni(0, 360);
                c.sweep = i % 7 == 0 ? uni(0.001, 2) : uni(0, 360);
            } else if (pen.style() == Qt::SolidLine && c.box.x() == std::round(c.box.x()) &&
                       c.box.y() == std::round(c.box.y()) && c.box.width() == std::round(c.box.width())) {
                continue;
            }
            curves.push_back(c);
        }
        const int top = picture % 2 ? static_cast<int>(rng() % Height) : 0;
        const int bottom = picture % 2 ? top + 1 + static_cast<int>(rng() % (Height - top)) : Height;
        const Drawn all = strokeBoth(curves, pen, top, bottom);
        if (all.painted == all.own) continue;
        ++faults;
        for (const Curve& c : curves) {
            const Drawn one = strokeBoth({c}, pen, 0, Height);
            if (one.painted != one.own)
                ADD_FAILURE() << "style " << pen.style() << ": the " << c.describe() << " differs" << qtNamed();
        }
        ADD_FAILURE() << "picture " << picture << " differs" << qtNamed();
    }
}

// At the drawing area's full size: long lines right across it and beyond,
// circles and arcs of radii up to 3,000 pixels, in every style, each picture
// whole or within a random box of rows and columns, as a band or a repaint
// of part of the picture clips it.
TEST(CosmeticPen, DrawsAsQPainterDoesAtTheFullSize) {
    const QSize size(1920, 1080);
    std::mt19937 rng(1080);
    auto uni = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine};
    for (int picture = 0; picture < 40; ++picture) {
        SCOPED_TRACE(::testing::Message() << "picture " << picture << qtNamed());
        const QPen pen = cosmetic(QColor(static_cast<int>(rng() % 256), static_cast<int>(rng() % 256),
                                         static_cast<int>(rng() % 256)),
                                  styles[picture % 5]);
        QRect clip(QPoint(0, 0), size);
        if (picture % 2) {
            const int left = static_cast<int>(rng() % 1900), top = static_cast<int>(rng() % 1060);
            clip = QRect(left, top, 1 + static_cast<int>(rng() % (1920 - left)), 1 + static_cast<int>(rng() % (1080 - top)));
        }
        std::vector<QLineF> lines;
        for (int i = 0; i < 60; ++i) {
            const double x = uni(-100, 2020), y = uni(-100, 1180);
            lines.emplace_back(x, y, i % 3 ? uni(-100, 2020) : x + uni(-8, 8), i % 3 ? uni(-100, 1180) : y + uni(-8, 8));
        }
        std::vector<QPoint> points;
        for (int i = 0; i < 20; ++i) points.emplace_back(static_cast<int>(uni(-3, 1923)), static_cast<int>(uni(-3, 1083)));
        const Drawn straight = drawBoth(lines, points, pen, 0, 0, size, clip);
        EXPECT_TRUE(straight.painted == straight.own) << "lines and points";

        std::vector<Curve> curves;
        for (int i = 0; i < 16; ++i) {
            const double r = i % 4 == 0 ? uni(1000, 3000) : uni(2, 900);
            const double cx = uni(-400, 2320), cy = uni(-400, 1480);
            Curve c{QRectF(cx - r, cy - r, 2 * r, 2 * r)};
            if (i % 2) {
                c.circle = false;
                c.start = uni(0, 360);
                c.sweep = uni(0.01, 360);
            }
            curves.push_back(c);
        }
        const Drawn curved = strokeBoth(curves, pen, 0, 0, size, clip);
        if (curved.painted == curved.own) continue;
        for (const Curve& c : curves) {
            const Drawn one = strokeBoth({c}, pen, 0, 0, size, clip);
            if (one.painted != one.own) ADD_FAILURE() << "the " << c.describe() << " differs";
        }
    }
}
