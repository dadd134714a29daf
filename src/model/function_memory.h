// What each drawing function keeps from one of its clicks, moves or typed
// values to the next, in fields named for it. The work registers
// (model/registers.h) hold nothing from one event to the next.
#pragma once

#include <cstdint>

namespace pel {

// The drawing functions of the geometry subsystem.

// The dimensions, Leader and the text functions.

// The edits and the hatches.

} // namespace pel
