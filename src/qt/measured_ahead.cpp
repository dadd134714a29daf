// The widths of the texts a repaint or a file being read will ask for,
// measured ahead on the band threads once per font, and found again in the
// order asked.
#include "qt/measured_ahead.h"

#include "qt/text_cache.h"

#include <QFontMetricsF>
#include <QString>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace pel {

MeasuredAhead::MeasuredAhead() : specs_(new FontSpec[MaxFonts]) {}

void MeasuredAhead::clear() {
    finish();
    forget();
}

void MeasuredAhead::forget() {
    fonts_.clear();
    bytes_.clear();
    texts_.clear();
    index_.clear();
    order_.clear();
    next_ = 0;
    handed_ = 0;
    font_ = NotLookedUp;
}

int MeasuredAhead::fontOf(std::string_view face, double size, bool underline) const {
    for (size_t i = 0; i < fonts_.size(); ++i) {
        const Font& a = fonts_[i];
        if (a.size == size && a.underline == underline && a.face == face) return static_cast<int>(i);
    }
    return -1;
}

// The font of a text among those taken: that of the text before when it
// shares it, as runs of texts mostly do, else found or added; -1 when there
// are too many.
int MeasuredAhead::fontFor(int last, const TextAhead& t, bool underline) {
    if (last >= 0 && fonts_[static_cast<size_t>(last)].size == t.size &&
        fonts_[static_cast<size_t>(last)].face == t.fontName)
        return last;
    for (size_t i = 0; i < fonts_.size(); ++i)
        if (fonts_[i].size == t.size && fonts_[i].face == t.fontName) return static_cast<int>(i);
    if (fonts_.size() >= MaxFonts) return -1;
    fonts_.push_back({std::string(t.fontName), t.size, underline});
    specs_[fonts_.size() - 1] = {
        QString::fromUtf8(t.fontName.data(), static_cast<qsizetype>(t.fontName.size())), t.size, underline, 0, 0, 0};
    return static_cast<int>(fonts_.size() - 1);
}

// The slot of the index that holds the text in the font, else the empty one
// where it would go.
size_t MeasuredAhead::slotOf(int font, std::string_view text) const {
    const size_t mask = index_.size() - 1;
    size_t slot = (std::hash<std::string_view>{}(text) ^ (static_cast<size_t>(font) * 0x9E3779B97F4A7C15ull)) & mask;
    for (; index_[slot] >= 0; slot = (slot + 1) & mask) {
        const Text& e = texts_[static_cast<size_t>(index_[slot])];
        if (e.font == font && bytesOf(e) == text) break;
    }
    return slot;
}

// The text's place among those taken, taken now when it is new.
int32_t MeasuredAhead::take(int font, std::string_view text) {
    const size_t slot = slotOf(font, text);
    if (index_[slot] < 0) {
        index_[slot] = static_cast<int32_t>(texts_.size());
        texts_.push_back({static_cast<uint32_t>(bytes_.size()), static_cast<uint32_t>(text.size()), font, 0});
        bytes_.append(text);
    }
    return index_[slot];
}

// Room in the index for `texts` in all, at most half of it filled.
void MeasuredAhead::growIndex(size_t texts) {
    size_t size = std::max<size_t>(index_.size(), 1);
    while (size < 2 * texts) size *= 2;
    if (size == index_.size()) return;
    index_.assign(size, -1);
    for (size_t i = 0; i < texts_.size(); ++i)
        index_[slotOf(texts_[i].font, bytesOf(texts_[i]))] = static_cast<int32_t>(i);
}

void MeasuredAhead::collect(const std::vector<TextAhead>& texts, bool underline, double largestSize) {
    growIndex(texts_.size() + texts.size());
    texts_.reserve(texts_.size() + texts.size());
    order_.reserve(order_.size() + texts.size());
    int font = -1;
    for (const TextAhead& t : texts) {
        // The surface refuses such a size and measures in the old one; one
        // beyond the largest a font is built at is measured when asked for.
        if (!(std::isfinite(t.size) && t.size > 0 && t.size <= largestSize)) continue;
        if (t.text.size() > std::numeric_limits<uint32_t>::max() - bytes_.size()) break;
        font = fontFor(font, t, underline);
        if (font >= 0) order_.push_back(take(font, t.text));
    }
    if (measuring()) handOver(false);
}

// The texts taken since the last went over, in slices small enough that the
// threads finish together; a last part short of a slice waits for more
// unless `all`.
void MeasuredAhead::handOver(bool all) {
    while (handed_ < texts_.size() && (all || texts_.size() - handed_ >= Slice)) {
        auto batch = std::make_unique<Batch>();
        batch->first = handed_;
        const size_t last = std::min(texts_.size(), handed_ + Slice);
        for (size_t i = handed_; i < last; ++i) {
            Text e = texts_[i];
            const std::string_view bytes = bytesOf(e);
            e.start = static_cast<uint32_t>(batch->bytes.size());
            batch->bytes.append(bytes);
            batch->texts.push_back(e);
        }
        handed_ = last;
        // The threads wake for the first batch: a file without texts never
        // wakes them.
        if (!started_) {
            painting_->start(job_);
            started_ = true;
        }
        {
            std::lock_guard lock(mutex_);
            waiting_.push_back(batch.get());
        }
        more_.notify_one();
        batches_.push_back(std::move(batch));
    }
}

// The next batch to measure; null once none is left and none will come.
MeasuredAhead::Batch* MeasuredAhead::nextBatch() {
    std::unique_lock lock(mutex_);
    more_.wait(lock, [this] { return closed_ || !waiting_.empty(); });
    if (waiting_.empty()) return nullptr;
    Batch* batch = waiting_.front();
    waiting_.pop_front();
    return batch;
}

void MeasuredAhead::measure(BandPainting& painting, QImage (*blank)(int w, int h)) {
    start(painting, blank);
    handOver(true);
    finish();
}

// Each thread, the calling one too once it finishes, takes batch after batch
// and measures in fonts of its own, on a device of its own, writing only the
// widths of the batch it took.
void MeasuredAhead::start(BandPainting& painting, QImage (*blank)(int w, int h)) {
    finish();
    painting_ = &painting;
    blank_ = blank;
    closed_ = false;
    job_ = [this](int, TextCache&) {
        const QImage device = blank_(1, 1);
        std::vector<std::optional<QFontMetricsF>> metrics(MaxFonts);
        while (Batch* batch = nextBatch()) {
            for (Text& e : batch->texts) {
                std::optional<QFontMetricsF>& m = metrics[static_cast<size_t>(e.font)];
                if (!m) m.emplace(makeFont(specs_[static_cast<size_t>(e.font)]), &device);
                e.width = m->horizontalAdvance(
                    QString::fromUtf8(batch->bytes.data() + e.start, static_cast<qsizetype>(e.length)));
            }
        }
    };
    started_ = false;
    handOver(false);
}

void MeasuredAhead::finish() {
    if (!measuring()) return;
    if (!started_) {
        // Fewer texts than a batch came: waking the threads for them would
        // cost more than measuring each when it is asked for.
        painting_ = nullptr;
        forget();
        return;
    }
    handOver(true);
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
    }
    more_.notify_all();
    painting_->finish();
    painting_ = nullptr;
    for (const std::unique_ptr<Batch>& batch : batches_)
        for (size_t k = 0; k < batch->texts.size(); ++k) texts_[batch->first + k].width = batch->texts[k].width;
    batches_.clear();
    waiting_.clear();
}

} // namespace pel
