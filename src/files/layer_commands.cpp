// The layer commands: the Layers menu, the layer box Combo3 and what a click on
// the selection list does in each layer mode.
#include "files/layer_commands.h"

#include "core/input_focus.h"
#include "core/status.h"
#include "display/redraw.h"
#include "files/drawing_file.h"
#include "files/file_dialogs.h"
#include "files/file_menu.h"
#include "files/file_names.h"
#include "files/layer_list.h"
#include "files/record_codec.h"
#include "model/kinds/layer_name.h"
#include "model/numbers.h"
#include "model/object_table.h"
#include "model/state.h"

#include <optional>
#include <string>

namespace pel {

const char* const LayersFullMessage = "All 1000 layers are in use. No layer was added.";
const char* const LayerNameTooLongMessage =
    "A layer name can hold at most 65,535 characters, as a drawing file stores it. Nothing was named.";

namespace {

constexpr const char* Shown = "On :";
constexpr const char* Hidden = "Off:";
constexpr const char* Working = "Wk :";

bool isLayerRow(const AppState& s, int32_t r) { return r >= 0 && r < s.layers.layerCount && r < LayerTable::MaxLayers; }

LayerTable::Row& layerRow(AppState& s, int32_t r) { return s.layers.rows[static_cast<size_t>(r)]; }

// Every object of layer `r` that is not deleted takes `status`: hidden and
// selected objects alike, so a layer shown again comes back unselected.
void setLayerObjects(AppState& s, int32_t r, Status status) {
    ObjectTable& t = s.objects;
    for (int32_t i = 1; i < t.nextObjectIndex; ++i) {
        DrawingObject& o = t[i];
        if (o.layer == r && o.status != Status::Out) o.status = status;
    }
}

// A list row rewritten with another state, keeping the used flag and the
// name the list shows (which may be older than the table's).
void restateListRow(AppState& s, int32_t r, const char* state) {
    if (r < 0 || static_cast<size_t>(r) >= s.ui.list1.size()) return;
    std::string& row = s.ui.list1[static_cast<size_t>(r)];
    const std::string used = row.substr(0, 4);
    const std::string name = row.size() > 8 ? row.substr(8) : std::string();
    row = used + state + name;
}

// The menu items that put the list into a layer mode; any of them ends a
// naming in progress.
void enterLayerMode(AppState& s, const char* caption) {
    s.ui.label3 = caption;
    s.layers.layerBeingNamed = -1;
}

// Appends the LayerName record of row `r`: a cleared row with its name and no
// undo record. False, with nothing appended, when the drawing has no room or
// the name is longer than a drawing file can store.
bool appendLayerName(AppState& s, int32_t r, const std::string& name) {
    if (!fitsInField(name)) {
        s.platform.dialogs->messageBox(LayerNameTooLongMessage, MsgButtons::Ok, MsgIcon::Exclamation, AppTitle);
        return false;
    }
    UndoGroup group(s); // the row takes room but writes no undo record
    if (!group.reserve(1, 0)) return false;
    DrawingObject& o = newRow(s);
    const LayerNameFields layerName{o};
    layerName.layerRowPlusTwo() = static_cast<float>(r + 2);
    o.status = Status::On;
    layerName.name() = name;
    o.kind = Kind::LayerName;
    s.objects.nextObjectIndex += 1;
    return true;
}

void nameLayer(AppState& s) {
    const int32_t r = s.layers.layerBeingNamed;
    s.layers.layerBeingNamed = -1;
    const std::string name = s.ui.combo3;
    if (!name.empty() && isLayerRow(s, r) && appendLayerName(s, r, name)) layerRow(s, r).layerName = name;
    // The box itself shows the working layer again once it loses the focus.
    fillLayerList(s);
    returnFocusAfterCommand(s);
}

void addLayer(AppState& s) {
    const std::string name = s.ui.combo3;
    if (name.empty()) {
        fillLayerList(s);
        returnFocusAfterCommand(s);
        return;
    }
    const int32_t n = s.layers.layerCount;
    if (n >= LayerTable::MaxLayers) {
        s.platform.dialogs->messageBox(LayersFullMessage, MsgButtons::Ok, MsgIcon::Exclamation, AppTitle);
        returnFocusAfterCommand(s);
        return;
    }
    if (!appendLayerName(s, n, name)) {
        returnFocusAfterCommand(s);
        return;
    }
    LayerTable::Row& row = layerRow(s, n);
    row.layerState = Shown;
    row.layerNumber = static_cast<int16_t>(n);
    row.layerName = name;
    row.layerUsed = "No :";
    s.layers.layerCount = n + 1;
    s.ui.label3 = SetWorkingLayerMode;
    fillLayerList(s);
    returnFocusAfterCommand(s);
}

// The dialog of Load Layer and Save Layer; the list has switched to "Set
// Working Layer" whatever the answer.
std::optional<std::string> askLayerFile(AppState& s, int32_t r, const char* title, bool save) {
    s.cmd.pickedIndex = r;
    s.ui.label3 = SetWorkingLayerMode;
    const FileRequest request =
        drawingDialog(s, title, save ? offeredFileName(layerRow(s, r).layerName, ".pmd") : std::string(), save);
    std::optional<std::string> path =
        save ? s.platform.dialogs->saveFile(request) : s.platform.dialogs->openFile(request);
    if (path) s.folders.drawingFolder = folderOf(*path);
    return path;
}

// The Layers menu items that only list the rows for their mode: they move no
// focus and redraw nothing, the user then clicks a row.
void listForMode(AppState& s, const char* caption) {
    enterLayerMode(s, caption);
    listLayerRows(s);
}

void addLayerItem(AppState& s) {
    enterLayerMode(s, AddLayerMode);
    s.ui.combo3.clear();
    s.ui.focus = Focus::Combo3;
}

// Hide All and Display All: every layer but the working one takes `state`,
// and their objects in `from` take `to`.
void setAllOtherLayers(AppState& s, const char* state, bool (*from)(Status), Status to) {
    enterLayerMode(s, HideDisplayLayerMode);
    const int32_t w = s.settings.workingLayer;
    for (int32_t r = 0; r < s.layers.layerCount && r < LayerTable::MaxLayers; ++r)
        if (r != w) layerRow(s, r).layerState = state;
    ObjectTable& t = s.objects;
    for (int32_t i = 1; i < t.nextObjectIndex; ++i) {
        DrawingObject& o = t[i];
        if (o.layer != w && from(o.status)) o.status = to;
    }
    listLayerRows(s);
    redrawAll(s);
    s.ui.focus = Focus::Pic1;
}

} // namespace

void setWorkingLayerClick(AppState& s, int32_t r) {
    if (!isLayerRow(s, r)) return;
    const int32_t w = s.settings.workingLayer;
    if (isLayerRow(s, w)) layerRow(s, w).layerState = Shown;
    const bool wasShown = layerRow(s, r).layerState == Shown;
    layerRow(s, r).layerState = Working;
    restateListRow(s, w, Shown);
    restateListRow(s, r, Working);
    s.settings.workingLayer = static_cast<int16_t>(r);
    if (static_cast<size_t>(r) < s.ui.list1.size()) s.ui.combo3 = s.ui.list1[static_cast<size_t>(r)];
    if (!wasShown) {
        // New objects go onto the working layer: it cannot stay hidden.
        setLayerObjects(s, r, Status::On);
        redrawAll(s);
    }
    returnFocusAfterCommand(s);
}

void hideDisplayLayerClick(AppState& s, int32_t r) {
    if (!isLayerRow(s, r)) return;
    if (r == s.settings.workingLayer) {
        returnFocusAfterCommand(s);
        return;
    }
    std::string& state = layerRow(s, r).layerState;
    const bool hide = state == Shown;
    state = hide ? Hidden : Shown;
    setLayerObjects(s, r, hide ? Status::Off : Status::On);
    listLayerRows(s);
    redrawAll(s);
    returnFocusAfterCommand(s);
}

void nameLayerClick(AppState& s, int32_t r) {
    if (!isLayerRow(s, r)) return;
    s.layers.layerBeingNamed = static_cast<int16_t>(r);
    s.ui.combo3.clear();
    s.ui.focus = Focus::Combo3;
}

void unnameLayerClick(AppState& s, int32_t r) {
    if (!isLayerRow(s, r)) return;
    layerRow(s, r).layerName = intText(r);
    // Every name record of the row, so none of them is written again.
    const float key = static_cast<float>(r + 2);
    ObjectTable& t = s.objects;
    for (int32_t i = 1; i < t.nextObjectIndex; ++i)
        if (t[i].kind == Kind::LayerName && LayerNameFields{t[i]}.layerRowPlusTwo() == key) t[i].status = Status::Out;
    listLayerRows(s);
    returnFocusAfterCommand(s);
}

void loadLayerClick(AppState& s, int32_t r) {
    if (!isLayerRow(s, r)) return;
    const std::optional<std::string> path = askLayerFile(s, r, "Load Layer", false);
    if (path) {
        {
            WaitCursor wait(s, true);
            readDrawing(s, *path, DrawingReadMode::LoadLayer, static_cast<int16_t>(r));
        }
        stepDone(s);
    }
    returnFocusAfterCommand(s);
}

void saveLayerClick(AppState& s, int32_t r) {
    if (!isLayerRow(s, r)) return;
    bool any = false;
    for (int32_t i = 1; i < s.objects.nextObjectIndex && !any; ++i) any = s.objects[i].layer == r;
    if (!any) return;
    const std::optional<std::string> path = askLayerFile(s, r, "Save Layer", true);
    if (path) {
        WaitCursor wait(s, true);
        writeDrawing(s, *path, DrawingWriteMode::Layer, static_cast<int16_t>(r));
    }
    returnFocusAfterCommand(s);
}

void hideAllLayers(AppState& s) {
    setAllOtherLayers(
        s, Hidden, [](Status st) { return st == Status::On || st == Status::Sel; }, Status::Off);
}

void displayAllLayers(AppState& s) {
    setAllOtherLayers(
        s, Shown, [](Status st) { return st == Status::Off; }, Status::On);
}

void layerBoxClick(AppState& s) {
    // The box is entered only by the commands that name or add a layer.
    s.ui.focus = Focus::Pic1;
}

void layerBoxKeyPress(AppState& s, int& keyAscii) {
    const std::string& mode = s.ui.label3;
    if (mode == NameLayerMode || mode == AddLayerMode) {
        if (keyAscii != Key::Enter) return;
        keyAscii = 0;
        if (mode == NameLayerMode) nameLayer(s);
        else addLayer(s);
        return;
    }
    // In any other mode the box takes no typing.
    keyAscii = 0;
    returnFocusAfterCommand(s);
}

void layerBoxLostFocus(AppState& s) {
    const int32_t w = s.settings.workingLayer;
    if (w >= 0 && w < LayerTable::MaxLayers) s.ui.combo3 = layerRow(s, w).line();
}

void installLayerCommands(Routines& r) {
    r.commands["ly3"] = [](AppState& s) { listForMode(s, SetWorkingLayerMode); };
    r.commands["ly5"] = hideAllLayers;
    r.commands["ly6"] = displayAllLayers;
    r.commands["ly7"] = [](AppState& s) { listForMode(s, HideDisplayLayerMode); };
    r.commands["ly9"] = [](AppState& s) { listForMode(s, NameLayerMode); };
    r.commands["ly9a"] = [](AppState& s) { listForMode(s, UnnameLayerMode); };
    r.commands["ly11"] = addLayerItem;
    r.commands["ly13"] = [](AppState& s) { listForMode(s, LoadLayerMode); };
    r.commands["ly15"] = [](AppState& s) { listForMode(s, SaveLayerMode); };
    r.boxes["Combo3"] = {layerBoxClick, layerBoxKeyPress, layerBoxLostFocus};
}

} // namespace pel
