#include "files/selection_list.h"

#include "core/status.h"
#include "files/file_names.h"
#include "files/library_files.h"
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
};

template <typename Element>
void renameRows(std::vector<Element>& rows, int32_t count, std::string Element::*name, const std::string& from,
                const std::string& to) {
    for (int32_t i = 0; i < count && i < static_cast<int32_t>(rows.size()); ++i) {
        std::string& n = rows[static_cast<size_t>(i)].*name;
        if (n == from) n = to;
    }
}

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
};

// A name the user gave, offered as the file name with its extension; it can
// never steer the file into another folder.
std::string offeredFileName(const std::string& name, const char* extension) {
    const std::string safe = safeFileName(name);
    return safe.empty() ? std::string() : safe + extension;
}

// Every row carrying the clicked name is marked removed; only the clicked
// list row goes, and the list keeps the focus for further removals.
void removeFromLibrary(AppState& s, const Library& lib, const std::string& t, int index) {
    if (t.empty()) return;
    lib.rename(s, t, NoName);
    s.ui.list1.erase(s.ui.list1.begin() + index);
    s.ui.list1Index = -1;
    s.ui.focus = Focus::List1;
}

void saveToLibraryFile(AppState& s, const Library& lib, const std::string& t) {
    lib.currentName(s) = t;
    FileRequest request;
    request.title = lib.saveTitle;
    request.initialFolder = s.folders.*lib.folder;
    request.fileName = offeredFileName(t, lib.extension);
    request.filter = lib.filter;
    request.overwritePrompt = true;
    if (const std::optional<std::string> path = s.platform.dialogs->saveFile(request)) {
        s.folders.*lib.folder = folderOf(*path);
        if (s.platform.host) s.platform.host->setWaitCursor(true);
        // The writer takes the full path the dialog chose, whatever folder
        // the process happens to be in.
        lib.write(s, *path);
        if (s.platform.host) s.platform.host->setWaitCursor(false);
    }
    s.ui.focus = Focus::Pic1;
}

// A library item chosen to work with: its function becomes the base one, the
// rubber band is wiped and the status follows.
void startLibraryFunction(AppState& s, const char* function, int16_t step) {
    s.cmd.step = step;
    s.cmd.currentFunction = s.cmd.baseFunction = function;
    s.platform.pic1->cls();
    s.platform.pic1->restoreFromBacking();
    refreshStatus(s);
}

void selectMultipleLines(AppState& s, const std::string& t) {
    s.multiLines.currentMultiLineName = t;
    startLibraryFunction(s, "Multiple Lines", 0);
    s.ui.focus = Focus::Pic1;
}

using ModeHandler = void (*)(AppState&, const std::string& text, int index);

struct Mode {
    const char* caption;
    ModeHandler handler;
};

// In the order a click tests them.
const Mode Modes[] = {
    {"Select Multiple Lines", [](AppState& s, const std::string& t, int) { selectMultipleLines(s, t); }},
    {"Remove Multiple Lines", [](AppState& s, const std::string& t, int i) { removeFromLibrary(s, MultiLines, t, i); }},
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
