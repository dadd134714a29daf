// One-pixel lines and points drawn straight into a 32-bit picture, pixel for
// pixel as QPainter's raster engine draws them with a cosmetic pen one pixel
// wide: its fixed-point stepping, its half-pixel caps, its rough clipping to
// a pixel beyond the picture, and its dash pattern started afresh on every
// line; and the circles and arcs its stroker draws as paths of curves.
// QPainter pays for each line a transform, a stroker and a flush of its
// spans; for the short chords curves are drawn with, that costs several
// times the pixels themselves.
//
// Threads: a pen is made and used by one band's painter; it writes only the
// rows of the target it is given, so bands share a picture without locks.
#pragma once

#include <QLineF>
#include <QPainterPath>
#include <QPen>
#include <QPoint>

#include <climits>
#include <cstdint>
#include <vector>

namespace pel {

class CosmeticPen {
public:
    // A picture's pixels, of which rows [top, bottom) and columns
    // [left, right) may be written.
    struct Target {
        uint32_t* bits = nullptr;
        qsizetype stride = 0; // pixels from one row to the next
        int width = 0, height = 0;
        int top = 0, bottom = 0;
        int left = 0, right = INT_MAX;
    };

    // Whether this pen's pixels are drawn here: one pixel wide, cosmetic,
    // opaque, solid or in one of Qt's dash styles.
    static bool suits(const QPen& pen);
    explicit CosmeticPen(const QPen& pen);

    void lines(const Target& t, const QLineF* lines, int count) const;
    void points(const Target& t, const QPoint* points, int count) const;
    // A path of one move followed by lines and cubic curves, stroked as
    // QPainter strokes it: the curves halved into segments, the segments
    // joined pixel to pixel, one dash pattern running along all of them.
    // False, and nothing drawn, for a path of any other form.
    bool path(const Target& t, const QPainterPath& path) const;

private:
    struct Pixel {
        int x, y;
    };
    // How the last segment of a stroke ended, for the next to join it.
    struct Stroke {
        Pixel last{INT_MIN, INT_MIN};
        int dir = 0;
        bool axisAligned = false;
        int patternOffset = 0; // 64ths of a pixel into the dash pattern
    };

    void line(const Target& t, double x1, double y1, double x2, double y2) const;
    void pixel(const Target& t, int x, int y) const {
        if (x >= t.left && x < t.right && x < t.width && y >= t.top && y < t.bottom) t.bits[y * t.stride + x] = colour_;
    }
    static bool clip(const Target& t, Stroke& s, double& x1, double& y1, double& x2, double& y2);
    void segment(const Target& t, Stroke& s, double x1, double y1, double x2, double y2, int caps) const;
    template <bool Vertical> void step(const Target& t, Stroke& s, int u1, int u2, int v1, int v2, int caps) const;
    template <bool Vertical> void lone(const Target& t, int u1, int u2, int v1, int v2) const;
    template <bool Vertical, bool Inside>
    void walk(const Target& t, int m, int ms, int v, int inc, bool swapped, int offset) const;
    static void closeOn(const Target& t, Stroke& s, double x1, double y1, double x2, double y2);
    void cubic(const Target& t, Stroke& s, const QPointF& p1, const QPointF& p2, const QPointF& p3, const QPointF& p4,
               int caps) const;
    struct PathPoint {
        double x, y;
    };
    static void splitCubic(PathPoint* points);
    void subdivide(const Target& t, Stroke& s, PathPoint* points, int level, int caps) const;

    uint32_t colour_;
    // The dash pattern's ends in 64ths of a pixel, forwards and backwards;
    // empty for a solid pen.
    std::vector<int> dashEnds_, reversedEnds_;
    int patternLength_ = 0;
};

} // namespace pel
