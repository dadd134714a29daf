// The paint list: what a repaint asks the surface to draw, kept in order
// until the picture is needed, and the painter that paints it in one pass or
// in one band of the picture's rows.
//
// Threads: the surface builds a list on the thread that owns it (the GUI
// thread). A list handed to the bands is never changed again until every band
// has painted it; each band reads it through its own ListPainter, which
// belongs to that band's thread alone.
#pragma once

#include "platform/surface.h"
#include "qt/cosmetic_pen.h"
#include "qt/list_memory.h"

#include <QImage>
#include <QLineF>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QString>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

class QPainter;

namespace pel {

class TextCache;
class StampTable;

// Each byte of c times a / 255, rounded as the raster engine rounds it.
inline uint32_t scaledBytes(uint32_t c, uint32_t a) {
    uint32_t rb = (c & 0xff00ff) * a;
    rb = ((rb + ((rb >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    uint32_t ag = ((c >> 8) & 0xff00ff) * a;
    ag = (ag + ((ag >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return ag | rb;
}

// A colour scaled by every coverage, as texts are blended in it.
struct Tint {
    explicit Tint(uint32_t c) : colour(c) {
        for (uint32_t a = 0; a < 256; ++a) scaled[a] = scaledBytes(c, a);
    }
    uint32_t colour;
    std::array<uint32_t, 256> scaled;
};

struct PenKey {
    int32_t colour;
    PenStyle style;
    int width;
    friend bool operator==(const PenKey&, const PenKey&) = default;
};
// A font as texts ask for it, with what banding needs to know of it.
struct FontSpec {
    QString family;
    double size;
    bool underline;
    double ascent; // pixels from the cell's top to the baseline
    double reachX; // no glyph run reaches farther per character
    double margin; // room for descenders, underline and overhangs
    // The size asked for over `size`, 1 but for a size beyond the largest a
    // font is built at: the font is built at `size` and its texts drawn
    // scaled up by this. The three measures above are of the scaled text.
    double scale = 1;
};
enum class OpKind : uint8_t { Lines, Points, Ellipse, Arc, Text };
struct Op {
    OpKind kind;
    PenKey pen;
    uint32_t first = 0, count = 0; // into the lines, points, shapes or texts
    double top = 0, bottom = 0;    // the rows a shape or text can touch
};
struct Shape {
    QRectF box;
    double startDegrees, sweepDegrees;
};
struct TextItem {
    QString text;
    double x, y, angle;
    int font;
};
struct PaintList {
    ListArray<Op> ops;
    ListArray<QLineF> lines;
    ListArray<QPoint> points;
    ListArray<Shape> shapes;
    ListArray<TextItem> texts;
    size_t fontCount = 0; // the fonts known when the list was handed to the bands
    // The ops that can touch each band of rows [binnedTop, binnedBottom)
    // split in `binnedBands` bands: those of band k are binned[binEnds[k - 1] ..
    // binEnds[k]), in order. Sorted out once, as the list is handed over,
    // so that no band walks what cannot reach it.
    int binnedBands = 0, binnedTop = 0, binnedBottom = 0;
    std::vector<uint32_t> binEnds, binned;
    static constexpr int MaxBinnedBands = 64;
    // Room kept for binning: the band of each row, the bands of each op.
    std::vector<uint16_t> bandOfRow;
    std::vector<std::pair<uint16_t, uint16_t>> reaches;
    // A text weighs as much as this many lines.
    static constexpr size_t TextWeight = 8;
    size_t weight() const { return lines.size() + points.size() + shapes.size() + TextWeight * texts.size(); }
    bool empty() const { return ops.empty(); }
    void clear();
    void bin(int bands, int top, int bottom);
};

// The rows of band `band` of `bands` over the rows [top, bottom): the whole
// picture's, or those of the part being repainted, so that a part has every
// band at work however small it is beside the picture.
inline std::pair<int, int> bandRows(int band, int bands, int top, int bottom) {
    const int rows = bottom - top;
    return {top + rows * band / bands, top + rows * (band + 1) / bands};
}

inline constexpr double Unbounded = std::numeric_limits<double>::infinity();

// The rows a line's pixels can touch: within a row of its ends' rows, and
// the pen's width, one pixel wherever the program draws.
inline std::pair<double, double> lineRows(const QLineF& l, int penWidth) {
    const double reach = 2 + penWidth;
    return {std::min(l.y1(), l.y2()) - reach, std::max(l.y1(), l.y2()) + reach};
}

inline std::pair<double, double> pointRows(const QPoint& q) { return {q.y() - 1, q.y() + 1}; }

// A run of lines or points can touch the rows any of them can.
inline void widenRows(Op& op, std::pair<double, double> rows) {
    op.top = std::min(op.top, rows.first);
    op.bottom = std::max(op.bottom, rows.second);
}

// The pixels of a picture a painter paints, for the lines, points and
// curves drawn without it: those of `clip` (columns and rows); none where its
// format or size is not one they are drawn in.
std::optional<CosmeticPen::Target> pixelsOf(uchar* bits, int width, int height, qsizetype bytesPerLine,
                                            QImage::Format format, const QRect& clip);

// Paints paint lists in order, in one pass or for the rows [top, bottom) of
// a band; what cannot touch the band is passed over. The pen and font set
// carry over from one list to the next. One-pixel lines, points, circles and
// arcs go straight into `pixels` where given, the same pixels the painter
// would set.
class ListPainter {
public:
    ListPainter(QPainter& p, std::optional<CosmeticPen::Target> pixels, const FontSpec* fontDescs, TextCache& texts,
                StampTable& stamps, bool reuseLayouts, int top, int bottom, bool banded)
        : p_(p), pixels_(pixels), specs_(fontDescs), texts_(texts), stamps_(stamps), reuseLayouts_(reuseLayouts),
          top_(top), bottom_(bottom), banded_(banded) {}

    // All of the list, or in a band of a binned list what can touch it.
    void paint(const PaintList& list, int band = -1, int bands = 0);

private:
    bool touches(double lo, double hi) const { return !banded_ || (hi >= top_ && lo < bottom_); }

    void usePen(const PenKey& pen, bool solid);
    // The painter takes the pen only when it draws with it.
    void applyPen();

    void lines(const Op& op);
    void points(const Op& op);
    // A run of lines or points with one pen: in one pass all of them, in a
    // band those whose rows can reach it, sorted out only when the run
    // reaches beyond the band.
    template <typename Item, typename Rows>
    void batch(const Op& op, const ListArray<Item>& all, std::vector<Item>& scratch, bool solid, Rows rows);
    void draw(const QLineF* lines, int count);
    void draw(const QPoint* points, int count);
    void shape(const Op& op);
    bool ownCircle(const CosmeticPen& own, const QRectF& box);
    void text(const Op& op);

    QPainter& p_;
    std::optional<CosmeticPen::Target> pixels_;
    const PaintList* list_ = nullptr;
    const FontSpec* specs_;
    TextCache& texts_;
    StampTable& stamps_;
    bool reuseLayouts_;
    int top_, bottom_;
    bool banded_;
    std::optional<PenKey> pen_;
    bool penSolid_ = false;
    // The pen as drawn: the style that applies, with colour and width.
    using PenUse = PenKey;
    struct PenHash {
        size_t operator()(const PenUse& p) const {
            return std::hash<uint64_t>{}((static_cast<uint64_t>(static_cast<uint32_t>(p.colour)) << 32) ^
                                         (static_cast<uint64_t>(p.style) << 24) ^ static_cast<uint32_t>(p.width));
        }
    };
    static constexpr size_t MaxPens = 4096;
    struct PenMade {
        QPen pen;
        std::optional<CosmeticPen> own; // where what it draws is drawn without the painter
    };
    std::unordered_map<PenUse, PenMade, PenHash> pens_;
    const PenMade* current_ = nullptr;
    const PenMade* applied_ = nullptr; // the painter's pen

    int font_ = -1;
    // The colours texts are blended in; a drawing uses few.
    const Tint& tint(uint32_t colour);
    static constexpr size_t MaxTints = 64;
    std::vector<Tint> tints_;
    std::vector<QLineF> scratchLines_;
    std::vector<QPoint> scratchPoints_;
};

} // namespace pel
