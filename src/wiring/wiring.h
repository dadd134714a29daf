// Fills the routine table with what each subsystem provides.
#pragma once

namespace pel {

struct Routines;

void installRoutines(Routines& r);

} // namespace pel
