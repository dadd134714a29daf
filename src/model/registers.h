// Work registers: scratch of one call chain. A routine fills them and the
// routines it calls read them within the same event: mostly the inputs of the
// table's appenders (model/object_table.h), filled just before the call. They
// hold nothing from one event to the next: what a function keeps between its
// clicks, moves and typed values is a field named for it
// (model/function_memory.h), and a value one subsystem gives another goes as
// an argument or a result.
#pragma once

#include <array>
#include <cstdint>

namespace pel {

struct WorkRegisters {
    // Pairs 1..20; index 0 is unused so the numbers read as written.
    std::array<float, 21> workX{}, workY{};
    double workLength = 0;
    float workRadius = 0;
    float textWidth = 0;
    // workAngle1..6, in radians.
    std::array<double, 7> workAngle{};
    double arcStartAngle = 0, arcEndAngle = 0;
    // The text angle in degrees of the ortho dimension appendOrthoDimension
    // writes, filled just before it.
    double orthoDimensionTextAngle = 0;
    friend bool operator==(const WorkRegisters&, const WorkRegisters&) = default;
};

} // namespace pel
