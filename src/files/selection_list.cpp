// The selection list List1: a click acts on the layer rows or the library names by
// the list's mode, shown in the caption of Label3.
#include "files/selection_list.h"

#include "core/status.h"
#include "files/file_dialogs.h"
#include "files/file_menu.h"
#include "files/file_names.h"
#include "files/layer_commands.h"
#include "files/library_files.h"
#include "model/current_function.h"
#include "model/function_names.h"
#include "model/state.h"

#include <optional>

namespace pel {

namespace {

// A library as its list modes handle it: the rows that carry a name, the
// current name its writer reads, and the save dialog that names the file.
struct Library {
    const char* saveTitle;
    std::string FolderSettings::*folder;
    const char* extension;
    const char* filter;
    std::string& (*currentName)(AppState&);
    void (*rename)(AppState&, const std::string& from, const std::string& to);
    FileResult (*write)(AppState&, const std::string& path);
    // After a name is removed: what was using it lets go of it.
    void (*removed)(AppState&, const std::string& name);
};

template <typename Element>
void renameRows(std::vector<Element>& rows, int32_t count, std::string Element::*name, const std::string& from,
                const std::string& to) {
    for (int32_t i = 0; i < count && i < static_cast<int32_t>(rows.size()); ++i) {
        std::string& n = rows[static_cast<size_t>(i)].*name;
        if (n == from) n = to;
    }
}

const Library Hatches{
    "Save Hatch",
    &FolderSettings::hatchFolder,
    ".pmh",
    HatchFilter,
    [](AppState& s) -> std::string& { return s.hatch.currentHatchName; },
    [](AppState& s, const std::string& from, const std::string& to) {
        renameRows(s.hatch.rows, s.hatch.hatchElementCount, &HatchElement::hatchName, from, to);
    },
    writeHatchFile,
    [](AppState& s, const std::string& name) {
        if (s.routines.hatchRemoved) s.routines.hatchRemoved(s, name);
    },
};

const Library MultiLines{
    "Save Multiple Lines",
    &FolderSettings::multiLineFolder,
    ".pmm",
    MultiLineFilter,
    [](AppState& s) -> std::string& { return s.multiLines.currentMultiLineName; },
    [](AppState& s, const std::string& from, const std::string& to) {
        renameRows(s.multiLines.rows, s.multiLines.multiLineElementCount, &MultiLineElement::styleName, from, to);
    },
    writeMultipleLineFile,
    nullptr,
};

const Library Associates{
    "Save Associate",
    &FolderSettings::associateFolder,
    ".pma",
    AssociateFilter,
    [](AppState& s) -> std::string& { return s.currentAssociateName; },
    [](AppState& s, const std::string& from, const std::string& to) {
        // The template rows stay "out" in the table and belong to no
        // associate from now on.
        ObjectTable& t = s.objects;
        for (int32_t i = 1; i < t.nextObjectIndex; ++i)
            if (t[i].associateName == from) t[i].associateName = to;
    },
    writeAssociateFile,
    nullptr,
};

// Every row carrying the clicked name is marked removed; only the clicked
// list row goes, and the list keeps the focus for further removals.
void removeFromLibrary(AppState& s, const Library& lib, const std::string& t, int index) {
    if (t.empty()) return;
    lib.rename(s, t, NoName);
    s.ui.list1.erase(s.ui.list1.begin() + index);
    s.ui.list1Index = -1;
    s.ui.focus = Focus::List1;
    if (lib.removed) lib.removed(s, t);
}

void saveToLibraryFile(AppState& s, const Library& lib, const std::string& t) {
    lib.currentName(s) = t;
    FileRequest request;
    request.title = lib.saveTitle;
    request.initialFolder = dialogFolder(s, s.folders.*lib.folder);
    request.fileName = offeredFileName(t, lib.extension);
    request.filter = lib.filter;
    request.overwritePrompt = true;
    if (const std::optional<std::string> path = s.platform.dialogs->saveFile(request)) {
        s.folders.*lib.folder = folderOf(*path);
        WaitCursor wait(s, true);
        // The writer takes the full path the dialog chose, whatever folder
        // the process happens to be in.
        lib.write(s, *path);
    }
    s.ui.focus = Focus::Pic1;
}

// A library item chosen to work with: its function becomes the base one, the
// rubber band is wiped and the status follows.
void startLibraryFunction(AppState& s, const char* function, int16_t step) {
    startFunction(s.cmd, function, step, AsBase::Yes);
    s.platform.pic1->cls();
    s.platform.pic1->restoreFromBacking();
    stepDone(s);
    takeUpBaseFunction(s);
}

void selectMultipleLines(AppState& s, const std::string& t) {
    leaveCurrentFunction(s);
    s.multiLines.currentMultiLineName = t;
    startLibraryFunction(s, fn::MultipleLines, 0);
    s.ui.focus = Focus::Pic1;
}

void selectHatch(AppState& s, const std::string& t) {
    leaveCurrentFunction(s);
    s.boundary.edgeCount = 0;
    s.hatch.currentHatchName = t;
    startLibraryFunction(s, fn::PlaceHatch, 0);
    s.ui.entry = "Press F1 to finish.";
    s.ui.focus = Focus::Pic1;
}

void selectAssociate(AppState& s, const std::string& t) {
    leaveCurrentFunction(s);
    // Step 1 at once, so the placement preview follows the first move.
    s.currentAssociateName = t;
    startLibraryFunction(s, fn::PlaceAssociate, 1);
    s.ui.focus = Focus::Pic1;
}

using ModeHandler = void (*)(AppState&, const std::string& text, int index);

struct Mode {
    const char* caption;
    ModeHandler handler;
};

// In the order a click tests them.
const Mode Modes[] = {
    {SetWorkingLayerMode, [](AppState& s, const std::string&, int i) { setWorkingLayerClick(s, i); }},
    {HideDisplayLayerMode, [](AppState& s, const std::string&, int i) { hideDisplayLayerClick(s, i); }},
    {NameLayerMode, [](AppState& s, const std::string&, int i) { nameLayerClick(s, i); }},
    {UnnameLayerMode, [](AppState& s, const std::string&, int i) { unnameLayerClick(s, i); }},
    {LoadLayerMode, [](AppState& s, const std::string&, int i) { loadLayerClick(s, i); }},
    {SaveLayerMode, [](AppState& s, const std::string&, int i) { saveLayerClick(s, i); }},
    {"Select Multiple Lines", [](AppState& s, const std::string& t, int) { selectMultipleLines(s, t); }},
    {"Remove Multiple Lines", [](AppState& s, const std::string& t, int i) { removeFromLibrary(s, MultiLines, t, i); }},
    {"Select Hatch", [](AppState& s, const std::string& t, int) { selectHatch(s, t); }},
    {"Remove Hatch", [](AppState& s, const std::string& t, int i) { removeFromLibrary(s, Hatches, t, i); }},
    {"Select Associate", [](AppState& s, const std::string& t, int) { selectAssociate(s, t); }},
    {"Save Associate", [](AppState& s, const std::string& t, int) { saveToLibraryFile(s, Associates, t); }},
    {"Remove Associate", [](AppState& s, const std::string& t, int i) { removeFromLibrary(s, Associates, t, i); }},
    {"Save Hatch", [](AppState& s, const std::string& t, int) { saveToLibraryFile(s, Hatches, t); }},
    {"Save Multiple Lines", [](AppState& s, const std::string& t, int) { saveToLibraryFile(s, MultiLines, t); }},
};

} // namespace

void list1Click(AppState& s, int index) {
    if (index < 0 || static_cast<size_t>(index) >= s.ui.list1.size()) return;
    s.ui.list1Index = index;
    // A copy: a handler may refill the list.
    const std::string text = s.ui.list1[static_cast<size_t>(index)];
    for (const Mode& m : Modes) {
        if (s.ui.label3 == m.caption) {
            m.handler(s, text, index);
            return;
        }
    }
}

void installSelectionList(Routines& r) { r.events.list1Click = list1Click; }

} // namespace pel
