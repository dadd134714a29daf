// The drawing functions' routines, registered for the dispatch.
#pragma once

namespace pel {

struct Routines;

void installGeometry(Routines& r);

} // namespace pel
