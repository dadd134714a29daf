#include "platform/qt/cosmetic_pen.h"

#include <QBrush>
#include <QPainterPath>

#include <algorithm>
#include <climits>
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

enum Caps { NoCaps = 0, CapBegin = 1, CapEnd = 2 };
int swapCaps(int caps) { return ((caps & CapBegin) << 1) | ((caps & CapEnd) >> 1); }

enum Direction { NoDirection = 0, TopToBottom = 1, BottomToTop = 2, LeftToRight = 4, RightToLeft = 8 };
constexpr int VerticalMask = TopToBottom | BottomToTop, HorizontalMask = LeftToRight | RightToLeft;

// Where a segment stands in its dash pattern: the pattern runs on along a
// path from one segment to the next, sampled at each pixel's centre; a
// segment stepped from its far end walks it backwards. Pixels go by in runs
// of one dash or gap each, so no pixel asks where it stands.
class DashRuns {
public:
    DashRuns(const std::vector<int>& ends, int length, bool reversed, int offset)
        : ends_(ends.data()), count_(static_cast<int>(ends.size())), length_(length), onParity_(reversed ? 0 : 1) {
        offset %= length;
        if (offset < 0) offset += length;
        while (index_ < count_ - 1 && offset >= ends_[index_]) ++index_;
        offset_ = offset;
    }
    bool on() const { return ((index_ + onParity_) & 1) != 0; }
    // How many pixels from here on stand where this one does (at least one).
    int run() const { return (ends_[index_] - offset_ + 63) >> 6; }
    // Past `pixels` of them, `whole` when that is the run's end. Every dash
    // and gap is a pixel long at least, so a pixel crosses one end at most.
    void pass(int pixels, bool whole) {
        offset_ += 64 * pixels;
        if (whole && ++index_ == count_) {
            index_ = 0;
            offset_ -= length_;
        }
    }

private:
    const int* ends_;
    int count_, length_, onParity_;
    int index_ = 0, offset_ = 0;
};

// The rough clip along one axis: u runs along it, v across. The line is cut
// back to [lo, hi] in the rasteriser's order and arithmetic; false when
// nothing of it is left. `endCut` tells that the far end was cut back.
bool clipAxis(double& u1, double& v1, double& u2, double& v2, double lo, double hi, bool& endCut) {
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
        endCut = true;
    } else if (u2 > hi) {
        v2 += (v2 - v1) / (u2 - u1) * (hi - u2);
        u2 = hi;
        endCut = true;
    }
    return true;
}

} // namespace

// Halves a cubic held end first: points[0..3] become the half at the
// end, points[3..6] the half at the start, in the rasteriser's arithmetic.
void CosmeticPen::splitCubic(PathPoint* points) {
    for (double PathPoint::*axis : {&PathPoint::x, &PathPoint::y}) {
        const double half = .5;
        double a, b, c, d;
        points[6].*axis = points[3].*axis;
        c = points[1].*axis;
        d = points[2].*axis;
        points[1].*axis = a = (points[0].*axis + c) * half;
        points[5].*axis = b = (points[3].*axis + d) * half;
        c = (c + d) * half;
        points[2].*axis = a = (a + c) * half;
        points[4].*axis = b = (b + c) * half;
        points[3].*axis = (a + b) * half;
    }
}

bool CosmeticPen::suits(const QPen& pen) {
    const qreal width = pen.widthF();
    if (!(pen.isCosmetic() && (width == 0 || width == 1) && pen.style() >= Qt::SolidLine &&
          pen.style() <= Qt::DashDotDotLine && pen.dashOffset() == 0 && pen.capStyle() != Qt::FlatCap &&
          pen.brush().style() == Qt::SolidPattern && pen.color().alpha() == 255))
        return false;
    // The pattern is walked a dash or gap at a time, each at least a pixel.
    const QList<qreal> dashes = pen.style() == Qt::SolidLine ? QList<qreal>() : pen.dashPattern();
    return std::all_of(dashes.begin(), dashes.end(), [](qreal d) { return patternEnd(d) >= 64; });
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
    for (const QLineF* l = lines; l != lines + count; ++l) {
        // The lines were written on another core: a few are asked for ahead.
        __builtin_prefetch(l + 8);
        line(t, l->x1(), l->y1(), l->x2(), l->y2());
    }
}

void CosmeticPen::points(const Target& t, const QPoint* points, int count) const {
    for (const QPoint* p = points; p != points + count; ++p) pixel(t, p->x(), p->y());
}

void CosmeticPen::line(const Target& t, double x1, double y1, double x2, double y2) const {
    // Ends the rasteriser takes for one point (it compares them fuzzily)
    // give that point's pixel.
    if ((std::fabs(x2 - x1) < 1) & (std::fabs(y2 - y1) < 1) && QPointF(x1, y1) == QPointF(x2, y2)) {
        pixel(t, qRound(x1), qRound(y1));
        return;
    }
    Stroke s;
    if (!clip(t, s, x1, y1, x2, y2)) return;
    const int ix1 = sixtyFourths(x1), iy1 = sixtyFourths(y1), ix2 = sixtyFourths(x2), iy2 = sixtyFourths(y2);
    if (std::abs(ix2 - ix1) < std::abs(iy2 - iy1)) lone<true>(t, iy1, iy2, ix1, ix2);
    else if (ix2 != ix1) lone<false>(t, ix1, ix2, iy1, iy2);
}

// Lines are cut back to one pixel beyond the picture, across first; a cut
// at the far end leaves no last pixel to join the next segment to.
bool CosmeticPen::clip(const Target& t, Stroke& s, double& x1, double& y1, double& x2, double& y2) {
    // Nearly every line lies within: all eight tests at once, one branch.
    const double right = t.width + 1, bottom = t.height + 1;
    if ((x1 >= -1) & (x1 <= right) & (x2 >= -1) & (x2 <= right) & (y1 >= -1) & (y1 <= bottom) & (y2 >= -1) &
        (y2 <= bottom))
        return true;
    bool endCut = false;
    const bool kept = clipAxis(x1, y1, x2, y2, -1, t.width + 1, endCut) &&
                      clipAxis(y1, x1, y2, x2, -1, t.height + 1, endCut);
    if (!kept || endCut) s.last.x = INT_MIN;
    return kept;
}

// One segment of a stroke, stepped along its longer axis in 16.16 fixed
// point from pixel centre to pixel centre. Where it meets the segment
// before, the pixel both would set is set once, and a pixel the turn would
// leave out is put in.
void CosmeticPen::segment(const Target& t, Stroke& s, double rx1, double ry1, double rx2, double ry2, int caps) const {
    if (!clip(t, s, rx1, ry1, rx2, ry2)) return;
    const int x1 = sixtyFourths(rx1), y1 = sixtyFourths(ry1), x2 = sixtyFourths(rx2), y2 = sixtyFourths(ry2);
    if (std::abs(x2 - x1) < std::abs(y2 - y1)) {
        step<true>(t, s, y1, y2, x1, x2, caps);
    } else if (x2 != x1) {
        step<false>(t, s, x1, x2, y1, y2, caps);
    }
}

// u runs along the segment's longer axis (y when `Vertical`), v across it.
template <bool Vertical>
void CosmeticPen::step(const Target& t, Stroke& s, int u1, int u2, int v1, int v2, int caps) const {
    auto xy = [](int major, int minor) { return Vertical ? Pixel{minor, major} : Pixel{major, minor}; };
    Pixel last = s.last;
    int dir = Vertical ? TopToBottom : LeftToRight;
    const bool swapped = u1 > u2;
    if (swapped) {
        std::swap(u1, u2);
        std::swap(v1, v2);
        caps = swapCaps(caps);
        dir = Vertical ? BottomToTop : RightToLeft;
    }
    const int inc = fixedRatio(v2 - v1, u2 - u1);
    int v = v1 * 1024;
    // Turning back along the same axis caps the turn.
    if ((s.dir ^ (Vertical ? VerticalMask : HorizontalMask)) == dir) caps |= swapped ? CapEnd : CapBegin;
    if (caps & CapBegin) {
        u1 -= 32;
        v -= inc >> 1;
    }
    if (caps & CapEnd) u2 += 32;
    int m = (u1 + 32) >> 6, ms = (u2 + 32) >> 6;
    const int round = inc > 0 ? 32 : 0;
    // A cap that rounded away from the closing pixel worked out before the
    // path began rounds back to it.
    if ((caps & CapBegin) && (Vertical ? s.last.y : s.last.x) == m + 1) ++m;
    if (m != ms) {
        v += ((m * 64) + round - u1) * inc >> 6;
        Pixel first = xy(m, v >> 16);
        last = xy(ms - 1, (v + (ms - m - 1) * inc) >> 16);
        if (swapped) std::swap(first, last);
        const bool axisAligned = std::abs(inc) < (1 << 14);
        if (s.last.x > INT_MIN) {
            if (first.x == s.last.x && first.y == s.last.y) {
                // The pixel the segment before ended on.
                if (swapped) {
                    --ms;
                } else {
                    ++m;
                    v += inc;
                }
            } else if (s.dir != dir && (((axisAligned && s.axisAligned) && s.last.x != first.x && s.last.y != first.y) ||
                                        (std::abs(s.last.x - first.x) > 1 || std::abs(s.last.y - first.y) > 1))) {
                // A pixel missing at the turn.
                if (swapped) {
                    ++ms;
                } else {
                    --m;
                    v -= inc;
                }
            } else if (s.dir == dir && (std::abs(s.last.x - first.x) <= 1 && std::abs(s.last.y - first.y) > 1)) {
                v += inc >> 1;
                const int minor = swapped ? v >> 16 : (v + (ms - m - 1) * inc) >> 16;
                (Vertical ? last.x : last.y) = minor;
            }
        }
        s.dir = dir;
        s.axisAligned = axisAligned;
        // The pixels go in order whatever their rows; a band passes over
        // a segment none of whose rows it holds.
        const int steps = std::max(ms - m, 1);
        const int rowFrom = Vertical ? m : v >> 16;
        const int rowTo = Vertical ? m + steps - 1 : (v + (steps - 1) * inc) >> 16;
        const bool inBand = std::max(rowFrom, rowTo) >= t.top && std::min(rowFrom, rowTo) < t.bottom;
        int offset = 0;
        if (!dashEnds_.empty()) {
            const int delta = (ms - m) * 64;
            offset = swapped ? patternLength_ - s.patternOffset - delta + 32 : s.patternOffset + 32;
            s.patternOffset = (s.patternOffset + delta) % patternLength_;
        }
        if (inBand) {
            // Most segments lie wholly within the target: their pixels need
            // no test each.
            const int colFrom = Vertical ? v >> 16 : m;
            const int colTo = Vertical ? (v + (steps - 1) * inc) >> 16 : m + steps - 1;
            if (std::min(rowFrom, rowTo) >= t.top && std::max(rowFrom, rowTo) < t.bottom &&
                std::min(colFrom, colTo) >= t.left && std::max(colFrom, colTo) < std::min(t.right, t.width))
                walk<Vertical, true>(t, m, ms, v, inc, swapped, offset);
            else
                walk<Vertical, false>(t, m, ms, v, inc, swapped, offset);
        }
    }
    s.last = last;
}

// The pixels of a segment from m to ms along u (at least one), v across in
// 16.16 fixed point: one each, or in a dash pattern's runs from `offset`.
// `Inside` when every one of them lies within the target.
template <bool Vertical, bool Inside>
void CosmeticPen::walk(const Target& t, int m, int ms, int v, int inc, bool swapped, int offset) const {
    auto pixels = [&](int n) {
        for (int i = 0; i < n; ++i, ++m, v += inc) {
            const int x = Vertical ? v >> 16 : m, y = Vertical ? m : v >> 16;
            if constexpr (Inside) t.bits[y * t.stride + x] = colour_;
            else pixel(t, x, y);
        }
    };
    const int count = std::max(ms - m, 1);
    if (dashEnds_.empty()) return pixels(count);
    DashRuns dash(swapped ? reversedEnds_ : dashEnds_, patternLength_, swapped, offset);
    for (int left = count; left > 0;) {
        const int run = dash.run();
        const int n = std::min(run, left);
        if (dash.on()) {
            pixels(n);
        } else {
            m += n;
            v += static_cast<int>(static_cast<int64_t>(n) * inc);
        }
        dash.pass(n, n == run);
        left -= n;
    }
}

// A line standing alone: capped at both ends, its pattern from the start,
// joined to nothing; `segment` with all that settled beforehand.
template <bool Vertical> void CosmeticPen::lone(const Target& t, int u1, int u2, int v1, int v2) const {
    const bool swapped = u1 > u2;
    if (swapped) {
        std::swap(u1, u2);
        std::swap(v1, v2);
    }
    const int inc = fixedRatio(v2 - v1, u2 - u1);
    int v = v1 * 1024 - (inc >> 1);
    u1 -= 32;
    u2 += 32;
    const int m = (u1 + 32) >> 6, ms = (u2 + 32) >> 6;
    if (m == ms) return;
    const int round = inc > 0 ? 32 : 0;
    v += ((m * 64) + round - u1) * inc >> 6;
    const int steps = std::max(ms - m, 1);
    const int vFrom = v >> 16, vTo = (v + (steps - 1) * inc) >> 16;
    const int rowFrom = Vertical ? m : vFrom, rowTo = Vertical ? m + steps - 1 : vTo;
    const int rowLow = std::min(rowFrom, rowTo), rowHigh = std::max(rowFrom, rowTo);
    if (rowHigh < t.top || rowLow >= t.bottom) return;
    const int offset = swapped ? patternLength_ - (ms - m) * 64 + 32 : 32;
    const int colFrom = Vertical ? vFrom : m, colTo = Vertical ? vTo : m + steps - 1;
    if (rowLow >= t.top && rowHigh < t.bottom && std::min(colFrom, colTo) >= t.left &&
        std::max(colFrom, colTo) < std::min(t.right, t.width))
        walk<Vertical, true>(t, m, ms, v, inc, swapped, offset);
    else
        walk<Vertical, false>(t, m, ms, v, inc, swapped, offset);
}

// The direction and last pixel of a closed path's last segment, worked
// out before its first is drawn, so the two join as any other two do.
void CosmeticPen::closeOn(const Target& t, Stroke& s, double rx1, double ry1, double rx2, double ry2) {
    s.last = {INT_MIN, INT_MIN};
    if (!clip(t, s, rx1, ry1, rx2, ry2)) return;
    int x1 = sixtyFourths(rx1), y1 = sixtyFourths(ry1), x2 = sixtyFourths(rx2), y2 = sixtyFourths(ry2);
    const bool vertical = std::abs(x2 - x1) < std::abs(y2 - y1);
    if (!vertical && x1 == x2) return;
    int &u1 = vertical ? y1 : x1, &u2 = vertical ? y2 : x2, &v1 = vertical ? x1 : y1, &v2 = vertical ? x2 : y2;
    const bool swapped = u1 > u2;
    if (swapped) {
        std::swap(u1, u2);
        std::swap(v1, v2);
    }
    const int inc = fixedRatio(v2 - v1, u2 - u1);
    int v = v1 * 1024;
    const int m = (u1 + 32) >> 6, ms = (u2 + 32) >> 6;
    const int round = inc > 0 ? 32 : 0;
    if (m == ms) return;
    v += ((m * 64) + round - u1) * inc >> 6;
    const int major = swapped ? m : ms - 1, minor = swapped ? v >> 16 : (v + (ms - m - 1) * inc) >> 16;
    s.last = vertical ? Pixel{minor, major} : Pixel{major, minor};
    s.dir = vertical ? (swapped ? BottomToTop : TopToBottom) : (swapped ? RightToLeft : LeftToRight);
    s.axisAligned = std::abs(inc) < (1 << 14);
}

// A cubic, halved until flat (at most six times), each piece a segment.
void CosmeticPen::cubic(const Target& t, Stroke& s, const QPointF& p1, const QPointF& p2, const QPointF& p3,
                        const QPointF& p4, int caps) const {
    constexpr int MaxHalvings = 6;
    PathPoint points[3 * MaxHalvings + 4];
    points[3] = {p1.x(), p1.y()};
    points[2] = {p2.x(), p2.y()};
    points[1] = {p3.x(), p3.y()};
    points[0] = {p4.x(), p4.y()};
    subdivide(t, s, points, MaxHalvings, caps);
}

void CosmeticPen::subdivide(const Target& t, Stroke& s, PathPoint* points, int level, int caps) const {
    if (level) {
        const double dx = points[3].x - points[0].x, dy = points[3].y - points[0].y;
        const double len = .25 * (std::fabs(dx) + std::fabs(dy));
        if (std::fabs(dx * (points[0].y - points[2].y) - dy * (points[0].x - points[2].x)) >= len ||
            std::fabs(dx * (points[0].y - points[1].y) - dy * (points[0].x - points[1].x)) >= len) {
            splitCubic(points);
            --level;
            subdivide(t, s, points + 3, level, caps & CapBegin);
            subdivide(t, s, points, level, caps & CapEnd);
            return;
        }
    }
    segment(t, s, points[3].x, points[3].y, points[0].x, points[0].y, caps);
}

bool CosmeticPen::path(const Target& t, const QPainterPath& path) const {
    const int n = path.elementCount();
    if (n < 2) return true; // a move alone draws nothing
    if (!path.elementAt(0).isMoveTo()) return false;
    for (int i = 1; i < n;) {
        const QPainterPath::Element& e = path.elementAt(i);
        if (e.isLineTo()) {
            ++i;
        } else if (e.isCurveTo() && i + 2 < n && path.elementAt(i + 1).type == QPainterPath::CurveToDataElement &&
                   path.elementAt(i + 2).type == QPainterPath::CurveToDataElement) {
            i += 3;
        } else {
            return false; // a second subpath, or elements out of order
        }
    }
    auto at = [&](int i) { return QPointF(path.elementAt(i).x, path.elementAt(i).y); };
    Stroke s;
    const QPainterPath::Element &start = path.elementAt(0), &end = path.elementAt(n - 1);
    const bool closed = start.x == end.x && start.y == end.y;
    if (closed) closeOn(t, s, path.elementAt(n - 2).x, path.elementAt(n - 2).y, end.x, end.y);
    int caps = closed ? NoCaps : CapBegin;
    QPointF p = at(0);
    for (int i = 1; i < n;) {
        if (path.elementAt(i).isLineTo()) {
            if (!closed && i == n - 1) caps |= CapEnd;
            const QPointF q = at(i);
            segment(t, s, p.x(), p.y(), q.x(), q.y(), caps);
            p = q;
            i += 1;
        } else {
            if (!closed && i == n - 3) caps |= CapEnd;
            const QPointF q = at(i + 2);
            cubic(t, s, p, at(i), at(i + 1), q, caps);
            p = q;
            i += 3;
        }
        caps = NoCaps;
    }
    return true;
}

} // namespace pel
