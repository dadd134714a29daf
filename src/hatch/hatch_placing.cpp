// Place Hatch and Measure Area as functions: their routines and the Utilities
// menu's starter.
#include "hatch/hatch_placing.h"

#include "hatch/hatch_work.h"
#include "hatch/measure_area.h"
#include "hatch/place_hatch.h"
#include "model/routines.h"

namespace pel {

HatchWork& hatchWork() {
    static HatchWork work;
    return work;
}

void installHatchPlacing(Routines& r) {
    registerFunction(r, PlaceHatchFunction);
    registerFunction(r, MeasureAreaFunction);
    r.commands["ut4"] = startMeasureArea;
    r.hatchRemoved = endPlacingRemovedHatch;
}

} // namespace pel
