// The drawing surface on a QImage: the persistent picture of the drawing area
// and its backing image, painted with QPainter in the user scale.
#pragma once

#include "platform/surface.h"

#include <QFont>
#include <QImage>

namespace pel {

class QtSurface : public Surface {
public:
    QtSurface(int pixelWidth = 609, int pixelHeight = 617);

    // Resizing keeps the view's top-left corner and its units per pixel, and
    // the picture's top-left part.
    void resizePixels(int w, int h);
    const QImage& image() const { return image_; }
    const QImage& backing() const { return backing_; }

    int pixelWidth() const override { return image_.width(); }
    int pixelHeight() const override { return image_.height(); }
    ScaleRect scale() const override { return scale_; }
    void setScale(const ScaleRect& r) override { scale_ = r; }
    void setScaleModePixels() override;
    int32_t foreColor() const override { return foreColor_; }
    void setForeColor(int32_t c) override { foreColor_ = c; }
    PenStyle drawStyle() const override { return drawStyle_; }
    void setDrawStyle(PenStyle s) override { drawStyle_ = s; }
    int drawWidth() const override { return drawWidth_; }
    void setDrawWidth(int w) override { drawWidth_ = w; }
    int32_t backColor() const override { return 0; }
    void line(float x1, float y1, float x2, float y2) override;
    void circle(float cx, float cy, float r) override;
    void arc(float cx, float cy, float r, double startAngle, double endAngle) override;
    void pset(float x, float y) override;
    void cls() override;
    std::string fontName() const override;
    void setFontName(const std::string& name) override;
    double fontSize() const override { return font_.pointSizeF(); }
    void setFontSize(double size) override;
    bool fontUnderline() const override { return font_.underline(); }
    void setFontUnderline(bool on) override { font_.setUnderline(on); }
    float textWidth(const std::string& text) const override;
    bool drawRotatedText(const std::string& text, float x, float y, double angleDegrees, int32_t colour) override;
    void copyToBacking() override { backing_ = image_; }
    void restoreFromBacking() override;

    static QColor toQColor(int32_t colour);

private:
    QPointF toPixels(float x, float y) const;
    double unitsToPixelsX(double d) const;
    double unitsToPixelsY(double d) const;
    QPen pen() const;

    QImage image_, backing_;
    ScaleRect scale_;
    int32_t foreColor_ = 0;
    PenStyle drawStyle_ = PenStyle::Solid;
    int drawWidth_ = 1;
    QFont font_;
    std::string requestedFontName_;
};

} // namespace pel
