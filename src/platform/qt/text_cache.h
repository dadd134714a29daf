// The texts one thread has laid out, kept while their string and font stay:
// shaping a string costs far more than drawing its glyphs.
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

class TextCache {
public:
    struct Layout {
        QList<QGlyphRun> runs;
        double ascent = 0; // of the laid-out line
        QRectF ink;        // the glyphs' boxes, from the line's top-left corner
    };

    TextCache();

    // Forgets everything when the surface has started its fonts over.
    void follow(uint64_t fontGeneration, size_t fontCount) {
        if (fontGeneration != generation_) {
            fonts_.clear();
            layouts_.clear();
            entries_ = 0;
            generation_ = fontGeneration;
        }
        if (fonts_.size() < fontCount) {
            fonts_.resize(fontCount);
            layouts_.resize(fontCount);
        }
    }

    const QFont& font(int id, const FontSpec& fontDesc);
    const Layout& layout(int id, const FontSpec& fontDesc, const QString& text);

private:
    // Enough for the texts of a full drawing in one band.
    static constexpr size_t MaxEntries = 100000;
    QImage device_;
    uint64_t generation_ = 0;
    std::vector<std::optional<QFont>> fonts_;
    std::vector<QHash<QString, Layout>> layouts_;
    size_t entries_ = 0;
};

} // namespace pel
