// What the entry box keeps of a function's first typed value until its
// second is typed, in fields named for each function. Only the command
// core's own files include this header: the state holds the block without
// seeing inside it (model/function_memory.h).
#pragma once

#include "model/function_memory.h"
#include "model/state.h"

namespace pel {

// Radial Copy's angle in degrees, typed (or measured by 3pt. Radial Copy),
// held until its count is typed: the count spreads the copies over it.
struct RadialCopyState {
    double degrees = 0;
};

// Scale's X factor, held until its Y factor is typed.
struct ScaleState {
    float factorX = 0;
};

// The core's block: each function's memory under its name.
struct CoreMemory {
    RadialCopyState radialCopy;
    ScaleState scale;
};

inline CoreMemory& coreMemory(AppState& s) { return s.memory.core.get(); }
inline const CoreMemory& coreMemory(const AppState& s) { return s.memory.core.get(); }

} // namespace pel
