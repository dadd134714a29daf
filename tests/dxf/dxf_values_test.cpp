// Values of numeric groups that do not read as numbers ("2,5" written with a
// decimal comma): each counted with the line of the first, the entity that
// holds one left out whole and told of under that reason alone, in blocks
// only where an insert names the block, and in the tables taken as not given.
#include "dxf_support.h"

#include "model/kinds/line.h"
#include "model/kinds/text.h"

#include <algorithm>
#include <sstream>

using namespace pel;
using test::Pairs;

namespace {

// The number (from 1) of the first line of `text` that is `value`.
int64_t lineOf(const std::string& text, const std::string& value) {
    std::istringstream in(text);
    int64_t n = 0;
    for (std::string line; std::getline(in, line);) {
        ++n;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == value) return n;
    }
    return 0;
}

int32_t kindsNotRead(const DxfScan& scan) {
    int32_t n = 0;
    for (const DxfKindNotRead& k : scan.kindsNotRead) n += k.count;
    return n;
}

const Pairs LineAfter{{0, "LINE"}, {10, "9"}};

} // namespace

// Every kind the reader takes, with a value that does not read in one of the
// groups it reads: the entity is left out whole, a polyline with every
// segment its vertices made before, an insert with its attributes; nothing
// of it is counted under another reason (its plane, the sheet, invisible,
// kinds not read), and the entity after it is read.
TEST(DxfValuesUnread, AnEntityHoldingOneIsLeftOutWholeAndCountedWithTheLineOfTheFirst) {
    const Pairs vertices{{0, "VERTEX"}, {10, "1"}, {20, "1"}, {0, "VERTEX"}, {10, "2"}, {20, "1"}};
    const Pairs badVertex{{0, "VERTEX"}, {10, "3"}, {20, "2,5"}, {0, "VERTEX"}, {10, "4"}, {20, "1"}, {0, "SEQEND"}};
    const struct {
        const char* what;
        Pairs entity;
        int32_t values;
        size_t rowsBefore = 0; // rows kept of the entities before the one left out
    } cases[] = {
        {"line's x", {{0, "LINE"}, {10, "2,5"}, {20, "1,5"}, {11, "3"}}, 2},
        {"line's extrusion", {{0, "LINE"}, {11, "1"}, {210, "NaN"}}, 1},
        {"line marked invisible and of the sheet", {{0, "LINE"}, {60, "1"}, {67, "1"}, {11, "1"}, {62, "red"}}, 1},
        {"line of the sheet whose group 67 does not read", {{0, "LINE"}, {67, "1,0"}, {11, "1"}}, 1},
        {"line whose group 60 does not read", {{0, "LINE"}, {60, "x"}, {11, "1"}}, 1},
        {"circle's radius", {{0, "CIRCLE"}, {10, "1"}, {40, "0,5"}}, 1},
        {"circle tilted", {{0, "CIRCLE"}, {40, "1"}, {210, "0"}, {220, "0,6"}, {230, "0,8"}}, 2},
        {"arc's end angle, empty", {{0, "ARC"}, {40, "1"}, {50, "0"}, {51, ""}}, 1},
        {"text's height", {{0, "TEXT"}, {10, "1"}, {40, "abc"}, {1, "T"}}, 1},
        {"text's alignment", {{0, "TEXT"}, {10, "1"}, {40, "1"}, {72, "1.5.1"}, {1, "T"}}, 1},
        {"polyline's flags", Pairs{{0, "POLYLINE"}, {70, "1x"}} + vertices + Pairs{{0, "SEQEND"}}, 1},
        {"polyline's third vertex", Pairs{{0, "POLYLINE"}, {70, "1"}} + vertices + badVertex, 1},
        // A vertex's own colour is not read: its segments take the polyline's.
        {"3D polyline's colour", Pairs{{0, "POLYLINE"}, {62, "1;"}, {70, "8"}} + vertices + Pairs{{0, "SEQEND"}}, 1},
        {"polyline invisible", Pairs{{0, "POLYLINE"}, {60, "1"}, {70, "1"}} + vertices + badVertex, 1},
        {"mesh with a vertex it does not take",
         Pairs{{0, "POLYLINE"},
               {70, "16"},
               {71, "2"},
               {72, "2"},
               {0, "VERTEX"},
               {70, "0"},
               {0, "VERTEX"},
               {70, "64"},
               {10, "1"},
               {0, "VERTEX"},
               {70, "64"},
               {10, "1,5"},
               {0, "SEQEND"}},
         1},
        {"polyface's face",
         Pairs{{0, "POLYLINE"}, {70, "64"},    {0, "VERTEX"}, {70, "192"}, {10, "0"},     {0, "VERTEX"}, {70, "192"},
               {10, "1"},       {0, "VERTEX"}, {70, "192"},   {20, "1"},   {0, "VERTEX"}, {70, "128"},   {71, "1"},
               {72, "2"},       {73, "3"},     {0, "VERTEX"}, {70, "128"}, {71, "1"},     {72, "x"},     {0, "SEQEND"}},
         1},
        {"insert's scale, with its attribute",
         {{0, "INSERT"}, {2, "B"}, {41, "2,0"}, {66, "1"}, {0, "ATTRIB"}, {40, "1"}, {1, "A"}, {0, "SEQEND"}},
         1},
        {"insert's attributes flag, with its attribute",
         {{0, "INSERT"}, {2, "B"}, {66, "I"}, {0, "ATTRIB"}, {40, "1"}, {1, "A"}, {0, "SEQEND"}},
         1},
        {"attribute of an insert kept",
         {{0, "INSERT"}, {2, "B"}, {66, "1"}, {0, "ATTRIB"}, {40, "1,2"}, {1, "A"}, {0, "SEQEND"}},
         1,
         1},
        {"ellipse's ratio", {{0, "ELLIPSE"}, {11, "1"}, {40, "0,5"}}, 1},
        {"dimension's point", {{0, "DIMENSION"}, {2, "*D1"}, {12, "1"}, {22, "2,5"}}, 1},
    };
    for (const auto& c : cases) {
        const std::string file = test::dxfFile(test::entitiesSection(c.entity + LineAfter));
        DxfScan scan;
        ASSERT_EQ(test::scanText(file, scan), DxfScanOutcome::Done) << c.what;
        ASSERT_EQ(scan.rows.size(), c.rowsBefore + 1) << c.what;
        EXPECT_EQ(LineFields{scan.rows.back()}.start().x, 9.f) << c.what << ": the entity after it is read";
        const DxfValuesUnread& unread = scan.valuesUnread;
        EXPECT_EQ(unread.values, c.values) << c.what;
        EXPECT_EQ(unread.entities, 1) << c.what;
        // The first value that does not read: each case's is the first of its
        // kind among the file's lines.
        const auto first = std::find_if(c.entity.begin(), c.entity.end(), [](const auto& pair) {
            const std::string& v = pair.second;
            return !readDxfNumber(v) && pair.first != 0 && pair.first != 1 && pair.first != 2;
        });
        ASSERT_NE(first, c.entity.end()) << c.what;
        EXPECT_EQ(unread.firstLine, lineOf(file, first->second)) << c.what;
        EXPECT_EQ(std::make_tuple(scan.notInPlane, scan.sheetEntities, scan.invisible, scan.rowsLeftOut,
                                  kindsNotRead(scan), scan.attributeRows.size()),
                  std::make_tuple(0, 0, 0, 0, 0, size_t{0}))
            << c.what << ": counted under no other reason";
    }
    // A polyline left out for another reason first does not read its
    // vertices.
    const DxfScan sheet = test::scanned(
        test::entitiesSection(Pairs{{0, "POLYLINE"}, {67, "1"}, {70, "1"}} + vertices + badVertex + LineAfter));
    EXPECT_EQ(std::make_tuple(sheet.sheetEntities, sheet.valuesUnread.values, sheet.valuesUnread.entities),
              std::make_tuple(1, 0, 0));
}

// In a block the values are the block's, told only where an insert names it;
// a base point that does not read leaves every member out. In the layer and
// style records each is taken as not given; the header's numbers are not
// read at all.
TEST(DxfValuesUnread, BlocksKeepTheirOwnAndTheTablesTakeThemAsNotGiven) {
    const Pairs file =
        Pairs{{0, "SECTION"}, {2, "HEADER"}, {9, "$EXTMIN"}, {10, "0,0"}, {0, "ENDSEC"}} +
        Pairs{{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"},  {2, "LAYER"},  {0, "LAYER"}, {2, "WALLS"},
              {62, "4,"},     {70, "0"},     {0, "ENDTAB"}, {0, "TABLE"},  {2, "STYLE"}, {0, "STYLE"},
              {2, "NOTES"},   {40, "0,25"},  {70, "0"},     {0, "ENDTAB"}, {0, "ENDSEC"}} +
        Pairs{{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"},  {2, "A"},      {10, "0"},     {0, "LINE"},  {11, "1"},
              {0, "LINE"},    {11, "1;5"},   {21, "2;5"},   {0, "ENDBLK"}, {0, "BLOCK"},  {2, "BASE"},  {10, "1.o"},
              {0, "LINE"},    {11, "1"},     {0, "CIRCLE"}, {40, "1"},     {0, "ENDBLK"}, {0, "ENDSEC"}} +
        test::entitiesSection({{0, "TEXT"}, {7, "NOTES"}, {8, "WALLS"}, {1, "T"}});
    const std::string text = test::dxfFile(file);
    DxfScan scan;
    ASSERT_EQ(test::scanText(text, scan), DxfScanOutcome::Done);
    EXPECT_EQ(scan.valuesUnread.values, 0) << "the header's numbers are not read";
    ASSERT_EQ(scan.blocks.size(), 2u);
    const DxfValuesUnread& a = scan.blocks[0].valuesUnread;
    EXPECT_EQ(std::make_tuple(a.values, a.firstLine, a.entities), std::make_tuple(2, lineOf(text, "1;5"), 1));
    EXPECT_EQ(scan.blocks[0].last - scan.blocks[0].first, 1) << "the other member is kept";
    const DxfValuesUnread& base = scan.blocks[1].valuesUnread;
    EXPECT_EQ(std::make_tuple(base.values, base.firstLine, base.entities), std::make_tuple(1, lineOf(text, "1.o"), 2));
    EXPECT_EQ(scan.blocks[1].last, scan.blocks[1].first) << "no member has a place";
    const DxfValuesUnread& tables = scan.tableValuesUnread;
    EXPECT_EQ(std::make_tuple(tables.values, tables.firstLine, tables.entities),
              std::make_tuple(2, lineOf(text, "4,"), 0));
    ASSERT_FALSE(scan.layerStyles.empty());
    EXPECT_EQ(scan.layerStyles[0].colour, DxfColourByLayer) << "a colour taken as not given";
    // The text takes its style's height as not given: it has none.
    ASSERT_EQ(scan.rows.size(), 2u);
    EXPECT_EQ(TextFields{scan.rows[1]}.height(), 0.f);
}

// A block whose members were let go while the file was read is read again
// where the drawing inserts it: its value is counted once, by the first
// reading, on its own line, and its entity left out again.
TEST(DxfValuesUnread, ABlockReadAgainCountsItsValuesOnce) {
    const Pairs file = Pairs{{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"},  {2, "A"},     {0, "LINE"}, {11, "1"},
                             {0, "LINE"},    {11, "2,5"},   {0, "LINE"},   {11, "3"},    {0, "LINE"}, {11, "4"},
                             {0, "LINE"},    {11, "5"},     {0, "ENDBLK"}, {0, "ENDSEC"}} +
                       test::entitiesSection({{0, "INSERT"}, {2, "A"}});
    const std::string text = test::dxfFile(file);
    DxfScan scan;
    ASSERT_EQ(test::scanText(text, scan, 3), DxfScanOutcome::Done);
    ASSERT_EQ(scan.blocks.size(), 1u);
    const DxfBlock& a = scan.blocks[0];
    EXPECT_FALSE(a.letGo);
    std::vector<float> ends;
    for (int32_t r = a.first; r < a.last; ++r) ends.push_back(LineFields{scan.rows[static_cast<size_t>(r)]}.end().x);
    EXPECT_EQ(ends, (std::vector<float>{1, 3, 4, 5}));
    EXPECT_EQ(std::make_tuple(a.valuesUnread.values, a.valuesUnread.firstLine, a.valuesUnread.entities),
              std::make_tuple(1, lineOf(text, "2,5"), 1));
}

// As the user hears of them: the count and the line of the first, once for
// a block however often it is inserted, nothing for a block no insert names,
// and the tables' values in a sentence of their own.
TEST(DxfValuesUnread, TheClosingMessageCountsThemAndNamesTheLineOfTheFirst) {
    // A file written with decimal commas: every line has a length of 0 and
    // stands at the origin as written, and none is drawn.
    Pairs commas;
    for (int i = 0; i < 5; ++i) commas = commas + Pairs{{0, "LINE"}, {8, "0"}, {10, "2,5"}, {20, "1,5"}};
    const Pairs twice{{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "A"},      {0, "LINE"},
                      {11, "1,5"},    {0, "LINE"},   {11, "1"},    {0, "ENDBLK"}, {0, "BLOCK"},
                      {2, "U"},       {0, "LINE"},   {11, "x"},    {0, "ENDBLK"}, {0, "ENDSEC"}};
    const struct {
        const char* what;
        Pairs sections;
        size_t rows;
        std::string message;
    } cases[] = {
        {"decimal commas", test::entitiesSection(commas), 0,
         "10 values of site.dxf could not be read as numbers, the first on line 10: their entities were left out. "
         "The rest was opened."},
        {"one", test::entitiesSection({{0, "LINE"}, {11, "1"}, {0, "CIRCLE"}, {40, "1e"}}), 1,
         "1 value of site.dxf could not be read as a number, on line 12: its entity was left out. The rest was "
         "opened."},
        {"a block inserted twice and one no insert names",
         twice + test::entitiesSection({{0, "INSERT"}, {2, "A"}, {0, "INSERT"}, {2, "A"}, {10, "5"}}), 2,
         "1 value of site.dxf could not be read as a number, on line 12: its entity was left out. The rest was "
         "opened."},
        {"with others left out",
         test::entitiesSection(
             {{0, "LINE"}, {60, "1"}, {0, "CIRCLE"}, {40, "-1"}, {0, "ARC"}, {40, "1"}, {50, "o"}, {0, "POINT"}}),
         0,
         "1 value of site.dxf could not be read as a number, on line 18: its entity was left out. 1 entity of "
         "site.dxf held numbers no drawing can hold. 1 entity of site.dxf is marked invisible and was left out. 1 "
         "POINT entity was not read. The rest was opened."},
        {"in the tables",
         Pairs{{0, "SECTION"},
               {2, "TABLES"},
               {0, "TABLE"},
               {2, "LAYER"},
               {0, "LAYER"},
               {2, "A"},
               {62, "1,"},
               {0, "LAYER"},
               {2, "B"},
               {70, "1,"},
               {0, "ENDTAB"},
               {0, "ENDSEC"}} +
             test::entitiesSection({{0, "LINE"}, {8, "B"}, {11, "1"}}),
         1,
         "2 values in the tables of site.dxf could not be read as numbers, the first on line 14: they were read as "
         "if the file did not give them."},
    };
    for (const auto& c : cases) {
        test::TestApp app;
        const FileResult r = test::importPairs(app.s, c.sections);
        ASSERT_TRUE(r.ok()) << c.what;
        EXPECT_EQ(r.message, c.message) << c.what;
        EXPECT_EQ(app.dialogs.messages.size(), 1u) << c.what;
        EXPECT_EQ(test::visibleRows(app.s).size(), c.rows) << c.what;
        for (const DrawingObject& o : test::visibleRows(app.s)) EXPECT_NE(LineFields{o}.end().x, 0.f) << c.what;
    }
}
