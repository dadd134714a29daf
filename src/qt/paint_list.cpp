// The paint list: what a repaint asks the surface to draw, kept in order, and the
// painter that paints it in one pass or one band.
#include "qt/paint_list.h"

#include "qt/qt_surface.h"
#include "qt/text_cache.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace pel {

namespace {

Qt::PenStyle qtStyle(PenStyle s) {
    switch (s) {
    case PenStyle::Solid: return Qt::SolidLine;
    case PenStyle::Dash: return Qt::DashLine;
    case PenStyle::Dot: return Qt::DotLine;
    case PenStyle::DashDot: return Qt::DashDotLine;
    case PenStyle::DashDotDot: return Qt::DashDotDotLine;
    }
    return Qt::SolidLine;
}

} // namespace

void PaintList::clear() {
    ops.clear();
    lines.clear();
    points.clear();
    shapes.clear();
    texts.clear();
    binnedBands = 0;
}

void PaintList::bin(int bands, int top, int bottom) {
    binnedBands = bands;
    binnedTop = top;
    binnedBottom = bottom;
    binEnds.assign(static_cast<size_t>(bands), 0);
    // The band holding each row, the nearest for a row beyond the bands' rows.
    const int rows = bottom - top;
    bandOfRow.resize(static_cast<size_t>(std::max(rows, 0)));
    for (int k = 0; k < bands; ++k) {
        const auto [first, end] = bandRows(k, bands, top, bottom);
        std::fill(bandOfRow.begin() + (first - top), bandOfRow.begin() + (end - top), static_cast<uint16_t>(k));
    }
    auto bandOf = [&](double y) -> int {
        if (!(y >= top)) return 0;
        if (y >= bottom) return bands - 1;
        return bandOfRow[static_cast<size_t>(static_cast<int>(y) - top)];
    };
    // The bands an op's rows can reach; a band's painter still passes over
    // what does not touch it.
    reaches.clear();
    reaches.reserve(ops.size());
    for (const Op& op : ops) {
        const std::pair<uint16_t, uint16_t> r(bandOf(op.top), bandOf(op.bottom));
        reaches.push_back(r);
        for (int k = r.first; k <= r.second; ++k) ++binEnds[static_cast<size_t>(k)];
    }
    uint32_t sum = 0;
    for (uint32_t& end : binEnds) end = sum += end;
    binned.resize(sum);
    std::array<uint32_t, MaxBinnedBands> next{};
    for (int k = 1; k < bands; ++k) next[static_cast<size_t>(k)] = binEnds[static_cast<size_t>(k - 1)];
    for (uint32_t i = 0; i < ops.size(); ++i)
        for (int k = reaches[i].first; k <= reaches[i].second; ++k) binned[next[static_cast<size_t>(k)]++] = i;
}

std::optional<CosmeticPen::Target> pixelsOf(uchar* bits, int width, int height, qsizetype bytesPerLine,
                                            QImage::Format format, const QRect& clip) {
    // Beyond this the rasteriser's fixed point would overflow.
    constexpr int MaxSide = 16384;
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) || width > MaxSide ||
        height > MaxSide || bytesPerLine % 4 != 0)
        return std::nullopt;
    return CosmeticPen::Target{reinterpret_cast<uint32_t*>(bits),
                               bytesPerLine / 4,
                               width,
                               height,
                               clip.top(),
                               clip.bottom() + 1,
                               clip.left(),
                               clip.right() + 1};
}

namespace {

// The first of what an op draws.
void prefetchItems(const PaintList& list, const Op& op) {
    switch (op.kind) {
    case OpKind::Lines: __builtin_prefetch(list.lines.data() + op.first); break;
    case OpKind::Points: __builtin_prefetch(list.points.data() + op.first); break;
    case OpKind::Ellipse:
    case OpKind::Arc: __builtin_prefetch(list.shapes.data() + op.first); break;
    case OpKind::Text: __builtin_prefetch(list.texts.data() + op.first); break;
    }
}

} // namespace

void ListPainter::paint(const PaintList& list, int band, int bands) {
    list_ = &list;
    auto one = [this](const Op& op) {
        switch (op.kind) {
        case OpKind::Lines: lines(op); break;
        case OpKind::Points: points(op); break;
        case OpKind::Ellipse:
        case OpKind::Arc: shape(op); break;
        case OpKind::Text: text(op); break;
        }
    };
    if (band >= 0 && list.binnedBands == bands && bands > 0) {
        const size_t k = static_cast<size_t>(band);
        const uint32_t first = k == 0 ? 0 : list.binEnds[k - 1], end = list.binEnds[k];
        // The list was built on another core: its ops and what they draw are
        // asked for a little ahead, so the band seldom waits for them.
        constexpr uint32_t Ahead = 8;
        for (uint32_t i = first; i < end; ++i) {
            if (i + 4 * Ahead < end) __builtin_prefetch(&list.ops[list.binned[i + 4 * Ahead]]);
            if (i + 2 * Ahead < end) prefetchItems(list, list.ops[list.binned[i + 2 * Ahead]]);
            if (i + Ahead < end) {
                // A text's characters, too, lie where another core wrote them.
                const Op& op = list.ops[list.binned[i + Ahead]];
                if (op.kind == OpKind::Text) __builtin_prefetch(list.texts[op.first].text.constData());
            }
            one(list.ops[list.binned[i]]);
        }
        return;
    }
    for (const Op& op : list.ops) one(op);
}

void ListPainter::usePen(const PenKey& pen, bool solid) {
    if (pen_ && *pen_ == pen && penSolid_ == solid) return;
    // A drawing uses few pens over and over: each is made once.
    const PenUse use{pen.colour, solid ? PenStyle::Solid : pen.style, pen.width};
    auto it = pens_.find(use);
    if (it == pens_.end()) {
        if (pens_.size() >= MaxPens) {
            pens_.clear();
            applied_ = nullptr;
        }
        QPen q(QtSurface::toQColor(pen.colour));
        q.setWidth(pen.width);
        q.setCosmetic(true);
        q.setStyle(qtStyle(use.style));
        std::optional<CosmeticPen> own;
        if (CosmeticPen::suits(q)) own.emplace(q);
        it = pens_.emplace(use, PenMade{q, std::move(own)}).first;
    }
    current_ = &it->second;
    pen_ = pen;
    penSolid_ = solid;
}

// The painter takes the pen only when it draws with it.
void ListPainter::applyPen() {
    if (applied_ == current_) return;
    p_.setPen(current_->pen);
    applied_ = current_;
}

void ListPainter::lines(const Op& op) {
    batch(op, list_->lines, scratchLines_, false, [&op](const QLineF& l) { return lineRows(l, op.pen.width); });
}

void ListPainter::points(const Op& op) { batch(op, list_->points, scratchPoints_, true, pointRows); }

// A run of lines or points with one pen: in one pass all of them, in a
// band those whose rows can reach it, sorted out only when the run
// reaches beyond the band.
template <typename Item, typename Rows>
void ListPainter::batch(const Op& op, const ListArray<Item>& all, std::vector<Item>& scratch, bool solid, Rows rows) {
    const Item* items = all.data() + op.first;
    size_t count = op.count;
    if (banded_ && !touches(op.top, op.bottom)) return;
    if (banded_ && !(op.top >= top_ && op.bottom < bottom_)) {
        scratch.clear();
        for (const Item* it = items; it != items + count; ++it) {
            const auto [lo, hi] = rows(*it);
            if (touches(lo, hi)) scratch.push_back(*it);
        }
        if (scratch.empty()) return;
        items = scratch.data();
        count = scratch.size();
    }
    usePen(op.pen, solid);
    draw(items, static_cast<int>(count));
}

void ListPainter::draw(const QLineF* lines, int count) {
    if (pixels_ && current_->own) return current_->own->lines(*pixels_, lines, count);
    applyPen();
    p_.drawLines(lines, count);
}

void ListPainter::draw(const QPoint* points, int count) {
    if (pixels_ && current_->own) return current_->own->points(*pixels_, points, count);
    applyPen();
    p_.drawPoints(points, count);
}

void ListPainter::shape(const Op& op) {
    if (!touches(op.top, op.bottom)) return;
    usePen(op.pen, false);
    const Shape& s = list_->shapes[op.first];
    const CosmeticPen* own = pixels_ && current_->own ? &*current_->own : nullptr;
    if (op.kind == OpKind::Ellipse) {
        if (own && ownCircle(*own, s.box)) return;
        applyPen();
        p_.drawEllipse(s.box);
        return;
    }
    if (own && own->arc(*pixels_, s.box, s.startDegrees, s.sweepDegrees)) return;
    QPainterPath path;
    path.arcMoveTo(s.box, s.startDegrees);
    path.arcTo(s.box, s.startDegrees, s.sweepDegrees);
    if (own && own->path(*pixels_, path)) return;
    applyPen();
    p_.drawPath(path);
}

// A circle is the path of its four curves, as the raster engine strokes
// it, except where the engine takes a route of its own: a solid pen on a
// box on whole pixels. Below a pixel, the engine's rounding of nearly
// equal points decides; it is left to the painter.
bool ListPainter::ownCircle(const CosmeticPen& own, const QRectF& box) {
    auto whole = [](double v) { return std::fabs(v - std::nearbyint(v)) <= 1e-6 * std::max(1.0, std::fabs(v)); };
    if (box.width() < 1 || box.height() < 1) return false;
    if (current_->pen.style() == Qt::SolidLine && whole(box.x()) && whole(box.y()) && whole(box.width()) &&
        whole(box.height()))
        return false;
    if (own.ellipse(*pixels_, box)) return true;
    QPainterPath path;
    path.addEllipse(box);
    return own.path(*pixels_, path);
}

const Tint& ListPainter::tint(uint32_t colour) {
    for (const Tint& t : tints_)
        if (t.colour == colour) return t;
    if (tints_.size() >= MaxTints) tints_.clear();
    return tints_.emplace_back(colour);
}

void ListPainter::text(const Op& op) {
    if (!touches(op.top, op.bottom)) return;
    const TextItem& t = list_->texts[op.first];
    const FontSpec& fontDesc = specs_[static_cast<size_t>(t.font)];
    if (fontDesc.scale != 1) {
        // Beyond the largest font: the outlines of the font built at its
        // largest, scaled up about the reference point, filled within the
        // painter's clip.
        usePen(op.pen, true);
        applyPen();
        QTransform m = QTransform::fromTranslate(t.x, t.y);
        if (t.angle != 0) m.rotate(-t.angle);
        m.scale(fontDesc.scale, fontDesc.scale);
        p_.setTransform(m);
        if (t.font != font_) {
            p_.setFont(texts_.font(t.font, fontDesc));
            font_ = t.font;
        }
        p_.drawText(QPointF(0, fontDesc.ascent / fontDesc.scale), t.text);
        p_.resetTransform();
        return;
    }
    // The string's reference point is the top-left corner of its first
    // character cell: the baseline lies one ascent below it.
    const double ascent = fontDesc.ascent;
    const int x = static_cast<int>(t.x), y = static_cast<int>(t.y);
    if (!fontDesc.underline && reuseLayouts_ && pixels_) {
        // Stamped by any thread: blended without being laid out here. A band
        // stamps a text the first time it meets it, so that every band draws
        // it alike whichever met it first.
        const Stamp* stamp = texts_.stamp(stamps_, t.font, fontDesc, t.text, t.angle, banded_);
        if (stamp && stamp->fits(x, y)) {
            if (touches(y + stamp->top, y + stamp->bottom - 1))
                stamp->paint(*pixels_, x, y, tint(QtSurface::toQColor(op.pen.colour).rgb()));
            return;
        }
    }
    const QTransform turn = t.angle == 0 ? QTransform() : QTransform::fromTranslate(t.x, t.y).rotate(-t.angle);
    const QPointF at = t.angle == 0 ? QPointF(t.x, t.y) : QPointF(0, 0);
    TextCache::Layout* laid = nullptr;
    if (!fontDesc.underline && reuseLayouts_) {
        laid = &texts_.layout(t.font, fontDesc, t.text);
        if (banded_) {
            // The text's cell is a rough bound; a band its glyphs cannot
            // reach, by their own boxes and a margin for smoothing and
            // rounding, passes it over.
            const QRectF ink = laid->ink.translated(at + QPointF(0, ascent - laid->ascent)).adjusted(-4, -4, 4, 4);
            const QRectF reach = t.angle == 0 ? ink : turn.mapRect(ink);
            if (!touches(reach.top(), reach.bottom())) return;
        }
    }
    usePen(op.pen, true);
    applyPen();
    if (t.angle != 0) p_.setTransform(turn);
    if (!laid) {
        // Glyph runs measure their underline otherwise than drawn text
        // does; underlined texts are few.
        if (t.font != font_) {
            p_.setFont(texts_.font(t.font, fontDesc));
            font_ = t.font;
        }
        p_.drawText(at + QPointF(0, ascent), t.text);
    } else {
        for (const QGlyphRun& run : laid->runs) p_.drawGlyphRun(at + QPointF(0, ascent - laid->ascent), run);
    }
    if (t.angle != 0) p_.resetTransform();
}

} // namespace pel
