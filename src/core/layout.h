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
    std::map<std::string, TwipRect> controls; // by control name
    int line1X1 = 9480, line1X2 = 11760, line1Y = 2400; // the separator line `Line1`
    const TwipRect& at(const std::string& name) const { return controls.at(name); }
};

inline constexpr int TwipsPerPixel = 15;

// Positions and sizes as the window is designed.
WindowLayout designLayout();

// The resize of the main window to outer size W x H twips on a screen
// screenWidth twips wide. Returns false (and changes nothing) when the window
// is narrower than half the screen. Resizes nothing on the surface itself:
// the caller sizes pic1 from the layout and then calls recordViewEdges.
bool layoutMainWindow(WindowLayout& layout, int W, int H, int screenWidth);

// Reads the view edges back from the drawing area's scale and gives the
// drawing area the focus: the end of every resize.
void recordViewEdges(AppState& s);

// The control names of the function buttons in the order they stand on the
// panel. Each but "funksl" (Select Last) is the button of a function's record.
extern const char* const PanelButtons[20];

} // namespace pel
