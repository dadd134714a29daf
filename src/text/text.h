// Installs the text routines into the routine table.
#pragma once

namespace pel {

struct Routines;

void installText(Routines& r);

} // namespace pel
