// The blocks whose members the scanner let go while reading, read again once
// the file is read where the drawing inserts them, through every level.
#include "dxf/dxf_scanner.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <limits>
#include <memory>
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
    // The kinds not read that blocks noted: a block read again notes its
    // own after them, or adds to the last. (It meets no kind its first
    // reading did not, and notes a kind only by its block.) Kept as a count,
    // not a copy: a file may hold thousands of blocks read again.
    size_t kindsInBlocks = 0;
    int32_t lastKindCount = 0;

    explicit Tally(const DxfScan& s) : kindsInBlocks(s.kindsNotReadInBlocks.size()) {
        for (size_t i = 0; i < counts.size(); ++i) counts[i] = s.*Counts[i];
        if (kindsInBlocks > 0) lastKindCount = s.kindsNotReadInBlocks.back().count;
    }
    void restore(DxfScan& s) const {
        for (size_t i = 0; i < counts.size(); ++i) s.*Counts[i] = counts[i];
        std::vector<DxfKindNotReadInBlock>& kinds = s.kindsNotReadInBlocks;
        kinds.erase(kinds.begin() + static_cast<std::ptrdiff_t>(kindsInBlocks), kinds.end());
        if (kindsInBlocks > 0) kinds.back().count = lastKindCount;
    }
};

} // namespace

void Scanner::readUsedBlocksAgain(DxfPairs& pairs) {
    // No member waits to be let go any more: all are read.
    waitingFrom_.reset();
    // The blocks the drawing's inserts name, then those the inserts of each
    // block they name name, a level at a time, each block looked at once;
    // of two definitions of one name the first is the one copied. Those of
    // a level are read again in file order, so that the reading goes on
    // through the file rather than back and forth in it.
    std::unordered_map<std::string, size_t> firstDefinition;
    for (size_t b = 0; b < scan_.blocks.size(); ++b) firstDefinition.try_emplace(dxfNameKey(scan_.blocks[b].name), b);
    std::vector<size_t> reached, level;
    const auto reach = [&](const std::string& name) {
        const auto it = firstDefinition.find(dxfNameKey(name));
        if (it == firstDefinition.end() || scan_.blocks[it->second].used) return;
        scan_.blocks[it->second].used = true;
        reached.push_back(it->second);
    };
    // A block holds many inserts of few names: each name is looked up once.
    // A block read again may write names the first reading did not meet.
    std::vector<char> nameReached;
    const auto reachNamed = [&](int32_t id) {
        if (id < 0) return;
        if (nameReached.size() < scan_.insertNames.size()) nameReached.resize(scan_.insertNames.size(), 0);
        if (nameReached[static_cast<size_t>(id)]) return;
        nameReached[static_cast<size_t>(id)] = 1;
        reach(scan_.insertNames[static_cast<size_t>(id)]);
    };
    for (size_t id = 0; id < namedOutside_.size(); ++id)
        if (namedOutside_[id]) reachNamed(static_cast<int32_t>(id));
    for (const auto& unkept : scan_.insertsUnkept) reach(unkept.first);
    while (!reached.empty()) {
        level.swap(reached);
        reached.clear();
        std::sort(level.begin(), level.end());
        for (const size_t b : level)
            if (scan_.blocks[b].letGo) readBlockAgain(pairs, b);
        // What is read now is another file: the open is refused.
        if (scan_.changedWhileRead) return;
        for (const size_t b : level) {
            const DxfBlock& block = scan_.blocks[b];
            auto r = std::lower_bound(scan_.insertRows.begin(), scan_.insertRows.end(), block.first,
                                      [](const DxfInsertRow& row, int32_t at) { return row.row < at; });
            for (; r != scan_.insertRows.end() && r->row < block.last; ++r) reachNamed(r->name);
        }
    }
}

void Scanner::readBlockAgain(DxfPairs& pairs, size_t block) {
    const Tally counted(scan_);
    const DxfBlock& b = scan_.blocks[block];
    const uint64_t endAt = b.endAt, firstSum = b.bytesSum;
    DxfByteSum bytes;
    // Whatever block the file ended in is over; the one read again takes
    // up its own entry.
    rereading_ = static_cast<int64_t>(block);
    endBlock();
    section_ = Section::Blocks;
    attributes_ = Attributes::None;
    knowAsWhereBlockBegan(b);
    read_ = &Scanner::ignore;
    complete_ = &Scanner::nothing;
    if (pairs.seek(b.recordAt)) {
        pairs.startSum(bytes, b.recordAt);
        // The records up to the one that ended the block, as the first
        // reading read them.
        for (uint64_t at = pairs.offset(); at < endAt && pairs.next() == DxfPairs::Next::Pair; at = pairs.offset()) {
            if (pairs.code() != 0) {
                readGroup(pairs.code(), pairs.value());
                continue;
            }
            recordAt_ = at;
            beginRecord(pairs.trimmedValue());
        }
    }
    // Its bytes up to that record, or, where the file ends in it, up to
    // the pair it ends in, as the first reading summed them.
    pairs.sumTo(pairs.offset() >= endAt ? endAt : pairs.pairStart());
    pairs.stopSum();
    if (bytes.value() != firstSum) scan_.changedWhileRead = true;
    (this->*complete_)();
    complete_ = &Scanner::nothing;
    endPolyline();
    endBlock();
    rereading_ = -1;
    stylesKnown_ = std::numeric_limits<size_t>::max();
    if (decoding_ != &decoder_) forgetNamesAsWritten();
    decoding_ = &decoder_;
    counted.restore(scan_);
}

// What a group means may hang on what was read before it: a colour number
// that does not read keeps the last that did, a text of height 0 takes its
// style's, and texts are read in the header's code page. The block is read
// again knowing only what its first reading knew.
void Scanner::knowAsWhereBlockBegan(const DxfBlock& b) {
    colourNumber_ = b.colourNumberBefore;
    stylesKnown_ = b.stylesBefore;
    if (b.headerSettingsBefore == headerSettingsRead_) return;
    earlierDecoder_ = std::make_unique<DxfTextDecoder>();
    for (size_t i = 0; i < std::min(b.headerSettingsBefore, headerSettings_.size()); ++i) {
        const auto& [version, value] = headerSettings_[i];
        if (version) earlierDecoder_->setVersion(value);
        else earlierDecoder_->setCodePage(value);
    }
    decoding_ = earlierDecoder_.get();
    forgetNamesAsWritten();
}

} // namespace pel::dxfscan
