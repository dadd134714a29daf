// The input box of the size settings (Text Size, Arrow Size): the size shown in the
// current number style, read back, checked and refused aloud when out of range.
#include "core/size_dialog.h"

#include "core/entry.h"
#include "core/entry_grammar.h"
#include "core/input_focus.h"
#include "model/bounds.h"
#include "model/current_function.h"
#include "model/dimension_settings.h"
#include "model/numbers.h"
#include "model/state.h"
#include "model/typed_number.h"

#include <optional>

namespace pel {

namespace {

// Unit factors of the metric styles, per inch; the display factor is the
// 0.0833 inches per drawing unit the dialog has always shown with, so a shown
// value typed back comes out a hair smaller.
constexpr double MetresPerInch = 0.025419542, CentimetresPerInch = 2.5419542, MillimetresPerInch = 25.419542;
constexpr double ShownInchesPerUnit = 0.0833;

double metricFactor(const std::string& units) {
    return units == "br" ? MetresPerInch : units == "cm" ? CentimetresPerInch : MillimetresPerInch;
}

std::string shownSize(const AppState& s, float size) {
    const std::string& units = s.settings.unitsCode;
    const double v = feetAndInchesStyle(units) ? size / 12.0 : size * metricFactor(units) * ShownInchesPerUnit;
    std::string text = formatPattern(v, "#.000");
    if (s.settings.commaMetric == 1)
        for (char& c : text)
            if (c == '.') c = ',';
    return text;
}

bool allowedCharacter(char c, const std::string& units) {
    if ((c >= '0' && c <= '9') || c == '+' || c == '.' || c == ',' || c == 8) return true;
    if (c == '/') return units == "us" || units == "3i";
    if (c == '\'') return feetAndInchesStyle(units);
    return false;
}

// The answer in drawing units; a comma is a decimal point whatever the locale.
TypedLength readSize(std::string answer, const std::string& units) {
    for (char& c : answer)
        if (c == ',') c = '.';
    if (feetAndInchesStyle(units)) return readTypedLength(answer, units);
    const std::optional<double> v = readDecimal(answer);
    if (!v) return {LengthReading::NotANumber, 0};
    const double units12 = *v / metricFactor(units) * 12;
    if (!withinBound(units12)) return {LengthReading::BeyondBound, 0};
    return {LengthReading::Read, static_cast<float>(units12)};
}

std::string tooLargeMessage(const std::string& name) {
    const char* what = name == "Arrow Size" ? "Dimensions and leaders with arrows" : "Texts";
    return std::string(what) + " of this size would reach beyond the drawing's limits. Enter a smaller " + name + ".";
}

void message(AppState& s, const char* text) {
    s.platform.dialogs->messageBox(text, MsgButtons::Ok, MsgIcon::None, AppTitle);
}

} // namespace

void returnFocusAfterInputBox(AppState& s) { returnFocusTo(s, typesTextOnReturn(s, FocusReturn::AfterInputBox)); }

void askSettingSize(AppState& s, const std::string& name, float& size) {
    const std::string& units = s.settings.unitsCode;
    const std::string prompt = "Current " + name + " is " + shownSize(s, size) + ":\n\rEnter a new " + name + ".";
    const std::optional<std::string> answer = s.platform.dialogs->inputBox(prompt, name, "");
    if (answer && !answer->empty()) {
        for (char c : *answer) {
            if (!allowedCharacter(c, units)) {
                message(s, InvalidCharacterMessage);
                keepTypedText(s);
                return;
            }
        }
        const TypedLength typed = readSize(*answer, units);
        if (typed.reading == LengthReading::SlashWithoutPoint) {
            message(s, SlashWithoutPointMessage);
        } else if (typed.reading == LengthReading::NotANumber ||
                   (typed.reading == LengthReading::Read && !(typed.drawingUnits > MaxSettingSize) &&
                    !isSettingSize(typed.drawingUnits))) {
            message(s, OutOfRangeMessage); // a size of 0, or next to it, draws nothing
        } else if (typed.reading != LengthReading::Read || !isSettingSize(typed.drawingUnits)) {
            // Texts or dimensions of such a size could hardly be stored
            // anywhere: each would be refused at its placing.
            message(s, tooLargeMessage(name).c_str());
        } else {
            size = typed.drawingUnits;
        }
    }
    keepTypedText(s);
    returnFocusAfterInputBox(s);
}

} // namespace pel
