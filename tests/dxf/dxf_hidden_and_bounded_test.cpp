// What the reader leaves undrawn or bounds: entities and attributes marked
// invisible, a dimension in a tilted plane, inserts past the rows the scan
// keeps and beyond the coordinate bound, blocks whose members were all left
// out, the retired rows at the row limit, an end marker cut short and the
// edges of a polyface past the room; the attributes of an insert left out,
// the texts of an insert whose block draws nothing of its own, and an
// elliptic arc whose lines exactly fill the drawing.
#include "dxf_support.h"
#include "ezdxf_support.h"

#include "model/kinds/dxf_block_insert.h"
#include "model/kinds/line.h"
#include "model/kinds/text.h"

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

namespace {

Pairs insertOf(const char* name, const Pairs& groups = {}) { return Pairs{{0, "INSERT"}, {2, name}} + groups; }

// An insert's attribute texts, of height 1, at x.
Pairs attributes(const std::vector<std::pair<std::string, std::string>>& textsAtX) {
    Pairs out{{66, "1"}};
    for (const auto& [text, x] : textsAtX) out = out + Pairs{{0, "ATTRIB"}, {10, x}, {40, "1"}, {1, text}};
    return out + Pairs{{0, "SEQEND"}};
}

// What an open left the user: the texts shown with the x of each (in file
// units), the lines shown, and the closing words.
struct Opened {
    std::vector<std::pair<std::string, float>> texts;
    size_t lines = 0;
    std::string message;
};

Opened openedIn(const Pairs& file, size_t tableRows = 0) {
    test::TestApp app;
    if (tableRows > 0) app.s.objects.rows.resize(tableRows);
    const FileResult r = test::importPairs(app.s, file);
    EXPECT_TRUE(r.ok());
    Opened o{{}, 0, r.message};
    for (const DrawingObject& row : test::visibleRows(app.s)) {
        if (row.kind == Kind::Text)
            o.texts.emplace_back(TextFields{row}.string(), TextFields{row}.insertionPoint().x / 12);
        if (row.kind == Kind::Line) ++o.lines;
    }
    return o;
}

const std::string DidNotFit = " objects of site.dxf did not fit: a drawing can hold 79,900 objects.";

} // namespace

// A block whose members the reader could not keep, as the members of the
// blocks before it took all the room it keeps for them, places those
// members in each copy all the same: each is told of among what did not fit,
// in the drawing and through a block that inserts it. A table of 10 objects
// keeps 40 members: A, read again once the drawing inserts it, keeps them
// and leaves 5 out, and B, read again after it, keeps none of its 12. A's
// copies find room for 9 (the layer's row is the 10th).
TEST(DxfLeftOut, TheCopiesOfABlockWhoseMembersWereAllLeftOutAreTold) {
    const Pairs library = block("A", lines(45)) + block("B", lines(12));
    const struct {
        const char* what;
        Pairs blocks, entities;
        std::string message;
    } cases[] = {
        // A: 36 copies past the 9 (5 left out), B: 12 twice.
        {"B inserted twice", library, insertOf("A") + insertOf("B") + insertOf("B"), "60" + DidNotFit},
        // C's insert row takes one of the 40: A keeps 39.
        {"B inserted twice by a block", library + block("C", insertOf("B") + insertOf("B", {{10, "5"}})),
         insertOf("A") + insertOf("C"), "60" + DidNotFit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Opened o = openedIn(blocksSection(c.blocks) + test::entitiesSection(c.entities), 11);
        EXPECT_EQ(o.message, c.message + " The rest was opened.");
        EXPECT_EQ(o.lines, 9u);
    }
}

// Members left out for what they are, not for room (a value that does not
// read, a kind the reader does not take, numbers beyond what a drawing
// holds), are told as the file has them: once each, or once for each copy
// whose numbers no drawing can hold.
TEST(DxfLeftOut, ABlockOfMembersLeftOutForWhatTheyAreIsToldAsTheFileHasThem) {
    const struct {
        const char* what;
        Pairs members;
        std::string message;
    } cases[] = {
        {"a value that does not read",
         {{0, "LINE"}, {11, "one"}},
         "1 value of site.dxf could not be read as a number, on line 12: its entity was left out."},
        {"a kind not read", {{0, "SOLID"}}, "1 SOLID entity was not read."},
        {"beyond the coordinate bound",
         {{0, "LINE"}, {11, "1e30"}},
         "2 entities of site.dxf held numbers no drawing can hold."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Opened o =
            openedIn(blocksSection(block("B", c.members)) +
                     test::entitiesSection(insertOf("B") + insertOf("B", {{10, "5"}}) + Pairs{{0, "LINE"}, {11, "1"}}));
        EXPECT_EQ(o.message, c.message + " The rest was opened.");
        EXPECT_EQ(o.lines, 1u) << "the drawing's own line";
    }
}

// An insert the reader cannot keep, as its numbers lie beyond what a drawing
// holds, takes its attributes with it: none of them is drawn, not even with
// the insert kept before it, and the insert is told of once. In a block
// whose members were let go and read again, the same.
TEST(DxfLeftOut, TheAttributesOfAnInsertNotKeptGoWithIt) {
    const Pairs far = insertOf("E", {{10, "1e30"}}) + attributes({{"far", "2"}});
    const struct {
        const char* what;
        Pairs blocks, entities;
        size_t tableRows;
        std::vector<std::pair<std::string, float>> texts;
    } cases[] = {
        {"after an insert without attributes", block("E", {}), insertOf("E") + far, 0, {}},
        {"after an insert with one",
         block("E", {}),
         insertOf("E") + attributes({{"near", "1"}}) + far,
         0,
         {{"near", 1.f}}},
        {"in a block",
         block("E", {}) + block("F", insertOf("E") + attributes({{"near", "1"}}) + far),
         insertOf("F"),
         0,
         {{"near", 1.f}}},
        {"in a block let go and read again",
         block("E", {}) + block("F", insertOf("E") + attributes({{"near", "1"}}) + far) + block("L", lines(12)),
         insertOf("F"),
         11,
         {{"near", 1.f}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Opened o = openedIn(blocksSection(c.blocks) + test::entitiesSection(c.entities), c.tableRows);
        EXPECT_EQ(o.texts, c.texts);
        EXPECT_EQ(o.message, "1 entity of site.dxf held numbers no drawing can hold. The rest was opened.");
    }
}

// An insert whose block draws nothing of its own (it is empty, holds only a
// field of each insert's own, or only a line marked invisible) draws its
// attribute texts all the same, in the drawing and as a grid, one in each
// cell, moved along with it; past the drawing's room, the texts that did
// not fit are told.
TEST(DxfLeftOut, TheTextsOfAnInsertWhoseBlockDrawsNothingOfItsOwnAreDrawn) {
    // 3 columns by 2 rows, 10 apart.
    const Pairs grid = {{70, "3"}, {71, "2"}, {44, "10"}, {45, "10"}};
    const Pairs value = attributes({{"v", "1"}});
    const Pairs field = {{0, "ATTDEF"}, {1, "n"}, {2, "N"}, {40, "1"}}, hidden = {{0, "LINE"}, {60, "1"}, {11, "1"}};
    const std::vector<float> one = {1}, cells = {1, 11, 21, 1, 11, 21}, firstCells = {1, 11};
    const std::string hiddenWords = " of site.dxf are marked invisible and were left out.";
    const struct {
        const char* what;
        Pairs members, entities;
        size_t tableRows;
        std::vector<float> textsX;
        std::string message;
    } cases[] = {
        {"an empty block", {}, insertOf("B") + value, 0, one, ""},
        {"an empty block, as a grid", {}, insertOf("B", grid) + value, 0, cells, ""},
        {"a block of a field, as a grid", field, insertOf("B", grid) + value, 0, cells, ""},
        {"a block of a hidden line", hidden, insertOf("B") + value, 0, one,
         "1 entity of site.dxf is marked invisible and was left out. The rest was opened."},
        {"a block of a hidden line, as a grid", hidden, insertOf("B", grid) + value, 0, cells,
         "6 entities" + hiddenWords + " The rest was opened."},
        // Room for 2 objects, the layer's row the third.
        {"three inserts of an empty block, past the room",
         {},
         insertOf("B") + value + insertOf("B") + value + insertOf("B") + value,
         4,
         {1, 1},
         "1 object of site.dxf did not fit: a drawing can hold 79,900 objects. The "
         "rest was opened."},
        {"an empty block, as a grid past the room",
         {},
         insertOf("B", grid) + value,
         4,
         firstCells,
         "4" + DidNotFit + " The rest was opened."},
        {"a block of a field, as a grid past the room", field, insertOf("B", grid) + value, 4, firstCells,
         "4" + DidNotFit + " The rest was opened."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Opened o =
            openedIn(blocksSection(block("B", c.members)) + test::entitiesSection(c.entities), c.tableRows);
        std::vector<float> xs;
        for (const auto& [text, x] : o.texts) {
            EXPECT_EQ(text, "v");
            xs.push_back(x);
        }
        EXPECT_EQ(xs, c.textsX);
        EXPECT_EQ(o.message, c.message);
    }
}

// An elliptic arc stays whole or not at all: one whose lines exactly fill
// what the drawing has left is kept whole, after a drawing's worth of lines
// and alone in a smaller table, and the reader keeps it whole where it
// exactly fills the rows it keeps.
TEST(DxfLeftOut, AnEllipticArcThatExactlyFillsTheDrawingIsKept) {
    const Pairs arc = {{0, "ELLIPSE"}, {10, "5"},   {20, "5"}, {11, "20"},
                       {21, "0"},      {40, "0.5"}, {41, "0"}, {42, "1.5707963267948966"}};
    // The lines of the arc, as it opens alone.
    const Opened alone = openedIn(test::entitiesSection(arc));
    ASSERT_EQ(alone.message, "");
    const auto n = static_cast<int>(alone.lines);
    ASSERT_GT(n, 1);

    DxfScan scan;
    ASSERT_EQ(test::scanText(test::dxfFile(test::entitiesSection(arc)), scan, n), DxfScanOutcome::Done);
    EXPECT_EQ(scan.rows.size(), static_cast<size_t>(n)) << "the reader keeps it whole";
    EXPECT_EQ(scan.rowsLeftOut, 0);

    // The layer's row takes the drawing's last.
    const Opened filled = openedIn(test::entitiesSection(arc), static_cast<size_t>(n) + 2);
    EXPECT_EQ(filled.message, "");
    EXPECT_EQ(filled.lines, alone.lines);

    std::string body = test::dxfText({{0, "SECTION"}, {2, "ENTITIES"}});
    for (int i = 0; i < ObjectTable::MaxObjects - 1 - n; ++i) body += "  0\r\nLINE\r\n 11\r\n1\r\n";
    body += test::dxfText(arc + Pairs{{0, "LINE"}, {11, "2"}, {0, "ENDSEC"}, {0, "EOF"}});
    test::TestApp app;
    const FileResult r = test::importBytes(app.s, body);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.message, "1 object of site.dxf did not fit: a drawing can hold 79,900 objects. The rest was opened.")
        << "the line after the arc";
    size_t runs = 0;
    for (const DrawingObject& o : test::visibleRows(app.s)) runs += o.text == "Beginhatch" ? 1 : 0;
    EXPECT_EQ(runs, 1u);
    EXPECT_EQ(app.s.objects.nextObjectIndex, ObjectTable::MaxObjects + 1);
}
