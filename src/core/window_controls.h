// Every control of the main window by name, as the window is designed: what
// kind of control it is and which field of `Controls` holds its text. The
// window builds and shows its controls from this one table, and the tests
// type into a box through it, so a name can never reach another box's field.
#pragma once

#include "model/controls.h"

#include <string>
#include <string_view>
#include <vector>

namespace pel {

enum class ControlKind {
    Label,
    EntryBox,   // `entry`: the window keeps its caret too
    SettingBox, // angle, textrot, assrot, hatrot, snapper and the layer box Combo3: typed into
    DisplayBox, // setts and memy: shown, never typed into
    Button,     // zoom, Blank, Ortho and snap buttons
    List,
    Picture, // pic1, and the hidden pic2 and pic3
    Line,
    WorkBox, // the hidden work boxes inside pic1
    Dialog,  // the common dialog cdlOne: no widget of its own
};

struct WindowControl {
    const char* name;
    ControlKind kind;
    std::string Controls::*text; // null: a fixed caption, or no text at all
};

// In the order of the design table, row by row. The function panel's buttons
// are none of these: each is a function's, from its record (functionButtons
// in core/buttons.h), and holds no text of the state.
const std::vector<WindowControl>& mainWindowControls();

const WindowControl* findWindowControl(std::string_view name);

// The text field of the control `name`, or null when it has none.
std::string* controlText(Controls& ui, std::string_view name);

} // namespace pel
