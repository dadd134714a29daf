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
    double orthoRelativeAngle = 0;
    double orthoDimensionTextAngle = 0; // degrees, of the ortho dimension being placed
    // Half the width of the angular dimension's text, from its third point
    // until its arc is placed.
    double angularTextHalfWidth = 0;
    // How that dimension's text reads: 1 from its first end toward its
    // second, 2 the other way. A chain keeps the first dimension's.
    int16_t dimTextFlip = 1;
    // The three points of an angle taken by three clicks: the vertex and a
    // point on each ray.
    float angleVertexX = 0, angleVertexY = 0;
    float angleRay1X = 0, angleRay1Y = 0;
    float angleRay2X = 0, angleRay2Y = 0;
    friend bool operator==(const WorkRegisters&, const WorkRegisters&) = default;
};

} // namespace pel
