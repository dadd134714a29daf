// Start-up defaults and the save question at shutdown.
#include "core/startup.h"
#include "core/undo.h"
#include "model/object_table.h"
#include "model/state.h"
#include "support/scripted.h"
#include "support/undo_step.h"

#include <gtest/gtest.h>

using namespace pel;

// Compares the state after start-up with the expected defaults, then walks through the answers to
// the save question. formLoad fills the state, and formUnload returns whether the program may end,
// asking first when hasUnsavedChanges finds something to lose. The answers are scripted before
// formUnload is called, and the save command is a replaceable routine in s.routines. When closing
// goes ahead, the host's auxCloses count rises to 1; when it is called off, the count stays 0.
TEST(Startup, AFreshStartShowsTheDefaults) {
    test::TestApp app;
    const AppState& s = app.s;
    EXPECT_EQ(s.ui.caption,
              "Pelmora 6.0    Drawing Name: untitled.pmd    Current Function: Line(Enter beginning point of line:)");
    EXPECT_EQ(s.ui.memy, "% Memory Used:000.001");
    ASSERT_EQ(s.ui.list1.size(), 16u);
    EXPECT_EQ(s.ui.list1[0], "No :On :0");
    // Layer 1 is the working layer, so its row reads Wk where the other rows checked here read On.
    EXPECT_EQ(s.ui.list1[1], "No :Wk :1");
    EXPECT_EQ(s.ui.list1[15], "No :On :15");
    EXPECT_EQ(s.ui.combo3, "No :Wk :1");
    EXPECT_EQ(s.ui.label3, "Set Working Layer");
    EXPECT_EQ(s.layers.layerCount, 16);
    EXPECT_EQ(s.ui.orthoCaption, "Ortho/On");
    EXPECT_EQ(s.ui.blankLineCaption, "Blank/Off");
    EXPECT_EQ(s.ui.angle, "000.000");
    EXPECT_EQ(s.ui.snapper, "025.000");
    EXPECT_EQ(s.ui.setts, "Solid");

    const DrawingSettings& d = s.settings;
    EXPECT_EQ(d.workingLayer, 1);
    EXPECT_EQ(d.currentColour, Colour::Aqua);
    EXPECT_EQ(d.currentLineStyle, 0);
    EXPECT_EQ(d.arrowSize, 48.0f);
    EXPECT_EQ(d.arrowStyle, 1);
    EXPECT_EQ(d.dimTolerance, 0.125f);
    EXPECT_EQ(d.snapFraction, 0.25f);
    EXPECT_EQ(d.filletRadius, 72.0f);
    EXPECT_EQ(d.unitsCode, "us");
    EXPECT_EQ(d.textSize, 48.0f);
    EXPECT_EQ(d.fontName, "Garamond");
    EXPECT_EQ(d.polygonSides, 3);
    EXPECT_TRUE(d.orthoChosen);
    EXPECT_EQ(d.associateScaleX, 1.0f);
    EXPECT_EQ(d.hatchScale, 1.0f);
    EXPECT_EQ(d.dxfTextAspect, "1.0");

    EXPECT_EQ(s.cmd.currentFunction, "Line");
    EXPECT_EQ(s.cmd.baseFunction, "Line");
    EXPECT_EQ(s.cmd.step, 0);
    EXPECT_NE(s.cmd.cursorX, s.cmd.anchorX); // a first press at the origin starts a line
    EXPECT_EQ(s.file.drawingName, "untitled.pmd");
    // This holds the next free row at the time of the last save, not a number of objects. Rows
    // start at 1, so 1 stands for an empty drawing and matches nextObjectIndex below.
    EXPECT_EQ(s.file.savedObjectCount, 1);
    EXPECT_EQ(s.objects.nextObjectIndex, 1);
    EXPECT_EQ(s.currentAssociateName, "??????");
    EXPECT_EQ(s.hatch.currentHatchName, "??????");
    EXPECT_EQ(s.filter.layer, -1);
    EXPECT_EQ(s.filter.colour, Colour::Black);
    EXPECT_EQ(s.lastAngleText, "No Angle");
    EXPECT_EQ(s.lastLengthText, "No Length");
    EXPECT_EQ(s.printMapping.printScaleRatio, 1.0);
    EXPECT_EQ(s.print.pageWidth, 11520.0);
    EXPECT_EQ(s.folders.drawingFolder, "") << "not yet set";
    EXPECT_EQ(s.folders.drawingDrive, "");

    for (const char* item : {"prtwt2", "num1", "ang1", "dim5", "dtol3", "tk7"}) EXPECT_TRUE(s.ui.checked(item)) << item;
    // The unchecked items matter as much: a menu with everything ticked would pass the line above.
    for (const char* item : {"prtwt3", "num5", "dim3", "dtol2", "tk12"}) EXPECT_FALSE(s.ui.checked(item)) << item;

    const ScaleRect view = s.platform.pic1->scale();
    // Each slot starts as a copy of the current view and not as zeros, so none holds a view
    // without width or height.
    for (int i = 0; i < ZoomHistory::Slots; ++i) {
        EXPECT_EQ(s.zoom.zoomLeft[static_cast<size_t>(i)], view.left);
        EXPECT_EQ(s.zoom.zoomWidth[static_cast<size_t>(i)], view.width);
        EXPECT_EQ(s.zoom.zoomHeight[static_cast<size_t>(i)], view.height);
    }
}

TEST(Startup, WithoutAPrinterThePageStaysZero) {
    // Passing false leaves formLoad to the test, so that the printer can be taken away before the
    // page size is read.
    test::TestApp app(false);
    app.printer.info = {};
    formLoad(app.s);
    EXPECT_EQ(app.s.print.pageWidth, 0.0);
    EXPECT_EQ(app.s.print.pageOrientation, 0);
}

namespace {

// Leaves one committed row in a closed undo group. nextObjectIndex is then 2 against a
// savedObjectCount of 1, which counts as an unsaved change.
void drawOneLine(AppState& s) {
    appendLine(s, {}, {});
    commitNewRow(s);
    closeUndoStep(s);
}

// Acts as a save that worked. Both fields must be set: the count covers added rows, the flag
// covers an undo or redo.
bool savedOk(AppState& s) {
    s.file.savedObjectCount = s.objects.nextObjectIndex;
    s.file.undoSinceSave = false;
    return true;
}
// Reports failure and leaves the state alone, so the drawing still counts as unsaved.
bool saveRefused(AppState&) { return false; }

} // namespace

TEST(Shutdown, AnUnchangedDrawingClosesWithoutAQuestion) {
    test::TestApp app;
    EXPECT_TRUE(formUnload(app.s));
    EXPECT_TRUE(app.dialogs.messages.empty());
    EXPECT_EQ(app.host.auxCloses, 1);
}

TEST(Shutdown, CancelKeepsTheWindowAndTheDrawing) {
    test::TestApp app;
    AppState& s = app.s;
    drawOneLine(s);
    // A function halfway through its steps shows that Cancel also takes it back to step 0.
    s.cmd.step = 1;
    app.dialogs.messageAnswers = {MsgResult::Cancel};
    EXPECT_FALSE(formUnload(s));
    ASSERT_EQ(app.dialogs.messages.size(), 1u);
    EXPECT_EQ(app.dialogs.messages[0].text, "Save Changes to untitled.pmd");
    EXPECT_EQ(app.dialogs.messages[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(app.dialogs.messages[0].title, "Pelmora 6.0");
    EXPECT_EQ(s.objects[1].status, Status::On);
    EXPECT_EQ(s.cmd.step, 0);
    EXPECT_EQ(s.ui.focus, Focus::Pic1);
    EXPECT_EQ(app.host.auxCloses, 0);
}

TEST(Shutdown, NoEndsWithoutSaving) {
    test::TestApp app;
    drawOneLine(app.s);
    app.dialogs.messageAnswers = {MsgResult::No};
    EXPECT_TRUE(formUnload(app.s));
    EXPECT_EQ(app.host.auxCloses, 1);
}

TEST(Shutdown, YesEndsOnlyWhenTheDrawingWasReallySaved) {
    struct Case {
        Command save;
        bool ends;
    };
    // The null entry is a program with no save command installed: Yes must then keep the window
    // open, just as a refused save does.
    for (const Case& c : {Case{savedOk, true}, Case{saveRefused, false}, Case{nullptr, false}}) {
        test::TestApp app;
        app.s.routines.saveDrawing = c.save;
        drawOneLine(app.s);
        app.dialogs.messageAnswers = {MsgResult::Yes};
        EXPECT_EQ(formUnload(app.s), c.ends);
        // The line stays on whether or not the program ends.
        EXPECT_EQ(app.s.objects[1].status, Status::On);
        EXPECT_EQ(app.host.auxCloses, c.ends ? 1 : 0);
    }
}

TEST(Shutdown, AnUndoOrRedoSinceTheSaveIsAnUnsavedChange) {
    test::TestApp app;
    AppState& s = app.s;
    drawOneLine(s);
    savedOk(s);
    EXPECT_FALSE(hasUnsavedChanges(s));
    // Undo marks the row as out but keeps it in the table, so the row count alone would not reveal
    // this change.
    undo(s);
    EXPECT_TRUE(hasUnsavedChanges(s));
    app.dialogs.messageAnswers = {MsgResult::Cancel};
    EXPECT_FALSE(formUnload(s));
    EXPECT_EQ(app.dialogs.messages.size(), 1u);
}
