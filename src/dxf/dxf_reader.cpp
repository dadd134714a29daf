#include "dxf/dxf_reader.h"

#include "files/record_codec.h"
#include "model/angles.h"
#include "model/numbers.h"
#include "model/state.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pel {

namespace {

enum class Section { None, Tables, Blocks, Entities, Other };

enum class Entity { None, SectionStart, TableStart, LayerRecord, Block, Line, Circle, Arc, Text, Polyline, Vertex, Insert, Ellipse, Other };

float toFloat(double v) {
    if (v > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
    if (v < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
}

// A row as every entity starts it: nothing of an earlier entity or drawing.
DrawingObject resetRow() {
    DrawingObject r;
    r.y3 = -1;
    r.colour = Colour::Green;
    r.dxfTag = NoName;
    r.text = NoName;
    r.associateName = NoName;
    return r;
}

class Scanner {
public:
    Scanner(DxfScan& scan, int32_t rowLimit) : scan_(scan), rowLimit_(rowLimit) {}

    void group0(std::string_view type) {
        finish();
        row_ = resetRow();
        entity_ = Entity::Other;
        have11_ = have21_ = haveName_ = false;
        name_.clear();
        if (type == "SECTION") {
            entity_ = Entity::SectionStart;
            return;
        }
        if (type == "ENDSEC") {
            endPolyline(false);
            section_ = Section::None;
            inLayerTable_ = false;
            currentBlock_ = NoName;
            return;
        }
        if (section_ == Section::Tables) {
            if (type == "TABLE") entity_ = Entity::TableStart;
            else if (type == "ENDTAB") inLayerTable_ = false;
            else if (type == "LAYER" && inLayerTable_) entity_ = Entity::LayerRecord;
            return;
        }
        if (section_ != Section::Blocks && section_ != Section::Entities) return;
        if (inPolyline_) {
            if (type == "VERTEX") {
                entity_ = Entity::Vertex;
                vertexX_ = vertexY_ = vertexBulge_ = 0;
                return;
            }
            // SEQEND ends the polyline; any other entity ends a polyline that
            // lacks it, without closing it.
            endPolyline(type == "SEQEND");
            if (type == "SEQEND") return;
        }
        if (section_ == Section::Blocks) {
            if (type == "BLOCK") {
                entity_ = Entity::Block;
                baseX_ = baseY_ = 0;
                return;
            }
            if (type == "ENDBLK") {
                currentBlock_ = NoName;
                return;
            }
        }
        if (type == "LINE") entity_ = Entity::Line;
        else if (type == "CIRCLE") entity_ = Entity::Circle;
        else if (type == "ARC") entity_ = Entity::Arc;
        else if (type == "TEXT") entity_ = Entity::Text;
        else if (type == "POLYLINE") entity_ = Entity::Polyline, polylineFlag_ = 0;
        else if (type == "INSERT") entity_ = Entity::Insert, row_.x2 = 1, row_.y2 = 1;
        else if (type == "ELLIPSE") entity_ = Entity::Ellipse, row_.endAngle = TwoPi;
    }

    void group(int32_t code, const std::string& value) {
        switch (entity_) {
        case Entity::SectionStart:
            if (code == 2) {
                const std::string_view name = trimBlanks(value);
                section_ = name == "TABLES"     ? Section::Tables
                           : name == "BLOCKS"   ? Section::Blocks
                           : name == "ENTITIES" ? Section::Entities
                                                : Section::Other;
                currentBlock_ = NoName;
            }
            return;
        case Entity::TableStart:
            if (code == 2) inLayerTable_ = trimBlanks(value) == "LAYER";
            return;
        case Entity::LayerRecord:
        case Entity::Block:
            if (code == 2) {
                name_ = cp1252ToUtf8(value);
                haveName_ = true;
            } else if (code == 10) {
                number(value, baseX_);
            } else if (code == 20) {
                number(value, baseY_);
            }
            return;
        case Entity::None:
        case Entity::Other: return;
        default: break;
        }
        // Inserts take no layer, line type or colour of their own: their
        // copies take those of the block's lines.
        if (entity_ != Entity::Insert && entity_ != Entity::Vertex && attribute(code, value, row_)) return;
        if (entity_ == Entity::Vertex && attribute(code, value, segment_)) return;
        switch (entity_) {
        case Entity::Line:
            if (code == 10) number(value, row_.x1);
            else if (code == 20) number(value, row_.y1);
            else if (code == 11) number(value, row_.x2);
            else if (code == 21) number(value, row_.y2);
            break;
        case Entity::Circle:
        case Entity::Arc:
            if (code == 10) number(value, row_.x1);
            else if (code == 20) number(value, row_.y1);
            else if (code == 40) number(value, row_.radius);
            else if (entity_ == Entity::Arc && (code == 50 || code == 51))
                arcAngle(value, code == 50 ? row_.startAngle : row_.endAngle);
            break;
        case Entity::Text: text(code, value); break;
        case Entity::Polyline:
            if (code == 70) number(value, polylineFlag_);
            break;
        case Entity::Vertex:
            // A vertex's own group 70 describes the vertex, never the polyline.
            if (code == 10) number(value, vertexX_);
            else if (code == 20) number(value, vertexY_);
            else if (code == 42) number(value, vertexBulge_);
            break;
        case Entity::Insert:
            if (code == 2) row_.dxfTag = cp1252ToUtf8(trimBlanks(value));
            else if (code == 10) number(value, row_.x1);
            else if (code == 20) number(value, row_.y1);
            else if (code == 41) number(value, row_.x2);
            else if (code == 42) number(value, row_.y2);
            else if (code == 50) {
                if (const auto v = readDxfNumber(value)) row_.startAngle = *v * RadiansPerDegree;
            }
            break;
        case Entity::Ellipse:
            if (code == 10) number(value, row_.x2);
            else if (code == 20) number(value, row_.y2);
            else if (code == 11) number(value, row_.x1);
            else if (code == 21) number(value, row_.y1);
            else if (code == 40) number(value, row_.x3);
            else if (code == 41) angle(value, row_.startAngle);
            else if (code == 42) angle(value, row_.endAngle);
            break;
        default: break;
        }
    }

    void end() {
        finish();
        endPolyline(false);
    }

private:
    static void number(const std::string& value, float& field) {
        if (const auto v = readDxfNumber(value)) field = toFloat(*v);
    }
    static void angle(const std::string& value, double& field) {
        if (const auto v = readDxfNumber(value)) field = *v;
    }
    // Degrees to radians within one turn; one correction each way.
    static void arcAngle(const std::string& value, double& field) {
        const auto v = readDxfNumber(value);
        if (!v) return;
        double a = *v * RadiansPerDegree;
        if (a < 0) a += TwoPi;
        if (a > TwoPi) a -= TwoPi;
        field = a;
    }

    // Groups 8, 6 and 62 of an entity; true when the code was one of them.
    bool attribute(int32_t code, const std::string& value, DrawingObject& row) {
        if (code == 8) {
            // Most names are plain ASCII, the same bytes in either code.
            const bool ascii = std::all_of(value.begin(), value.end(), [](char c) { return (c & 0x80) == 0; });
            const auto it = layerIndex_.find(ascii ? value : cp1252ToUtf8(value));
            if (it != layerIndex_.end()) row.layer = it->second;
            return true;
        }
        if (code == 6) {
            const int16_t style = dxfLineStyle(value);
            if (style >= 0) row.lineStyle = style;
            return true;
        }
        if (code == 62) {
            // A number that is no 16-bit whole number keeps the colour number
            // of the import's previous group 62.
            if (const auto v = readDxfNumber(value)) {
                const double n = roundHalfEven(*v);
                if (n >= -32768 && n <= 32767) colourNumber_ = static_cast<int32_t>(n);
            }
            row.colour = dxfPenColour(colourNumber_);
            return true;
        }
        return false;
    }

    // A text's points and height are taken in drawing units at once.
    static bool scaled(const std::string& value, float& field, float factor) {
        const auto v = readDxfNumber(value);
        if (v) field = toFloat(*v) * factor;
        return v.has_value();
    }

    void text(int32_t code, const std::string& value) {
        switch (code) {
        case 10: scaled(value, row_.x1, 12); break;
        case 20: scaled(value, row_.y1, -12); break;
        case 11: have11_ = scaled(value, row_.x4, 12) || have11_; break;
        case 21: have21_ = scaled(value, row_.y4, -12) || have21_; break;
        case 40: scaled(value, row_.x2, 12); break;
        case 50: angle(value, row_.startAngle); break;
        case 1: row_.text = cp1252ToUtf8(value); break;
        case 72:
            if (const auto j = readDxfNumber(value)) {
                // The file's right (2) and centre (1) are the program's 1 and 2.
                const float f = toFloat(*j);
                row_.y2 = f == 1 ? 2 : f == 2 ? 1 : f;
            }
            break;
        default: break;
        }
    }

    void keep(DrawingObject& row, int16_t kind) {
        row.kind = kind;
        row.status = Status::On;
        if (static_cast<int32_t>(scan_.rows.size()) < rowLimit_) scan_.rows.push_back(row);
        else ++scan_.rowsLeftOut;
    }
    void keepMoved(DrawingObject&& row, int16_t kind) {
        row.kind = kind;
        row.status = Status::On;
        if (static_cast<int32_t>(scan_.rows.size()) < rowLimit_) scan_.rows.push_back(std::move(row));
        else ++scan_.rowsLeftOut;
    }

    // Completes the entity whose groups have been read.
    void finish() {
        switch (entity_) {
        case Entity::LayerRecord:
            if (!haveName_) break;
            if (static_cast<int32_t>(scan_.layerNames.size()) >= LayerTable::MaxLayers) {
                ++scan_.layersLeftOut;
                break;
            }
            // The first record of a name is the one entities find.
            layerIndex_.emplace(name_, static_cast<int16_t>(scan_.layerNames.size()));
            scan_.layerNames.push_back(name_);
            break;
        case Entity::Block:
            // The lines of "*D" blocks (a dimension's pieces) are read as free
            // entities.
            if (!haveName_ || name_.rfind("*D", 0) == 0) {
                currentBlock_ = NoName;
                break;
            }
            currentBlock_ = name_;
            scan_.blockBases[name_] = DxfBasePoint{baseX_, baseY_};
            break;
        case Entity::Line:
            row_.dxfTag = currentBlock_;
            keepMoved(std::move(row_), Kind::Line);
            break;
        case Entity::Circle: keepMoved(std::move(row_), Kind::Circle); break;
        case Entity::Arc: keepMoved(std::move(row_), Kind::Arc); break;
        case Entity::Text:
            if (!have11_) row_.x4 = row_.x1;
            if (!have21_) row_.y4 = row_.y1;
            keepMoved(std::move(row_), Kind::Text);
            break;
        case Entity::Insert: keepMoved(std::move(row_), Kind::DxfBlockInsert); break;
        case Entity::Ellipse:
            row_.dxfTag = currentBlock_;
            keepMoved(std::move(row_), Kind::Ellipse);
            break;
        case Entity::Polyline:
            inPolyline_ = true;
            vertexCount_ = 0;
            segmentBulge_ = 0;
            polylineRow_ = row_;
            segment_ = row_;
            break;
        case Entity::Vertex: vertex(); break;
        default: break;
        }
        entity_ = Entity::None;
    }

    // A vertex completes the segment from the vertex before it, which
    // carries that vertex's bulge.
    void vertex() {
        ++vertexCount_;
        if (vertexCount_ == 1) {
            firstX_ = vertexX_;
            firstY_ = vertexY_;
        } else {
            segment_.x2 = vertexX_;
            segment_.y2 = vertexY_;
            segment_.x3 = segmentBulge_;
            keep(segment_, Kind::DxfPolylineSegment);
            previousSegment_ = segment_;
            segment_ = polylineRow_;
        }
        segment_.x1 = vertexX_;
        segment_.y1 = vertexY_;
        segmentBulge_ = vertexBulge_;
    }

    void endPolyline(bool seqend) {
        if (!inPolyline_) return;
        inPolyline_ = false;
        const bool closed = polylineFlag_ == 1 || polylineFlag_ == 129;
        if (!seqend || !closed || vertexCount_ < 2) return;
        DrawingObject closing = segment_;
        closing.colour = previousSegment_.colour;
        closing.lineStyle = previousSegment_.lineStyle;
        closing.layer = previousSegment_.layer;
        closing.x2 = firstX_;
        closing.y2 = firstY_;
        closing.x3 = segmentBulge_;
        keep(closing, Kind::DxfPolylineSegment);
    }

    DxfScan& scan_;
    const int32_t rowLimit_;
    Section section_ = Section::None;
    bool inLayerTable_ = false;
    std::string currentBlock_ = NoName;
    int32_t colourNumber_ = 0;
    std::unordered_map<std::string, int16_t> layerIndex_;

    Entity entity_ = Entity::None;
    DrawingObject row_;
    bool have11_ = false, have21_ = false, haveName_ = false;
    std::string name_;
    float baseX_ = 0, baseY_ = 0;

    bool inPolyline_ = false;
    float polylineFlag_ = 0;
    int32_t vertexCount_ = 0;
    float vertexX_ = 0, vertexY_ = 0, vertexBulge_ = 0, segmentBulge_ = 0;
    float firstX_ = 0, firstY_ = 0;
    DrawingObject polylineRow_, segment_, previousSegment_;
};

} // namespace

int32_t dxfPenColour(int32_t number) {
    if (number >= 1 && number <= 8) return Colour::Pens[number - 1];
    if (number >= 9 && number <= 15) return Colour::Pens[number - 9];
    return Colour::Blue;
}

int16_t dxfLineStyle(const std::string& name) {
    struct Style {
        const char* name;
        int16_t style;
    };
    static constexpr Style Styles[] = {
        {"CONTINUOUS", 0}, {"GENLT_0", 0}, {"BROKEN", 1},  {"HIDDEN", 1},  {"DASHED", 1},  {"GENLT_1", 1},
        {"GENLT_2", 1},    {"GENLT_3", 1}, {"GENLT_4", 1}, {"DOT", 2},     {"GENLT_9", 2}, {"GENLT_5", 3},
        {"GENLT_6", 3},    {"BORDER", 3},  {"DASHDOT", 3}, {"GENLT_7", 4}, {"GENLT_8", 4}, {"DIVIDE", 4},
        {"PHANTOM", 4},
    };
    for (const Style& s : Styles)
        if (name == s.name) return s.style;
    return -1;
}

DxfScanOutcome scanDxf(DxfPairs& pairs, DxfScan& scan, int32_t rowLimit) {
    Scanner scanner(scan, rowLimit);
    for (;;) {
        switch (pairs.next()) {
        case DxfPairs::Next::End: scanner.end(); return DxfScanOutcome::Done;
        case DxfPairs::Next::NotPairs: return DxfScanOutcome::NotPairs;
        case DxfPairs::Next::Broken: return DxfScanOutcome::Broken;
        case DxfPairs::Next::Pair: break;
        }
        if (pairs.code() == 0) scanner.group0(pairs.trimmedValue());
        else scanner.group(pairs.code(), pairs.value());
    }
}

} // namespace pel
