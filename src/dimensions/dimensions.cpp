#include "dimensions/dimensions.h"

#include "dimensions/dimension_text.h"
#include "model/routines.h"

namespace pel {

void installDimensions(Routines& r) {
    r.drawPendingDimensionText = drawPendingDimensionText;
}

} // namespace pel
