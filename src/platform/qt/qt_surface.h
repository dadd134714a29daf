// The drawing surface on a QImage: the persistent picture of the drawing area
// and its backing image, painted with QPainter in the user scale.
//
// A repaint hands the surface tens of thousands of short segments. One
// QPainter stays open on the picture between calls, and consecutive lines (or
// points) with the same pen are gathered and drawn together; anything that
// needs the picture itself (reading it, the backing copy, clearing, a resize)
// first draws what is gathered and closes the painter.
#pragma once

#include "platform/surface.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLineF>
#include <QPoint>

#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace pel {

class QtSurface : public Surface {
public:
    QtSurface(int pixelWidth = 609, int pixelHeight = 617);
    ~QtSurface() override;
    QtSurface(const QtSurface&) = delete;
    QtSurface& operator=(const QtSurface&) = delete;

    // Resizing keeps the view's top-left corner and its units per pixel, and
    // the picture's top-left part.
    void resizePixels(int w, int h);
    // The picture with everything drawn so far.
    const QImage& image() const;
    const QImage& backing() const { return backing_; }

    int pixelWidth() const override { return image_.width(); }
    int pixelHeight() const override { return image_.height(); }
    ScaleRect scale() const override { return scale_; }
    // A width or height that is not a positive finite number is refused and
    // the old one stays.
    void setScale(const ScaleRect& r) override;
    void setScaleModePixels() override;
    int32_t foreColor() const override { return foreColor_; }
    void setForeColor(int32_t c) override { foreColor_ = c; }
    PenStyle drawStyle() const override { return drawStyle_; }
    void setDrawStyle(PenStyle s) override { drawStyle_ = s; }
    int drawWidth() const override { return drawWidth_; }
    void setDrawWidth(int w) override { drawWidth_ = w < 1 ? 1 : w; }
    int32_t backColor() const override { return 0; }
    void line(float x1, float y1, float x2, float y2) override;
    void circle(float cx, float cy, float r) override;
    void arc(float cx, float cy, float r, double startAngle, double endAngle) override;
    void pset(float x, float y) override;
    void cls() override;
    std::string fontName() const override { return requestedFontName_; }
    void setFontName(const std::string& name) override;
    double fontSize() const override { return font_.pointSizeF(); }
    // Sizes are points; they are refused (the old size stays) unless
    // positive, finite and at most MaxFontSize.
    void setFontSize(double size) override;
    bool fontUnderline() const override { return font_.underline(); }
    void setFontUnderline(bool on) override;
    float textWidth(const std::string& text) const override;
    bool drawRotatedText(const std::string& text, float x, float y, double angleDegrees, int32_t colour) override;
    void copyToBacking() override;
    void restoreFromBacking() override;

    static QColor toQColor(int32_t colour);
    // Far beyond any readable text; it keeps a deep zoom from asking the
    // rasteriser for glyphs many screens tall.
    static constexpr double MaxFontSize = 10000;
    // Every picture counts 96 pixels to the inch, so a size in points turns
    // into the same pixels on every machine.
    static constexpr int DotsPerMeter = 3780;

private:
    struct PenKey {
        int32_t colour;
        PenStyle style;
        int width;
        friend bool operator==(const PenKey&, const PenKey&) = default;
    };
    enum class Batch { None, Lines, Points };

    void updateMapping();
    QPointF toPixels(float x, float y) const { return {(x - left_) * sx_, (y - top_) * sy_}; }
    PenKey currentPen() const { return {foreColor_, drawStyle_, drawWidth_}; }
    QPainter& painter() const;
    void usePen(const PenKey& pen, bool solid) const;
    void gather(Batch kind) const;
    void flush() const;
    void endPainting() const;
    const QFontMetricsF& metrics() const;
    static QImage blankImage(int w, int h);

    mutable QImage image_;
    QImage backing_;
    ScaleRect scale_;
    double left_ = 0, top_ = 0, sx_ = 1, sy_ = 1; // pixels per drawing unit
    int32_t foreColor_ = 0;
    PenStyle drawStyle_ = PenStyle::Solid;
    int drawWidth_ = 1;
    QFont font_;
    std::string requestedFontName_;

    mutable std::unique_ptr<QPainter> painter_;
    mutable std::optional<PenKey> painterPen_;
    mutable bool painterPenSolid_ = false;
    mutable bool painterFontStale_ = true;
    mutable Batch batch_ = Batch::None;
    mutable PenKey batchPen_{};
    mutable std::vector<QLineF> lines_;
    mutable std::vector<QPoint> points_;
    mutable std::optional<QFontMetricsF> metrics_;
    // Metrics of the faces and sizes measured lately: texts of a few sizes
    // measured in turn do not build them anew each time.
    struct CachedMetrics {
        QString family;
        double size;
        bool underline;
        QFontMetricsF metrics;
    };
    mutable std::vector<CachedMetrics> metricsCache_;
    QImage metricsDevice_; // a 96-dpi device for measuring without a painter
};

} // namespace pel
