// The main window's load and unload: the starting state of every record and the
// save question at shutdown.
#include "core/startup.h"

#include "core/menus.h"
#include "core/status.h"
#include "model/current_function.h"
#include "model/dxf_text_aspect.h"
#include "model/function_names.h"
#include "model/modes.h"
#include "model/numbers.h"
#include "model/state.h"

namespace pel {

// Runs first in formLoad, which later copies settsColour into the drawing settings. Check marks
// are only set here: a menu entry without a start mark is left as it is, not unchecked.
void designControls(AppState& s) {
    Controls& ui = s.ui;
    ui.entry = "Input is displayed here.";
    ui.angle = ui.textrot = ui.assrot = ui.hatrot = "000.000";
    ui.snapper = "025.000";
    ui.setts = "Solid";
    ui.settsColour = Colour::Aqua;
    ui.settsFontName = "Times New Roman";
    setOrtho(s, true);
    setBlankLine(s, false);
    ui.label3 = "Selection List";
    for (int i = 0; i < MenuEntryCount; ++i)
        if (MenuEntries[i].checkedAtStart) ui.setChecked(MenuEntries[i].name, true);
    s.platform.pic1->setForeColor(Colour::Aqua);
    s.platform.pic1->setDrawStyle(PenStyle::Dot);
}

// Clearing list1 first keeps a second call from doubling the lines. Rows are pushed in index
// order, so line i of the list shows layer i.
void buildStartLayers(AppState& s) {
    s.ui.list1.clear();
    for (int i = 0; i < 16; ++i) {
        LayerTable::Row& r = s.layers.rows[static_cast<size_t>(i)];
        r.layerUsed = "No :";
        // Row 1 carries the working mark, which has to agree with workingLayer = 1 in formLoad.
        r.layerState = i == 1 ? "Wk :" : "On :";
        r.layerName = intText(i);
        s.ui.list1.push_back(r.line());
    }
    s.layers.layerCount = 16;
}

// The order matters: controls and layers come first because later lines read them, stepDone needs
// the function and object index in place, and the stored settings come last so that they override
// the defaults.
void formLoad(AppState& s) {
    designControls(s);
    DrawingSettings& d = s.settings;
    d.workingLayer = 1;
    buildStartLayers(s);
    s.ui.combo3 = s.layers.rows[1].line();
    s.ui.label3 = "Set Working Layer";

    // No work folder is set yet, nor the drive it lies on: the dialogs open
    // in the user's documents folder until the user chooses one.
    s.folders = FolderSettings{};

    // Taken from the control rather than repeated, so the setting and the box start with the same
    // colour.
    d.currentColour = s.ui.settsColour;
    d.currentLineStyle = 0;
    d.arrowSize = 48;
    d.arrowStyle = 1;
    d.dimTolerance = 0.125f;
    d.snapFraction = 0.25f;
    d.filletRadius = 72;
    d.unitsCode = "us";
    d.commaMetric = 0;
    d.angularDisplay = 0;
    d.textSize = 48;
    d.fontName = "Garamond";
    d.textRotation = 0;
    d.textJustification = 0;
    d.orthoAngle = d.defaultOrthoAngle = 0;
    d.orthoChosen = true;
    d.polygonSides = 3;
    d.associateRotation = d.hatchRotation = 0;
    d.associateScaleX = d.associateScaleY = 1.0f;
    d.hatchScale = 1.0f;

    CommandState& c = s.cmd;
    startFunction(c, fn::Line, 0, AsBase::Yes);
    // With both names equal, takeUpBaseFunction returns at once instead of deselecting and
    // redrawing.
    c.lastBaseFunction = c.baseFunction;
    c.editHoldsSelection = false;
    // Where every cancel leaves it.
    moveCursorOffAnchor(c);
    s.file.drawingName = "untitled.pmd";
    // Equal to nextObjectIndex below, so a fresh drawing counts as unchanged: 1 < 1 is false.
    s.file.savedObjectCount = 1;
    s.file.undoSinceSave = false;
    s.objects.nextObjectIndex = 1;
    s.hatch.hatchElementCount = 0;
    s.multiLines.multiLineElementCount = 0;
    s.currentAssociateName = s.hatch.currentHatchName = s.multiLines.currentMultiLineName = NoName;
    s.filter = FilterSettings{};
    // Must follow the reset above, which would otherwise wipe it out.
    s.filter.colour = s.platform.pic1->backColor();
    s.printMapping.printScaleRatio = 1.0;
    s.lastAngleText = "No Angle";
    s.lastLengthText = "No Length";

    const PageInfo page = s.platform.printer->page();
    // Without an available printer the page fields keep the values they had.
    if (page.available) {
        s.print.pageWidth = page.scaleWidth;
        s.print.pageHeight = page.scaleHeight;
        s.print.pageOrientation = page.orientation;
    }

    const ScaleRect r = s.platform.pic1->scale();
    s.zoom.zoomWritePosition = 0;
    // Filling all slots with the present scale means that a slot read before any zoom is recorded
    // still gives a valid view.
    for (int i = 0; i < ZoomHistory::Slots; ++i) {
        s.zoom.zoomLeft[static_cast<size_t>(i)] = r.left;
        s.zoom.zoomTop[static_cast<size_t>(i)] = r.top;
        s.zoom.zoomWidth[static_cast<size_t>(i)] = r.width;
        s.zoom.zoomHeight[static_cast<size_t>(i)] = r.height;
    }

    stepDone(s);
    call(s.routines.loadSettings, s);
    // A damaged stored aspect would go into every exported text as it stands.
    if (!usableDxfTextAspect(d.dxfTextAspect)) d.dxfTextAspect = DxfTextAspectDefault;
}

// Saved at 10 with the next index at 12 is a change; at 10 or below the count shows nothing, so
// the undo flag has to tell.
bool hasUnsavedChanges(const AppState& s) {
    return s.file.savedObjectCount < s.objects.nextObjectIndex || s.file.undoSinceSave;
}

// The step is reset before the question, so it stays 0 even when the user cancels and the window
// remains open.
bool formUnload(AppState& s) {
    s.cmd.step = 0;
    if (hasUnsavedChanges(s)) {
        const MsgResult answer = s.platform.dialogs->messageBox("Save Changes to " + s.file.drawingName,
                                                                MsgButtons::YesNoCancel, MsgIcon::None, AppTitle);
        if (answer == MsgResult::Cancel) {
            s.ui.focus = Focus::Pic1;
            return false;
        }
        if (answer == MsgResult::Yes) {
            // Only a drawing that was really written lets the program end; a
            // cancelled dialog or a failed write keeps the window and the work.
            if (!s.routines.saveDrawing || !s.routines.saveDrawing(s)) {
                s.ui.focus = Focus::Pic1;
                return false;
            }
        }
    }
    // Reached with no changes, after No, or after a successful save; a refused close stores no
    // settings and leaves the auxiliary windows open.
    call(s.routines.saveSettings, s);
    s.platform.host->closeAuxiliaryWindows();
    return true;
}

} // namespace pel
