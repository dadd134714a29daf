// Polygon: a regular polygon of polygonSides sides from its centre and one
// corner, stored as one line per side, each side an undo group of its own.
#pragma once

namespace pel {

struct FunctionRecord;

struct AppState;

void polygonClick(AppState& s);
void polygonPreview(AppState& s);

// The record of the function, registered by the subsystem.
extern const FunctionRecord PolygonFunction;

} // namespace pel
