// One-pixel lines, points, circles and arcs set straight into a 32-bit picture,
// pixel for pixel as the raster engine draws them.
#include "qt/cosmetic_pen.h"

#include <QBrush>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace pel {

namespace {

// The rasteriser steps in 64ths of a pixel, cut towards zero.
int sixtyFourths(double v) { return static_cast<int>(v * 64); }

// a / b in 16.16 fixed point, cut towards zero. Worked in doubles, which
// the divider takes in half the time of 64-bit integers: a * 65536 is exact,
// and a quotient that is not whole lies at least 1 / |b| from every whole
// number, farther than its rounding moves it while |a| < 2^37; a and b are
// 64ths of a pixel within the clipped picture, far below that.
int fixedRatio(int a, int b) { return static_cast<int>(static_cast<double>(a) * 65536 / b); }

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

// The control points of circles and arcs, in the arithmetic and order of
// operations of Qt 6.4's QPainterPath and its helpers, so that every double
// rounds alike and the curves are the same to the last bit.
constexpr double Kappa = 0.5522847498;

// Where along a quarter's curve the point at `angle` degrees (0 to 90)
// of the circle lies: two steps of Newton's method on each axis.
double tForArcAngle(double angle) {
    if (qFuzzyIsNull(angle)) return 0;
    if (qFuzzyCompare(angle, 90.0)) return 1;
    const double radians = qDegreesToRadians(angle);
    const double cosAngle = std::cos(radians), sinAngle = std::sin(radians);
    double tc = angle / 90;
    tc -= ((((2 - 3 * Kappa) * tc + 3 * (Kappa - 1)) * tc) * tc + 1 - cosAngle) /
          (((6 - 9 * Kappa) * tc + 6 * (Kappa - 1)) * tc);
    tc -= ((((2 - 3 * Kappa) * tc + 3 * (Kappa - 1)) * tc) * tc + 1 - cosAngle) /
          (((6 - 9 * Kappa) * tc + 6 * (Kappa - 1)) * tc);
    double ts = tc;
    ts -= ((((3 * Kappa - 2) * ts - 6 * Kappa + 3) * ts + 3 * Kappa) * ts - sinAngle) /
          (((9 * Kappa - 6) * ts + 12 * Kappa - 6) * ts + 3 * Kappa);
    ts -= ((((3 * Kappa - 2) * ts - 6 * Kappa + 3) * ts + 3 * Kappa) * ts - sinAngle) /
          (((9 * Kappa - 6) * ts + 12 * Kappa - 6) * ts + 3 * Kappa);
    return 0.5 * (tc + ts);
}

// The point at `angle` degrees on the ellipse within `r`.
QPointF ellipsePoint(const QRectF& r, double angle) {
    const double w2 = r.width() / 2, h2 = r.height() / 2;
    const double theta = angle - 360 * static_cast<int>(std::floor(angle / 360));
    double t = theta / 90;
    const int quadrant = static_cast<int>(t);
    t -= quadrant;
    t = tForArcAngle(90 * t);
    if (quadrant & 1) t = 1 - t;
    const double mt = 1. - t;
    double b = mt * mt, c = t * t;
    const double d = c * t, a = b * mt;
    b *= 3. * t;
    c *= 3. * mt;
    double px = a + b + c * Kappa, py = d + c + b * Kappa;
    if (quadrant == 1 || quadrant == 2) px = -px;
    if (quadrant == 0 || quadrant == 1) py = -py;
    return r.center() + QPointF(w2 * px, h2 * py);
}

// The thirteen points of an ellipse's four quarters, from 0 degrees
// clockwise (downwards on the screen) round to 0 again.
void quarterPoints(const QRectF& r, QPointF* points) {
    const double x = r.x(), y = r.y();
    const double w = r.width(), w2 = r.width() / 2, w2k = w2 * Kappa;
    const double h = r.height(), h2 = r.height() / 2, h2k = h2 * Kappa;
    const QPointF all[13] = {{x + w, y + h2},       {x + w, y + h2 + h2k}, {x + w2 + w2k, y + h}, {x + w2, y + h},
                             {x + w2 - w2k, y + h}, {x, y + h2 + h2k},     {x, y + h2},           {x, y + h2 - h2k},
                             {x + w2 - w2k, y},     {x + w2, y},           {x + w2 + w2k, y},     {x + w, y + h2 - h2k},
                             {x + w, y + h2}};
    std::copy(all, all + 13, points);
}

// A cubic's part from t0 to t1, split off as QBezier splits it.
struct Bezier {
    double x1, y1, x2, y2, x3, y3, x4, y4;

    void splitLeft(double t, Bezier& left) {
        left.x1 = x1;
        left.y1 = y1;
        left.x2 = x1 + t * (x2 - x1);
        left.y2 = y1 + t * (y2 - y1);
        left.x3 = x2 + t * (x3 - x2);
        left.y3 = y2 + t * (y3 - y2);
        x3 = x3 + t * (x4 - x3);
        y3 = y3 + t * (y4 - y3);
        x2 = left.x3 + t * (x3 - left.x3);
        y2 = left.y3 + t * (y3 - left.y3);
        left.x3 = left.x2 + t * (left.x3 - left.x2);
        left.y3 = left.y2 + t * (left.y3 - left.y2);
        left.x4 = x1 = left.x3 + t * (x2 - left.x3);
        left.y4 = y1 = left.y3 + t * (y2 - left.y3);
    }
    Bezier onInterval(double t0, double t1) const {
        if (t0 == 0 && t1 == 1) return *this;
        Bezier rest = *this, result;
        rest.splitLeft(t0, result);
        rest.splitLeft((t1 - t0) / (1 - t0), result);
        return result;
    }
};

// Where an arc starts and ends among the quarters of its ellipse: the
// quarter of each end, counted in the way the arc runs (`delta`), and how
// far along that quarter's curve the end lies. No curve is empty: an end on
// a quarter's border counts as in the quarter the arc passes through.
struct ArcQuarters {
    int startSegment, endSegment, delta;
    double startT, endT;
    bool splitAtStart, splitAtEnd;
};

ArcQuarters quartersOf(double startAngle, double sweepLength) {
    ArcQuarters q{};
    q.startSegment = static_cast<int>(std::floor(startAngle / 90));
    q.endSegment = static_cast<int>(std::floor((startAngle + sweepLength) / 90));
    q.startT = (startAngle - q.startSegment * 90) / 90;
    q.endT = (startAngle + sweepLength - q.endSegment * 90) / 90;
    q.delta = sweepLength > 0 ? 1 : -1;
    if (q.delta < 0) {
        q.startT = 1 - q.startT;
        q.endT = 1 - q.endT;
    }
    if (qFuzzyIsNull(q.startT - 1.0)) {
        q.startT = 0;
        q.startSegment += q.delta;
    }
    if (qFuzzyIsNull(q.endT)) {
        q.endT = 1;
        q.endSegment -= q.delta;
    }
    q.startT = tForArcAngle(q.startT * 90);
    q.endT = tForArcAngle(q.endT * 90);
    q.splitAtStart = !qFuzzyIsNull(q.startT);
    q.splitAtEnd = !qFuzzyIsNull(q.endT - 1.0);
    return q;
}

// The first of a quarter's four points among the thirteen.
int quarterOf(int segment) { return 3 * (3 - ((segment % 4) + 4) % 4); }

// The curve of quarter `i` in the way the arc runs, cut where the arc
// starts or ends within it.
Bezier quarterCurve(const QPointF* points, int i, const ArcQuarters& q) {
    const int j = quarterOf(i);
    const bool forwards = q.delta > 0;
    const QPointF &a = points[forwards ? j + 3 : j], &b = points[forwards ? j + 2 : j + 1],
                  &c = points[forwards ? j + 1 : j + 2], &d = points[forwards ? j : j + 3];
    const Bezier bezier{a.x(), a.y(), b.x(), b.y(), c.x(), c.y(), d.x(), d.y()};
    if (i == q.startSegment) {
        if (i == q.endSegment && q.splitAtEnd) return bezier.onInterval(q.startT, q.endT);
        if (q.splitAtStart) return bezier.onInterval(q.startT, 1);
    } else if (i == q.endSegment && q.splitAtEnd) {
        return bezier.onInterval(0, q.endT);
    }
    return bezier;
}

// A whole turn from 0 degrees, clockwise or back: the quarters' points as
// they stand, the last of them returned as the start.
QPointF wholeTurn(const QPointF* points, bool clockwise, QPointF* curves, int& count) {
    if (clockwise) {
        for (int i = 11; i >= 0; --i) curves[count++] = points[i];
        return points[12];
    }
    for (int i = 1; i <= 12; ++i) curves[count++] = points[i];
    return points[0];
}

// The curves of an arc as QPainterPath::arcTo asks for them: their points,
// three a curve, into `curves` (room for fifteen), their number into
// `count`; the point they start from is returned. `startPoint` is the point
// at `startAngle`, as arcMoveTo found it.
QPointF curvesForArc(const QRectF& rect, double startAngle, double sweepLength, const QPointF& startPoint,
                     QPointF* curves, int& count) {
    count = 0;
    QPointF points[13];
    quarterPoints(rect, points);
    if (sweepLength > 360) sweepLength = 360;
    else if (sweepLength < -360) sweepLength = -360;
    if (startAngle == 0.0 && (sweepLength == 360.0 || sweepLength == -360.0))
        return wholeTurn(points, sweepLength == 360.0, curves, count);
    const ArcQuarters q = quartersOf(startAngle, sweepLength);
    const int end = q.endSegment + q.delta;
    if (q.startSegment == end) {
        const int j = quarterOf(q.startSegment);
        return q.delta > 0 ? points[j + 3] : points[j];
    }
    const QPointF endPoint = ellipsePoint(rect, startAngle + sweepLength);
    if (q.startSegment == q.endSegment && qFuzzyCompare(q.startT, q.endT)) return startPoint;
    for (int i = q.startSegment; i != end; i += q.delta) {
        const Bezier bezier = quarterCurve(points, i, q);
        curves[count++] = QPointF(bezier.x2, bezier.y2);
        curves[count++] = QPointF(bezier.x3, bezier.y3);
        curves[count++] = QPointF(bezier.x4, bezier.y4);
    }
    curves[count - 1] = endPoint;
    return startPoint;
}

// Coordinates and angles the path's own rules take without a second thought:
// finite, and well short of the bounds where QPainterPath refuses them or
// its whole-number arithmetic overflows.
bool ordinary(double v, double bound) { return std::fabs(v) < bound; }
bool ordinary(const QRectF& box) {
    constexpr double Bound = 1e100;
    return ordinary(box.x(), Bound) && ordinary(box.y(), Bound) && ordinary(box.width(), Bound) &&
           ordinary(box.height(), Bound);
}

} // namespace

// Halves a cubic held end first: points[0..3] become the half at the
// end, points[3..6] the half at the start, in the rasteriser's arithmetic,
// x and y side by side (each lane rounds as the same sum alone would).
void CosmeticPen::splitCubic(PathPoint* points) {
    using Pair = double __attribute__((vector_size(16)));
    auto at = [points](int i) {
        Pair v;
        std::memcpy(&v, &points[i], sizeof v);
        return v;
    };
    auto put = [points](int i, Pair v) { std::memcpy(&points[i], &v, sizeof v); };
    const Pair half = {.5, .5};
    const Pair p0 = at(0), p1 = at(1), p2 = at(2), p3 = at(3);
    put(6, p3);
    Pair a = (p0 + p1) * half, b = (p3 + p2) * half;
    const Pair c = (p1 + p2) * half;
    put(1, a);
    put(5, b);
    a = (a + c) * half;
    b = (b + c) * half;
    put(2, a);
    put(4, b);
    put(3, (a + b) * half);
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
bool CosmeticPen::cut(const Target& t, Stroke& s, double& x1, double& y1, double& x2, double& y2) {
    bool endCut = false;
    const bool kept =
        clipAxis(x1, y1, x2, y2, -1, t.width + 1, endCut) && clipAxis(y1, x1, y2, x2, -1, t.height + 1, endCut);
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

// A segment turned to run forwards along u, in 64ths of a pixel: where it
// ran backwards its ends and caps are swapped, and its direction says so.
struct CosmeticPen::Run {
    int u1, u2, v1, v2;
    int caps;
    int dir;
    bool swapped;
};

// The pixels a run sets: from m up to ms along u, v across the first in
// 16.16 fixed point, inc per pixel.
struct CosmeticPen::Span {
    int m, ms, v, inc;
};

// How a segment meets the one before it, by their pixels at the turn.
enum class CosmeticPen::Joint : uint8_t {
    Apart,    // nothing to mend
    Shared,   // its first pixel is the one the segment before ended on
    Missing,  // the turn leaves out a pixel between them
    Stepping, // on in the same direction, rows apart: it moves half a step across
};

template <bool Vertical>
inline CosmeticPen::Run CosmeticPen::forwards(int u1, int u2, int v1, int v2, int caps) {
    Run r{u1, u2, v1, v2, caps, Vertical ? TopToBottom : LeftToRight, u1 > u2};
    if (r.swapped) {
        std::swap(r.u1, r.u2);
        std::swap(r.v1, r.v2);
        r.caps = swapCaps(caps);
        r.dir = Vertical ? BottomToTop : RightToLeft;
    }
    return r;
}

// The run's pixels, a capped end reaching half a pixel farther. A cap
// that rounded away from the closing pixel worked out before the path
// began rounds back to it.
template <bool Vertical>
inline CosmeticPen::Span CosmeticPen::spanOf(const Run& r, const Stroke& s) {
    const int inc = fixedRatio(r.v2 - r.v1, r.u2 - r.u1);
    int u1 = r.u1, u2 = r.u2, v = r.v1 * 1024;
    if (r.caps & CapBegin) {
        u1 -= 32;
        v -= inc >> 1;
    }
    if (r.caps & CapEnd) u2 += 32;
    int m = (u1 + 32) >> 6;
    const int ms = (u2 + 32) >> 6;
    if ((r.caps & CapBegin) && (Vertical ? s.last.y : s.last.x) == m + 1) ++m;
    const int round = inc > 0 ? 32 : 0;
    if (m != ms) v += ((m * 64) + round - u1) * inc >> 6;
    return {m, ms, v, inc};
}

inline CosmeticPen::Joint CosmeticPen::jointWith(const Stroke& s, Pixel first, int dir, bool axisAligned) {
    if (s.last.x == INT_MIN) return Joint::Apart;
    const int dx = s.last.x - first.x, dy = s.last.y - first.y;
    if (dx == 0 && dy == 0) return Joint::Shared;
    if (s.dir != dir)
        return (axisAligned && s.axisAligned && dx != 0 && dy != 0) || std::abs(dx) > 1 || std::abs(dy) > 1
                   ? Joint::Missing
                   : Joint::Apart;
    return std::abs(dx) <= 1 && std::abs(dy) > 1 ? Joint::Stepping : Joint::Apart;
}

// Where the segment meets the one before: the pixel both would set is set
// once, and a pixel the turn would leave out is put in.
template <bool Vertical>
inline void CosmeticPen::mendJoint(Joint joint, bool swapped, Span& p, Pixel& last) {
    switch (joint) {
    case Joint::Apart: return;
    case Joint::Shared:
        if (swapped) {
            --p.ms;
        } else {
            ++p.m;
            p.v += p.inc;
        }
        return;
    case Joint::Missing:
        if (swapped) {
            ++p.ms;
        } else {
            --p.m;
            p.v -= p.inc;
        }
        return;
    case Joint::Stepping:
        p.v += p.inc >> 1;
        (Vertical ? last.x : last.y) = swapped ? p.v >> 16 : (p.v + (p.ms - p.m - 1) * p.inc) >> 16;
        return;
    }
}

// Where in the dash pattern the span's first pixel stands, and the pattern
// run on past it for the next segment.
inline int CosmeticPen::dashOffset(Stroke& s, const Span& p, bool swapped) const {
    if (dashEnds_.empty()) return 0;
    const int delta = (p.ms - p.m) * 64;
    const int offset = swapped ? patternLength_ - s.patternOffset - delta + 32 : s.patternOffset + 32;
    s.patternOffset = (s.patternOffset + delta) % patternLength_;
    return offset;
}

// u runs along the segment's longer axis (y when `Vertical`), v across it.
template <bool Vertical>
void CosmeticPen::step(const Target& t, Stroke& s, int u1, int u2, int v1, int v2, int caps) const {
    auto xy = [](int major, int minor) { return Vertical ? Pixel{minor, major} : Pixel{major, minor}; };
    Run r = forwards<Vertical>(u1, u2, v1, v2, caps);
    // Turning back along the same axis caps the turn.
    if ((s.dir ^ (Vertical ? VerticalMask : HorizontalMask)) == r.dir) r.caps |= r.swapped ? CapEnd : CapBegin;
    Span p = spanOf<Vertical>(r, s);
    if (p.m == p.ms) return;
    Pixel first = xy(p.m, p.v >> 16);
    Pixel last = xy(p.ms - 1, (p.v + (p.ms - p.m - 1) * p.inc) >> 16);
    if (r.swapped) std::swap(first, last);
    const bool axisAligned = std::abs(p.inc) < (1 << 14);
    mendJoint<Vertical>(jointWith(s, first, r.dir, axisAligned), r.swapped, p, last);
    s.dir = r.dir;
    s.axisAligned = axisAligned;
    place<Vertical>(t, p.m, p.ms, p.v, p.inc, r.swapped, dashOffset(s, p, r.swapped));
    s.last = last;
}

// The pixels of a segment go in order whatever their rows: a band passes
// over a segment none of whose rows it holds, and most segments lie wholly
// within the target, their pixels needing no test each.
template <bool Vertical>
inline void CosmeticPen::place(const Target& t, int m, int ms, int v, int inc, bool swapped, int offset) const {
    const int steps = std::max(ms - m, 1);
    const int vFrom = v >> 16, vTo = (v + (steps - 1) * inc) >> 16;
    const int rowFrom = Vertical ? m : vFrom, rowTo = Vertical ? m + steps - 1 : vTo;
    const int rowLow = std::min(rowFrom, rowTo), rowHigh = std::max(rowFrom, rowTo);
    if (rowHigh < t.top || rowLow >= t.bottom) return;
    const int colFrom = Vertical ? vFrom : m, colTo = Vertical ? vTo : m + steps - 1;
    if (rowLow >= t.top && rowHigh < t.bottom && std::min(colFrom, colTo) >= t.left &&
        std::max(colFrom, colTo) < std::min(t.right, t.width))
        walk<Vertical, true>(t, m, ms, v, inc, swapped, offset);
    else walk<Vertical, false>(t, m, ms, v, inc, swapped, offset);
}

// The pixels of a segment from m to ms along u (at least one), v across in
// 16.16 fixed point: one each, or in a dash pattern's runs from `offset`.
// `Inside` when every one of them lies within the target.
template <bool Vertical, bool Inside>
inline void CosmeticPen::walk(const Target& t, int m, int ms, int v, int inc, bool swapped, int offset) const {
    auto pixels = [&](int n) {
        if constexpr (Inside) {
            // Stepped by pointer along the segment: one row or one column a
            // pixel.
            const uint32_t colour = colour_;
            if constexpr (Vertical) {
                uint32_t* row = t.bits + m * t.stride;
                for (int i = 0; i < n; ++i, row += t.stride, v += inc) row[v >> 16] = colour;
            } else {
                uint32_t* column = t.bits + m;
                for (int i = 0; i < n; ++i, ++column, v += inc) column[(v >> 16) * t.stride] = colour;
            }
            m += n;
        } else {
            for (int i = 0; i < n; ++i, ++m, v += inc) pixel(t, Vertical ? v >> 16 : m, Vertical ? m : v >> 16);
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
template <bool Vertical>
void CosmeticPen::lone(const Target& t, int u1, int u2, int v1, int v2) const {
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
    place<Vertical>(t, m, ms, v, inc, swapped, swapped ? patternLength_ - (ms - m) * 64 + 32 : 32);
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
// The halves wait on a stack held end first: the piece at the top is drawn
// or halved again, its start half going on top, so the pieces are drawn
// from the curve's start to its end.
void CosmeticPen::cubic(const Target& t, Stroke& s, const Element* from, const Element* curve, int caps) const {
    constexpr int MaxHalvings = 6;
    PathPoint points[3 * MaxHalvings + 4];
    int levels[MaxHalvings + 1];
    points[3] = {from->x, from->y};
    points[2] = {curve[0].x, curve[0].y};
    points[1] = {curve[1].x, curve[1].y};
    points[0] = {curve[2].x, curve[2].y};
    PathPoint* p = points;
    int* level = levels;
    *level = MaxHalvings;
    int first = caps & CapBegin;
    for (;;) {
        if (*level) {
            const double dx = p[3].x - p[0].x, dy = p[3].y - p[0].y;
            const double len = .25 * (std::fabs(dx) + std::fabs(dy));
            if (std::fabs(dx * (p[0].y - p[2].y) - dy * (p[0].x - p[2].x)) >= len ||
                std::fabs(dx * (p[0].y - p[1].y) - dy * (p[0].x - p[1].x)) >= len) {
                splitCubic(p);
                level[1] = --*level;
                ++level;
                p += 3;
                continue;
            }
        }
        const bool last = p == points;
        segment(t, s, p[3].x, p[3].y, p[0].x, p[0].y, first | (last ? caps & CapEnd : NoCaps));
        first = NoCaps;
        if (last) return;
        p -= 3;
        --level;
    }
}

void CosmeticPen::stroke(const Target& t, const Element* e, int n) const {
    if (n < 2) return; // a move alone draws nothing
    Stroke s;
    const Element &start = e[0], &end = e[n - 1];
    const bool closed = start.x == end.x && start.y == end.y;
    if (closed) closeOn(t, s, e[n - 2].x, e[n - 2].y, end.x, end.y);
    int caps = closed ? NoCaps : CapBegin;
    const Element* from = e;
    for (int i = 1; i < n;) {
        if (e[i].type == LineTo) {
            if (!closed && i == n - 1) caps |= CapEnd;
            segment(t, s, from->x, from->y, e[i].x, e[i].y, caps);
            from = e + i;
            i += 1;
        } else {
            if (!closed && i == n - 3) caps |= CapEnd;
            cubic(t, s, from, e + i, caps);
            from = e + i + 2;
            i += 3;
        }
        caps = NoCaps;
    }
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
    // The path's element types are taken over by their numbers.
    static_assert(int{MoveTo} == QPainterPath::MoveToElement && int{LineTo} == QPainterPath::LineToElement &&
                  int{CurveTo} == QPainterPath::CurveToElement && int{CurveData} == QPainterPath::CurveToDataElement);
    std::vector<Element> elements(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element& e = path.elementAt(i);
        elements[static_cast<size_t>(i)] = {e.x, e.y, static_cast<ElementType>(e.type)};
    }
    stroke(t, elements.data(), n);
    return true;
}

// The elements QPainterPath would hold, appended by its own rules: a line
// or a curve that ends where the path stands (fuzzily) is left out.
struct CosmeticPen::Elements {
    Element e[17]; // a move, a line and five curves
    int count = 0;
    QPointF last() const { return QPointF(e[count - 1].x, e[count - 1].y); }
    void moveTo(const QPointF& p) { e[count++] = {p.x(), p.y(), MoveTo}; }
    void lineTo(const QPointF& p) {
        if (p != last()) e[count++] = {p.x(), p.y(), LineTo};
    }
    void cubicTo(const QPointF* c) {
        if (last() == c[0] && c[0] == c[1] && c[1] == c[2]) return;
        e[count++] = {c[0].x(), c[0].y(), CurveTo};
        e[count++] = {c[1].x(), c[1].y(), CurveData};
        e[count++] = {c[2].x(), c[2].y(), CurveData};
    }
};

bool CosmeticPen::ellipse(const Target& t, const QRectF& box) const {
    if (!ordinary(box)) return false;
    if (box.isNull()) return true;
    QPointF points[13];
    quarterPoints(box, points);
    // From 0 degrees clockwise, as the path adds it.
    Elements path;
    path.moveTo(points[0]);
    for (int i = 1; i < 13; i += 3) path.cubicTo(points + i);
    stroke(t, path.e, path.count);
    return true;
}

bool CosmeticPen::arc(const Target& t, const QRectF& box, double startDegrees, double sweepDegrees) const {
    constexpr double AngleBound = 1e8;
    if (!ordinary(box) || !ordinary(startDegrees, AngleBound) || !ordinary(sweepDegrees, AngleBound)) return false;
    if (box.isNull()) return true;
    Elements path;
    const QPointF start = ellipsePoint(box, startDegrees);
    path.moveTo(start);
    QPointF curves[15];
    int count = 0;
    path.lineTo(curvesForArc(box, startDegrees, sweepDegrees, start, curves, count));
    for (int i = 0; i < count; i += 3) path.cubicTo(curves + i);
    stroke(t, path.e, path.count);
    return true;
}

} // namespace pel
