#include "core/buttons.h"

#include "core/layout.h"
#include "core/status.h"
#include "display/redraw.h"
#include "model/current_function.h"
#include "model/function_names.h"
#include "model/object_table.h"
#include "model/state.h"

#include <array>
#include <utility>

namespace pel {

namespace {

// Select Last starts Object Select, but it is a button of its own.
constexpr FunctionButton SelectLastButton{"funksl", "SL", "Select the last object(s) created.", fn::ObjectSelect};

// The function a panel button starts; null for a control that is none.
const char* functionOfButton(const Routines& r, const std::string& controlName) {
    if (controlName == SelectLastButton.name) return SelectLastButton.function;
    for (const auto& [name, f] : r.functions)
        if (f.button && controlName == f.button->control) return f.name;
    return nullptr;
}

// OS, WS, WF and SL. A selection kept from Intersection or Text Edit belongs
// to those functions, so it goes; any other selection stays to be edited.
void selectionPreamble(AppState& s) {
    s.cmd.pickedIndex = -1;
    if (s.cmd.currentFunction == fn::Intersection || s.cmd.currentFunction == fn::TextEdit) {
        deselectAll(s);
        redrawAll(s);
    }
    s.ui.entry = "Right click drawing area to display edit functions:";
}

template <size_t I>
void buttonCommand(AppState& s) {
    functionButtonClick(s, PanelButtons[I]);
}

template <size_t... I>
constexpr std::array<Routine, sizeof...(I)> buttonCommands(std::index_sequence<I...>) {
    return {&buttonCommand<I>...};
}

constexpr auto ButtonCommands = buttonCommands(std::make_index_sequence<20>());

} // namespace

void resetFilterSettings(AppState& s) {
    s.filter.layer = -1;
    s.filter.kind = -1;
    s.filter.colour = s.platform.pic1->backColor();
    s.filter.lineStyle = -1;
    FilterDialogControls& d = s.ui.filter;
    d.text1 = d.text2 = d.text3 = d.text4 = "All";
    d.text3Colour = FilterListTextColour;
}

void openFilterDialog(AppState& s, const std::string& caption) {
    FilterDialogControls& d = s.ui.filter;
    d.caption = caption;
    d.list1.clear();
    for (int32_t i = 0; i < s.layers.layerCount; ++i) d.list1.push_back(s.layers.rows[static_cast<size_t>(i)].line());
    d.visible = true;
    s.platform.host->showFilterDialog();
    s.ui.focus = Focus::FilterList;
}

void selectLast(AppState& s) {
    const int32_t g = s.undo.undoGroup - 1;
    s.cmd.pickedIndex = g;
    // Once the ring has turned, the last group may have begun before its
    // last position; group numbers only grow, so no older record carries G.
    const int32_t end = s.undo.wrapped ? UndoRing::Size : s.undo.undoPosition;
    for (int32_t p = 0; p < end; ++p) {
        const UndoRecord& r = s.undo.records[static_cast<size_t>(p)];
        if (r.group == g && r.action == UndoAction::On && r.objectIndex >= 1 && r.objectIndex < s.objects.nextObjectIndex)
            s.objects[r.objectIndex].status = Status::Sel;
    }
    redrawAll(s);
}

void functionButtonClick(AppState& s, const std::string& controlName) {
    const char* function = functionOfButton(s.routines, controlName);
    if (!function) return;
    const std::string& name = controlName;
    CommandState& c = s.cmd;

    if (name == "funkwf") resetFilterSettings(s);
    if (name == "funkos" || name == "funkws" || name == "funkwf" || name == "funksl") selectionPreamble(s);
    if (name == "funksl") selectLast(s);

    c.step = 0;
    if (name == "funkpo") s.ui.calc.clear();
    if (name == "funkte") {
        c.pickedIndex = -1;
        redrawAll(s);
    }
    if (name == "funkdl") {
        s.ui.text1.clear();
        s.work.workAngle[1] = 0;
    }
    startFunction(c, function, 0, AsBase::Yes);
    if (name == "funkdo" || name == "funkda") c.pointSnapped = 0;

    // Erase any rubber band: the clean view from the backing image.
    s.platform.pic1->cls();
    s.platform.pic1->restoreFromBacking();
    refreshStatus(s);

    if (name == "funkdl") {
        // The leader text is typed first.
        s.ui.entry.clear();
        s.ui.entryCaret = 0;
        s.ui.focus = Focus::Entry;
    } else if (name == "funkwf") {
        openFilterDialog(s, "Filter Settings");
    } else {
        s.ui.focus = Focus::Pic1;
    }
}

std::vector<FunctionButton> functionButtons(const Routines& r) {
    std::vector<FunctionButton> out;
    for (const char* control : PanelButtons) {
        if (control == std::string(SelectLastButton.name)) {
            out.push_back(SelectLastButton);
            continue;
        }
        for (const auto& [name, f] : r.functions)
            if (f.button && control == std::string(f.button->control))
                out.push_back({f.button->control, f.button->caption, f.button->toolTip, f.name});
    }
    return out;
}

Routine functionButtonCommand(std::string_view controlName) {
    for (size_t i = 0; i < ButtonCommands.size(); ++i)
        if (controlName == PanelButtons[i]) return ButtonCommands[i];
    return nullptr;
}

void installFunctionButtons(Routines& r) {
    // Before the subsystems register their functions: registering a record
    // gives its panel button this command.
    r.functionButtonCommand = functionButtonCommand;
}

} // namespace pel
