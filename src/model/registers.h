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
    // Stretch's window, ordered axis by axis: set at its second corner, read
    // by its commit and its preview, and kept from one Stretch to the next.
    float stretchMinX = 0, stretchMinY = 0, stretchMaxX = 0, stretchMaxY = 0;
    // Stretch's displacement, from its base point to the cursor: set by its
    // commit and its preview before they move the points in the window.
    float stretchMoveX = 0, stretchMoveY = 0;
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
    // How the text of an ortho dimension Stretch centres again reads: 1 from
    // its first end toward its second, 2 the other way.
    int16_t dimTextFlip = 1;
    // Curve: two points of the normal at the chain's end, T2 on the centre of
    // the last piece and T1 its mirror image through the end.
    float curveTangentX1 = 0, curveTangentY1 = 0, curveTangentX2 = 0, curveTangentY2 = 0;
    // The three points of an angle taken by three clicks: the vertex and a
    // point on each ray.
    float angleVertexX = 0, angleVertexY = 0;
    float angleRay1X = 0, angleRay1Y = 0;
    float angleRay2X = 0, angleRay2Y = 0;
    friend bool operator==(const WorkRegisters&, const WorkRegisters&) = default;
};

} // namespace pel
