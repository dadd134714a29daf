// The DXF scanner: pairs, the layer table, blocks, each entity's groups and
// defaults, colours and line types, polylines, and the files it refuses.
#include "dxf_support.h"
#include "support/numbered.h"

#include "dxf/dxf_text_codes.h"
#include "model/angles.h"
#include "model/kinds/dxf_block_insert.h"
#include "model/kinds/dxf_polyline_segment.h"
#include "model/kinds/ellipse.h"
#include "model/kinds/line.h"
#include "model/kinds/text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

using namespace pel;
using test::Pairs;

namespace {

DrawingObject only(const Pairs& entities) {
    const DxfScan scan = test::scanned(test::entitiesSection(entities));
    EXPECT_EQ(scan.rows.size(), 1u);
    return scan.rows.empty() ? DrawingObject{} : scan.rows[0];
}

} // namespace

TEST(DxfNumbers, ReadOnlyWhatIsWrittenAsANumber) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"1.5E+07", 1.5e7},
        {"1E-05", 1e-5},
        {".5", 0.5},
        {"5.", 5.0},
        {"+2", 2.0},
        {" -3.25 ", -3.25},
        {"0", 0.0},
        {"12abc", {}},
        {"", {}},
        {"abc", {}},
        {"1.2.3", {}},
        {"1e", {}},
        {"-", {}},
        {"0x10", {}},
        {"inf", {}},
        {"nan", {}},
        {"1,5", {}},
        {"1e-400", 0.0},
        {"3 4", {}},
        {"+-3", {}},
        {"0.000123", 0.000123},
        {"-0.1", -0.1},
        {"1234567890.12345", 1234567890.12345},
        {"12345678901234567", 12345678901234567.0},
        {"0.1000000000000000055511151231257827", 0.1},
    };
    for (const auto& c : cases) EXPECT_EQ(readDxfNumber(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(readDxfNumber("1e400"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(readDxfNumber("-1e400"), -std::numeric_limits<double>::infinity());
}

// Short plain decimals take a shortcut of their own (digits summed, then one
// division by a power of ten, none for a whole number): each gives the
// double the full reader gives. Decimals of 1 to 17 digits, whole or with a
// point anywhere (at either end too), signed or not, with blanks or not.
TEST(DxfNumbers, ShortDecimalsReadAsTheFullReaderReadsThem) {
    uint64_t seed = 0x9E3779B97F4A7C15ULL;
    const auto next = [&seed](uint64_t below) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return (seed >> 33) % below;
    };
    for (int i = 0; i < 20000; ++i) {
        std::string digits;
        const uint64_t count = 1 + next(17);
        for (uint64_t d = 0; d < count; ++d) digits += static_cast<char>('0' + next(10));
        const uint64_t point = next(count + 3); // past the digits: a whole number
        std::string number = point <= count ? digits.substr(0, point) + "." + digits.substr(point) : digits;
        if (next(2) == 1) number = "-" + number;
        double full = 0;
        const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), full);
        ASSERT_TRUE(ec == std::errc() && end == number.data() + number.size()) << number;
        const std::string written = next(4) == 0 ? " " + number + "\t" : number;
        const std::optional<double> read = readDxfNumber(written);
        ASSERT_TRUE(read.has_value()) << '"' << written << '"';
        EXPECT_EQ(std::bit_cast<uint64_t>(*read), std::bit_cast<uint64_t>(full)) << '"' << written << '"';
    }
}

TEST(DxfPairsReading, ValueLinesAreNeverTakenForCodesOrKeywords) {
    // A handle "10", a layer named "2", a TEXT's group 73 of 1, a z of "0" and
    // a block named "ARC": each stays the value of its own group.
    const DxfScan scan = test::scanned(test::layerTable({"0", "2"}) +
                                       Pairs{{0, "SECTION"},
                                             {2, "BLOCKS"},
                                             {0, "BLOCK"},
                                             {8, "0"},
                                             {2, "ARC"},
                                             {70, "0"},
                                             {10, "0.0"},
                                             {20, "0.0"},
                                             {0, "ENDBLK"},
                                             {0, "ENDSEC"}} +
                                       test::entitiesSection({{0, "LINE"},
                                                              {5, "10"},
                                                              {8, "2"},
                                                              {10, "1"},
                                                              {20, "2"},
                                                              {30, "0"},
                                                              {11, "3"},
                                                              {21, "4"},
                                                              {0, "TEXT"},
                                                              {8, "0"},
                                                              {10, "0"},
                                                              {20, "0"},
                                                              {40, "1"},
                                                              {73, "1"},
                                                              {1, "hello"}}));
    ASSERT_EQ(scan.rows.size(), 2u);
    const DrawingObject& line = scan.rows[0];
    EXPECT_EQ(line.kind, Kind::Line);
    EXPECT_EQ(line.layer, 1);
    EXPECT_EQ(std::tie(line.x1, line.y1, line.x2, line.y2), std::make_tuple(1.f, 2.f, 3.f, 4.f));
    EXPECT_EQ(scan.rows[1].text, "hello");
    EXPECT_EQ(scan.layerNames, (std::vector<std::string>{"0", "2"}));
}

TEST(DxfPairsReading, LineEndsOfEitherKindAndRefusedFiles) {
    const Pairs line =
        test::entitiesSection({{0, "LINE"}, {10, "1"}, {20, "2"}, {11, "3"}, {21, "4"}}) + Pairs{{0, "EOF"}};
    DxfScan scan;
    EXPECT_EQ(test::scanText(test::dxfText(line, "\n"), scan), DxfScanOutcome::Done);
    EXPECT_EQ(scan.rows.size(), 1u);

    // A file whose last section is whole and which then ends without its
    // "EOF" is read, and said to lack it; one that ends inside a section, or
    // before any has ended, is refused.
    const std::string good = test::dxfText(line);
    const std::string header = test::dxfText({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1009"}});
    const struct {
        const char* what;
        std::string bytes;
        DxfScanOutcome outcome;
        size_t rows;
        bool endMissing;
    } cases[] = {
        {"empty", "", DxfScanOutcome::Broken, 0, false},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), DxfScanOutcome::NotPairs, 0, false},
        {"a code that is a word", "SECTION\r\n  2\r\n", DxfScanOutcome::NotPairs, 0, false},
        {"a code with a fraction", "  0.5\r\nSECTION\r\n", DxfScanOutcome::NotPairs, 0, false},
        {"cut before EOF", good.substr(0, good.size() - 10), DxfScanOutcome::Done, 1, true},
        {"a code without its value", good.substr(0, good.size() - 5), DxfScanOutcome::Done, 1, true},
        {"no EOF at all", test::dxfText(test::entitiesSection({})), DxfScanOutcome::Done, 0, true},
        {"blank lines after its last section", good.substr(0, good.size() - 10) + "\r\n \r\n\r\n", DxfScanOutcome::Done,
         1, true},
        {"a blank line, then more", good.substr(0, good.size() - 10) + "\r\n  0\r\nEOF\r\n", DxfScanOutcome::NotPairs,
         1, false},
        {"cut inside its section", good.substr(0, good.size() - 20), DxfScanOutcome::Broken, 0, false},
        {"cut inside its first section", header, DxfScanOutcome::Broken, 0, false},
        {"cut after a section begun", good.substr(0, good.size() - 10) + test::dxfText({{0, "SECTION"}}),
         DxfScanOutcome::Broken, 1, false},
        {"cut after a section named", good.substr(0, good.size() - 10) + test::dxfText({{0, "SECTION"}, {2, "BLOCKS"}}),
         DxfScanOutcome::Broken, 1, false},
        {"an ENDSEC of no section", test::dxfText({{0, "ENDSEC"}}), DxfScanOutcome::Broken, 0, false},
        {"EOF then anything", good + "garbage", DxfScanOutcome::Done, 1, false},
        {"cut inside EOF", good.substr(0, good.size() - 3), DxfScanOutcome::Done, 1, true},
        {"a record after its last section named as EOF begins", good.substr(0, good.size() - 5) + "EOFX\r\n",
         DxfScanOutcome::Broken, 1, false},
        {"the same, cut", good.substr(0, good.size() - 5) + "EOF2", DxfScanOutcome::Broken, 1, false},
    };
    for (const auto& c : cases) {
        DxfScan s;
        EXPECT_EQ(test::scanText(c.bytes, s), c.outcome) << c.what;
        EXPECT_EQ(s.rows.size(), c.rows) << c.what;
        EXPECT_EQ(s.endMarkerMissing, c.endMissing) << c.what;
    }

    // A line as long as the writer can write is read; a longer one is
    // refused by its number and its length without its line end, whichever
    // line end it has and wherever it lies.
    const std::string longest(DxfPairs::MaxLineBytes, '%');
    const auto max = static_cast<int64_t>(DxfPairs::MaxLineBytes);
    const struct {
        const char* what;
        std::string bytes;
        DxfScanOutcome outcome;
        int64_t line, length;
    } lengths[] = {
        {"the longest value", "999\r\n" + longest + "\r\n  0\r\nEOF\r\n", DxfScanOutcome::Done, 0, 0},
        {"a byte more, CR LF", "999\r\n" + longest + "x\r\n  0\r\nEOF\r\n", DxfScanOutcome::LineTooLong, 2, max + 1},
        {"a byte more, LF", "999\n" + longest + "x\n  0\nEOF\n", DxfScanOutcome::LineTooLong, 2, max + 1},
        {"far longer, after a section", good.substr(0, good.size() - 10) + "999\r\n" + std::string(1 << 20, 'x'),
         DxfScanOutcome::LineTooLong, 18, 1 << 20},
        {"a code line", std::string(300000, '1') + "\r\n", DxfScanOutcome::LineTooLong, 1, 300000},
    };
    for (const auto& c : lengths) {
        DxfPairs pairs(c.bytes);
        DxfScan s;
        EXPECT_EQ(scanDxf(pairs, s, 10), c.outcome) << c.what;
        if (c.outcome != DxfScanOutcome::LineTooLong) continue;
        EXPECT_EQ(pairs.tooLongLine().number, c.line) << c.what;
        EXPECT_EQ(pairs.tooLongLine().bytes, c.length) << c.what;
    }

    // A binary DXF file is told apart from other files that are not pairs
    // by the line it starts with; the same line further on is just not a
    // number.
    const std::string binary("AutoCAD Binary DXF\r\n\x1a\0\0\0\x02HEADER\0", 30);
    const struct {
        const char* what;
        std::string bytes;
        bool binaryDxf;
    } refused[] = {
        {"a binary DXF file", binary, true},
        {"a file of no DXF",
         "\x7f"
         "ELF\r\n",
         false},
        {"the binary marker after a pair", test::dxfText({{999, "note"}}) + binary, false},
    };
    for (const auto& r : refused) {
        DxfPairs pairs(r.bytes);
        DxfScan s;
        EXPECT_EQ(scanDxf(pairs, s, 10), DxfScanOutcome::NotPairs) << r.what;
        EXPECT_EQ(pairs.binaryDxf(), r.binaryDxf) << r.what;
    }
}

TEST(DxfScanner, LayerRecordsAndTheNamesEntitiesFind) {
    // The table's own "LAYER" makes no layer; names are kept as written and
    // found without regard to case, the letters of Windows-1252 (here "É",
    // "Š", "Œ", "Ž" and "Ÿ") too, but blanks and all; a record that differs
    // from an earlier one only in case is the same layer, and the first
    // spelling stands.
    const std::string etage = "\xC9tage", letters = "\x8A\x8C\x8E\x9F";
    const DxfScan scan =
        test::scanned(test::layerTable({"0", "WALLS", " Doors ", "walls", etage, "\xC9TAGE", letters}) +
                      test::entitiesSection({{0, "LINE"}}));
    EXPECT_EQ(scan.layerNames,
              (std::vector<std::string>{"0", "WALLS", " Doors ", "\xC3\x89tage", "\xC5\xA0\xC5\x92\xC5\xBD\xC5\xB8"}));
    // A name no record names is a layer of its own after the records (5),
    // as written.
    const struct {
        std::string name; // as an entity's group 8 writes it
        int16_t layer;
    } cases[] = {
        {"WALLS", 1}, {"walls", 1},    {"wALLs", 1},    {" Doors ", 2},          {" DOORS ", 2},
        {"Doors", 5}, {"\xE9TAGE", 3}, {"\xC9tAgE", 3}, {"\x9A\x9C\x9E\xFF", 4}, {"\\U+00e9tage", 3},
        {"etage", 5}, {"ROOF", 5},
    };
    for (const auto& c : cases) {
        const DxfScan one = test::scanned(test::layerTable({"0", "WALLS", " Doors ", etage, letters}) +
                                          test::entitiesSection({{0, "LINE"}, {8, c.name}}));
        ASSERT_EQ(one.rows.size(), 1u);
        EXPECT_EQ(one.rows[0].layer, c.layer) << c.name;
        EXPECT_EQ(one.layerNames.size(), c.layer == 5 ? 6u : 5u) << c.name;
        if (c.layer == 5) {
            EXPECT_EQ(one.layerNames[5], c.name);
        }
    }

    // The capitals of Windows-1252 at both ends of their range ("À" and
    // "Þ") match their small letters; the sign between them ("×") is no
    // capital, and does not match the sign among the small letters ("÷").
    const std::string times = std::string("A\xD7") + "B", divided = std::string("A\xF7") + "B";
    const struct {
        std::string name;
        int16_t layer;
    } edges[] = {
        {"\xE0tage", 1}, {"\xC0tage", 1}, {"\xFEing", 2}, {"\xDEing", 2}, {std::string("a\xD7") + "b", 3}, {divided, 4},
    };
    for (const auto& e : edges) {
        const DxfScan one = test::scanned(test::layerTable({"0", "\xC0TAGE", "\xDEING", times}) +
                                          test::entitiesSection({{0, "LINE"}, {8, e.name}}));
        ASSERT_EQ(one.rows.size(), 1u);
        EXPECT_EQ(one.rows[0].layer, e.layer) << e.name;
    }

    // Layer records past the table's 1000 rows are counted, not kept.
    std::vector<std::string> many;
    for (int i = 0; i < 1003; ++i) many.push_back(test::numbered("L", i));
    const DxfScan big = test::scanned(test::layerTable(many));
    EXPECT_EQ(big.layerNames.size(), 1000u);
    EXPECT_EQ(big.layersLeftOut, 3);
}

// Each name entities use that no record names is a layer after those before
// it, at its first use; an entity that names none, or an empty name, is on
// "0", made where no record names it. Past the table's 1000 layers a name
// lands on "0", or on the first layer where "0" does not fit either, and is
// counted once.
TEST(DxfScanner, NamesNoRecordNamesBecomeLayersAtTheirFirstUse) {
    const auto lines = [](const std::vector<const char*>& layers) {
        Pairs p;
        for (const char* l : layers) p = p + (*l == '-' ? Pairs{{0, "LINE"}} : Pairs{{0, "LINE"}, {8, l}});
        return test::entitiesSection(p);
    };
    std::vector<std::string> full; // 999 records, none of them "0"
    for (int i = 1; i < 1000; ++i) full.push_back(test::numbered("L", i));
    const struct {
        const char* what;
        Pairs file;
        std::vector<std::string> layers;
        int16_t zero;
        std::vector<int16_t> rows;
        int32_t namesLeftOut;
    } cases[] = {
        {"no LAYER table",
         lines({"CUT", "ENGRAVE", "cut", "-", "", "CUT"}),
         {"CUT", "ENGRAVE", "0"},
         2,
         {0, 1, 0, 2, 2, 0},
         0},
        {"no record of 0",
         test::layerTable({"FIRST", "SECOND"}) + lines({"SECOND", "-", "0", "FIRST"}),
         {"FIRST", "SECOND", "0"},
         2,
         {1, 2, 2, 0},
         0},
        // A polyline's segments are on its own layer: a name only a vertex
        // gives is no layer.
        {"a polyline on none, its vertices on none and on a name",
         test::layerTable({"FIRST"}) + test::entitiesSection({{0, "POLYLINE"},
                                                              {0, "VERTEX"},
                                                              {0, "VERTEX"},
                                                              {10, "1"},
                                                              {0, "VERTEX"},
                                                              {8, "V"},
                                                              {20, "1"},
                                                              {0, "SEQEND"}}),
         {"FIRST", "0"},
         1,
         {1, 1},
         0},
        {"names past the table",
         test::layerTable(full) + lines({"A", "B", "-", "b", "L5", "C"}),
         {},
         -1,
         {999, 0, 0, 0, 4, 0},
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DxfScan scan = test::scanned(c.file);
        if (!c.layers.empty()) {
            EXPECT_EQ(scan.layerNames, c.layers);
        }
        EXPECT_EQ(scan.layerZero, c.zero);
        std::vector<int16_t> rows;
        for (size_t i = 0; i < scan.rows.size(); ++i) rows.push_back(scan.rows[i].layer);
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(scan.layerNamesLeftOut, c.namesLeftOut);
        EXPECT_EQ(scan.layersLeftOut, 0);
        // A layer no record names has the look of a record without colour.
        for (size_t l = 0; l < scan.layerStyles.size(); ++l) {
            if (std::find(full.begin(), full.end(), scan.layerNames[l]) != full.end()) continue;
            if (scan.layerNames[l] == "FIRST" || scan.layerNames[l] == "SECOND") continue;
            EXPECT_EQ(scan.layerStyles[l].colour, DxfColourByLayer) << scan.layerNames[l];
        }
    }

    // A record that comes after entities used its name gives that layer its
    // look; records past the table are counted as records, and their
    // entities land on the first layer, not counted again as names.
    const DxfScan late = test::scanned(test::entitiesSection({{0, "LINE"}, {8, "LATE"}}) +
                                       Pairs{{0, "SECTION"},
                                             {2, "TABLES"},
                                             {0, "TABLE"},
                                             {2, "LAYER"},
                                             {0, "LAYER"},
                                             {2, "late"},
                                             {62, "4"},
                                             {0, "LAYER"},
                                             {2, "LATE"},
                                             {62, "5"},
                                             {0, "ENDTAB"},
                                             {0, "ENDSEC"}} +
                                       test::entitiesSection({{0, "LINE"}, {8, "Late"}}));
    EXPECT_EQ(late.layerNames, std::vector<std::string>{"LATE"});
    ASSERT_EQ(late.layerStyles.size(), 1u);
    EXPECT_EQ(late.layerStyles[0].colour, Colour::Red);
    ASSERT_EQ(late.rows.size(), 2u);
    EXPECT_EQ(std::make_pair(late.rows[0].layer, late.rows[1].layer), std::make_pair(int16_t{0}, int16_t{0}));
    std::vector<std::string> past = full;
    past.push_back("L1000");
    past.push_back("L1001");
    const DxfScan pastTable = test::scanned(test::layerTable(past) + lines({"L1001", "L999"}));
    EXPECT_EQ(std::make_pair(pastTable.layersLeftOut, pastTable.layerNamesLeftOut), std::make_pair(1, 0));
    ASSERT_EQ(pastTable.rows.size(), 2u);
    EXPECT_EQ(std::make_pair(pastTable.rows[0].layer, pastTable.rows[1].layer),
              std::make_pair(int16_t{0}, int16_t{998}));
}

TEST(DxfScanner, ColoursByNumber) {
    const struct {
        Pairs groups;
        int32_t colour;
    } cases[] = {
        {{{62, "8"}}, Colour::White},    {{{62, "9"}}, Colour::Blue},       {{{62, "15"}}, Colour::Yellow},
        {{{62, "0"}}, DxfColourByBlock}, {{{62, "256"}}, DxfColourByLayer}, {{{62, "-3"}}, Colour::Blue},
        {{}, DxfColourByLayer},          {{{62, "4"}}, Colour::Red},        {{{62, "2.5"}}, Colour::Green},
        {{{62, " 3 "}}, Colour::Aqua},
    };
    for (const auto& c : cases)
        EXPECT_EQ(only(Pairs{{0, "LINE"}} + c.groups).colour, c.colour) << (c.groups.empty() ? "" : c.groups[0].second);
    // Every number of the table: 1 to 8 the eight pens in order, 9 to 15 the first seven again.
    const int32_t pens[] = {Colour::Blue,   Colour::Green, Colour::Aqua,   Colour::Red,
                            Colour::Purple, Colour::Brown, Colour::Yellow, Colour::White};
    for (int n = 1; n <= 15; ++n)
        EXPECT_EQ(only({{0, "LINE"}, {62, std::to_string(n)}}).colour, pens[(n - 1) % 8]) << n;

    // A number that is no 16-bit whole number takes the import's previous
    // one; a value that does not read leaves its entity out.
    const DxfScan scan = test::scanned(test::entitiesSection(
        {{0, "LINE"}, {62, "4"}, {0, "LINE"}, {62, "abc"}, {0, "LINE"}, {62, "70000"}, {0, "LINE"}}));
    ASSERT_EQ(scan.rows.size(), 3u);
    EXPECT_EQ(scan.rows[1].colour, Colour::Red);
    EXPECT_EQ(scan.rows[2].colour, DxfColourByLayer);
    EXPECT_EQ(scan.valuesUnread.values, 1);
}

TEST(DxfScanner, LayerRecordsGiveTheirColourLineTypeAndState) {
    const auto layer = [](const char* name, const Pairs& groups) { return Pairs{{0, "LAYER"}, {2, name}} + groups; };
    const DxfScan scan = test::scanned(
        Pairs{{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}} + layer("L", {{62, "4"}, {6, "DASHED"}}) +
        Pairs{{0, "LAYER"}, {2, "0"}, {62, "-3"}, {6, "NOSUCHTYPE"}} + Pairs{{0, "LAYER"}, {2, "F"}, {70, "1"}} +
        Pairs{{0, "LAYER"}, {2, "G"}, {70, "4"}, {62, "abc"}} + layer("C0", {{62, "0"}}) +
        layer("C256", {{62, "256"}}) + layer("C300", {{62, "300"}}) + layer("OFF256", {{62, "-256"}}) +
        Pairs{{0, "ENDTAB"}, {0, "ENDSEC"}} +
        test::entitiesSection(
            {{0, "LINE"}, {6, "BYLAYER"}, {0, "LINE"}, {6, "byblock"}, {0, "LINE"}, {6, "DOT"}, {6, "BYLAYER"}}));
    // Colour, line style, off (a negative colour), frozen (bit 1 of 70); a
    // record without a colour, or one that does not read, gives none, and
    // so does a number no layer's colour can be (0, 256, beyond 255).
    const struct {
        int32_t colour;
        int16_t style;
        bool off, frozen;
    } expected[] = {{Colour::Red, 1, false, false},      {Colour::Aqua, 0, true, false},
                    {DxfColourByLayer, 0, false, true},  {DxfColourByLayer, 0, false, false},
                    {DxfColourByLayer, 0, false, false}, {DxfColourByLayer, 0, false, false},
                    {DxfColourByLayer, 0, false, false}, {DxfColourByLayer, 0, true, false}};
    ASSERT_EQ(scan.layerStyles.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const DxfLayerStyle& l = scan.layerStyles[i];
        EXPECT_EQ(std::tie(l.colour, l.lineStyle, l.off, l.frozen),
                  std::tie(expected[i].colour, expected[i].style, expected[i].off, expected[i].frozen))
            << i;
    }
    EXPECT_EQ(scan.tableValuesUnread.values, 1) << "G's colour";
    EXPECT_EQ(scan.layerZero, 1);
    ASSERT_EQ(scan.rows.size(), 3u);
    EXPECT_EQ(scan.rows[0].lineStyle, DxfStyleByLayer);
    EXPECT_EQ(scan.rows[1].lineStyle, DxfStyleByBlock);
    EXPECT_EQ(scan.rows[2].lineStyle, DxfStyleByLayer);
}

TEST(DxfScanner, AttributesFollowTheirInsertUpToItsSeqend) {
    const Pairs attribute{{0, "ATTRIB"}, {1, "v"}, {40, "1"}, {10, "1"}, {20, "2"}};
    const DxfScan scan =
        test::scanned(Pairs{{0, "SECTION"},
                            {2, "BLOCKS"},
                            {0, "BLOCK"},
                            {2, "B"},
                            {0, "ATTDEF"},
                            {1, "c"},
                            {40, "1"},
                            {70, "2"},
                            {0, "ATTDEF"},
                            {1, "h"},
                            {40, "1"},
                            {70, "3"},
                            {0, "ATTDEF"},
                            {1, "n"},
                            {40, "1"},
                            {70, "0"},
                            {0, "ENDBLK"},
                            {0, "ENDSEC"}} +
                      test::entitiesSection(Pairs{{0, "INSERT"}, {2, "B"}, {66, "1"}} + attribute +
                                            Pairs{{0, "ATTRIB"}, {1, "hidden"}, {40, "1"}, {70, "1"}} + attribute +
                                            Pairs{{0, "SEQEND"}} + attribute + Pairs{{0, "INSERT"}, {2, "B"}} +
                                            attribute + Pairs{{0, "INSERT"}, {2, "B"}, {66, "1"}, {67, "1"}} +
                                            attribute + Pairs{{0, "ATTDEF"}, {1, "m"}, {40, "1"}, {70, "2"}}));
    // The block's constant ATTDEF; the first insert and its two visible
    // ATTRIBs; the second insert; the sheet's insert, and its ATTRIB, go.
    ASSERT_EQ(scan.rows.size(), 5u);
    EXPECT_EQ(TextFields{scan.rows[0]}.string(), "c");
    EXPECT_EQ(std::tie(scan.blocks[0].first, scan.blocks[0].last), std::make_tuple(0, 1));
    EXPECT_EQ(scan.attributeRows, (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(scan.rows[4].kind, Kind::DxfBlockInsert);
    // ATTRIBs after SEQEND, or after an insert without 66 = 1, and an ATTDEF
    // outside a block are not read.
    std::vector<std::pair<std::string, int32_t>> kinds;
    for (const DxfKindNotRead& k : scan.kindsNotRead) kinds.emplace_back(k.kind, k.count);
    EXPECT_EQ(kinds, (std::vector<std::pair<std::string, int32_t>>{{"ATTRIB", 2}, {"ATTDEF", 1}}));
    EXPECT_EQ(scan.sheetEntities, 1);

    // Placed as a TEXT, but by 74 for its vertical alignment, whichever
    // comes last: 73 is the length of its field. Hanging from its top at
    // group 11, or standing on group 10 where 74 gives no alignment.
    const struct {
        Pairs alignment;
        float x, y;
    } placed[] = {
        {{{72, "0"}, {73, "2"}, {74, "3"}}, 12, -21},
        {{{72, "0"}, {74, "3"}, {73, "2"}}, 12, -21},
        {{{72, "0"}, {73, "3"}}, 0, 0},
    };
    for (const auto& c : placed) {
        const DxfScan one = test::scanned(test::entitiesSection(Pairs{{0, "INSERT"},
                                                                      {2, "B"},
                                                                      {66, "1"},
                                                                      {0, "ATTRIB"},
                                                                      {1, "t"},
                                                                      {40, "0.25"},
                                                                      {10, "0"},
                                                                      {20, "0"},
                                                                      {11, "1"},
                                                                      {21, "2"}} +
                                                                c.alignment));
        ASSERT_EQ(one.rows.size(), 2u);
        const TextFields t{one.rows[1]};
        EXPECT_EQ(std::tie(t.insertionPoint().x, t.insertionPoint().y), std::tie(c.x, c.y)) << c.alignment.back().first;
    }
}

TEST(DxfScanner, LineTypesByNameInAnyCase) {
    const struct {
        const char* name;
        int16_t style;
    } cases[] = {
        {"CONTINUOUS", 0},
        {"GENLT_0", 0},
        {"BROKEN", 1},
        {"HIDDEN", 1},
        {"DASHED", 1},
        {"GENLT_1", 1},
        {"GENLT_2", 1},
        {"GENLT_3", 1},
        {"GENLT_4", 1},
        {"DOT", 2},
        {"GENLT_9", 2},
        {"GENLT_5", 3},
        {"GENLT_6", 3},
        {"BORDER", 3},
        {"DASHDOT", 3},
        {"GENLT_7", 4},
        {"GENLT_8", 4},
        {"DIVIDE", 4},
        {"PHANTOM", 4},
        {"CENTER", 0},
        {"GENLT_10", 0},
        {"DOT ", 0},
        // Line-type names, like layer and block names, have no case.
        {"dashed", 1},
        {"Dashed", 1},
        {"hidden", 1},
        {"DashDot", 3},
        {"Dot", 2},
        {"genlt_7", 4},
    };
    for (const auto& c : cases) EXPECT_EQ(only({{0, "LINE"}, {6, c.name}}).lineStyle, c.style) << c.name;
    EXPECT_EQ(only({{0, "LINE"}, {6, "DOT"}, {6, "CENTER"}}).lineStyle, 2) << "an unknown name keeps the style";

    // The reader looks a name up again only where it differs from the one
    // before: in one file naming them in turn, each twice running, and an
    // unknown name after a known one, each entity takes what it takes alone.
    Pairs inTurn;
    for (const auto& c : cases) inTurn = inTurn + Pairs{{0, "LINE"}, {6, c.name}, {0, "LINE"}, {6, c.name}};
    inTurn = inTurn + Pairs{{0, "LINE"},   {6, "DOT"},  {6, "CENTER"}, {0, "LINE"},
                            {6, "CENTER"}, {0, "LINE"}, {6, "DOT"},    {6, "CENTER"}};
    const DxfScan scan = test::scanned(test::entitiesSection(inTurn));
    const size_t n = std::size(cases);
    ASSERT_EQ(scan.rows.size(), 2 * n + 3);
    for (size_t i = 0; i < n; ++i) {
        EXPECT_EQ(scan.rows[2 * i].lineStyle, cases[i].style) << cases[i].name;
        EXPECT_EQ(scan.rows[2 * i + 1].lineStyle, cases[i].style) << cases[i].name << ", the second time running";
    }
    EXPECT_EQ(scan.rows[2 * n].lineStyle, 2);
    EXPECT_EQ(scan.rows[2 * n + 1].lineStyle, 0) << "an unknown name alone is drawn solid";
    EXPECT_EQ(scan.rows[2 * n + 2].lineStyle, 2) << "an unknown name keeps the style of the entity's own before it";
}

TEST(DxfScanner, EachEntityTakesItsGroupsAndDefaults) {
    const DrawingObject line = only({{0, "LINE"}, {10, "1"}, {11, "3"}, {21, "4"}});
    EXPECT_EQ(std::tie(line.x1, line.y1, line.x2, line.y2), std::make_tuple(1.f, 0.f, 3.f, 4.f))
        << "a value not given is 0";
    EXPECT_EQ(line.text, NoName);

    const DrawingObject circle = only({{0, "CIRCLE"}, {10, "1"}, {20, "1"}, {40, "0.5"}});
    EXPECT_EQ(std::tie(circle.kind, circle.x1, circle.y1, circle.radius), std::make_tuple(Kind::Circle, 1.f, 1.f, .5f));

    // ARC angles: degrees times 0.0174533, brought into one turn once.
    const struct {
        const char* degrees;
        double radians;
    } angles[] = {{"-90", 4.7123883}, {"450", 1.5707997}, {"0", 0}, {"180", 3.14159400}};
    for (const auto& a : angles) {
        const DrawingObject arc = only({{0, "ARC"}, {40, "1"}, {50, a.degrees}, {51, a.degrees}});
        EXPECT_NEAR(arc.startAngle, a.radians, 1e-7) << a.degrees;
        EXPECT_EQ(arc.startAngle, arc.endAngle);
    }

    const DrawingObject insert =
        only({{0, "INSERT"}, {8, "X"}, {62, "4"}, {6, "DOT"}, {2, " HCH1 "}, {10, "10"}, {20, "20"}});
    EXPECT_EQ(insert.kind, Kind::DxfBlockInsert);
    EXPECT_EQ(insert.dxfTag, "HCH1");
    EXPECT_EQ(std::tie(insert.x2, insert.y2, insert.startAngle), std::make_tuple(1.f, 1.f, 0.0));
    EXPECT_EQ(std::tie(insert.colour, insert.lineStyle, insert.layer),
              std::make_tuple(Colour::Red, int16_t(2), int16_t(0)));
    EXPECT_NEAR(only({{0, "INSERT"}, {2, "B"}, {50, "90"}}).startAngle, 1.570797, 1e-9);

    const DrawingObject ellipse = only({{0, "ELLIPSE"}, {10, "2"}, {20, "1"}, {11, "1"}, {21, "0"}, {40, "0.5"}});
    EXPECT_EQ(std::tie(ellipse.x2, ellipse.y2, ellipse.x1, ellipse.y1, ellipse.x3),
              std::make_tuple(2.f, 1.f, 1.f, 0.f, .5f));
    EXPECT_EQ(std::tie(ellipse.startAngle, ellipse.endAngle), std::make_tuple(0.0, TwoPi));
}

TEST(DxfScanner, TextsInDrawingUnitsWithTheirJustification) {
    const DrawingObject t = only({{0, "TEXT"}, {10, "1"}, {20, "2"}, {40, "0.25"}, {1, " two words "}});
    EXPECT_EQ(std::tie(t.x1, t.y1, t.x4, t.y4, t.x2), std::make_tuple(12.f, -24.f, 12.f, -24.f, 3.f));
    EXPECT_EQ(t.text, " two words ");
    EXPECT_EQ(std::tie(t.y2, t.startAngle), std::make_tuple(0.f, 0.0));

    // By groups 72 and 73: the program's justification, and the point its
    // baseline passes under the point the text stands on, group 10 (1, 2) or
    // group 11 (3, 4), 3 units high: the middle 1.5 below it, the top 3.
    // Aligned and fit texts keep both points.
    const struct {
        Pairs alignment;
        float justification, x1, y1, x4, y4;
    } alignments[] = {
        {{}, 0, 12, -24, 12, -24},
        {{{72, "0"}, {73, "0"}}, 0, 12, -24, 12, -24},
        {{{72, "1"}}, 2, 36, -48, 36, -48},
        {{{72, "2"}, {73, "0"}}, 1, 36, -48, 36, -48},
        {{{73, "1"}}, 0, 36, -48, 36, -48},
        {{{73, "2"}}, 0, 36, -46.5f, 36, -46.5f},
        {{{72, "1"}, {73, "3"}}, 2, 36, -45, 36, -45},
        {{{72, "2"}, {73, "2"}}, 1, 36, -46.5f, 36, -46.5f},
        {{{72, "4"}}, 2, 36, -46.5f, 36, -46.5f},
        {{{72, "4"}, {73, "3"}}, 2, 36, -46.5f, 36, -46.5f},
        {{{72, "3"}}, 3, 12, -24, 36, -48},
        {{{72, "5"}, {73, "2"}}, 5, 12, -24, 36, -48},
        // Pairs of no alignment: left.
        {{{73, "4"}}, 0, 12, -24, 12, -24},
        {{{72, "7"}}, 0, 12, -24, 12, -24},
        {{{72, "1.5"}}, 0, 12, -24, 12, -24},
    };
    for (const auto& a : alignments) {
        const DrawingObject text =
            only(Pairs{{0, "TEXT"}, {10, "1"}, {20, "2"}, {11, "3"}, {21, "4"}, {40, "0.25"}} + a.alignment);
        const TextFields f{text};
        const std::string pair = a.alignment.empty() ? "none" : a.alignment[0].second + "/" + a.alignment.back().second;
        EXPECT_EQ(f.justification(), a.justification) << pair;
        EXPECT_EQ(std::make_tuple(f.outputPoint().x, f.outputPoint().y, f.insertionPoint().x, f.insertionPoint().y),
                  std::make_tuple(a.x1, a.y1, a.x4, a.y4))
            << pair;
    }
    const DrawingObject lone = only({{0, "TEXT"}, {10, "1"}, {20, "2"}, {40, "0.25"}, {72, "1"}, {73, "3"}});
    EXPECT_EQ(std::make_tuple(lone.x4, lone.y4), std::make_tuple(12.f, -21.f)) << "no group 11: on group 10";

    const DrawingObject aligned =
        only({{0, "TEXT"}, {11, "2"}, {21, "1"}, {10, "1"}, {20, "1"}, {50, "30"}, {72, "3"}});
    EXPECT_EQ(std::tie(aligned.x1, aligned.x4, aligned.y4), std::make_tuple(12.f, 24.f, -12.f))
        << "the second point stays, in whatever order the groups come";

    // An aligned or fit text runs along its two points, from (1, 1), whatever
    // its group 50 says; a group 50 that agrees with them stands as written,
    // as does any where they coincide or there is no second, and that of a
    // text of one point.
    const struct {
        Pairs groups;
        double angle;
    } along[] = {
        {{{11, "2"}, {21, "1"}, {50, "30"}, {72, "3"}}, 0},
        {{{11, "2"}, {21, "2"}, {50, "0"}, {72, "5"}}, 45},
        {{{11, "0"}, {21, "1"}, {72, "3"}}, 180},
        {{{11, "1"}, {21, "0"}, {50, "90"}, {72, "5"}}, 270},
        {{{11, "2"}, {21, "2"}, {50, "-315"}, {72, "3"}}, -315},
        {{{11, "2"}, {21, "2"}, {50, "45.000001"}, {72, "5"}}, 45.000001},
        {{{11, "1"}, {21, "1"}, {50, "30"}, {72, "3"}}, 30},
        {{{50, "30"}, {72, "5"}}, 30},
        {{{11, "2"}, {21, "2"}, {50, "30"}, {72, "1"}}, 30},
    };
    for (const auto& a : along) {
        const DrawingObject text = only(Pairs{{0, "TEXT"}, {10, "1"}, {20, "1"}, {40, "0.25"}} + a.groups);
        EXPECT_NEAR(TextFields{text}.angle(), a.angle, 1e-9) << a.groups[0].second << ", " << a.groups[1].second;
    }

    // Text in the file's code page.
    EXPECT_EQ(only({{0, "TEXT"}, {1, "\xb0 caf\xe9 \x80"}}).text, "\xc2\xb0 caf\xc3\xa9 \xe2\x82\xac");
}

TEST(DxfScanner, PolylinesBySegmentWithBulgesAndClosing) {
    const auto polyline = [](const char* flag, const Pairs& vertexExtra) {
        Pairs p{{0, "POLYLINE"}, {8, "0"}, {62, "4"}, {66, "1"}, {10, "0"}, {20, "0"}, {70, flag}};
        const char* xs[] = {"0", "1", "1"};
        const char* ys[] = {"0", "0", "1"};
        for (int i = 0; i < 3; ++i) {
            p = p + Pairs{{0, "VERTEX"}, {8, "0"}, {10, xs[i]}, {20, ys[i]}};
            if (i == 1) p = p + vertexExtra;
        }
        return test::scanned(test::entitiesSection(p + Pairs{{0, "SEQEND"}, {8, "0"}}));
    };
    const struct {
        const char* flag;
        Pairs extra;
        size_t segments;
    } cases[] = {
        {"1", {}, 3},
        {"129", {}, 3},
        {"0", {}, 2},
        {"128", {}, 2},
        {"2", {}, 2},
        {"4", {}, 2},
        // Closed whatever the other bits say: fitted vertices, the line
        // type's pattern, a 3D polyline.
        {"3", {}, 3},
        {"5", {}, 3},
        {"131", {}, 3},
        {"9", {}, 3},
        {"137", {}, 3},
        // A vertex's own flag describes the vertex: the polyline stays closed.
        {"1", {{70, "0"}}, 3},
    };
    for (const auto& c : cases) {
        const DxfScan scan = polyline(c.flag, c.extra);
        ASSERT_EQ(scan.rows.size(), c.segments) << c.flag;
        for (const DrawingObject& seg : scan.rows) {
            EXPECT_EQ(seg.kind, Kind::DxfPolylineSegment);
            EXPECT_EQ(seg.colour, Colour::Red) << "every segment takes the polyline's colour";
        }
        if (c.segments == 3) {
            const DrawingObject& closing = scan.rows[2];
            EXPECT_EQ(std::tie(closing.x1, closing.y1, closing.x2, closing.y2), std::make_tuple(1.f, 1.f, 0.f, 0.f));
        }
    }
    // Whatever ends a polyline that lacks its SEQEND closes it as SEQEND
    // would, by bit 1 of its group 70: another entity, ENDBLK, ENDSEC, or
    // the file's EOF.
    const auto unended = [](const char* flag) {
        return Pairs{{0, "POLYLINE"}, {70, flag}, {0, "VERTEX"}, {10, "0"}, {20, "0"}, {0, "VERTEX"},
                     {10, "1"},       {20, "0"},  {0, "VERTEX"}, {10, "1"}, {20, "1"}};
    };
    const Pairs entities{{0, "SECTION"}, {2, "ENTITIES"}};
    const struct {
        const char* what;
        Pairs file;
        size_t segments;
    } ends[] = {
        {"another entity", test::entitiesSection(unended("1") + Pairs{{0, "CIRCLE"}, {40, "1"}}), 3},
        {"another entity, open", test::entitiesSection(unended("0") + Pairs{{0, "CIRCLE"}, {40, "1"}}), 2},
        {"ENDSEC", test::entitiesSection(unended("1")), 3},
        {"ENDBLK",
         Pairs{{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "B"}} + unended("1") +
             Pairs{{0, "ENDBLK"}, {0, "ENDSEC"}},
         3},
        {"EOF", entities + unended("1"), 3},
        {"EOF, open", entities + unended("128"), 2},
    };
    for (const auto& e : ends) {
        const DxfScan scan = test::scanned(e.file);
        std::vector<DrawingObject> segments;
        for (const DrawingObject& o : scan.rows)
            if (o.kind == Kind::DxfPolylineSegment) segments.push_back(o);
        ASSERT_EQ(segments.size(), e.segments) << e.what;
        const DxfPolylineSegmentFields last{segments.back()};
        EXPECT_EQ(std::make_tuple(last.end().x, last.end().y),
                  e.segments == 3 ? std::make_tuple(0.f, 0.f) : std::make_tuple(1.f, 1.f))
            << e.what;
    }
    const DxfScan followed = test::scanned(test::entitiesSection(unended("1") + Pairs{{0, "CIRCLE"}, {40, "1"}}));
    ASSERT_EQ(followed.rows.size(), 4u);
    EXPECT_EQ(followed.rows.back().kind, Kind::Circle) << "the entity that ended it is read";

    // A bulge given after a vertex's coordinates goes to the segment that
    // starts at that vertex.
    const DxfScan bulged = polyline("0", {{42, "0.5"}});
    ASSERT_EQ(bulged.rows.size(), 2u);
    EXPECT_EQ(bulged.rows[0].x3, 0.f);
    EXPECT_EQ(bulged.rows[1].x3, 0.5f);
    EXPECT_EQ(std::tie(bulged.rows[1].x1, bulged.rows[1].y1, bulged.rows[1].x2, bulged.rows[1].y2),
              std::make_tuple(1.f, 0.f, 1.f, 1.f));
}

TEST(DxfScanner, BlocksNameTheirLinesAndEllipses) {
    const Pairs block = {{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "B1"},      {10, "5"},     {20, "6"},
                         {0, "LINE"},    {0, "CIRCLE"}, {40, "1"},    {0, "ELLIPSE"}, {40, "1"},     {0, "ENDBLK"},
                         {0, "LINE"},    {0, "BLOCK"},  {2, "*D7"},   {0, "LINE"},    {0, "ENDBLK"}, {0, "ENDSEC"}};
    const DxfScan scan = test::scanned(block + test::entitiesSection({{0, "LINE"}, {0, "ELLIPSE"}}));
    ASSERT_EQ(scan.rows.size(), 7u);
    const std::vector<std::string> tags = {"B1", NoName, "B1", NoName, "*D7", NoName, NoName};
    for (size_t i = 0; i < tags.size(); ++i) EXPECT_EQ(scan.rows[i].dxfTag, tags[i]) << i;
    // The block holds its three rows; a dimension's "*D" block is one too.
    ASSERT_EQ(scan.blocks.size(), 2u);
    const DxfBlock& b = scan.blocks[0];
    EXPECT_EQ(std::tie(b.name, b.baseX, b.baseY, b.first, b.last), std::make_tuple(std::string("B1"), 5.f, 6.f, 0, 3));
    EXPECT_EQ(std::tie(scan.blocks[1].name, scan.blocks[1].first, scan.blocks[1].last),
              std::make_tuple(std::string("*D7"), 4, 5));
}

// With room for 4 rows of the drawing, the members waiting for their
// inserts are let go once 4 wait, the block being read with them; a block
// the drawing inserts is read again from its BLOCK record, through the
// blocks its own inserts name, into rows at the end. The file is read from
// memory here, as the fuzz target reads it.
TEST(DxfScanner, MembersWaitingTooLongAreLetGoAndTheBlocksTheDrawingInsertsReadAgain) {
    const auto lines = [](const char* x, int n) {
        Pairs out;
        for (int i = 0; i < n; ++i) out = out + Pairs{{0, "LINE"}, {11, x}};
        return out;
    };
    const auto block = [](const char* name, const Pairs& members) {
        return Pairs{{0, "BLOCK"}, {2, name}} + members + Pairs{{0, "ENDBLK"}};
    };
    const Pairs file = Pairs{{0, "SECTION"}, {2, "BLOCKS"}} + block("A", lines("1", 3)) +
                       block("B", lines("2", 1) + Pairs{{0, "INSERT"}, {2, "A"}} + lines("3", 1)) +
                       block("UNUSED", lines("4", 1)) + Pairs{{0, "ENDSEC"}} +
                       test::entitiesSection({{0, "LINE"}, {11, "5"}, {0, "INSERT"}, {2, "b"}});
    DxfScan scan;
    ASSERT_EQ(test::scanText(test::dxfFile(file), scan, 4), DxfScanOutcome::Done);
    // A and B let go; UNUSED waits; the line and the insert of the
    // drawing; then B and A read again.
    std::vector<float> ends;
    for (const DrawingObject& row : scan.rows) ends.push_back(row.kind == Kind::Line ? LineFields{row}.end().x : -1.f);
    EXPECT_EQ(ends, (std::vector<float>{4, 5, -1, 2, -1, 3, 1, 1, 1}));
    ASSERT_EQ(scan.blocks.size(), 3u);
    const auto range = [&scan](size_t b) {
        const DxfBlock& read = scan.blocks[b];
        return std::make_tuple(read.name, read.first, read.last, read.letGo);
    };
    EXPECT_EQ(range(0), std::make_tuple(std::string("A"), 6, 9, false));
    EXPECT_EQ(range(1), std::make_tuple(std::string("B"), 3, 6, false));
    EXPECT_EQ(range(2), std::make_tuple(std::string("UNUSED"), 0, 1, false));
    std::vector<int32_t> insertRows;
    for (const DxfInsertRow& r : scan.insertRows) insertRows.push_back(r.row);
    EXPECT_EQ(insertRows, (std::vector<int32_t>{2, 4}));
}

// The sum of a block's bytes is of the bytes alone: however the reads split
// them, the same bytes sum the same, and a byte changed or two bytes
// exchanged sum otherwise.
TEST(DxfByteSums, TheSameBytesSumTheSameHoweverTheyAreSplit) {
    std::string bytes;
    for (int i = 0; i < 300; ++i) bytes += test::dxfText({{10, std::to_string(i * 7)}});
    const auto sum = [](const std::string& b, const std::vector<size_t>& cuts) {
        DxfByteSum s;
        size_t from = 0;
        for (const size_t cut : cuts) {
            s.add(b.data() + from, cut - from);
            from = cut;
        }
        s.add(b.data() + from, b.size() - from);
        return s.value();
    };
    const uint64_t whole = sum(bytes, {});
    const std::vector<std::vector<size_t>> splits = {
        {1}, {7, 8, 9}, {31, 32, 33, 64}, {100, 1000, 1001}, {bytes.size()}};
    for (const auto& cuts : splits) EXPECT_EQ(sum(bytes, cuts), whole);
    std::vector<size_t> everyByte;
    for (size_t i = 1; i < bytes.size(); ++i) everyByte.push_back(i);
    EXPECT_EQ(sum(bytes, everyByte), whole);

    std::string changed = bytes;
    changed[1234] = changed[1234] == '5' ? '6' : '5';
    EXPECT_NE(sum(changed, {}), whole);
    std::string exchanged = bytes;
    std::swap(exchanged[40], exchanged[41]);
    ASSERT_NE(exchanged, bytes);
    EXPECT_NE(sum(exchanged, {}), whole);
    EXPECT_NE(sum(bytes.substr(0, bytes.size() - 1), {}), whole) << "a byte fewer";
}

// A block let go and read again from the file, whatever place in it the
// reader's buffer ends at, the first time or the second: its bytes are
// found the same and its members read again. Once through a value line
// longer than the buffer.
TEST(DxfScanner, ABlockReadAgainFromTheFileIsFoundUnchangedWhereverTheBufferEnds) {
    constexpr size_t Buffer = 1 << 16;
    const Pairs lines = Pairs{{0, "LINE"}, {11, "1"}, {0, "LINE"}, {11, "1"}, {0, "LINE"}, {11, "1"}};
    const auto blockA = [&](const std::string& inside) {
        return Pairs{{0, "BLOCK"}, {2, "A"}, {10, "0"}, {20, "0"}} + (inside.empty() ? Pairs{} : Pairs{{999, inside}}) +
               lines + Pairs{{0, "ENDBLK"}};
    };
    const auto file = [&](size_t padding, const std::string& inside) {
        return test::dxfFile(Pairs{{0, "SECTION"}, {2, "HEADER"}, {999, std::string(padding, 'p')}, {0, "ENDSEC"}} +
                             Pairs{{0, "SECTION"}, {2, "BLOCKS"}} + blockA(inside) + Pairs{{0, "BLOCK"}, {2, "LIB"}} +
                             lines + Pairs{{0, "ENDBLK"}, {0, "ENDSEC"}} +
                             test::entitiesSection({{0, "INSERT"}, {2, "A"}}));
    };
    // Where A's bytes begin and end with the least padding.
    const std::string base = file(0, {});
    const size_t blockAt = base.find("  0\r\nBLOCK\r\n"), endAt = base.find("  0\r\nENDBLK\r\n");
    const size_t firstMember = base.find("  0\r\nLINE\r\n", blockAt);
    const struct {
        const char* what;
        size_t at;               // the place in the least padded file the buffer's end falls at
        std::string inside = {}; // a comment in the block
    } cases[] = {
        {"at its BLOCK record", blockAt},
        {"inside its BLOCK record's code", blockAt + 2},
        {"inside its BLOCK record's value", blockAt + 7},
        {"inside a member", firstMember + 8},
        {"at its ENDBLK record", endAt},
        {"inside its ENDBLK record", endAt + 6},
        {"right after it", endAt + 13},
        {"inside a comment longer than the buffer", firstMember, std::string(Buffer + 5000, 'c')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = file(Buffer - c.at, c.inside);
        const auto path = test::workFolder() / "blocks.dxf";
        test::writeBytes(path, text);
        std::FILE* f = std::fopen(path.string().c_str(), "rb");
        ASSERT_NE(f, nullptr);
        DxfScan scan;
        DxfPairs pairs(f);
        // Room for two rows: A's lines are let go with LIB's and read again.
        EXPECT_EQ(scanDxf(pairs, scan, 2), DxfScanOutcome::Done);
        std::fclose(f);
        EXPECT_FALSE(scan.changedWhileRead);
        ASSERT_EQ(scan.blocks.size(), 2u);
        EXPECT_FALSE(scan.blocks[0].letGo) << "A read again";
        EXPECT_TRUE(scan.blocks[1].letGo);
        int members = 0;
        for (int32_t r = scan.blocks[0].first; r < scan.blocks[0].last; ++r)
            members += LineFields{scan.rows[static_cast<size_t>(r)]}.end().x == 1.f ? 1 : 0;
        EXPECT_EQ(members, 3);
    }
}

TEST(DxfScanner, OtherEntitiesAndSectionsAddNothing) {
    const DxfScan scan =
        test::scanned(Pairs{{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1009"}, {0, "ENDSEC"}} +
                      test::entitiesSection({{0, "POINT"},
                                             {10, "1"},
                                             {0, "NOSUCHKIND"},
                                             {10, "2"},
                                             {0, "DIMENSION"},
                                             {2, "*D1"},
                                             {0, "INSERT"},
                                             {2, "B"},
                                             {66, "1"},
                                             {0, "MTEXT"},
                                             {1, "x"},
                                             {0, "SEQEND"}}));
    // The dimension is an insert of its block.
    ASSERT_EQ(scan.rows.size(), 2u);
    const DxfBlockInsertFields dimension{scan.rows[0]}, insert{scan.rows[1]};
    EXPECT_EQ(std::tie(scan.rows[0].kind, dimension.blockName(), dimension.ofDimension()),
              std::make_tuple(Kind::DxfBlockInsert, std::string("*D1"), 1.f));
    EXPECT_EQ(std::tie(scan.rows[1].kind, insert.blockName(), insert.ofDimension()),
              std::make_tuple(Kind::DxfBlockInsert, std::string("B"), 0.f));
    // Counted by kind in the file's order; a dimension is read through its
    // block, and SEQEND is no entity.
    const auto kinds = [](const DxfScan& sc) {
        std::vector<std::pair<std::string, int32_t>> out;
        for (const DxfKindNotRead& k : sc.kindsNotRead) out.emplace_back(k.kind, k.count);
        return out;
    };
    EXPECT_EQ(kinds(scan),
              (std::vector<std::pair<std::string, int32_t>>{{"POINT", 1}, {"NOSUCHKIND", 1}, {"MTEXT", 1}}));
    // In blocks noted by the block, to be told only where an insert names
    // it; a kind no file names is counted among the others.
    const DxfScan more =
        test::scanned(Pairs{{0, "SECTION"},
                            {2, "BLOCKS"},
                            {0, "BLOCK"},
                            {2, "B"},
                            {0, "MTEXT"},
                            {0, "MTEXT"},
                            {0, "ENDBLK"},
                            {0, "ENDSEC"}} +
                      test::entitiesSection({{0, "LWPOLYLINE"}, {0, "lwpolyline"}, {0, "MTEXT"}, {0, "LWPOLYLINE"}}));
    EXPECT_EQ(kinds(more), (std::vector<std::pair<std::string, int32_t>>{{"MTEXT", 1}, {"LWPOLYLINE", 2}, {"", 1}}));
    ASSERT_EQ(more.kindsNotReadInBlocks.size(), 1u);
    const DxfKindNotReadInBlock& inBlock = more.kindsNotReadInBlocks[0];
    EXPECT_EQ(std::tie(inBlock.kind, inBlock.block, inBlock.count), std::make_tuple(size_t{0}, size_t{0}, 2));
}

TEST(DxfScanner, EntitiesOfTheSheetAreLeftOutAndCounted) {
    const Pairs sheet{{67, "1"}};
    // Each entity of the sheet, then a line of the model.
    const struct {
        const char* what;
        Pairs entity;
    } cases[] = {
        {"line", Pairs{{0, "LINE"}, {8, "0"}} + sheet + Pairs{{11, "1"}}},
        {"text", Pairs{{0, "TEXT"}, {1, "NOTE"}} + sheet + Pairs{{40, "1"}}},
        // Its vertices and closing side with it.
        {"polyline", Pairs{{0, "POLYLINE"}} + sheet +
                         Pairs{{70, "1"}, {0, "VERTEX"}, {10, "1"}, {0, "VERTEX"}, {20, "1"}, {0, "SEQEND"}}},
        {"polyface", Pairs{{0, "POLYLINE"}, {70, "64"}} + sheet +
                         Pairs{{0, "VERTEX"},
                               {70, "192"},
                               {0, "VERTEX"},
                               {70, "192"},
                               {10, "1"},
                               {0, "VERTEX"},
                               {70, "128"},
                               {71, "1"},
                               {72, "2"},
                               {0, "SEQEND"}}},
        {"insert", Pairs{{0, "INSERT"}, {2, "B"}} + sheet},
        {"dimension", Pairs{{0, "DIMENSION"}, {2, "*D1"}} + sheet},
        // A kind not read is counted as the sheet's, not as not read.
        {"kind not read", Pairs{{0, "MTEXT"}} + sheet},
    };
    const Pairs modelLine{{0, "LINE"}, {10, "9"}};
    for (const auto& c : cases) {
        const DxfScan scan = test::scanned(test::entitiesSection(c.entity + modelLine));
        ASSERT_EQ(scan.rows.size(), 1u) << c.what;
        EXPECT_EQ(LineFields{scan.rows[0]}.start().x, 9.f) << c.what;
        EXPECT_EQ(scan.sheetEntities, 1) << c.what;
        EXPECT_TRUE(scan.kindsNotRead.empty()) << c.what;
    }
    // The model's: 67 = 0, or a number that is not 1. One whose 67 does not
    // read is left out for that alone.
    const DxfScan model =
        test::scanned(test::entitiesSection({{0, "LINE"}, {67, "0"}, {0, "LINE"}, {67, "2"}, {0, "LINE"}, {67, "1x"}}));
    EXPECT_EQ(model.sheetEntities, 0);
    EXPECT_EQ(model.rows.size(), 2u);
    EXPECT_EQ(model.valuesUnread.entities, 1);
    // In a block too (a sheet's own block holds its entities so).
    const DxfScan block = test::scanned(Pairs{{0, "SECTION"},
                                              {2, "BLOCKS"},
                                              {0, "BLOCK"},
                                              {2, "*Paper_Space0"},
                                              {0, "LINE"},
                                              {67, "1"},
                                              {0, "ENDBLK"},
                                              {0, "ENDSEC"}});
    EXPECT_EQ(std::tie(block.sheetEntities, block.blocks[0].first, block.blocks[0].last), std::make_tuple(1, 0, 0));
}

TEST(DxfScanner, ArcsAndCirclesSeenFromBelowAreMirrored) {
    // Extrusion (0, 0, -1): the centre's x and the sweep mirrored across the
    // y axis, and the sweep runs the other way round.
    const DrawingObject arc = only(
        {{0, "ARC"}, {10, "5"}, {20, "2"}, {40, "1"}, {50, "10"}, {51, "60"}, {210, "0"}, {220, "0"}, {230, "-1"}});
    EXPECT_EQ(std::tie(arc.x1, arc.y1), std::make_tuple(-5.f, 2.f));
    EXPECT_NEAR(arc.startAngle, Pi - 60 * RadiansPerDegree, 1e-12);
    EXPECT_NEAR(arc.endAngle, Pi - 10 * RadiansPerDegree, 1e-12);
    // Across 0 degrees the mirrored sweep stays within one turn.
    const DrawingObject across = only({{0, "ARC"}, {40, "1"}, {50, "300"}, {51, "200"}, {230, "-1.0"}});
    EXPECT_NEAR(across.startAngle, Pi - 200 * RadiansPerDegree + TwoPi, 1e-12);
    EXPECT_NEAR(across.endAngle, Pi - 300 * RadiansPerDegree + TwoPi, 1e-12);
    const DrawingObject circle = only({{0, "CIRCLE"}, {10, "5"}, {20, "2"}, {40, "1"}, {230, "-1"}});
    EXPECT_EQ(std::tie(circle.x1, circle.y1, circle.radius), std::make_tuple(-5.f, 2.f, 1.f));
    // Seen from above: as written.
    EXPECT_EQ(only({{0, "CIRCLE"}, {10, "5"}, {230, "1"}}).x1, 5.f);
}

TEST(DxfScanner, TextsPolylinesAndEllipsesSeenFromBelowAreMirrored) {
    const Pairs below{{210, "0"}, {220, "0"}, {230, "-1"}};
    // A text's points (in drawing units) mirrored across the y axis, its
    // baseline the mirrored way: 20 degrees becomes 160, 0 becomes 180.
    const DrawingObject turned = only(Pairs{{0, "TEXT"}, {10, "3"}, {20, "1"}, {40, "0.5"}, {50, "20"}} + below);
    EXPECT_EQ(std::tie(turned.x1, turned.y1, turned.x4, turned.y4), std::make_tuple(-36.f, -12.f, -36.f, -12.f));
    EXPECT_EQ(turned.startAngle, 160.0);
    const DrawingObject centred =
        only(Pairs{{0, "TEXT"}, {10, "6"}, {20, "6"}, {11, "6"}, {21, "6"}, {72, "1"}, {40, "0.5"}} + below);
    EXPECT_EQ(std::tie(centred.x1, centred.x4, centred.y4, centred.y2), std::make_tuple(-72.f, -72.f, -72.f, 2.f));
    EXPECT_EQ(centred.startAngle, 180.0);

    // A plain polyline's vertices mirrored and its bulges turned the other
    // way, the closing side too; a 3D polyline's vertices are world points.
    const auto polyline = [&](const char* flags) {
        Pairs p = Pairs{{0, "POLYLINE"}, {66, "1"}, {70, flags}} + below;
        p = p + Pairs{{0, "VERTEX"}, {10, "2"},     {20, "0"}, {42, "0.5"}, {0, "VERTEX"}, {10, "6"},
                      {20, "0"},     {0, "VERTEX"}, {10, "6"}, {20, "3"},   {42, "-0.25"}, {0, "SEQEND"}};
        return test::scanned(test::entitiesSection(p)).rows;
    };
    const DxfRows plain = polyline("1");
    ASSERT_EQ(plain.size(), 3u);
    const float expected[3][5] = {{-2, 0, -6, 0, -0.5f}, {-6, 0, -6, 3, 0}, {-6, 3, -2, 0, 0.25f}};
    for (size_t i = 0; i < 3; ++i) {
        const DxfPolylineSegmentFields segment{plain[i]};
        EXPECT_EQ(
            std::make_tuple(segment.start().x, segment.start().y, segment.end().x, segment.end().y, segment.bulge()),
            std::make_tuple(expected[i][0], expected[i][1], expected[i][2], expected[i][3], expected[i][4]))
            << "segment " << i;
    }
    const DxfRows spatial = polyline("9");
    ASSERT_EQ(spatial.size(), 3u);
    EXPECT_EQ(DxfPolylineSegmentFields{spatial[0]}.start().x, 2.f);

    // An ellipse's centre and axis are world points; seen from below it runs
    // the other way round: its part, a run of lines, goes clockwise from its
    // start below the axis, at (2 + 10 cos 0.5, -5 sin 0.5), to its end.
    const DxfRows part =
        test::scanned(test::entitiesSection(
                          Pairs{{0, "ELLIPSE"}, {10, "2"}, {11, "10"}, {40, "0.5"}, {41, "0.5"}, {42, "1.5"}} + below))
            .rows;
    ASSERT_EQ(part.size(), 29u) << "a line for each 2 degrees of its sweep";
    const LineFields first{part[0]}, last{part[28]};
    EXPECT_EQ(part[0].kind, Kind::Line);
    EXPECT_NEAR(first.start().x, 2 + 10 * std::cos(0.5), 1e-5);
    EXPECT_NEAR(first.start().y, -5 * std::sin(0.5), 1e-5);
    EXPECT_NEAR(last.end().x, 2 + 10 * std::cos(1.5), 1e-5);
    EXPECT_NEAR(last.end().y, -5 * std::sin(1.5), 1e-5);
    const DrawingObject whole = only(Pairs{{0, "ELLIPSE"}, {11, "1"}, {40, "0.5"}} + below);
    EXPECT_EQ(std::tie(whole.startAngle, whole.endAngle), std::make_tuple(0.0, TwoPi));
}

TEST(DxfScanner, EntitiesOutOfTheDrawingsPlaneAreLeftOut) {
    // Extrusions that tilt the entity's plane, and ones that do not.
    const Pairs tilted{{210, "0"}, {220, "0.6"}, {230, "0.8"}}, sideways{{210, "1"}, {220, "0"}, {230, "0"}},
        almostDown{{210, "1e-12"}, {220, "0"}, {230, "-1"}}, none{{210, "0"}, {220, "0"}, {230, "0"}};
    const Pairs vertices{{0, "VERTEX"}, {10, "1"}, {20, "1"}, {0, "VERTEX"}, {10, "2"}, {20, "1"}, {0, "SEQEND"}};
    const struct {
        const char* what;
        Pairs entity;
        size_t rows;
    } cases[] = {
        {"circle", Pairs{{0, "CIRCLE"}, {10, "1"}, {40, "1"}} + tilted, 0},
        {"arc", Pairs{{0, "ARC"}, {10, "1"}, {40, "1"}, {51, "90"}} + sideways, 0},
        {"text", Pairs{{0, "TEXT"}, {10, "1"}, {40, "1"}, {1, "T"}} + tilted, 0},
        {"polyline", Pairs{{0, "POLYLINE"}, {70, "1"}} + tilted + vertices, 0},
        {"insert", Pairs{{0, "INSERT"}, {2, "B"}, {10, "1"}} + tilted, 0},
        {"ellipse", Pairs{{0, "ELLIPSE"}, {11, "1"}, {40, "0.5"}} + tilted, 0},
        // World points whatever the extrusion: a line, a 3D polyline, a mesh.
        {"line", Pairs{{0, "LINE"}, {11, "1"}} + tilted, 1},
        {"3D polyline", Pairs{{0, "POLYLINE"}, {70, "8"}} + tilted + vertices, 1},
        {"mesh",
         Pairs{{0, "POLYLINE"}, {70, "16"}, {71, "1"}, {72, "2"}} + tilted +
             Pairs{{0, "VERTEX"}, {70, "64"}, {10, "1"}, {0, "VERTEX"}, {70, "64"}, {10, "2"}, {0, "SEQEND"}},
         1},
        // Straight down within rounding, and an extrusion of no length: in
        // the plane.
        {"circle almost seen from below", Pairs{{0, "CIRCLE"}, {10, "1"}, {40, "1"}} + almostDown, 1},
        {"circle of no extrusion", Pairs{{0, "CIRCLE"}, {10, "1"}, {40, "1"}} + none, 1},
    };
    for (const auto& c : cases) {
        const DxfScan scan = test::scanned(test::entitiesSection(c.entity + Pairs{{0, "LINE"}, {10, "9"}}));
        ASSERT_EQ(scan.rows.size(), c.rows + 1) << c.what;
        EXPECT_EQ(scan.rows.back().x1, 9.f) << c.what << ": the entity after it is read";
    }
    EXPECT_EQ(only(Pairs{{0, "CIRCLE"}, {10, "1"}, {40, "1"}} + almostDown).x1, -1.f);
}

TEST(DxfScanner, AnEntityWhoseExtrusionDoesNotReadIsLeftOutAndCounted) {
    const Pairs vertices{{0, "VERTEX"}, {10, "1"}, {20, "1"}, {0, "VERTEX"}, {10, "2"}, {20, "1"}, {0, "SEQEND"}};
    const struct {
        const char* what;
        Pairs entity, after;
    } kinds[] = {
        {"line", {{0, "LINE"}, {11, "1"}}, {}},
        {"circle", {{0, "CIRCLE"}, {10, "1"}, {40, "1"}}, {}},
        {"arc", {{0, "ARC"}, {10, "1"}, {40, "1"}, {51, "90"}}, {}},
        {"text", {{0, "TEXT"}, {10, "1"}, {40, "1"}, {1, "T"}}, {}},
        {"polyline", {{0, "POLYLINE"}, {70, "1"}}, vertices},
        {"3D polyline", {{0, "POLYLINE"}, {70, "8"}}, vertices},
        {"insert", {{0, "INSERT"}, {2, "B"}, {10, "1"}}, {}},
        {"ellipse", {{0, "ELLIPSE"}, {11, "1"}, {40, "0.5"}}, {}},
    };
    const Pairs unread[] = {{{210, "NaN"}}, {{220, "-inf"}}, {{210, "0"}, {220, "0"}, {230, "-1abc"}}};
    for (const auto& k : kinds) {
        for (const Pairs& extrusion : unread) {
            const std::string what = std::string(k.what) + " " + extrusion.back().second;
            const DxfScan scan =
                test::scanned(test::entitiesSection(k.entity + extrusion + k.after + Pairs{{0, "LINE"}, {10, "9"}}));
            ASSERT_EQ(scan.rows.size(), 1u) << what;
            EXPECT_EQ(LineFields{scan.rows[0]}.start().x, 9.f) << what << ": the entity after it is read";
            EXPECT_EQ(std::tie(scan.valuesUnread.values, scan.valuesUnread.entities), std::make_tuple(1, 1)) << what;
            EXPECT_EQ(scan.notInPlane, 0) << what;
        }
    }
}

TEST(DxfScanner, ATextOfNoHeightTakesItsStylesFixedHeight) {
    // Styles named in any case; one whose height is 0 leaves each text its own.
    const Pairs styles{{0, "SECTION"},  {2, "TABLES"}, {0, "TABLE"}, {2, "STYLE"}, {70, "3"},    {0, "STYLE"},
                       {2, "STANDARD"}, {70, "0"},     {40, "0.25"}, {41, "1"},    {0, "STYLE"}, {2, "Notes"},
                       {40, "0.5"},     {0, "STYLE"},  {2, "FREE"},  {40, "0"},    {0, "STYLE"}, {2, "notes"},
                       {40, "2"},       {0, "ENDTAB"}, {0, "ENDSEC"}};
    const struct {
        const char* what;
        Pairs tables, text;
        size_t rows;
        float height; // drawing units
        int32_t unread;
    } cases[] = {
        {"its own height", styles, {{40, "0.125"}, {7, "NOTES"}}, 1, 1.5f, 0},
        {"0 in the standard style", styles, {{40, "0"}}, 1, 3, 0},
        {"none in the standard style", styles, {}, 1, 3, 0},
        {"0 in a style named in other case", styles, {{40, "0"}, {7, "notes"}}, 1, 6, 0},
        {"0 in a style of no fixed height", styles, {{40, "0"}, {7, "FREE"}}, 1, 0, 0},
        {"0 in a style the file lacks", styles, {{40, "0"}, {7, "GONE"}}, 1, 0, 0},
        {"0 and no styles", {}, {{40, "0"}}, 1, 0, 0},
        {"a height that does not read", styles, {{40, "abc"}}, 0, 0, 1},
        {"a height of NaN", styles, {{40, "NaN"}, {7, "Notes"}}, 0, 0, 1},
    };
    for (const auto& c : cases) {
        const DxfScan scan =
            test::scanned(c.tables + test::entitiesSection(Pairs{{0, "TEXT"}, {10, "1"}} + c.text + Pairs{{1, "T"}}));
        ASSERT_EQ(scan.rows.size(), c.rows) << c.what;
        EXPECT_EQ(scan.valuesUnread.values, c.unread) << c.what;
        if (c.rows == 1) {
            EXPECT_EQ(TextFields{scan.rows[0]}.height(), c.height) << c.what;
        }
    }
}

TEST(DxfScanner, TextsAndNamesAreReadInTheCodePageTheHeaderDeclares) {
    const std::string utf8 = "\xC3\x89"
                             "bauche \xE4\xB8\xAD",
                      cp1252 = "\xC9"
                               "bauche";
    const struct {
        Pairs header;
        std::string name;     // as the file writes the layer's name
        std::string expected; // as the drawing keeps it (UTF-8 of Windows-1252 text)
        int32_t replaced;
        bool guessed = false; // a code page the reader does not know, read as Windows-1252
    } cases[] = {
        {{{9, "$ACADVER"}, {1, "AC1009"}},
         cp1252,
         "\xC3\x89"
         "bauche",
         0},
        {{{9, "$ACADVER"}, {1, "AC1018"}, {9, "$DWGCODEPAGE"}, {3, "ANSI_1252"}},
         cp1252,
         "\xC3\x89"
         "bauche",
         0},
        // What this program writes for its own Windows-1252 files.
        {{{9, "$DWGCODEPAGE"}, {3, "ascii"}}, "45\xB0", "45\xC2\xB0", 0},
        {{{9, "$ACADVER"}, {1, "AC1021"}},
         utf8,
         "\xC3\x89"
         "bauche ?",
         1},
        {{{9, "$ACADVER"}, {1, "AC1032"}, {9, "$DWGCODEPAGE"}, {3, "ANSI_1252"}},
         utf8,
         "\xC3\x89"
         "bauche ?",
         1},
        {{{9, "$ACADVER"}, {1, "AC1032"}, {9, "$DWGCODEPAGE"}, {3, "ANSI_1251"}},
         utf8,
         "\xC3\x89"
         "bauche ?",
         1},
        {{{9, "$ACADVER"}, {1, "AC1009"}, {9, "$DWGCODEPAGE"}, {3, "utf-8"}},
         utf8,
         "\xC3\x89"
         "bauche ?",
         1},
        // A byte that is not UTF-8 is a character read as "?" too.
        {{{9, "$DWGCODEPAGE"}, {3, "UTF8"}}, cp1252 + "?", "?bauche?", 1},
        // Cyrillic, and the euro sign where Windows-1252 has another letter.
        {{{9, "$DWGCODEPAGE"}, {3, "ANSI_1251"}}, "\xD1\xF2\xE5\xED\xFB \x88", "????? \xE2\x82\xAC", 5},
        {{{9, "$DWGCODEPAGE"}, {3, "ansi_1251"}}, "\xC0", "?", 1},
        // A byte the code page leaves undefined, and a lead byte with nothing after it.
        {{{9, "$DWGCODEPAGE"}, {3, "ANSI_1251"}},
         "a\x98"
         "b",
         "a?b",
         1},
        {{{9, "$DWGCODEPAGE"}, {3, "ANSI_932"}}, "\x93\xFA\x96\x7B \x95", "?? ?", 3},
        // A second byte "\" is part of its character, not an escape.
        {{{9, "$DWGCODEPAGE"}, {3, "ANSI_932"}}, "\x95\x5CU+0041", "?U+0041", 1},
        {{{9, "$DWGCODEPAGE"}, {3, "ANSI_950"}}, "\xB3\x5CU+0041", "?U+0041", 1},
        // A letter and the tone mark after it make one letter of Windows-1252.
        {{{9, "$DWGCODEPAGE"}, {3, "ANSI_1258"}}, "Ca\xEC Vi\xEA\xF2t", "C\xC3\xA1 Vi?t", 1},
        {{{9, "$DWGCODEPAGE"}, {3, "ANSI_1250"}}, "\x8A\xE8", "\xC5\xA0?", 1},
        {{{9, "$DWGCODEPAGE"}, {3, "DOS866"}}, "\x91\xE2\xA5\xAD\xEB", "?????", 5},
        {{{9, "$DWGCODEPAGE"}, {3, "ANSI_9999"}},
         cp1252,
         "\xC3\x89"
         "bauche",
         0,
         true},
    };
    for (const auto& c : cases) {
        const DxfScan scan = test::scanned(Pairs{{0, "SECTION"}, {2, "HEADER"}} + c.header + Pairs{{0, "ENDSEC"}} +
                                           test::layerTable({"0", c.name}) +
                                           test::entitiesSection({{0, "TEXT"}, {8, c.name}, {1, c.name}}));
        const std::string what = c.header.back().second + " " + c.name;
        ASSERT_EQ(scan.layerNames.size(), 2u);
        EXPECT_EQ(scan.layerNames[1], c.expected) << what;
        ASSERT_EQ(scan.rows.size(), 1u);
        EXPECT_EQ(scan.rows[0].text, c.expected) << what;
        EXPECT_EQ(scan.rows[0].layer, 1) << what << ": the entity finds its layer by the name read the same way";
        // The layer's name and the text each count theirs; the entity's
        // reference to its layer is no text of the drawing.
        EXPECT_EQ(scan.charactersReplaced, 2 * c.replaced) << what;
        EXPECT_EQ(scan.codePageGuessed, c.guessed) << what;
        EXPECT_EQ(scan.codePageName, c.guessed ? "ANSI_9999" : "") << what;
    }
}

// A code page a header declares after entities named a layer: a name
// written after it is read in it, as the text beside it is, and finds the
// layer it names there, not the one the same bytes named before, whether
// the entity before named it, another name came between, or forty: the
// reader finds the names it met by their bytes, and forgets them when it
// reads in another code.
TEST(DxfScanner, ALayerNameWrittenAfterACodePageIsDeclaredIsReadInIt) {
    const std::string name = "\xC9TAGE"; // "ÉTAGE" in Windows-1252, "ЙTAGE" in Windows-1251
    Pairs forty;
    for (int i = 0; i < 40; ++i) forty = forty + Pairs{{0, "LINE"}, {8, test::numbered("N", i)}, {11, "1"}};
    const struct {
        const char* what;
        Pairs between;
    } cases[] = {
        {"the entity before", {}},
        {"another name between", {{0, "LINE"}, {8, "OTHER"}, {11, "1"}}},
        {"forty names between", forty},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DxfScan scan =
            test::scanned(test::entitiesSection(Pairs{{0, "LINE"}, {8, name}, {11, "1"}} + c.between) +
                          Pairs{{0, "SECTION"}, {2, "HEADER"}, {9, "$DWGCODEPAGE"}, {3, "ANSI_1251"}, {0, "ENDSEC"}} +
                          test::entitiesSection({{0, "TEXT"}, {8, name}, {40, "1"}, {1, name}}));
        ASSERT_FALSE(scan.rows.empty());
        EXPECT_EQ(scan.layerNames[0], "\xC3\x89TAGE");
        const DrawingObject& text = scan.rows.back();
        EXPECT_EQ(TextFields{text}.string(), "?TAGE");
        EXPECT_EQ(scan.layerNames[static_cast<size_t>(text.layer)], "?TAGE");
    }
}

// A block let go and read again after a later header declared another code
// page is read in its first reading's code page: its member's layer is the
// one the same bytes named there, not the one the text after the header
// found under them.
TEST(DxfScanner, ABlockReadAgainAfterACodePageIsDeclaredReadsItsLayerNamesAsAtFirst) {
    const std::string name = "\xC9TAGE"; // "ÉTAGE" in Windows-1252, "ЙTAGE" in Windows-1251
    const Pairs blocks = Pairs{{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"},  {2, "A"},     {0, "LINE"},
                               {8, name},      {11, "1"},     {0, "ENDBLK"}, {0, "BLOCK"}, {2, "LIB"}} +
                         Pairs{{0, "LINE"}, {11, "2"}, {0, "LINE"}, {11, "2"}, {0, "LINE"}, {11, "2"}} +
                         Pairs{{0, "ENDBLK"}, {0, "ENDSEC"}};
    const Pairs file = blocks +
                       Pairs{{0, "SECTION"}, {2, "HEADER"}, {9, "$DWGCODEPAGE"}, {3, "ANSI_1251"}, {0, "ENDSEC"}} +
                       test::entitiesSection({{0, "TEXT"}, {8, name}, {40, "1"}, {1, name}, {0, "INSERT"}, {2, "A"}});
    DxfScan scan;
    // Room for two rows: A is let go with LIB, and read again at the end.
    ASSERT_EQ(test::scanText(test::dxfFile(file), scan, 2), DxfScanOutcome::Done);
    ASSERT_EQ(scan.blocks.size(), 2u);
    ASSERT_FALSE(scan.blocks[0].letGo) << "A read again";
    ASSERT_EQ(scan.blocks[0].last - scan.blocks[0].first, 1);
    const DrawingObject& member = scan.rows[static_cast<size_t>(scan.blocks[0].first)];
    EXPECT_EQ(LineFields{member}.end().x, 1.f);
    ASSERT_GE(member.layer, 0);
    EXPECT_EQ(scan.layerNames[static_cast<size_t>(member.layer)], "\xC3\x89TAGE");
    const auto text =
        std::find_if(scan.rows.begin(), scan.rows.end(), [](const DrawingObject& o) { return o.kind == Kind::Text; });
    ASSERT_NE(text, scan.rows.end());
    EXPECT_EQ(scan.layerNames[static_cast<size_t>(text->layer)], "?TAGE");
}

TEST(DxfScanner, EachDeclaredCodePageIsReadByItsOwnConverter) {
    // Bytes that the code page and its likeliest neighbours read differently
    // (for DOS850 "ø", where DOS437 reads "¢"), as characters in full, before
    // the drawing's code page keeps what it can of them. Names that share a
    // converter share their bytes.
    const struct {
        const char* codePage;
        const char* bytes;
        const char* characters; // UTF-8
    } cases[] = {
        {"ANSI_874", "\xA1", "\xE0\xB8\x81"},
        {"ANSI_932", "\x82\xA0", "\xE3\x81\x82"},
        {"DOS932", "\x82\xA0", "\xE3\x81\x82"},
        {"ANSI_936", "\x81\x40", "\xE4\xB8\x82"},
        {"GB2312", "\xA1\xA4", "\xE3\x83\xBB"},
        {"ANSI_949", "\x88\x61", "\xEB\x8A\x8F"},
        {"KSC5601", "\x88\x61", "\xEB\x8A\x8F"},
        {"ANSI_1361", "\x88\x61", "\xEA\xB0\x80"},
        {"JOHAB", "\x88\x61", "\xEA\xB0\x80"},
        {"ANSI_950", "\xA4\xA4", "\xE4\xB8\xAD"},
        {"BIG5", "\xA4\xA4", "\xE4\xB8\xAD"},
        {"ANSI_1250", "\x8C", "\xC5\x9A"},
        {"ANSI_1251", "\x80", "\xD0\x82"},
        {"ANSI_1252", "\x80\xD0", "\xE2\x82\xAC\xC3\x90"},
        {"ANSI_1253", "\xA1", "\xCE\x85"},
        {"ANSI_1254", "\x80\xD0", "\xE2\x82\xAC\xC4\x9E"},
        {"ANSI_1255", "\xA4", "\xE2\x82\xAA"},
        {"ANSI_1256", "\x81", "\xD9\xBE"},
        {"ANSI_1257", "\x8D", "\xC2\xA8"},
        {"ANSI_1258", "\xD5\xDD", "\xC6\xA0\xC6\xAF"},
        {"DOS437", "\x9B\xD0", "\xC2\xA2\xE2\x95\xA8"},
        {"DOS850", "\x9B\xD0", "\xC3\xB8\xC3\xB0"},
        {"DOS852", "\x85", "\xC5\xAF"},
        {"DOS855", "\x80", "\xD1\x92"},
        {"DOS857", "\x8D", "\xC4\xB1"},
        {"DOS860", "\x84", "\xC3\xA3"},
        {"DOS861", "\x8B", "\xC3\x90"},
        {"DOS863", "\x84", "\xC3\x82"},
        {"DOS864", "\x80", "\xC2\xB0"},
        {"DOS865", "\xAF", "\xC2\xA4"},
        {"DOS866", "\x80", "\xD0\x90"},
        {"DOS869", "\x86", "\xCE\x86"},
        {"MACINTOSH", "\x80", "\xC3\x84"},
        {"ISO8859-1", "\x80\xD0", "\xC2\x80\xC3\x90"},
        {"ISO8859-2", "\xA5", "\xC4\xBD"},
        {"ISO8859-3", "\xA1", "\xC4\xA6"},
        {"ISO8859-4", "\xA2", "\xC4\xB8"},
        {"ISO8859-5", "\xA1", "\xD0\x81"},
        {"ISO8859-6", "\xD7", "\xD8\xB7"},
        {"ISO8859-7", "\xA1", "\xE2\x80\x98"},
        {"ISO8859-8", "\xDF", "\xE2\x80\x97"},
        {"ISO8859-9", "\x80\xD0", "\xC2\x80\xC4\x9E"},
    };
    for (const auto& c : cases) {
        DxfTextDecoder decoder;
        decoder.setCodePage(c.codePage);
        EXPECT_EQ(decoder.unicode(c.bytes, false), c.characters) << c.codePage;
        EXPECT_FALSE(decoder.codePageGuessed()) << c.codePage;
    }
}

TEST(DxfScanner, UnicodeEscapesInLayerNamesBlockNamesAndTexts) {
    const struct {
        std::string written;
        std::string expected; // as the drawing keeps it
        int32_t replaced;
    } cases[] = {
        {"\\U+0421\\U+0442\\U+0435\\U+043d\\U+044b", "?????", 5},
        {"\\U+03a9mega", "?mega", 1},
        {"\\U+00C9bauche \\U+20ac",
         "\xC3\x89"
         "bauche \xE2\x82\xAC",
         0},
        // A character beyond the first 65,536, written as two; one of the two alone.
        {"\\U+D83D\\U+DE00!", "?!", 1},
        {"\\U+D83Dx\\U+DE00", "?x?", 2},
        // Not escapes: too short, not hexadecimal, a small u, a path.
        {"\\U+12 \\U+00G1 \\u+00e9 C:\\plans", "\\U+12 \\U+00G1 \\u+00e9 C:\\plans", 0},
        // What an escape stands for is not read again.
        {"\\U+005CU+0041 \\U+0025\\U+0025d", "\\U+0041 %%d", 0},
    };
    for (const auto& c : cases) {
        const DxfScan scan = test::scanned(
            test::layerTable({"0", c.written}) +
            Pairs{{0, "SECTION"},
                  {2, "BLOCKS"},
                  {0, "BLOCK"},
                  {2, c.written},
                  {0, "LINE"},
                  {11, "1"},
                  {0, "ENDBLK"},
                  {0, "ENDSEC"}} +
            test::entitiesSection({{0, "TEXT"}, {8, c.written}, {1, c.written}, {0, "INSERT"}, {2, c.written}}));
        ASSERT_EQ(scan.layerNames.size(), 2u);
        EXPECT_EQ(scan.layerNames[1], c.expected) << c.written;
        ASSERT_EQ(scan.rows.size(), 3u);
        EXPECT_EQ(scan.rows[1].text, c.expected) << c.written;
        EXPECT_EQ(scan.rows[1].layer, 1) << c.written;
        EXPECT_EQ(scan.charactersReplaced, 2 * c.replaced) << c.written;
        // An insert names its block as the block's own name line does.
        ASSERT_EQ(scan.blocks.size(), 1u);
        EXPECT_EQ(scan.rows[2].dxfTag, scan.blocks[0].name) << c.written;
        EXPECT_EQ(scan.rows[0].dxfTag, scan.blocks[0].name) << c.written;
    }
}

TEST(DxfScanner, NamesTheDrawingShowsAlikeStayApart) {
    // Two layers and two blocks whose names Windows-1252 shows as "?????".
    const std::string walls = "\xD1\xF2\xE5\xED\xFB", doors = "\xC4\xE2\xE5\xF0\xE8";
    const DxfScan scan = test::scanned(
        Pairs{{0, "SECTION"}, {2, "HEADER"}, {9, "$DWGCODEPAGE"}, {3, "ANSI_1251"}, {0, "ENDSEC"}} +
        test::layerTable({"0", walls, doors}) +
        Pairs{{0, "SECTION"},
              {2, "BLOCKS"},
              {0, "BLOCK"},
              {2, walls},
              {0, "LINE"},
              {11, "1"},
              {0, "ENDBLK"},
              {0, "BLOCK"},
              {2, doors},
              {0, "LINE"},
              {11, "2"},
              {0, "ENDBLK"},
              {0, "ENDSEC"}} +
        test::entitiesSection({{0, "LINE"}, {8, doors}, {0, "LINE"}, {8, walls}, {0, "INSERT"}, {2, doors}}));
    EXPECT_EQ(scan.layerNames, (std::vector<std::string>{"0", "?????", "?????"}));
    ASSERT_EQ(scan.rows.size(), 5u);
    EXPECT_EQ(scan.rows[2].layer, 2);
    EXPECT_EQ(scan.rows[3].layer, 1);
    ASSERT_EQ(scan.blocks.size(), 2u);
    EXPECT_NE(scan.blocks[0].name, scan.blocks[1].name);
    EXPECT_EQ(scan.rows[4].dxfTag, scan.blocks[1].name);
}

TEST(DxfScanner, ControlCodesOfTexts) {
    const struct {
        const char* header; // the code page
        std::string written;
        std::string expected; // as the drawing keeps it
        int32_t replaced;
    } cases[] = {
        {"ANSI_1252", "45%%d", "45\xC2\xB0", 0},
        {"ANSI_1252", "%%c20 %%C20",
         "\xC3\x98"
         "20 \xC3\x98"
         "20",
         0},
        {"ANSI_1252", "%%p0.05 %%D",
         "\xC2\xB1"
         "0.05 \xC2\xB0",
         0},
        {"ANSI_1252", "%%P0.05",
         "\xC2\xB1"
         "0.05",
         0},
        {"ANSI_1252", "100%%%", "100%", 0},
        {"ANSI_1252", "%%uUnder%%U and %%oover%%O", "Under and over", 0},
        // Three digits: that character code of the file's code page.
        {"ANSI_1252", "%%176 %%065%%0661 %%128", "\xC2\xB0 AB1 \xE2\x82\xAC", 0},
        {"ANSI_1251", "%%192 %%136", "? \xE2\x82\xAC", 1},
        {"UTF-8", "%%937", "?", 1},
        {"ANSI_1252", "%%999", "?", 1},
        // Left as written: one percent sign, two at the end, a code the
        // reader does not know, two digits.
        {"ANSI_1252", "5% 100%%", "5% 100%%", 0},
        {"ANSI_1252", "%%k %%12 %%x", "%%k %%12 %%x", 0},
        // Codes in a Cyrillic file, beside its letters.
        {"ANSI_1251", "\xD3\xE3\xEE\xEB 45%%d", "???? 45\xC2\xB0", 4},
    };
    for (const auto& c : cases) {
        const DxfScan scan =
            test::scanned(Pairs{{0, "SECTION"}, {2, "HEADER"}, {9, "$DWGCODEPAGE"}, {3, c.header}, {0, "ENDSEC"}} +
                          test::entitiesSection({{0, "TEXT"}, {1, c.written}}));
        ASSERT_EQ(scan.rows.size(), 1u);
        EXPECT_EQ(scan.rows[0].text, c.expected) << c.written;
        EXPECT_EQ(scan.charactersReplaced, c.replaced) << c.written;
    }
    // A layer's name has none.
    const DxfScan scan =
        test::scanned(test::layerTable({"0", "45%%d"}) + test::entitiesSection({{0, "TEXT"}, {8, "45%%d"}}));
    EXPECT_EQ(scan.layerNames, (std::vector<std::string>{"0", "45%%d"}));
    ASSERT_EQ(scan.rows.size(), 1u);
    EXPECT_EQ(scan.rows[0].layer, 1);
}

TEST(DxfScanner, RowsPastTheLimitAreCounted) {
    Pairs lines;
    for (int i = 0; i < 5; ++i) lines = lines + Pairs{{0, "LINE"}, {10, std::to_string(i)}};
    DxfScan scan;
    EXPECT_EQ(test::scanText(test::dxfFile(test::entitiesSection(lines)), scan, 3), DxfScanOutcome::Done);
    EXPECT_EQ(scan.rows.size(), 3u);
    EXPECT_EQ(scan.rowsLeftOut, 2);
}
