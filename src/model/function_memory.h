// The blocks that hold what the functions keep from one of their clicks,
// moves or typed values to the next, one block per subsystem. The state owns
// each block without seeing inside it: a subsystem declares its functions'
// memory in its own folder (`<folder>/function_memory.h`), and only its own
// files see it, so a change to one function's memory rebuilds that
// subsystem alone.
#pragma once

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

} // namespace pel
