// The DXF entity kinds Open DXF reads, each with what it leaves in the drawing
// and the words the help names it by. The reader's own table of kinds is held
// to this list when it compiles, so the help cannot promise a kind the reader
// passes over, nor leave one out; the help, the README and the reader's header
// are checked against it by the help's tests.
#pragma once

#include <array>
#include <string_view>

namespace pel {

// What an entity of a kind read leaves in the drawing: rows of its own (or of
// the copies it makes), or nothing, taken only for what it tells the reader
// (never counted among the kinds not read).
enum class DxfKindPlaces { Rows, Nothing };

struct DxfKindRead {
    std::string_view name; // as a file names the entity (group 0)
    DxfKindPlaces places;
    std::string_view words; // what the help calls it
};

// In the order of the reader's table.
inline constexpr std::array<DxfKindRead, 10> DxfKindsRead{{
    {"LINE", DxfKindPlaces::Rows, "lines"},
    {"CIRCLE", DxfKindPlaces::Rows, "circles"},
    {"ARC", DxfKindPlaces::Rows, "arcs"},
    {"TEXT", DxfKindPlaces::Rows, "texts"},
    {"POLYLINE", DxfKindPlaces::Rows, "polylines"},
    {"INSERT", DxfKindPlaces::Rows, "inserts of blocks"},
    {"ELLIPSE", DxfKindPlaces::Rows, "ellipses"},
    {"DIMENSION", DxfKindPlaces::Rows, "dimensions"},
    {"ATTRIB", DxfKindPlaces::Rows, "the attributes of inserts"},
    {"ATTDEF", DxfKindPlaces::Rows, "the constant attributes of blocks"},
}};

} // namespace pel
