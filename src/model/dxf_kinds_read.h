// The DXF entity kinds Open DXF reads, each with the words the help names it
// by. The reader's own table of kinds is held to this list when it compiles,
// so the help cannot promise a kind the reader passes over, nor leave one out.
#pragma once

#include <array>
#include <string_view>

namespace pel {

struct DxfKindRead {
    std::string_view name;  // as a file names the entity (group 0)
    std::string_view words; // what the help calls it
};

// In the order of the reader's table.
inline constexpr std::array<DxfKindRead, 10> DxfKindsRead{{
    {"LINE", "lines"},
    {"CIRCLE", "circles"},
    {"ARC", "arcs"},
    {"TEXT", "texts"},
    {"POLYLINE", "polylines"},
    {"INSERT", "inserts of blocks"},
    {"ELLIPSE", "ellipses"},
    {"DIMENSION", "dimensions"},
    {"ATTRIB", "the attributes of inserts"},
    {"ATTDEF", "the constant attributes of blocks"},
}};

} // namespace pel
