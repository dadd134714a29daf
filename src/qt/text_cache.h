// The texts one thread has laid out, kept while their string and font stay:
// shaping a string costs far more than drawing its glyphs. A text drawn again
// at the same angle gets a stamp: the coverage the raster engine blits for
// each of its glyphs, in order, which is then blended straight into the
// picture's pixels as the engine blends it, with no glyph looked up and no
// pixel of empty coverage visited. A stamp holds no font: the threads share
// them, each made once, by whichever thread meets its text the second time.
//
// Threads: the glyph runs hold the thread's own font engines, so a text
// cache serves one thread only. Each band thread keeps its own for as long
// as the surface lives; the surface's thread has one more. The stamp table is
// the surface's, read and added to by every band under its lock; a stamp,
// once added, neither changes nor moves until the surface's thread clears
// the table while no band paints.
#pragma once

#include "qt/paint_list.h"

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace pel {

// Every painter builds its fonts from the same few properties, so each band
// and the one pass rasterise a text alike, and no font object is shared
// between threads.
QFont makeFont(const FontSpec& fontDesc);

// The coverage of a text's glyphs at one angle, from its reference point on
// whole pixels: runs along one row, in layers blended one after the other as
// the engine blits its glyphs one after the other (glyphs that share no
// pixel share a layer). A run may hold pixels of no coverage, which blend
// to the picture as it was.
struct Stamp {
    struct Span {
        int32_t dx, dy;
        uint32_t first, length; // into the coverage
    };
    std::vector<Span> spans;
    std::vector<uint8_t> coverage;
    int top = 0, bottom = 0; // the rows [top, bottom) the spans lie in, from the reference point
    // The engine cuts its glyphs' places to 64ths of a pixel towards zero,
    // so a glyph placed left of or above the picture's first pixel may be
    // cut otherwise than the stamp's were: the least offset of any glyph's
    // place from the reference point, across and down.
    double leastX = 0, leastY = 0;
    bool fits(int x, int y) const { return x + leastX >= 1 && y + leastY >= 1; }

    // Blends the text in `colour` (opaque) into the target's rows and
    // columns with its reference point at (x, y), as the engine blends a
    // glyph's coverage: the pixels of full coverage take the colour, the
    // others the sum of colour and picture, each scaled by its share.
    // `wide` lets the processor's widest instructions blend eight pixels at
    // a time where it has them; the pixels are the same either way.
    void paint(const CosmeticPen::Target& t, int x, int y, const Tint& tint, bool wide = true) const;
};

class StampTable {
public:
    enum class Asked { First, Make, Done };
    // What is known of the stamp of a text in font `font` at `angle`: Done
    // with the stamp (null where none draws it as the engine does, or there
    // is no room for more), once made, waiting while another thread makes
    // it; First the first time it is asked for; Make when the asking thread
    // is to make it now, which `atOnce` asks for the first time too: a band
    // painting a text by its layout while another band stamps it would make
    // the picture hang on which band met it first.
    Asked ask(int font, const QString& text, double angle, const Stamp*& stamp, bool atOnce = false);
    // Whether it is made, with the stamp; nothing is counted.
    bool made(int font, const QString& text, double angle, const Stamp*& stamp);
    // The stamp made after Make, kept for every thread (null when none).
    const Stamp* keep(int font, const QString& text, double angle, std::optional<Stamp> made);
    // Only while no band paints.
    void clear();
    uint64_t generation() const { return generation_; }

private:
    struct Key {
        int font;
        QString text;
        double angle;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return qHash(k.text) ^ (std::hash<double>{}(k.angle) * 31) ^ (static_cast<size_t>(k.font) << 20);
        }
    };
    struct Slot {
        bool made = false, making = false;
        std::unique_ptr<const Stamp> stamp;
    };
    // Texts and coverage kept, at most.
    static constexpr size_t MaxSlots = size_t{1} << 18;
    static constexpr size_t MaxBytes = size_t{64} << 20;
    std::mutex mutex_;
    std::condition_variable madeOne_;
    std::unordered_map<Key, Slot, KeyHash> slots_;
    size_t bytes_ = 0;
    uint64_t generation_ = 1;
};

class TextCache {
public:
    struct Layout {
        QList<QGlyphRun> runs;
        double ascent = 0; // of the laid-out line
        QRectF ink;        // the glyphs' boxes, from the line's top-left corner
    };

    TextCache();

    // Forgets everything when the surface has started its fonts over, or
    // cleared its stamps.
    void follow(uint64_t fontGeneration, size_t fontCount, uint64_t stampGeneration) {
        if (fontGeneration != generation_ || stampGeneration != stampGeneration_) {
            fonts_.clear();
            layouts_.clear();
            stamps_.clear();
            entries_ = settledCount_ = 0;
            generation_ = fontGeneration;
            stampGeneration_ = stampGeneration;
        }
        if (fonts_.size() < fontCount) {
            fonts_.resize(fontCount);
            layouts_.resize(fontCount);
            stamps_.resize(fontCount);
        }
    }

    const QFont& font(int id, const FontSpec& fontDesc);
    Layout& layout(int id, const FontSpec& fontDesc, const QString& text);

    // The stamp of `text` in font `font` drawn at `angle`: null until it is
    // drawn there again (or, `atOnce`, made the first time), and where no
    // stamp draws it as the engine does. A text is laid out here only to make
    // its stamp.
    const Stamp* stamp(StampTable& table, int font, const FontSpec& fontDesc, const QString& text, double angle,
                       bool atOnce = false);

private:
    // Enough for the texts of a full drawing in one band.
    static constexpr size_t MaxEntries = 100000;
    static std::optional<Stamp> makeStamp(const Layout& laid, double angle, double drop);
    // The stamps the table has settled for this thread, by font, text and
    // angle (null where none draws the text as the engine does).
    struct Turned {
        double angle;
        const Stamp* stamp;
    };
    const Turned* settled(int font, const QString& text, double angle) const;
    const Stamp* settle(int font, const QString& text, double angle, const Stamp* stamp);
    std::vector<QHash<QString, std::vector<Turned>>> stamps_;
    size_t settledCount_ = 0;
    QImage device_;
    uint64_t generation_ = 0, stampGeneration_ = 0;
    std::vector<std::optional<QFont>> fonts_;
    std::vector<QHash<QString, Layout>> layouts_;
    size_t entries_ = 0;
};

} // namespace pel
