// The blocks whose members the scanner let go while reading, read again once
// the file is read where the drawing inserts them, through every level.
#include "dxf/dxf_scanner.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <unordered_map>

namespace pel::dxfscan {

namespace {

// The scan's counts of what it left out or passed over: the first reading
// of a block counted its entities already. A count the scan comes to keep
// joins them. The values that do not read are counted only while the file
// is read the first time, where their lines are known.
constexpr int32_t DxfScan::*Counts[] = {
    &DxfScan::rowsLeftOut, &DxfScan::notInPlane,        &DxfScan::sheetEntities, &DxfScan::charactersReplaced,
    &DxfScan::invisible,   &DxfScan::layerNamesLeftOut, &DxfScan::textsCut};

struct Tally {
    std::array<int32_t, std::size(Counts)> counts{};
    std::vector<DxfKindNotRead> kindsNotRead;
    std::vector<DxfKindNotReadInBlock> kindsNotReadInBlocks;

    explicit Tally(const DxfScan& s) : kindsNotRead(s.kindsNotRead), kindsNotReadInBlocks(s.kindsNotReadInBlocks) {
        for (size_t i = 0; i < counts.size(); ++i) counts[i] = s.*Counts[i];
    }
    void restore(DxfScan& s) const {
        for (size_t i = 0; i < counts.size(); ++i) s.*Counts[i] = counts[i];
        s.kindsNotRead = kindsNotRead;
        s.kindsNotReadInBlocks = kindsNotReadInBlocks;
    }
};

} // namespace

void Scanner::readUsedBlocksAgain(DxfPairs& pairs) {
    if (!anyLetGo_) return;
    // No member waits to be let go any more: all are read.
    waitingFrom_.reset();
    // The names the drawing's inserts write, then those the inserts of each
    // block they name write, each block looked at once; of two definitions
    // of one name the first is the one copied.
    std::vector<std::string> names;
    for (size_t id = 0; id < namedOutside_.size(); ++id)
        if (namedOutside_[id]) names.push_back(scan_.insertNames[id]);
    for (const auto& unkept : scan_.insertsUnkept) names.push_back(unkept.first);
    std::unordered_map<std::string, size_t> firstDefinition;
    for (size_t b = 0; b < scan_.blocks.size(); ++b) firstDefinition.try_emplace(dxfNameKey(scan_.blocks[b].name), b);
    std::vector<char> looked(scan_.blocks.size(), 0);
    while (!names.empty()) {
        const auto it = firstDefinition.find(dxfNameKey(names.back()));
        names.pop_back();
        if (it == firstDefinition.end() || looked[it->second]) continue;
        const size_t b = it->second;
        looked[b] = 1;
        if (scan_.blocks[b].letGo) readBlockAgain(pairs, b);
        const DxfBlock& block = scan_.blocks[b];
        auto r = std::lower_bound(scan_.insertRows.begin(), scan_.insertRows.end(), block.first,
                                  [](const DxfInsertRow& row, int32_t at) { return row.row < at; });
        for (; r != scan_.insertRows.end() && r->row < block.last; ++r)
            if (r->name >= 0) names.push_back(scan_.insertNames[static_cast<size_t>(r->name)]);
    }
}

void Scanner::readBlockAgain(DxfPairs& pairs, size_t block) {
    const Tally counted(scan_);
    rereading_ = static_cast<int64_t>(block);
    section_ = Section::Blocks;
    attributes_ = Attributes::None;
    read_ = &Scanner::ignore;
    complete_ = &Scanner::nothing;
    if (pairs.seek(scan_.blocks[block].recordAt)) {
        while (pairs.next() == DxfPairs::Next::Pair) {
            if (pairs.code() != 0) {
                readGroup(pairs.code(), pairs.value());
                continue;
            }
            const std::string_view type = pairs.trimmedValue();
            beginRecord(type);
            if (type == "ENDBLK" || type == "ENDSEC") break;
        }
    }
    (this->*complete_)();
    complete_ = &Scanner::nothing;
    endPolyline();
    endBlock();
    rereading_ = -1;
    counted.restore(scan_);
}

} // namespace pel::dxfscan
