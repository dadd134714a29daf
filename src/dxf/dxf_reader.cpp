// The DXF scanner: the header, the layer and style tables, the blocks and the
// entities it reads, each group 0 choosing the routine for what follows.
#include "dxf/dxf_reader.h"

#include "dxf/dxf_text_codes.h"
#include "model/angles.h"
#include "model/kinds/arc.h"
#include "model/kinds/circle.h"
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
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace pel {

namespace {

enum class Section { None, Header, Tables, Blocks, Entities, Other };

// The tables whose records the reader takes.
enum class Table { None, Layer, Style };

// What a POLYLINE draws: the chain of its vertices (a plain or a 3D
// polyline), the rows and columns of a mesh, the edges of a polyface's
// faces, or nothing where it does not lie in the drawing's plane.
enum class Shape { Chain, Mesh, Polyface, LeftOut };

// Bits of an ATTRIB's and an ATTDEF's group 70.
constexpr int32_t Invisible = 1, Constant = 2;

// Whether ATTRIBs may follow: none (no INSERT before them, or one without
// group 66 = 1), those of an insert left out (which go with it), or those of
// the insert row kept last.
enum class Attributes { None, LeftOut, Kept };

// Bits of a POLYLINE's and a VERTEX's group 70. A chain closed is a mesh
// closed along M.
constexpr int32_t Closed = 1, MeshClosedAlongM = Closed, Polyline3d = 8, PolygonMesh = 16, MeshClosedAlongN = 32,
                  PolyfaceMesh = 64;
constexpr int32_t MeshVertex = 64, PolyfaceVertex = 128, FaceFlags = MeshVertex | PolyfaceVertex;

// A flag value as its bits; one that is no 16-bit whole number has none.
int32_t flagBits(float f) { return f >= 0 && f <= 32767 ? static_cast<int32_t>(f) : 0; }

Shape shapeOf(int32_t flags) {
    if (flags & Polyline3d) return Shape::Chain;
    if (flags & PolygonMesh) return Shape::Mesh;
    return flags & PolyfaceMesh ? Shape::Polyface : Shape::Chain;
}

// How an entity lies, by its extrusion (groups 210, 220, 230): in the
// drawing's plane seen from above or from below, or in another plane.
enum class Facing { Up, Down, Tilted };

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
    return !s.empty() && s.size() <= 32 && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// Angle a mirrored across the y axis, brought within one turn.
double mirroredAngle(double a, double halfTurn, double turn) {
    double m = halfTurn - a;
    if (m < 0) m += turn;
    if (m > turn) m -= turn;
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
    r.colour = DxfColourByLayer;
    r.lineStyle = DxfStyleByLayer;
    r.dxfTag = NoName;
    r.text = NoName;
    r.associateName = NoName;
    return r;
}

class Scanner;
using GroupReader = void (Scanner::*)(int32_t code, const std::string& value);
using Step = void (Scanner::*)();

// A kind of entity the reader takes, found by the name files give it.
struct EntityKind {
    std::string_view name;
    Step start;       // sets its defaults before its groups come; none for none
    GroupReader read; // reads its own groups
    Step keep;        // once its groups are read: places it and keeps its rows
    bool styled;      // takes a layer, line type and colour (groups 8, 6 and 62)
    bool planar;      // lies in a plane of its own, given by groups 210, 220 and 230
};

const EntityKind* entityKindNamed(std::string_view name);

// The scanner reads a group at a time: a group 0 completes what was being
// read and chooses the routine that reads the groups after it.
class Scanner {
public:
    Scanner(DxfScan& scan, int32_t rowLimit)
        : scan_(scan), rowLimit_(rowLimit), otherLimit_(static_cast<int64_t>(rowLimit) * OtherRowsPerRow) {}

    // Rows beyond the drawing's that may be kept for the blocks' members and
    // the inserts, per row of the drawing: they are resolved before anything
    // is drawn, and past them the memory a file may take stays bounded.
    static constexpr int64_t OtherRowsPerRow = 4;

    // A group 0: the record it names begins, and what was being read is
    // complete.
    void beginRecord(std::string_view type) {
        (this->*complete_)();
        read_ = &Scanner::ignore;
        complete_ = &Scanner::nothing;
        if (type == "SECTION") {
            read_ = &Scanner::readSectionName;
            sectionOpen_ = true;
            return;
        }
        if (type == "ENDSEC") {
            endSection();
            return;
        }
        if (section_ == Section::Tables) tableRecord(type);
        else if (section_ == Section::Blocks || section_ == Section::Entities) entityRecord(type);
    }

    // Any other group, read by the routine the record chose.
    void readGroup(int32_t code, const std::string& value) { (this->*read_)(code, value); }

    // True when what was read ends with a whole section: one has ended and
    // none has begun since.
    bool betweenSections() const { return sectionEnded_ && !sectionOpen_; }

    void end() {
        (this->*complete_)();
        complete_ = &Scanner::nothing;
        endPolyline();
        scan_.codePageGuessed = decoder_.codePageGuessed();
        scan_.codePageName = decoder_.codePageName();
    }

    // The routines of the entity kinds (the table at the end of the file).
    void readLine(int32_t code, const std::string& value);
    void keepLine();
    void readCircle(int32_t code, const std::string& value);
    void keepCircle();
    void readArc(int32_t code, const std::string& value);
    void keepArc();
    void startText();
    void readText(int32_t code, const std::string& value);
    void keepText();
    void startPolyline();
    void readPolyline(int32_t code, const std::string& value);
    void keepPolyline();
    void startInsert();
    void readInsert(int32_t code, const std::string& value);
    void keepInsert();
    void startEllipse();
    void readEllipse(int32_t code, const std::string& value);
    void keepEllipse();
    void startDimension();
    void readDimension(int32_t code, const std::string& value);
    void keepDimension();
    void startAttribute();
    void readAttribute(int32_t code, const std::string& value);
    void keepAttribute();
    void keepAttributeDefinition();

private:
    void ignore(int32_t, const std::string&) {}
    void nothing() {}

    // Sections, the header and the tables.

    void readSectionName(int32_t code, const std::string& value) {
        if (code != 2) return;
        const std::string_view name = trimBlanks(value);
        section_ = name == "HEADER"     ? Section::Header
                   : name == "TABLES"   ? Section::Tables
                   : name == "BLOCKS"   ? Section::Blocks
                   : name == "ENTITIES" ? Section::Entities
                                        : Section::Other;
        endBlock();
        // The header's variables follow its name without a group 0.
        if (section_ == Section::Header) read_ = &Scanner::readHeader;
        else read_ = &Scanner::ignore;
    }

    void endSection() {
        endPolyline();
        section_ = Section::None;
        table_ = Table::None;
        sectionEnded_ = sectionEnded_ || sectionOpen_;
        sectionOpen_ = false;
        endBlock();
    }

    void readHeader(int32_t code, const std::string& value) {
        if (code == 9) variable_ = trimBlanks(value);
        else if (code == 1 && variable_ == "$ACADVER") decoder_.setVersion(trimBlanks(value));
        else if (code == 3 && variable_ == "$DWGCODEPAGE") decoder_.setCodePage(trimBlanks(value));
    }

    void tableRecord(std::string_view type) {
        if (type == "TABLE") read_ = &Scanner::readTableName;
        else if (type == "ENDTAB") table_ = Table::None;
        else if (type == "LAYER" && table_ == Table::Layer) startNamed(&Scanner::keepLayer);
        else if (type == "STYLE" && table_ == Table::Style) startNamed(&Scanner::keepStyle);
    }

    void readTableName(int32_t code, const std::string& value) {
        if (code != 2) return;
        const std::string_view name = trimBlanks(value);
        table_ = name == "LAYER" ? Table::Layer : name == "STYLE" ? Table::Style : Table::None;
    }

    // A layer record, a block definition or a text style: its name, a
    // block's base point and a style's fixed height (0 where its texts give
    // their own).
    void startNamed(Step keep) {
        name_.clear();
        haveName_ = false;
        baseX_ = baseY_ = 0;
        styleHeight_ = 0;
        layerStyle_ = {};
        read_ = &Scanner::readName;
        complete_ = keep;
    }

    void readName(int32_t code, const std::string& value) {
        if (code == 2) {
            name_ = decoder_.unicode(value, false);
            haveName_ = true;
        } else if (code == 10) {
            number(value, baseX_);
        } else if (code == 20) {
            number(value, baseY_);
        } else if (code == 40) {
            number(value, styleHeight_);
        } else {
            layerGroup(code, value);
        }
    }

    // A layer record's colour (a negative one is the layer's, and says the
    // layer is off), line type and flags (bit 1: frozen).
    void layerGroup(int32_t code, const std::string& value) {
        const auto v = code == 62 || code == 70 ? readDxfNumber(value) : std::nullopt;
        const double n = v ? roundHalfEven(*v) : 0;
        if (code == 62 && v && n >= -32768 && n <= 32767) {
            layerStyle_.colour = dxfPenColour(static_cast<int32_t>(std::abs(n)));
            layerStyle_.off = n < 0;
        } else if (code == 70 && v && n >= 0 && n <= 32767) {
            layerStyle_.frozen = (static_cast<int32_t>(n) & 1) != 0;
        } else if (code == 6) {
            // A line type the program has no style for is drawn solid.
            layerStyle_.lineStyle = std::max<int16_t>(dxfLineStyle(value), 0);
        }
    }

    void keepLayer() {
        if (!haveName_) return;
        // Names are matched without regard to case, and two records of one
        // name are one layer: the first stands. Names are told apart in
        // full, though the drawing's code page may show two alike.
        std::string key = dxfNameKey(name_);
        if (layerIndex_.count(key) != 0) return;
        if (static_cast<int32_t>(scan_.layerNames.size()) >= LayerTable::MaxLayers) {
            ++scan_.layersLeftOut;
            return;
        }
        const auto index = static_cast<int16_t>(scan_.layerNames.size());
        if (key == "0") scan_.layerZero = index;
        layerIndex_.emplace(std::move(key), index);
        scan_.layerNames.push_back(DxfTextDecoder::kept(name_, &scan_.charactersReplaced));
        scan_.layerStyles.push_back(layerStyle_);
    }

    // Names are matched as layer names are; of two records of one name the
    // first stands.
    void keepStyle() {
        if (haveName_) styleHeights_.emplace(dxfNameKey(name_), styleHeight_);
    }

    // The fixed height, in drawing units, of the text style a TEXT names
    // (group 7, "STANDARD" when it names none); 0 when the file gives none.
    float styleHeight(const std::string& written) {
        const auto it = styleHeights_.find(dxfNameKey(decoder_.unicode(written.empty() ? "STANDARD" : written, false)));
        return it == styleHeights_.end() || !(it->second > 0) ? 0 : it->second * 12;
    }

    // Blocks and entities.

    void entityRecord(std::string_view type) {
        if (inPolyline_ && polylineRecord(type)) return;
        // An insert's attributes follow it up to its SEQEND.
        if (type != "ATTRIB") attributes_ = Attributes::None;
        if (section_ == Section::Blocks && blockRecord(type)) return;
        if (const EntityKind* kind = entityKindNamed(type)) startEntity(*kind);
        // The other kinds are passed over, and counted so that the user
        // hears of them.
        else if (type != "BLOCK" && type != "ENDBLK" && type != "SEQEND") startOther(type);
    }

    // A kind the reader does not take is counted once its groups are read:
    // among the sheet's entities when it is one of them.
    void startOther(std::string_view type) {
        otherKind_.assign(type);
        sheet_ = false;
        read_ = &Scanner::readOther;
        complete_ = &Scanner::keepOther;
    }

    void readOther(int32_t code, const std::string& value) { sheetGroup(code, value); }

    void keepOther() {
        if (sheet_) ++scan_.sheetEntities;
        else notRead(otherKind_);
    }

    // Group 67: 1 for an entity of the sheet (paper space); true when the
    // code was 67.
    bool sheetGroup(int32_t code, const std::string& value) {
        if (code != 67) return false;
        const auto v = readDxfNumber(value);
        sheet_ = v && *v == 1;
        return true;
    }

    // True when the record is the polyline's own: a vertex, or its end.
    bool polylineRecord(std::string_view type) {
        if (type == "VERTEX") {
            vertexX_ = vertexY_ = vertexBulge_ = vertexFlag_ = 0;
            faceCorners_ = {};
            read_ = &Scanner::readVertex;
            complete_ = &Scanner::vertex;
            return true;
        }
        // SEQEND ends the polyline; any other entity ends a polyline that
        // lacks it, as SEQEND would.
        endPolyline();
        return type == "SEQEND";
    }

    bool blockRecord(std::string_view type) {
        if (type == "BLOCK") startNamed(&Scanner::keepBlock);
        else if (type == "ENDBLK") endBlock();
        else return false;
        return true;
    }

    void keepBlock() {
        if (!haveName_) {
            currentBlock_ = NoName;
            return;
        }
        currentBlock_ = name_;
        blockBaseX_ = baseX_;
        blockBaseY_ = baseY_;
        const auto at = static_cast<int32_t>(scan_.rows.size());
        scan_.blocks.push_back({name_, baseX_, baseY_, at, at, 0});
    }

    void endBlock() {
        currentBlock_ = NoName;
        blockBaseX_ = blockBaseY_ = 0;
    }

    void startEntity(const EntityKind& kind) {
        kind_ = &kind;
        row_ = resetRow();
        have11_ = have21_ = false;
        sheet_ = false;
        numberUnread_ = planeUnread_ = false;
        extrusion_ = {0, 0, 1};
        if (kind.start) (this->*kind.start)();
        read_ = &Scanner::readEntity;
        complete_ = &Scanner::completeEntity;
    }

    // An entity of the sheet is left out whole, a polyline's vertices with
    // it.
    void completeEntity() {
        if (!sheet_) {
            (this->*kind_->keep)();
            return;
        }
        ++scan_.sheetEntities;
        if (kind_->keep == &Scanner::keepPolyline) {
            // Counted once: not again as lying in another plane or holding
            // a number that does not read.
            extrusion_ = {0, 0, 1};
            numberUnread_ = planeUnread_ = false;
            keepPolyline();
            shape_ = Shape::LeftOut;
        }
    }

    void readEntity(int32_t code, const std::string& value) {
        if (sheetGroup(code, value)) return;
        if (kind_->styled && attribute(code, value, row_)) return;
        if (code >= 210 && code <= 230 && code % 10 == 0) {
            // An extrusion that does not read leaves the entity nowhere.
            const auto v = readDxfNumber(value);
            if (!v) planeUnread_ = true;
            else if (kind_->planar) extrusion_[static_cast<size_t>(code - 210) / 10] = *v;
            return;
        }
        (this->*kind_->read)(code, value);
    }

    Facing facing() const {
        const auto [x, y, z] = extrusion_;
        // None that reads: as written, seen from above.
        if (x == 0 && y == 0 && z == 0) return Facing::Up;
        const double across = 1e-9 * std::abs(z);
        if (std::abs(x) <= across && std::abs(y) <= across) return z > 0 ? Facing::Up : Facing::Down;
        return Facing::Tilted;
    }

    // False, and the entity counted as left out, when a number it needs (its
    // extrusion, a text's height) did not read: where it stands is not known.
    bool numbersRead() {
        if (planeUnread_) ++scan_.planesUnread;
        else if (numberUnread_) ++scan_.numbersUnread;
        return !planeUnread_ && !numberUnread_;
    }

    // False, and the entity counted as left out, when it does not lie in the
    // drawing's plane, or a number it needs did not read: the drawing has no
    // place for it.
    bool inPlane() {
        if (!numbersRead()) return false;
        if (facing() != Facing::Tilted) return true;
        ++scan_.notInPlane;
        return false;
    }

    bool seenFromBelow() const { return facing() == Facing::Down; }

    // An x mirrored across the y axis; 0 stays 0, not -0. Inside a block the
    // x was read from its base point: the mirror of the point it stands for,
    // from the base point. `unit` is 12 for a text's x, already in drawing
    // units.
    float mirroredX(float x, double unit = 1) const {
        if (blockBaseX_ == 0) return 0 - x;
        return toFloat(-static_cast<double>(x) - 2 * blockBaseX_ * unit);
    }

    // A coordinate of a point (group 10 or 11 when `y` is false, 20 or 21
    // when true): inside a block, from the block's base point. The base is
    // taken off before the number is narrowed to the row's precision, so a
    // block far from the origin keeps its members' detail.
    void coordinate(const std::string& value, float& field, bool y) const {
        if (const auto v = readDxfNumber(value)) field = toFloat(*v - (y ? blockBaseY_ : blockBaseX_));
    }
    // A text's coordinate, in drawing units at once.
    bool textCoordinate(const std::string& value, float& field, bool y) const {
        const auto v = readDxfNumber(value);
        if (v) field = toFloat(*v - (y ? blockBaseY_ : blockBaseX_)) * (y ? -12.f : 12.f);
        return v.has_value();
    }
    static void number(const std::string& value, float& field) {
        if (const auto v = readDxfNumber(value)) field = toFloat(*v);
    }
    static void number(const std::string& value, double& field) {
        if (const auto v = readDxfNumber(value)) field = *v;
    }
    // The columns or rows of a grid, a 16-bit whole number from 1 on: any
    // other value keeps the count before.
    static void gridCount(const std::string& value, float& field) {
        if (const auto v = readDxfNumber(value)) {
            const double n = roundHalfEven(*v);
            if (n >= 1 && n <= 32767) field = static_cast<float>(n);
        }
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
    // A text's points and height are taken in drawing units at once.
    static bool scaled(const std::string& value, float& field, float factor) {
        const auto v = readDxfNumber(value);
        if (v) field = toFloat(*v) * factor;
        return v.has_value();
    }

    // Groups 8, 6 and 62 of an entity; true when the code was one of them.
    bool attribute(int32_t code, const std::string& value, DrawingObject& row) {
        if (code == 8) {
            layerOf(value, row);
            return true;
        }
        if (code == 6) {
            // A line type the program has no style for keeps the style of
            // the entity's group 6 before, or is drawn solid.
            const int16_t style = dxfLineStyle(value);
            if (style != -1) row.lineStyle = style;
            else if (row.lineStyle < 0) row.lineStyle = 0;
            return true;
        }
        if (code == 62) {
            // A number that is no 16-bit whole number keeps the colour number
            // of the import's previous group 62.
            if (const auto v = readDxfNumber(value)) {
                const double n = roundHalfEven(*v);
                if (n >= -32768 && n <= 32767) colourNumber_ = static_cast<int32_t>(n);
            }
            row.colour = colourNumber_ == 256 ? DxfColourByLayer
                         : colourNumber_ == 0 ? DxfColourByBlock
                                              : dxfPenColour(colourNumber_);
            return true;
        }
        return false;
    }

    // The layer a group 8 names; a name of no layer leaves the row's.
    void layerOf(const std::string& value, DrawingObject& row) {
        // Most names are plain ASCII, the same bytes in any code; the others
        // are read once each.
        if (plainName(value)) {
            dxfNameKey(value, nameKey_);
            const auto it = layerIndex_.find(nameKey_);
            if (it != layerIndex_.end()) row.layer = it->second;
            return;
        }
        auto it = writtenLayerIndex_.find(value);
        if (it == writtenLayerIndex_.end()) {
            const auto named = layerIndex_.find(dxfNameKey(decoder_.unicode(value, false)));
            it = writtenLayerIndex_.emplace(value, named == layerIndex_.end() ? -1 : named->second).first;
        }
        if (it->second >= 0) row.layer = it->second;
    }

    void notRead(std::string_view type, size_t times = 1) {
        if (times == 0) return;
        const std::string kind = kindName(type) ? std::string(type) : std::string();
        auto [it, fresh] = kindIndex_.emplace(kind, scan_.kindsNotRead.size());
        if (fresh) scan_.kindsNotRead.push_back({kind, 0});
        int32_t& n = scan_.kindsNotRead[it->second].count;
        n = static_cast<int32_t>(std::min<size_t>(static_cast<size_t>(n) + times, std::numeric_limits<int32_t>::max()));
    }

    // The rows the drawing shows as they are read, those of the entities
    // outside blocks, are kept up to the drawing's limit and counted past
    // it. A block's members and the inserts are kept up to a bound of their
    // own: what they place is only known once the blocks are resolved.
    bool inBlock() const { return currentBlock_ != NoName; }
    bool roomFor(int16_t kind) const {
        if (inBlock() || kind == Kind::DxfBlockInsert) return otherRows_ < otherLimit_;
        return drawnRows_ < rowLimit_;
    }

    void keep(DrawingObject& row, int16_t kind) { keepMoved(DrawingObject(row), kind); }
    void keepMoved(DrawingObject&& row, int16_t kind) {
        row.kind = kind;
        row.status = Status::On;
        if (!roomFor(kind)) {
            leftOutUnkept(row);
            return;
        }
        if (inBlock() || kind == Kind::DxfBlockInsert) ++otherRows_;
        else ++drawnRows_;
        scan_.rows.push_back(std::move(row));
        if (inBlock()) scan_.blocks.back().last = static_cast<int32_t>(scan_.rows.size());
    }

    // A row past its bound: counted, as what it would have placed where that
    // is known by the end.
    void leftOutUnkept(const DrawingObject& row) {
        if (inBlock()) {
            int32_t& n = scan_.blocks.back().membersLeftOut;
            if (n < std::numeric_limits<int32_t>::max()) ++n;
        } else if (row.kind == Kind::DxfBlockInsert) {
            int64_t& n = scan_.insertsUnkept[DxfBlockInsertFields{row}.blockName()];
            n = std::min<int64_t>(n + 1, std::numeric_limits<int32_t>::max());
        } else {
            ++scan_.rowsLeftOut;
        }
    }

    // Polylines.

    void readVertex(int32_t code, const std::string& value) {
        // A vertex's layer, line type and colour are those of the segment it
        // completes; its own group 70 describes the vertex, never the polyline.
        if (attribute(code, value, segment_)) return;
        if (code == 10) coordinate(value, vertexX_, false);
        else if (code == 20) coordinate(value, vertexY_, true);
        else if (code == 42) number(value, vertexBulge_);
        else if (code == 70) number(value, vertexFlag_);
        else if (code >= 71 && code <= 74) number(value, faceCorners_[static_cast<size_t>(code - 71)]);
    }

    // A vertex completes the segment from the vertex before it, which
    // carries that vertex's bulge.
    void vertex() {
        if (shape_ == Shape::LeftOut) return;
        if (shape_ != Shape::Chain) {
            shapeVertex();
            return;
        }
        // Seen from below, each vertex lies mirrored across the y axis and
        // each bulge turns the other way.
        if (mirrored_) {
            vertexX_ = mirroredX(vertexX_);
            vertexBulge_ = -vertexBulge_;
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
        else if (shape_ == Shape::Polyface && (flags & FaceFlags) == PolyfaceVertex) face(style);
        else notRead("VERTEX");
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
        // Two corners make one edge, not one there and one back; an edge two
        // faces share is drawn once.
        for (size_t k = 0; k < (n == 2 ? 1 : n); ++k) {
            const size_t a = at[k], b = at[(k + 1) % n];
            const auto key = (static_cast<uint64_t>(std::min(a, b)) << 32) | static_cast<uint64_t>(std::max(a, b));
            if (faceCorners_[k] <= 0) continue;
            // Once no edge more can be kept, the edges are only counted: the
            // set of those drawn grows no further, an edge two later faces
            // share counted twice.
            const bool fresh =
                roomFor(Kind::DxfPolylineSegment) ? faceEdges_.insert(key).second : faceEdges_.count(key) == 0;
            if (fresh) edge(style, corners_[a], corners_[b]);
        }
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

    // A chain is closed by the bit of group 70 that says so, whatever the
    // others say (fitted vertices, a 3D polyline, the line type's pattern),
    // and whatever ends it: its SEQEND, another entity, ENDBLK or ENDSEC.
    void endPolyline() {
        if (!inPolyline_) return;
        inPolyline_ = false;
        if (shape_ == Shape::Mesh) {
            drawMesh();
            return;
        }
        const bool closed = (flagBits(polylineFlag_) & Closed) != 0;
        if (!closed || vertexCount_ < 2) return;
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
    const int64_t otherLimit_;
    int32_t drawnRows_ = 0;
    int64_t otherRows_ = 0;
    // The base point of the block being read, 0 outside blocks.
    double blockBaseX_ = 0, blockBaseY_ = 0;
    GroupReader read_ = &Scanner::ignore;
    Step complete_ = &Scanner::nothing;
    Section section_ = Section::None;
    // Whether a SECTION has begun and its ENDSEC not come, and whether any
    // section has ended.
    bool sectionOpen_ = false, sectionEnded_ = false;
    Table table_ = Table::None;
    std::string currentBlock_ = NoName;
    int32_t colourNumber_ = 0;
    // Layers by the key of their names (dxfNameKey).
    std::unordered_map<std::string, int16_t> layerIndex_;
    // The fixed heights of the text styles (file units), by the key of their
    // names.
    std::unordered_map<std::string, float> styleHeights_;
    // Layer names as entities write them, beyond plain ones: -1 for none.
    std::unordered_map<std::string, int16_t> writtenLayerIndex_;
    std::string nameKey_;

    const EntityKind* kind_ = nullptr;
    DrawingObject row_;
    bool have11_ = false, have21_ = false, haveName_ = false, sheet_ = false;
    std::string otherKind_;
    // A number the entity needs (its extrusion, a text's height) did not read.
    bool numberUnread_ = false;
    // Its extrusion, the plane it lies in, did not read.
    bool planeUnread_ = false;
    // A text's own groups that its row has no field for: its alignment
    // (groups 72 and 73) and the name of its style (group 7).
    float textHorizontal_ = 0, textVertical_ = 0;
    std::string textStyle_;
    std::string name_;
    double baseX_ = 0, baseY_ = 0;
    float styleHeight_ = 0;
    DxfLayerStyle layerStyle_;
    Attributes attributes_ = Attributes::None;
    float attributeFlags_ = 0; // an ATTRIB's or ATTDEF's group 70
    std::array<double, 3> extrusion_{0, 0, 1};

    std::string variable_;
    DxfTextDecoder decoder_;
    std::unordered_map<std::string, size_t> kindIndex_;

    bool inPolyline_ = false, mirrored_ = false;
    float polylineFlag_ = 0;
    Shape shape_ = Shape::Chain;
    float meshM_ = 0, meshN_ = 0;
    float vertexFlag_ = 0;
    std::array<float, 4> faceCorners_{};
    std::vector<Corner> corners_; // of a mesh or a polyface
    // The edges a polyface has drawn, by their corners' indices.
    std::unordered_set<uint64_t> faceEdges_;
    int32_t vertexCount_ = 0;
    float vertexX_ = 0, vertexY_ = 0, vertexBulge_ = 0, segmentBulge_ = 0;
    float firstX_ = 0, firstY_ = 0;
    DrawingObject polylineRow_, segment_, previousSegment_;
};

// LINE: its two ends, world points whatever its extrusion.
void Scanner::readLine(int32_t code, const std::string& value) {
    const LineFields line{row_};
    if (code == 10) coordinate(value, line.start().x, false);
    else if (code == 20) coordinate(value, line.start().y, true);
    else if (code == 11) coordinate(value, line.end().x, false);
    else if (code == 21) coordinate(value, line.end().y, true);
}

void Scanner::keepLine() {
    if (!numbersRead()) return;
    row_.dxfTag = currentBlock_;
    keepMoved(std::move(row_), Kind::Line);
}

// CIRCLE: a circle keeps its centre and radius where an arc does.
void Scanner::readCircle(int32_t code, const std::string& value) {
    const ArcFields arc{row_};
    if (code == 10) coordinate(value, arc.centre().x, false);
    else if (code == 20) coordinate(value, arc.centre().y, true);
    else if (code == 40) number(value, arc.radius());
}

// ARC: a circle's groups and the angles of its ends.
void Scanner::readArc(int32_t code, const std::string& value) {
    const ArcFields arc{row_};
    if (code == 50) arcAngle(value, arc.startAngle());
    else if (code == 51) arcAngle(value, arc.endAngle());
    else readCircle(code, value);
}

// Seen from below, the circle lies mirrored across the y axis.
void Scanner::keepCircle() {
    if (!inPlane()) return;
    if (seenFromBelow()) {
        const CircleFields circle{row_};
        circle.centre().x = mirroredX(circle.centre().x);
    }
    keepMoved(std::move(row_), Kind::Circle);
}

// Seen from below, the arc lies mirrored across the y axis, and its sweep
// runs the other way round.
void Scanner::keepArc() {
    if (!inPlane()) return;
    if (seenFromBelow()) {
        const ArcFields arc{row_};
        arc.centre().x = mirroredX(arc.centre().x);
        const double start = arc.startAngle();
        arc.startAngle() = mirroredAngle(arc.endAngle(), Pi, TwoPi);
        arc.endAngle() = mirroredAngle(start, Pi, TwoPi);
    }
    keepMoved(std::move(row_), Kind::Arc);
}

void Scanner::startText() {
    textHorizontal_ = textVertical_ = 0;
    textStyle_.clear();
}

// TEXT: its points and height in drawing units, its angle in degrees.
void Scanner::readText(int32_t code, const std::string& value) {
    const TextFields t{row_};
    switch (code) {
    case 10: textCoordinate(value, t.outputPoint().x, false); break;
    case 20: textCoordinate(value, t.outputPoint().y, true); break;
    case 11: have11_ = textCoordinate(value, t.insertionPoint().x, false) || have11_; break;
    case 21: have21_ = textCoordinate(value, t.insertionPoint().y, true) || have21_; break;
    case 40: numberUnread_ = !scaled(value, t.height(), 12) || numberUnread_; break;
    case 50: number(value, t.angle()); break;
    case 1: t.string() = decoder_.decode(value, true, &scan_.charactersReplaced); break;
    case 7: textStyle_ = value; break;
    case 72: number(value, textHorizontal_); break;
    case 73: number(value, textVertical_); break;
    default: break;
    }
}

// How a text stands on its alignment point: the program's justification (0
// left, 1 right, 2 centre, 3 aligned, 5 fit), whether the point is group 11
// (else group 10) and how far above the baseline it stands, in heights.
// Aligned and fit texts lie between both points.
struct TextAlignment {
    float justification = 0;
    bool second = false;
    float above = 0;
};

// The alignment groups 72 and 73 give, as DXF readers take them: 73 counts
// only for left, centre and right (72 = 0, 1, 2): baseline (0), bottom (1),
// middle (2) or top (3); 72 = 4 is centred both ways. The program's texts
// reach no lower than their baseline, so bottom stands as the baseline does.
// A pair of no alignment is left.
TextAlignment textAlignment(float horizontal, float vertical) {
    if (horizontal == 3 || horizontal == 5) return {horizontal, true, 0};
    if (horizontal == 4) return {2, true, 0.5f};
    if (horizontal != 0 && horizontal != 1 && horizontal != 2) return {};
    const float above = vertical == 0 || vertical == 1 ? 0 : vertical == 2 ? 0.5f : vertical == 3 ? 1 : -1;
    if (above < 0 || (horizontal == 0 && vertical == 0)) return {};
    // The file's right (2) and centre (1) are the program's 1 and 2.
    return {horizontal == 1 ? 2.f : horizontal == 2 ? 1.f : 0.f, true, above};
}

void Scanner::keepText() {
    if (!inPlane()) return;
    const TextFields t{row_};
    // A text of height 0 takes its style's fixed height; without one it is
    // left out when the rows are taken over, as no drawing holds it.
    if (t.height() == 0) t.height() = styleHeight(textStyle_);
    const TextAlignment alignment = textAlignment(textHorizontal_, textVertical_);
    t.justification() = alignment.justification;
    // The second point where the alignment uses it; a coordinate the file
    // does not give is the first point's.
    if (!alignment.second || !have11_) t.insertionPoint().x = t.outputPoint().x;
    if (!alignment.second || !have21_) t.insertionPoint().y = t.outputPoint().y;
    const RowPoint<DrawingObject> out = t.outputPoint(), in = t.insertionPoint();
    if (alignment.justification != 3 && alignment.justification != 5) {
        // Placed by its one point, its baseline along its rotation: down to
        // the baseline from where the point stands above it, as the import
        // later moves it up to its top.
        if (alignment.above != 0) {
            double a = t.angle();
            if (a < 0) a += 360;
            const DxfTextUp up = dxfTextUp(a, static_cast<double>(alignment.above) * t.height());
            in = PointF{static_cast<float>(in.x - up.dx), static_cast<float>(in.y - up.dy)};
        }
        out = in;
    }
    // Seen from below, its points lie mirrored across the y axis and its
    // baseline runs the mirrored way.
    if (seenFromBelow()) {
        t.outputPoint().x = mirroredX(t.outputPoint().x, 12);
        t.insertionPoint().x = mirroredX(t.insertionPoint().x, 12);
        t.angle() = mirroredAngle(t.angle(), 180, 360);
    }
    keepMoved(std::move(row_), Kind::Text);
}

void Scanner::startPolyline() {
    polylineFlag_ = 0;
    meshM_ = meshN_ = 0;
}

void Scanner::readPolyline(int32_t code, const std::string& value) {
    if (code == 70) number(value, polylineFlag_);
    // A mesh's rows and columns; a polyface's counts are not needed.
    else if (code == 71) gridCount(value, meshM_);
    else if (code == 72) gridCount(value, meshN_);
}

// The vertices follow. A 3D polyline is drawn as its chain, as a plain one
// is; its vertices, like a mesh's and a polyface's, are world points. Only a
// plain polyline lies in a plane of its own.
void Scanner::keepPolyline() {
    const int32_t flags = flagBits(polylineFlag_);
    shape_ = shapeOf(flags);
    const bool plain = (flags & (Polyline3d | PolygonMesh | PolyfaceMesh)) == 0;
    if (!(plain ? inPlane() : numbersRead())) shape_ = Shape::LeftOut;
    mirrored_ = plain && seenFromBelow();
    corners_.clear();
    faceEdges_.clear();
    inPolyline_ = true;
    vertexCount_ = 0;
    segmentBulge_ = 0;
    polylineRow_ = row_;
    segment_ = row_;
}

// An insert is of one copy, unscaled, until its groups say otherwise.
void Scanner::startInsert() {
    const DxfBlockInsertFields insert{row_};
    insert.xScale() = insert.yScale() = insert.columnCount() = insert.rowCount() = 1;
}

void Scanner::readInsert(int32_t code, const std::string& value) {
    const DxfBlockInsertFields insert{row_};
    switch (code) {
    case 2: insert.blockName() = decoder_.unicode(trimBlanks(value), false); break;
    case 10: coordinate(value, insert.insertionPoint().x, false); break;
    case 20: coordinate(value, insert.insertionPoint().y, true); break;
    case 41: number(value, insert.xScale()); break;
    case 42: number(value, insert.yScale()); break;
    case 50:
        if (const auto v = readDxfNumber(value)) insert.rotation() = *v * RadiansPerDegree;
        break;
    case 70: gridCount(value, insert.columnCount()); break;
    case 71: gridCount(value, insert.rowCount()); break;
    case 44: number(value, insert.columnSpacing()); break;
    case 45: number(value, insert.rowSpacing()); break;
    case 66:
        if (const auto v = readDxfNumber(value)) attributes_ = *v == 1 ? Attributes::LeftOut : Attributes::None;
        break;
    default: break;
    }
}

void Scanner::keepInsert() {
    const DxfBlockInsertFields insert{row_};
    if (!inPlane()) return;
    // Seen from below, the insert lies mirrored across the y axis: its
    // point, its turn and its x axis, the grid's columns with it. Its
    // members follow the mirrored placement as they follow any other.
    if (seenFromBelow()) {
        insert.insertionPoint().x = mirroredX(insert.insertionPoint().x);
        insert.rotation() = -insert.rotation();
        insert.xScale() = -insert.xScale();
        insert.columnSpacing() = -insert.columnSpacing();
    }
    const size_t before = scan_.rows.size();
    keepMoved(std::move(row_), Kind::DxfBlockInsert);
    if (attributes_ == Attributes::LeftOut && scan_.rows.size() > before) attributes_ = Attributes::Kept;
}

void Scanner::startEllipse() { EllipseFields{row_}.endParameter() = TwoPi; }

// ELLIPSE: the axis end as the file gives it, relative to the centre, both
// world points.
void Scanner::readEllipse(int32_t code, const std::string& value) {
    const EllipseFields ellipse{row_};
    if (code == 10) coordinate(value, ellipse.centre().x, false);
    else if (code == 20) coordinate(value, ellipse.centre().y, true);
    else if (code == 11) number(value, ellipse.axisEnd().x);
    else if (code == 21) number(value, ellipse.axisEnd().y);
    else if (code == 40) number(value, ellipse.axisRatio());
    else if (code == 41) number(value, ellipse.startParameter());
    else if (code == 42) number(value, ellipse.endParameter());
}

// Seen from below, the ellipse runs the other way round from its axis: its
// part from one parameter to another is the part from the negated end to
// the negated start seen from above.
void Scanner::keepEllipse() {
    if (!inPlane()) return;
    if (seenFromBelow()) {
        const EllipseFields ellipse{row_};
        const double start = ellipse.startParameter();
        ellipse.startParameter() = TwoPi - ellipse.endParameter();
        ellipse.endParameter() = TwoPi - start;
    }
    row_.dxfTag = currentBlock_;
    keepMoved(std::move(row_), Kind::Ellipse);
}

// DIMENSION: its block (group 2) as it is defined, its entities where they
// stand, as an insert that moves nothing; inside a block, it goes with every
// copy of that block. The block's entities lie in planes of their own.
void Scanner::startDimension() {
    startInsert();
    DxfBlockInsertFields{row_}.ofDimension() = 1;
}

void Scanner::readDimension(int32_t code, const std::string& value) {
    if (code == 2) readInsert(code, value);
}

void Scanner::keepDimension() { keepMoved(std::move(row_), Kind::DxfBlockInsert); }

void Scanner::startAttribute() {
    startText();
    attributeFlags_ = 0;
}

// ATTRIB and ATTDEF: a text's groups, but for the vertical alignment, which
// is group 74 (73 is the length of the value's field), and the flags.
void Scanner::readAttribute(int32_t code, const std::string& value) {
    if (code == 70) number(value, attributeFlags_);
    else if (code == 74) number(value, textVertical_);
    else if (code != 73) readText(code, value);
}

// An insert's visible attribute is a text of the insert's copies, placed as
// a TEXT; an invisible one is not drawn, as in other readers. One that
// follows no insert is counted as not read.
void Scanner::keepAttribute() {
    if (attributes_ == Attributes::None) {
        notRead("ATTRIB");
        return;
    }
    if (attributes_ == Attributes::LeftOut || (flagBits(attributeFlags_) & Invisible) != 0) return;
    const size_t before = scan_.rows.size();
    keepText();
    if (scan_.rows.size() > before) scan_.attributeRows.push_back(static_cast<int32_t>(before));
}

// A block's constant attribute is a text of each of its copies; the others
// hold what each insert's ATTRIBs give, and are not drawn. Outside a block,
// it is counted as not read.
void Scanner::keepAttributeDefinition() {
    if (currentBlock_ == NoName) {
        notRead("ATTDEF");
        return;
    }
    if ((flagBits(attributeFlags_) & (Constant | Invisible)) == Constant) keepText();
}

// The entity kinds the reader takes. A kind added here needs its routines
// above and its placement in the import (dxf_import.cpp) and under inserts
// (dxf_inserts.cpp).
constexpr EntityKind EntityKinds[] = {
    {"LINE", nullptr, &Scanner::readLine, &Scanner::keepLine, true, false},
    {"CIRCLE", nullptr, &Scanner::readCircle, &Scanner::keepCircle, true, true},
    {"ARC", nullptr, &Scanner::readArc, &Scanner::keepArc, true, true},
    {"TEXT", &Scanner::startText, &Scanner::readText, &Scanner::keepText, true, true},
    {"POLYLINE", &Scanner::startPolyline, &Scanner::readPolyline, &Scanner::keepPolyline, true, true},
    // An insert's layer, line type and colour are those of its block's
    // members on layer "0" or "by block"; a dimension's, of its block's.
    {"INSERT", &Scanner::startInsert, &Scanner::readInsert, &Scanner::keepInsert, true, true},
    {"ELLIPSE", &Scanner::startEllipse, &Scanner::readEllipse, &Scanner::keepEllipse, true, true},
    {"DIMENSION", &Scanner::startDimension, &Scanner::readDimension, &Scanner::keepDimension, true, false},
    {"ATTRIB", &Scanner::startAttribute, &Scanner::readAttribute, &Scanner::keepAttribute, true, true},
    {"ATTDEF", &Scanner::startAttribute, &Scanner::readAttribute, &Scanner::keepAttributeDefinition, true, true},
};

const EntityKind* entityKindNamed(std::string_view name) {
    for (const EntityKind& kind : EntityKinds)
        if (kind.name == name) return &kind;
    return nullptr;
}

} // namespace

int32_t dxfPenColour(int32_t number) {
    if (number >= 1 && number <= 8) return Colour::Pens[number - 1];
    if (number >= 9 && number <= 15) return Colour::Pens[number - 9];
    return Colour::Blue;
}

DxfTextUp dxfTextUp(double degrees, double height) {
    const double a = degrees, h = height;
    double dx = 0, dy = 0;
    if (a > 2 && a < 88) {
        const double w = a / DegreesPerRadian;
        dx = -h * std::sin(w), dy = -h * std::cos(w);
    } else if (a > 87 && a < 93) {
        dx = -h;
    } else if (a > 92 && a < 178) {
        const double w = (a - 90) / DegreesPerRadian;
        dx = -h * std::cos(w), dy = h * std::sin(w);
    } else if (a > 177 && a < 183) {
        dy = h;
    } else if (a > 182 && a < 268) {
        const double w = (a - 180) / DegreesPerRadian;
        dx = h * std::sin(w), dy = h * std::cos(w);
    } else if (a > 267 && a < 273) {
        dx = h;
    } else if (a > 272 && a < 358) {
        const double w = (a - 270) / DegreesPerRadian;
        dx = h * std::cos(w), dy = -h * std::sin(w);
    } else if (a < 3 || a > 357) {
        dy = -h;
    }
    return {dx, dy};
}

int16_t dxfLineStyle(std::string_view name) {
    struct Style {
        std::string_view key; // the name's key (dxfNameKey)
        int16_t style;
    };
    static constexpr Style Styles[] = {
        {"continuous", 0}, {"genlt_0", 0}, {"broken", 1},  {"hidden", 1},  {"dashed", 1},
        {"genlt_1", 1},    {"genlt_2", 1}, {"genlt_3", 1}, {"genlt_4", 1}, {"dot", 2},
        {"genlt_9", 2},    {"genlt_5", 3}, {"genlt_6", 3}, {"border", 3},  {"dashdot", 3},
        {"genlt_7", 4},    {"genlt_8", 4}, {"divide", 4},  {"phantom", 4},
    };
    // No name of the table is longer: a longer one is none of them.
    constexpr size_t Longest = 10;
    if (name.size() > Longest) return -1;
    const std::string key = dxfNameKey(name);
    if (key == "bylayer") return DxfStyleByLayer;
    if (key == "byblock") return DxfStyleByBlock;
    for (const Style& s : Styles)
        if (key == s.key) return s.style;
    return -1;
}

namespace {

// What follows the last ENDSEC read: a file that ends there, or in the first
// bytes of its end marker ("0" "EOF"), lacks only the marker; one that ends
// in anything else was cut short. Only the pairs are counted as they come:
// the last of them is still the reader's at the end.
struct AfterLastSection {
    int64_t pairs = 0;

    // `insidePair`: the file ended after a code line, before its value.
    bool onlyEndMarkerMissing(const DxfPairs& p, bool insidePair) const {
        if (insidePair) return pairs == 0 && p.code() == 0;
        return pairs == 0 || (pairs == 1 && p.code() == 0 && std::string_view("EOF").starts_with(p.trimmedValue()));
    }
};

} // namespace

DxfScanOutcome scanDxf(DxfPairs& pairs, DxfScan& scan, int32_t rowLimit) {
    Scanner scanner(scan, rowLimit);
    AfterLastSection after;
    for (;;) {
        bool insidePair = false;
        switch (pairs.next()) {
        case DxfPairs::Next::End: scanner.end(); return DxfScanOutcome::Done;
        case DxfPairs::Next::NotPairs:
            if (!scanner.betweenSections() || !pairs.blankToEnd()) return DxfScanOutcome::NotPairs;
            [[fallthrough]];
        case DxfPairs::Next::Broken:
            insidePair = pairs.endedInsidePair();
            // A file that ends after a whole section (blank lines aside)
            // holds all it was meant to hold but its end marker.
            if (!scanner.betweenSections() || pairs.failed() || !after.onlyEndMarkerMissing(pairs, insidePair))
                return DxfScanOutcome::Broken;
            scanner.end();
            scan.endMarkerMissing = true;
            return DxfScanOutcome::Done;
        case DxfPairs::Next::Pair: break;
        }
        if (pairs.code() == 0) {
            const std::string_view type = pairs.trimmedValue();
            scanner.beginRecord(type);
            after.pairs = type == "ENDSEC" ? 0 : after.pairs + 1;
        } else {
            scanner.readGroup(pairs.code(), pairs.value());
            ++after.pairs;
        }
    }
}

} // namespace pel
