// The scanner's block records: a block's name and base point as its BLOCK
// record gives them, where it ends, and its members that wait at the end of
// the rows until the drawing shows it inserts them, or are let go.
#include "dxf/dxf_scanner.h"

#include "dxf/dxf_pairs.h"
#include "dxf/dxf_text_codes.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace pel::dxfscan {

// A BLOCK record ends the block before it, as its ENDBLK would have:
// what was let go with that block stays let go, and what follows is the
// new block's.
bool Scanner::blockRecord(std::string_view type) {
    if (type == "BLOCK") {
        endBlock();
        blockRecordAt_ = recordAt_;
        summing_ = rereading_ < 0;
        if (summing_) {
            blockBytes_ = DxfByteSum();
            pairs_.startSum(blockBytes_, recordAt_);
        }
        startNamed(&Scanner::keepBlock);
    } else if (type == "ENDBLK") endBlock();
    else return false;
    return true;
}

void Scanner::keepBlock() {
    if (!haveName_) {
        currentBlock_ = NoName;
        scan_.valuesUnread.add(std::exchange(recordValuesUnread_, {}));
        return;
    }
    // A name is cut where a text is, as the rows that keep it hold no
    // more.
    if (cutToField(name_)) ++scan_.textsCut;
    currentBlock_ = name_;
    blockBaseX_ = baseX_;
    blockBaseY_ = baseY_;
    // Where its base point does not read, no member has a place.
    blockUnread_ = valueUnread_;
    const auto at = static_cast<int32_t>(scan_.rows.size());
    if (rereading_ >= 0) {
        // The block read again takes up its own entry, which inserts
        // found by its name.
        currentBlockIndex_ = static_cast<size_t>(rereading_);
        DxfBlock& b = scan_.blocks[currentBlockIndex_];
        b.first = b.last = at;
        b.membersLeftOut = b.invisibleMembers = 0;
        b.letGo = false;
        return;
    }
    currentBlockIndex_ = scan_.blocks.size();
    blockKeys_.insert(dxfNameKey(name_));
    scan_.blocks.push_back({.name = name_,
                            .baseX = baseX_,
                            .baseY = baseY_,
                            .first = at,
                            .last = at,
                            .valuesUnread = std::exchange(recordValuesUnread_, {}),
                            .recordAt = blockRecordAt_,
                            .colourNumberBefore = colourNumber_,
                            .stylesBefore = styleHeights_.size(),
                            .headerSettingsBefore = headerSettingsRead_});
}

// The block being read ends at the record that begins at recordAt_:
// its reading again ends there too, and its bytes are those up to it.
void Scanner::endBlock() {
    if (rereading_ < 0 && inBlock()) scan_.blocks[currentBlockIndex_].endAt = recordAt_;
    endSum(recordAt_);
    currentBlock_ = NoName;
    blockBaseX_ = blockBaseY_ = 0;
    blockLetGo_ = blockUnread_ = false;
}

// The first reading of a block keeps the sum of its bytes up to `at`.
void Scanner::endSum(uint64_t at) {
    if (rereading_ < 0 && inBlock()) {
        pairs_.sumTo(at);
        scan_.blocks[currentBlockIndex_].bytesSum = blockBytes_.value();
    }
    if (summing_) pairs_.stopSum();
    summing_ = false;
}

// Members are read before the inserts that name them, mostly: those of
// the blocks read since the last row of the drawing wait at the end of
// the rows. Once a drawing's worth of them waits, they are let go with
// their blocks, the one being read too, which are read again if the
// drawing turns out to insert them: a library of blocks nothing inserts
// takes no room from the drawing.
bool Scanner::roomWhileWaiting() {
    if (!waitingFrom_ || scan_.rows.size() - *waitingFrom_ < waitingLimit_) return true;
    letGoOfWaitingMembers();
    return false;
}

void Scanner::letGoOfWaitingMembers() {
    const size_t from = *waitingFrom_;
    const auto first = static_cast<int32_t>(from);
    for (size_t b = scan_.blocks.size(); b-- > 0;) {
        DxfBlock& block = scan_.blocks[b];
        if (block.first < first || block.letGo) break;
        block.first = block.last = first;
        block.membersLeftOut = 0;
        block.letGo = true;
    }
    while (!scan_.insertRows.empty() && static_cast<size_t>(scan_.insertRows.back().row) >= from)
        scan_.insertRows.pop_back();
    while (!scan_.attributeRows.empty() && static_cast<size_t>(scan_.attributeRows.back()) >= from)
        scan_.attributeRows.pop_back();
    kept_[static_cast<size_t>(Budget::Members)] -= static_cast<int64_t>(scan_.rows.size() - from);
    scan_.rows.shortenTo(from);
    waitingFrom_.reset();
    blockLetGo_ = anyLetGo_ = true;
}

} // namespace pel::dxfscan
