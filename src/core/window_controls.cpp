// Every control of the main window by name: its kind and the field of `Controls`
// that holds its text, as the window is designed.
#include "core/window_controls.h"

#include "model/one_shot_snaps.h"

namespace pel {

namespace {

using K = ControlKind;

// Rows of the design above the function buttons, with the snap buttons
// taken from their table; then the rows beside and below them, then what the
// design hides.
const WindowControl Before[] = {
    {"Label1", K::Label, nullptr},
    {"Label4", K::Label, nullptr},
    {"Label17", K::Label, &Controls::label17},
    {"Label6", K::Label, nullptr},
    {"Label5", K::Label, nullptr},
    {"Label13", K::Label, nullptr},
    {"Label2", K::Label, nullptr},
    {"entry", K::EntryBox, &Controls::entry},
    {"angle", K::SettingBox, &Controls::angle},
    {"textrot", K::SettingBox, &Controls::textrot},
    {"assrot", K::SettingBox, &Controls::assrot},
    {"hatrot", K::SettingBox, &Controls::hatrot},
    {"snapper", K::SettingBox, &Controls::snapper},
    {"setts", K::DisplayBox, &Controls::setts},
    {"snaplab", K::Label, &Controls::parkedSnapCaption},
    {"Command22", K::Button, nullptr},
    {"Command42", K::Button, nullptr},
    {"Command44", K::Button, nullptr},
    {"Command43", K::Button, nullptr},
    {"Command9", K::Button, &Controls::blankLineCaption},
    {"Command8", K::Button, &Controls::orthoCaption},
};

// After the snap buttons: the drawing area; the function buttons, which the
// functions' records give, would follow it.
const WindowControl After[] = {
    {"pic1", K::Picture, nullptr},
    {"Line1", K::Line, nullptr},
    {"Label7", K::Label, nullptr},
    {"Combo3", K::SettingBox, &Controls::combo3},
    {"Label3", K::Label, &Controls::label3},
    {"List1", K::List, nullptr},
    {"memy", K::DisplayBox, &Controls::memy},
    {"pic2", K::Picture, nullptr},
    {"pic3", K::Picture, nullptr},
    {"Label8", K::Label, nullptr},
    {"Text1", K::WorkBox, &Controls::text1},
    {"Text2", K::WorkBox, &Controls::text2},
    {"Text3", K::WorkBox, &Controls::text3},
    {"dime1", K::WorkBox, &Controls::dime1},
    {"dime2", K::WorkBox, &Controls::dime2},
    {"dime3", K::WorkBox, &Controls::dime3},
    {"calc", K::WorkBox, &Controls::calc},
    {"calc2", K::WorkBox, &Controls::calc2},
    {"snapbox", K::WorkBox, &Controls::parkedSnapCode},
    {"cdlOne", K::Dialog, nullptr},
};

std::vector<WindowControl> build() {
    std::vector<WindowControl> all(std::begin(Before), std::end(Before));
    for (const OneShotSnap& snap : OneShotSnaps) all.push_back({snap.button.control, K::Button, nullptr});
    all.insert(all.end(), std::begin(After), std::end(After));
    return all;
}

} // namespace

const std::vector<WindowControl>& mainWindowControls() {
    static const std::vector<WindowControl> all = build();
    return all;
}

const WindowControl* findWindowControl(std::string_view name) {
    for (const WindowControl& c : mainWindowControls())
        if (name == c.name) return &c;
    return nullptr;
}

std::string* controlText(Controls& ui, std::string_view name) {
    const WindowControl* c = findWindowControl(name);
    return c && c->text ? &(ui.*(c->text)) : nullptr;
}

} // namespace pel
