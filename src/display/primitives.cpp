// The drawing primitives in drawing units: lines, circles, arcs, ellipses, points
// and texts, culled against the view box before they reach the surface.
#include "display/primitives.h"

#include "model/state.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace pel {

namespace {

// Counts at or below this are walked piece by piece exactly as the culling
// rules read. Longer walks (a long line or a large arc seen through a deep
// zoom, or coordinates from a damaged file) skip pieces that are provably far
// outside the view, so no drawing can stall the repaint.
constexpr double DirectWalkLimit = 65536;
// Whatever the numbers (precision exhausted far from the origin, counts
// beyond any index), such a walk ends after this many steps.
constexpr int WalkStepLimit = 1 << 20;

// How far a point lies beyond the view box, along the edge it is farthest
// beyond (negative inside).
double beyondDistance(const ViewState& v, double x, double y) {
    return std::max(std::max(v.viewLeft - x, x - v.viewRight), std::max(v.viewTop - y, y - v.viewBottom));
}

// Chord count of whole circles and ellipses: a 16-bit count, at least 36; a
// count that does not fit 16 bits falls back to 36.
int fullTurnChords(double perimeter, double viewHeight) {
    const double n = std::nearbyint(perimeter / (viewHeight / 6));
    if (!(n >= -32768 && n <= 32767) || n < 36) return 36;
    return static_cast<int>(n);
}

// The cosines and sines of the chord angles i * (2 pi / n), i = 1 .. n, for
// the count most recently asked for: most ellipses of a view share one count
// (36 at any usual zoom), and these are the very values computing them afresh
// gives.
struct ChordTurns {
    int n = 0;
    std::vector<double> cosines, sines;

    const ChordTurns& of(int count) {
        if (count != n) {
            const double step = TwoPi / count;
            cosines.resize(static_cast<size_t>(count) + 1);
            sines.resize(static_cast<size_t>(count) + 1);
            for (int i = 1; i <= count; ++i) {
                const double t = i * step;
                cosines[static_cast<size_t>(i)] = std::cos(t);
                sines[static_cast<size_t>(i)] = std::sin(t);
            }
            n = count;
        }
        return *this;
    }
};

// The view box as the culling tests read it, held apart from the state: the
// surface's calls between the tests cannot change it, and a copy tells the
// compiler so.
struct ViewBox {
    float left, top, right, bottom;
    explicit ViewBox(const ViewState& v) : left(v.viewLeft), top(v.viewTop), right(v.viewRight), bottom(v.viewBottom) {}
    // As beyondOneEdge.
    bool beyond(float xa, float ya, float xb, float yb) const {
        return (xa < left && xb < left) || (xa > right && xb > right) || (ya < top && yb < top) ||
               (ya > bottom && yb > bottom);
    }
};

} // namespace

void drawEllipseInView(AppState& s, float ex, float ey, float cx, float cy, float ratio) {
    Surface& pic = *s.platform.pic1;
    const double k = ratio;
    const float dx = ex - cx, dy = cy - ey;
    const double a = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
    // A first axis of no length has no direction: the outline collapses
    // onto the centre.
    const double ux = a > 0 ? dx / a : 0, uy = a > 0 ? dy / a : 0;
    const int n = fullTurnChords(TwoPi * a, pic.scale().height);
    thread_local ChordTurns turns;
    const ChordTurns& at = turns.of(n);
    // The chord ends first, then the chords: the surface's calls leave
    // nothing of the arithmetic to keep across them.
    thread_local std::vector<float> ends;
    ends.resize(2 * static_cast<size_t>(n) + 2);
    float* e = ends.data();
    e[0] = ex;
    e[1] = ey;
    for (int i = 1; i <= n; ++i) {
        const double u = a * at.cosines[static_cast<size_t>(i)], vv = k * a * at.sines[static_cast<size_t>(i)];
        e[2 * i] = static_cast<float>(cx + u * ux - vv * uy);
        e[2 * i + 1] = static_cast<float>(cy - u * uy - vv * ux);
    }
    const ViewBox view(s.view);
    for (const float* c = e; c < e + 2 * n; c += 2)
        if (!view.beyond(c[0], c[1], c[2], c[3])) pic.line(c[0], c[1], c[2], c[3]);
}

bool beyondOneEdge(const ViewState& v, float xa, float ya, float xb, float yb) {
    return ViewBox(v).beyond(xa, ya, xb, yb);
}

namespace {

// A line longer than two view heights (h), len long, cut into pieces.
[[gnu::noinline]] void drawLineInPieces(AppState& s, float x1, float y1, float x2, float y2, double len, double h) {
    const ViewState& v = s.view;
    Surface& pic = *s.platform.pic1;
    const float dx = x2 - x1, dy = y1 - y2;
    const double n = std::nearbyint(len / (2 * h));
    if (!std::isfinite(n)) return; // a length no view can cut into pieces
    const double p = len / n;
    const double ux = dx / len, uy = dy / len;

    bool any = false;
    float runX1 = 0, runY1 = 0, runX2 = 0, runY2 = 0;
    auto piece = [&] {
        x2 = static_cast<float>(x1 + p * ux);
        y2 = static_cast<float>(y1 - p * uy);
        if (!beyondOneEdge(v, x1, y1, x2, y2)) {
            if (!any) {
                runX1 = x1;
                runY1 = y1;
                any = true;
            }
            runX2 = x2;
            runY2 = y2;
        }
        x1 = x2;
        y1 = y2;
    };
    if (n <= DirectWalkLimit) {
        for (int i = 1; i <= static_cast<int>(n); ++i) piece();
    } else {
        // A piece whose start lies farther than its own length beyond an
        // edge ends beyond that edge too, so it fails the view test: half the
        // way to the edge is stepped over at once (never past it, whatever
        // the rounding), and once the line heads on away from the edge it is
        // beyond, no later piece can pass.
        double remaining = n;
        for (int steps = 0; remaining >= 1 && steps < WalkStepLimit; ++steps) {
            const double left = v.viewLeft - x1, right = x1 - v.viewRight;
            const double above = v.viewTop - y1, below = y1 - v.viewBottom;
            const double d = std::max(std::max(left, right), std::max(above, below));
            if (d > 2 * p) {
                const bool away = (d == left && ux <= 0) || (d == right && ux >= 0) || (d == above && uy >= 0) ||
                                  (d == below && uy <= 0);
                if (away) break;
                const double k = std::min(std::floor(d / (2 * p)), remaining);
                x1 = static_cast<float>(x1 + k * p * ux);
                y1 = static_cast<float>(y1 - k * p * uy);
                remaining -= k;
            } else {
                piece();
                remaining -= 1;
            }
        }
    }
    if (any) pic.line(runX1, runY1, runX2, runY2);
}

} // namespace

void drawLineInView(AppState& s, float x1, float y1, float x2, float y2) {
    if (ViewBox(s.view).beyond(x1, y1, x2, y2)) return;
    Surface& pic = *s.platform.pic1;
    const double h = pic.scale().height;
    const float dx = x2 - x1, dy = y1 - y2;
    const double len = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
    if (len <= 2 * h) {
        pic.line(x1, y1, x2, y2);
        return;
    }
    drawLineInPieces(s, x1, y1, x2, y2, len, h);
}

void drawCircleInView(AppState& s, float cx, float cy, float r) {
    const ViewState& v = s.view;
    if (cx + r < v.viewLeft || cx - r > v.viewRight || cy - r > v.viewBottom || cy + r < v.viewTop) return;
    Surface& pic = *s.platform.pic1;
    const double h = pic.scale().height;
    if (r < h / 2) {
        pic.circle(cx, cy, r);
        return;
    }
    const int n = fullTurnChords(TwoPi * r, h);
    const double step = TwoPi / n;
    double angle = 0;
    float px = cx + r, py = cy;
    for (int i = 1; i <= n; ++i) {
        angle += step;
        const auto qx = static_cast<float>(cx + r * std::cos(angle));
        const auto qy = static_cast<float>(cy - r * std::sin(angle));
        if (!beyondOneEdge(v, px, py, qx, qy)) pic.line(px, py, qx, qy);
        px = qx;
        py = qy;
    }
}

void drawArcInView(AppState& s, float cx, float cy, float sx, float sy, float r, double startAngle, double endAngle) {
    Surface& pic = *s.platform.pic1;
    const double h = pic.scale().height;
    if (r < h) {
        pic.arc(cx, cy, r, startAngle, endAngle);
        return;
    }
    const ViewState& v = s.view;
    double sweep = endAngle - startAngle;
    if (sweep < 0) sweep += TwoPi;
    const double arcLength = TwoPi * r * sweep / TwoPi;
    double n = std::nearbyint(arcLength / (h / 16));
    if (!std::isfinite(n)) return;
    if (n < 3) n = 3;
    double angle = startAngle;
    const double step = sweep / n;
    float px = sx, py = sy;
    auto chord = [&] {
        angle += step;
        const auto qx = static_cast<float>(cx + r * std::cos(angle));
        const auto qy = static_cast<float>(cy - r * std::sin(angle));
        if (!beyondOneEdge(v, px, py, qx, qy)) pic.line(px, py, qx, qy);
        px = qx;
        py = qy;
    };
    if (n <= DirectWalkLimit) {
        for (int i = 1; i <= static_cast<int>(n); ++i) chord();
        return;
    }
    // As for long lines: chords that start farther beyond an edge than a
    // chord is long cannot pass the view test and are stepped over at once.
    const double chordLength = std::fabs(static_cast<double>(r) * step);
    double i = 1;
    for (int steps = 0; i <= n && steps < WalkStepLimit; ++steps) {
        const double d = beyondDistance(v, px, py);
        if (d > 2 * chordLength) {
            const double k = std::max(1.0, std::min(std::floor(d / (2 * chordLength)), n - i + 1));
            angle += k * step;
            px = static_cast<float>(cx + r * std::cos(angle));
            py = static_cast<float>(cy - r * std::sin(angle));
            i += k;
        } else {
            chord();
            i += 1;
        }
    }
}

void drawPoint(AppState& s, float x, float y) { s.platform.pic1->pset(x, y); }

bool rotatedFontEscapement(double angleDegrees, int32_t& tenths) {
    const double t = std::nearbyint(angleDegrees * 10);
    if (!(t >= -32768 && t <= 32767)) return false;
    tenths = static_cast<int32_t>(t);
    return true;
}

void drawRotatedText(AppState& s, const std::string& text, float x, float y, double angleDegrees, int32_t colour) {
    int32_t tenths = 0;
    if (!rotatedFontEscapement(angleDegrees, tenths)) return;
    s.platform.pic1->drawRotatedText(text, std::nearbyint(x), std::nearbyint(y), tenths / 10.0, colour);
}

PixelFrame enterPixelFrame(AppState& s, float x, float y) {
    Surface& pic = *s.platform.pic1;
    PixelFrame f;
    f.user = pic.scale();
    const float fx = (x - f.user.left) / f.user.width;
    const float fy = (y - f.user.top) / f.user.height;
    pic.setScaleModePixels();
    const ScaleRect pixels = pic.scale();
    f.width = pixels.width;
    f.height = pixels.height;
    f.x = fx * pixels.width;
    f.y = fy * pixels.height;
    return f;
}

void setTextHeight(AppState& s, const PixelFrame& f, float height) {
    const float fraction = height / f.user.height;
    s.platform.pic1->setFontSize(fraction * f.height);
}

float frameToUnitsX(const PixelFrame& f, float px) { return px * (f.user.width / f.width) + f.user.left; }

float frameToUnitsY(const PixelFrame& f, float py) { return py * (f.user.height / f.height) + f.user.top; }

float frameWidthToUnits(const PixelFrame& f, float pixels) { return pixels * (f.user.width / f.width); }

void leavePixelFrame(AppState& s, const PixelFrame& f) { s.platform.pic1->setScale(f.user); }

DrawnText drawTextAt(AppState& s, const std::string& text, const std::string& fontName, float height, float x, float y,
                     double angleDegrees, int32_t colour) {
    Surface& pic = *s.platform.pic1;
    pic.setFontUnderline(false);
    const PixelFrame f = enterPixelFrame(s, x, y);
    setTextHeight(s, f, height);
    pic.setFontName(fontName);
    drawRotatedText(s, text, f.x, f.y, angleDegrees, colour);
    DrawnText drawn{frameToUnitsX(f, f.x), frameToUnitsY(f, f.y), frameWidthToUnits(f, pic.textWidth(text))};
    leavePixelFrame(s, f);
    return drawn;
}

double measuredTextSize(const Surface& pic, float height) {
    return measuredTextSize(pic.scale().height, pic.pixelHeight(), height);
}

double measuredTextSize(float viewHeight, int pixelHeight, float height) {
    // As setTextHeight computes it: the height as a fraction of the view
    // times the area's height in pixels, in single precision.
    const float fraction = height / viewHeight;
    return fraction * static_cast<float>(pixelHeight);
}

float measureTextWidth(AppState& s, const std::string& fontName, float height, const std::string& text) {
    Surface& pic = *s.platform.pic1;
    const PixelFrame f = enterPixelFrame(s, 0, 0);
    setTextHeight(s, f, height);
    pic.setFontName(fontName);
    const float width = frameWidthToUnits(f, pic.textWidth(text));
    leavePixelFrame(s, f);
    return width;
}

void previewPen(AppState& s) {
    Surface& pic = *s.platform.pic1;
    pic.setDrawStyle(PenStyle::Dot);
    pic.setForeColor(Colour::White);
}

} // namespace pel
