// The block inserts of a read DXF file placed as copies of their blocks'
// entities. An insert inside a block takes the place, scale and rotation of
// every insert above it; an insert of a grid places one copy of its block in
// each cell. A block that an insert names shows only through its copies; a
// block that none names stays where it is defined, inserts and all. Names
// are matched without regard to case (dxfNameKey); of two definitions of one
// name the first is copied.
#pragma once

#include "dxf/dxf_reader.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pel {

struct DxfAffine;

struct DxfLeftOut {
    int64_t room = 0;    // entities or copies past the drawing's last row
    int32_t invalid = 0; // ones holding numbers no drawing holds
    // Not left out but drawn otherwise than the file has them: arcs copied
    // under unequal scales, kept circular at the x scale.
    int64_t circularArcs = 0;
};

class DxfInserts {
public:
    // Inserts nested deeper than this are not placed: a block that inserts
    // itself ends there.
    static constexpr int32_t MaxDepth = 16;

    // Finds the blocks and inserts of the scanned rows, and sets "out" the
    // rows of every block an insert names.
    explicit DxfInserts(DxfScan& scan);

    // A row of a block an insert names: its copies are made from it while
    // it is still in file units.
    bool member(size_t row) const { return row < member_.size() && member_[row] != 0; }

    // Turns a copy (file units, as the scanner leaves rows) into the
    // program's object; false when no drawing can hold it.
    using Convert = std::function<bool(DrawingObject&)>;

    // Appends the copies of every insert that stands in the drawing, in the
    // order of the inserts: for each, its blocks' lines first as one hatch
    // run, then its other objects. At most `room` copies are made; the rest
    // is counted in `leftOut` without being placed.
    // `rows` are the scanned rows, those of the named blocks unconverted.
    void place(const std::vector<DrawingObject>& rows, int32_t room, const Convert& convert,
               std::vector<DrawingObject>& out, DxfLeftOut& leftOut) const;

private:
    struct Block {
        float baseX = 0, baseY = 0;
        int32_t first = 0, last = 0; // its rows among the scanned rows
    };
    struct Root {
        int32_t row = 0, block = 0;
    };
    struct Placing;

    // The block an insert row names, -1 for none; -1 for other rows.
    int32_t target(size_t row) const { return row < target_.size() ? target_[row] : -1; }
    // The placement of one cell of the insert's grid, counted row by row.
    DxfAffine placement(const DrawingObject& insert, int32_t block, int64_t cell) const;

    std::vector<Block> blocks_;
    std::vector<char> member_;
    std::vector<int32_t> target_; // by row
    std::vector<Root> roots_;     // the inserts that stand in the drawing
};

} // namespace pel
