// The dispatcher that hands each setting box's clicks, keys and lost focus to the
// subsystem that registered the box, and the number reading the boxes share.
#include "core/boxes.h"

#include "model/numbers.h"
#include "model/state.h"
#include "model/typed_number.h"

namespace pel {

namespace {

// Passes a box event on by looking the box name up in s.routines.boxes each time, so a box
// registered later is found too. An unknown box or an unset handler makes the event do nothing.
// Key codes travel by reference, which lets a handler use filterNumberKey to change or discard the
// key before the box sees it.
const Routines::BoxHandlers* handlersOf(const AppState& s, const std::string& box) {
    auto it = s.routines.boxes.find(box);
    return it == s.routines.boxes.end() ? nullptr : &it->second;
}

} // namespace

void boxClick(AppState& s, const std::string& box) {
    if (const auto* h = handlersOf(s, box); h && h->click) h->click(s);
}

void boxKeyPress(AppState& s, const std::string& box, int& keyAscii) {
    if (const auto* h = handlersOf(s, box); h && h->keyPress) h->keyPress(s, keyAscii);
}

void boxLostFocus(AppState& s, const std::string& box) {
    if (const auto* h = handlersOf(s, box); h && h->lostFocus) h->lostFocus(s);
}

bool filterNumberKey(int& keyAscii) {
    if (keyAscii == Key::Enter) return false;
    if (keyAscii == ',') keyAscii = '.';
    const bool passes =
        (keyAscii >= '0' && keyAscii <= '9') || keyAscii == '.' || keyAscii == '-' || keyAscii == Key::Backspace;
    // Each key is judged without the text around it, so "1-2" can still be typed; enteredBoxNumber
    // deals with the whole text on Enter.
    if (!passes) keyAscii = 0;
    return true;
}

std::string shownWithSeparator(std::string text, int16_t commaMetric) {
    if (commaMetric == 1)
        for (char& c : text)
            if (c == '.') c = ',';
    return text;
}

std::optional<double> enteredBoxNumber(const std::string& text) {
    if (text.empty() || decimalOutOfRange(text)) return std::nullopt;
    return readDecimal(text).value_or(0.0);
}

std::optional<double> boxTurnDegrees(double typed) {
    // The range is tested after the shift, so typed values from -720 to 360 pass: -400 becomes
    // -40, while -721 becomes -361 and is refused.
    const double degrees = typed < 0 ? typed + 360 : typed;
    if (degrees < -360 || degrees > 360) return std::nullopt;
    return degrees;
}

std::string boxAngleText(double degrees) { return formatPattern(degrees, "000.000"); }

void installBoxDispatch(Routines& r) {
    r.events.boxClick = boxClick;
    r.events.boxKeyPress = boxKeyPress;
    r.events.boxLostFocus = boxLostFocus;
}

} // namespace pel
