// Work registers: the scratch of printing's one call chain, which works out
// a printed circle's or arc's chords about a centre in pair 11 with its
// radius, and a printed text's corner in pair 9. No function keeps anything
// here: what a function keeps between its clicks, moves and typed values is
// a field named for it in its subsystem's own memory (<folder>/function_memory.h,
// in the block model/function_memory.h holds), and the table's appenders
// take the row's values as arguments.
#pragma once

#include <array>

namespace pel {

struct WorkRegisters {
    // Pairs 1..20; index 0 is unused so the numbers read as written.
    std::array<float, 21> workX{}, workY{};
    float workRadius = 0;
    // workAngle1..6, in radians.
    std::array<double, 7> workAngle{};
    friend bool operator==(const WorkRegisters&, const WorkRegisters&) = default;
};

} // namespace pel
