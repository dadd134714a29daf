// What other readers draw of a file and what they leave out: a dimension's
// block inserted at its group 12, an arc of a whole turn drawn as a circle
// (one without its end angle among them),
// entities and inserts marked invisible left out and counted, each entity
// left out told once under its own reason, and only the kinds not read that
// would have been drawn named.
#include "dxf_support.h"
#include "ezdxf_support.h"

#include "model/kinds/line.h"

#include <algorithm>
#include <fstream>

using namespace pel;
using test::Pairs;

namespace {

// A blocks section of one block based at the origin.
Pairs blockOf(const std::string& name, const Pairs& members) {
    return Pairs{{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, name}, {10, "0"}, {20, "0"}} + members +
           Pairs{{0, "ENDBLK"}, {0, "ENDSEC"}};
}

Pairs times(const Pairs& entity, int n) {
    Pairs out;
    for (int i = 0; i < n; ++i) out = out + entity;
    return out;
}

// The kinds of the rows shown, in table order.
std::vector<int16_t> shownKinds(const AppState& s) {
    std::vector<int16_t> out;
    for (const DrawingObject& o : test::objectRows(s))
        if (o.visible()) out.push_back(o.kind);
    return out;
}

} // namespace

// Each file as ezdxf's drawing add-on draws it: every row where ezdxf puts
// it and none else, and the entities it hides as invisible counted (in
// NAME.hidden), told in words of their own.
TEST(DxfDrawnAsReadersDraw, DimensionsWholeTurnsAndInvisibleEntitiesOpenAsEzdxfDrawsThem) {
    const std::filesystem::path dir = test::workFolder();
    if (!test::makeEzdxfFixtures(dir, "ezdxf_drawn_fixtures.py")) GTEST_SKIP() << "python3-ezdxf is not installed";
    const struct {
        const char* name;
        int64_t hidden; // as the message tells it
    } cases[] = {
        // A dimension's block moved by its group 12: in the model, seen
        // from below, and in a block inserted as it stands and turned and
        // scaled.
        {"dimensions", 0},
        // Arcs of a whole turn, free, seen from below and in a mirrored block.
        {"whole_turns", 0},
        // Arcs without their start angle, their end angle or both: from 0
        // and to 360 where the file does not say.
        {"arcs_without_ends", 0},
        // An invisible line, circle and polyline of two segments.
        {"invisible_entities", 4},
        // An invisible line, and a block's: in a visible insert once, in an
        // invisible insert with its visible line; a block's that is all it
        // holds.
        {"invisible_inserts", 5},
        // Invisible inserts and an insert of a block holding only an
        // invisible line, in a block placed as a grid; an invisible insert
        // of that block and an invisible dimension.
        {"invisible_nested", 15},
        // A file of ezdxf's standard setup: its arrow blocks, which nothing
        // inserts, hold kinds not read, and nothing is said of them.
        {"standard_setup", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestApp app;
        const FileResult r = importDxf(app.s, (dir / (std::string(c.name) + ".dxf")).string());
        ASSERT_TRUE(r.ok()) << r.message;
        int64_t ezdxfHides = -1;
        std::ifstream(dir / (std::string(c.name) + ".hidden")) >> ezdxfHides;
        EXPECT_EQ(ezdxfHides, c.hidden);
        const std::string told = c.hidden == 0
                                     ? ""
                                     : std::to_string(c.hidden) + " entities of " + c.name +
                                           ".dxf are marked invisible and were left out. The rest was opened.";
        EXPECT_EQ(r.message, told);
        EXPECT_EQ(r.setAside, c.hidden);
        EXPECT_EQ(test::unmatched(app.s, test::readPlaced(dir / (std::string(c.name) + ".placed"))),
                  std::vector<std::string>{});
    }
}

// What is left out is told once, under its own reason; an entity near the
// origin is never said to lie far from it, however small; an arc of a whole
// turn is a circle, one whose ends are alike sweeps nothing.
TEST(DxfDrawnAsReadersDraw, EachEntityLeftOutIsToldOnceUnderItsOwnReason) {
    const Pairs line = {{0, "LINE"}, {11, "1"}};
    const Pairs textWithoutHeight = {{0, "TEXT"}, {1, "x"}, {40, "0"}};
    const std::string held = " of site.dxf held numbers no drawing can hold.";
    const std::string noHeight = " of site.dxf have no height, and their styles give none: they were left out.";
    const auto arc = [](const char* x, const char* start, const char* end) {
        return Pairs{{0, "ARC"}, {10, x}, {40, "1"}, {50, start}, {51, end}};
    };
    const struct {
        const char* what;
        Pairs blocks, entities;
        std::vector<int16_t> shown;
        std::string message;
    } cases[] = {
        {"5 copies of a block's line far off, 3 of a block's text of no height",
         blockOf("L", line) + Pairs{{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "T"}} + textWithoutHeight +
             Pairs{{0, "ENDBLK"}, {0, "ENDSEC"}},
         times({{0, "INSERT"}, {2, "L"}, {10, "1e8"}}, 5) + times({{0, "INSERT"}, {2, "T"}}, 3),
         {},
         "5 entities" + held + " 3 texts" + noHeight + " The rest was opened."},
        {"an arc of a whole turn at x = 6", {}, arc("6", "0", "360"), {Kind::Circle}, ""},
        {"one from 360 to 0", {}, arc("6", "360", "0"), {Kind::Circle}, ""},
        {"an arc whose ends are alike", {}, arc("6", "30", "30"), {Kind::Arc}, ""},
        {"an arc of almost no sweep at x = 6", {}, arc("6", "0", "0.0001"), {Kind::Arc}, ""},
        {"a line a millionth long there", {}, {{0, "LINE"}, {10, "6"}, {11, "6.000001"}}, {Kind::Line}, ""},
        {"a 0.003 line at x = 60,000",
         {},
         {{0, "LINE"}, {10, "60000"}, {11, "60000.003"}},
         {Kind::Line},
         "1 entity of site.dxf lies so far from the origin that its details are lost: the smallest detail kept there "
         "is 0.00521. Move the drawing nearer the origin in the program that wrote it."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestApp app;
        const FileResult r = test::importPairs(app.s, c.blocks + test::entitiesSection(c.entities));
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(shownKinds(app.s), c.shown);
    }
}

// The kinds a block holds that the reader passes over are named only where
// an insert names the block, once however often it is copied.
TEST(DxfDrawnAsReadersDraw, KindsNotReadAreNamedOnlyInBlocksThatAreDrawn) {
    const Pairs members = {{0, "SOLID"}, {0, "LINE"}, {11, "1"}, {0, "POINT"}, {0, "SOLID"}};
    const struct {
        const char* what;
        Pairs entities;
        std::string message;
    } cases[] = {
        {"the block inserted nowhere", {{0, "POINT"}}, "1 POINT entity was not read. The rest was opened."},
        {"inserted twice", times({{0, "INSERT"}, {2, "ARROWS"}}, 2),
         "2 SOLID and 1 POINT entities were not read. The rest was opened."},
        {"named by a dimension",
         {{0, "DIMENSION"}, {2, "arrows"}},
         "2 SOLID and 1 POINT entities were not read. The rest was opened."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestApp app;
        const FileResult r = test::importPairs(app.s, blockOf("ARROWS", members) + test::entitiesSection(c.entities));
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.message, c.message);
    }
}

// A dimension in a block based far from the origin, its own block based
// there as well: inserted at the origin, its line keeps its detail, whether
// the dimension's group 12 is absent or moves it a unit along.
TEST(DxfDrawnAsReadersDraw, ADimensionInABlockBasedFarOffKeepsItsDetail) {
    const Pairs base = {{10, "512000.123"}, {20, "214000.456"}};
    const Pairs dimensionBlock =
        Pairs{{0, "BLOCK"}, {2, "*D1"}} + base + Pairs{{0, "LINE"},        {10, "512000.223"}, {20, "214000.456"},
                                                       {11, "512000.323"}, {21, "214000.456"}, {0, "ENDBLK"}};
    const struct {
        const char* what;
        Pairs groups12; // of the dimension
        float x;        // where its line starts, file units
    } cases[] = {
        {"no group 12", {}, 0.1f},
        {"group 12 a unit along", {{12, "1"}, {22, "0"}}, 1.1f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestApp app;
        const Pairs far = Pairs{{0, "BLOCK"}, {2, "FAR"}} + base + Pairs{{0, "DIMENSION"}, {2, "*D1"}} + c.groups12 +
                          Pairs{{0, "ENDBLK"}};
        const FileResult r =
            test::importPairs(app.s, Pairs{{0, "SECTION"}, {2, "BLOCKS"}} + dimensionBlock + far +
                                         Pairs{{0, "ENDSEC"}} + test::entitiesSection({{0, "INSERT"}, {2, "FAR"}}));
        ASSERT_TRUE(r.ok());
        const std::vector<DrawingObject> rows = test::objectRows(app.s);
        const auto line = std::find_if(rows.begin(), rows.end(), [](const DrawingObject& o) { return o.visible(); });
        ASSERT_NE(line, rows.end());
        const LineFields at{*line};
        EXPECT_NEAR(at.start().x, c.x * 12, 1e-4);
        EXPECT_NEAR(at.end().x, (c.x + 0.1f) * 12, 1e-4);
        EXPECT_NEAR(at.start().y, 0, 1e-4);
    }
}
