// Installs the edits of the selection into the routine table.
#pragma once

namespace pel {

struct Routines;

void installEdits(Routines& r);

} // namespace pel
