// The ledger of a part repaint: which full picture the images hold, the boxes drawn
// over it since, and which calls the part being repainted takes.
#include "qt/repaint_ledger.h"

namespace pel {

bool RepaintLedger::admitWhenNotPlain(double left, double top, double right, double bottom) {
    traced_.add(left, top, right, bottom);
    if (reaching_) {
        reached_.add(left, top, right, bottom);
        return false;
    }
    // The pixels a box touches run from floor(left) to ceil(right).
    if (only_ && (right <= only_->left - 1 || left >= only_->right || bottom <= only_->top - 1 || top >= only_->bottom))
        return false;
    drawn_.add(left, top, right, bottom);
    return true;
}

QRect RepaintLedger::clip(int w, int h) const {
    if (!only_) return QRect(0, 0, w, h);
    return QRect(only_->left, only_->top, only_->right - only_->left, only_->bottom - only_->top);
}

void RepaintLedger::cleared() {
    settle();
    drawn_ = {};
    if (only_) {
        // The picture outside the part is the backing image's.
        imageMark_ = backingMark_;
        imageOver_ = backingOver_;
        ++partsRepainted_;
        return;
    }
    imageMark_ = 0;
}

void RepaintLedger::copiedToBacking(int w, int h) {
    settle();
    imageOver_ = imageOver_.united(drawn_.pixels(w, h));
    drawn_ = {};
    backingMark_ = imageMark_;
    backingOver_ = imageOver_;
    only_.reset();
    settle();
    partUnsure_ = false;
}

void RepaintLedger::restoredFromBacking() {
    imageMark_ = backingMark_;
    imageOver_ = backingOver_;
    settle();
    drawn_ = {};
}

void RepaintLedger::resized() {
    imageMark_ = backingMark_ = 0;
    settle();
    only_.reset();
    settle();
}

uint64_t RepaintLedger::markFullPicture(int w, int h) {
    imageMark_ = ++marks_;
    imageOver_ = {};
    settle();
    drawn_ = {};
    // A part repainted with a text that may not join the rest exactly may
    // differ from the whole picture anywhere: the repaint says so.
    if (only_ && partUnsure_) imageOver_ = {0, 0, w, h};
    return imageMark_;
}

std::optional<PixelBox> RepaintLedger::changedSince(uint64_t mark) const {
    if (mark == 0 || mark != marks_ || mark != backingMark_) return std::nullopt;
    return backingOver_;
}

void RepaintLedger::beginReach() {
    settle();
    reaching_ = true;
    reached_ = {};
    settle();
}

PixelBox RepaintLedger::endReach(int w, int h) {
    settle();
    reaching_ = false;
    settle();
    return reached_.pixels(w, h);
}

void RepaintLedger::repaintOnly(const PixelBox& box, int w, int h) {
    settle();
    only_ = PixelBox{std::max(box.left, 0), std::max(box.top, 0), std::min(box.right, w), std::min(box.bottom, h)};
    if (only_->empty()) only_ = PixelBox{};
    settle();
    partUnsure_ = false;
}

PixelBox RepaintLedger::Reach::pixels(int w, int h) const {
    if (!(left <= right && top <= bottom)) return {};
    // floor(v) and ceil(v) + 1 within [0, most], cut to the bounds first so
    // that truncation rounds the right way: every repaint asks this of each
    // row.
    auto low = [](double v, int most) { return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(most))); };
    auto high = [](double v, int most) {
        const double x = std::clamp(v, -1.0, most - 1.0);
        const int i = static_cast<int>(x);
        return (i < x ? i + 1 : i) + 1;
    };
    return {low(left, w), low(top, h), high(right, w), high(bottom, h)};
}

} // namespace pel
