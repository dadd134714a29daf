// The DXF reader's two ways with a block's members: kept while they wait for
// the file to show the block used, or let go with more than a drawing's
// worth of members nothing inserts and read again from the file. Each input
// is opened twice, with a library of unused blocks spliced in where each of
// its first blocks ends (before a BLOCK or ENDSEC record of a BLOCKS
// section, where a block ends anyway): once a library of one line a block,
// which waits and is kept, and once the same blocks holding more lines than
// the table's drawing, which let go of every block waiting before them. The
// two opens must agree: both refused, or both opened with the same rows
// shown in order, the same rows set "out" in any order, the same layers and
// the same closing words (but for the lines they name, which the library
// moves).
#include "fuzz_common.h"

#include "dxf/dxf_import.h"
#include "dxf/dxf_pairs.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

using namespace pel;

// As the DXF target's table: a drawing's worth is 1,100 rows.
constexpr size_t TableRows = 1101;
// Lines in each of the library's two blocks: together more than a drawing's
// worth waits.
constexpr int LibraryLines = 600;
// The places a library is spliced in: a few keep each open quick.
constexpr size_t MostSplices = 4;
constexpr std::string_view LibraryName = "LETGO_LIBRARY_";

// The library's blocks, each of `lines` lines; the last without its ENDBLK
// where `unterminated`, so that the input's next record ends it.
std::string library(int lines, bool unterminated) {
    std::string out;
    for (int b = 0; b < 2; ++b) {
        out += "0\nBLOCK\n2\n" + std::string(LibraryName) + std::to_string(b) + "\n";
        for (int i = 0; i < lines; ++i) out += "0\nLINE\n";
        if (b == 0 || !unterminated) out += "0\nENDBLK\n";
    }
    return out;
}

// Where the input's first blocks end: the BLOCK and ENDSEC records of its
// BLOCKS sections, as the reader finds its sections.
std::vector<size_t> blockEnds(std::string_view bytes) {
    DxfPairs pairs(bytes);
    std::vector<size_t> at;
    bool sectionRecord = false, blocks = false;
    while (at.size() < MostSplices) {
        const uint64_t offset = pairs.offset();
        if (pairs.next() != DxfPairs::Next::Pair) break;
        if (pairs.code() != 0) {
            // A section is named by the first group 2 of its record; the
            // reader passes over any later one.
            if (sectionRecord && pairs.code() == 2) {
                blocks = trimBlanks(pairs.value()) == "BLOCKS";
                sectionRecord = false;
            }
            continue;
        }
        const std::string_view type = pairs.trimmedValue();
        sectionRecord = type == "SECTION";
        if (blocks && (type == "BLOCK" || type == "ENDSEC")) at.push_back(static_cast<size_t>(offset));
        if (type == "ENDSEC") blocks = false;
    }
    return at;
}

std::string spliced(std::string_view input, const std::vector<size_t>& at, int lines) {
    std::string out;
    size_t from = 0;
    for (size_t i = 0; i < at.size(); ++i) {
        out.append(input.substr(from, at[i] - from));
        out += library(lines, i % 2 == 1);
        from = at[i];
    }
    out.append(input.substr(from));
    return out;
}

bool namesTheLibrary(std::string_view input) {
    const auto it = std::search(input.begin(), input.end(), LibraryName.begin(), LibraryName.end(),
                                [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) == b; });
    return it != input.end();
}

auto fields(const DrawingObject& o) {
    return std::tie(o.kind, o.status, o.layer, o.colour, o.lineStyle, o.x1, o.y1, o.x2, o.y2, o.x3, o.y3, o.x4, o.y4,
                    o.x5, o.y5, o.arrowStyle, o.arrowSize, o.radius, o.startAngle, o.endAngle, o.textAngle, o.text,
                    o.fontName, o.associateName, o.dxfTag);
}

struct Opened {
    bool ok = false;
    std::vector<DrawingObject> shown, out;
    std::vector<std::string> layers;
    std::string message;
    bool operator==(const Opened&) const = default;
};

// The line a closing message names for a value that does not read lies
// further down behind the longer library: the words are compared without it.
std::string withoutLineNumbers(std::string message) {
    constexpr std::string_view Mark = "on line ";
    for (size_t at = message.find(Mark); at != std::string::npos; at = message.find(Mark, at + Mark.size())) {
        size_t end = at + Mark.size();
        while (end < message.size() && (std::isdigit(static_cast<unsigned char>(message[end])) || message[end] == ','))
            ++end;
        message.erase(at + Mark.size(), end - at - Mark.size());
    }
    return message;
}

Opened open(AppState& s, const std::string& bytes) {
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    const FileResult r = importDxf(s, fuzz::inputFile(data, bytes.size()));
    Opened o;
    o.ok = r.ok();
    if (!o.ok) return o;
    fuzz::requireSaneTable(s, 0);
    o.message = withoutLineNumbers(r.message);
    for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i) {
        const DrawingObject& row = s.objects[i];
        (row.status == Status::On ? o.shown : o.out).push_back(row);
    }
    std::sort(o.out.begin(), o.out.end(),
              [](const DrawingObject& a, const DrawingObject& b) { return fields(a) < fields(b); });
    for (int32_t l = 0; l < s.layers.layerCount; ++l) {
        const LayerTable::Row& row = s.layers.rows[static_cast<size_t>(l)];
        o.layers.push_back(row.layerName + row.layerState);
    }
    return o;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AppState& s = fuzz::state();
    if (s.objects.rows.size() != TableRows) s.objects.rows.resize(TableRows);
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::vector<size_t> at = blockEnds(input);
    if (at.empty() || namesTheLibrary(input)) return 0;
    const Opened waited = open(s, spliced(input, at, 1));
    const Opened letGo = open(s, spliced(input, at, LibraryLines));
    fuzz::require(waited == letGo);
    return 0;
}
