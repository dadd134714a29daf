// What the file commands do around their dialogs: the request a drawing dialog
// shows and the name a save offers.
#include "files/file_dialogs.h"

#include "files/file_menu.h"
#include "files/file_names.h"
#include "model/state.h"

namespace pel {

FileRequest drawingDialog(const AppState& s, const char* title, const std::string& fileName, bool save) {
    FileRequest r;
    r.title = title;
    // Only read here: unlike chooseLibraryFile, this function gets a const state and does not
    // update the remembered folder.
    r.initialFolder = dialogFolder(s, s.folders.drawingFolder);
    r.fileName = fileName;
    r.filter = DrawingFilter;
    r.overwritePrompt = save;
    return r;
}

std::string offeredFileName(const std::string& name, const char* extension) {
    const std::string safe = safeFileName(name);
    // Tested before the extension is added, or an empty name would be offered as a bare ".ext".
    // The extension is appended as given, so it must bring its own dot.
    return safe.empty() ? std::string() : safe + extension;
}

// `folder` picks the setting that is both read for the start and written back, so each kind of
// library can keep its own.
std::optional<std::string> chooseLibraryFile(AppState& s, const char* title, std::string FolderSettings::*folder,
                                             const char* filter) {
    FileRequest request;
    request.title = title;
    request.initialFolder = dialogFolder(s, s.folders.*folder);
    request.filter = filter;
    std::optional<std::string> path = s.platform.dialogs->openFile(request);
    s.ui.focus = Focus::Pic1;
    // A cancel keeps the earlier folder.
    if (path) s.folders.*folder = folderOf(*path);
    return path;
}

} // namespace pel
