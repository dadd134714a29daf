// The Text menu and the text rotation box: justification, underline, the font and
// the size new texts take.
#include "text/text_menu.h"

#include "core/boxes.h"
#include "core/commands.h"
#include "core/input_focus.h"
#include "core/size_dialog.h"
#include "model/dimension_settings.h"
#include "model/modes.h"
#include "model/numbers.h"
#include "model/routines.h"
#include "model/state.h"

#include <cstdint>

namespace pel {

namespace {

template <int I>
void justificationItem(AppState& s) {
    chooseJustification(s, JustificationChoices[I].value);
}

} // namespace

void chooseJustification(AppState& s, int16_t code) {
    s.settings.textJustification = code;
    for (const ChoiceItem& j : JustificationChoices) s.ui.setChecked(j.item, j.value == code);
    returnFocusAfterCommand(s);
}

void toggleUnderline(AppState& s) {
    setTextUnderline(s, !s.settings.textUnderline);
    returnFocusAfterCommand(s);
}

void changeFont(AppState& s) {
    FontChoice initial;
    initial.name = s.ui.settsFontName;
    const std::optional<FontChoice> chosen = s.platform.dialogs->chooseFont(initial);
    // Only the face is a text setting; the size has a dialog of its own.
    if (chosen && !chosen->name.empty()) {
        // The drawing area, the settings box and new text share one face.
        s.platform.pic1->setFontName(chosen->name);
        s.ui.settsFontName = chosen->name;
        s.settings.fontName = s.settings.fontNameCopy = chosen->name;
    }
    returnFocusAfterCommand(s);
}

void askTextSize(AppState& s) { askSettingSize(s, "Text Size", s.settings.textSize); }

void textRotationBoxClick(AppState& s) { s.ui.textrot.clear(); }

void textRotationBoxKeyPress(AppState& s, int& keyAscii) {
    if (keyAscii == 'm' || keyAscii == 'M') {
        // The letter starts the match and is not typed into the box.
        keyAscii = 0;
        call(s.routines.startTextRotationMatch, s);
        return;
    }
    if (filterNumberKey(keyAscii)) return;
    keyAscii = 0;
    s.ui.focus = Focus::Pic1;
    const std::optional<double> value = enteredBoxNumber(s.ui.textrot);
    if (value && *value >= -360 && *value <= 360) {
        s.settings.textRotation = *value;
        s.ui.textrot = boxAngleText(*value);
    }
}

void textRotationBoxLostFocus(AppState& s) {
    s.ui.label17 = "Text \xC2\xB0";
    s.ui.textrot = shownWithSeparator(boxAngleText(s.settings.textRotation), s.settings.commaMetric);
}

void installTextMenu(Routines& r) {
    r.commands["tk1"] = showFirstUseHint;
    r.commands["tk3"] = askTextSize;
    r.commands["tk5"] = changeFont;
    r.commands[JustificationChoices[0].item] = justificationItem<0>;
    r.commands[JustificationChoices[1].item] = justificationItem<1>;
    r.commands[JustificationChoices[2].item] = justificationItem<2>;
    r.commands[UnderlineItem] = toggleUnderline;
    r.boxes["textrot"] = {textRotationBoxClick, textRotationBoxKeyPress, textRotationBoxLostFocus};
}

} // namespace pel
