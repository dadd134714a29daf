// Open DXF of a smaller drawing over a larger one whose texts were long:
// the rows past the new drawing are as a fresh table's, and no row keeps the
// memory the old texts took, whether the file is read straight into the
// table or into the spare rows that then become it.
#include "dxf_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pel;
using test::Pairs;

namespace {

const std::string LongText(400, 'W');

// `count` texts of LongText, each at its own place.
Pairs longTexts(int count) {
    Pairs out;
    for (int i = 0; i < count; ++i) out = out + Pairs{{0, "TEXT"}, {10, std::to_string(i)}, {40, "1"}, {1, LongText}};
    return out;
}

Pairs unitLines(int count) {
    Pairs out;
    for (int i = 0; i < count; ++i) out = out + Pairs{{0, "LINE"}, {20, std::to_string(i)}, {11, "1"}};
    return out;
}

// The rows of the table that hold room for a text as long as LongText in
// any of their texts: a row assigned over keeps the room of the longest
// text it ever held.
std::vector<size_t> rowsHoldingLongTexts(const AppState& s) {
    std::vector<size_t> out;
    for (size_t i = 0; i < s.objects.rows.size(); ++i) {
        const DrawingObject& o = s.objects.rows[i];
        for (const std::string* t : {&o.text, &o.fontName, &o.associateName, &o.dxfTag})
            if (t->capacity() >= LongText.size()) {
                out.push_back(i);
                break;
            }
    }
    return out;
}

// The rows of the table from the drawing's next row on that differ from a
// fresh table's.
std::vector<size_t> rowsLeftBehind(const AppState& s) {
    std::vector<size_t> out;
    for (auto i = static_cast<size_t>(s.objects.nextObjectIndex); i < s.objects.rows.size(); ++i)
        if (!(s.objects.rows[i] == DrawingObject{})) out.push_back(i);
    return out;
}

} // namespace

// Three lines opened over long texts. A drawing's table reads so small a
// file straight into itself; a table of 10 objects reads every file into its
// spare rows, which become the table, so that the texts' rows come back as
// the spare rows two opens later and the lines are read into them.
TEST(DxfRowsPast, ASmallerDrawingOpenedOverLongTextsKeepsNoRowOfThem) {
    const Pairs lines = test::entitiesSection(unitLines(3));
    const struct {
        const char* what;
        size_t tableRows; // 0: a drawing's
        int texts;
    } cases[] = {{"read into the table", 0, 40}, {"read into the spare rows", 11, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool spare = c.tableRows > 0;
        test::TestApp app;
        AppState& s = app.s;
        if (spare) s.objects.rows.resize(c.tableRows);
        ASSERT_TRUE(test::importPairs(s, test::entitiesSection(longTexts(c.texts))).ok());
        ASSERT_EQ(s.objects.nextObjectIndex, c.texts + 2);
        if (spare) {
            ASSERT_TRUE(test::importPairs(s, lines).ok());
            ASSERT_EQ(rowsHoldingLongTexts(s), std::vector<size_t>{}) << "the texts' rows are the spare";
        }
        ASSERT_TRUE(test::importPairs(s, lines).ok());
        EXPECT_EQ(s.spareRows.rows.empty(), !spare);
        ASSERT_EQ(s.objects.nextObjectIndex, 5) << "three lines and the layer's row";
        EXPECT_EQ(rowsHoldingLongTexts(s), std::vector<size_t>{});
        EXPECT_EQ(rowsLeftBehind(s), std::vector<size_t>{});
    }
}

// The copies of inserts are made where the drawing holds them: read into
// the spare rows, past the scanned rows, and each entity is read into the
// row that keeps it. Whether rows of a block no insert names lie between
// (the copies then close up over them), whether the copies reach past the
// spare rows' end (the elliptic arc's lines are more than the copies set
// aside for), and with entities whose values do not read (read into a row
// that is then not kept), the drawing and the words are the ones a file
// read into rows of its own gives.
TEST(DxfRowsPast, CopiesMadeInTheSpareRowsGiveTheDrawingRowsOfTheirOwnGive) {
    // A block of `unused` lines nothing inserts, then a block of a line, a
    // line whose y does not read, a circle and a quarter ellipse (a run of
    // 45 lines) inserted as a grid of 2 by 2 after a circle whose radius
    // does not read and a line of the drawing: 4 runs of 46 lines and 4
    // circles. Then B inserted at a scale that takes each of its copies past
    // the drawing's bound: the last copies, each left out and told of.
    const auto file = [](int unused) {
        const Pairs blocks = Pairs{{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "UNUSED"}, {10, "0"}, {20, "0"}} +
                             unitLines(unused) + Pairs{{0, "ENDBLK"}, {0, "BLOCK"}, {2, "B"}, {10, "0"},
                                                       {20, "0"},     {0, "LINE"},  {11, "1"}} +
                             Pairs{{0, "LINE"}, {20, "1..2"}, {11, "1"}, {0, "CIRCLE"}, {40, "1"}} +
                             test::QuarterEllipse + Pairs{{0, "ENDBLK"}, {0, "ENDSEC"}};
        const Pairs drawing = Pairs{{0, "CIRCLE"}, {40, "x"}, {0, "LINE"}, {11, "2"},  {0, "INSERT"}, {2, "B"},
                                    {10, "100"},   {70, "2"}, {71, "2"},   {44, "50"}, {45, "50"}} +
                              Pairs{{0, "INSERT"}, {2, "B"}, {41, "1e8"}, {42, "1e8"}};
        return test::dxfFile(blocks + test::entitiesSection(drawing));
    };
    const struct {
        const char* what;
        int unused;
    } cases[] = {{"the copies within the spare rows", 40}, {"the copies past the spare rows' end", 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestApp own, spare;
        spare.s.objects.rows.resize(261);
        const FileResult a = test::importBytes(own.s, file(c.unused)), b = test::importBytes(spare.s, file(c.unused));
        ASSERT_TRUE(a.ok());
        ASSERT_TRUE(b.ok());
        EXPECT_TRUE(own.s.spareRows.rows.empty()) << "read into rows of its own";
        EXPECT_FALSE(spare.s.spareRows.rows.empty()) << "read into the spare rows";
        const std::vector<DrawingObject> rows = test::objectRows(own.s);
        ASSERT_EQ(test::visibleRows(own.s).size(), 1u + 4 * 47) << "the line and the copies";
        EXPECT_EQ(test::objectRows(spare.s), rows);
        EXPECT_NE(a.message.find("could not be read as numbers"), std::string::npos) << a.message;
        EXPECT_EQ(b.message, a.message);
        EXPECT_EQ(rowsLeftBehind(spare.s), std::vector<size_t>{});
    }
}
