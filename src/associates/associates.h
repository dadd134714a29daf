// Installs the associate routines into the routine table.
#pragma once

namespace pel {

struct Routines;

void installAssociates(Routines& r);

} // namespace pel
