// The block inserts of a read DXF file placed as copies of their blocks'
// entities. An insert inside a block takes the place, scale and rotation of
// every insert above it; an insert of a grid places one copy of its block in
// each cell. A block shows only through the copies its inserts make: one
// the drawing's inserts do not reach, through every level, is not part of
// the drawing, even where a block nothing inserts names it. A DIMENSION is an insert of its
// block at its group 12, unscaled and unturned. An insert marked invisible
// places nothing. Names are matched without regard to case
// (dxfNameKey); of two definitions of one name the first is copied.
#pragma once

#include "dxf/dxf_looks.h"
#include "dxf/dxf_reader.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace pel {

struct DxfAffine;

// Inserts of a block the file does not define, counted under the name the
// first of them writes; under no name, the inserts of blocks whose names the
// scan did not keep (DxfScan::insertsUnkeptUnnamed).
struct DxfBlockNotDefined {
    std::string name;
    int64_t count = 0;
};

struct DxfLeftOut {
    int64_t room = 0;    // entities or copies past the drawing's last row
    int32_t invalid = 0; // ones holding numbers no drawing holds
    // Texts of height 0 whose style gives no height: no drawing shows them.
    int32_t textsWithoutHeight = 0;
    // Inserts left out because they lie deeper than DxfInserts::MaxDepth
    // levels of inserts, in every copy of the blocks that hold them; and the
    // name of a block that inserts itself, which is why they do, if one does.
    int64_t cutForDepth = 0;
    std::string selfInserting;
    // Entities kept so far from the origin that the drawing's numbers lose
    // their detail there, and the coarsest step (file units) a number of
    // theirs can take.
    int64_t farFromOrigin = 0;
    double coarsestStep = 0;
    // Entities marked invisible (group 60), and all an insert so marked
    // would have placed, left out: one for each place it would have been
    // drawn.
    int64_t invisible = 0;
    // Not left out but drawn otherwise than the file has them: arcs copied
    // under unequal scales, kept circular at the x scale; texts the file
    // writes backward or upside down, drawn reading normally.
    int64_t circularArcs = 0;
    int64_t textsMirrored = 0;
    // Elliptic arcs, or copies of them, drawn with fewer lines than their
    // curves need, as no line of a drawing is shorter than a drawing unit.
    int64_t coarseArcs = 0;
    // Inserts of blocks the file does not define, in file order: those in
    // the drawing and those in blocks an insert names.
    std::vector<DxfBlockNotDefined> blocksNotDefined;
};

// The cells of an insert row's grid, each placing one copy of its block:
// its columns by its rows, along an axis of spacing 0 one.
int64_t dxfInsertCells(const DrawingObject& row);

class DxfInserts {
public:
    // Inserts nested deeper than this are not placed: a block that inserts
    // itself ends there.
    static constexpr int32_t MaxDepth = 20;

    // Finds the blocks and inserts of the scanned rows. The inserts of
    // blocks the file does not define are counted in `leftOut`; a DIMENSION
    // without its block, or an insert that names none, among the kinds the
    // scan did not read, with those kinds in the blocks inserts name.
    DxfInserts(DxfScan& scan, DxfLeftOut& leftOut);

    // A row of a block the drawing's inserts reach: its copies are made
    // from it while it is still in file units.
    bool member(size_t row) const { return row < member_.size() && member_[row] == Member::Used; }
    // A row of a block the drawing's inserts do not reach, or an attribute
    // of an insert in the drawing (made part of it by the insert's copies):
    // not part of the drawing as it stands.
    bool unused(size_t row) const { return row < member_.size() && member_[row] == Member::Unused; }

    // An insert row, and one whose numbers a drawing can hold: read once
    // here, so that the walks below and the import need not go back to the
    // rows themselves.
    bool insertRow(size_t row) const { return row < insert_.size() && insert_[row] != InsertMarked::None; }
    // An insert row marked invisible: it places nothing.
    bool invisibleInsert(size_t row) const { return row < insert_.size() && insert_[row] == InsertMarked::Invisible; }
    bool withinBound(size_t row) const { return row < bound_.size() && bound_[row] != 0; }

    // The layers, colours and line styles of the file's entities.
    const DxfLooks& looks() const { return looks_; }

    // Turns a copy (file units, as the scanner leaves rows) into the
    // program's object; false when no drawing can hold it.
    using Convert = std::function<bool(DrawingObject&)>;

    // Appends the copies of every insert that stands in the drawing, in the
    // order of the inserts: for each, its blocks' lines first as one hatch
    // run (a single line as a plain one), then its other objects. At most
    // `room` copies are made; the rest is counted in `leftOut` without being
    // placed, and so are the inserts nested too deep. The work is bounded by
    // the copies made and the file's size: the members of a block that would
    // place nothing at a level are listed once and never walked.
    // `rows` are the scanned rows, those of the named blocks unconverted.
    // Gives back the cells of inserts walked, the work the bound holds.
    int64_t place(const DxfRows& rows, int32_t room, const Convert& convert, DxfCopies& out, DxfLeftOut& leftOut) const;

private:
    struct Block {
        std::string name;
        double baseX = 0, baseY = 0;
        int32_t first = 0, last = 0;  // its rows among the scanned rows
        int32_t membersLeftOut = 0;   // members the scan did not keep
        int32_t invisibleMembers = 0; // members marked invisible, not kept
    };
    struct Root {
        int32_t row = 0, block = 0;
    };
    // Inserts outside blocks the scan counted without keeping them.
    struct Unkept {
        int32_t block = 0;
        int64_t count = 0;
    };
    struct Placing;

    // The block an insert row names, -1 for none; -1 for other rows.
    int32_t target(size_t row) const { return row < target_.size() ? target_[row] : -1; }
    // The same for an insert that can place it: one within the bound.
    int32_t placedTarget(size_t row) const { return withinBound(row) ? target(row) : -1; }
    // Marks the attribute rows of the scan, once the rows of the blocks are
    // marked.
    void markAttributes(const std::vector<int32_t>& rows);
    // An attribute, placed with the insert row before it.
    bool attribute(size_t row) const { return row < attribute_.size() && attribute_[row] != 0; }
    // How many attributes follow the insert row.
    int64_t attributeCount(size_t insertRow) const {
        size_t n = 0;
        while (attribute(insertRow + 1 + n)) ++n;
        return static_cast<int64_t>(n);
    }
    // Whether the insert row places something: its block, or its
    // attributes.
    bool placesSomething(int32_t row, int32_t block) const {
        return block >= 0 && (places_[static_cast<size_t>(block)] != 0 || attributeCount(static_cast<size_t>(row)) > 0);
    }
    // The placement of one cell of the insert's grid, counted row by row.
    DxfAffine placement(const DrawingObject& insert, int32_t block, int64_t cell) const;
    // The block each insert row names; the drawing's own inserts (roots_);
    // and the inserts of blocks the file does not define, counted.
    // `written` holds the block of each name as written, and `byNameId` its
    // entry for each of the scan's insert names (DxfInsertRow::name).
    using Written = std::unordered_map<std::string, int32_t>;
    void findTargets(DxfScan& scan, const Written& written, const std::vector<const Written::value_type*>& byNameId,
                     DxfLeftOut& leftOut);
    // Whether a copy of each block places anything at some depth.
    void findBlocksThatPlace();
    // A block that inserts itself through inserts that place something,
    // reached from the drawing's inserts; -1 for none.
    int32_t findSelfInserting() const;
    // An insert row that places the block it names: within the bound, its
    // block one that places something.
    bool placing(int32_t row) const;

    enum class Member : char { None, Used, Unused };
    enum class InsertMarked : char { None, Visible, Invisible };

    std::vector<Block> blocks_;
    std::vector<char> places_;         // by block
    std::vector<Member> member_;       // by row
    std::vector<int32_t> target_;      // by row
    std::vector<InsertMarked> insert_; // by row
    std::vector<char> bound_;          // by row: an insert within the bound
    std::vector<Root> roots_;          // the inserts that stand in the drawing
    std::vector<Root> invisibleRoots_; // those of them marked invisible
    std::vector<Unkept> unkept_;
    int32_t selfInserting_ = -1;
    std::vector<char> attribute_; // by row
    DxfLooks looks_;
};

} // namespace pel
