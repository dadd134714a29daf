#include "platform/qt/cosmetic_pen.h"

#include <QBrush>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace pel {

namespace {

// The rasteriser steps in 64ths of a pixel, cut towards zero.
int sixtyFourths(double v) { return static_cast<int>(v * 64); }

// a / b in 16.16 fixed point, cut towards zero.
int fixedRatio(int a, int b) { return static_cast<int>(static_cast<int64_t>(a) * 65536 / b); }

int patternEnd(qreal dash) { return static_cast<int>(std::clamp(dash * 64, 1.0, 65536.0)); }

// Where a line stands in its dash pattern, pixel by pixel. The pattern
// starts afresh at the line's first point: a line stepped from its other
// end walks the pattern backwards from where it would end.
class DashWalk {
public:
    DashWalk(const std::vector<int>& ends, int length, bool reversed, int steps)
        : ends_(ends.data()), count_(static_cast<int>(ends.size())), length_(length), onParity_(reversed ? 0 : 1) {
        // Half a pixel in: the pattern is sampled at each pixel's centre.
        int offset = reversed ? length - steps * 64 + 32 : 32;
        offset %= length;
        if (offset < 0) offset += length;
        while (index_ < count_ - 1 && offset >= ends_[index_]) ++index_;
        offset_ = offset;
    }
    bool on() const { return ((index_ + onParity_) & 1) != 0; }
    void next() {
        offset_ += 64;
        if (offset_ >= ends_[index_]) index_ = (index_ + 1) % count_;
        offset_ %= length_;
    }

private:
    const int* ends_;
    int count_, length_, onParity_;
    int index_ = 0, offset_ = 0;
};

// The rough clip along one axis: u runs along it, v across. The line is cut
// back to [lo, hi] in the rasteriser's order and arithmetic; false when
// nothing of it is left.
bool clipAxis(double& u1, double& v1, double& u2, double& v2, double lo, double hi) {
    if (u1 < lo) {
        if (u2 <= lo) return false;
        v1 += (v2 - v1) / (u2 - u1) * (lo - u1);
        u1 = lo;
    } else if (u1 > hi) {
        if (u2 >= hi) return false;
        v1 += (v2 - v1) / (u2 - u1) * (hi - u1);
        u1 = hi;
    }
    if (u2 < lo) {
        v2 += (v2 - v1) / (u2 - u1) * (lo - u2);
        u2 = lo;
    } else if (u2 > hi) {
        v2 += (v2 - v1) / (u2 - u1) * (hi - u2);
        u2 = hi;
    }
    return true;
}

// Lines are cut back to one pixel beyond the picture, across first.
bool clipRough(const CosmeticPen::Target& t, double& x1, double& y1, double& x2, double& y2) {
    return clipAxis(x1, y1, x2, y2, -1, t.width + 1) && clipAxis(y1, x1, y2, x2, -1, t.height + 1);
}

} // namespace

bool CosmeticPen::suits(const QPen& pen) {
    const qreal width = pen.widthF();
    return pen.isCosmetic() && (width == 0 || width == 1) && pen.style() >= Qt::SolidLine &&
           pen.style() <= Qt::DashDotDotLine && pen.dashOffset() == 0 && pen.capStyle() != Qt::FlatCap &&
           pen.brush().style() == Qt::SolidPattern && pen.color().alpha() == 255;
}

CosmeticPen::CosmeticPen(const QPen& pen) : colour_(pen.color().rgb()) {
    if (pen.style() == Qt::SolidLine) return;
    const QList<qreal> dashes = pen.dashPattern();
    int end = 0;
    for (qreal d : dashes) dashEnds_.push_back(end += patternEnd(d));
    end = 0;
    for (auto it = dashes.rbegin(); it != dashes.rend(); ++it) reversedEnds_.push_back(end += patternEnd(*it));
    patternLength_ = end;
}

void CosmeticPen::lines(const Target& t, const QLineF* lines, int count) const {
    for (const QLineF* l = lines; l != lines + count; ++l) line(t, l->x1(), l->y1(), l->x2(), l->y2());
}

void CosmeticPen::points(const Target& t, const QPoint* points, int count) const {
    for (const QPoint* p = points; p != points + count; ++p) pixel(t, p->x(), p->y());
}

// Steps along the line's longer axis from `from` to `to` (64ths of a pixel),
// the other axis starting at `across` and moving `slope` (16.16) a pixel;
// `plot(along, across)` sets a pixel.
template <typename Plot>
void CosmeticPen::walk(int from, int to, int across, int acrossTo, Plot plot) const {
    const bool reversed = from > to;
    if (reversed) {
        std::swap(from, to);
        std::swap(across, acrossTo);
    }
    const int slope = fixedRatio(acrossTo - across, to - from);
    // Both ends are capped: the line reaches half a pixel beyond each.
    int minor = across * 1024 - (slope >> 1);
    from -= 32;
    to += 32;
    int major = (from + 32) >> 6;
    const int end = (to + 32) >> 6;
    if (major == end) return;
    minor += ((major * 64 + (slope > 0 ? 32 : 0) - from) * slope) >> 6;
    if (dashEnds_.empty()) {
        for (; major < end; ++major, minor += slope) plot(major, minor >> 16);
        return;
    }
    DashWalk dash(reversed ? reversedEnds_ : dashEnds_, patternLength_, reversed, end - major);
    for (; major < end; ++major, minor += slope, dash.next())
        if (dash.on()) plot(major, minor >> 16);
}

void CosmeticPen::line(const Target& t, double x1, double y1, double x2, double y2) const {
    // Ends the rasteriser takes for one point (it compares them fuzzily)
    // give that point's pixel.
    if (QPointF(x1, y1) == QPointF(x2, y2)) {
        pixel(t, qRound(x1), qRound(y1));
        return;
    }
    if (!clipRough(t, x1, y1, x2, y2)) return;
    const int ax = sixtyFourths(x1), ay = sixtyFourths(y1), bx = sixtyFourths(x2), by = sixtyFourths(y2);
    if (std::abs(bx - ax) < std::abs(by - ay)) {
        walk(ay, by, ax, bx, [&](int y, int x) { pixel(t, x, y); });
    } else if (bx != ax) {
        walk(ax, bx, ay, by, [&](int x, int y) { pixel(t, x, y); });
    }
}

} // namespace pel
