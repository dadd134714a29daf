// The table of the kinds Open DXF reads holds for the reader: each kind, alone
// in a small file, places rows exactly when its row says so, and is never
// told of as a kind not read, so that the help, made from the table, promises
// what an open gives.
#include "dxf_support.h"

#include "model/dxf_kinds_read.h"

#include <map>
#include <string_view>

using namespace pel;
using test::Pairs;

namespace {

Pairs blocks(const Pairs& body) { return Pairs{{0, "SECTION"}, {2, "BLOCKS"}} + body + Pairs{{0, "ENDSEC"}}; }

Pairs block(const char* name, const Pairs& members) {
    return Pairs{{0, "BLOCK"}, {2, name}, {70, "0"}, {10, "0"}, {20, "0"}} + members + Pairs{{0, "ENDBLK"}};
}

const Pairs UnitLine = {{0, "LINE"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}};

// A file of each kind in which only an entity of that kind can place a row:
// a block is drawn only through what inserts it, and an empty block draws
// nothing of itself.
const std::map<std::string_view, Pairs>& samples() {
    static const std::map<std::string_view, Pairs> files{
        {"LINE", test::entitiesSection(UnitLine)},
        {"CIRCLE", test::entitiesSection({{0, "CIRCLE"}, {10, "0"}, {20, "0"}, {40, "1"}})},
        {"ARC", test::entitiesSection({{0, "ARC"}, {40, "1"}, {50, "0"}, {51, "90"}})},
        {"TEXT", test::entitiesSection({{0, "TEXT"}, {10, "0"}, {20, "0"}, {40, "1"}, {1, "A"}})},
        {"POLYLINE", test::entitiesSection({{0, "POLYLINE"},
                                            {66, "1"},
                                            {70, "0"},
                                            {0, "VERTEX"},
                                            {10, "0"},
                                            {20, "0"},
                                            {0, "VERTEX"},
                                            {10, "1"},
                                            {20, "1"},
                                            {0, "SEQEND"}})},
        {"INSERT", blocks(block("B", UnitLine)) + test::entitiesSection({{0, "INSERT"}, {2, "B"}})},
        {"ELLIPSE", test::entitiesSection({{0, "ELLIPSE"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}, {40, "0.5"}})},
        {"DIMENSION",
         blocks(block("*D1", UnitLine)) + test::entitiesSection({{0, "DIMENSION"}, {2, "*D1"}, {12, "0"}, {22, "0"}})},
        {"ATTRIB", blocks(block("E", {})) +
                       test::entitiesSection(
                           {{0, "INSERT"}, {2, "E"}, {66, "1"}, {0, "ATTRIB"}, {1, "v"}, {40, "1"}, {0, "SEQEND"}})},
        {"ATTDEF", blocks(block("C", {{0, "ATTDEF"}, {1, "n"}, {40, "1"}, {70, "2"}})) +
                       test::entitiesSection({{0, "INSERT"}, {2, "C"}})},
    };
    return files;
}

} // namespace

TEST(DxfKinds, EachKindReadPlacesRowsExactlyWhenTheTableSaysSo) {
    for (const DxfKindRead& kind : DxfKindsRead) {
        SCOPED_TRACE(kind.name);
        const auto sample = samples().find(kind.name);
        if (sample == samples().end()) {
            ADD_FAILURE() << "no file of " << kind.name << " here: add one, as the README's recipe \"Adding a DXF "
                          << "entity kind\" says of its tests";
            continue;
        }
        test::TestApp app;
        const FileResult r = test::importPairs(app.s, sample->second);
        ASSERT_TRUE(r.ok()) << r.message;
        EXPECT_EQ(!test::visibleRows(app.s).empty(), kind.places == DxfKindPlaces::Rows)
            << "its row in DxfKindsRead (src/model/dxf_kinds_read.h) says whether it places rows";
        EXPECT_EQ(r.message, "") << "read alone, it leaves nothing to tell";
    }
}
