#include "dxf/dxf_reader.h"

#include "dxf/dxf_text_codes.h"
#include "model/angles.h"
#include "model/kinds/arc.h"
#include "model/kinds/dxf_block_insert.h"
#include "model/kinds/dxf_polyline_segment.h"
#include "model/kinds/ellipse.h"
#include "model/kinds/line.h"
#include "model/kinds/text.h"
#include "model/numbers.h"
#include "model/state.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace pel {

namespace {

enum class Section { None, Header, Tables, Blocks, Entities, Other };

enum class Entity { None, SectionStart, HeaderVariables, TableStart, LayerRecord, Block, Line, Circle, Arc, Text, Polyline, Vertex, Insert, Ellipse, Other };

// What a POLYLINE draws: the chain of its vertices (a plain or a 3D
// polyline), the rows and columns of a mesh, or the edges of a polyface's
// faces.
enum class Shape { Chain, Mesh, Polyface };

// Bits of a POLYLINE's and a VERTEX's group 70.
constexpr int32_t MeshClosedAlongM = 1, Polyline3d = 8, PolygonMesh = 16, MeshClosedAlongN = 32, PolyfaceMesh = 64;
constexpr int32_t MeshVertex = 64, PolyfaceVertex = 128, FaceFlags = MeshVertex | PolyfaceVertex;

// A flag value as its bits; one that is no 16-bit whole number has none.
int32_t flagBits(float f) { return f >= 0 && f <= 32767 ? static_cast<int32_t>(f) : 0; }

Shape shapeOf(int32_t flags) {
    if (flags & Polyline3d) return Shape::Chain;
    if (flags & PolygonMesh) return Shape::Mesh;
    return flags & PolyfaceMesh ? Shape::Polyface : Shape::Chain;
}

struct Corner {
    float x = 0, y = 0;
};

// A name that reads as it is written: ASCII with no escape.
bool plainName(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return (c & 0x80) == 0 && c != '\\'; });
}

// The name of an entity kind as files write them; anything else is counted
// among "other kinds" rather than repeated in a message.
bool kindName(std::string_view s) {
    return !s.empty() && s.size() <= 32 &&
           std::all_of(s.begin(), s.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; });
}

// Angle a mirrored across the y axis, brought within one turn.
double mirroredAngle(double a) {
    double m = Pi - a;
    if (m < 0) m += TwoPi;
    if (m > TwoPi) m -= TwoPi;
    return m;
}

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
        extrusionZ_ = 0;
        name_.clear();
        if (type == "SECTION") {
            entity_ = Entity::SectionStart;
            return;
        }
        if (type == "ENDSEC") {
            endPolyline(false);
            section_ = Section::None;
            inLayerTable_ = false;
            endBlock();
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
                vertexX_ = vertexY_ = vertexBulge_ = vertexFlag_ = 0;
                faceCorners_ = {};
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
                endBlock();
                return;
            }
        }
        if (type == "LINE") entity_ = Entity::Line;
        else if (type == "CIRCLE") entity_ = Entity::Circle;
        else if (type == "ARC") entity_ = Entity::Arc;
        else if (type == "TEXT") entity_ = Entity::Text;
        else if (type == "POLYLINE") entity_ = Entity::Polyline, polylineFlag_ = 0, meshM_ = meshN_ = 0;
        else if (type == "INSERT") startInsert();
        else if (type == "ELLIPSE") entity_ = Entity::Ellipse, EllipseFields{row_}.endParameter() = TwoPi;
        // A dimension is read through its "*D" block; the other kinds are
        // passed over, and counted so that the user hears of them.
        else if (type != "BLOCK" && type != "ENDBLK" && type != "SEQEND" && type != "DIMENSION") notRead(type);
    }

    void group(int32_t code, const std::string& value) {
        switch (entity_) {
        case Entity::SectionStart:
            if (code == 2) {
                const std::string_view name = trimBlanks(value);
                section_ = name == "HEADER"     ? Section::Header
                           : name == "TABLES"   ? Section::Tables
                           : name == "BLOCKS"   ? Section::Blocks
                           : name == "ENTITIES" ? Section::Entities
                                                : Section::Other;
                endBlock();
                // The header's variables follow its name without a group 0.
                entity_ = section_ == Section::Header ? Entity::HeaderVariables : Entity::None;
            }
            return;
        case Entity::HeaderVariables:
            if (code == 9) variable_ = trimBlanks(value);
            else if (code == 1 && variable_ == "$ACADVER") decoder_.setVersion(trimBlanks(value));
            else if (code == 3 && variable_ == "$DWGCODEPAGE") decoder_.setCodePage(trimBlanks(value));
            return;
        case Entity::TableStart:
            if (code == 2) inLayerTable_ = trimBlanks(value) == "LAYER";
            return;
        case Entity::LayerRecord:
        case Entity::Block:
            if (code == 2) {
                name_ = decoder_.unicode(value, false);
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
        case Entity::Line: {
            const LineFields line{row_};
            if (code == 10) number(value, line.start().x);
            else if (code == 20) number(value, line.start().y);
            else if (code == 11) number(value, line.end().x);
            else if (code == 21) number(value, line.end().y);
            break;
        }
        case Entity::Circle:
        case Entity::Arc: {
            // A circle keeps its centre and radius where an arc does.
            const ArcFields arc{row_};
            if (code == 10) number(value, arc.centre().x);
            else if (code == 20) number(value, arc.centre().y);
            else if (code == 40) number(value, arc.radius());
            else if (entity_ == Entity::Arc && (code == 50 || code == 51))
                arcAngle(value, code == 50 ? arc.startAngle() : arc.endAngle());
            else if (code == 230) number(value, extrusionZ_);
            break;
        }
        case Entity::Text: text(code, value); break;
        case Entity::Polyline:
            if (code == 70) number(value, polylineFlag_);
            // A mesh's rows and columns; a polyface's counts are not needed.
            else if (code == 71) gridCount(value, meshM_);
            else if (code == 72) gridCount(value, meshN_);
            break;
        case Entity::Vertex:
            // A vertex's own group 70 describes the vertex, never the polyline.
            if (code == 10) number(value, vertexX_);
            else if (code == 20) number(value, vertexY_);
            else if (code == 42) number(value, vertexBulge_);
            else if (code == 70) number(value, vertexFlag_);
            else if (code >= 71 && code <= 74) number(value, faceCorners_[static_cast<size_t>(code - 71)]);
            break;
        case Entity::Insert: {
            const DxfBlockInsertFields insert{row_};
            if (code == 2) insert.blockName() = decoder_.unicode(trimBlanks(value), false);
            else if (code == 10) number(value, insert.insertionPoint().x);
            else if (code == 20) number(value, insert.insertionPoint().y);
            else if (code == 41) number(value, insert.xScale());
            else if (code == 42) number(value, insert.yScale());
            else if (code == 50) {
                if (const auto v = readDxfNumber(value)) insert.rotation() = *v * RadiansPerDegree;
            }
            else if (code == 70) gridCount(value, insert.columnCount());
            else if (code == 71) gridCount(value, insert.rowCount());
            else if (code == 44) number(value, insert.columnSpacing());
            else if (code == 45) number(value, insert.rowSpacing());
            else if (code == 230) number(value, extrusionZ_);
            break;
        }
        case Entity::Ellipse: {
            // The axis end as the file gives it, relative to the centre.
            const EllipseFields ellipse{row_};
            if (code == 10) number(value, ellipse.centre().x);
            else if (code == 20) number(value, ellipse.centre().y);
            else if (code == 11) number(value, ellipse.axisEnd().x);
            else if (code == 21) number(value, ellipse.axisEnd().y);
            else if (code == 40) number(value, ellipse.axisRatio());
            else if (code == 41) angle(value, ellipse.startParameter());
            else if (code == 42) angle(value, ellipse.endParameter());
            break;
        }
        default: break;
        }
    }

    void end() {
        finish();
        endPolyline(false);
        scan_.codePageGuessed = decoder_.codePageGuessed();
        scan_.codePageName = decoder_.codePageName();
    }

private:
    static void number(const std::string& value, float& field) {
        if (const auto v = readDxfNumber(value)) field = toFloat(*v);
    }
    // The columns or rows of a grid, a 16-bit whole number from 1 on: any
    // other value keeps the count before.
    static void gridCount(const std::string& value, float& field) {
        if (const auto v = readDxfNumber(value)) {
            const double n = roundHalfEven(*v);
            if (n >= 1 && n <= 32767) field = static_cast<float>(n);
        }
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
            // Most names are plain ASCII, the same bytes in any code; the others
            // are read once each.
            if (plainName(value)) {
                const auto it = layerIndex_.find(value);
                if (it != layerIndex_.end()) row.layer = it->second;
                return true;
            }
            auto it = writtenLayerIndex_.find(value);
            if (it == writtenLayerIndex_.end()) {
                const auto named = layerIndex_.find(decoder_.unicode(value, false));
                it = writtenLayerIndex_.emplace(value, named == layerIndex_.end() ? -1 : named->second).first;
            }
            if (it->second >= 0) row.layer = it->second;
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
        const TextFields t{row_};
        switch (code) {
        case 10: scaled(value, t.outputPoint().x, 12); break;
        case 20: scaled(value, t.outputPoint().y, -12); break;
        case 11: have11_ = scaled(value, t.insertionPoint().x, 12) || have11_; break;
        case 21: have21_ = scaled(value, t.insertionPoint().y, -12) || have21_; break;
        case 40: scaled(value, t.height(), 12); break;
        case 50: angle(value, t.angle()); break;
        case 1: t.string() = decoder_.decode(value, true, &scan_.charactersReplaced); break;
        case 72:
            if (const auto j = readDxfNumber(value)) {
                // The file's right (2) and centre (1) are the program's 1 and 2.
                const float f = toFloat(*j);
                t.justification() = f == 1 ? 2 : f == 2 ? 1 : f;
            }
            break;
        default: break;
        }
    }

    void notRead(std::string_view type, size_t times = 1) {
        if (times == 0) return;
        const std::string kind = kindName(type) ? std::string(type) : std::string();
        auto [it, fresh] = kindIndex_.emplace(kind, scan_.kindsNotRead.size());
        if (fresh) scan_.kindsNotRead.push_back({kind, 0});
        int32_t& n = scan_.kindsNotRead[it->second].count;
        n = static_cast<int32_t>(std::min<size_t>(static_cast<size_t>(n) + times, std::numeric_limits<int32_t>::max()));
    }

    void endBlock() { currentBlock_ = NoName; }

    // An insert is of one copy, unscaled, until its groups say otherwise.
    void startInsert() {
        entity_ = Entity::Insert;
        const DxfBlockInsertFields insert{row_};
        insert.xScale() = insert.yScale() = insert.columnCount() = insert.rowCount() = 1;
    }

    void keep(DrawingObject& row, int16_t kind) { keepMoved(DrawingObject(row), kind); }
    void keepMoved(DrawingObject&& row, int16_t kind) {
        row.kind = kind;
        row.status = Status::On;
        if (static_cast<int32_t>(scan_.rows.size()) >= rowLimit_) {
            ++scan_.rowsLeftOut;
            return;
        }
        scan_.rows.push_back(std::move(row));
        if (currentBlock_ != NoName) scan_.blocks.back().last = static_cast<int32_t>(scan_.rows.size());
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
            // The first record of a name is the one entities find. Names
            // are told apart in full, though the drawing's code page may show
            // two alike.
            layerIndex_.emplace(name_, static_cast<int16_t>(scan_.layerNames.size()));
            scan_.layerNames.push_back(DxfTextDecoder::kept(name_, &scan_.charactersReplaced));
            break;
        case Entity::Block:
            // The lines of "*D" blocks (a dimension's pieces) are read as free
            // entities.
            if (!haveName_ || name_.rfind("*D", 0) == 0) {
                currentBlock_ = NoName;
                break;
            }
            currentBlock_ = name_;
            scan_.blocks.push_back({name_, baseX_, baseY_, static_cast<int32_t>(scan_.rows.size()),
                                    static_cast<int32_t>(scan_.rows.size())});
            break;
        case Entity::Line:
            row_.dxfTag = currentBlock_;
            keepMoved(std::move(row_), Kind::Line);
            break;
        case Entity::Circle:
        case Entity::Arc:
            // Seen from below (an extrusion pointing down), the circle lies
            // mirrored across the y axis, and so does an arc's sweep.
            if (extrusionZ_ < 0) {
                const ArcFields arc{row_};
                arc.centre().x = -arc.centre().x;
                if (entity_ == Entity::Arc) {
                    const double start = arc.startAngle();
                    arc.startAngle() = mirroredAngle(arc.endAngle());
                    arc.endAngle() = mirroredAngle(start);
                }
            }
            keepMoved(std::move(row_), entity_ == Entity::Arc ? Kind::Arc : Kind::Circle);
            break;
        case Entity::Text: {
            // A text of one alignment point is placed by it alone.
            const TextFields t{row_};
            if (!have11_) t.insertionPoint().x = t.outputPoint().x;
            if (!have21_) t.insertionPoint().y = t.outputPoint().y;
            keepMoved(std::move(row_), Kind::Text);
            break;
        }
        case Entity::Insert:
            // Seen from below, the insert lies mirrored across the y axis: its
            // point, its turn and its x axis, the grid's columns with it. Its
            // members follow the mirrored placement as they follow any other.
            if (extrusionZ_ < 0) {
                const DxfBlockInsertFields insert{row_};
                insert.insertionPoint().x = -insert.insertionPoint().x;
                insert.rotation() = -insert.rotation();
                insert.xScale() = -insert.xScale();
                insert.columnSpacing() = -insert.columnSpacing();
            }
            keepMoved(std::move(row_), Kind::DxfBlockInsert);
            break;
        case Entity::Ellipse:
            row_.dxfTag = currentBlock_;
            keepMoved(std::move(row_), Kind::Ellipse);
            break;
        case Entity::Polyline:
            // A 3D polyline is drawn as its chain, as a plain one is.
            shape_ = shapeOf(flagBits(polylineFlag_));
            corners_.clear();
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
        if (shape_ != Shape::Chain) {
            shapeVertex();
            return;
        }
        ++vertexCount_;
        if (vertexCount_ == 1) {
            firstX_ = vertexX_;
            firstY_ = vertexY_;
        } else {
            const DxfPolylineSegmentFields segment{segment_};
            segment.end() = PointF{vertexX_, vertexY_};
            segment.bulge() = segmentBulge_;
            keep(segment_, Kind::DxfPolylineSegment);
            previousSegment_ = segment_;
            segment_ = polylineRow_;
        }
        DxfPolylineSegmentFields{segment_}.start() = PointF{vertexX_, vertexY_};
        segmentBulge_ = vertexBulge_;
    }

    // A corner of a mesh or a polyface, kept for the rows, columns or faces
    // that name it, or a face record whose edges are drawn at once. Any other
    // record is none of the shape's and is counted as not read.
    void shapeVertex() {
        const int32_t flags = flagBits(vertexFlag_);
        // The record's own layer, line type and colour, for its face alone.
        const DrawingObject style = std::exchange(segment_, polylineRow_);
        if (shape_ == Shape::Mesh ? (flags & MeshVertex) != 0 : (flags & FaceFlags) == FaceFlags)
            corners_.push_back({vertexX_, vertexY_});
        else if (shape_ == Shape::Polyface && (flags & FaceFlags) == PolyfaceVertex)
            face(style);
        else
            notRead("VERTEX");
    }

    // The edges of a face: its corners are the indices up to the first 0,
    // counted from 1, and the edge from a corner whose index is negative is
    // hidden. A face that names a corner the polyline has not given is left
    // out whole.
    void face(const DrawingObject& style) {
        std::array<size_t, 4> at{};
        size_t n = 0;
        for (; n < faceCorners_.size() && faceCorners_[n] != 0; ++n) {
            const double i = std::abs(static_cast<double>(faceCorners_[n]));
            if (!(i >= 1 && i <= static_cast<double>(corners_.size())) || i != std::floor(i)) {
                notRead("VERTEX");
                return;
            }
            at[n] = static_cast<size_t>(i) - 1;
        }
        if (n < 2) {
            notRead("VERTEX");
            return;
        }
        // Two corners make one edge, not one there and one back.
        for (size_t k = 0; k < (n == 2 ? 1 : n); ++k)
            if (faceCorners_[k] > 0) edge(style, corners_[at[k]], corners_[at[(k + 1) % n]]);
    }

    // An edge of a face or a mesh; one seen end-on (a cube's upright edge
    // seen from above) shows nothing and makes no line.
    void edge(DrawingObject row, Corner a, Corner b) {
        if (a.x == b.x && a.y == b.y) return;
        const DxfPolylineSegmentFields segment{row};
        segment.start() = PointF{a.x, a.y};
        segment.end() = PointF{b.x, b.y};
        segment.bulge() = 0;
        keepMoved(std::move(row), Kind::DxfPolylineSegment);
    }

    // The corners from `first` on, `step` apart, as one chain of edges.
    void meshChain(size_t first, size_t count, size_t step, bool closed) {
        for (size_t k = 1; k < count; ++k)
            edge(polylineRow_, corners_[first + (k - 1) * step], corners_[first + k * step]);
        if (closed && count > 2) edge(polylineRow_, corners_[first + (count - 1) * step], corners_[first]);
    }

    // A mesh of M rows of N corners each, in order: its rows and its columns
    // as chains, a row closed when the mesh is closed along N, a column when
    // it is closed along M. Corners past the last whole row the counts allow
    // are left out.
    void drawMesh() {
        const auto n = static_cast<size_t>(meshN_);
        const size_t rows = n == 0 ? 0 : std::min(static_cast<size_t>(meshM_), corners_.size() / n);
        notRead("VERTEX", corners_.size() - rows * n);
        const int32_t flags = flagBits(polylineFlag_);
        for (size_t r = 0; r < rows; ++r) meshChain(r * n, n, 1, (flags & MeshClosedAlongN) != 0);
        if (rows > 0)
            for (size_t c = 0; c < n; ++c) meshChain(c, rows, n, (flags & MeshClosedAlongM) != 0);
        corners_.clear();
    }

    void endPolyline(bool seqend) {
        if (!inPolyline_) return;
        inPolyline_ = false;
        if (shape_ == Shape::Mesh) {
            drawMesh();
            return;
        }
        const bool closed = polylineFlag_ == 1 || polylineFlag_ == 129;
        if (!seqend || !closed || vertexCount_ < 2) return;
        DrawingObject closing = segment_;
        closing.colour = previousSegment_.colour;
        closing.lineStyle = previousSegment_.lineStyle;
        closing.layer = previousSegment_.layer;
        const DxfPolylineSegmentFields segment{closing};
        segment.end() = PointF{firstX_, firstY_};
        segment.bulge() = segmentBulge_;
        keep(closing, Kind::DxfPolylineSegment);
    }

    DxfScan& scan_;
    const int32_t rowLimit_;
    Section section_ = Section::None;
    bool inLayerTable_ = false;
    std::string currentBlock_ = NoName;
    int32_t colourNumber_ = 0;
    std::unordered_map<std::string, int16_t> layerIndex_;
    // Layer names as entities write them, beyond plain ones: -1 for none.
    std::unordered_map<std::string, int16_t> writtenLayerIndex_;

    Entity entity_ = Entity::None;
    DrawingObject row_;
    bool have11_ = false, have21_ = false, haveName_ = false;
    std::string name_;
    float baseX_ = 0, baseY_ = 0;
    float extrusionZ_ = 0;

    std::string variable_;
    DxfTextDecoder decoder_;
    std::unordered_map<std::string, size_t> kindIndex_;

    bool inPolyline_ = false;
    float polylineFlag_ = 0;
    Shape shape_ = Shape::Chain;
    float meshM_ = 0, meshN_ = 0;
    float vertexFlag_ = 0;
    std::array<float, 4> faceCorners_{};
    std::vector<Corner> corners_; // of a mesh or a polyface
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
