// The setting boxes' events reach the subsystem that owns each box through
// one dispatcher by box name; subsystems register in `Routines::boxes`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace pel {

struct AppState;
struct Routines;

void boxClick(AppState& s, const std::string& box);
void boxKeyPress(AppState& s, const std::string& box, int& keyAscii);
void boxLostFocus(AppState& s, const std::string& box);

// What the number boxes share. A key other than Enter: digits, the point, the
// minus sign and Backspace pass, a comma is typed as a point, and any other
// key is discarded (set to 0). False for Enter, which the box then handles.
bool filterNumberKey(int& keyAscii);
// A "000.000" value as the box shows it at rest: with a decimal comma when
// the number display asks for one.
std::string shownWithSeparator(std::string text, int16_t commaMetric);
// The number of a setting box when Enter is pressed in it: nothing for an
// empty box or a number too long to hold, which change nothing; 0 for a text
// that does not read (a lone sign, a second point), as the boxes always have.
std::optional<double> enteredBoxNumber(const std::string& text);
// A turn typed into an angle box, in degrees: a negative one is kept as its
// turn from 360 (-90 is 270); nothing when the result lies beyond a whole turn
// either way, which changes nothing.
std::optional<double> boxTurnDegrees(double typed);
// An angle in the "000.000" form the angle boxes show.
std::string boxAngleText(double degrees);

// Makes the three dispatchers the window's box event handlers.
void installBoxDispatch(Routines& r);

} // namespace pel
