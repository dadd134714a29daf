// The work rows of a DXF scan, counted from 0 but held from index 1 of their
// vector, where the table holds a drawing's first object. A file that may
// fill much of the drawing is read straight into the spare rows (SpareRows),
// which, once the import has placed the drawing in them, change places with
// the table's: taking a drawing's worth of rows over one by one would cost
// half as much again as reading them. Anything smaller has rows of its own,
// moved into the table.
#pragma once

#include "model/records.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace pel {

// Keeps `row` at `at` of `rows`, one past their end at most: over the row
// there, unless it is that row already.
inline void keepRowAt(std::vector<DrawingObject>& rows, size_t at, DrawingObject&& row) {
    if (at >= rows.size()) rows.push_back(std::move(row));
    else if (&row != &rows[at]) replaceRow(rows[at], std::move(row));
}

class DxfRows {
public:
    DxfRows() = default;
    DxfRows(const DxfRows&) = delete;
    DxfRows(DxfRows&& other) noexcept
        : own_(std::move(other.own_)), spare_(other.spare_), tableRows_(other.tableRows_), size_(other.size_),
          written_(other.written_), held_(spare_ ? &spare_->rows : &own_) {
        other.forgetSpare();
    }
    DxfRows& operator=(const DxfRows&) = delete;
    DxfRows& operator=(DxfRows&&) = delete;
    // The spare rows give back what a file of many blocks grew them by, and
    // learn how far they were written.
    ~DxfRows() {
        if (!spare_) return;
        trim();
        spare_->wrote(written_);
    }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    DrawingObject& operator[](size_t i) { return (*held_)[i + 1]; }
    const DrawingObject& operator[](size_t i) const { return (*held_)[i + 1]; }
    DrawingObject& back() { return (*held_)[size_]; }
    const DrawingObject& back() const { return (*held_)[size_]; }
    std::vector<DrawingObject>::iterator begin() { return held_->begin() + (held_->empty() ? 0 : 1); }
    std::vector<DrawingObject>::iterator end() { return held_->begin() + heldUsed(); }
    std::vector<DrawingObject>::const_iterator begin() const { return held_->cbegin() + (held_->empty() ? 0 : 1); }
    std::vector<DrawingObject>::const_iterator end() const { return held_->cbegin() + heldUsed(); }

    void reserve(size_t n) {
        if (!spare_) own_.reserve(n + 1);
    }
    void push_back(DrawingObject&& row) {
        // Rows moved away from leave none, not even the one before the first.
        if (held_->empty()) held_->emplace_back();
        const size_t at = size_ + 1;
        keepRowAt(*held_, at, std::move(row));
        ++size_;
        written_ = std::max(written_, at + 1);
    }
    // The row the next push_back() keeps, where the rows have room for it
    // already: an entity read into it in place is kept without a move. It
    // stays where it is until rows are pushed. None where it would take
    // more room: an entity that is not kept takes none.
    DrawingObject* next() {
        if (held_->empty()) held_->emplace_back();
        const size_t at = size_ + 1;
        if (at >= held_->size()) {
            if (at >= held_->capacity()) return nullptr;
            held_->emplace_back();
        }
        written_ = std::max(written_, at + 1);
        return &(*held_)[at];
    }
    // The rows from `n` on are let go: the next rows kept take their places.
    void shortenTo(size_t n) { size_ = std::min(size_, n); }
    // Rows of the vector up to `end` were written past these rows.
    void wrote(size_t end) { written_ = std::max(written_, end); }

    // The rows to come are read into `spare`, made `tableRows` long first
    // where they are not; none may have been read yet.
    void readIntoSpare(SpareRows& spare, size_t tableRows) {
        if (size_ != 0 || spare_) return;
        held_ = &spare.sizedFor(tableRows);
        spare_ = &spare;
        tableRows_ = tableRows;
    }
    // Read into the spare rows: the drawing is placed in them, row i of the
    // drawing at index i, and they then become the table.
    bool inSpare() const { return spare_ != nullptr; }
    std::vector<DrawingObject>& held() { return *held_; }
    // The spare rows, the drawing of rows [0, next) placed in them, change
    // places with `table`'s, whose drawing reached up to `tableNext`, and
    // become the spare; the rows past the drawing are cleared on the way, as
    // far as this reading or an earlier drawing wrote them. These rows are
    // then empty.
    void becomeTable(std::vector<DrawingObject>& table, size_t next, size_t tableNext) {
        trim();
        spare_->wrote(written_);
        spare_->becomeTable(table, next, tableNext);
        forgetSpare();
    }

private:
    // The rows of the vector in use, the one before the first with them;
    // none once these rows were moved away.
    std::ptrdiff_t heldUsed() const {
        return static_cast<std::ptrdiff_t>(std::min(held_->size(), size_ + (held_->empty() ? size_t{0} : size_t{1})));
    }
    void trim() {
        if (held_->size() <= tableRows_) return;
        held_->resize(tableRows_);
        held_->shrink_to_fit();
    }
    void forgetSpare() {
        spare_ = nullptr;
        size_ = written_ = 0;
        own_.clear();
        held_ = &own_;
    }

    std::vector<DrawingObject> own_ = std::vector<DrawingObject>(1);
    SpareRows* spare_ = nullptr;
    size_t tableRows_ = 0;
    size_t size_ = 0;
    // Past the last index of the vector this reading wrote.
    size_t written_ = 0;
    std::vector<DrawingObject>* held_ = &own_;
};

// The copies an import makes of its inserts' blocks, which the drawing
// holds after the scanned rows. Read into the spare rows with room past
// them for the copies, they are made there, where the drawing will hold
// them, and no drawing's worth of copies is moved again; otherwise in rows
// of their own.
class DxfCopies {
public:
    DxfCopies() = default;
    DxfCopies(const DxfCopies&) = delete;
    DxfCopies& operator=(const DxfCopies&) = delete;

    // To be made after the rows of `rows` where those are read into the
    // spare rows and have room for them.
    void madeAfter(DxfRows& rows) {
        if (rows.inSpare() && size_ == 0) after_ = &rows;
    }
    // Before the first copy: room for `most` of them, past the scanned rows
    // where the spare rows hold that many more, else in rows of their own.
    // A copy made past the spare rows' end (an elliptic arc's lines are more
    // than one) moves them: the rows the copies are made from are found
    // afresh after each.
    void setAside(size_t most) {
        if (after_ && size_ == 0 && after_->size() + 1 + most <= after_->held().size()) {
            rows_ = after_;
            held_ = &after_->held();
            from_ = after_->size() + 1;
        }
        after_ = nullptr;
        makeRoom(most, most);
    }

    size_t size() const { return size_; }
    DrawingObject& operator[](size_t i) { return (*held_)[from_ + i]; }
    DrawingObject& back() { return (*this)[size_ - 1]; }
    void push_back(DrawingObject&& o) {
        const size_t at = from_ + size_;
        keepRowAt(*held_, at, std::move(o));
        ++size_;
        if (rows_) rows_->wrote(at + 1);
    }
    // The copies from `n` on are let go.
    void shortenTo(size_t n) { size_ = std::min(size_, n); }
    // Room for `more` copies in rows of their own: where there is less,
    // room for `most` is set aside once, not a drawing's worth of rows moved
    // again at each doubling.
    void makeRoom(size_t more, size_t most) {
        if (rows_) return;
        if (held_->capacity() - size_ < more) held_->reserve(size_ + most);
    }

private:
    std::vector<DrawingObject> own_;
    std::vector<DrawingObject>* held_ = &own_;
    DxfRows* after_ = nullptr;
    DxfRows* rows_ = nullptr;
    size_t from_ = 0, size_ = 0;
};

} // namespace pel
