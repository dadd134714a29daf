// The function panel's buttons and Select Last: the panel from the records,
// what a button readies, the selection preamble, and the start of its
// function.
#include "core/buttons.h"

#include "core/status.h"
#include "display/redraw.h"
#include "model/current_function.h"
#include "model/function_names.h"
#include "model/object_table.h"
#include "model/state.h"

#include <algorithm>
#include <array>
#include <utility>

namespace pel {

namespace {

// Select Last starts Object Select, but it is a button of its own, after the
// selection functions' own.
constexpr FunctionButton SelectLastButton{
    {"funksl", "SL", "Select the last object(s) created."}, fn::ObjectSelect, {PanelGroup::Selection, 3}};

// The function a panel button starts; null for a control that is none.
const char* functionOfButton(const Routines& r, const std::string& controlName) {
    if (controlName == SelectLastButton.face.control) return SelectLastButton.function;
    for (const auto& [name, f] : r.functions)
        if (f.button.face && controlName == f.button.face->control) return f.name;
    return nullptr;
}

// OS, WS, WF and SL. A selection the running function holds as its own
// goes; any other selection stays to be edited.
void selectionPreamble(AppState& s) {
    s.cmd.pickedIndex = -1;
    if (currentRecord(s).selection.own != OwnSelection::None) {
        deselectAll(s);
        redrawAll(s);
    }
    s.ui.entry = "Right click drawing area to display edit functions:";
}

// The command of the button of the function fn::All[i], the one its record
// gives: one command for each function that may have a button.
void clickButtonOfFunction(AppState& s, size_t i) {
    const FunctionRecord* f = functionRecord(s.routines, fn::All[i]);
    if (f && f->button.face) functionButtonClick(s, f->button.face->control);
}

constexpr auto ButtonCommands = routinesByIndex<clickButtonOfFunction, fn::Count>();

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
        if (r.group == g && r.action == UndoAction::On && r.objectIndex >= 1 &&
            r.objectIndex < s.objects.nextObjectIndex)
            s.objects[r.objectIndex].status = Status::Sel;
    }
    redrawAll(s);
}

void functionButtonClick(AppState& s, const std::string& controlName) {
    const char* function = functionOfButton(s.routines, controlName);
    if (!function) return;
    const FunctionRecord& f = recordOrDefaults(s.routines, function);
    CommandState& c = s.cmd;
    leaveCurrentFunction(s);

    // The text picked for editing is let go of: the change of base function
    // below draws the picture again, the text with it. Select Last then
    // names its own.
    letGoOfEditedPick(s);
    if (f.selection.selects) selectionPreamble(s);
    if (controlName == SelectLastButton.face.control) selectLast(s);

    c.step = 0;
    call(f.button.prepares, s);
    startFunction(c, function, 0, AsBase::Yes);

    // Erase any rubber band: the clean view from the backing image.
    s.platform.pic1->cls();
    s.platform.pic1->restoreFromBacking();
    stepDone(s);
    takeUpBaseFunction(s);

    if (f.button.finishes) f.button.finishes(s);
    else s.ui.focus = Focus::Pic1;
}

std::vector<FunctionButton> functionButtons(const Routines& r) {
    std::vector<FunctionButton> out{SelectLastButton};
    for (const auto& [name, f] : r.functions)
        if (f.button.face) out.push_back({*f.button.face, f.name, f.button.place});
    std::stable_sort(out.begin(), out.end(),
                     [](const FunctionButton& a, const FunctionButton& b) { return a.place < b.place; });
    return out;
}

Routine functionButtonCommand(std::string_view function) {
    for (size_t i = 0; i < ButtonCommands.size(); ++i)
        if (function == fn::All[i]) return ButtonCommands[i];
    return nullptr;
}

void clickSelectLast(AppState& s) { functionButtonClick(s, SelectLastButton.face.control); }

void installFunctionButtons(Routines& r) {
    // Before the subsystems register their functions: registering a record
    // gives its panel button this command.
    r.functionButtonCommand = functionButtonCommand;
}

} // namespace pel
