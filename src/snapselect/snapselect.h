// Installs the snap and selection routines into the routine table.
#pragma once

namespace pel {

struct Routines;

void installSnapSelect(Routines& r);

} // namespace pel
