// A file's elliptic arcs (ELLIPSE entities of part of a turn): each opens as
// the run of short lines it is drawn with, from its start parameter to its
// end, counter-clockwise about its extrusion, where ezdxf's drawing add-on
// draws it; a whole turn stays an ellipse; an arc the drawing has no room for
// is left out whole and told of.
#include "dxf_support.h"
#include "ezdxf_support.h"

#include "files/drawing_file.h"

#include "model/kinds/arc.h"
#include "model/kinds/line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

using namespace pel;
using test::Pairs;

namespace {

struct Vertex {
    double x, y; // file units, y upward
};

// The lines the drawing shows, in table order.
std::vector<DrawingObject> shownLines(const AppState& s) {
    std::vector<DrawingObject> out;
    for (const DrawingObject& o : test::objectRows(s))
        if (o.visible() && o.kind == Kind::Line) out.push_back(o);
    return out;
}

double distanceToSegment(Vertex p, Vertex a, Vertex b) {
    const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
    const double t = l2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0) : 0.0;
    return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

// The segment of the path nearest to p, and how far p lies from it.
std::pair<size_t, double> nearestSegment(const std::vector<Vertex>& path, Vertex p) {
    std::pair<size_t, double> best{0, std::numeric_limits<double>::infinity()};
    for (size_t k = 0; k + 1 < path.size(); ++k)
        if (const double d = distanceToSegment(p, path[k], path[k + 1]); d < best.second) best = {k, d};
    return best;
}

// The lines are one hatch run, a chain that follows ezdxf's curve from one
// end to the other, each vertex on it and in its order, each line standing
// off it by less than 1/2000 of the curve's extent or a tenth of a drawing
// unit, whichever is more, where `close` (the arc is not told of as drawn
// coarser), and none shorter than a drawing unit.
void expectRunAlong(const std::vector<DrawingObject>& lines, const std::vector<double>& points, bool close) {
    std::vector<Vertex> path;
    for (size_t i = 0; i + 1 < points.size(); i += 2) path.push_back({points[i], points[i + 1]});
    ASSERT_GE(path.size(), 2u);
    ASSERT_GE(lines.size(), 2u);
    double left = path[0].x, right = left, bottom = path[0].y, top = bottom;
    for (const Vertex& p : path) {
        left = std::min(left, p.x), right = std::max(right, p.x);
        bottom = std::min(bottom, p.y), top = std::max(top, p.y);
    }
    const double extent = std::hypot(right - left, top - bottom);
    constexpr double OnCurve = 1e-5;
    std::vector<Vertex> chain;
    for (size_t i = 0; i < lines.size(); ++i) {
        const LineFields line{lines[i]};
        EXPECT_EQ(lines[i].text, i == 0 ? "Beginhatch" : i + 1 == lines.size() ? "Endhatch" : "Hatch") << i;
        if (i > 0) {
            EXPECT_EQ(std::make_pair(line.start().x, line.start().y),
                      std::make_pair(LineFields{lines[i - 1]}.end().x, LineFields{lines[i - 1]}.end().y))
                << "line " << i << " goes on from the one before";
        }
        if (i == 0) chain.push_back({line.start().x / 12.0, line.start().y / -12.0});
        chain.push_back({line.end().x / 12.0, line.end().y / -12.0});
    }
    // Mirrored by its insert, the arc runs the other way round; ezdxf turns
    // the copy's parameters about so that it runs counter-clockwise again.
    // The lines drawn are the same either way.
    if (std::hypot(chain.front().x - path.back().x, chain.front().y - path.back().y) < OnCurve)
        std::reverse(chain.begin(), chain.end());
    EXPECT_NEAR(chain.front().x, path.front().x, OnCurve);
    EXPECT_NEAR(chain.front().y, path.front().y, OnCurve);
    EXPECT_NEAR(chain.back().x, path.back().x, OnCurve);
    EXPECT_NEAR(chain.back().y, path.back().y, OnCurve);
    size_t along = 0;
    for (size_t i = 0; i < chain.size(); ++i) {
        const auto [segment, off] = nearestSegment(path, chain[i]);
        EXPECT_LT(off, OnCurve) << "vertex " << i << " on the curve";
        EXPECT_GE(segment, along) << "vertex " << i << " on in the curve's own direction";
        along = std::max(along, segment);
        if (i == 0) continue;
        const Vertex mid{(chain[i - 1].x + chain[i].x) / 2, (chain[i - 1].y + chain[i].y) / 2};
        if (close) {
            EXPECT_LT(nearestSegment(path, mid).second, std::max(extent / 2000, 0.1 / 12))
                << "line " << i - 1 << " close to the curve";
        }
        EXPECT_GE(12 * std::hypot(chain[i].x - chain[i - 1].x, chain[i].y - chain[i - 1].y), 1 - 1e-4)
            << "line " << i - 1 << " a drawing unit long at least";
    }
}

} // namespace

// Each file as ezdxf's drawing add-on draws it: a whole turn (0 to 2 pi, or
// ends alike) one ellipse as before; a part a run of lines along the curve,
// whichever way its parameters, ratio and extrusion turn it, in a block under
// unequal scales and a mirror too, cut at the size its copy is drawn (where
// the copy is so flat that lines a drawing unit long stand off its ends, the
// message says so); on the entity's layer and in its colour; saved as a
// drawing and opened again as it was.
TEST(DxfEllipticArcs, EachOpensAsARunOfLinesWhereEzdxfDrawsIt) {
    const std::filesystem::path dir = test::workFolder();
    if (!test::makeEzdxfFixtures(dir, "ezdxf_ellipse_fixtures.py")) GTEST_SKIP() << "python3-ezdxf is not installed";
    const char* const names[] = {
        "ellipse_whole",
        "ellipse_ends_alike",
        "ellipse_quarter",
        "ellipse_start_past_end",
        "ellipse_negative_ratio",
        "ellipse_seen_from_below",
        "ellipse_below_negative_ratio",
        "ellipse_in_block",
    };
    for (const char* name : names) {
        SCOPED_TRACE(name);
        test::TestApp app;
        AppState& s = app.s;
        const FileResult r = importDxf(s, (dir / (std::string(name) + ".dxf")).string());
        ASSERT_TRUE(r.ok()) << r.message;
        const bool inBlock = std::string(name) == "ellipse_in_block";
        EXPECT_EQ(r.message, inBlock ? "1 elliptic arc of ellipse_in_block.dxf is too small for lines a drawing unit "
                                       "long to follow it closely: it was drawn with fewer lines."
                                     : "");
        const std::vector<test::Placed> placed = test::readPlaced(dir / (std::string(name) + ".placed"));
        ASSERT_EQ(placed.size(), 1u);
        if (placed[0].kind == "ELLIPSE") {
            EXPECT_EQ(test::unmatched(s, placed), std::vector<std::string>{});
            continue;
        }
        ASSERT_EQ(placed[0].kind, "PATH");
        const std::vector<DrawingObject> lines = shownLines(s);
        const std::vector<DrawingObject> rows = test::objectRows(s);
        EXPECT_EQ(lines.size(),
                  std::count_if(rows.begin(), rows.end(), [](const DrawingObject& o) { return o.visible(); }))
            << "the lines alone are shown";
        expectRunAlong(lines, placed[0].v, !inBlock);
        for (const DrawingObject& o : lines) {
            EXPECT_EQ(s.layers.rows[static_cast<size_t>(o.layer)].layerName, "CURVES");
            EXPECT_EQ(o.colour, dxfPenColour(5));
        }
        // Saved as a drawing and opened again: the same run.
        if (inBlock) continue;
        const std::string pmd = (dir / (std::string(name) + ".pmd")).string();
        ASSERT_TRUE(writeDrawing(s, pmd).ok());
        ASSERT_TRUE(readDrawing(s, pmd).ok());
        const std::vector<DrawingObject> again = shownLines(s);
        ASSERT_EQ(again.size(), lines.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(std::make_tuple(again[i].x1, again[i].y1, again[i].x2, again[i].y2, again[i].text),
                      std::make_tuple(lines[i].x1, lines[i].y1, lines[i].x2, lines[i].y2, lines[i].text))
                << i;
        }
    }
}

// Room first: an arc whose lines the drawing cannot all hold, past the rows
// the scan keeps or past those left once the layers' rows are counted,
// keeps none of them, and it is counted as the one object it is.
TEST(DxfEllipticArcs, AnArcTheDrawingHasNoRoomForIsLeftOutWhole) {
    const std::string quarter = test::dxfText(test::QuarterEllipse);
    const struct {
        const char* what;
        int linesBefore;
        std::string message;
    } cases[] = {
        {"past the rows read", ObjectTable::MaxObjects - 1 - 10,
         "1 object of site.dxf did not fit: a drawing can hold 79,900 objects. The rest was opened."},
        // The scan keeps all 45, the table less the layer's row holds 44:
        // the arc, one entity, and the line after it.
        {"past the table", ObjectTable::MaxObjects - 45,
         "2 objects of site.dxf did not fit: a drawing can hold 79,900 objects. The rest was opened."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string body = test::dxfText({{0, "SECTION"}, {2, "ENTITIES"}});
        for (int i = 0; i < c.linesBefore; ++i) body += "  0\r\nLINE\r\n 11\r\n1\r\n";
        body += quarter + test::dxfText({{0, "LINE"}, {11, "2"}, {0, "ENDSEC"}, {0, "EOF"}});
        test::TestApp app;
        const FileResult r = test::importBytes(app.s, body);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.message, c.message);
        for (int32_t i = 1; i < app.s.objects.nextObjectIndex; ++i)
            if (app.s.objects[i].kind == Kind::Line) {
                ASSERT_EQ(app.s.objects[i].text, NoName) << "no line of the arc stays, row " << i;
            }
    }
}

// An arc marked invisible is counted once, as the one entity it is; one
// whose lines would reach past the coordinate bound is left out whole and
// counted once among the numbers no drawing holds, though its centre and
// axis are within it.
TEST(DxfEllipticArcs, AnInvisibleArcOrOneReachingPastTheBoundIsCountedOnce) {
    const struct {
        const char* what;
        Pairs arc;
        std::string message;
    } cases[] = {
        {"invisible",
         {{0, "ELLIPSE"}, {60, "1"}, {11, "1"}, {40, "0.5"}, {41, "0"}, {42, "3"}},
         "1 entity of site.dxf is marked invisible and was left out."},
        {"past the bound",
         {{0, "ELLIPSE"}, {11, "1e7"}, {40, "10"}, {41, "0"}, {42, "3"}},
         "1 entity of site.dxf held numbers no drawing can hold."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestApp app;
        const FileResult r =
            test::importPairs(app.s, test::entitiesSection(c.arc + Pairs{{0, "LINE"}, {10, "1"}, {11, "2"}}));
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.message, c.message + " The rest was opened.");
        const std::vector<DrawingObject> rows = test::objectRows(app.s);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(LineFields{rows[0]}.start().x, 12.f) << "the line after it";
    }
}

namespace {

// A copy's curve as ezdxf places it: c + m cos t + n sin t, m and n at right
// angles, t from `start` counter-clockwise over `sweep`.
struct PlacedCurve {
    Vertex c, m, n;
    double start, sweep;

    explicit PlacedCurve(const std::vector<double>& v)
        : c{v[0], v[1]}, m{v[2], v[3]}, n{v[4], v[5]}, start(v[6]), sweep(std::fmod(v[7] - v[6], 2 * M_PI)) {
        if (sweep <= 0) sweep += 2 * M_PI;
    }
    Vertex at(double along) const {
        const double t = start + along;
        return {c.x + m.x * std::cos(t) + n.x * std::sin(t), c.y + m.y * std::cos(t) + n.y * std::sin(t)};
    }
    // How far along the curve from its start (radians of parameter) the
    // point lies, and how far off the curve.
    std::pair<double, double> along(Vertex p) const {
        const double dx = p.x - c.x, dy = p.y - c.y;
        const double cs = (dx * m.x + dy * m.y) / (m.x * m.x + m.y * m.y);
        const double sn = (dx * n.x + dy * n.y) / (n.x * n.x + n.y * n.y);
        double a = std::fmod(std::atan2(sn, cs) - start, 2 * M_PI);
        if (a < 0) a += 2 * M_PI;
        // A point just before the start lies a little below 0, not near a
        // whole turn.
        if (a > (sweep + 2 * M_PI) / 2) a -= 2 * M_PI;
        const Vertex on = at(a);
        return {a, std::hypot(on.x - p.x, on.y - p.y)};
    }
};

// The vertices (file units) of each hatch run shown, and of each line alone.
std::vector<std::vector<Vertex>> shownChains(const AppState& s) {
    std::vector<std::vector<Vertex>> chains;
    bool inRun = false;
    for (const DrawingObject& o : shownLines(s)) {
        const LineFields line{o};
        if (!inRun) chains.push_back({{line.start().x / 12.0, line.start().y / -12.0}});
        chains.back().push_back({line.end().x / 12.0, line.end().y / -12.0});
        inRun = o.text == "Beginhatch" || (inRun && o.text == "Hatch");
    }
    return chains;
}

} // namespace

// Each copy of a block's elliptic arc is cut at the size its insert gives it,
// unevenly scaled and mirrored too: its lines run from one end of ezdxf's
// curve for the copy to the other, each vertex on it, each line a drawing
// unit long at least and sweeping at most 2 degrees of the copy's parameter,
// so that it stands off the curve by less than 1/6000 of the copy's major
// half-axis. A copy too small for that (a 0.1-unit quarter ellipse at its
// own size) keeps lines a drawing unit long, and the message counts it.
TEST(DxfEllipticArcs, EachPlacedCopyIsCutAtTheSizeItIsDrawn) {
    const std::filesystem::path dir = test::workFolder();
    if (!test::makeEzdxfFixtures(dir, "ezdxf_placed_arcs_fixtures.py"))
        GTEST_SKIP() << "python3-ezdxf is not installed";
    const std::string coarse =
        " is too small for lines a drawing unit long to follow it closely: it was drawn with fewer lines.";
    const struct {
        const char* name;
        std::vector<bool> close; // by copy
        std::string message;
    } cases[] = {
        {"placed_x1", {true}, ""},
        {"placed_x100", {true}, ""},
        {"placed_x900", {true}, ""},
        {"placed_uneven", {true}, ""},
        {"placed_mirrored", {true}, ""},
        {"placed_small", {false}, "1 elliptic arc of placed_small.dxf" + coarse},
        {"placed_twice", {false, true}, "1 elliptic arc of placed_twice.dxf" + coarse},
    };
    constexpr double TwoDegrees = 2 * M_PI / 180;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestApp app;
        const FileResult r = importDxf(app.s, (dir / (std::string(c.name) + ".dxf")).string());
        ASSERT_TRUE(r.ok()) << r.message;
        EXPECT_EQ(r.message, c.message);
        const std::vector<test::Placed> placed = test::readPlaced(dir / (std::string(c.name) + ".placed"));
        const std::vector<std::vector<Vertex>> chains = shownChains(app.s);
        ASSERT_EQ(placed.size(), c.close.size());
        ASSERT_EQ(chains.size(), placed.size());
        for (size_t k = 0; k < chains.size(); ++k) {
            SCOPED_TRACE("copy " + std::to_string(k));
            ASSERT_EQ(placed[k].kind, "ARC");
            const PlacedCurve curve(placed[k].v);
            const double major = std::hypot(curve.m.x, curve.m.y);
            // Single precision of drawing units where the copy stands.
            const double onCurve = 1e-6 * (major + std::hypot(curve.c.x, curve.c.y));
            std::vector<Vertex> chain = chains[k];
            // A mirrored copy runs the other way round; ezdxf turns its
            // parameters about.
            if (curve.along(chain.front()).first > curve.sweep / 2) std::reverse(chain.begin(), chain.end());
            std::vector<double> at;
            for (const Vertex& p : chain) {
                const auto [a, off] = curve.along(p);
                EXPECT_LT(off, onCurve) << "vertex " << at.size() << " on the curve";
                at.push_back(a);
            }
            EXPECT_NEAR(at.front(), 0, 1e-5) << "from the copy's start";
            EXPECT_NEAR(at.back(), curve.sweep, 1e-5) << "to its end";
            for (size_t i = 1; i < chain.size(); ++i) {
                EXPECT_GT(at[i], at[i - 1]) << "line " << i - 1 << " on along the curve";
                // A copy smaller than a drawing unit is one line.
                if (chain.size() > 2) {
                    EXPECT_GE(12 * std::hypot(chain[i].x - chain[i - 1].x, chain[i].y - chain[i - 1].y), 1 - 1e-4)
                        << "line " << i - 1 << " a drawing unit long at least";
                }
                if (!c.close[k]) continue;
                // Up to the single precision of the ends.
                EXPECT_LE(at[i] - at[i - 1], TwoDegrees + 2e-5) << "line " << i - 1 << " 2 degrees at most";
                const Vertex mid = curve.at((at[i] + at[i - 1]) / 2);
                EXPECT_LT(distanceToSegment(mid, chain[i - 1], chain[i]), major / 6000 + onCurve)
                    << "line " << i - 1 << " close to the curve";
            }
        }
    }
}

namespace {

Pairs times(const Pairs& entity, int n) {
    Pairs out;
    for (int i = 0; i < n; ++i) out = out + entity;
    return out;
}

Pairs block(const std::string& name, const Pairs& members) {
    return Pairs{{0, "BLOCK"}, {2, name}, {10, "0"}, {20, "0"}} + members + Pairs{{0, "ENDBLK"}};
}

Pairs file(const Pairs& blocks, const Pairs& entities) {
    return Pairs{{0, "SECTION"}, {2, "BLOCKS"}} + blocks + Pairs{{0, "ENDSEC"}} + test::entitiesSection(entities);
}

Pairs insertOf(const std::string& name) { return {{0, "INSERT"}, {2, name}, {10, "0"}, {20, "0"}}; }

} // namespace

// What the closing words count: an elliptic arc left out for room is one
// object, in the drawing and in a block's copies; an arc of a block that
// reaches past the bound is counted once for each copy, not where nothing
// inserts its block, and not again where its block was let go behind a
// library and read again; an arc of no size, or whose parameters lie past
// the bound, is left out as holding numbers no drawing can hold, and so is
// an ARC whose angle does.
TEST(DxfEllipticArcs, TheClosingWordsCountEachArcAsTheOneEntityItIs) {
    const Pairs lines60 = times({{0, "LINE"}, {11, "1"}}, 60);
    const Pairs pastBound = {{0, "ELLIPSE"}, {11, "1e7"}, {40, "10"}, {41, "0"}, {42, "3"}};
    const Pairs library = block("LIBRARY", times({{0, "LINE"}, {11, "2"}}, 150));
    const std::string bound = " of site.dxf held numbers no drawing can hold. The rest was opened.";
    const std::string fit = " of site.dxf did not fit: a drawing can hold 79,900 objects. The rest was opened.";
    const struct {
        const char* what;
        Pairs sections;
        size_t shown;
        std::string message;
    } cases[] = {
        // A table of 100 objects, one row of it the layer's name.
        {"500 arcs past the room", test::entitiesSection(lines60 + times(test::QuarterEllipse, 500)), 60,
         "500 objects" + fit},
        {"a block of 500 arcs inserted past the room",
         file(block("ARCS", times(test::QuarterEllipse, 500)), lines60 + insertOf("ARCS")), 60, "500 objects" + fit},
        {"an arc past the bound in a block nothing inserts", file(block("FAR", pastBound), lines60), 60, ""},
        {"an arc past the bound in a block inserted three times",
         file(block("FAR", pastBound + Pairs{{0, "LINE"}, {11, "3"}}),
              insertOf("FAR") + insertOf("FAR") + insertOf("FAR")),
         3, "3 entities" + bound},
        {"an arc past the bound in a block let go behind a library",
         file(block("FAR", pastBound + Pairs{{0, "LINE"}, {11, "3"}}) + library, insertOf("FAR")), 1,
         "1 entity" + bound},
        {"an arc of no size", test::entitiesSection({{0, "ELLIPSE"}, {40, "0.5"}, {41, "0"}, {42, "3"}}), 0,
         "1 entity" + bound},
        {"an arc of no size in a block inserted twice",
         file(block("DOT", {{0, "ELLIPSE"}, {40, "0.5"}, {41, "0"}, {42, "3"}}), insertOf("DOT") + insertOf("DOT")), 0,
         "2 entities" + bound},
        {"an arc whose parameters lie past the bound",
         test::entitiesSection({{0, "ELLIPSE"}, {11, "10"}, {40, "0.5"}, {41, "1e17"}, {42, "1"}}), 0,
         "1 entity" + bound},
        {"an ARC whose angle lies past the bound",
         test::entitiesSection({{0, "ARC"}, {40, "10"}, {50, "0"}, {51, "2e9"}}), 0, "1 entity" + bound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestApp app;
        app.s.objects.rows.resize(101);
        const FileResult r = test::importPairs(app.s, c.sections);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(test::visibleRows(app.s).size(), c.shown);
    }
}

// A sweep within 0.00002 of a whole turn, as files write 2 pi to five
// decimals, is a whole ellipse with its snaps; one a little farther from it
// is the arc it says. An ARC's angle far past a turn lies where the file puts
// it, as an angle within one correction of a turn always did.
// A block inserting itself three times holds an elliptic arc: 3^20 copies
// before the cut at 20 levels. Once the room is too small for an arc's lines,
// each further copy of it is left out for room and takes none: the walk
// stops after as many of them as the room holds rows, and counts the rest,
// rather than cutting every copy's arc (the open took hours). Found by the
// let-go fuzz target.
TEST(DxfEllipticArcs, ABlockInsertingItselfWithAnArcTooLargeForTheRoomLeftIsCountedNotWalked) {
    test::TestApp app;
    const FileResult r =
        test::importPairs(app.s, file(block("A", test::QuarterEllipse + times(insertOf("A"), 3)), insertOf("A")));
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(r.message,
              "1,743,390,425 objects of site.dxf did not fit: a drawing can hold 79,900 objects. 3,486,784,401 "
              "inserts nested deeper than 20 levels were left out. The block A inserts itself; its copies "
              "were cut at 20 levels. The rest was opened.");
    // The room filled with whole arcs of 45 lines, to less than one more.
    EXPECT_GT(app.s.objects.nextObjectIndex, ObjectTable::MaxObjects + 1 - 45);
}

TEST(DxfEllipticArcs, AWholeTurnToFiveDecimalsIsAnEllipseAndAnAngleFarPastATurnStaysWhereTheFilePutsIt) {
    const struct {
        const char* start;
        const char* end;
        bool whole;
    } ellipses[] = {
        {"0", "6.28318", true},   {"1", "7.28318", true}, {"6.28318", "0", true},
        {"0.5", "0.50001", true}, {"0", "6.2831", false}, {"0", "6.28", false},
    };
    for (const auto& e : ellipses) {
        SCOPED_TRACE(std::string(e.start) + " to " + e.end);
        test::TestApp app;
        const FileResult r = test::importPairs(
            app.s, test::entitiesSection({{0, "ELLIPSE"}, {11, "10"}, {40, "0.5"}, {41, e.start}, {42, e.end}}));
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.message, "");
        const std::vector<DrawingObject> rows = test::visibleRows(app.s);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.size() == 1 && rows[0].kind == Kind::Ellipse, e.whole);
    }
    const struct {
        const char* start;
        double degrees; // where the arc starts
    } arcs[] = {{"1e9", 280}, {"-1e9", 80}, {"999999965", 245}, {"400", 40}, {"-90", 270}};
    for (const auto& a : arcs) {
        SCOPED_TRACE(a.start);
        test::TestApp app;
        const FileResult r =
            test::importPairs(app.s, test::entitiesSection({{0, "ARC"}, {40, "10"}, {50, a.start}, {51, "1"}}));
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.message, "");
        const std::vector<DrawingObject> rows = test::visibleRows(app.s);
        ASSERT_EQ(rows.size(), 1u);
        const ArcFields arc{rows[0]};
        EXPECT_NEAR(std::remainder(arc.startAngle() - a.degrees * M_PI / 180, 2 * M_PI), 0, 1e-5);
        EXPECT_NEAR(arc.start().x, 120 * std::cos(a.degrees * M_PI / 180), 1e-3);
        EXPECT_NEAR(arc.start().y, -120 * std::sin(a.degrees * M_PI / 180), 1e-3);
    }
}
