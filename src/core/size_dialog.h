// The input box that shows a size setting in the current number style and
// takes a new one: Text Size and Arrow Size are the same dialog.
#pragma once

#include <string>

namespace pel {

struct AppState;

inline constexpr const char* InvalidCharacterMessage = "You have entered an invalid character!";
inline constexpr const char* OutOfRangeMessage = "Value is out of allowable range!";

// Asks for a new value of `size` (drawing units) under the name shown in the
// title and prompt ("Text Size", "Arrow Size"). An empty answer or Cancel
// changes nothing. An answer must read, in the current number style, as a
// size above 0 and no larger than texts and dimensions can be stored with
// (isSettingSize); any other leaves `size` as it was and says why. Text1
// gets the entry box's text back, since the pending line of Place Text
// lives there, and the caret returns to a text being typed.
void askSettingSize(AppState& s, const std::string& name, float& size);

// Where the keyboard goes after a setting's input box: back to a text being
// typed (Place Text after its point, Text Edit with a text in the box, Leader
// before its first point) with the caret after it, else to the drawing area.
void returnFocusAfterInputBox(AppState& s);

} // namespace pel
