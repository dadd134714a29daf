// What the edits keep from one of their clicks, moves or typed values to the
// next, in fields named for each. Only the edits' own files include this
// header: the state holds the block without seeing inside it
// (model/function_memory.h).
#pragma once

#include "model/function_memory.h"
#include "model/plane_point.h"
#include "model/state.h"

#include <array>
#include <cstdint>

namespace pel {

// Stretch's window, ordered axis by axis: set at its second corner and read
// by its preview and its commit. It is kept from one Stretch to the next, and
// Move's first picture, drawn by Stretch's preview, goes through the window
// the last Stretch left.
struct StretchState {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
};

// The angle 3pt. Rotate, 3pt. Radial Copy and Measure Angle take by three
// clicks, from the vertex and a point on each ray; the third click takes the
// angle and hands it on at once.
struct ThreePointAngleState {
    PointF vertex;   // from the first click until the third, which turns about it
    PointF firstRay; // a point on the first ray, from the second click until the third
};

// Copy's and Move's displacements: of the set placed last, and the step each
// further copy of Copy adds to it.
struct CopyMoveState {
    float lastX = 0, lastY = 0;
    float stepX = 0, stepY = 0;
};

// Move Dimension Text's own hold on the dimension its first click picked
// (-1: none), since a snap on the second click may rewrite pickedIndex; and
// the text point of its last preview, once one has been drawn.
struct MoveDimTextState {
    int32_t row = -1;
    bool previewed = false;
    PointF text;
};

// The four lines Intersection Trim found at its first click, held for its
// preview and its second click: rows 0 and 1 one pair of parallel lines,
// rows 2 and 3 the other.
struct TrimCandidate {
    std::array<int32_t, 4> trimLineIndex{-1, -1, -1, -1}; // object rows; -1 empty
    std::array<float, 4> trimCursorDistance{};            // of the decision point from the foot
    std::array<float, 4> trimPairSpacing{};               // entries 0 and 2: the spacing of each pair
    std::array<float, 4> trimFootX{}, trimFootY{};        // the decision point's foot on each line
};

// The edits' block: each function's memory under its name.
struct EditMemory {
    StretchState stretch;
    ThreePointAngleState threePointAngle;
    CopyMoveState copyMove;
    // Break's first point, held until its second.
    PointF breakFirstPoint;
    MoveDimTextState moveDimText;
    TrimCandidate intersectionTrim;
};

inline EditMemory& editMemory(AppState& s) { return s.memory.edits.get(); }
inline const EditMemory& editMemory(const AppState& s) { return s.memory.edits.get(); }

} // namespace pel
