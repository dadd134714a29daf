// Installs the dimension routines into the routine table.
#pragma once

namespace pel {

struct Routines;

void installDimensions(Routines& r);

} // namespace pel
