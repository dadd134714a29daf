#include "edits/edits.h"

#include "edits/change.h"
#include "model/routines.h"

namespace pel {

void installEdits(Routines& r) { installChange(r); }

} // namespace pel
