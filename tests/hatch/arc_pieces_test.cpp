// Circles and arcs of a pattern cut at the boundary: the crossings in angle
// order, the arcs between them, the slivers dropped, and no placed circle or
// arc reaching outside its boundary.
#include "hatch/hatch_generate.h"
#include "hatch/hatch_work.h"
#include "hatch_fixture.h"
#include "model/angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace pel;

namespace {

CutBoundary polygon(std::vector<PointF> v) {
    BoundaryPolygon bp;
    const int32_t n = static_cast<int32_t>(v.size());
    for (int32_t i = 0; i < n; ++i) {
        bp.startX[i] = v[i].x, bp.startY[i] = v[i].y;
        bp.endX[i] = v[(i + 1) % n].x, bp.endY[i] = v[(i + 1) % n].y;
    }
    bp.edgeCount = n - 1;
    HatchGrid g;
    g.minX = g.minY = -1000, g.maxX = g.maxY = 1000;
    g.maxVertexX = g.maxVertexY = -1000;
    for (PointF p : v) g.maxVertexX = std::max(g.maxVertexX, p.x), g.maxVertexY = std::max(g.maxVertexY, p.y);
    return cutBoundaryOf(bp, g);
}

const CutBoundary Square = polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}});

struct Arc {
    double start, end;
    bool on;
};

// The pieces of one element, with the inside test applied as the generator
// applies it after laying.
std::vector<HatchPiece> pieces(const CutBoundary& b, HatchWork& w) {
    std::vector<HatchPiece> out;
    for (int32_t i = 0; i < w.hatchPieceCount; ++i) {
        HatchPiece p = w.hatchPieces[i];
        if (p.on && !insideBoundary(b, p.testX, p.testY)) p.on = false;
        out.push_back(p);
    }
    return out;
}

} // namespace

TEST(CirclePieces, CrossingsCutTheCircleIntoArcsAndOnlyInsideOnesStay) {
    struct Case {
        const char* what;
        float cx, cy, r;
        int16_t kind;          // of every piece
        std::vector<Arc> arcs; // for arcs: in order, with the inside ones on
        bool on = true;        // for a whole circle
    };
    const double a1 = std::atan(2.0 / 1.5), a2 = Pi - std::atan(2.0 / 1.5), a3 = Pi - std::atan(1.5 / 2.0),
                 a4 = Pi + std::atan(1.5 / 2.0);
    const double v0 = std::atan(1.0), v1 = Pi - std::atan(1.0), v2 = Pi + std::atan(1.0);
    const Case cases[] = {
        {"wholly inside", 50, 50, 10, Kind::Circle, {}, true},
        {"tangent to the top edge", 50, 10, 10, Kind::Circle, {}, true},
        // Changed: its centre is inside, but it reaches outside all round.
        {"around the whole boundary", 50, 50, 200, Kind::Circle, {}, false},
        {"outside, around no vertex", 300, 50, 10, Kind::Circle, {}, false},
        {"cut by the top edge", 50, 0, 10, Kind::Arc, {{0, Pi, false}, {Pi, 0, true}}},
        {"cut twice by both edges of a corner",
         2,
         2,
         2.5f,
         Kind::Arc,
         {{a1, a2, false}, {a2, a3, true}, {a3, a4, false}, {a4, a1, true}}},
        // Through the vertex (0, 0): met there by both of its edges, and the
        // empty piece between the two is dropped.
        {"through a vertex",
         10,
         10,
         std::sqrt(200.0f),
         Kind::Arc,
         {{v0, v1, false}, {v1, v1, false}, {v1, v2, false}, {v2, v0, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HatchWork& w = hatchWork();
        w.hatchPieceCount = 0;
        ASSERT_TRUE(layCircle(Square, c.cx, c.cy, c.r, 7, w));
        const auto got = pieces(Square, w);
        if (c.kind == Kind::Circle) {
            ASSERT_EQ(got.size(), 1u);
            EXPECT_EQ(got[0].kind, Kind::Circle);
            EXPECT_EQ(got[0].on, c.on);
            continue;
        }
        ASSERT_EQ(got.size(), c.arcs.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].kind, Kind::Arc);
            EXPECT_EQ(got[i].sourceRow, 7);
            EXPECT_NEAR(got[i].startAngle, c.arcs[i].start, 1e-5) << i;
            EXPECT_NEAR(got[i].endAngle, c.arcs[i].end, 1e-5) << i;
            EXPECT_EQ(got[i].on, c.arcs[i].on) << i;
        }
    }
}

TEST(ArcPieces, AnArcIsCutOnlyWithinItsSweepAndSliversAreDropped) {
    // A chord of the circle of radius 10 about (0, 0) through its points at
    // 6.0 and 3.0 radians, drawn well past both.
    const double r = 10;
    const float px = static_cast<float>(r * std::cos(6.0)), py = static_cast<float>(-r * std::sin(6.0));
    const float qx = static_cast<float>(r * std::cos(3.0)), qy = static_cast<float>(-r * std::sin(3.0));
    // Each closed by a vertex far beyond the circle, so the circle meets
    // one edge only.
    const float mx = (px + qx) / 2, my = (py + qy) / 2;
    const CutBoundary chord = polygon(
        {{qx + 2 * (qx - px), qy + 2 * (qy - py)}, {px + 2 * (px - qx), py + 2 * (py - qy)}, {mx * 100, my * 100}});
    const CutBoundary level = polygon({{-20, 0}, {20, 0}, {0, -500}});
    struct Case {
        const char* what;
        const CutBoundary* b;
        double a0, a1;
        std::vector<Arc> arcs; // `on` here: not dropped as a sliver
    };
    const Case cases[] = {
        {"from 5.0 to 1.0, met at 6.0 and 3.0", &chord, 5.0, 1.0, {{5.0, 6.0, true}, {6.0, 1.0, true}}},
        {"met exactly at its start", &level, 0.0, 1.0, {{0.0, 0.0, false}, {0.0, 1.0, true}}},
        {"a sweep of 0.06", &level, 1.0, 1.06, {{1.0, 1.06, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HatchWork& w = hatchWork();
        w.hatchPieceCount = 0;
        ASSERT_TRUE(layArc(*c.b, 0, 0, 10, c.a0, c.a1, 2, w));
        ASSERT_EQ(w.hatchPieceCount, static_cast<int32_t>(c.arcs.size()));
        for (size_t i = 0; i < c.arcs.size(); ++i) {
            EXPECT_NEAR(w.hatchPieces[i].startAngle, c.arcs[i].start, 1e-5) << i;
            EXPECT_NEAR(w.hatchPieces[i].endAngle, c.arcs[i].end, 1e-5) << i;
            EXPECT_EQ(w.hatchPieces[i].on, c.arcs[i].on) << i;
        }
    }
}

TEST(ArcPieces, NoPlacedCircleOrArcReachesOutsideItsBoundary) {
    struct Case {
        const char* what;
        std::vector<PointF> boundary;
        double rotation;
    };
    // The first: a whole number of tiles wide and high, so its right and
    // bottom edges lie on the grid's box.
    const Case cases[] = {
        {"a rectangle of whole tiles", {{0, 0}, {40, 0}, {40, 30}, {0, 30}}, 0},
        {"a triangle", {{0, 0}, {47, 3}, {11, 38}}, 0},
        {"a turned rectangle", {{5, 5}, {45, 5}, {45, 35}, {5, 35}}, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Hatching t;
        AppState& s = t.s;
        s.settings.hatchRotation = c.rotation;
        t.pattern("rings", 10, 10, {test::hatchCircle(8, 5, 4), test::hatchArc(5, 8, 3, 4.0, 2.0)});
        t.choose("rings");
        t.clicks(c.boundary);
        t.f1();
        ASSERT_GT(t.rows(), 0);
        // Points of every placed circle and arc, tested against the clicked
        // boundary by winding, with a margin for rounding.
        auto inside = [&](double x, double y) {
            bool in = false;
            const auto& v = c.boundary;
            for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
                if ((v[i].y > y) != (v[j].y > y) && x < (v[j].x - v[i].x) * (y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
                    in = !in;
            }
            return in;
        };
        auto nearEdge = [&](double x, double y) {
            const auto& v = c.boundary;
            for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
                const double dx = v[i].x - v[j].x, dy = v[i].y - v[j].y;
                const double u = std::clamp(((x - v[j].x) * dx + (y - v[j].y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
                if (std::hypot(x - v[j].x - u * dx, y - v[j].y - u * dy) < 0.01) return true;
            }
            return false;
        };
        for (const DrawingObject& o : t.rowsFrom(1)) {
            double a0 = 0, sweep = TwoPi;
            if (o.kind == Kind::Arc) {
                a0 = o.startAngle;
                sweep = o.endAngle - o.startAngle;
                if (sweep < 0) sweep += TwoPi;
            }
            for (int k = 0; k <= 64; ++k) {
                const double a = a0 + sweep * k / 64;
                const double x = o.x1 + o.radius * std::cos(a), y = o.y1 - o.radius * std::sin(a);
                EXPECT_TRUE(inside(x, y) || nearEdge(x, y))
                    << "kind " << o.kind << " at " << o.x1 << "," << o.y1 << " point " << x << "," << y;
            }
        }
    }
}
