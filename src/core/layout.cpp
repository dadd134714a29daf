// The main window's layout in twips: the design positions, the resize rule that
// anchors the boxes and buttons to the right edge, the least window size, and
// the drawing shown whole again after the drawing area's size changes.
#include "core/layout.h"

#include "core/buttons.h"
#include "core/dispatch.h"
#include "display/redraw.h"
#include "display/view.h"
#include "display/zoom.h"
#include "model/one_shot_snaps.h"
#include "model/state.h"

#include <algorithm>
#include <cstddef>

namespace pel {

namespace {

// Label widths that the design leaves to auto-size get a width that fits
// their captions at the window's font.
constexpr int AutoLabel1Width = 2655;
constexpr int AutoSnaplabWidth = 2175;

// The space between neighbours on a row, as between the buttons.
constexpr int Gap = 120;

// The function panel: four columns of buttons from its left, rows of buttons
// from its top, and a gap more, where the line `Line1` runs, before a group.
constexpr int PanelLeft = 9480, PanelColumn = 600;
constexpr int PanelColumns = 4;
constexpr int PanelTop = 960, PanelRow = 360, GroupGap = 120;

// Places the panel's buttons, row by row, and returns the top of its last
// row.
int layOutPanel(WindowLayout& l, const Routines& r) {
    int top = PanelTop, column = 0;
    const FunctionButton* previous = nullptr;
    for (const FunctionButton& b : functionButtons(r)) {
        if (previous && previous->place.group != b.place.group) {
            top += PanelRow + GroupGap;
            l.line1Y = top - GroupGap;
            column = 0;
        } else if (previous && column == PanelColumns) {
            top += PanelRow;
            column = 0;
        }
        l.controls[b.face.control] = {PanelLeft + PanelColumn * column, top, 495, 255};
        l.panel.push_back({b.face.control, column});
        ++column;
        previous = &b;
    }
    return top;
}

// The snap buttons from left to right.
const char* snapButton(size_t i) { return OneShotSnaps[i].button.control; }
const char* rightmostSnapButton() { return snapButton(OneShotSnapCount - 1); }

} // namespace

WindowLayout designLayout(const Routines& r) {
    WindowLayout l;
    auto& c = l.controls;
    c["Label1"] = {120, 0, AutoLabel1Width, 255};
    c["Label4"] = {4680, 0, 735, 255};
    c["Label17"] = {5640, 0, 855, 255};
    c["Label6"] = {6600, 0, 855, 255};
    c["Label5"] = {7560, 0, 855, 255};
    c["Label13"] = {8520, 0, 855, 255};
    c["Label2"] = {9480, 0, 2295, 255};
    c["entry"] = {120, 240, 3495, 285};
    c["Label8"] = {120, 240, 3495, 285};
    c["angle"] = {4680, 240, 855, 285};
    c["textrot"] = {5640, 240, 855, 285};
    c["assrot"] = {6600, 240, 855, 285};
    c["hatrot"] = {7560, 240, 855, 285};
    c["snapper"] = {8520, 240, 855, 285};
    c["setts"] = {9480, 240, 2295, 285};
    c["snaplab"] = {120, 600, AutoSnaplabWidth, 255};
    c["Command22"] = {2400, 600, 615, 255};
    c["Command42"] = {3120, 600, 615, 255};
    c["Command44"] = {3840, 600, 615, 255};
    c["Command43"] = {4560, 600, 615, 255};
    c["Command9"] = {5280, 600, 1095, 255};
    c["Command8"] = {6480, 600, 1095, 255};
    for (size_t i = 0; i < OneShotSnapCount; ++i) c[snapButton(i)] = {7680 + 600 * static_cast<int>(i), 600, 495, 255};
    c["pic1"] = {120, 840, 9135, 9255};
    c["pic2"] = c["pic1"];
    // The layer box, the selection list and the memory gauge, a row below
    // the panel's last.
    const int below = layOutPanel(l, r) + PanelRow;
    c["Label7"] = {PanelLeft, below, 2295, 255};
    c["Combo3"] = {PanelLeft, below + 240, 2295, 285};
    c["Label3"] = {PanelLeft, below + 600, 2295, 255};
    c["List1"] = {PanelLeft, below + 840, 2295, 1425};
    c["memy"] = {PanelLeft, below + 3120, 2295, 285};
    return l;
}

void layoutMainWindow(WindowLayout& l, int W, int H) {
    auto& c = l.controls;

    c[rightmostSnapButton()].left = W - 735;
    for (size_t i = OneShotSnapCount - 1; i > 0; --i) c[snapButton(i - 1)].left = c[snapButton(i)].left - 615;
    c["Command8"].left = c[snapButton(0)].left - 1215;
    c["Command9"].left = c["Command8"].left - 1215;
    c["Command43"].left = c["Command9"].left - 735;

    c["Combo3"].left = W - 2535;
    c["setts"].left = c["Combo3"].left;
    c["Label2"].left = c["Combo3"].left;
    c["snapper"].left = c["Combo3"].left - 975;
    c["hatrot"].left = c["snapper"].left - 975;
    c["assrot"].left = c["hatrot"].left - 975;
    c["textrot"].left = c["assrot"].left - 975;
    c["angle"].left = c["textrot"].left - 975;
    c["Label13"].left = c["snapper"].left;
    c["Label5"].left = c["hatrot"].left;
    c["Label6"].left = c["assrot"].left;
    c["Label17"].left = c["textrot"].left;
    c["Label4"].left = c["angle"].left;

    c["Command44"].left = c["Command43"].left - 735;
    c["Command42"].left = c["Command44"].left - 735;
    c["Command22"].left = c["Command42"].left - 735;

    c["entry"].width = c["angle"].left - 120 - c["entry"].left;
    c["Label8"].left = c["entry"].left;

    c["pic1"].width = c["Combo3"].left - 240;
    c["pic1"].height = H - 1600;

    c["memy"].left = c["Combo3"].left;
    c["memy"].top = c["pic1"].top + c["pic1"].height - c["memy"].height;

    c["Label3"].left = c["Combo3"].left;
    c["Label7"].left = c["Combo3"].left;
    c["List1"].left = c["Combo3"].left;
    c["List1"].height = c["memy"].top - c["List1"].top - 120;

    c["pic2"] = c["pic1"];

    // The panel's four columns stand under the four rightmost snap buttons,
    // and the line above it spans them.
    static_assert(OneShotSnapCount >= static_cast<size_t>(PanelColumns),
                  "the panel's columns stand under snap buttons");
    const size_t firstColumn = OneShotSnapCount - static_cast<size_t>(PanelColumns);
    for (const PanelSlot& b : l.panel)
        c[b.control].left = c[snapButton(firstColumn + static_cast<size_t>(b.column))].left;

    l.line1X1 = c[snapButton(firstColumn)].left;
    l.line1X2 = c[rightmostSnapButton()].left + c[rightmostSnapButton()].width;

    // The labels sized to their captions have the room up to their row's next
    // control.
    c["Label1"].width = c["Label4"].left - Gap - c["Label1"].left;
    c["snaplab"].width = c["Command22"].left - Gap - c["snaplab"].left;
}

int minimumWindowWidth(const Routines& r, int label1Caption, int snaplabCaption) {
    // The boxes and buttons stand at fixed distances from the right edge; the
    // two labels start at the left.
    const WindowLayout design = designLayout(r);
    WindowLayout l = design;
    layoutMainWindow(l, DesignWidth, DesignHeight);
    const int angleFromRight = DesignWidth - l.at("angle").left;
    const int zmlFromRight = DesignWidth - l.at("Command22").left;
    return std::max(design.at("Label1").left + label1Caption + Gap + angleFromRight,
                    design.at("snaplab").left + snaplabCaption + Gap + zmlFromRight);
}

int minimumWindowHeight(const Routines& r) {
    // The list takes what the height leaves it, one twip for one; it keeps at
    // least its designed height.
    const WindowLayout design = designLayout(r);
    WindowLayout l = design;
    layoutMainWindow(l, DesignWidth, DesignHeight);
    return DesignHeight + design.at("List1").height - l.at("List1").height;
}

void recordViewEdges(AppState& s) {
    updateViewBox(s);
    s.ui.focus = Focus::Pic1;
}

void showDrawingAfterResize(AppState& s) {
    // What the area showed before was kept at its top-left only: the rest of
    // a larger area is drawn now, not at the next zoom. An empty drawing has
    // nothing to draw beyond its clean picture. The view is the same one, so
    // the zoom history records nothing.
    if (s.objects.nextObjectIndex > 1) {
        const int32_t recorded = s.zoom.zoomViewRecorded;
        s.zoom.zoomViewRecorded = 1;
        redrawAll(s);
        s.zoom.zoomViewRecorded = recorded;
    } else {
        s.platform.pic1->restoreFromBacking();
    }
    drawPendingTextAfterZoom(s, ZoomRedraw::All);
    drawWindowRectangleAgain(s);
}

} // namespace pel
