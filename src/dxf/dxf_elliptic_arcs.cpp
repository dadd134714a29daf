// The run of short lines an elliptic arc of a DXF file is drawn with, chosen
// at the size it is drawn.
#include "dxf/dxf_elliptic_arcs.h"

#include "model/bounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace pel {

namespace {

constexpr double FullTurn = 2 * std::numbers::pi;
// The sweep of one line of an elliptic arc, at most.
constexpr double ChordSweep = FullTurn / 180;
// No line of an elliptic arc is shorter than a drawing unit: the drawing
// file keeps a line whose ends lie within half a unit of each other both
// ways as a point.
constexpr double ShortestChord = 1;
// Lines of a drawing unit at least follow a curve only so closely: within a
// tenth of one, an arc drawn with fewer lines is drawn as closely as the
// drawing can draw it.
constexpr double CloseEnough = 0.1;

// The ends of `n` lines along the arc; false where one lies past the
// coordinate bound in drawing units.
bool ends(const DxfEllipticArc& arc, int32_t n, std::vector<std::array<double, 2>>& at) {
    at.resize(static_cast<size_t>(n) + 1);
    for (int32_t i = 0; i <= n; ++i) {
        const double t = arc.start + arc.sweep * i / n, c = std::cos(t), s = std::sin(t);
        const double x = arc.cx + c * arc.ux + s * arc.vx, y = arc.cy + c * arc.uy + s * arc.vy;
        if (!withinBound(12 * x) || !withinBound(12 * y)) return false;
        at[static_cast<size_t>(i)] = {x, y};
    }
    return true;
}

// The shortest of the lines between the points, in drawing units.
double shortestLine(const std::vector<std::array<double, 2>>& at) {
    double shortest = std::numeric_limits<double>::infinity();
    for (size_t i = 1; i < at.size(); ++i)
        shortest = std::min(shortest, 12 * std::hypot(at[i][0] - at[i - 1][0], at[i][1] - at[i - 1][1]));
    return shortest;
}

// The farthest any line stands off the curve, in drawing units: an
// insert's placement, like every affine map, keeps the point of a line's
// part of the curve whose tangent runs along the line at its middle
// parameter, and that point's distance from the line's middle bounds it.
double farthestOff(const DxfEllipticArc& arc, const std::vector<std::array<double, 2>>& at) {
    const auto n = static_cast<double>(at.size() - 1);
    double farthest = 0;
    for (size_t i = 1; i < at.size(); ++i) {
        const double t = arc.start + arc.sweep * (static_cast<double>(i) - 0.5) / n, c = std::cos(t), s = std::sin(t);
        const double x = arc.cx + c * arc.ux + s * arc.vx, y = arc.cy + c * arc.uy + s * arc.vy;
        farthest =
            std::max(farthest, 12 * std::hypot(x - (at[i][0] + at[i - 1][0]) / 2, y - (at[i][1] + at[i - 1][1]) / 2));
    }
    return farthest;
}

bool allAlike(const std::vector<std::array<double, 2>>& at) {
    return std::all_of(at.begin(), at.end(), [&at](const std::array<double, 2>& p) { return p == at.front(); });
}

} // namespace

std::optional<double> dxfPartialSweep(double start, double end) {
    double sweep = std::fmod(end - start, FullTurn);
    if (sweep < 0) sweep += FullTurn;
    if (!std::isfinite(sweep) || sweep <= DxfWholeTurnGap || sweep >= FullTurn - DxfWholeTurnGap) return std::nullopt;
    return sweep;
}

DxfArcCut dxfCutEllipticArc(const DxfEllipticArc& arc, std::vector<std::array<double, 2>>& at) {
    // Parameters past the bound place no point where the file means it: the
    // steps between their neighbouring numbers grow to whole turns.
    const double end = arc.start + arc.sweep;
    if (!withinBound(arc.start) || !withinBound(end) || !(arc.sweep > 0)) {
        at.clear();
        return DxfArcCut::Unsound;
    }
    const int32_t close = std::max(1, static_cast<int32_t>(std::ceil(arc.sweep / ChordSweep)));
    int32_t n = close;
    for (;;) {
        if (!ends(arc, n, at)) {
            at.clear();
            return DxfArcCut::Unsound;
        }
        const double shortest = shortestLine(at);
        if (n == 1 || shortest >= ShortestChord) break;
        n = std::clamp(static_cast<int32_t>(n * shortest / ShortestChord), 1, n - 1);
    }
    if (allAlike(at)) {
        at.clear();
        return DxfArcCut::Unsound;
    }
    return n < close && farthestOff(arc, at) > CloseEnough ? DxfArcCut::Coarse : DxfArcCut::Close;
}

} // namespace pel
