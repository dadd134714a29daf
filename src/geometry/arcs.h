// 3pt. Arc (three points on the arc, in order) and 2pt. Arc (the centre, the
// start point and the direction of the end, turning the way the pointer was
// swept). Neither chains.
#pragma once

namespace pel {

struct AppState;

void threePointArcClick(AppState& s);
// Also the refit of a scaled arc: with cursorAngle at the marker 25.0 it fits
// the arc through pair 1, pair 2 and the cursor, whatever the step, with the
// side probes the caller put in pairs 5 and 7, into pair 6, workRadius,
// arcStartAngle and arcEndAngle. When the three points define no arc (a
// flattened arc lies on one line) the radius comes back 0 and nothing else
// changes, so the caller never builds on an earlier arc's values.
void threePointArcPreview(AppState& s);
// The marker in cursorAngle that selects the refit; never a real angle.
inline constexpr double FitModeMarker = 25.0;

void twoPointArcClick(AppState& s);
void twoPointArcPreview(AppState& s);

} // namespace pel
