// Polygon: a regular polygon of polygonSides sides from its centre and one
// corner, stored as one line per side, each side an undo group of its own.
#pragma once

namespace pel {

struct AppState;

void polygonClick(AppState& s);
void polygonPreview(AppState& s);

} // namespace pel
