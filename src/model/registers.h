// Work registers: values handed from one procedure to the next within one
// subsystem's call chain, and a function's points between its clicks. A value
// one subsystem gives another goes as an argument or a result instead.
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
    // 2pt. Arc's tally of the pointer's turns about the centre: up for each
    // move counter-clockwise, down for each clockwise.
    int32_t arcDirectionCount = 0;
    // 2pt. Arc between its clicks, about its centre: the angle of its start
    // point, of its end as last given, and of the tally's last vote.
    double arcFirstEndAngle = 0, arcLastEndAngle = 0, arcVoteAngle = 0;
    // The text angle in degrees of the ortho dimension appendOrthoDimension
    // writes, filled just before it.
    double orthoDimensionTextAngle = 0;
    // Curve: two points of the normal at the chain's end, T2 on the centre of
    // the last piece and T1 its mirror image through the end.
    float curveTangentX1 = 0, curveTangentY1 = 0, curveTangentX2 = 0, curveTangentY2 = 0;
    friend bool operator==(const WorkRegisters&, const WorkRegisters&) = default;
};

} // namespace pel
