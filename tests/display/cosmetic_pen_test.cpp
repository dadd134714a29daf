// Lines and points the surface draws without QPainter must be exactly the
// pixels QPainter draws with the same one-pixel cosmetic pen: ends on and
// off the pixel grid, lines reaching far beyond the picture, ends equal or
// all but equal, every dash style stepped either way, and a band's clip.
#include "platform/qt/cosmetic_pen.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

using namespace pel;

namespace {

constexpr int Width = 203, Height = 131;

QImage blank() {
    QImage img(Width, Height, QImage::Format_RGB32);
    img.fill(Qt::black);
    return img;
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
               int bottom) {
    Drawn d{blank(), blank()};
    {
        QPainter p(&d.painted);
        p.setClipRect(QRect(0, top, Width, bottom - top));
        p.setPen(pen);
        p.drawLines(lines.data(), static_cast<int>(lines.size()));
        p.drawPoints(points.data(), static_cast<int>(points.size()));
    }
    const CosmeticPen own(pen);
    const CosmeticPen::Target t{reinterpret_cast<uint32_t*>(d.own.bits()), d.own.bytesPerLine() / 4, Width, Height,
                                top, bottom};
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
                ADD_FAILURE() << "style " << pen.style() << ": the line " << describe(l) << " differs";
        }
        for (const QPoint& q : points) {
            const Drawn one = drawBoth({}, {q}, pen, 0, Height);
            if (one.painted != one.own) ADD_FAILURE() << "the point " << q.x() << ", " << q.y() << " differs";
        }
        ADD_FAILURE() << "picture " << picture << " differs";
    }
}
