// The DXF scanner's state and its routines, each defined in the file of its
// part, and the small types and helpers those files share.
#pragma once

#include "dxf/dxf_inserts.h"
#include "dxf/dxf_reader.h"
#include "dxf/dxf_text_codes.h"
#include "model/angles.h"
#include "model/bounds.h"
#include "model/kinds/dxf_block_insert.h"
#include "model/numbers.h"
#include "model/object_table.h"
#include "model/state.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace pel::dxfscan {

enum class Section { None, Header, Tables, Blocks, Entities, Other };

// The tables whose records the reader takes.
enum class Table { None, Layer, Style };

// What a POLYLINE draws: the chain of its vertices (a plain or a 3D
// polyline), the rows and columns of a mesh, the edges of a polyface's
// faces, or nothing where it does not lie in the drawing's plane.
enum class Shape { Chain, Mesh, Polyface, LeftOut };

// Whether ATTRIBs may follow: none (no INSERT before them, or one without
// group 66 = 1), those of an insert left out (which go with it), those of an
// insert past the rows kept for it (counted as the copies they would have
// made), or those of the insert row kept last.
enum class Attributes { None, LeftOut, Unkept, Kept };

// The rows the scan keeps, each kind up to a bound of its own: the entities
// outside blocks (the drawing), the inserts outside blocks and their
// attributes, and the blocks' members.
enum class Budget { Drawing, Inserts, Attributes, Members };

// A flag value as its bits; one that is no 16-bit whole number has none.
inline int32_t flagBits(float f) { return f >= 0 && f <= 32767 ? static_cast<int32_t>(f) : 0; }

// How an entity lies, by its extrusion (groups 210, 220, 230): in the
// drawing's plane seen from above or from below, or in another plane.
enum class Facing { Up, Down, Tilted };

struct Corner {
    float x = 0, y = 0;
};

// A name that reads as it is written: ASCII with no escape.
inline bool plainName(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return (c & 0x80) == 0 && c != '\\'; });
}

// Whether a name is the one written before, as it mostly is: names are a few
// letters long, and a library call to compare them would cost more than the
// comparing does.
inline bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

inline float toFloat(double v) {
    if (v > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
    if (v < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
}

// The layer of a row whose entity names none, or names one past the layer
// table, until the row is kept: layer "0", made only when a row kept is on
// it.
inline constexpr int16_t LayerZeroLater = -1;

// A row as every entity starts it: nothing of an earlier entity or drawing.
inline DrawingObject resetRow() {
    DrawingObject r;
    r.y3 = -1;
    r.layer = LayerZeroLater;
    r.colour = DxfColourByLayer;
    r.lineStyle = DxfStyleByLayer;
    r.dxfTag = NoName;
    r.text = NoName;
    r.associateName = NoName;
    return r;
}

// The same, made once and copied over the row of each entity: a file holds
// hundreds of thousands of them. The row's texts keep no room of an earlier
// drawing's longer ones.
inline void resetRow(DrawingObject& row) {
    static const DrawingObject blank = resetRow();
    copyRowOver(row, blank);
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
// read and chooses the routine that reads the groups after it. Its routines
// are defined in the files of their parts, named below with each part: the
// constructor and the dispatch of each group in dxf_reader.cpp, beside the
// loop that feeds it the pairs.
class Scanner {
public:
    // `pairs` tells the line a value that does not read stands on.
    Scanner(DxfScan& scan, int32_t rowLimit, DxfPairs& pairs, const std::function<void(size_t)>* textKept = nullptr,
            const DxfRowJudge* judge = nullptr);

    // Rows that may be kept for the members of the blocks the drawing
    // inserts, per row of the drawing: they are resolved before anything is
    // drawn, and past them the memory a file may take stays bounded. The
    // members of blocks not yet known to be used wait in at most a
    // drawing's worth of rows.
    static constexpr int64_t MemberRowsPerRow = 4;

    // Where in the file the record of the next group 0 begins.
    void recordAt(uint64_t at) { recordAt_ = at; }

    // A group 0: the record it names begins, and what was being read is
    // complete.
    void beginRecord(std::string_view type);

    // Any other group, read by the routine the record chose.
    void readGroup(int32_t code, const std::string& value);

    // True when what was read ends with a whole section: one has ended and
    // none has begun since.
    bool betweenSections() const;

    void end();

    // Once the file is read: the blocks the drawing inserts, through every
    // level, whose members were let go are read again from `pairs`, their
    // members kept up to the members' bound. What the first reading counted
    // is not counted again (dxf_blocks_again.cpp).
    void readUsedBlocksAgain(DxfPairs& pairs);

    // The routines of the entity kinds (the table at the end of dxf_reader.cpp).
    void readLine(int32_t code, const std::string& value);
    void keepLine();
    void readCircle(int32_t code, const std::string& value);
    void keepCircle();
    void startArc();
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
    void keepEllipticArc(double sweep);
    void startDimension();
    void readDimension(int32_t code, const std::string& value);
    void keepDimension();
    void startAttribute();
    void readAttribute(int32_t code, const std::string& value);
    void keepAttribute();
    void keepAttributeDefinition();

private:
    bool namesNoBlock(std::string_view kind);
    void ignore(int32_t, const std::string&);
    void nothing();

    // Sections, the header and the tables (dxf_sections.cpp).

    void readSectionName(int32_t code, const std::string& value);
    void endSection();
    void readHeader(int32_t code, const std::string& value);
    void headerSetting(bool version, std::string_view value);
    // A file declares one of each; a hostile one may declare them over and
    // over, and what is kept of them stays bounded.
    static constexpr size_t MostHeaderSettingsKept = 64;

    void tableRecord(std::string_view type);
    void readTableName(int32_t code, const std::string& value);
    void startNamed(Step keep);
    void readName(int32_t code, const std::string& value);
    void layerGroup(int32_t code, const std::string& value);
    void keepLayer();
    void keepStyle();
    float styleHeight(const std::string& written);

    // The values of an entity's groups, its layer, line type and colour, and
    // the layers (dxf_group_values.cpp). The readers of the values nearly
    // every pair holds, and of an entity's layer, line type and colour, are
    // defined here, to be inlined where the kinds read their groups: out of
    // line they cost about 2% of the instructions an open takes.

    // A value of a number the reader takes that does not read: the entity
    // or record holding it is marked, and the value counted with its line
    // (in a block, by the block, as what no insert names is never drawn).
    // A block read again was counted by the first reading.
    std::optional<double> numberOf(const std::string& value) {
        auto v = readDxfNumber(value);
        if (!v) valueUnread();
        return v;
    }
    // Out of line: the readers of every number stay small where all read.
    void valueUnread();
    DxfValuesUnread& unreadCounts();
    void leftOutUnread();

    // A coordinate of a point (group 10 or 11 when `y` is false, 20 or 21
    // when true): inside a block, from the block's base point. The base is
    // taken off before the number is narrowed to the row's precision, so a
    // block far from the origin keeps its members' detail.
    void coordinate(const std::string& value, float& field, bool y) {
        if (const auto v = numberOf(value)) field = toFloat(*v - (y ? blockBaseY_ : blockBaseX_));
    }
    // A text's coordinate, in drawing units at once; `read` keeps it as the
    // file gives it.
    bool textCoordinate(const std::string& value, float& field, bool y, double& read) {
        const auto v = numberOf(value);
        if (v) {
            field = toFloat(*v - (y ? blockBaseY_ : blockBaseX_)) * (y ? -12.f : 12.f);
            read = *v;
        }
        return v.has_value();
    }
    void number(const std::string& value, float& field) {
        if (const auto v = numberOf(value)) field = toFloat(*v);
    }
    void number(const std::string& value, double& field) {
        if (const auto v = numberOf(value)) field = *v;
    }
    void gridCount(const std::string& value, float& field);
    // Degrees to radians within one turn; one correction each way. An angle
    // beyond one correction's reach is brought within a turn in degrees
    // first, exactly, so that its arc lies where the file puts it and a
    // round trip keeps it there; one past the coordinate bound places nothing
    // where the file means it, and stays past it, for the arc to be left
    // out as holding numbers no drawing can hold.
    void arcAngle(const std::string& value, double& field) {
        const auto v = numberOf(value);
        if (!v) return;
        if (!withinBound(*v)) {
            field = *v < 0 ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
            return;
        }
        const double degrees = *v < -360 || *v > 720 ? std::fmod(*v, 360.0) : *v;
        double a = degrees * RadiansPerDegree;
        if (a < 0) a += TwoPi;
        if (a > TwoPi) a -= TwoPi;
        field = a;
    }
    // A text's points and height are taken in drawing units at once.
    bool scaled(const std::string& value, float& field, float factor) {
        const auto v = numberOf(value);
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
            // the entity's group 6 before, or is drawn solid. Entities that
            // follow one another mostly name the same line type.
            if (!lastLineTypeKnown_ || !sameName(value, lastLineTypeWritten_)) {
                lastLineTypeWritten_ = value;
                lastLineTypeStyle_ = dxfLineStyle(value);
                lastLineTypeKnown_ = true;
            }
            const int16_t style = lastLineTypeStyle_;
            if (style != -1) row.lineStyle = style;
            else if (row.lineStyle < 0) row.lineStyle = 0;
            return true;
        }
        if (code == 62) {
            // A number that is no 16-bit whole number keeps the colour number
            // of the import's previous group 62.
            if (const auto v = numberOf(value)) {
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

    // The layer a group 8 names: its record's, or one of its own where no
    // record names it. An empty name names none: layer "0".
    void layerOf(const std::string& value, DrawingObject& row) {
        // Entities that follow one another mostly name the same layer.
        if (!lastLayerKnown_ || !sameName(value, lastLayerWritten_)) {
            lastLayerWritten_ = value;
            lastLayer_ = value.empty() ? LayerZeroLater : layerIndexOf(value);
            lastLayerKnown_ = true;
        }
        row.layer = lastLayer_;
    }

    // The layer a name as written names, made at its first use where no
    // record names it.
    int16_t layerIndexOf(const std::string& value) {
        WrittenLately& lately = writtenLately_[latelySlot(value)];
        if (lately.known && sameName(value, lately.name)) return lately.layer;
        const int16_t layer = layerFirstLookedUp(value);
        lately.name = value;
        lately.layer = layer;
        lately.known = true;
        return layer;
    }
    int16_t layerFirstLookedUp(const std::string& value);
    // The names are found by the bytes written: once they are read in
    // another code, the same bytes may name another layer, and those met
    // before are looked up again.
    void forgetNamesAsWritten();

    // A layer of the file after those before it: a record's, or that of a
    // name entities use without a record, which has the look of a record
    // without colour. Past the layer table the name is kept as one of layer
    // "0", so that its entities land there (LayerZeroLater is given back),
    // but only while few are kept: a file of millions of layer names takes
    // no memory for each, and past them the names are no longer told apart.
    static constexpr size_t LayerNamesToldApart = 10 * LayerTable::MaxLayers;
    bool layerNamesToldApart() const;
    int16_t addLayer(const std::string& name, std::string key, bool recorded);
    int16_t usedLayer(const std::string& name, std::string key);
    int16_t layerZero();

    // The entities' records, the groups every kind has and the plane an
    // entity lies in (dxf_reader.cpp).
    void entityRecord(std::string_view type);
    void startOther(std::string_view type);
    void readOther(int32_t code, const std::string& value);
    void keepOther();
    bool sheetGroup(int32_t code, const std::string& value);
    void startEntity(const EntityKind& kind);
    void completeEntity();
    void readEntity(int32_t code, const std::string& value);
    Facing facing() const;
    bool inPlane();
    bool seenFromBelow() const;
    std::pair<double, double> worldPoint(const std::array<double, 3>& p) const;
    float mirroredX(float x, double unit = 1) const;

    // Polylines, meshes and polyfaces (dxf_polylines.cpp).
    bool polylineRecord(std::string_view type);
    void readVertex(int32_t code, const std::string& value);
    void vertex();
    void shapeVertex();
    void face(const DrawingObject& style);
    void edge(DrawingObject row, Corner a, Corner b);
    void meshChain(size_t first, size_t count, size_t step, bool closed);
    void drawMesh();
    void endPolyline();
    void leaveOutPolyline();

    // Block records, and the members that wait for them (dxf_blocks.cpp).
    bool blockRecord(std::string_view type);
    void keepBlock();
    void endBlock();
    bool roomWhileWaiting();
    void letGoOfWaitingMembers();
    void endSum(uint64_t at);

    // The rows kept within the bounds of their budgets, and the counts of
    // what is left out (dxf_kept_rows.cpp).
    bool inBlock() const;
    Budget budgetOf(int16_t kind) const;
    bool roomFor(int16_t kind) const;
    bool roomForAll(int16_t kind, int64_t n);
    void keep(DrawingObject& row, int16_t kind);
    void keepMoved(DrawingObject&& row, int16_t kind);
    bool leftOutForItself(const DrawingObject& row, Budget budget);
    static void countOnce(int32_t& n);
    void noteInsert(const DrawingObject& row);
    void leftOutUnkept(const DrawingObject& row);
    void insertUnkept(const std::string& name);
    void countRowsLeftOut(int64_t n);
    void attributeUnkept();
    void leftOutInvisible();

    // Past a bound of kinds, a new one counts among the others, which the
    // closing message counts together past the first few: a file of
    // millions of made-up kinds takes no memory for each.
    static constexpr size_t KindsKept = 1000;
    void notRead(std::string_view type, size_t times = 1);

    // The reading of a block again, from its BLOCK record to the record
    // that ended it (dxf_blocks_again.cpp).
    void readBlockAgain(DxfPairs& pairs, size_t block);
    void knowAsWhereBlockBegan(const DxfBlock& b);

    DxfScan& scan_;
    // By Budget: the rows each may keep, and those it keeps.
    const std::array<int64_t, 4> limits_;
    std::array<int64_t, 4> kept_{};
    // The members that may wait at the end of the rows, and where those that
    // wait begin (none while a row of the drawing is the last).
    const size_t waitingLimit_;
    std::optional<size_t> waitingFrom_;
    const std::function<void(size_t)>* textKept_;
    const DxfRowJudge* judge_;
    // The keys of the names of the blocks read so far, and how many names
    // of unkept inserts that none of them defines are kept.
    std::unordered_set<std::string> blockKeys_;
    int32_t undefinedNamesUnkept_ = 0;
    // The block being read: its entry among the scan's blocks, and whether
    // its members were let go. Whether any block's were.
    size_t currentBlockIndex_ = 0;
    bool blockLetGo_ = false, anyLetGo_ = false;
    // The block read again, -1 while the file is read.
    int64_t rereading_ = -1;
    // Where the record of the current group 0 begins, and the last BLOCK
    // record.
    uint64_t recordAt_ = 0, blockRecordAt_ = 0;
    // The bytes of the block being read from its BLOCK record on, summed as
    // the file passes while a block is read the first time, so that a
    // reading of it again can tell whether they are still those.
    DxfByteSum blockBytes_;
    bool summing_ = false;
    // By the scan's insert names: whether an insert outside blocks writes it.
    std::vector<char> namedOutside_;
    // An attribute is being kept, and the cells of the last insert past its
    // bound.
    bool keepingAttribute_ = false;
    int64_t unkeptCells_ = 1;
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
    // names, each with its place among the styles; a style from
    // `stylesKnown_` on is not known yet where a block read again began.
    struct StyleHeight {
        float height = 0;
        size_t order = 0;
    };
    std::unordered_map<std::string, StyleHeight> styleHeights_;
    size_t stylesKnown_ = std::numeric_limits<size_t>::max();
    // Whether a record names each layer, by its index.
    std::vector<char> layerRecorded_;
    // Layer names as entities write them, beyond plain ones.
    std::unordered_map<std::string, int16_t> writtenLayerIndex_;
    std::string nameKey_;
    // The names inserts write, by the name, and the last one written.
    std::unordered_map<std::string, int32_t> insertNameIds_;
    int32_t lastInsertName_ = -1;
    // The layer name the last entity wrote, and its layer, while no layer
    // record has come since.
    std::string lastLayerWritten_;
    int16_t lastLayer_ = -1;
    bool lastLayerKnown_ = false;
    // The line type name the last entity wrote, and its style.
    std::string lastLineTypeWritten_;
    int16_t lastLineTypeStyle_ = -1;
    bool lastLineTypeKnown_ = false;
    // Layer names written lately, as written, each with its layer, while no
    // layer record has come since: a file mostly names a few layers in turn, and
    // a name found here is neither keyed nor looked up again. A name has one
    // slot, by a sum of its letters.
    struct WrittenLately {
        std::string name;
        int16_t layer = 0;
        bool known = false;
    };
    std::array<WrittenLately, 32> writtenLately_;
    static size_t latelySlot(const std::string& name) {
        uint32_t sum = 0;
        for (const char c : name) sum = sum * 31 + static_cast<unsigned char>(c);
        return (sum ^ (sum >> 7)) % 32;
    }

    DxfPairs& pairs_;
    const EntityKind* kind_ = nullptr;
    // The row of the entity being read: the scan's next row, read into in
    // place and kept without a move (DxfRows::next), or one of its own where
    // the rows have no room for it yet.
    DrawingObject* row_ = &ownRow_;
    DrawingObject ownRow_;
    bool have11_ = false, have21_ = false, haveName_ = false, sheet_ = false;
    // The entity or record being read holds a value that does not read; the
    // block being read has a base point that does not read; the values of
    // the BLOCK record being read that do not.
    bool valueUnread_ = false, blockUnread_ = false;
    DxfValuesUnread recordValuesUnread_;
    int64_t lastLineUnread_ = 0;
    // Group 60 other than 0: the entity is not drawn.
    bool invisible_ = false;
    // An ARC's angles in degrees as the file gives them, by which a whole
    // turn is told from no sweep at all.
    double arcStartDegrees_ = 0, arcEndDegrees_ = 0;
    // A DIMENSION's group 12, 22 and 32: the point in its plane its block is
    // inserted at.
    std::array<double, 3> dimensionAt_{};
    std::string otherKind_;
    // A text's own groups that its row has no field for: its alignment
    // (groups 72 and 73) and the name of its style (group 7).
    float textHorizontal_ = 0, textVertical_ = 0;
    // Its group 71: bits 2 and 4 write it backward and upside down.
    float textGeneration_ = 0;
    std::string textStyle_;
    // A text's first and second points (groups 10, 20, 11 and 21) as the
    // file gives them, in double precision: an aligned or fit text's angle
    // is theirs.
    std::array<double, 4> textPoints_{};
    std::string name_;
    double baseX_ = 0, baseY_ = 0;
    float styleHeight_ = 0;
    DxfLayerStyle layerStyle_;
    Attributes attributes_ = Attributes::None;
    float attributeFlags_ = 0; // an ATTRIB's or ATTDEF's group 70
    std::array<double, 3> extrusion_{0, 0, 1};

    std::string variable_;
    DxfTextDecoder decoder_;
    // The header's versions (true) and code pages, in order; the decoder
    // texts are read with, another one only while a block read again began
    // before the header said all it says.
    std::vector<std::pair<bool, std::string>> headerSettings_;
    size_t headerSettingsRead_ = 0;
    std::unique_ptr<DxfTextDecoder> earlierDecoder_;
    DxfTextDecoder* decoding_ = &decoder_;
    std::unordered_map<std::string, size_t> kindIndex_;

    bool inPolyline_ = false, mirrored_ = false;
    // Where the scan stood as the polyline's vertices began, and what its
    // vertices counted as not read since: a value of a vertex that does not
    // read leaves the polyline out whole, as if none of its vertices had
    // come.
    struct PolylineStart {
        size_t rows = 0;
        std::optional<size_t> waitingFrom;
        int32_t rowsLeftOut = 0, invisible = 0, membersLeftOut = 0, invisibleMembers = 0;
        bool letGo = false;
    } polylineStart_;
    struct NotReadCounted {
        bool inBlocks = false;
        size_t at = 0;
        int32_t times = 0;
    };
    std::vector<NotReadCounted> polylineNotRead_;
    float polylineFlag_ = 0;
    Shape shape_ = Shape::Chain;
    float meshM_ = 0, meshN_ = 0;
    float vertexFlag_ = 0;
    std::array<float, 4> faceCorners_{};
    std::vector<Corner> corners_; // of a mesh or a polyface
    // The vertices of a smoothed mesh's fitted surface, which is not drawn.
    size_t fittedVertices_ = 0;
    // The edges a polyface has drawn, by their corners' indices.
    std::unordered_set<uint64_t> faceEdges_;
    int32_t vertexCount_ = 0;
    float vertexX_ = 0, vertexY_ = 0, vertexBulge_ = 0, segmentBulge_ = 0;
    float firstX_ = 0, firstY_ = 0;
    DrawingObject polylineRow_, segment_;
};

} // namespace pel::dxfscan
