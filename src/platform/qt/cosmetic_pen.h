// One-pixel lines and points drawn straight into a 32-bit picture, pixel for
// pixel as QPainter's raster engine draws them with a cosmetic pen one pixel
// wide: its fixed-point stepping, its half-pixel caps, its rough clipping to
// a pixel beyond the picture, and its dash pattern started afresh on every
// line. QPainter pays for each line a transform, a stroker and a flush of
// its spans; for the short chords curves are drawn with, that costs several
// times the pixels themselves.
#pragma once

#include <QLineF>
#include <QPen>
#include <QPoint>

#include <cstdint>
#include <vector>

namespace pel {

class CosmeticPen {
public:
    // A picture's pixels, of which rows [top, bottom) may be written.
    struct Target {
        uint32_t* bits = nullptr;
        qsizetype stride = 0; // pixels from one row to the next
        int width = 0, height = 0;
        int top = 0, bottom = 0;
    };

    // Whether this pen's pixels are drawn here: one pixel wide, cosmetic,
    // opaque, solid or in one of Qt's dash styles.
    static bool suits(const QPen& pen);
    explicit CosmeticPen(const QPen& pen);

    void lines(const Target& t, const QLineF* lines, int count) const;
    void points(const Target& t, const QPoint* points, int count) const;

private:
    void line(const Target& t, double x1, double y1, double x2, double y2) const;
    void pixel(const Target& t, int x, int y) const {
        if (x >= 0 && x < t.width && y >= t.top && y < t.bottom) t.bits[y * t.stride + x] = colour_;
    }
    template <typename Plot> void walk(int from, int to, int across, int acrossTo, Plot plot) const;

    uint32_t colour_;
    // The dash pattern's ends in 64ths of a pixel, forwards and backwards;
    // empty for a solid pen.
    std::vector<int> dashEnds_, reversedEnds_;
    int patternLength_ = 0;
};

} // namespace pel
