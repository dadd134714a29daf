#include "snapselect/snapselect.h"

#include "model/routines.h"
#include "snapselect/window_corners.h"

namespace pel {

void installSnapSelect(Routines& r) {
    r.windowCornerClick = windowCornerClick;
    r.windowCornerPreview = windowCornerPreview;
}

} // namespace pel
