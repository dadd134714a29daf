// The shape of every routine the subsystems hand each other through the
// routine table and the functions' records: it works on the state alone.
#pragma once

namespace pel {

struct AppState;
using Routine = void (*)(AppState&);

} // namespace pel
