// The values the window shows by a control of their own: the three modes of
// the command core, ortho (the Ortho button `Command8`), Blank Line (the Blank
// button `Command9`) and Zoom Window (the snap label `snaplab`); the underline
// of new text, shown as a check mark; the reading of radial dimensions, shown
// by its menu item's caption. Each is a value of the state; what shows it is
// made from it here and nowhere else.
#pragma once

#include "model/state.h"

namespace pel {

struct ModeCaptions {
    const char* on;
    const char* off;
    constexpr const char* of(bool isOn) const { return isOn ? on : off; }
};
inline constexpr ModeCaptions OrthoCaptions{"Ortho/On", "Ortho/Off"};
inline constexpr ModeCaptions BlankLineCaptions{"Blank/On", "Blank/Off"};

// Turns ortho on or off, and the Ortho button says so.
inline void setOrtho(AppState& s, bool on) {
    s.cmd.ortho = on;
    s.ui.orthoCaption = OrthoCaptions.of(on);
}

// Turns Blank Line on or off, and the Blank button says so.
inline void setBlankLine(AppState& s, bool on) {
    s.cmd.blankLine = on;
    s.ui.blankLineCaption = BlankLineCaptions.of(on);
}

// What the snap label shows while Zoom Window awaits its corners.
inline constexpr const char* ZoomWindowOn = "Zoom Window is on:";

// Zoom Window awaits its corners, or not, and the snap label says so. The
// label is shared with the parked one-shot snaps: turning Zoom Window off
// empties it, and parking a snap turns Zoom Window off.
inline void setZoomWindow(AppState& s, bool on) {
    s.cmd.zoomWindow = on;
    if (on) s.ui.parkedSnapCaption = ZoomWindowOn;
    else s.ui.parkedSnapCaption.clear();
}

// The menu item whose check mark shows the underline setting.
inline constexpr const char* UnderlineItem = "tk12";

// New text is underlined, or not, and the menu item says so.
inline void setTextUnderline(AppState& s, bool on) {
    s.settings.textUnderline = on;
    s.ui.setChecked(UnderlineItem, on);
}

// The Dimensions menu item that toggles the reading of radial dimensions; its
// caption names the reading in force.
inline constexpr const char* RadialReadingItem = "retrad";
inline constexpr ModeCaptions RadialReadingCaptions{"Return Diameter", "Return Radius"};

// Radial dimensions read as diameters, or as radii, and the menu item says so.
inline void setRadialAsDiameter(AppState& s, bool on) {
    s.settings.radialAsDiameter = on;
    s.ui.menu[RadialReadingItem].caption = RadialReadingCaptions.of(on);
}

} // namespace pel
