// The text layouts a thread keeps between repaints, and the stamps of texts drawn
// again that every thread shares.
#include "qt/text_cache.h"

#include "qt/qt_surface.h"

#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#define PEL_BLEND_AVX2 1
#endif

namespace pel {

namespace {

QImage device(int w, int h, QImage::Format format) {
    QImage img(w, h, format);
    img.setDotsPerMeterX(QtSurface::DotsPerMeter);
    img.setDotsPerMeterY(QtSurface::DotsPerMeter);
    return img;
}

#if defined(PEL_BLEND_AVX2)
// Each 16-bit lane of `bytes` scaled by its share out of 255, with the very
// rounding of `scaledBytes`.
__attribute__((target("avx2"), always_inline)) inline __m256i scaled(__m256i bytes, __m256i share) {
    __m256i v = _mm256_mullo_epi16(bytes, share);
    v = _mm256_add_epi16(_mm256_add_epi16(v, _mm256_srli_epi16(v, 8)), _mm256_set1_epi16(0x80));
    return _mm256_srli_epi16(v, 8);
}

// Eight pixels of colour blended over the picture by their coverage.
__attribute__((target("avx2"), always_inline)) inline void blendEight(uint32_t* px, __m128i coverage8,
                                                                      __m256i colour16) {
    const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi16(255);
    // Coverage 0..7, each in the four lanes of its pixel, in the order the
    // picture's bytes unpack: pixels 0, 1 | 4, 5 and 2, 3 | 6, 7.
    const __m128i c16 = _mm_unpacklo_epi8(coverage8, _mm_setzero_si128());
    const __m128i first = _mm_unpacklo_epi16(c16, c16), second = _mm_unpackhi_epi16(c16, c16);
    const __m256i lowShare = _mm256_set_m128i(_mm_unpacklo_epi32(second, second), _mm_unpacklo_epi32(first, first));
    const __m256i highShare = _mm256_set_m128i(_mm_unpackhi_epi32(second, second), _mm_unpackhi_epi32(first, first));
    const __m256i under = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(px));
    const __m256i tinted = _mm256_packus_epi16(scaled(colour16, lowShare), scaled(colour16, highShare));
    const __m256i kept =
        _mm256_packus_epi16(scaled(_mm256_unpacklo_epi8(under, zero), _mm256_sub_epi16(full, lowShare)),
                            scaled(_mm256_unpackhi_epi8(under, zero), _mm256_sub_epi16(full, highShare)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(px), _mm256_add_epi32(tinted, kept));
}

// The pixels of a run eight at a time where the processor has the
// instructions: each byte of colour and picture scaled by its share in a
// 16-bit lane, with the very rounding of `scaledBytes`, and the two added as
// whole pixels, as the scalar sum adds them. Returns how many it blended (a
// multiple of eight); the rest go four or one at a time.
__attribute__((target("avx2"))) int blendEights(uint32_t* px, const uint8_t* c, int count, uint32_t colour) {
    const __m128i colour8 = _mm_cvtsi32_si128(static_cast<int>(colour));
    const __m256i colour16 = _mm256_broadcastq_epi64(_mm_unpacklo_epi8(colour8, _mm_setzero_si128()));
    int i = 0;
    for (; i + 8 <= count; i += 8)
        blendEight(px + i, _mm_loadl_epi64(reinterpret_cast<const __m128i*>(c + i)), colour16);
    return i;
}

bool haveAvx2() {
    static const bool have = __builtin_cpu_supports("avx2");
    return have;
}
#endif

} // namespace

QFont makeFont(const FontSpec& fontDesc) {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setFamily(fontDesc.family);
    f.setPointSizeF(fontDesc.size);
    if (fontDesc.underline) f.setUnderline(true);
    return f;
}

void Stamp::paint(const CosmeticPen::Target& t, int x, int y, const Tint& tint, bool wide) const {
    const uint32_t colour = tint.colour;
    if (y + bottom <= t.top || y + top >= t.bottom) return;
    const int left = std::max(t.left, 0), right = std::min(t.right, t.width);
    for (const Span& s : spans) {
        const int row = y + s.dy;
        if (row < t.top || row >= t.bottom) continue;
        int from = x + s.dx;
        const int to = std::min(from + static_cast<int>(s.length), right);
        const uint8_t* c = coverage.data() + s.first;
        if (from < left) {
            c += left - from;
            from = left;
        }
        uint32_t* px = t.bits + row * t.stride;
        int i = from;
#if defined(PEL_BLEND_AVX2)
        if (wide && to - i >= 8 && haveAvx2()) {
            const int done = blendEights(px + i, c, to - i, colour);
            i += done;
            c += done;
        }
#endif
#if defined(__SSE2__)
        // Four pixels at a time, each byte scaled in a 16-bit lane with the
        // very rounding of the scalar sum below; full coverage scales the
        // picture by nothing, so the colour alone stays.
        const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(0x80), full = _mm_set1_epi16(255);
        for (; i + 4 <= to; i += 4, c += 4) {
            auto tinted = [&](int k) { return static_cast<int>(tint.scaled[c[k]]); };
            const __m128i colours = _mm_set_epi32(tinted(3), tinted(2), tinted(1), tinted(0));
            const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + i));
            auto keep = [&](__m128i bytes, uint8_t c0, uint8_t c1) {
                const __m128i share = _mm_sub_epi16(full, _mm_set_epi16(c1, c1, c1, c1, c0, c0, c0, c0));
                __m128i v = _mm_mullo_epi16(bytes, share);
                v = _mm_add_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), half);
                return _mm_srli_epi16(v, 8);
            };
            const __m128i low = keep(_mm_unpacklo_epi8(under, zero), c[0], c[1]);
            const __m128i high = keep(_mm_unpackhi_epi8(under, zero), c[2], c[3]);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(px + i), _mm_add_epi32(colours, _mm_packus_epi16(low, high)));
        }
#endif
        for (; i < to; ++i, ++c) px[i] = *c == 255 ? colour : tint.scaled[*c] + scaledBytes(px[i], 255 - *c);
    }
}

TextCache::TextCache() : device_(device(1, 1, QImage::Format_RGB32)) {}

const QFont& TextCache::font(int id, const FontSpec& fontDesc) {
    std::optional<QFont>& f = fonts_[static_cast<size_t>(id)];
    if (!f) f = makeFont(fontDesc);
    return *f;
}

TextCache::Layout& TextCache::layout(int id, const FontSpec& fontDesc, const QString& text) {
    QHash<QString, Layout>& known = layouts_[static_cast<size_t>(id)];
    auto it = known.find(text);
    if (it != known.end()) return *it;
    if (entries_ >= MaxEntries) {
        for (auto& h : layouts_) h.clear();
        entries_ = 0;
    }
    QTextLayout shaped(text, font(id, fontDesc), &device_);
    shaped.beginLayout();
    const QTextLine line = shaped.createLine();
    shaped.endLayout();
    ++entries_;
    Layout laid{shaped.glyphRuns(), line.isValid() ? line.ascent() : 0, {}};
    for (const QGlyphRun& run : laid.runs) laid.ink |= run.boundingRect();
    return *known.insert(text, laid);
}

const TextCache::Turned* TextCache::settled(int font, const QString& text, double angle) const {
    const QHash<QString, std::vector<Turned>>& known = stamps_[static_cast<size_t>(font)];
    const auto it = known.find(text);
    if (it == known.end()) return nullptr;
    for (const Turned& t : *it)
        if (t.angle == angle) return &t;
    return nullptr;
}

const Stamp* TextCache::settle(int font, const QString& text, double angle, const Stamp* stamp) {
    if (settledCount_ >= MaxEntries) {
        // The table keeps the stamps; only this thread's note of them goes.
        for (auto& h : stamps_) h.clear();
        settledCount_ = 0;
    }
    ++settledCount_;
    stamps_[static_cast<size_t>(font)][text].push_back({angle, stamp});
    return stamp;
}

const Stamp* TextCache::stamp(StampTable& table, int font, const FontSpec& fontDesc, const QString& text, double angle,
                              bool atOnce) {
    if (const Turned* t = settled(font, text, angle)) return t->stamp;
    const Stamp* found = nullptr;
    switch (table.ask(font, text, angle, found, atOnce)) {
    case StampTable::Asked::First: return nullptr;
    case StampTable::Asked::Make: {
        // The line's top-left corner lies one ascent of the font less one
        // of the laid-out line below the reference point.
        const Layout& laid = layout(font, fontDesc, text);
        found = table.keep(font, text, angle, makeStamp(laid, angle, fontDesc.ascent - laid.ascent));
        break;
    }
    case StampTable::Asked::Done: break;
    }
    return settle(font, text, angle, found);
}

StampTable::Asked StampTable::ask(int font, const QString& text, double angle, const Stamp*& stamp, bool atOnce) {
    std::unique_lock lock(mutex_);
    stamp = nullptr;
    auto it = slots_.find(Key{font, text, angle});
    if (it == slots_.end()) {
        if (slots_.size() >= MaxSlots || bytes_ >= MaxBytes) return Asked::Done;
        it = slots_.emplace(Key{font, text, angle}, Slot{}).first;
        // A text drawn only once costs no stamp, unless it is wanted at once.
        if (!atOnce) return Asked::First;
    }
    Slot& slot = it->second;
    // Another thread making it takes less time than laying it out here,
    // which may have to load the font first.
    madeOne_.wait(lock, [&] { return !slot.making; });
    if (slot.made) {
        stamp = slot.stamp.get();
        return Asked::Done;
    }
    if (bytes_ >= MaxBytes) {
        slot.made = true;
        return Asked::Done;
    }
    slot.making = true;
    return Asked::Make;
}

bool StampTable::made(int font, const QString& text, double angle, const Stamp*& stamp) {
    std::lock_guard lock(mutex_);
    const auto it = slots_.find(Key{font, text, angle});
    if (it == slots_.end() || !it->second.made) return false;
    stamp = it->second.stamp.get();
    return true;
}

const Stamp* StampTable::keep(int font, const QString& text, double angle, std::optional<Stamp> made) {
    const Stamp* kept = nullptr;
    {
        std::lock_guard lock(mutex_);
        Slot& slot = slots_[Key{font, text, angle}];
        slot.made = true;
        slot.making = false;
        if (made) {
            bytes_ += made->coverage.size() + made->spans.size() * sizeof(Stamp::Span);
            slot.stamp = std::make_unique<const Stamp>(std::move(*made));
        }
        kept = slot.stamp.get();
    }
    madeOne_.notify_all();
    return kept;
}

void StampTable::clear() {
    std::lock_guard lock(mutex_);
    slots_.clear();
    bytes_ = 0;
    ++generation_;
}

namespace {

// Where a text's stamp is made: a picture of w by h pixels with the text's
// reference point at (ox, oy), turned by `angle` and dropped by `drop`.
struct StampFrame {
    double angle, drop;
    int ox, oy, w, h;

    void draw(QImage& img, const QGlyphRun& run, QColor colour) const {
        QPainter p(&img);
        p.setPen(colour);
        if (angle == 0) {
            p.drawGlyphRun(QPointF(ox, oy + drop), run);
        } else {
            p.setTransform(QTransform::fromTranslate(ox, oy).rotate(-angle));
            p.drawGlyphRun(QPointF(0, drop), run);
        }
    }
};

// The frame that holds the whole text with a margin, and the least offset of
// a glyph's place in `st`; none for a text too large to stamp.
std::optional<StampFrame> stampFrame(const TextCache::Layout& laid, double angle, double drop, Stamp& st) {
    const QTransform turn = angle == 0 ? QTransform() : QTransform().rotate(-angle);
    const QRectF reach = turn.mapRect(laid.ink.translated(0, drop).adjusted(-4, -4, 4, 4));
    constexpr double MaxSide = 1024;
    if (!(reach.width() <= MaxSide && reach.height() <= MaxSide)) return std::nullopt;
    st.leastX = st.leastY = Unbounded;
    for (const QGlyphRun& run : laid.runs)
        for (const QPointF& p : run.positions()) {
            const QPointF placed = turn.map(p + QPointF(0, drop));
            st.leastX = std::min(st.leastX, placed.x());
            st.leastY = std::min(st.leastY, placed.y());
        }
    if (!(std::fabs(st.leastX) <= MaxSide && std::fabs(st.leastY) <= MaxSide)) return std::nullopt;
    constexpr int Margin = 8;
    auto origin = [&](double reached, double least) {
        return std::max(Margin - static_cast<int>(std::floor(reached)), 1 - static_cast<int>(std::floor(least)));
    };
    const int ox = origin(reach.left(), st.leastX), oy = origin(reach.top(), st.leastY);
    const int w = static_cast<int>(std::ceil(reach.right())) + ox + Margin;
    const int h = static_cast<int>(std::ceil(reach.bottom())) + oy + Margin;
    return StampFrame{angle, drop, ox, oy, w, h};
}

struct Inked {
    size_t at;
    uint8_t coverage;
};

// Whether the eight bytes at `p` are all 0.
inline bool noneOfEight(const uint8_t* p) {
    uint64_t eight;
    std::memcpy(&eight, p, sizeof eight);
    return eight == 0;
}

// The pixels a glyph drawn alone into `cover` inks, row by row. A glyph
// inks few of the frame's pixels: the picture's bytes are passed over
// sixteen at a time as one run, each row's padding with it, which is never
// taken for a pixel.
void findInked(const QImage& cover, int w, int h, std::vector<Inked>& inked) {
    inked.clear();
    const uint8_t* bits = cover.constBits();
    const auto stride = static_cast<size_t>(cover.bytesPerLine());
    const size_t bytes = stride * static_cast<size_t>(h), width = static_cast<size_t>(w);
    for (size_t at = 0; at < bytes;) {
        if (at + 16 <= bytes && noneOfEight(bits + at) && noneOfEight(bits + at + 8)) {
            at += 16;
            continue;
        }
        for (const size_t end = std::min(at + 16, bytes); at < end; ++at) {
            const size_t x = at % stride;
            if (bits[at] && x < width) inked.push_back({at / stride * width + x, bits[at]});
        }
    }
}

// Each glyph drawn alone into coverage. Glyphs that share no pixel can be
// blended in any order: they go together into one layer, the next glyph
// that touches one of them into a layer of its own, blended after.
std::vector<std::vector<uint8_t>> glyphLayers(const TextCache::Layout& laid, const StampFrame& f) {
    QImage cover = device(f.w, f.h, QImage::Format_Alpha8);
    std::vector<std::vector<uint8_t>> layers;
    std::vector<Inked> inked;
    for (const QGlyphRun& run : laid.runs) {
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype g = 0; g < glyphs.size() && g < positions.size(); ++g) {
            QGlyphRun one = run;
            one.setGlyphIndexes({glyphs[g]});
            one.setPositions({positions[g]});
            cover.fill(0);
            f.draw(cover, one, Qt::white);
            findInked(cover, f.w, f.h, inked);
            auto overlaps = [&](const std::vector<uint8_t>& layer) {
                return std::any_of(inked.begin(), inked.end(), [&](const Inked& p) { return layer[p.at] != 0; });
            };
            if (layers.empty() || overlaps(layers.back())) layers.emplace_back(static_cast<size_t>(f.w * f.h), 0);
            std::vector<uint8_t>& layer = layers.back();
            for (const Inked& p : inked) layer[p.at] = p.coverage;
        }
    }
    return layers;
}

// The spans of one row of a layer, into `st`. A span runs over a few pixels
// of no coverage rather than end: they blend to the picture as it was.
void addRowSpans(const uint8_t* row, int y, const StampFrame& f, Stamp& st) {
    constexpr int MaxGap = 8;
    const int w = f.w;
    for (int x = 0; x < w;) {
        // Most of a row is no coverage, passed over eight pixels at a time.
        if (x + 8 <= w && noneOfEight(row + x)) {
            x += 8;
            continue;
        }
        if (!row[x]) {
            ++x;
            continue;
        }
        const int from = x;
        int end = x;
        while (x < w && x - end <= MaxGap) {
            if (row[x]) end = x + 1;
            ++x;
        }
        x = end;
        // Padded with no coverage to whole fours, which blend four at a
        // time: the pixels past the glyph stay as they were.
        const int length = (end - from + 3) & ~3;
        st.spans.push_back(
            {from - f.ox, y - f.oy, static_cast<uint32_t>(st.coverage.size()), static_cast<uint32_t>(length)});
        st.coverage.insert(st.coverage.end(), row + from, row + end);
        st.coverage.resize(st.coverage.size() + static_cast<size_t>(length - (end - from)), 0);
        st.top = std::min(st.top, y - f.oy);
        st.bottom = std::max(st.bottom, y - f.oy + 1);
    }
}

// Whether the stamp blends the whole text over a varied picture exactly as
// the painter draws it there.
bool blendsAsPainted(const TextCache::Layout& laid, const StampFrame& f, const Stamp& st) {
    // Rows of a varied picture cut from one long run of made-up pixels.
    static const std::vector<uint32_t> noise = [] {
        std::vector<uint32_t> n(8192);
        uint32_t seed = 0x9E3779B9u;
        for (uint32_t& v : n) {
            seed ^= seed << 13, seed ^= seed >> 17, seed ^= seed << 5;
            v = 0xff000000u | (seed & 0xffffff);
        }
        return n;
    }();
    QImage varied = device(f.w, f.h, QImage::Format_RGB32);
    const size_t width = static_cast<size_t>(f.w);
    for (int y = 0; y < f.h; ++y)
        std::memcpy(varied.scanLine(y), noise.data() + (static_cast<size_t>(y) * 613) % (noise.size() - width),
                    width * 4);
    constexpr uint32_t Colour = 0xff3c9d5au;
    QImage want = varied.copy();
    for (const QGlyphRun& run : laid.runs) f.draw(want, run, QColor::fromRgb(Colour));
    QImage got = varied.copy();
    st.paint({reinterpret_cast<uint32_t*>(got.bits()), got.bytesPerLine() / 4, f.w, f.h, 0, f.h, 0, f.w}, f.ox, f.oy,
             Tint(Colour));
    return got == want;
}

} // namespace

// Each glyph is drawn alone into coverage as the painter would draw it,
// with the reference point on a whole pixel as every text's is; the stamp
// is kept only if it blends the whole text over a varied picture exactly as
// the painter draws it there.
std::optional<Stamp> TextCache::makeStamp(const Layout& laid, double angle, double drop) {
    Stamp st;
    const std::optional<StampFrame> frame = stampFrame(laid, angle, drop, st);
    if (!frame) return std::nullopt;
    st.top = frame->h;
    for (const std::vector<uint8_t>& layer : glyphLayers(laid, *frame))
        for (int y = 0; y < frame->h; ++y) addRowSpans(layer.data() + static_cast<size_t>(y * frame->w), y, *frame, st);
    if (!blendsAsPainted(laid, *frame, st)) return std::nullopt;
    if (st.spans.empty()) st.top = st.bottom = 0;
    return st;
}

} // namespace pel
