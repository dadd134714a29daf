#include "geometry/geometry.h"

#include "model/routines.h"
#include "geometry/line.h"

namespace pel {

void installGeometry(Routines& r) {
    r.lineClick = lineClick;
    r.linePreview = linePreview;
}

} // namespace pel
