// The one-shot snaps: each moves the point of the click that runs it
// onto exact geometry of the drawing and changes nothing but the fields it
// names (the parked code, the snapped point, the search's best distance and
// found rows, and for five of them pointSnapped). Their buttons, codes and
// captions are in the table of the snaps (model/one_shot_snaps.h).
#pragma once

namespace pel {

struct AppState;

void snapPoint(AppState& s);         // the nearest defining point
void snapObject(AppState& s);        // the nearest point on an object, or a crossing
void snapIntersection(AppState& s);  // a crossing of the two nearest objects
void snapPercentage(AppState& s);    // the snap percentage along an object
void snapPerpendicular(AppState& s); // the perpendicular foot from the anchor (Line)
void snapTangent(AppState& s);       // the tangent point from the anchor (Line)
void snapMidpoint(AppState& s);      // the midpoint of the nearest object

} // namespace pel
