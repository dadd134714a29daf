// How a paint list reaches the picture: in one pass on the surface's thread,
// in bands of rows once it is built, or in parts to the band threads while
// it is still being built, so they paint while the rest of it is coming. It
// owns the band threads, the stream of parts and the parts kept for the next
// streamed list, and the text cache of the surface's thread.
//
// Threads: only the surface's thread (the GUI thread) calls it. The band
// threads it starts run the jobs it makes them: they read the parts handed
// to them and the target's fonts, paint the pixels of their own band alone,
// and share the stamps under the table's lock. They are done with a list
// before paint, endStream or finish returns.
#pragma once

#include "qt/band_workers.h"
#include "qt/paint_list.h"

#include <QImage>
#include <QRect>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace pel {

class StampTable;
class TextCache;

// The picture a list is painted into, and what its painters read beside the
// list; the surface hands it over with each list it paints or streams.
struct PaintTarget {
    QImage& image;         // painted in place, once it shares its pixels with no other picture
    QRect clip;            // the pixels painting may touch
    bool part;             // clip is a part being repainted, not the whole picture
    const FontSpec* fonts; // never moves: their room is kept for every font from the start
    size_t fontCount;
    uint64_t fontGeneration;
    StampTable& stamps;
    bool reuseLayouts;
};

class BandPainting {
public:
    static constexpr int MaxBands = 16;
    // Below this much work a list is painted in one pass: waking the bands
    // would cost more than it saves.
    static constexpr size_t BandedWeight = 4096;
    // A list in bands is handed to them in parts of this much while it is
    // still being built: parts large enough that the bands seldom wait for
    // the next, and that each band walks long runs of one part's memory
    // rather than meeting the thread building the list at every few
    // thousand items.
    static constexpr size_t HandOverWeight = 8 * BandedWeight;

    BandPainting();
    ~BandPainting();
    BandPainting(const BandPainting&) = delete;
    BandPainting& operator=(const BandPainting&) = delete;

    // How many bands a long paint list is painted in at most; 1 paints it in
    // one pass on the calling thread. Starts at the machine's core count (at
    // most MaxBands).
    void setBands(int bands);
    int bands() const { return bands_; }

    // Whether parts of a list have gone to the bands and its end has not.
    bool streaming() const { return streaming_; }
    // Whether a list being built for a part being repainted (or for the
    // whole picture) may go to the bands in parts.
    bool mayStream(bool part) const { return bands_ > 1 && (!streamedWhole_ || streaming_ || part); }
    // Hands `list` to the bands as the next part of the list being built,
    // and leaves it empty for the rest; the first part starts the stream,
    // unless the target has too few rows for two bands: then nothing is
    // handed over, and it answers false.
    bool handOver(PaintList& list, const PaintTarget& target);
    // Ends the stream: `rest`, the rest of the list, is handed over and
    // painted too, or with `abandon` nothing more is painted; the caller
    // empties it.
    void endStream(bool abandon, PaintList& rest, size_t fontCount);

    // Paints a list built whole into the target: in one pass, or in bands
    // when it is long.
    void paint(PaintList& list, const PaintTarget& target);

    // Sets the band threads but one on the job, on as many parts as there
    // are bands, while the calling thread goes on; finish runs the parts none
    // has taken on the calling thread and returns once all are done. The job
    // must stay until then, and nothing else runs on the bands meanwhile.
    void start(const BandWorkers::Job& job);
    void finish();

private:
    int usableBands(const QRect& clip) const;
    // Sets the bands on the stream of a list for the target; false (nothing
    // started) when it has too few rows for two.
    bool startStream(const PaintTarget& target);
    // The list as the stream's next part; it is left empty.
    void hand(PaintList& list, size_t fontCount);
    // Painting the parts partAt(0), partAt(1), ... up to the first null one
    // in each of `bands` bands, telling `painted` as each band is done with each.
    BandWorkers::Job bandJob(int bands, const PaintTarget& target, std::function<const PaintList*(size_t)> partAt,
                             std::function<void(size_t)> painted) const;
    TextCache& ownTexts();
    BandWorkers& workers();

    int bands_ = 1;
    std::unique_ptr<TextCache> texts_; // the calling thread's
    std::unique_ptr<BandWorkers> workers_;
    std::unique_ptr<PaintStream> stream_;
    BandWorkers::Job streamJob_;
    bool streaming_ = false;
    bool streamedWhole_ = false; // a list of the whole picture was streamed once
    int streamBands_ = 0;
    std::pair<int, int> streamRows_; // the rows [top, bottom) the streamed bands split
    std::vector<std::unique_ptr<PaintList>> spareParts_;
};

} // namespace pel
