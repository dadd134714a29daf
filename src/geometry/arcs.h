// 3pt. Arc (three points on the arc, in order) and 2pt. Arc (the centre, the
// start point and the direction of the end, turning the way the pointer was
// swept). Neither chains.
#pragma once

#include "core/plane.h"

namespace pel {

struct FunctionRecord;

struct AppState;

// The arc through P1 (pair 1), P2 (pair 2) and P3 (pair 3), sided by the
// probes in pairs 5 and 7, into the registers: centre in pair 6, the radius,
// the angles of P3 and P1 in workAngle4 and workAngle3, the arc's angles,
// and the chord's midpoint in pair 4. False, with nothing changed, when the
// points define no arc.
bool fitArc(AppState& s);
// The rubber arc of the cursor as P3: a line from P2 to it and the arc. False
// when the points define no arc and only the line shows.
bool previewFittedArc(AppState& s);
// The second of three points on an arc, the cursor: into pairs 2 to 4, with
// the side probes of the chord from pair 1 in pairs 5 and 7.
void takeSecondArcPoint(AppState& s);
// Commits the arc about `centre` of workRadius and the arc's angles as its
// own undo group: the points at its start, end and middle angle go to pairs
// 2, 3 and 4, the centre to pair 1. False when nothing was stored (the
// drawing full, or the row not sound).
bool commitArcAbout(AppState& s, PointF centre);

void threePointArcClick(AppState& s);
void threePointArcPreview(AppState& s);

void twoPointArcClick(AppState& s);
void twoPointArcPreview(AppState& s);

// The records of the functions, registered by the subsystem.
extern const FunctionRecord TwoPointArcFunction;
extern const FunctionRecord ThreePointArcFunction;

} // namespace pel
