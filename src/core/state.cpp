/*
 * Default construction fills the routine table that formLoad later calls through.
 */
#include "core/state.h"

#include "wiring/wiring.h"

namespace pel {

AppState::AppState() { installRoutines(routines); }

} // namespace pel
