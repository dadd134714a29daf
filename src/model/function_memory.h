// The blocks that hold what the functions keep from one of their clicks,
// moves or typed values to the next, one block per subsystem. The state owns
// each block without seeing inside it: a subsystem declares its functions'
// memory in its own folder (`<folder>/function_memory.h`), and only its own
// files see it, so a change to one function's memory rebuilds that
// subsystem alone.
#pragma once

#include "model/plane_point.h"

#include <cstdint>
#include <memory>

namespace pel {

// Each is defined in its subsystem's `function_memory.h`.
struct CoreMemory;
struct GeometryMemory;
struct DimensionMemory;
struct EditMemory;
struct HatchMemory;

// One subsystem's memory, made fresh on its first use in each state, so that
// every new state (each test's among them) starts with none kept. Only the
// owning subsystem's files call `get`, the one place the block's type must be
// whole; the state itself frees the block through the routine that made it.
template <class Memory>
class MemoryBlock {
public:
    MemoryBlock() = default;
    MemoryBlock(const MemoryBlock&) = delete;
    MemoryBlock& operator=(const MemoryBlock&) = delete;
    MemoryBlock(MemoryBlock&&) = delete;
    MemoryBlock& operator=(MemoryBlock&&) = delete;
    ~MemoryBlock() = default;

    Memory& get() {
        if (!held_) held_ = Held(new Memory{}, [](Memory* m) { delete m; });
        return *held_;
    }
    // Read before any use, the memory is as a fresh one holds it.
    const Memory& get() const {
        static const Memory fresh{};
        return held_ ? *held_ : fresh;
    }

private:
    using Held = std::unique_ptr<Memory, void (*)(Memory*)>;
    Held held_{nullptr, nullptr};
};

struct FunctionMemory {
    MemoryBlock<CoreMemory> core;
    MemoryBlock<GeometryMemory> geometry;
    MemoryBlock<DimensionMemory> dimensions;
    MemoryBlock<EditMemory> edits;
    MemoryBlock<HatchMemory> hatch;
};

// The dimensions, Leader and the text functions. Place Text, Text Edit and
// Insert Text need no fields here: the line being typed is Text1, its point
// the command state's anchor (Text Edit's the picked row's), its angle, size
// and font the settings, and its width is measured again at each drawing.

// Ortho Dimension: the dimension being placed, and once it is kept, the last
// link of its chain, which the next snapped point goes on from.
struct OrthoDimensionState {
    PointF firstPoint;  // M1: from the first click; a link's from the link before
    PointF secondPoint; // M2: from the second click; a link's from its own click
    // E2 and E1, the dimension line's ends on the second and the first
    // extension line: set by each preview and the offset point, kept from a
    // link to the next.
    PointF lineEndOnSecond, lineEndOnFirst;
    // How the first dimension's text reads, from its offset point for the
    // whole chain: its angle in degrees, and 1 from E1 toward E2, 2 the other
    // way.
    double textAngle = 0;
    int16_t textFlip = 1;
};

// Radial Dimension: the picked circle's (or arc's) centre and radius, from
// the pick until the elbow is placed.
struct RadialDimensionState {
    PointF centre;
    float radius = 0;
};

// Angular Dimension: its snapped points as they are given, and from the
// third on what the arc's offset point needs, until the arc is placed.
struct AngularDimensionState {
    PointF vertex;              // from the first click
    PointF firstRay, secondRay; // a point on each ray, from the second and the third
    double bisector = 0;        // radians, from the third click
    double textHalfWidth = 0;   // drawing units, from the third click
};

// Leader: its points as they are given. The tip outlives the leader: the
// text of the next one, typed before its tip is given, is drawn there again
// by a zoom.
struct LeaderState {
    PointF tip;   // from the tip's click
    PointF elbow; // from the elbow's click until the side's
    // One arrow size beside the elbow, on the side the text goes: right from
    // the elbow's click, then as the pointer last showed, until the side's
    // click reads it.
    PointF shoulderEnd;
};

// The edits and the hatches.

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

// Create Hatch's base point, from its first click until the second stores the
// pattern relative to it.
struct CreateHatchState {
    PointF base;
};

} // namespace pel
