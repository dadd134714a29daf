// The current colour, line style and number display: the Line Width and Line
// Style menus, the Numeric Display submenu and the settings box `setts`.
#pragma once

#include <cstdint>
#include <string>

namespace pel {

struct AppState;
struct Routines;

// The line style names by number (0 "Solid" .. 4 "Dash-Dot-Dot"); empty for
// a number that names no style.
std::string lineStyleName(int16_t style);

// Makes a pen colour current: the settings box shows it and new objects take it.
void chooseColour(AppState& s, int32_t colour);
// Makes a line style current by number (0..4).
void chooseLineStyle(AppState& s, int16_t style);
// A number style item by its units code ("us", "2f", "3i", "br", "cm", "mm").
void chooseNumberStyle(AppState& s, const std::string& unitsCode);
// The Comma Metric item.
void toggleCommaMetric(AppState& s);

void installCurrentSettings(Routines& r);

} // namespace pel
