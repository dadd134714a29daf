// Installs the edits of the selection and the Edits menu into the routine table.
#pragma once

namespace pel {

struct Routines;

void installEdits(Routines& r);

} // namespace pel
