// One-pixel lines and points drawn straight into a 32-bit picture, pixel for
// pixel as QPainter's raster engine draws them with a cosmetic pen one pixel
// wide: its fixed-point stepping, its half-pixel caps, its rough clipping to
// a pixel beyond the picture, and its dash pattern started afresh on every
// line; and the circles and arcs its stroker draws as paths of curves.
// QPainter pays for each line a transform, a stroker and a flush of its
// spans; for the short chords curves are drawn with, that costs several
// times the pixels themselves. A circle or an arc is drawn from the control
// points of its curves, worked out as QPainterPath works them out, without
// building the path.
//
// Threads: a pen is made and used by one band's painter; it writes only the
// rows of the target it is given, so bands share a picture without locks.
#pragma once

#include <QLineF>
#include <QPainterPath>
#include <QPen>
#include <QPoint>
#include <QRectF>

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
    // The circle or ellipse within `box`, the pixels path() sets for
    // QPainterPath::addEllipse(box); an arc of it from `startDegrees`
    // through `sweepDegrees`, those it sets for arcMoveTo(box, start) and
    // arcTo(box, start, sweep). False, and nothing drawn, for a box or an
    // angle beyond what these take on (not finite, or absurdly large).
    bool ellipse(const Target& t, const QRectF& box) const;
    bool arc(const Target& t, const QRectF& box, double startDegrees, double sweepDegrees) const;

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
    // A line cut back to the pixels the rasteriser walks; false when none
    // is left.
    static bool clip(const Target& t, Stroke& s, double& x1, double& y1, double& x2, double& y2) {
        // Nearly every line lies within: all eight tests at once, one
        // branch, and the ends stay in registers.
        const double right = t.width + 1, bottom = t.height + 1;
        if ((x1 >= -1) & (x1 <= right) & (x2 >= -1) & (x2 <= right) & (y1 >= -1) & (y1 <= bottom) & (y2 >= -1) &
            (y2 <= bottom)) [[likely]]
            return true;
        return cut(t, s, x1, y1, x2, y2);
    }
    // The few that reach beyond the picture.
    [[gnu::noinline, gnu::cold]] static bool cut(const Target& t, Stroke& s, double& x1, double& y1, double& x2,
                                                 double& y2);
    void segment(const Target& t, Stroke& s, double x1, double y1, double x2, double y2, int caps) const;
    template <bool Vertical>
    void step(const Target& t, Stroke& s, int u1, int u2, int v1, int v2, int caps) const;
    // The steps of `step`, inlined into it: the hot loop of every curve.
    struct Run;
    struct Span;
    enum class Joint : uint8_t;
    template <bool Vertical>
    [[gnu::always_inline]] static Run forwards(int u1, int u2, int v1, int v2, int caps);
    template <bool Vertical>
    [[gnu::always_inline]] static Span spanOf(const Run& r, const Stroke& s);
    [[gnu::always_inline]] static Joint jointWith(const Stroke& s, Pixel first, int dir, bool axisAligned);
    template <bool Vertical>
    [[gnu::always_inline]] static void mendJoint(Joint joint, bool swapped, Span& p, Pixel& last);
    [[gnu::always_inline]] int dashOffset(Stroke& s, const Span& p, bool swapped) const;
    template <bool Vertical>
    void lone(const Target& t, int u1, int u2, int v1, int v2) const;
    // Inlined where they are used: most segments are a few pixels long,
    // and a call for each would cost as much as its pixels.
    template <bool Vertical>
    [[gnu::always_inline]] void place(const Target& t, int m, int ms, int v, int inc, bool swapped, int offset) const;
    template <bool Vertical, bool Inside>
    [[gnu::always_inline]] void walk(const Target& t, int m, int ms, int v, int inc, bool swapped, int offset) const;
    static void closeOn(const Target& t, Stroke& s, double x1, double y1, double x2, double y2);
    struct PathPoint {
        double x, y;
    };
    // A path's element as QPainterPath keeps it: a curve is a CurveTo and
    // two CurveData elements, its control points and its end.
    enum ElementType : uint8_t { MoveTo, LineTo, CurveTo, CurveData };
    struct Element {
        double x, y;
        ElementType type;
    };
    struct Elements;
    // A path of `count` elements of the form path() takes, stroked.
    void stroke(const Target& t, const Element* elements, int count) const;
    void cubic(const Target& t, Stroke& s, const Element* from, const Element* curve, int caps) const;
    static void splitCubic(PathPoint* points);

    uint32_t colour_;
    // The dash pattern's ends in 64ths of a pixel, forwards and backwards;
    // empty for a solid pen.
    std::vector<int> dashEnds_, reversedEnds_;
    int patternLength_ = 0;
};

} // namespace pel
