// The main window's layout in twips: design positions, and the resize rule
// that keeps the boxes and buttons anchored to the right edge.
#pragma once

#include "core/resize_ending.h"

#include <map>
#include <string>
#include <vector>

namespace pel {

struct Routines;

struct TwipRect {
    int left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const TwipRect&, const TwipRect&) = default;
};

// A function button on the panel: its control and the column, of the
// panel's four, it stands in.
struct PanelSlot {
    std::string control;
    int column = 0;
};

struct WindowLayout {
    std::map<std::string, TwipRect> controls;           // by control name
    int line1X1 = 9480, line1X2 = 11760, line1Y = 2400; // the separator line `Line1`
    std::vector<PanelSlot> panel;                       // the function buttons in their order
    const TwipRect& at(const std::string& name) const { return controls.at(name); }
};

inline constexpr int TwipsPerPixel = 15;

// The window's size as designed: the size it opens at before it is
// maximised and returns to when the user restores it.
inline constexpr int DesignWidth = 11880, DesignHeight = 8310;

// Positions and sizes as the window is designed, the function panel's from
// the places of the buttons registered in `r` (functionButtons): each group
// of buttons starts a row, four to a row, the selection's below the line
// `Line1`, and the controls below the panel follow its last row.
WindowLayout designLayout(const Routines& r);

// The resize of the main window to outer size W x H twips, at whatever size
// the window takes. The two labels the design sizes to their captions,
// `Label1` and `snaplab`, get the room up to the next control on their row;
// the window gives each its caption's width within that room. Resizes nothing
// on the surface itself: the caller sizes pic1 from the layout and then calls
// recordViewEdges.
void layoutMainWindow(WindowLayout& layout, int W, int H);

// The smallest outer size, in twips, at which the resize rule leaves every
// control whole, inside and apart: `Label1` and `snaplab` as wide as their
// widest captions (label1Caption, snaplabCaption, in twips) and the selection
// list no lower than designed. What the window's frame and menu bar need
// besides is the window's to add.
int minimumWindowWidth(const Routines& r, int label1Caption, int snaplabCaption);
int minimumWindowHeight(const Routines& r);

} // namespace pel
