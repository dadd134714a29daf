// The dimension subsystem's entries in the routine table.
#include "dimensions/dimensions.h"

#include "dimensions/dimension_functions.h"
#include "dimensions/dimension_menu.h"
#include "dimensions/measure.h"
#include "model/function_names.h"
#include "model/routines.h"

namespace pel {

// Fills the shared routine table with the dimension code's hooks, function records and menu
// commands, so other code reaches them through the table.
void installDimensions(Routines& r) {
    r.drawPendingLeaderText = drawPendingLeaderText;
    r.formatLength = [](const AppState& s, double length, LengthKind kind) { return formatLength(s, length, kind); };
    // Drops the returned FormattedLength; callers through the table get only what the call leaves
    // in the state, such as dime1 to dime3.
    r.readOutMeasure = [](AppState& s, double measured) { readOutMeasure(s, measured); };
    registerFunction(r, OrthoDimensionFunction);
    registerFunction(r, RadialDimensionFunction);
    registerFunction(r, LeaderFunction);
    registerFunction(r, AngularDimensionFunction);
    r.commands["dim5b"] = changeSelectedStyle;
    r.commands["ut3"] = startMeasureDistance;
    // Depends on order: Measure Angle's click must already be in the table, or ut9 gets no entry
    // here.
    if (clickOf(r, fn::MeasureAngle)) r.commands["ut9"] = startMeasureAngle;
    r.commands["speca3"] = totalLengthSelected;
    installDimensionMenu(r);
}

} // namespace pel
