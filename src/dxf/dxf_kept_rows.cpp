// The rows the scanner keeps, each within the bound of its budget (the
// drawing, the inserts, their attributes, the blocks' members), and the
// counts of what it leaves out: rows past their bound, invisible entities
// and the kinds it does not read.
#include "dxf/dxf_scanner.h"

#include "dxf/dxf_reader.h"
#include "dxf/dxf_text_codes.h"
#include "model/kinds/dxf_block_insert.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pel::dxfscan {

namespace {

// The name of an entity kind as files write them; anything else is counted
// among "other kinds" rather than repeated in a message.
bool kindName(std::string_view s) {
    return !s.empty() && s.size() <= 32 && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

} // namespace

// The rows the drawing shows as they are read, those of the entities
// outside blocks, are kept up to the drawing's limit and counted past
// it; the inserts outside blocks and their attributes up to as many
// each. A block's members are kept up to a bound of their own: what they
// place is only known once the blocks are resolved.
bool Scanner::inBlock() const { return currentBlock_ != NoName; }

Budget Scanner::budgetOf(int16_t kind) const {
    if (inBlock()) return Budget::Members;
    if (kind == Kind::DxfBlockInsert) return Budget::Inserts;
    return keepingAttribute_ ? Budget::Attributes : Budget::Drawing;
}

// Whether a row of the kind may be kept now.
bool Scanner::roomFor(int16_t kind) const {
    const Budget budget = budgetOf(kind);
    const auto b = static_cast<size_t>(budget);
    return !(budget == Budget::Members && blockLetGo_) && kept_[b] < limits_[b];
}

// Whether all `n` rows of kind one entity is kept as fit within their
// bound; if not, the entity is counted as left out, once, as the user
// knows it, and none of its rows is kept. The rows of a block whose
// members were let go go with it.
bool Scanner::roomForAll(int16_t kind, int64_t n) {
    const Budget budget = budgetOf(kind);
    const auto b = static_cast<size_t>(budget);
    if ((budget == Budget::Members && blockLetGo_) || kept_[b] + n <= limits_[b]) return true;
    if (budget == Budget::Members) {
        int32_t& out = scan_.blocks[currentBlockIndex_].membersLeftOut;
        if (out < std::numeric_limits<int32_t>::max()) ++out;
    } else {
        countRowsLeftOut(1);
    }
    return false;
}

void Scanner::keep(DrawingObject& row, int16_t kind) { keepMoved(DrawingObject(row), kind); }

void Scanner::keepMoved(DrawingObject&& row, int16_t kind) {
    // An insert marked invisible is kept, to count what it would place.
    if (invisible_ && kind != Kind::DxfBlockInsert) {
        leftOutInvisible();
        return;
    }
    row.kind = kind;
    row.status = Status::On;
    const Budget budget = budgetOf(kind);
    if (leftOutForItself(row, budget)) return;
    // A block whose members were let go is read again if the drawing
    // inserts it. Layer "0" is made as keeping the member would have
    // made it, so that the layers come in the same order either way.
    if (budget == Budget::Members && (blockLetGo_ || !roomWhileWaiting())) {
        if (row.layer == LayerZeroLater && kept_[static_cast<size_t>(budget)] < limits_[static_cast<size_t>(budget)])
            layerZero();
        return;
    }
    int64_t& kept = kept_[static_cast<size_t>(budget)];
    if (kept >= limits_[static_cast<size_t>(budget)]) {
        leftOutUnkept(row);
        return;
    }
    ++kept;
    if (budget != Budget::Members) waitingFrom_.reset();
    else if (!waitingFrom_ && rereading_ < 0) waitingFrom_ = scan_.rows.size();
    if (row.layer == LayerZeroLater) row.layer = layerZero();
    if (kind == Kind::DxfBlockInsert) noteInsert(row);
    scan_.rows.push_back(std::move(row));
    if (inBlock()) scan_.blocks[currentBlockIndex_].last = static_cast<int32_t>(scan_.rows.size());
    if (kind == Kind::Text && textKept_) (*textKept_)(scan_.rows.size() - 1);
}

// A row of the drawing that no drawing would show, or an insert there
// whose numbers none can hold, is counted as it is read: it takes no
// room from the rows after it. A block's members are judged by their
// copies, which their inserts place and scale.
bool Scanner::leftOutForItself(const DrawingObject& row, Budget budget) {
    if (budget == Budget::Inserts) {
        if (rowWithinBound(row)) return false;
        countOnce(scan_.unsound);
        return true;
    }
    if (budget != Budget::Drawing || !judge_) return false;
    switch ((*judge_)(row)) {
    case DxfRowFate::Stays: return false;
    case DxfRowFate::NoHeight: countOnce(scan_.textsWithoutHeight); break;
    case DxfRowFate::Unsound: countOnce(scan_.unsound); break;
    }
    return true;
}

void Scanner::countOnce(int32_t& n) {
    if (n < std::numeric_limits<int32_t>::max()) ++n;
}

// An insert row about to be kept, with the name it writes: the inserts
// that follow one another mostly write the same.
void Scanner::noteInsert(const DrawingObject& row) {
    const std::string& name = DxfBlockInsertFields{row}.blockName();
    int32_t id = -1;
    if (name != NoName) {
        if (lastInsertName_ < 0 || !sameName(scan_.insertNames[static_cast<size_t>(lastInsertName_)], name)) {
            const auto [it, fresh] = insertNameIds_.try_emplace(name, static_cast<int32_t>(scan_.insertNames.size()));
            if (fresh) scan_.insertNames.push_back(name);
            lastInsertName_ = it->second;
        }
        id = lastInsertName_;
    }
    scan_.insertRows.push_back({.row = static_cast<int32_t>(scan_.rows.size()),
                                .name = id,
                                .withinBound = rowWithinBound(row),
                                .invisible = DxfBlockInsertFields{row}.invisible() != 0,
                                .at = recordAt_});
    if (!inBlock() && id >= 0) {
        if (namedOutside_.size() <= static_cast<size_t>(id)) namedOutside_.resize(static_cast<size_t>(id) + 1);
        namedOutside_[static_cast<size_t>(id)] = 1;
    }
}

// A row past its bound: counted, as what it would have placed where that
// is known by the end. An insert's attributes go with it, each counted
// as the copies it would have made.
void Scanner::leftOutUnkept(const DrawingObject& row) {
    if (row.kind == Kind::DxfBlockInsert) {
        unkeptCells_ = dxfInsertCells(row);
        if (attributes_ == Attributes::LeftOut) attributes_ = Attributes::Unkept;
    }
    if (inBlock()) {
        int32_t& n = scan_.blocks[currentBlockIndex_].membersLeftOut;
        if (n < std::numeric_limits<int32_t>::max()) ++n;
    } else if (row.kind == Kind::DxfBlockInsert) {
        insertUnkept(DxfBlockInsertFields{row}.blockName());
    } else {
        countRowsLeftOut(1);
    }
}

// An insert outside blocks past those kept, counted by the name it
// writes until the blocks show what it would have placed. A name no
// block read so far defines is kept only while few are: past them, its
// inserts are counted as those of blocks the file does not define.
void Scanner::insertUnkept(const std::string& name) {
    auto it = scan_.insertsUnkept.find(name);
    if (it == scan_.insertsUnkept.end()) {
        const bool defined = blockKeys_.count(dxfNameKey(name)) != 0;
        if (!defined && undefinedNamesUnkept_ >= DxfScan::UnkeptNamesKept) {
            scan_.insertsUnkeptUnnamed =
                std::min<int64_t>(scan_.insertsUnkeptUnnamed + 1, std::numeric_limits<int32_t>::max());
            return;
        }
        if (!defined) ++undefinedNamesUnkept_;
        it = scan_.insertsUnkept.emplace(name, 0).first;
    }
    it->second = std::min<int64_t>(it->second + 1, std::numeric_limits<int32_t>::max());
}

void Scanner::countRowsLeftOut(int64_t n) {
    scan_.rowsLeftOut =
        static_cast<int32_t>(std::min<int64_t>(scan_.rowsLeftOut + n, std::numeric_limits<int32_t>::max()));
}

// The attributes of an insert past its bound.
void Scanner::attributeUnkept() {
    if (inBlock()) {
        int32_t& n = scan_.blocks[currentBlockIndex_].membersLeftOut;
        n = static_cast<int32_t>(std::min<int64_t>(n + unkeptCells_, std::numeric_limits<int32_t>::max()));
    } else {
        countRowsLeftOut(unkeptCells_);
    }
}

// A row of an entity marked invisible, left out: counted as the rows
// that would have been drawn are, a polyline's by its segments, and in
// a block once for each copy of it that is made.
void Scanner::leftOutInvisible() {
    if (!inBlock()) {
        ++scan_.invisible;
        return;
    }
    int32_t& n = scan_.blocks[currentBlockIndex_].invisibleMembers;
    if (n < std::numeric_limits<int32_t>::max()) ++n;
}

// Entities of a kind not read; in a block, noted by the block, as what
// no insert names is never drawn.
void Scanner::notRead(std::string_view type, size_t times) {
    if (times == 0) return;
    std::string kind = kindName(type) || type == DxfFittedSurface ? std::string(type) : std::string();
    if (kindIndex_.size() >= KindsKept && kindIndex_.count(kind) == 0) kind.clear();
    auto [it, fresh] = kindIndex_.emplace(kind, scan_.kindsNotRead.size());
    // A kind a block read again met first went with that reading's
    // counts: it is noted afresh.
    if (!fresh && it->second >= scan_.kindsNotRead.size()) {
        it->second = scan_.kindsNotRead.size();
        fresh = true;
    }
    if (fresh) scan_.kindsNotRead.push_back({kind, 0});
    NotReadCounted counted{false, it->second, 0};
    int32_t* n = &scan_.kindsNotRead[it->second].count;
    if (inBlock()) {
        std::vector<DxfKindNotReadInBlock>& in = scan_.kindsNotReadInBlocks;
        const size_t block = currentBlockIndex_;
        if (in.empty() || in.back().kind != it->second || in.back().block != block)
            in.push_back({it->second, block, 0});
        n = &in.back().count;
        counted = {true, in.size() - 1, 0};
    }
    const int32_t was = *n;
    *n = static_cast<int32_t>(std::min<size_t>(static_cast<size_t>(*n) + times, std::numeric_limits<int32_t>::max()));
    // A polyline may yet be left out whole, and what its vertices
    // counted with it.
    counted.times = *n - was;
    if (inPolyline_) polylineNotRead_.push_back(counted);
}

} // namespace pel::dxfscan
