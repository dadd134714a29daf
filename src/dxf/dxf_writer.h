// The DXF writer's shared pieces: the style and text rules every entity
// follows, and the writer that carries the file from the header to "EOF".
#pragma once

#include "dxf/dxf_lines.h"
#include "model/records.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace pel {
struct AppState;
}

namespace pel::dxf {

// The selection's extents in file units: left and right the smallest and
// largest x, top the largest and bottom the smallest y.
struct Extents {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// The colour number (the pen's own number, "2" for any other colour) and the
// line type of a row.
struct EntityStyle {
    char colour = '2';
    const char* lineType = "CONTINUOUS";
};
EntityStyle resolveEntityStyle(const DrawingObject& o);

// The file's point on the baseline of a text the program draws from its
// top-left corner: the anchor (file units, y still growing downward) moved by
// the height toward the text's foot, exactly along an axis within a degree of
// one. `angle` in radians.
struct Point {
    double x = 0, y = 0;
};
Point textBaselinePoint(Point anchor, double angle, double height);

// The chords of an arc: its sweep (one turn added to a negative one) in steps
// of 30 degrees, halves to even, never fewer than 4 nor more than 12.
int arcChordCount(double startAngle, double endAngle);
// The points of those chords about (cx, cy) in drawing units, count + 1 of
// them; the last is the end angle's own point.
std::vector<Point> arcChordPoints(double cx, double cy, double r, double startAngle, double endAngle);

// Drawing units to file units: inches, y upward.
inline float fileX(double x) { return static_cast<float>(x) / 12.0f; }
inline float fileY(double y) { return static_cast<float>(y) / -12.0f; }

// A layer the file names otherwise than the drawing does, both names in
// UTF-8.
struct RenamedLayer {
    std::string was, is;
};

class Writer {
public:
    Writer(AppState& s, int16_t highestLayer);

    void header(const Extents& e);
    void tables(const Extents& e);
    void blocks();
    void dimensions();
    void entities();

    std::string_view bytes() const { return out_.bytes(); }
    // Texts and names cut to what a drawing's text holds (Lines::textsCut).
    int32_t textsCut() const { return out_.textsCut(); }
    // The layers the file names otherwise, in layer order.
    const std::vector<RenamedLayer>& renamedLayers() const { return renamed_; }

private:
    // The names of the layers the file names, its LAYER table's and the
    // working layer, each once, before anything is written.
    void nameLayers();
    // A STYLE record for each font the written texts use.
    void nameStyles();
    // The layer's name as the file carries it.
    const std::string& layerName(int16_t layer) const;
    // The style a TEXT in `font` names: its font's record, STANDARD for none.
    const std::string& styleName(const std::string& font);
    // The group 8, 6 and 62 lines every entity starts with.
    void entityStart(const char* type, const DrawingObject& o, const char* lineType, char colour);

    // Dimensions and leaders, exploded into lines and one text.
    void lineEntity(Point a, Point b);
    void dimensionText(double angleDegrees);
    void orthoDimension();
    void radialDimension();
    void leader();
    void angularDimension();

    // Plain entities.
    void plainText(const DrawingObject& o, EntityStyle st);
    void ellipse(const DrawingObject& o, EntityStyle st);

    AppState& s_;
    const std::vector<DrawingObject>& rows_;
    int32_t end_;
    int16_t highestLayer_;
    Lines out_;
    // By layer; a layer the file does not name holds no name.
    std::vector<std::string> layerNames_;
    std::vector<RenamedLayer> renamed_;
    // The fonts' STYLE records after the two the file always holds: the
    // name, then the font file.
    std::vector<std::pair<std::string, std::string>> fontStyles_;
    std::unordered_map<std::string, size_t> styleOfFont_;
    const std::string* lastFont_ = nullptr;
    size_t lastStyle_ = 0;
    std::string aspect_;

    // The object being exploded and its style.
    const DrawingObject* current_ = nullptr;
    EntityStyle style_;
};

} // namespace pel::dxf
