// The one place the current function changes. A function starts at a step,
// perhaps as the base function a cancel returns to; a running function may
// hand its point over to another for the rest of a step; a finished one
// returns to the base function.
#pragma once

#include "model/state.h"

#include <cstdint>
#include <string>

namespace pel {

// Whether a start also makes the function the one a cancel returns to.
enum class AsBase { No, Yes };

inline void startFunction(CommandState& c, const std::string& name, int16_t step, AsBase asBase = AsBase::No) {
    c.step = step;
    c.currentFunction = name;
    if (asBase == AsBase::Yes) c.baseFunction = name;
}

// Another function takes over within the step under way: the step stays.
inline void handOverTo(CommandState& c, const std::string& name) { c.currentFunction = name; }

inline void returnToBaseFunction(CommandState& c) { c.currentFunction = c.baseFunction; }

// The current function's record, whose rules the dispatch and the snaps
// follow; with no function running, or one without a record, the rules'
// defaults.
inline const FunctionRecord& currentRecord(const AppState& s) {
    static const FunctionRecord Defaults{};
    const FunctionRecord* f = functionRecord(s.routines, s.cmd.currentFunction);
    return f ? *f : Defaults;
}

} // namespace pel
