// The seven one-shot snaps: each moves the point of the click that runs it
// onto exact geometry of the drawing and changes nothing but the fields it
// names (the parked code, the snapped point, the search's best distance and
// found rows, and for five of them pointSnapped).
#pragma once

namespace pel {

struct AppState;

void snapPoint(AppState& s);        // "sp": the nearest defining point
void snapObject(AppState& s);       // "so": the nearest point on an object, or a crossing
void snapIntersection(AppState& s); // "si": a crossing of the two nearest objects
void snapPercentage(AppState& s);   // "sf": the snap percentage along an object
void snapPerpendicular(AppState& s); // "sn": the perpendicular foot from the anchor (Line)
void snapTangent(AppState& s);      // "st": the tangent point from the anchor (Line)
void snapMidpoint(AppState& s);     // "sm": the midpoint of the nearest object

} // namespace pel
