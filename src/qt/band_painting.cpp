// How a paint list reaches the picture: in one pass, in bands once built, or in
// parts streamed to the band threads while it is built.
#include "qt/band_painting.h"

#include "qt/qt_surface.h"
#include "qt/text_cache.h"

#include <QPainter>
#include <QThread>

#include <algorithm>

namespace pel {

namespace {

// No band is thinner than this many rows.
constexpr int MinBandRows = 32;
// A list streamed to the bands while it is built is painted in two bands at
// most: two keep pace with the one thread building it (on two cores as well,
// where the three share them), and every band more only repeats the work of
// what crosses into it (a curve, a run of lines) and reads the list once
// more from another core, for a picture hardly sooner.
constexpr int MostStreamedBands = 2;
// The one list of the whole picture streamed (a new window's first open) is
// painted in one band more: its bands make every font they draw in and
// every text's stamp for the first time, which would leave two behind the
// thread building the list.
constexpr int MostFirstStreamedBands = MostStreamedBands + 1;
// A list of the whole picture is painted in this many bands at most once it
// is built: more paint it hardly sooner, as every band more repeats the work
// of what crosses into it (a curve, a run of lines), and with more cores busy
// at once each of them runs slower.
constexpr int MostWholeBands = 3;

static_assert(BandPainting::MaxBands <= PaintList::MaxBinnedBands);

} // namespace

BandPainting::BandPainting() : bands_(std::clamp(QThread::idealThreadCount(), 1, MaxBands)) {}

BandPainting::~BandPainting() {
    // Workers waiting for a part that never comes would never be joined.
    if (!streaming_) return;
    stream_->end(true);
    workers_->finish(*texts_);
}

void BandPainting::setBands(int bands) { bands_ = std::clamp(bands, 1, MaxBands); }

TextCache& BandPainting::ownTexts() {
    if (!texts_) texts_ = std::make_unique<TextCache>();
    return *texts_;
}

BandWorkers& BandPainting::workers() {
    if (!workers_) workers_ = std::make_unique<BandWorkers>();
    return *workers_;
}

int BandPainting::usableBands(const QRect& clip) const { return std::min(bands_, clip.height() / MinBandRows); }

BandWorkers::Job BandPainting::bandJob(int bands, const PaintTarget& target,
                                       std::function<const PaintList*(size_t)> partAt,
                                       std::function<void(size_t)> painted) const {
    QImage& image = target.image;
    uchar* bits = image.bits(); // paint into a picture of our own, never one shared with the backing image
    const int width = image.width(), height = image.height();
    const qsizetype stride = image.bytesPerLine();
    const QImage::Format format = image.format();
    const FontSpec* fonts = target.fonts;
    const uint64_t generation = target.fontGeneration;
    const bool reuse = target.reuseLayouts;
    const QRect clip = target.clip;
    StampTable* stamps = &target.stamps;
    const uint64_t stampGeneration = stamps->generation();
    // The bands split the rows painting may touch, not the whole picture's.
    const int spanTop = clip.top(), spanBottom = clip.bottom() + 1;
    return [=, partAt = std::move(partAt), painted = std::move(painted)](int band, TextCache& texts) {
        const auto [top, below] = bandRows(band, bands, spanTop, spanBottom);
        const int bottom = std::max(below, top);
        // Every band paints through its own image over the one buffer, whole
        // sized so the rasteriser sees the same picture bounds as one pass.
        QImage view(bits, width, height, stride, format);
        view.setDotsPerMeterX(QtSurface::DotsPerMeter);
        view.setDotsPerMeterY(QtSurface::DotsPerMeter);
        QPainter p(&view);
        const QRect rows(clip.left(), top, clip.width(), bottom - top);
        p.setClipRect(rows);
        ListPainter painter(p, pixelsOf(bits, width, height, stride, format, rows), fonts, texts, *stamps, reuse, top,
                            bottom, true);
        for (size_t k = 0; const PaintList* list = partAt(k); ++k) {
            texts.follow(generation, list->fontCount, stampGeneration);
            const bool binned = list->binnedTop == spanTop && list->binnedBottom == spanBottom;
            painter.paint(*list, binned ? band : -1, bands);
            painted(k);
        }
    };
}

// Of the lists of the whole picture, only a surface's first (a new window's
// first open) goes to the bands while it is built: its bands make every font
// they draw in and every text's stamp for the first time, which painting
// alongside the building hides. Later ones are built first and then painted:
// the thread building alone, and the bands reading a finished list, spend a
// sixth less than building and painting at once, for a picture a few
// milliseconds later. A part being repainted (after an Undo or an edit) is
// still painted as it is built, since it is waited for at every edit: see
// mayStream.
bool BandPainting::handOver(PaintList& list, const PaintTarget& target) {
    if (!streaming_ && !startStream(target)) return false;
    hand(list, target.fontCount);
    return true;
}

bool BandPainting::startStream(const PaintTarget& target) {
    // The list goes on being built on the surface's thread meanwhile.
    const int bands = std::min(usableBands(target.clip), target.part ? MostStreamedBands : MostFirstStreamedBands);
    if (bands < 2) return false;
    ownTexts();
    workers();
    if (!stream_) stream_ = std::make_unique<PaintStream>();
    stream_->start(bands);
    streamJob_ = bandJob(
        bands, target, [stream = stream_.get()](size_t k) { return stream->part(k); },
        [stream = stream_.get()](size_t k) { stream->painted(k); });
    streamBands_ = bands;
    streamRows_ = {target.clip.top(), target.clip.bottom() + 1};
    workers_->start(bands, bands, streamJob_);
    streaming_ = true;
    if (!target.part) streamedWhole_ = true;
    return true;
}

void BandPainting::hand(PaintList& list, size_t fontCount) {
    // A part kept from the last list, else one the bands have painted
    // already, else a fresh one. A part just painted lies in another core's
    // cache: the parts of the last list are taken first, so only a surface
    // with too few of them (a new one) builds in parts just painted.
    std::unique_ptr<PaintList> part;
    if (!spareParts_.empty()) {
        part = std::move(spareParts_.back());
        spareParts_.pop_back();
    } else {
        part = stream_->reuse();
    }
    if (!part) {
        // A fresh surface has no parts to reuse: the next part gets its
        // room at once rather than growing into it item by item.
        part = std::make_unique<PaintList>();
        part->ops.reserve(HandOverWeight / 2);
        part->lines.reserve(HandOverWeight);
    }
    std::swap(*part, list);
    part->fontCount = fontCount;
    part->bin(streamBands_, streamRows_.first, streamRows_.second);
    stream_->hand(std::move(part));
}

void BandPainting::endStream(bool abandon, PaintList& rest, size_t fontCount) {
    if (!streaming_) return;
    if (!abandon && !rest.empty()) hand(rest, fontCount);
    stream_->end(abandon);
    workers_->finish(*texts_);
    stream_->reset(spareParts_);
    streamJob_ = nullptr;
    streaming_ = false;
}

void BandPainting::paint(PaintList& list, const PaintTarget& target) {
    const QRect& clip = target.clip;
    const int bands = list.weight() < BandedWeight ? 1
                      : target.part                ? usableBands(clip)
                                                   : std::min(usableBands(clip), MostWholeBands);
    TextCache& texts = ownTexts();
    texts.follow(target.fontGeneration, target.fontCount, target.stamps.generation());
    if (bands <= 1) {
        QImage& image = target.image;
        QPainter p(&image);
        // The painter has the picture to itself now: its pixels stay put.
        if (target.part) p.setClipRect(clip);
        const auto pixels =
            pixelsOf(image.bits(), image.width(), image.height(), image.bytesPerLine(), image.format(), clip);
        ListPainter(p, pixels, target.fonts, texts, target.stamps, target.reuseLayouts, clip.top(), clip.bottom() + 1,
                    target.part)
            .paint(list);
        return;
    }
    list.fontCount = target.fontCount;
    list.bin(bands, clip.top(), clip.bottom() + 1);
    const BandWorkers::Job paintBand = bandJob(
        bands, target, [&list](size_t k) { return k == 0 ? &list : nullptr; }, [](size_t) {});
    workers().run(bands, bands, paintBand, texts);
}

void BandPainting::start(const BandWorkers::Job& job) { workers().start(bands_ - 1, bands_, job); }

void BandPainting::finish() { workers().finish(ownTexts()); }

} // namespace pel
