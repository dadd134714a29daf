// The widths of the texts a repaint will ask for, measured ahead on the band
// threads once per font, and found again in the order asked.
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

void MeasuredAhead::clear() {
    fonts_.clear();
    bytes_.clear();
    texts_.clear();
    index_.clear();
    order_.clear();
    next_ = 0;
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

void MeasuredAhead::collect(const std::vector<TextAhead>& texts, bool underline, double largestSize) {
    size_t tableSize = 1;
    while (tableSize < 2 * texts.size()) tableSize *= 2;
    index_.assign(tableSize, -1);
    texts_.reserve(texts.size());
    order_.reserve(texts.size());
    int font = -1;
    for (const TextAhead& t : texts) {
        // The surface refuses such a size and measures in the old one; one
        // beyond the largest a font is built at is measured when asked for.
        if (!(std::isfinite(t.size) && t.size > 0 && t.size <= largestSize)) continue;
        if (t.text.size() > std::numeric_limits<uint32_t>::max() - bytes_.size()) break;
        font = fontFor(font, t, underline);
        if (font >= 0) order_.push_back(take(font, t.text));
    }
}

// Slices small enough that the threads finish together, each measuring in
// fonts of its own, on a device of its own. Each slice writes only its own
// widths.
void MeasuredAhead::measure(BandPainting& painting, QImage (*blank)(int w, int h)) {
    const size_t count = texts_.size();
    const int parts = static_cast<int>((count + Slice - 1) / Slice);
    if (parts == 0) return;
    std::vector<FontSpec> fonts;
    for (const Font& a : fonts_) fonts.push_back({QString::fromStdString(a.face), a.size, a.underline, 0, 0, 0});
    const BandWorkers::Job job = [&](int part, TextCache&) {
        const QImage device = blank(1, 1);
        std::vector<std::optional<QFontMetricsF>> metrics(fonts.size());
        const size_t first = static_cast<size_t>(part) * Slice;
        const size_t last = std::min(count, first + Slice);
        for (size_t i = first; i < last; ++i) {
            Text& e = texts_[i];
            std::optional<QFontMetricsF>& m = metrics[static_cast<size_t>(e.font)];
            if (!m) m.emplace(makeFont(fonts[static_cast<size_t>(e.font)]), &device);
            e.width =
                m->horizontalAdvance(QString::fromUtf8(bytes_.data() + e.start, static_cast<qsizetype>(e.length)));
        }
    };
    painting.run(parts, job);
}

} // namespace pel
