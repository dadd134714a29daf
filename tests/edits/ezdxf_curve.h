// The curve ezdxf draws for the half ellipse of ezdxf_curve_fixtures.py, in
// drawing units, and the places on it the tests of the cutting edits compare
// a cut curve with.
#pragma once

#include "core/plane.h"
#include "dxf/ezdxf_support.h"
#include "model/kinds/line.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace pel::test {

struct Curve {
    std::vector<PointF> path; // file units times 12, y downward

    // The point of the ellipse at a parameter in degrees.
    static PointF at(double degrees) {
        const double t = degrees * std::acos(-1.0) / 180;
        return {static_cast<float>((10 + 6 * std::cos(t)) * 12), static_cast<float>((8 + 3 * std::sin(t)) * -12)};
    }
    // The place along the path nearest p: the index of its segment plus the
    // fraction along it, and the point.
    std::pair<double, PointF> nearest(PointF p) const {
        std::pair<double, PointF> best{0, path.front()};
        double bestDistance = std::numeric_limits<double>::infinity();
        for (size_t k = 0; k + 1 < path.size(); ++k) {
            const double ax = path[k].x, ay = path[k].y, dx = path[k + 1].x - ax, dy = path[k + 1].y - ay;
            const double t = std::clamp(((p.x - ax) * dx + (p.y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
            const PointF q{static_cast<float>(ax + t * dx), static_cast<float>(ay + t * dy)};
            if (const double d = distance(p, q); d < bestDistance) bestDistance = d, best = {k + t, q};
        }
        return best;
    }
    double off(PointF p) const { return distance(p, nearest(p).second); }
    // Where the path crosses the level y, the crossing nearest x.
    PointF crossing(float y, float x) const {
        PointF best{std::numeric_limits<float>::infinity(), y};
        for (size_t k = 0; k + 1 < path.size(); ++k) {
            const PointF a = path[k], b = path[k + 1];
            if ((a.y - y) * (b.y - y) > 0 || a.y == b.y) continue;
            const PointF q{a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x), y};
            if (std::fabs(q.x - x) < std::fabs(best.x - x)) best = q;
        }
        return best;
    }
};

// Cut ends lie on the run's lines, which stand off ezdxf's curve by up to a
// twentieth of a drawing unit here; the corners kept are the run's own.
inline constexpr double CutOnCurve = 0.2, CornerOnCurve = 1e-3;

// Writes half_ellipse.dxf into `dir` and reads the curve ezdxf draws of it;
// nothing where ezdxf is missing (the test is then to be skipped).
inline std::optional<Curve> writeHalfEllipse(const std::filesystem::path& dir) {
    if (!makeEzdxfFixtures(dir, "ezdxf_curve_fixtures.py")) return std::nullopt;
    const std::vector<Placed> placed = readPlaced(dir / "half_ellipse.placed");
    EXPECT_EQ(placed.size(), 1u);
    Curve c;
    for (size_t i = 0; !placed.empty() && i + 1 < placed[0].v.size(); i += 2)
        c.path.push_back({static_cast<float>(placed[0].v[i] * 12), static_cast<float>(placed[0].v[i + 1] * -12)});
    return c;
}

// The piece runs along the curve from near `from` to near `to`, its corners
// in the curve's own order.
inline void expectAlong(const Curve& c, const std::vector<PointF>& piece, PointF from, PointF to) {
    ASSERT_GE(piece.size(), 2u);
    EXPECT_LT(distance(piece.front(), from), CutOnCurve) << piece.front().x << ", " << piece.front().y;
    EXPECT_LT(distance(piece.back(), to), CutOnCurve) << piece.back().x << ", " << piece.back().y;
    double along = -1;
    for (size_t i = 0; i < piece.size(); ++i) {
        const bool end = i == 0 || i + 1 == piece.size();
        EXPECT_LT(c.off(piece[i]), end ? CutOnCurve : CornerOnCurve) << "corner " << i << " on the curve";
        const double here = c.nearest(piece[i]).first;
        EXPECT_GT(here, along) << "corner " << i << " on along the curve";
        along = here;
    }
}

// The visible lines of the table from row `first` on, as runs: each run the
// corners of its lines in turn, a line that goes on from the one before
// (marked "Hatch" or "Endhatch") in the same run.
inline std::vector<std::vector<PointF>> runsFrom(const AppState& s, int32_t first) {
    std::vector<std::vector<PointF>> runs;
    for (int32_t i = first; i < s.objects.nextObjectIndex; ++i) {
        const DrawingObject& o = s.objects[i];
        if (!o.visible() || o.kind != Kind::Line) continue;
        const PointF a = LineFields{o}.start(), b = LineFields{o}.end();
        if (runs.empty() || (o.text != "Hatch" && o.text != "Endhatch")) runs.push_back({a});
        else EXPECT_EQ(runs.back().back().x, a.x) << "line " << i << " goes on from the one before";
        runs.back().push_back(b);
    }
    return runs;
}

} // namespace pel::test
