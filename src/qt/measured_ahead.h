// The widths of the texts a repaint or a file being read is about to ask
// for, measured ahead on the band threads, each once per font: their bytes in
// one string, their widths in pixels, a hash index over (font, text), and the
// order they were asked in, which the callers mostly follow, so the text
// expected next is found without hashing.
//
// Threads: the surface's thread alone (the GUI thread) calls it. Between
// `start` and `finish` the band threads measure the texts taken, a slice at a
// time, while that thread takes more: each slice is a copy of its texts' bytes
// the threads alone write the widths of, and the fonts a slice names are set
// before it is handed over and never change after. The widths are taken back
// by `finish`, which returns once no thread is measuring.
#pragma once

#include "platform/surface.h"
#include "qt/band_painting.h"

#include <QImage>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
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

    MeasuredAhead();
    ~MeasuredAhead() { finish(); }
    MeasuredAhead(const MeasuredAhead&) = delete;
    MeasuredAhead& operator=(const MeasuredAhead&) = delete;

    // Forgets every text, and the font in force.
    void clear();
    // Takes `texts` to be measured, each once per face and size, all in the
    // underline given; between start and finish they go to the band threads
    // a slice at a time. A text in a size the surface refuses or beyond
    // `largestSize`, the largest a font is built at, or in a face and size
    // beyond the first MaxFonts, is left to be measured when asked for.
    void collect(const std::vector<TextAhead>& texts, bool underline, double largestSize);
    // Measures the texts taken on the band threads, all at once: start and
    // finish together.
    void measure(BandPainting& painting, QImage (*blank)(int w, int h));
    // From the first slice of texts taken on, sets the band threads but one
    // measuring them, and those taken until finish as they come, while the
    // calling thread goes on; in fonts built as the surface builds its font,
    // on devices of the resolution of those `blank(w, h)` makes. Nothing else
    // may run on the band threads until finish.
    void start(BandPainting& painting, QImage (*blank)(int w, int h));
    // Hands the last texts taken over, measures with the threads what they
    // have not, and takes the widths back; nothing when not started. Fewer
    // texts than a slice since start are forgotten, to be measured when
    // asked for.
    void finish();
    bool measuring() const { return painting_ != nullptr; }
    // The surface's font changed: the next width looks it up again.
    void fontChanged() { font_ = NotLookedUp; }
    // The width in pixels of `text` in the face, size and underline given,
    // if it was measured ahead; none is known while the threads measure.
    const double* width(std::string_view face, double size, bool underline, std::string_view text) {
        if (texts_.empty() || measuring()) return nullptr;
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
    // Texts handed to the threads: a copy of their bytes, and their widths
    // once measured.
    struct Batch {
        size_t first; // its first text among texts_
        std::string bytes;
        std::vector<Text> texts;
    };

    std::string_view bytesOf(const Text& e) const { return std::string_view(bytes_).substr(e.start, e.length); }
    int fontOf(std::string_view face, double size, bool underline) const;
    int fontFor(int last, const TextAhead& t, bool underline);
    size_t slotOf(int font, std::string_view text) const;
    int32_t take(int font, std::string_view text);
    void forget();
    void growIndex(size_t texts);
    void handOver(bool all);
    Batch* nextBatch();

    std::vector<Font> fonts_;
    std::string bytes_;
    std::vector<Text> texts_;
    std::vector<int32_t> index_; // -1 empty; a power of two long
    std::vector<int32_t> order_;
    size_t next_ = 0;        // where in the order the next text is expected
    int font_ = NotLookedUp; // the surface's font among fonts_, -1 none

    // The fonts as the threads build them, by the index of fonts_: set before
    // a slice that names them is handed over.
    std::unique_ptr<FontSpec[]> specs_;
    BandPainting* painting_ = nullptr; // from start to finish
    bool started_ = false;             // the threads were set on the job
    QImage (*blank_)(int w, int h) = nullptr;
    BandWorkers::Job job_;
    size_t handed_ = 0; // texts_ before this have gone to the threads
    std::vector<std::unique_ptr<Batch>> batches_;
    std::mutex mutex_;
    std::condition_variable more_;
    std::deque<Batch*> waiting_;
    bool closed_ = false;
};

} // namespace pel
