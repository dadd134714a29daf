// The texts one thread has laid out, kept while their string and font stay:
// shaping a string costs far more than drawing its glyphs. A text drawn again
// at the same angle keeps its stamp too: the coverage the raster engine
// blits for each of its glyphs, in order, which is then blended straight
// into the picture's pixels as the engine blends it, with no glyph looked up
// and no pixel of empty coverage visited.
//
// Threads: the glyph runs hold the thread's own font engines, so a cache
// serves one thread only. Each band thread keeps its own for as long as the
// surface lives; the surface's thread has one more. No cache is shared.
#pragma once

#include "platform/qt/paint_list.h"

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <optional>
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
    void paint(const CosmeticPen::Target& t, int x, int y, const Tint& tint) const;
};

class TextCache {
public:
    struct Layout {
        QList<QGlyphRun> runs;
        double ascent = 0; // of the laid-out line
        QRectF ink;        // the glyphs' boxes, from the line's top-left corner
        // The angles it has been drawn at, each with its stamp once it is
        // drawn there again (none where the engine's own picture of it
        // cannot be matched).
        struct Turned {
            double angle;
            bool tried = false;
            std::optional<Stamp> stamp;
        };
        std::vector<Turned> turned;
    };

    TextCache();

    // Forgets everything when the surface has started its fonts over.
    void follow(uint64_t fontGeneration, size_t fontCount) {
        if (fontGeneration != generation_) {
            fonts_.clear();
            layouts_.clear();
            entries_ = 0;
            stampBytes_ = 0;
            generation_ = fontGeneration;
        }
        if (fonts_.size() < fontCount) {
            fonts_.resize(fontCount);
            layouts_.resize(fontCount);
        }
    }

    const QFont& font(int id, const FontSpec& fontDesc);
    Layout& layout(int id, const FontSpec& fontDesc, const QString& text);
    // The stamp of a text drawn at `angle` with its line's top-left corner
    // `drop` pixels below its reference point: null the first time it is
    // drawn at that angle, and where no stamp draws it as the engine does.
    const Stamp* stamp(Layout& laid, double angle, double drop);

private:
    // Enough for the texts of a full drawing in one band.
    static constexpr size_t MaxEntries = 100000;
    // The coverage kept in stamps, at most.
    static constexpr size_t MaxStampBytes = size_t{64} << 20;
    std::optional<Stamp> makeStamp(const Layout& laid, double angle, double drop);
    void forget();
    size_t stampBytes_ = 0;
    QImage device_;
    uint64_t generation_ = 0;
    std::vector<std::optional<QFont>> fonts_;
    std::vector<QHash<QString, Layout>> layouts_;
    size_t entries_ = 0;
};

} // namespace pel
