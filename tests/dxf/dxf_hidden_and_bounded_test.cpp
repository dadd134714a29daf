// What the reader leaves undrawn or bounds: entities and attributes marked
// invisible, a dimension in a tilted plane, inserts past the rows the scan
// keeps and beyond the coordinate bound, blocks whose members were all left
// out, the retired rows at the row limit, an end marker cut short and the
// edges of a polyface past the room.
#include "dxf_support.h"
#include "ezdxf_support.h"

#include "model/kinds/dxf_block_insert.h"
#include "model/kinds/line.h"

#include <cstdlib>
#include <fstream>

using namespace pel;
using test::Pairs;

namespace {

Pairs blocksSection(const Pairs& blocks) {
    return Pairs{{0, "SECTION"}, {2, "BLOCKS"}} + blocks + Pairs{{0, "ENDSEC"}};
}

Pairs block(const char* name, const Pairs& members) {
    return Pairs{{0, "BLOCK"}, {2, name}} + members + Pairs{{0, "ENDBLK"}};
}

Pairs lines(int count) {
    Pairs out;
    for (int i = 0; i < count; ++i) out = out + Pairs{{0, "LINE"}, {11, std::to_string(i + 1)}};
    return out;
}

size_t shownOfKind(const AppState& s, int16_t kind) {
    size_t n = 0;
    for (const DrawingObject& o : test::visibleRows(s)) n += o.kind == kind ? 1 : 0;
    return n;
}

} // namespace

// Group 60 of any value but 0 marks an entity, or an insert's attribute, that
// is not drawn; the entity is told of, the attribute is hidden as its own
// flag would hide it.
TEST(DxfHidden, AnyValueOfGroup60ButZeroHidesTheEntityOrTheAttribute) {
    const struct {
        const char* value;
        bool drawn;
    } cases[] = {{"0", true}, {"0.0", true}, {"1", false}, {"2", false}, {"-1", false}};
    for (const auto& c : cases) {
        test::TestApp app;
        const FileResult r =
            test::importPairs(app.s, blocksSection(block("B", lines(1))) + test::entitiesSection({{0, "LINE"},
                                                                                                  {60, c.value},
                                                                                                  {10, "5"},
                                                                                                  {11, "6"},
                                                                                                  {0, "INSERT"},
                                                                                                  {2, "B"},
                                                                                                  {66, "1"},
                                                                                                  {0, "ATTRIB"},
                                                                                                  {60, c.value},
                                                                                                  {40, "1"},
                                                                                                  {1, "TAG VALUE"},
                                                                                                  {0, "SEQEND"}}));
        ASSERT_TRUE(r.ok()) << c.value;
        EXPECT_EQ(shownOfKind(app.s, Kind::Text), c.drawn ? 1u : 0u) << c.value << ": the attribute";
        EXPECT_EQ(shownOfKind(app.s, Kind::Line), c.drawn ? 2u : 1u) << c.value << ": the line and the block's";
        EXPECT_EQ(r.message,
                  c.drawn ? "" : "1 entity of site.dxf is marked invisible and was left out. The rest was opened.")
            << c.value;
    }
}

// A dimension's group 12 lies in its own plane: taken to the world's x and y
// by the plane's axes as DXF defines them, the x axis across the normal from
// the world's z, or from its y where the normal stands almost upright, as
// ezdxf takes it.
TEST(DxfHidden, ADimensionInATiltedPlaneStandsWhereEzdxfPutsItsPoint) {
    const auto dir = test::ownFolder();
    if (!test::ezdxfInstalled()) GTEST_SKIP() << "python3-ezdxf is missing";
    const struct {
        const char *ex, *ey, *ez;
    } normals[] = {{"0.6", "0", "0.8"}, {"0.3", "-0.5", "0.8"}, {"0.01", "0.005", "1"}, {"-0.8", "0.6", "0"}};
    const char *px = "1.5", *py = "2.25", *pz = "-3";
    for (const auto& n : normals) {
        const std::string what = std::string(n.ex) + " " + n.ey + " " + n.ez;
        const auto out = dir / "point.txt";
        const std::string command = std::string(test::EzdxfPython) + " -c 'import ezdxf.math as m; print(*m.OCS((" +
                                    n.ex + "," + n.ey + "," + n.ez + ")).to_wcs((" + px + "," + py + "," + pz +
                                    ")))' > '" + out.string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        double x = 0, y = 0;
        std::ifstream(out) >> x >> y;
        const DxfScan scan = test::scanned(test::entitiesSection(
            {{0, "DIMENSION"}, {2, "*D1"}, {12, px}, {22, py}, {32, pz}, {210, n.ex}, {220, n.ey}, {230, n.ez}}));
        ASSERT_EQ(scan.rows.size(), 1u) << what;
        const DxfBlockInsertFields insert{scan.rows[0]};
        EXPECT_NEAR(insert.insertionPoint().x + insert.insertionRest().x, x, 1e-6) << what;
        EXPECT_NEAR(insert.insertionPoint().y + insert.insertionRest().y, y, 1e-6) << what;
    }
}

// With room for 4 inserts, the fifth, of a block whose members were let go
// while the file was read, is past its bound: the block is still read again,
// so that the copies it would have made are told among what did not fit.
TEST(DxfBounded, ABlockNamedOnlyByAnInsertPastItsBoundIsReadAgainAndItsCopiesCounted) {
    const Pairs file =
        blocksSection(block("B", lines(5)) + block("A", lines(1))) + test::entitiesSection({{0, "INSERT"},
                                                                                            {2, "A"},
                                                                                            {0, "INSERT"},
                                                                                            {2, "A"},
                                                                                            {0, "INSERT"},
                                                                                            {2, "A"},
                                                                                            {0, "INSERT"},
                                                                                            {2, "A"},
                                                                                            {0, "INSERT"},
                                                                                            {2, "B"}});
    DxfScan scan;
    ASSERT_EQ(test::scanText(test::dxfFile(file), scan, 4), DxfScanOutcome::Done);
    ASSERT_EQ(scan.blocks.size(), 2u);
    EXPECT_EQ(scan.insertsUnkept.count("B"), 1u);
    EXPECT_FALSE(scan.blocks[0].letGo);
    EXPECT_EQ(scan.blocks[0].last - scan.blocks[0].first, 5);

    test::TestApp app;
    app.s.objects.rows.resize(5);
    const FileResult r = test::importPairs(app.s, file);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.message, "6 objects of site.dxf did not fit: a drawing can hold 79,900 objects. The rest was opened.");
}

// An insert beyond the coordinate bound has no copies: it is told of once,
// not walked and counted for each copy it would have made, in the drawing
// or in a block inserted twice.
TEST(DxfBounded, AnInsertBeyondTheCoordinateBoundIsToldOfOnce) {
    const Pairs far{{0, "INSERT"}, {2, "B"}, {10, "1e30"}, {70, "2"}, {71, "2"}};
    const struct {
        const char* what;
        Pairs file;
        size_t lines;
    } cases[] = {
        {"in the drawing",
         blocksSection(block("B", lines(3))) + test::entitiesSection(far + Pairs{{0, "INSERT"}, {2, "B"}, {10, "1"}}),
         3},
        {"in a block",
         blocksSection(block("B", lines(3)) + block("C", far + lines(1))) +
             test::entitiesSection({{0, "INSERT"}, {2, "C"}, {0, "INSERT"}, {2, "C"}, {10, "1"}}),
         2},
    };
    for (const auto& c : cases) {
        test::TestApp app;
        const FileResult r = test::importPairs(app.s, c.file);
        ASSERT_TRUE(r.ok()) << c.what;
        EXPECT_EQ(r.message, "1 entity of site.dxf held numbers no drawing can hold. The rest was opened.") << c.what;
        EXPECT_EQ(shownOfKind(app.s, Kind::Line), c.lines) << c.what << ": the other copies";
    }
}

// A block whose members were all left out still places them in each copy:
// each is told of once for every copy, also through a block that inserts it.
TEST(DxfBounded, ABlockWhoseMembersWereAllLeftOutIsToldOfInEachCopy) {
    const Pairs hidden = block("H", {{0, "LINE"}, {60, "1"}, {11, "1"}});
    const struct {
        const char* what;
        Pairs file;
        std::string message;
    } cases[] = {
        {"inserted twice",
         blocksSection(hidden) + test::entitiesSection({{0, "INSERT"}, {2, "H"}, {0, "INSERT"}, {2, "H"}}),
         "2 entities of site.dxf are marked invisible and were left out. The rest was opened."},
        {"through a block that inserts it",
         blocksSection(hidden + block("C", {{0, "INSERT"}, {2, "H"}, {0, "INSERT"}, {2, "H"}, {10, "1"}})) +
             test::entitiesSection({{0, "INSERT"}, {2, "C"}}),
         "2 entities of site.dxf are marked invisible and were left out. The rest was opened."},
    };
    for (const auto& c : cases) {
        test::TestApp app;
        const FileResult r = test::importPairs(app.s, c.file);
        ASSERT_TRUE(r.ok()) << c.what;
        EXPECT_EQ(r.message, c.message) << c.what;
        EXPECT_TRUE(test::visibleRows(app.s).empty()) << c.what;
    }
}

// A line, a block of one line and its insert: the copy and the line take 2
// rows, the block's row and the insert's, retired, 2 more. They stay, set
// "out", where the drawing has room for all 4 after its layer name, exactly
// as much as a table of 5 objects; in a table of 4 they give way.
TEST(DxfBounded, TheRetiredRowsStayWhereTheyFitExactly) {
    const Pairs file = blocksSection(block("B", lines(1))) +
                       test::entitiesSection({{0, "LINE"}, {11, "9"}, {0, "INSERT"}, {2, "B"}, {10, "1"}});
    const struct {
        size_t objects;
        size_t retired;
    } cases[] = {{5, 2}, {4, 0}, {6, 2}};
    for (const auto& c : cases) {
        test::TestApp app;
        app.s.objects.rows.resize(c.objects + 1);
        const FileResult r = test::importPairs(app.s, file);
        ASSERT_TRUE(r.ok()) << c.objects;
        EXPECT_EQ(r.message, "") << c.objects;
        EXPECT_EQ(test::visibleRows(app.s).size(), 2u) << c.objects;
        EXPECT_EQ(test::objectRows(app.s).size() - test::visibleRows(app.s).size(), c.retired) << c.objects;
    }
}

// An insert past the rows the scan keeps for inserts takes its attributes
// with it: they are counted as the copies they would have made, never kept,
// though the attributes' own rows have room.
TEST(DxfBounded, TheAttributesOfAnInsertPastItsBoundGoWithIt) {
    const Pairs file = test::entitiesSection({{0, "INSERT"},
                                              {2, "B"},
                                              {0, "INSERT"},
                                              {2, "B"},
                                              {0, "INSERT"},
                                              {2, "B"},
                                              {66, "1"},
                                              {0, "ATTRIB"},
                                              {40, "1"},
                                              {1, "A"},
                                              {0, "SEQEND"}});
    DxfScan scan;
    ASSERT_EQ(test::scanText(test::dxfFile(file), scan, 2), DxfScanOutcome::Done);
    EXPECT_EQ(scan.rows.size(), 2u);
    EXPECT_TRUE(scan.attributeRows.empty());
    EXPECT_EQ(scan.rowsLeftOut, 1);
    EXPECT_EQ(scan.insertsUnkept.at("B"), 1);
}

// After the last ENDSEC, only the first bytes of "0" "EOF" say the file lacks
// no more than its end marker: the same words under another code are a file
// cut short.
TEST(DxfBounded, OnlyAnEndMarkerOfCode0CutShortIsTakenForIt) {
    const Pairs whole = test::entitiesSection({{0, "LINE"}, {11, "1"}});
    const struct {
        Pairs after;
        DxfScanOutcome outcome;
    } cases[] = {
        {{}, DxfScanOutcome::Done},
        {{{0, "EO"}}, DxfScanOutcome::Done},
        {{{5, "EOF"}}, DxfScanOutcome::Broken},
        {{{999, "E"}}, DxfScanOutcome::Broken},
    };
    for (const auto& c : cases) {
        DxfScan scan;
        const std::string text = test::dxfText(whole + c.after);
        EXPECT_EQ(test::scanText(text, scan), c.outcome) << text;
        EXPECT_EQ(scan.endMarkerMissing, c.outcome == DxfScanOutcome::Done) << text;
    }
}

// Once no more edges of a polyface fit, the edges are only counted, and the
// set of edges drawn grows no further: an edge two faces share past the room
// is counted for each of them.
TEST(DxfBounded, PolyfaceEdgesPastTheRoomAreCountedForEachFace) {
    Pairs polyface{{0, "POLYLINE"}, {70, "64"}};
    const char* corners[][2] = {{"0", "0"}, {"1", "0"}, {"1", "1"}, {"0", "1"}};
    for (const auto& xy : corners) polyface = polyface + Pairs{{0, "VERTEX"}, {70, "192"}, {10, xy[0]}, {20, xy[1]}};
    // Two triangles sharing the diagonal from corner 1 to corner 3.
    polyface = polyface + Pairs{{0, "VERTEX"}, {70, "128"}, {71, "1"}, {72, "2"}, {73, "3"},    {0, "VERTEX"},
                                {70, "128"},   {71, "3"},   {72, "4"}, {73, "1"}, {0, "SEQEND"}};
    DxfScan scan;
    ASSERT_EQ(test::scanText(test::dxfFile(test::entitiesSection(polyface)), scan, 2), DxfScanOutcome::Done);
    EXPECT_EQ(scan.rows.size(), 2u);
    EXPECT_EQ(scan.rowsLeftOut, 4) << "the diagonal once for each face, and two more edges";
}
