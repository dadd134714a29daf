// Lines, points, circles and arcs the surface draws without QPainter must be
// exactly the pixels QPainter draws with the same one-pixel cosmetic pen:
// ends on and off the pixel grid, lines reaching far beyond the picture,
// ends equal or all but equal, every dash style stepped either way, curves
// joined segment to segment, and a band's clip; in small pictures and at
// the program's full size.
//
// The rules follow the raster engine of Qt 6.4.2, the version the set-up
// installs; every failure names the Qt it ran against.
#include "qt/cosmetic_pen.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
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
    return {reinterpret_cast<uint32_t*>(img.bits()),
            img.bytesPerLine() / 4,
            img.width(),
            img.height(),
            clip.top(),
            clip.bottom() + 1,
            clip.left(),
            clip.right() + 1};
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
    QImage viaPath; // curves: the same curves stroked as QPainterPaths
};

Drawn drawBoth(const std::vector<QLineF>& lines, const std::vector<QPoint>& points, const QPen& pen, int top,
               int bottom, QSize size = QSize(Width, Height), QRect clip = QRect()) {
    Drawn d{blank(size), blank(size), QImage()};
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
        const QPen pen = cosmetic(
            QColor(static_cast<int>(rng() % 256), static_cast<int>(rng() % 256), static_cast<int>(rng() % 256)),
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

// A circle or an arc, as QPainter draws it and as the surface hands it over.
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
    // A circle by drawEllipse, an arc on sixteenths of a degree by drawArc,
    // any other arc by its path.
    void paint(QPainter& p) const {
        const double a = start * 16, b = sweep * 16;
        if (circle) p.drawEllipse(box);
        else if (a == std::round(a) && b == std::round(b) && std::fabs(a) < 1e8 && std::fabs(b) < 1e8)
            p.drawArc(box, static_cast<int>(a), static_cast<int>(b));
        else p.drawPath(path());
    }
    bool stroke(const CosmeticPen& own, const CosmeticPen::Target& t) const {
        return circle ? own.ellipse(t, box) : own.arc(t, box, start, sweep);
    }
    std::string describe() const {
        char buf[200];
        std::snprintf(buf, sizeof buf, "%s box (%.17g, %.17g, %.17g, %.17g) from %.17g through %.17g",
                      circle ? "circle" : "arc", box.x(), box.y(), box.width(), box.height(), start, sweep);
        return buf;
    }
};

// The curves by QPainter, by the surface's own route, and by the surface
// stroking the paths QPainterPath makes of them.
Drawn strokeBoth(const std::vector<Curve>& curves, const QPen& pen, int top, int bottom,
                 QSize size = QSize(Width, Height), QRect clip = QRect()) {
    Drawn d{blank(size), blank(size), blank(size)};
    if (clip.isNull()) clip = QRect(0, top, size.width(), bottom - top);
    {
        QPainter p(&d.painted);
        p.setClipRect(clip);
        p.setPen(pen);
        for (const Curve& c : curves) c.paint(p);
    }
    const CosmeticPen own(pen);
    const CosmeticPen::Target t = pixelsIn(d.own, clip), viaPath = pixelsIn(d.viaPath, clip);
    for (const Curve& c : curves) {
        EXPECT_TRUE(c.stroke(own, t)) << c.describe();
        EXPECT_TRUE(own.path(viaPath, c.path())) << c.describe();
    }
    return d;
}

// The curves at fault in a picture that differs, each drawn alone.
void nameFaults(const std::vector<Curve>& curves, const QPen& pen, QSize size, QRect clip) {
    for (const Curve& c : curves) {
        const Drawn one = strokeBoth({c}, pen, 0, size.height(), size, clip);
        if (one.painted != one.own)
            ADD_FAILURE() << "style " << pen.style() << ": the " << c.describe() << " differs from QPainter"
                          << qtNamed();
        if (one.own != one.viaPath)
            ADD_FAILURE() << "style " << pen.style() << ": the " << c.describe() << " differs from its path"
                          << qtNamed();
    }
}

} // namespace

// Random circles and arcs, small and large, near and reaching far beyond
// the picture, in every style, each picture also in a band of rows, against
// QPainter and against the same curves stroked as paths; the first curve at
// fault is named. Among them: arcs below a pixel and of huge radii, sweeps
// all but nothing and all but a full turn, starts on multiples of 90 and
// arcs on sixteenths of a degree (drawn by drawArc), boxes on 64ths of a
// pixel. Circles on whole pixels in a solid pen are left out: the painter
// draws those by another route, and the surface leaves them to it; so are
// circles below a pixel, for the same reason.
TEST(CosmeticPen, StrokesCirclesAndArcsAsQPainterDoes) {
    std::mt19937 rng(1215);
    auto uni = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine};
    int faults = 0;
    for (int picture = 0; picture < 4000 && faults == 0; ++picture) {
        const QPen pen = cosmetic(
            QColor(static_cast<int>(rng() % 256), static_cast<int>(rng() % 256), static_cast<int>(rng() % 256)),
            styles[picture % 5]);
        std::vector<Curve> curves;
        for (int i = 0; i < 12; ++i) {
            const int size = (i + picture) % 6;
            double r = size == 0   ? uni(1, 6)
                       : size == 1 ? uni(0.001, 1)
                       : size == 2 ? uni(100, 20000)
                       : size == 3 ? uni(1e5, 1e6)
                                   : uni(3, 120);
            double cx = uni(-40, Width + 40), cy = uni(-40, Height + 40);
            if (picture % 7 == 1 || picture % 7 == 2) { // on halves or on 64ths of a pixel
                r = picture % 7 == 1 ? std::round(r * 2) / 2 : std::max(1.0, std::round(r * 64)) / 64;
                cx = std::round(cx * 64) / 64;
                cy = std::round(cy * 64) / 64;
            }
            Curve c{QRectF(cx - r, cy - r, 2 * r, 2 * r)};
            if (i % 3 || r < 1) {
                c.circle = false;
                c.start = i % 5 == 0 ? 90.0 * (rng() % 4) : uni(0, 360);
                switch (rng() % 12) {
                case 0: c.sweep = uni(0.001, 2); break;
                case 1: c.sweep = uni(0, 1e-6); break;
                case 2: c.sweep = 360 - uni(0, 1e-6); break;
                case 3: c.sweep = 90.0 * (1 + rng() % 4); break;
                case 4: c.sweep = -uni(0, 360); break;
                default: c.sweep = uni(0, 360);
                }
                if (picture % 3 == 0) { // on sixteenths of a degree
                    c.start = std::round(c.start * 16) / 16;
                    c.sweep = std::round(c.sweep * 16) / 16;
                }
            } else if (pen.style() == Qt::SolidLine && c.box.x() == std::round(c.box.x()) &&
                       c.box.y() == std::round(c.box.y()) && c.box.width() == std::round(c.box.width())) {
                continue;
            }
            curves.push_back(c);
        }
        const int top = picture % 2 ? static_cast<int>(rng() % Height) : 0;
        const int bottom = picture % 2 ? top + 1 + static_cast<int>(rng() % (Height - top)) : Height;
        const Drawn all = strokeBoth(curves, pen, top, bottom);
        if (all.painted == all.own && all.own == all.viaPath) continue;
        ++faults;
        nameFaults(curves, pen, QSize(Width, Height), QRect(0, 0, Width, Height));
        ADD_FAILURE() << "picture " << picture << " differs" << qtNamed();
    }
}

// Where QPainterPath's own rules change the curves: a curve that ends where
// the path stands is left out (fuzzily, so at a small radius far from the
// origin some or all of a circle's curves go), a line joins the arc's start
// when the arc's first curve starts elsewhere, an empty sweep draws no curve,
// a sweep beyond a turn is cut to one, a null box draws nothing, and what
// the route does not take on (not finite, absurdly large) it leaves to the
// path. Each case alone, against the same curve stroked as a path, and an
// arc against QPainter too.
TEST(CosmeticPen, KeepsThePathsRulesForDegenerateCurves) {
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        Curve curve;
        bool taken = true;
    };
    const Case cases[] = {
        {"a circle far smaller than its distance from the origin", {QRectF(150.25, 60.5, 1e-13, 1e-13)}},
        {"a circle whose curves are only partly empty", {QRectF(150.25, 60.5, 2e-10, 2e-10)}},
        {"a circle of no width", {QRectF(100.5, 10.25, 0, 80)}},
        {"a circle of no height", {QRectF(10.5, 40.75, 120.25, 0)}},
        {"a circle with a null box", {QRectF(10.5, 40.75, 0, 0)}},
        {"an arc far smaller than its distance from the origin", {QRectF(150.25, 60.5, 1e-13, 1e-13), 30, 200, false}},
        {"an empty arc joined to its start by a line", {QRectF(100.5, 13.1, 0, 1e6), 90, 0, false}},
        {"an empty arc from a negative start joined to it by a line",
         {QRectF(100.5, 13.1, 0.001, 1e6), -270, 0, false}},
        {"an arc of no width", {QRectF(100.5, 10.25, 0, 80), 45, 200, false}},
        {"an arc sweeping all but nothing", {QRectF(20.5, 10.25, 90, 80), 33, 1e-13, false}},
        {"an arc from all but a quarter", {QRectF(20.5, 10.25, 90, 80), 90 - 1e-13, 100, false}},
        {"an arc to all but a quarter", {QRectF(20.5, 10.25, 90, 80), 10, 80 - 1e-13, false}},
        {"an arc sweeping beyond a turn", {QRectF(20.5, 10.25, 90, 80), 33, 400, false}},
        {"an arc sweeping beyond a turn backwards", {QRectF(20.5, 10.25, 90, 80), 33, -400, false}},
        {"a whole turn from 0", {QRectF(20.5, 10.25, 90, 80), 0, 360, false}},
        {"a whole turn backwards from 0", {QRectF(20.5, 10.25, 90, 80), 0, -360, false}},
        {"a whole turn from a quarter", {QRectF(20.5, 10.25, 90, 80), 270, 360, false}},
        {"an arc with a null box", {QRectF(20.5, 10.25, 0, 0), 10, 100, false}},
        {"a circle in a box not finite", {QRectF(inf, 10, 20, 20)}, false},
        {"a circle in a box not a number", {QRectF(10, 10, nan, 20)}, false},
        {"an arc from an angle not a number", {QRectF(20.5, 10.25, 90, 80), nan, 100, false}, false},
        {"an arc of a sweep not finite", {QRectF(20.5, 10.25, 90, 80), 10, inf, false}, false},
        {"an arc of an absurd sweep", {QRectF(20.5, 10.25, 90, 80), 10, 1e200, false}, false},
    };
    const QPen pen = cosmetic(Qt::yellow, Qt::DashDotLine);
    const CosmeticPen own(pen);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ": " + c.curve.describe() + qtNamed());
        QImage mine = blank(), viaPath = blank(), painted = blank();
        const QRect all(0, 0, Width, Height);
        EXPECT_EQ(c.curve.stroke(own, pixelsIn(mine, all)), c.taken);
        if (!c.taken) {
            EXPECT_TRUE(mine == blank()) << "drawn though not taken";
            continue;
        }
        EXPECT_TRUE(own.path(pixelsIn(viaPath, all), c.curve.path()));
        EXPECT_TRUE(mine == viaPath) << "differs from its path";
        if (c.curve.circle) continue; // the painter's own rounding decides circles it draws
        QPainter p(&painted);
        p.setPen(pen);
        p.drawPath(c.curve.path());
        p.end();
        EXPECT_TRUE(mine == painted) << "differs from QPainter";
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
        const QPen pen = cosmetic(
            QColor(static_cast<int>(rng() % 256), static_cast<int>(rng() % 256), static_cast<int>(rng() % 256)),
            styles[picture % 5]);
        QRect clip(QPoint(0, 0), size);
        if (picture % 2) {
            const int left = static_cast<int>(rng() % 1900), top = static_cast<int>(rng() % 1060);
            clip = QRect(left, top, 1 + static_cast<int>(rng() % (1920 - left)),
                         1 + static_cast<int>(rng() % (1080 - top)));
        }
        std::vector<QLineF> lines;
        for (int i = 0; i < 60; ++i) {
            const double x = uni(-100, 2020), y = uni(-100, 1180);
            lines.emplace_back(x, y, i % 3 ? uni(-100, 2020) : x + uni(-8, 8),
                               i % 3 ? uni(-100, 1180) : y + uni(-8, 8));
        }
        std::vector<QPoint> points;
        for (int i = 0; i < 20; ++i)
            points.emplace_back(static_cast<int>(uni(-3, 1923)), static_cast<int>(uni(-3, 1083)));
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
        if (curved.painted == curved.own && curved.own == curved.viaPath) continue;
        nameFaults(curves, pen, size, clip);
    }
}

// Where the segments of a path turn from level to plumb or back, the pixel
// the turn would leave out between two segments that meet corner to corner
// is put in only when both of them run within a quarter pixel of their
// axis: a slanted segment before or after the turn leaves it out. Corners
// in every quarter of a pixel, turning every way, each path alone against
// QPainter.
TEST(CosmeticPen, JoinsAPathsSegmentsAtATurnAsQPainterDoes) {
    const QPen pen = cosmetic(Qt::green, Qt::SolidLine);
    const CosmeticPen own(pen);
    const QRect all(0, 0, Width, Height);
    struct Leg {
        const char* what;
        double before, after; // across each segment's axis over its length, in pixels
    };
    const Leg legs[] = {{"both on their axes", 0, 0},
                        {"both all but on their axes", 3, -2},
                        {"slanted, then on its axis", 30, 0},
                        {"on its axis, then slanted", 0, 30}};
    const int turns[][4] = {{1, 0, 0, 1}, {1, 0, 0, -1}, {-1, 0, 0, 1}, {-1, 0, 0, -1},
                            {0, 1, 1, 0}, {0, 1, -1, 0}, {0, -1, 1, 0}, {0, -1, -1, 0}};
    for (const Leg& leg : legs)
        for (const auto& turn : turns)
            for (double fx : {0.1, 0.3, 0.45, 0.6, 0.85})
                for (double fy : {0.15, 0.35, 0.55, 0.7, 0.9}) {
                    const QPointF corner(100 + fx, 65 + fy);
                    // Each segment 40 pixels along its axis, `before` and
                    // `after` across it.
                    const QPointF in(turn[0] * 40 + turn[1] * leg.before, turn[1] * 40 + turn[0] * leg.before);
                    const QPointF out(turn[2] * 40 + turn[3] * leg.after, turn[3] * 40 + turn[2] * leg.after);
                    QPainterPath path(corner - in);
                    path.lineTo(corner);
                    path.lineTo(corner + out);
                    QImage mine = blank(), painted = blank();
                    ASSERT_TRUE(own.path(pixelsIn(mine, all), path));
                    QPainter p(&painted);
                    p.setPen(pen);
                    p.drawPath(path);
                    p.end();
                    EXPECT_TRUE(mine == painted)
                        << leg.what << ", turning (" << turn[0] << ", " << turn[1] << ") to (" << turn[2] << ", "
                        << turn[3] << ") at " << corner.x() << ", " << corner.y() << qtNamed();
                }
}
