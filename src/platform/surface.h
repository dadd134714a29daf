// The drawing surface of a picture box: a persistent picture with a user scale
// in drawing units, a pen, and a hidden backing image that previews restore.
// The view code draws only through this interface; the Qt surface in src/qt
// paints a QImage, the tests record the calls.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pel {

// Pen styles as the line-style numbers of the drawing: 0 solid, 1 dash, 2 dot,
// 3 dash-dot, 4 dash-dot-dot.
enum class PenStyle : int16_t { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4 };

// A text about to be measured, in the face and size (points, as setFontSize
// takes them) it will be measured in, with the surface's present underline.
struct TextAhead {
    std::string_view fontName;
    double size = 0;
    std::string_view text;
};

struct ScaleRect {
    float left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const ScaleRect&, const ScaleRect&) = default;
};

// A box of pixels: columns [left, right) and rows [top, bottom).
struct PixelBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return left >= right || top >= bottom; }
    PixelBox united(const PixelBox& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
    }
    friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

class Surface {
public:
    virtual ~Surface() = default;

    // Size of the client area in pixels.
    virtual int pixelWidth() const = 0;
    virtual int pixelHeight() const = 0;

    // User scale (drawing units). ScaleMode pixels makes the scale the pixel
    // grid (0, 0, pixelWidth, pixelHeight) until setScale is called again.
    virtual ScaleRect scale() const = 0;
    virtual void setScale(const ScaleRect& r) = 0;
    virtual void setScaleModePixels() = 0;

    // Pen and colours; colours are red + 256*green + 65536*blue.
    virtual int32_t foreColor() const = 0;
    virtual void setForeColor(int32_t colour) = 0;
    virtual PenStyle drawStyle() const = 0;
    virtual void setDrawStyle(PenStyle style) = 0;
    virtual int drawWidth() const = 0;
    virtual void setDrawWidth(int pixels) = 0;
    virtual int32_t backColor() const = 0;

    // Drawing in the current scale with the current pen.
    virtual void line(float x1, float y1, float x2, float y2) = 0;
    virtual void circle(float cx, float cy, float r) = 0;
    // Arc counter-clockwise as seen from startAngle to endAngle (radians).
    virtual void arc(float cx, float cy, float r, double startAngle, double endAngle) = 0;
    virtual void pset(float x, float y) = 0;
    // Clears the persistent picture to the back colour.
    virtual void cls() = 0;

    // Font of the surface. The size is in points as the picture box counts
    // them; the text procedures set it to the wanted height in pixels.
    virtual std::string fontName() const = 0;
    virtual void setFontName(const std::string& name) = 0;
    virtual double fontSize() const = 0;
    virtual void setFontSize(double size) = 0;
    virtual bool fontUnderline() const = 0;
    virtual void setFontUnderline(bool on) = 0;
    // Width of a string in the current scale's units.
    virtual float textWidth(const std::string& text) const = 0;
    // The advance of the current font's widest character, in the current
    // scale's units: a string of characters the face holds is no wider than
    // their count times this, give or take kerning.
    virtual float widestCharacter() const = 0;
    // Texts that textWidth is about to be asked for, many at once: a surface
    // may measure them together (on several cores) and answer textWidth from
    // what it found while the face, size, underline and string match exactly.
    // The next call replaces them; an empty list forgets them.
    virtual void measureAhead(const std::vector<TextAhead>& texts) { (void)texts; }
    // The same for texts that come a few at a time while the caller reads
    // on (a file's): begin forgets those before, each measureAheadMore adds
    // some, which a surface may measure on other cores meanwhile, and once
    // endMeasuringAhead returns textWidth answers them as after measureAhead.
    virtual void beginMeasuringAhead() {}
    virtual void measureAheadMore(const std::vector<TextAhead>& texts) { (void)texts; }
    virtual void endMeasuringAhead() {}
    // Draws text turned by angle degrees counter-clockwise, the top-left corner
    // of its first character cell at pixel (x, y); returns false when the
    // angle cannot be represented (nothing drawn).
    virtual bool drawRotatedText(const std::string& text, float x, float y, double angleDegrees, int32_t colour) = 0;

    // The backing image: the clean picture that previews restore.
    virtual void copyToBacking() = 0;      // backing = persistent picture
    virtual void restoreFromBacking() = 0; // persistent picture = backing

    // Repainting part of the picture. A full repaint marks its picture just
    // before copying it to the backing image; a surface that can repaint
    // parts answers with a mark other than 0.
    virtual uint64_t markFullPicture() { return 0; }
    // For the latest mark, the box within which the backing image may have
    // come to differ from the marked picture since (drawn over, copied
    // back); none for an older mark or once the backing image was replaced.
    virtual std::optional<PixelBox> changedSince(uint64_t mark) const {
        (void)mark;
        return std::nullopt;
    }
    // From beginReach to endReach the drawing calls draw nothing; endReach
    // answers the box of the pixels they would have touched.
    virtual void beginReach() {}
    virtual PixelBox endReach() { return {0, 0, pixelWidth(), pixelHeight()}; }
    // The box of the pixels the drawing calls since the last call would touch,
    // whether drawn, reached or left out of a part being repainted: what one
    // row of a repaint can reach. A surface that cannot tell answers the
    // whole picture.
    virtual PixelBox reachedSinceLast() { return {0, 0, pixelWidth(), pixelHeight()}; }
    // The next repaint, up to its copyToBacking, renews only `box`: cls
    // starts from the backing image with the box cleared, and nothing is
    // drawn outside it.
    virtual void repaintOnly(const PixelBox& box) { (void)box; }
};

} // namespace pel
