// The widths of the texts a repaint is about to ask for, measured ahead on
// the band threads, each once per font: their bytes in one string, their
// widths in pixels, a hash index over (font, text), and the order they were
// asked in, which the callers mostly follow, so the text expected next is
// found without hashing.
//
// Threads: the surface's thread alone (the GUI thread) calls it. While
// `measure` runs, the band threads read the texts' bytes and write the
// widths of their own slice of the texts, each in fonts of its own; they are
// done before it returns.
#pragma once

#include "platform/surface.h"
#include "qt/band_painting.h"

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pel {

class MeasuredAhead {
public:
    // Texts in more faces and sizes than this are measured when asked for.
    static constexpr size_t MaxFonts = 64;
    // The band threads take this many texts at a time.
    static constexpr size_t Slice = 128;

    // Forgets every text, and the font in force.
    void clear();
    // Takes `texts` to be measured, each once per face and size, all in the
    // underline given. A text in a size the surface refuses or beyond
    // `largestSize`, the largest a font is built at, or in a face and size
    // beyond the first MaxFonts, is left to be measured when asked for.
    void collect(const std::vector<TextAhead>& texts, bool underline, double largestSize);
    // Measures the texts taken on the band threads, in fonts built as the
    // surface builds its font, on devices of the resolution of those
    // `blank(w, h)` makes.
    void measure(BandPainting& painting, QImage (*blank)(int w, int h));
    // The surface's font changed: the next width looks it up again.
    void fontChanged() { font_ = NotLookedUp; }
    // The width in pixels of `text` in the face, size and underline given,
    // if it was measured ahead.
    const double* width(std::string_view face, double size, bool underline, std::string_view text) {
        if (texts_.empty()) return nullptr;
        if (font_ == NotLookedUp) font_ = fontOf(face, size, underline);
        if (font_ < 0) return nullptr;
        // The text expected next, else any.
        if (next_ < order_.size()) {
            const Text& e = texts_[static_cast<size_t>(order_[next_])];
            if (e.font == font_ && bytesOf(e) == text) {
                ++next_;
                return &e.width;
            }
        }
        const int32_t i = index_[slotOf(font_, text)];
        return i < 0 ? nullptr : &texts_[static_cast<size_t>(i)].width;
    }

private:
    struct Font {
        std::string face;
        double size;
        bool underline;
    };
    struct Text {
        uint32_t start, length; // of its bytes
        int font;
        double width;
    };
    static constexpr int NotLookedUp = -2;

    std::string_view bytesOf(const Text& e) const { return std::string_view(bytes_).substr(e.start, e.length); }
    int fontOf(std::string_view face, double size, bool underline) const;
    int fontFor(int last, const TextAhead& t, bool underline);
    size_t slotOf(int font, std::string_view text) const;
    int32_t take(int font, std::string_view text);

    std::vector<Font> fonts_;
    std::string bytes_;
    std::vector<Text> texts_;
    std::vector<int32_t> index_; // -1 empty; a power of two long
    std::vector<int32_t> order_;
    size_t next_ = 0;        // where in the order the next text is expected
    int font_ = NotLookedUp; // the surface's font among fonts_, -1 none
};

} // namespace pel
