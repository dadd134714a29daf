// The File menu's drawing commands: Open Drawing, Close, Save Drawing, Save
// Selected and Exit, and the question that guards unsaved work.
#include "files/file_menu.h"

#include "core/input_focus.h"
#include "core/startup.h"
#include "core/status.h"
#include "core/undo.h"
#include "display/redraw.h"
#include "files/current_settings.h"
#include "files/drawing_file.h"
#include "files/file_dialogs.h"
#include "files/file_names.h"
#include "files/layer_commands.h"
#include "files/match_properties.h"
#include "files/selection_list.h"
#include "files/user_settings.h"
#include "model/object_table.h"
#include "model/routines.h"
#include "model/state.h"

#include <optional>

namespace pel {

namespace {

// The save offered before the drawing is left. The folder of the drawing
// dialogs stays as it was.
bool saveFirst(AppState& s, bool showWait) {
    const std::optional<std::string> path =
        s.platform.dialogs->saveFile(drawingDialog(s, "Save Drawing", s.file.drawingName, true));
    if (!path) return false;
    WaitCursor wait(s, showWait);
    return writeDrawing(s, *path, DrawingWriteMode::Whole).ok();
}

} // namespace

bool saveBeforeLeaving(AppState& s) { return saveFirst(s, false); }

WaitCursor::WaitCursor(AppState& s, bool show) : host_(show ? s.platform.host : nullptr) {
    if (host_) host_->setWaitCursor(true);
}

WaitCursor::~WaitCursor() {
    if (host_) host_->setWaitCursor(false);
}

bool mayReplaceDrawing(AppState& s) {
    if (!hasUnsavedChanges(s)) return true;
    const MsgResult answer = s.platform.dialogs->messageBox("Save Changes to " + s.file.drawingName, MsgButtons::YesNo,
                                                            MsgIcon::None, AppTitle);
    if (answer == MsgResult::No) return true;
    if (answer == MsgResult::Yes) return saveFirst(s, true);
    return false;
}

void openDrawing(AppState& s) {
    if (!mayReplaceDrawing(s)) {
        s.ui.focus = Focus::Pic1;
        return;
    }
    const std::optional<std::string> path =
        s.platform.dialogs->openFile(drawingDialog(s, "Open Drawing", std::string(), false));
    if (!path) return;
    s.folders.drawingFolder = folderOf(*path);

    // The reader takes the file by its full path and replaces the drawing only
    // when the file is a drawing; otherwise it has told the user and the
    // drawing stays exactly as it was.
    FileResult read;
    {
        WaitCursor wait(s, true);
        read = readDrawing(s, *path, DrawingReadMode::Open);
    }
    if (!read) {
        s.ui.focus = Focus::Pic1;
        return;
    }
    // The automatic backup is opened as a recovered drawing, so that saving it
    // does not write over the next backup by accident.
    if (s.file.drawingName == "pmbak.pmd") s.file.drawingName = "recovery.pmd";
    stepDone(s);
    s.ui.focus = Focus::Pic1;
}

void closeDrawing(AppState& s) {
    if (!mayReplaceDrawing(s)) {
        s.ui.focus = Focus::Pic1;
        return;
    }
    s.platform.pic1->cls();
    s.platform.pic1->copyToBacking();

    s.file.savedObjectCount = 1;
    s.file.undoSinceSave = false;
    forgetPickPoints(s.objects, s.objects.nextObjectIndex);
    s.objects.nextObjectIndex = 1;
    s.file.drawingName = UntitledName;
    // The rows of the closed drawing are taken again by the next one: no
    // record of the ring may reach them, and no point or pick of the running
    // function may either.
    emptyUndoRing(s);
    startOverInNewDrawing(s);
    stepDone(s);

    s.settings.workingLayer = 1;
    buildStartLayers(s);
    s.ui.combo3 = s.layers.rows[1].line();
    s.ui.label3 = "Set Working Layer";

    // The rows past the empty drawing are as a fresh table holds them, as
    // every open leaves the rows past its drawing.
    DrawingObject& header = s.objects[0];
    header.associateName = header.text = NoName;
    clearRowsPast(s.objects.rows, 1, s.objects.rows.size());
    s.ui.focus = Focus::Pic1;
}

void saveDrawing(AppState& s) {
    const std::optional<std::string> path =
        s.platform.dialogs->saveFile(drawingDialog(s, "Save Drawing", s.file.drawingName, true));
    if (path) {
        s.folders.drawingFolder = folderOf(*path);
        // Once written the drawing takes the file's name; a failed write has
        // been shown and leaves name and saved mark as they were.
        {
            WaitCursor wait(s, true);
            writeDrawing(s, *path, DrawingWriteMode::Whole);
        }
        stepDone(s);
    }
    returnFocusAfterCommand(s);
}

void saveSelected(AppState& s) {
    if (!anySelected(s)) {
        s.ui.entry = "Nothing Selected!";
        s.ui.focus = Focus::Pic1;
        return;
    }
    const std::optional<std::string> path =
        s.platform.dialogs->saveFile(drawingDialog(s, "Save Selected", "selected.pmd", true));
    if (path) {
        s.folders.drawingFolder = folderOf(*path);
        writeDrawing(s, *path, DrawingWriteMode::Selected);
    }
    // Saved or not, the selection has served its purpose.
    deselectAll(s);
    redrawAll(s);
    s.ui.focus = Focus::Pic1;
}

void exitProgram(AppState& s) {
    // The same question, save and settings as closing the window; then the
    // program ends without asking a second time.
    if (formUnload(s)) s.platform.host->endProgram();
}

void installFileMenu(Routines& r) {
    installUserSettings(r);
    installCurrentSettings(r);
    installLayerCommands(r);
    installSelectionList(r);
    installMatchProperties(r);
    r.saveDrawing = saveBeforeLeaving;
    r.commands["fil4"] = openDrawing;
    r.commands["fil5"] = closeDrawing;
    r.commands["fil7"] = saveDrawing;
    r.commands["fil9"] = saveSelected;
    r.commands["fil14"] = exitProgram;
}

} // namespace pel
