// The DXF scanner: the layer records, the block definitions and the entities
// LINE, CIRCLE, ARC, TEXT, POLYLINE (VERTEX, SEQEND), INSERT, ELLIPSE,
// DIMENSION (as an insert of its block), ATTRIB and ATTDEF (as texts) of a
// file, the kinds of DxfKindsRead (model/dxf_kinds_read.h), read as pairs
// into work rows. It touches no drawing: the import
// (dxf_import.h) takes the rows over only when the whole file has read.
// Texts and names are read in the code page the header declares
// (dxf_text_codes.h): UTF-8 from AC1021 on, Windows-1252 when it declares
// none. Layer and block names are matched without regard to case. An entity
// seen from below (its extrusion pointing down) is mirrored across the y
// axis; one in another plane is left out and counted, and so is one of the
// sheet (paper space).
#pragma once

#include "dxf/dxf_pairs.h"
#include "dxf/dxf_rows.h"
#include "model/records.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pel {

// Values of numeric groups that do not read as numbers ("2,5" written with a
// decimal comma): how many, the line of the first (from 1, 0 for none), and
// the entities left out for holding them.
struct DxfValuesUnread {
    int32_t values = 0;
    int64_t firstLine = 0;
    int32_t entities = 0;

    void noteValue(int64_t line) {
        if (values < std::numeric_limits<int32_t>::max()) ++values;
        if (firstLine == 0 || line < firstLine) firstLine = line;
    }
    void noteEntity() {
        if (entities < std::numeric_limits<int32_t>::max()) ++entities;
    }
    void add(const DxfValuesUnread& other) {
        if (other.values == 0 && other.entities == 0) return;
        values = static_cast<int32_t>(
            std::min<int64_t>(int64_t{values} + other.values, std::numeric_limits<int32_t>::max()));
        entities = static_cast<int32_t>(
            std::min<int64_t>(int64_t{entities} + other.entities, std::numeric_limits<int32_t>::max()));
        if (other.firstLine != 0 && (firstLine == 0 || other.firstLine < firstLine)) firstLine = other.firstLine;
    }
};

// A block definition: its name, base point (file units) and the work rows
// its entities became, rows [first, last) of the scan, their points taken
// from the base point. Members past the rows the scan keeps are counted.
// Where its BLOCK record begins in the file, and where the record that ended
// it begins (its ENDBLK, the next BLOCK, a SECTION or the ENDSEC; none while
// the file ended inside it): a block whose members were let go while the
// file was read (`letGo`, its rows none) is read again between the two when
// the drawing inserts it, so that it holds what its first reading would
// have kept. `used`: the drawing's inserts reach it, through every level.
struct DxfBlock {
    std::string name;
    double baseX = 0, baseY = 0;
    int32_t first = 0, last = 0;
    int32_t membersLeftOut = 0;
    // Members marked invisible (group 60), left out of each copy.
    int32_t invisibleMembers = 0;
    // Values of its record and members that do not read, counted by the
    // first reading: told only where an insert names the block.
    DxfValuesUnread valuesUnread;
    uint64_t recordAt = 0, endAt = std::numeric_limits<uint64_t>::max();
    // A checksum of the bytes between the two as the first reading found
    // them: a reading again that finds others reads another file.
    uint64_t bytesSum = 0;
    // What the reading knew where the block began, which its reading again
    // knows no more of: the colour number a group 62 that does not read
    // keeps, the text styles and the header's settings read so far.
    int32_t colourNumberBefore = 0;
    size_t stylesBefore = 0, headerSettingsBefore = 0;
    bool letGo = false, used = false;
};

// What an entity's colour and line style hold until the import resolves them
// (dxf_looks.h): "by layer" (no group 62 or 62 = 256, no group 6 or 6 =
// BYLAYER) and "by block" (62 = 0, 6 = BYBLOCK). A pen is never negative.
inline constexpr int32_t DxfColourByLayer = -2, DxfColourByBlock = -3;
inline constexpr int16_t DxfStyleByLayer = -2, DxfStyleByBlock = -3;

// A layer record's colour (a pen, or DxfColourByLayer where the record gives
// none or a number no layer's colour can be: 0, 256, beyond 255), line style,
// and whether the file hides it: off (a negative colour) or frozen (bit 1 of
// group 70).
struct DxfLayerStyle {
    int32_t colour = DxfColourByLayer;
    int16_t lineStyle = 0;
    bool off = false, frozen = false;
    bool hidden() const { return off || frozen; }
};

// A text work row the file writes backward or upside down (TEXT group 71,
// bits 2 and 4) holds 1 here, a field no text uses: the drawing has no
// mirrored text and draws it reading normally, anchored where the file
// places it. The import counts it where it is drawn, and clears the mark.
template <class Row>
auto& dxfTextWrittenMirrored(Row& row) {
    return row.arrowStyle;
}

// The first line of the run of lines an elliptic arc outside blocks is kept
// as holds 1 here, a field no line uses, where the arc is drawn with fewer
// lines than its curve needs (DxfArcCut::Coarse). The import counts it where
// it is drawn, and clears the mark.
template <class Row>
auto& dxfArcDrawnCoarse(Row& row) {
    return row.arrowStyle;
}

// Counted among the kinds not read, as a kind of its own: each smoothed
// polygon mesh, whose fitted surface (its VERTEX records of bit 8) is left
// out and whose control mesh is drawn. No kind a file names is written so.
inline constexpr std::string_view DxfFittedSurface = "fitted surface";

// Entities of one kind the reader does not take (LWPOLYLINE, MTEXT, ...).
struct DxfKindNotRead {
    std::string kind;
    int32_t count = 0;
};

// Entities of a kind not read in one block (`block`, an index into
// DxfScan::blocks), of the kind at `kind` in DxfScan::kindsNotRead: told
// only where an insert names the block.
struct DxfKindNotReadInBlock {
    size_t kind = 0;
    size_t block = 0;
    int32_t count = 0;
};

// An insert row of the scan (a DIMENSION's among them): the name it writes,
// an index into DxfScan::insertNames (-1 for none), whether a drawing can
// hold its numbers, and where in the file it was kept, by which the rows of
// a block read again are told of in file order.
struct DxfInsertRow {
    int32_t row = 0;
    int32_t name = -1;
    bool withinBound = false;
    // Marked invisible: kept to count what it would place.
    bool invisible = false;
    uint64_t at = 0;
};

struct DxfScan {
    // One work row per entity (one per segment of a polyline, per edge of a
    // polyface's face or a mesh's row or column), in file order. Coordinates
    // are file units (inches, y upward), except a text's, which are drawing
    // units already; kinds 30 and 35 are polyline segments and block inserts.
    DxfRows rows;
    // The insert rows in order, noted as each is read, and the block names
    // they write, each once, as written: the import finds its inserts from
    // these without going through every row again.
    std::vector<DxfInsertRow> insertRows;
    std::vector<std::string> insertNames;
    // The file's layers: the names of its layer records in file order, as
    // written, and after the layers before it, at its first use, each name
    // entities use that no record names (an entity that names none is on
    // "0").
    std::vector<std::string> layerNames;
    // Their colours, line styles and states, in the same order; a layer no
    // record names has those of a record without colour.
    std::vector<DxfLayerStyle> layerStyles;
    // The layer named "0", whose entities in a block take the layer of the
    // insert that places them; -1 when no record or kept entity names it.
    int16_t layerZero = -1;
    // The block definitions in file order, a dimension's "*D" block among
    // them.
    std::vector<DxfBlock> blocks;
    // The rows that are attributes (ATTRIB) of the insert row before them,
    // in ascending order: each is placed with its insert's copies.
    std::vector<int32_t> attributeRows;
    // The kinds of entity passed over, in the order the file first has them:
    // those outside blocks counted, those in blocks only once the blocks the
    // inserts name are known (kindsNotReadInBlocks).
    std::vector<DxfKindNotRead> kindsNotRead;
    std::vector<DxfKindNotReadInBlock> kindsNotReadInBlocks;
    // Entities outside blocks marked invisible (group 60), left out.
    int32_t invisible = 0;
    // Entities outside blocks beyond the row limit, and the copies that the
    // attributes of inserts left out for room would have made.
    int32_t rowsLeftOut = 0;
    // Inserts outside blocks past the rows the scan keeps for them, by the
    // name they write. Of the names no block read before them defines, only
    // the first few are kept (DxfScan::UnkeptNamesKept): the inserts past
    // those count in `insertsUnkeptUnnamed`, as blocks the file does not
    // define, so that a file of millions of such names takes no memory for
    // each.
    std::unordered_map<std::string, int64_t> insertsUnkept;
    int64_t insertsUnkeptUnnamed = 0;
    static constexpr int32_t UnkeptNamesKept = 100;
    int32_t layersLeftOut = 0; // layer records beyond the layer table
    // Names entities use that no record names, beyond the layer table:
    // their entities are on layer "0".
    int32_t layerNamesLeftOut = 0;
    // Past so many such names they are no longer told apart: more than
    // `layerNamesLeftOut` did not fit.
    bool moreLayerNamesLeftOut = false;
    // Entities not lying in the drawing's plane (their extrusion neither up
    // nor down), left out.
    int32_t notInPlane = 0;
    // Entities of the sheet (group 67 = 1, paper space), left out: a sheet's
    // frame and notes stand at the sheet's coordinates, not the model's.
    int32_t sheetEntities = 0;
    // Values of the entities outside blocks that do not read as numbers,
    // their entities left out; the import adds those of the blocks inserts
    // name.
    DxfValuesUnread valuesUnread;
    // Values of the layer and style records that do not read as numbers,
    // each taken as not given.
    DxfValuesUnread tableValuesUnread;
    // Entities outside blocks left out as they were read: texts without
    // height, and entities (inserts among them) holding numbers no drawing
    // can hold.
    int32_t textsWithoutHeight = 0;
    int32_t unsound = 0;
    // True when the file ends after a whole section without its end marker
    // ("0" "EOF"): all it holds was read.
    bool endMarkerMissing = false;
    // True when a block read again held other bytes than at its first
    // reading: another program wrote the file meanwhile, through a mapping
    // of it perhaps, which changes neither its size nor its times.
    bool changedWhileRead = false;
    // Characters of the file's texts and layer names that Windows-1252 lacks,
    // each read as "?".
    int32_t charactersReplaced = 0;
    // Texts and layer names longer than a drawing's text holds, each cut to
    // its first 65,535 characters.
    int32_t textsCut = 0;
    // True when the header declares a code page the reader does not know and
    // a text or name beyond ASCII was read as Windows-1252 instead; the code
    // page's name when it can be shown.
    bool codePageGuessed = false;
    std::string codePageName;
};

// What becomes of a row of the drawing (an entity outside blocks) once it is
// converted: it stays, or it is left out for a reason of its own, a text
// without height or numbers no drawing can hold. Judged as the scan keeps
// it, so that what no drawing shows takes no room from what it does.
enum class DxfRowFate { Stays, NoHeight, Unsound };
using DxfRowJudge = std::function<DxfRowFate(const DrawingObject& row)>;

enum class DxfScanOutcome {
    Done,        // read as pairs up to "EOF", or up to the end of a whole section (endMarkerMissing)
    NotPairs,    // not a DXF file: a code line that is no number
    LineTooLong, // a line longer than the reader takes (DxfPairs::tooLongLine says which)
    Broken,      // the file ends (or cannot be read further) inside a section, or before any
};

// Reads every pair of the file; at most `rowLimit` work rows of entities
// outside blocks are kept and the entities past them are counted; the
// inserts outside blocks and their attributes are kept up to as many each,
// and the members of the blocks the drawing inserts up to a bound of their
// own. Members of blocks that may go unused are let go once a drawing's
// worth of them waits, and those of the blocks the drawing turns out to
// insert read again. Rows reserved in `scan` beforehand are filled without
// moving the rows already read. `textKept`, where given, hears of each text
// row as it is kept, by its place among the rows (a row let go may then be
// another's). `judge`, where given, tells which rows of the drawing are left
// out for a reason of their own: those are counted, not kept.
DxfScanOutcome scanDxf(DxfPairs& pairs, DxfScan& scan, int32_t rowLimit,
                       const std::function<void(size_t row)>& textKept = {}, const DxfRowJudge& judge = {});

// The way from a text's baseline point up to its top, for a text `height`
// drawing units high at `degrees` (the import's angle, which is below 0 only
// where the file's is below -360): in drawing units, y downward, exactly
// along the nearest axis within a few degrees of it.
struct DxfTextUp {
    double dx = 0, dy = 0;
};
DxfTextUp dxfTextUp(double degrees, double height);

// The pen of a group 62 colour number: the writer's own numbers 1 to 8, and
// 9 to 15 as 1 to 7; anything else is blue. (An entity's 0 and 256 are read
// as "by block" and "by layer" before they come here.)
int32_t dxfPenColour(int32_t number);
// The line style of a group 6 line-type name, matched without regard to case
// as layer names are (dxfNameKey); DxfStyleByLayer and DxfStyleByBlock for
// BYLAYER and BYBLOCK, -1 for a name the program has no style for.
int16_t dxfLineStyle(std::string_view name);

} // namespace pel
