#include "dimensions/dimensions.h"

#include "dimensions/dimension_menu.h"
#include "dimensions/dimension_text.h"
#include "dimensions/measure.h"
#include "model/routines.h"

namespace pel {

void installDimensions(Routines& r) {
    r.drawPendingDimensionText = drawPendingDimensionText;
    r.formatLength = formatLength;
    r.commands["ut3"] = startMeasureDistance;
    r.commands["speca3"] = totalLengthSelected;
    installDimensionMenu(r);
}

} // namespace pel
