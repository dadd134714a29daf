// The current colour, line style and number display: the Line Width and Line
// Style menus, the Numeric Display submenu and the settings box setts.
#include "files/current_settings.h"

#include "core/input_focus.h"
#include "files/user_settings.h"
#include "model/dimension_settings.h"
#include "model/routines.h"
#include "model/state.h"

#include <array>

namespace pel {

namespace {

// Menu handlers take only the state; each item's value is bound here.
template <int I>
void colourItem(AppState& s) {
    chooseColour(s, Colour::Pens[I]);
}
template <int16_t N>
void styleItem(AppState& s) {
    chooseLineStyle(s, N);
}
template <int I>
void numberItem(AppState& s) {
    chooseNumberStyle(s, NumberStyleItems[I].code);
}

} // namespace

std::string lineStyleName(int16_t style) {
    if (style < 0 || style >= static_cast<int16_t>(LineStyleNames.size())) return {};
    return LineStyleNames[static_cast<size_t>(style)];
}

void chooseColour(AppState& s, int32_t colour) {
    // The box holds the colour; the setting is read back from it so the two
    // can never disagree.
    s.ui.settsColour = colour;
    s.settings.currentColour = s.ui.settsColour;
    returnFocusAfterCommand(s);
}

void chooseLineStyle(AppState& s, int16_t style) {
    const std::string name = lineStyleName(style);
    if (name.empty()) return;
    s.ui.setts = name;
    s.settings.currentLineStyle = style;
    returnFocusAfterCommand(s);
}

void chooseNumberStyle(AppState& s, const std::string& unitsCode) {
    const NumberStyleItem* chosen = nullptr;
    for (const NumberStyleItem& n : NumberStyleItems)
        if (unitsCode == n.code) chosen = &n;
    if (!chosen) return;
    s.settings.unitsCode = chosen->code;
    for (const NumberStyleItem& n : NumberStyleItems) s.ui.setChecked(n.item, &n == chosen);
    // Imperial styles have no decimal comma; the metric ones keep the choice
    // made earlier, so moving between metres and millimetres keeps it.
    if (!chosen->metric) {
        s.ui.setChecked(CommaMetricItem, false);
        s.settings.commaMetric = 0;
    }
    applyDecimalSeparator(s);
    s.ui.focus = Focus::Pic1;
}

void toggleCommaMetric(AppState& s) {
    for (const NumberStyleItem& n : NumberStyleItems)
        if (!n.metric && s.ui.checked(n.item)) return;
    const bool on = !s.ui.checked(CommaMetricItem);
    s.ui.setChecked(CommaMetricItem, on);
    s.settings.commaMetric = on ? 1 : 0;
    applyDecimalSeparator(s);
    s.ui.focus = Focus::Pic1;
}

void installCurrentSettings(Routines& r) {
    r.commands["lw3"] = colourItem<0>;
    r.commands["lw4"] = colourItem<1>;
    r.commands["lw5"] = colourItem<2>;
    r.commands["lw6"] = colourItem<3>;
    r.commands["lw7"] = colourItem<4>;
    r.commands["lw8"] = colourItem<5>;
    r.commands["lw9"] = colourItem<6>;
    r.commands["lw10"] = colourItem<7>;
    r.commands["ls3"] = styleItem<0>;
    r.commands["ls4"] = styleItem<1>;
    r.commands["ls5"] = styleItem<2>;
    r.commands["ls6"] = styleItem<3>;
    r.commands["ls7"] = styleItem<4>;
    r.commands["num1"] = numberItem<0>;
    r.commands["num2"] = numberItem<1>;
    r.commands["num3"] = numberItem<2>;
    r.commands["num4"] = numberItem<3>;
    r.commands["num4a"] = numberItem<4>;
    r.commands["num4b"] = numberItem<5>;
    r.commands["num5"] = toggleCommaMetric;
}

} // namespace pel
