/*
 * Builds fonts and shapes each string once per font id, so a repeated text reuses its glyph runs.
 * The per-font tables must already have been sized by follow, since ids index them unchecked. On a
 * miss, layout takes the font from font() and shapes against a one-pixel image carrying the
 * surface's resolution.
 */
#include "platform/qt/text_cache.h"

#include "platform/qt/qt_surface.h"

#include <QTextLayout>

namespace pel {

QFont makeFont(const FontSpec& fontDesc) {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setFamily(fontDesc.family);
    f.setPointSizeF(fontDesc.size);
    if (fontDesc.underline) f.setUnderline(true);
    return f;
}

TextCache::TextCache() : device_(1, 1, QImage::Format_RGB32) {
    device_.setDotsPerMeterX(QtSurface::DotsPerMeter);
    device_.setDotsPerMeterY(QtSurface::DotsPerMeter);
}

const QFont& TextCache::font(int id, const FontSpec& fontDesc) {
    std::optional<QFont>& f = fonts_[static_cast<size_t>(id)];
    if (!f) f = makeFont(fontDesc);
    return *f;
}

const TextCache::Layout& TextCache::layout(int id, const FontSpec& fontDesc, const QString& text) {
    QHash<QString, Layout>& known = layouts_[static_cast<size_t>(id)];
    auto it = known.find(text);
    if (it != known.end()) return *it;
    // Drops the texts of every font at once but keeps the fonts, so a Layout reference from an
    // earlier call must not outlive this one.
    if (entries_ >= MaxEntries) {
        for (auto& h : layouts_) h.clear();
        entries_ = 0;
    }
    QTextLayout shaped(text, font(id, fontDesc), &device_);
    shaped.beginLayout();
    const QTextLine line = shaped.createLine();
    shaped.endLayout();
    ++entries_;
    Layout laid{shaped.glyphRuns(), line.isValid() ? line.ascent() : 0, {}};
    for (const QGlyphRun& run : laid.runs) laid.ink |= run.boundingRect();
    return *known.insert(text, laid);
}

} // namespace pel
