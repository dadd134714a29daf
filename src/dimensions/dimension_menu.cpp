// The Dimensions menu and its Angular Display submenu: the settings new dimensions
// take, the Arrow Size dialog and the start of Move Dimension Text.
#include "dimensions/dimension_menu.h"

#include "core/commands.h"
#include "core/input_focus.h"
#include "core/size_dialog.h"
#include "core/status.h"
#include "model/current_function.h"
#include "model/dimension_settings.h"
#include "model/function_names.h"
#include "model/modes.h"
#include "model/routines.h"
#include "model/state.h"

namespace pel {

namespace {

template <size_t N>
void checkOnly(Controls& ui, const std::array<ChoiceItem, N>& choices, int16_t value) {
    for (const ChoiceItem& c : choices) ui.setChecked(c.item, c.value == value);
}

// Menu handlers take only the state; each item's value is bound here.
template <int I>
void arrowStyleItem(AppState& s) {
    chooseArrowStyle(s, ArrowStyleChoices[I].value);
}
template <int I>
void toleranceItem(AppState& s) {
    chooseTolerance(s, ToleranceChoices[I].inches);
}
template <int I>
void angularDisplayItem(AppState& s) {
    chooseAngularDisplay(s, AngularDisplayChoices[I].value);
}

} // namespace

void chooseArrowStyle(AppState& s, int16_t style) {
    if (!isChoice(ArrowStyleChoices, style)) return;
    s.settings.arrowStyle = style;
    checkOnly(s.ui, ArrowStyleChoices, style);
    returnFocusAfterCommand(s);
}

void chooseTolerance(AppState& s, float inches) {
    if (!isMenuTolerance(inches)) return;
    s.settings.dimTolerance = inches;
    for (const ToleranceChoice& c : ToleranceChoices) s.ui.setChecked(c.item, c.inches == inches);
    returnFocusAfterCommand(s);
}

void chooseAngularDisplay(AppState& s, int16_t display) {
    if (!isChoice(AngularDisplayChoices, display)) return;
    s.settings.angularDisplay = display;
    checkOnly(s.ui, AngularDisplayChoices, display);
}

void toggleRadialTextMode(AppState& s) { setRadialAsDiameter(s, !s.settings.radialAsDiameter); }

void askArrowSize(AppState& s) { askSettingSize(s, "Arrow Size", s.settings.arrowSize); }

void startMoveDimensionText(AppState& s) {
    CommandState& c = s.cmd;
    // A function between its steps keeps its points: only the focus moves.
    if (c.step <= 0) {
        startFunction(c, fn::MoveDimensionText, 0);
        stepDone(s);
    }
    s.ui.focus = Focus::Pic1;
}

void installDimensionMenu(Routines& r) {
    r.commands["dim1"] = showFirstUseHint;
    r.commands["dim3"] = arrowStyleItem<0>;
    r.commands["dim4"] = arrowStyleItem<1>;
    r.commands["dim5"] = arrowStyleItem<2>;
    r.commands["dtol2"] = toleranceItem<0>;
    r.commands["dtol3"] = toleranceItem<1>;
    r.commands["dtol4"] = toleranceItem<2>;
    r.commands["dtol5"] = toleranceItem<3>;
    r.commands["dtol6"] = toleranceItem<4>;
    r.commands["ang1"] = angularDisplayItem<0>;
    r.commands["ang2"] = angularDisplayItem<1>;
    r.commands[RadialReadingItem] = toggleRadialTextMode;
    r.commands["dim7"] = askArrowSize;
    // Offered once Move Dimension Text's own clicks are installed.
    if (clickOf(r, fn::MoveDimensionText)) r.commands["dim11"] = startMoveDimensionText;
}

} // namespace pel
