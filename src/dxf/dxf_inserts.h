// The block inserts of a read DXF file placed as copies of their blocks'
// entities. An insert inside a block takes the place, scale and rotation of
// every insert above it. A block that an insert names shows only through its
// copies; a block that none names stays where it is defined, inserts and all.
#pragma once

#include "dxf/dxf_reader.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace pel {

struct DxfAffine;

struct DxfLeftOut {
    int64_t room = 0;    // entities or copies past the drawing's last row
    int32_t invalid = 0; // ones holding numbers no drawing holds
};

class DxfInserts {
public:
    // Inserts nested deeper than this are not placed: a block that inserts
    // itself ends there.
    static constexpr int32_t MaxDepth = 16;

    // Takes what the inserts need from the scanned rows while they are still
    // in file units, and sets "out" the rows of every block an insert names.
    explicit DxfInserts(DxfScan& scan);

    // Turns a copy (file units, as the scanner leaves rows) into the
    // program's object; false when no drawing can hold it.
    using Convert = std::function<bool(DrawingObject&)>;

    // Appends the copies of every insert that stands in the drawing, in the
    // order of the inserts: for each, its blocks' lines first as one hatch
    // run, then its other objects. At most `room` copies are made; the rest
    // is counted in `leftOut` without being placed.
    void place(int32_t room, const Convert& convert, std::vector<DrawingObject>& out, DxfLeftOut& leftOut);

private:
    struct Block {
        float baseX = 0, baseY = 0;
        int32_t first = 0, last = 0; // its rows in members_
    };
    int32_t blockNamed(const std::string& name) const;
    DxfAffine placement(const DrawingObject& insert, int32_t block) const;
    int64_t copies(int32_t block, int32_t depth);
    void expand(int32_t block, const DxfAffine& m, int32_t depth);
    void copy(const DrawingObject& member, const DxfAffine& m);
    void countLeftOut(int64_t n);

    std::vector<Block> blocks_;
    std::unordered_map<std::string, int32_t> byName_;
    std::vector<DrawingObject> members_;
    std::vector<DrawingObject> roots_; // the inserts that stand in the drawing
    std::vector<int64_t> copyCounts_;  // by block and depth; -1 until worked out

    // While placing.
    int64_t attemptsLeft_ = 0;
    const Convert* convert_ = nullptr;
    DxfLeftOut* leftOut_ = nullptr;
    std::vector<DrawingObject> run_, others_;
};

} // namespace pel
