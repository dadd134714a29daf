// What the hatch functions keep from one of their clicks to the next, in
// fields named for each. Only the hatches' own files include this header: the
// state holds the block without seeing inside it (model/function_memory.h).
#pragma once

#include "model/function_memory.h"
#include "model/plane_point.h"
#include "model/state.h"

namespace pel {

// Create Hatch's base point, from its first click until the second stores the
// pattern relative to it.
struct CreateHatchState {
    PointF base;
};

// The hatches' block: each function's memory under its name.
struct HatchMemory {
    CreateHatchState createHatch;
};

inline HatchMemory& hatchMemory(AppState& s) { return s.memory.hatch.get(); }
inline const HatchMemory& hatchMemory(const AppState& s) { return s.memory.hatch.get(); }

} // namespace pel
