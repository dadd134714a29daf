// Text layout: the pieces of a line measured in the drawing area's font, and how
// justification moves a line's start from the point given.
#include "text/text_layout.h"

#include "display/primitives.h"
#include "model/angles.h"
#include "model/kinds/dimension_text.h"
#include "model/kinds/text.h"
#include "model/state.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace pel {

namespace {

// Lines of up to this many bytes are measured and drawn whole, as the texts
// of a drawing are; longer ones in pieces of about this many.
constexpr size_t PieceBytes = 256;

// The end of the piece that starts at `from`, never inside the bytes of one
// character.
size_t pieceEnd(const std::string& text, size_t from) {
    size_t end = std::min(text.size(), from + PieceBytes);
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    return end;
}

// What a width measured on the drawing area depends on.
std::string measuringFont(const Surface& pic) {
    const ScaleRect r = pic.scale();
    return std::to_string(reinterpret_cast<uintptr_t>(&pic)) + '|' + pic.fontName() + '|' +
           std::to_string(pic.fontSize()) + (pic.fontUnderline() ? "|u|" : "||") + std::to_string(r.width) + '|' +
           std::to_string(pic.pixelWidth());
}

// The pieces of a long line with their widths: those kept from the line
// measured last where they are the same, the others measured.
const TextLinePieces& measuredPieces(AppState& s, const std::string& text) {
    TextLinePieces& kept = s.textLinePieces;
    const Surface& pic = *s.platform.pic1;
    if (std::string font = measuringFont(pic); kept.font != font) {
        kept = TextLinePieces{std::move(font), {}, {}};
    }
    size_t n = 0;
    for (size_t from = 0; from < text.size(); ++n) {
        const size_t end = pieceEnd(text, from);
        const std::string_view piece(text.data() + from, end - from);
        if (n == kept.pieces.size()) {
            kept.pieces.emplace_back(piece);
            kept.widths.push_back(pic.textWidth(kept.pieces.back()));
        } else if (kept.pieces[n] != piece) {
            kept.pieces[n].assign(piece);
            kept.widths[n] = pic.textWidth(kept.pieces[n]);
        }
        from = end;
    }
    kept.pieces.resize(n);
    kept.widths.resize(n);
    return kept;
}

} // namespace

float lineWidth(AppState& s, const std::string& text) {
    if (text.size() <= PieceBytes) return s.platform.pic1->textWidth(text);
    double width = 0;
    for (float w : measuredPieces(s, text).widths) width += w;
    return static_cast<float>(width);
}

void drawLineOfText(AppState& s, const std::string& text, float x, float y, double angleDegrees, int32_t colour) {
    int32_t tenths = 0;
    if (text.size() <= PieceBytes || !rotatedFontEscapement(angleDegrees, tenths)) {
        drawRotatedText(s, text, x, y, angleDegrees, colour);
        return;
    }
    const Surface& pic = *s.platform.pic1;
    const TextLinePieces& laid = measuredPieces(s, text);
    const double turn = tenths / 10.0 * RadiansPerDegree;
    const double dx = std::cos(turn), dy = -std::sin(turn);
    // The glyphs of a piece stay within a few cell heights of its baseline.
    const double reach = 4 * std::abs(pic.fontSize()) + 8;
    const ScaleRect view = pic.scale();
    const double left = std::min<double>(view.left, view.left + view.width) - reach;
    const double right = std::max<double>(view.left, view.left + view.width) + reach;
    const double top = std::min<double>(view.top, view.top + view.height) - reach;
    const double bottom = std::max<double>(view.top, view.top + view.height) + reach;
    // The pieces that can show lie in one run along the line.
    size_t first = laid.pieces.size(), last = 0, firstByte = 0, endByte = 0, byte = 0;
    double along = 0, firstAlong = 0;
    for (size_t i = 0; i < laid.pieces.size(); ++i) {
        const double from = along, to = along + laid.widths[i];
        const double x1 = x + from * dx, y1 = y + from * dy, x2 = x + to * dx, y2 = y + to * dy;
        if (std::max(x1, x2) >= left && std::min(x1, x2) <= right && std::max(y1, y2) >= top &&
            std::min(y1, y2) <= bottom) {
            if (first == laid.pieces.size()) {
                first = i;
                firstByte = byte;
                firstAlong = from;
            }
            last = i;
            endByte = byte + laid.pieces[i].size();
        }
        along = to;
        byte += laid.pieces[i].size();
    }
    if (first == laid.pieces.size()) return;
    if (first == 0 && last + 1 == laid.pieces.size()) {
        drawRotatedText(s, text, x, y, angleDegrees, colour);
        return;
    }
    drawRotatedText(s, text.substr(firstByte, endByte - firstByte), static_cast<float>(x + firstAlong * dx),
                    static_cast<float>(y + firstAlong * dy), angleDegrees, colour);
}

void textOriginFromInsertion(float px, float py, float width, double justification, double rotation, float& ox,
                             float& oy) {
    if (justification == 0) {
        ox = px;
        oy = py;
        return;
    }
    const double w = justification == 2 ? width / 2.0 : width;
    // The four axis angles are taken exactly, without trigonometry.
    if (rotation == 0) {
        ox = static_cast<float>(px - w);
        oy = py;
    } else if (rotation == 90) {
        ox = px;
        oy = static_cast<float>(py + w);
    } else if (rotation == 180) {
        ox = static_cast<float>(px + w);
        oy = py;
    } else if (rotation == 270) {
        ox = px;
        oy = static_cast<float>(py - w);
    } else {
        const double a = rotation * RadiansPerDegree;
        ox = static_cast<float>(px - w * std::cos(a));
        oy = static_cast<float>(py + w * std::sin(a));
    }
}

PointF pendingTextOrigin(AppState& s) {
    PointF origin;
    textOriginFromInsertion(s.cmd.anchorX, s.cmd.anchorY, lineWidth(s, s.ui.text1), s.settings.textJustification,
                            s.settings.textRotation, origin.x, origin.y);
    return origin;
}

PointF textOriginOfPicked(AppState& s) {
    const DrawingObject& o = s.objects[s.cmd.pickedIndex];
    if (o.kind >= Kind::OrthoDimension) return DimensionTextFields{o}.point();
    const TextFields t{o};
    PointF origin;
    textOriginFromInsertion(s.cmd.anchorX, s.cmd.anchorY, lineWidth(s, s.ui.text1), t.justification(), t.angle(),
                            origin.x, origin.y);
    return origin;
}

} // namespace pel
