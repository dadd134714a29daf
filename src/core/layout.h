// The main window's layout in twips: design positions, and the resize rule
// that keeps the boxes and buttons anchored to the right edge.
#pragma once

#include <map>
#include <string>

namespace pel {

struct AppState;

struct TwipRect {
    int left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const TwipRect&, const TwipRect&) = default;
};

struct WindowLayout {
    std::map<std::string, TwipRect> controls;           // by control name
    int line1X1 = 9480, line1X2 = 11760, line1Y = 2400; // the separator line `Line1`
    const TwipRect& at(const std::string& name) const { return controls.at(name); }
};

inline constexpr int TwipsPerPixel = 15;

// The window's size as designed: the size it opens at before it is
// maximised and returns to when the user restores it.
inline constexpr int DesignWidth = 11880, DesignHeight = 8310;

// Positions and sizes as the window is designed.
WindowLayout designLayout();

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
int minimumWindowWidth(int label1Caption, int snaplabCaption);
int minimumWindowHeight();

// Reads the view edges back from the drawing area's scale and gives the
// drawing area the focus: the end of every resize.
void recordViewEdges(AppState& s);

// After a resize that changed the drawing area's size (which keeps the view's
// top-left point and its units per pixel): the whole area shows the drawing,
// with the text being typed or edited drawn over it as after Zoom All.
void showDrawingAfterResize(AppState& s);

// The control names of the function buttons in the order they stand on the
// panel. Each but "funksl" (Select Last) is the button of a function's record.
inline constexpr int PanelButtonCount = 20;
extern const char* const PanelButtons[PanelButtonCount];

} // namespace pel
