// The Dimensions menu and the Angular Display submenu: the settings new
// dimensions take, the Arrow Size dialog and the start of Move Dimension Text.
#pragma once

#include <cstdint>

namespace pel {

struct AppState;
struct Routines;

void chooseArrowStyle(AppState& s, int16_t style);
void chooseTolerance(AppState& s, float inches);
void chooseAngularDisplay(AppState& s, int16_t display);
// Toggles the radial text mode between "Return Radius" and "Return Diameter".
void toggleRadialTextMode(AppState& s);
void askArrowSize(AppState& s);
void startMoveDimensionText(AppState& s);

void installDimensionMenu(Routines& r);

} // namespace pel
