// The File menu as a user meets it: drawing, saving, closing, opening and
// leaving, with the unsaved-changes question, driven by control name with
// scripted dialogs and real files in a temporary folder.
#include "core/startup.h"
#include "core/status.h"
#include "core/undo.h"
#include "files/drawing_file.h"
#include "files/file_menu.h"
#include "files/file_names.h"
#include "menu_command.h"
#include "model/kinds/line.h"
#include "model/object_table.h"
#include "model/state.h"
#include "support/scenario.h"
#include "support/scripted.h"
#include "support/undo_step.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

using namespace pel;

namespace {

using test::run;

// One line as the Line function leaves it: appended, logged, its group closed.
void drawLine(AppState& s, float x1, float y1, float x2, float y2) {
    // The step is closed after each line, so a line is one undo step of its own: two calls need
    // two undos. NoUndoAfterCloseReachesTheNewDrawing counts on this when it takes back one line
    // with a single "undu".
    appendLine(s, {x1, y1}, {x2, y2});
    commitNewRow(s);
    closeUndoStep(s);
}

bool exists(const std::string& path) { return std::filesystem::exists(path); }

// The shared ground of the menu tests: a new temporary folder per test, which QTemporaryDir
// removes with its contents when the fixture is destroyed. Files written by one test therefore
// cannot be found by another.
class FileMenu : public ::testing::Test {
protected:
    // Must stay declared before dir: members are initialised in the order of declaration, and dir
    // is built from tmp.path().
    QTemporaryDir tmp;
    // canonicalPath resolves symbolic links, giving one fixed spelling of the folder. The tests
    // compare this string directly with the folder the program remembers and offers in its
    // dialogs.
    std::string dir = QDir(tmp.path()).canonicalPath().toStdString();
    std::string at(const std::string& name) const { return dir + "/" + name; }
    // A path whose parent folder is not created by any test, so a save to it fails at the write
    // although the dialog was answered normally.
    std::string missingFolder() const { return dir + "/no such folder/house.pmd"; }
    // A drawing of one line, and a DXF file of another.
    static void writeOneLine(const std::string& pmd, const std::string& dxf) {
        // The file is written by an app of its own, so the app under test starts with no rows,
        // undo steps or remembered folder from making it. An ASSERT that fails here leaves this
        // helper but not the test that called it.
        test::TestApp maker;
        drawLine(maker.s, 0, 0, 120, 0);
        ASSERT_TRUE(writeDrawing(maker.s, pmd));
        // The text is DXF group codes and values in pairs: 10 and 20 give the start (0, 0), 11 and
        // 21 the end (10, 0), on layer 0. Binary mode keeps the \r\n as spelled on every platform.
        // The temporary stream is closed at the end of the statement, so the file is complete when
        // the helper returns.
        std::ofstream(dxf, std::ios::binary) << "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nLINE\r\n  8\r\n0\r\n"
                                                " 10\r\n0\r\n 20\r\n0\r\n 11\r\n10\r\n 21\r\n0\r\n  0\r\nENDSEC\r\n"
                                                "  0\r\nEOF\r\n";
    }
};

} // namespace

TEST_F(FileMenu, DrawSaveExitRestartOpenGivesTheSameDrawing) {
    // Held by pointer so that the first program can be destroyed before the second one starts, as
    // in a real restart. The references s and asked point into it and must not be used after
    // first.reset().
    auto first = std::make_unique<test::TestApp>();
    AppState& s = first->s;
    // The settings are chosen before the lines because a row takes its colour when it is drawn:
    // lw6 makes rows 1 and 2 red, and the later lw3 makes row 3 blue without touching them.
    run(s, "lw6");
    run(s, "ls4");
    run(s, "num4a");
    drawLine(s, 0, 0, 144, 0);
    drawLine(s, 144, 0, 144, 96);
    run(s, "lw3");
    drawLine(s, 144, 96, 0, 96);

    first->dialogs.saveAnswers.push_back(at("house.pmd"));
    run(s, "fil7");
    // ASSERT rather than EXPECT, because the next line indexes the request and would read past an
    // empty list.
    ASSERT_EQ(first->dialogs.saveRequests.size(), 1u);
    const FileRequest& asked = first->dialogs.saveRequests[0];
    EXPECT_EQ(asked.title, "Save Drawing");
    EXPECT_EQ(asked.initialFolder, test::DocumentsFolder);
    EXPECT_EQ(asked.fileName, "untitled.pmd");
    EXPECT_EQ(asked.filter, "Pelmora Drawing (*.pmd)|*.pmd");
    EXPECT_TRUE(asked.overwritePrompt);
    EXPECT_TRUE(exists(at("house.pmd")));
    EXPECT_EQ(s.file.drawingName, "house.pmd");
    EXPECT_NE(s.ui.caption.find("Drawing Name: house.pmd"), std::string::npos);
    EXPECT_EQ(s.folders.drawingFolder, dir);
    EXPECT_FALSE(hasUnsavedChanges(s));

    run(s, "fil14"); // saved: nothing to ask
    EXPECT_TRUE(first->dialogs.messages.empty());
    EXPECT_EQ(first->host.ends, 1);
    EXPECT_EQ(first->host.auxCloses, 1);
    // Row 0 is the header, so the three lines are rows 1 to 3 and the range ends before row 4.
    // Both this and the stored settings are copies, since their owner is about to be destroyed.
    const std::vector<DrawingObject> drawn(s.objects.rows.begin() + 1, s.objects.rows.begin() + 4);
    const auto stored = first->store.values;
    first.reset();

    test::TestApp second(false);
    // The stored values have to be in place before formLoad reads them; the checks on the units
    // and on the dialog's first folder depend on that order.
    second.store.values = stored;
    formLoad(second.s);
    AppState& r = second.s;
    EXPECT_EQ(r.settings.unitsCode, "cm"); // before any drawing is opened
    second.dialogs.openAnswers.push_back(at("house.pmd"));
    run(r, "fil4");
    ASSERT_EQ(second.dialogs.openRequests.size(), 1u);
    EXPECT_EQ(second.dialogs.openRequests[0].title, "Open Drawing");
    EXPECT_EQ(second.dialogs.openRequests[0].initialFolder, dir); // the folder survived the restart
    EXPECT_EQ(second.dialogs.openRequests[0].fileName, "");
    EXPECT_EQ(second.dialogs.openRequests[0].filter, "Pelmora Drawing (*.pmd)|*.pmd");
    EXPECT_TRUE(second.dialogs.messages.empty());

    // One header row and three lines: the next free row is 4. The loop below reads rows 1 to 3, so
    // a wrong count stops the test here.
    ASSERT_EQ(r.objects.nextObjectIndex, 4);
    for (int i = 0; i < 3; ++i) {
        const DrawingObject& a = drawn[static_cast<size_t>(i)];
        const DrawingObject& b = r.objects[i + 1];
        EXPECT_EQ(b.kind, Kind::Line);
        EXPECT_EQ(b.status, Status::On);
        // The coordinates are compared exactly, with no tolerance: saving and reading must not
        // change a single value. std::tie compares the four as one tuple, and i tells which line
        // differed.
        EXPECT_EQ(std::tie(b.x1, b.y1, b.x2, b.y2), std::tie(a.x1, a.y1, a.x2, a.y2)) << i;
        EXPECT_EQ(b.colour, a.colour);
        EXPECT_EQ(b.lineStyle, 1);
        EXPECT_EQ(b.layer, 1);
        EXPECT_EQ(b.associateName, NoName);
    }
    // The header carries no associate name either; the table's rows beyond
    // the drawing are as a fresh table's.
    EXPECT_EQ(r.objects[0].associateName, NoName);
    EXPECT_EQ(r.objects[4], DrawingObject{});
    // MaxObjects is itself a valid index, the last row of the table. Together with row 4, the
    // first unused one, it samples both ends of the part the drawing does not fill.
    EXPECT_EQ(r.objects[ObjectTable::MaxObjects], DrawingObject{});
    EXPECT_EQ(r.objects[1].colour, Colour::Red);
    EXPECT_EQ(r.objects[3].colour, Colour::Blue);
    EXPECT_EQ(r.file.drawingName, "house.pmd");
    EXPECT_NE(r.ui.caption.find("Drawing Name: house.pmd"), std::string::npos);
    // Blue is the colour chosen last, by lw3; the red of the first two lines belongs to their rows
    // and must not come back as the current colour.
    EXPECT_EQ(r.settings.currentColour, Colour::Blue);
    EXPECT_EQ(r.ui.setts, "Dash");
    EXPECT_EQ(r.settings.unitsCode, "cm");
    EXPECT_TRUE(r.ui.checked("num4a"));
    EXPECT_EQ(r.ui.focus, Focus::Pic1);

    // Opening a drawing is not a change to it, so leaving straight afterwards asks nothing.
    run(r, "fil14");
    EXPECT_TRUE(second.dialogs.messages.empty());
    EXPECT_EQ(second.host.ends, 1);
}

// What each way of leaving the drawing does with each answer. A question
// left by Esc (Cancel, whatever its buttons), or a save that is cancelled or
// fails, never lets the command go on: the drawing stays.
TEST_F(FileMenu, TheUnsavedChangesQuestionGuardsEveryWayOut) {
    // What happens at the save dialog once the question has been answered: it is not shown, it is
    // cancelled, it names a path that cannot be written, or it names one that can.
    enum class Save { NotAsked, Cancel, Fail, Done };
    enum class Way { Open, Close, Exit, CloseWindow };
    // One row of the table: the way out that is tried, the answer to the question, the outcome of
    // the save that may follow, and whether the command is then expected to carry on.
    struct Case {
        const char* name;
        Way way;
        MsgResult answer;
        Save save;
        bool goesOn;
    };
    const Case cases[] = {
        {"close no", Way::Close, MsgResult::No, Save::NotAsked, true},
        {"close left by Esc", Way::Close, MsgResult::Cancel, Save::NotAsked, false},
        {"close yes saved", Way::Close, MsgResult::Yes, Save::Done, true},
        {"close yes cancelled", Way::Close, MsgResult::Yes, Save::Cancel, false},
        {"close yes failed", Way::Close, MsgResult::Yes, Save::Fail, false},
        {"open no", Way::Open, MsgResult::No, Save::NotAsked, true},
        {"open left by Esc", Way::Open, MsgResult::Cancel, Save::NotAsked, false},
        {"open yes saved", Way::Open, MsgResult::Yes, Save::Done, true},
        {"open yes cancelled", Way::Open, MsgResult::Yes, Save::Cancel, false},
        {"open yes failed", Way::Open, MsgResult::Yes, Save::Fail, false},
        {"exit cancel", Way::Exit, MsgResult::Cancel, Save::NotAsked, false},
        {"exit no", Way::Exit, MsgResult::No, Save::NotAsked, true},
        {"exit yes saved", Way::Exit, MsgResult::Yes, Save::Done, true},
        {"exit yes cancelled", Way::Exit, MsgResult::Yes, Save::Cancel, false},
        {"exit yes failed", Way::Exit, MsgResult::Yes, Save::Fail, false},
        {"window yes cancelled", Way::CloseWindow, MsgResult::Yes, Save::Cancel, false},
        {"window yes saved", Way::CloseWindow, MsgResult::Yes, Save::Done, true},
    };
    // A drawing to open when Open Drawing goes on.
    {
        test::TestApp maker;
        drawLine(maker.s, 5, 5, 50, 5);
        ASSERT_TRUE(writeDrawing(maker.s, at("other.pmd")));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestApp app;
        AppState& s = app.s;
        // A step is planted as if a function were under way. It makes a restart visible: 1
        // afterwards means the function was left alone, 0 that it was started over.
        s.cmd.step = 1;
        drawLine(s, 0, 0, 10, 10);
        drawLine(s, 10, 10, 20, 0);
        // Each case saves under its own name, such as "close yes saved.pmd", so a file from an
        // earlier case cannot satisfy or spoil the check on existence below. Where no save is
        // expected, the path is still set, to prove that nothing was written there.
        const std::string saveTo = c.save == Save::Fail ? missingFolder() : at(std::string(c.name) + ".pmd");
        app.dialogs.messageAnswers.push_back(c.answer);
        // An empty optional is the scripted form of a cancelled dialog, unlike a save that is not
        // asked for, which gets no answer at all.
        if (c.save == Save::Cancel) app.dialogs.saveAnswers.push_back(std::nullopt);
        if (c.save == Save::Done || c.save == Save::Fail) app.dialogs.saveAnswers.push_back(saveTo);
        // The open dialog comes after the question, and a command that stops there must not reach
        // it. No answer is scripted for those cases, and the list of open requests is checked to
        // be empty.
        if (c.way == Way::Open && c.goesOn) app.dialogs.openAnswers.push_back(at("other.pmd"));

        bool windowMayClose = false;
        switch (c.way) {
        case Way::Open: run(s, "fil4"); break;
        case Way::Close: run(s, "fil5"); break;
        case Way::Exit: run(s, "fil14"); break;
        // Closing the window goes through formUnload, not through a menu command, and its result
        // says whether the window may go. The other ways leave windowMayClose false.
        case Way::CloseWindow: windowMayClose = formUnload(s); break;
        }

        // at(0) throws when no question was asked, so the case fails here instead of reading
        // outside the list.
        const test::AskedMessage& q = app.dialogs.messages.at(0);
        EXPECT_EQ(q.text, "Save Changes to untitled.pmd");
        EXPECT_EQ(q.title, "Pelmora 6.0");
        EXPECT_EQ(q.icon, MsgIcon::None);
        const bool leaving = c.way == Way::Exit || c.way == Way::CloseWindow;
        // Leaving the program offers a Cancel button; Open and Close offer Yes and No. Cancel can
        // still come back from those two, by Esc, and has to be treated as staying.
        EXPECT_EQ(q.buttons, leaving ? MsgButtons::YesNoCancel : MsgButtons::YesNo);
        if (c.save != Save::NotAsked) {
            const FileRequest& r = app.dialogs.saveRequests.at(0);
            EXPECT_EQ(r.title, "Save Drawing");
            EXPECT_EQ(r.fileName, "untitled.pmd");
            EXPECT_EQ(r.initialFolder, test::DocumentsFolder);
            EXPECT_TRUE(r.overwritePrompt);
        } else {
            EXPECT_TRUE(app.dialogs.saveRequests.empty());
        }
        // A file exists exactly when the save was carried out. Cancel, a failed write and a
        // question answered without saving must leave none behind.
        EXPECT_EQ(exists(saveTo), c.save == Save::Done);
        const bool opened = c.way == Way::Open && c.goesOn;
        // The save before leaving never moves the folder of the drawing
        // dialogs; only the open dialog does. A drawing replaced, the
        // running function starts over.
        EXPECT_EQ(s.folders.drawingFolder, opened ? dir : std::string());
        // The whole chain of conditions decides between 0 and 1. "exit cancel" gives 0 although
        // the drawing stays, because trying to leave resets the step in any case; "close no" gives
        // 0 because the drawing was replaced; "open left by Esc" gives 1.
        EXPECT_EQ(s.cmd.step, leaving || (c.goesOn && c.way == Way::Close) || opened ? 0 : 1);

        if (!c.goesOn) {
            // The header and the two lines drawn above: none was lost by the attempt.
            EXPECT_EQ(s.objects.nextObjectIndex, 3);
            EXPECT_EQ(s.file.drawingName, "untitled.pmd");
            EXPECT_TRUE(hasUnsavedChanges(s));
            EXPECT_TRUE(app.dialogs.openRequests.empty());
            EXPECT_EQ(app.host.ends, 0);
            EXPECT_FALSE(windowMayClose);
            EXPECT_EQ(app.host.auxCloses, 0);
            EXPECT_TRUE(app.store.values.empty()); // settings are saved only on the way out
            EXPECT_EQ(s.ui.focus, Focus::Pic1);
            continue;
        }
        switch (c.way) {
        case Way::Close:
            // An empty drawing still has its header in row 0, so the next free row is 1. The
            // opened drawing in the next case holds one line and therefore gives 2.
            EXPECT_EQ(s.objects.nextObjectIndex, 1);
            EXPECT_EQ(s.file.drawingName, "untitled.pmd");
            break;
        case Way::Open:
            EXPECT_EQ(s.objects.nextObjectIndex, 2);
            EXPECT_EQ(s.file.drawingName, "other.pmd");
            break;
        case Way::Exit:
            EXPECT_EQ(app.host.ends, 1);
            EXPECT_EQ(app.host.auxCloses, 1);
            EXPECT_FALSE(app.store.values.empty());
            break;
        case Way::CloseWindow:
            EXPECT_TRUE(windowMayClose);
            EXPECT_EQ(app.host.ends, 0); // the window closes itself
            EXPECT_FALSE(app.store.values.empty());
            break;
        }
        // A save, a new drawing and an opened one all leave nothing unsaved. Exit answered with No
        // is the exception: the work is neither saved nor replaced, so it still counts as changed
        // while the program ends.
        EXPECT_EQ(hasUnsavedChanges(s), c.way == Way::Exit && c.answer == MsgResult::No);
    }
}

TEST_F(FileMenu, OnlyAChangedDrawingIsAskedAbout) {
    test::TestApp app;
    AppState& s = app.s;
    run(s, "fil5"); // an empty new drawing
    // The cancelled answer lets fil4 reach its dialog and stop there. One open request and no
    // message together show that the question was skipped, not that the command did nothing.
    app.dialogs.openAnswers.push_back(std::nullopt);
    run(s, "fil4");
    EXPECT_TRUE(app.dialogs.messages.empty());
    EXPECT_EQ(app.dialogs.openRequests.size(), 1u);

    // A Delete lowers the saved count: the question comes back although no
    // row was added.
    drawLine(s, 0, 0, 1, 1);
    app.dialogs.saveAnswers.push_back(at("a.pmd"));
    run(s, "fil7");
    ASSERT_FALSE(hasUnsavedChanges(s));
    // Stands in for the effect of a Delete. After saving one line the count is 2, for header and
    // line; lowering it to 1 while the next free row stays 2 must be enough to count as a change.
    s.file.savedObjectCount -= 1;
    app.dialogs.messageAnswers.push_back(MsgResult::Cancel);
    run(s, "fil14");
    ASSERT_EQ(app.dialogs.messages.size(), 1u);
    EXPECT_EQ(app.dialogs.messages[0].text, "Save Changes to a.pmd");
    EXPECT_EQ(app.host.ends, 0);
}

TEST_F(FileMenu, CloseStartsAnEmptyDrawingAndKeepsTheSettings) {
    test::TestApp app;
    AppState& s = app.s;
    run(s, "lw7");
    run(s, "num3");
    // Values that differ from a new drawing's are planted so that each can be seen to be reset or
    // kept: the working layer and layer count must go back, while the function, colour, units and
    // folder must stay.
    s.cmd.currentFunction = s.cmd.baseFunction = "2pt. Circle";
    s.settings.workingLayer = 5;
    s.layers.rows[20].layerName = "walls";
    s.layers.layerCount = 21;
    s.folders.drawingFolder = "/kept";
    drawLine(s, 0, 0, 3, 4);
    // These fields show that Close clears the row itself. Lowering the next free row alone would
    // leave the text and name behind, to turn up in the next object placed there.
    s.objects[1].text = "x";
    s.objects[1].associateName = "door";
    app.dialogs.messageAnswers.push_back(MsgResult::No);
    run(s, "fil5");

    EXPECT_EQ(s.objects.nextObjectIndex, 1);
    // The saved count equals the next free row, so the new drawing starts with nothing unsaved.
    EXPECT_EQ(s.file.savedObjectCount, 1);
    EXPECT_EQ(s.file.drawingName, "untitled.pmd");
    EXPECT_NE(s.ui.caption.find("Drawing Name: untitled.pmd"), std::string::npos);
    EXPECT_EQ(s.objects[1], DrawingObject{}) << "the rows past the empty drawing are as a fresh table's";
    EXPECT_EQ(s.settings.workingLayer, 1);
    EXPECT_EQ(s.layers.layerCount, 16);
    ASSERT_EQ(s.ui.list1.size(), 16u);
    // The entries run from layer 0 to layer 15, so an entry's position is also its layer number.
    // Wk marks layer 1 as the working layer again, in place of the planted 5.
    EXPECT_EQ(s.ui.list1[0], "No :On :0");
    EXPECT_EQ(s.ui.list1[1], "No :Wk :1");
    EXPECT_EQ(s.ui.list1[15], "No :On :15");
    EXPECT_EQ(s.ui.combo3, "No :Wk :1");
    EXPECT_EQ(s.ui.label3, "Set Working Layer");
    EXPECT_EQ(s.layers.rows[20].layerName, "walls"); // beyond the count, as it was
    EXPECT_EQ(s.settings.currentColour, Colour::Purple);
    EXPECT_EQ(s.settings.unitsCode, "3i");
    EXPECT_EQ(s.cmd.currentFunction, "2pt. Circle");
    EXPECT_EQ(s.folders.drawingFolder, "/kept");
    EXPECT_EQ(s.ui.focus, Focus::Pic1);
}

TEST_F(FileMenu, NoUndoAfterCloseReachesTheNewDrawing) {
    test::TestApp app;
    AppState& s = app.s;
    drawLine(s, 0, 0, 1, 0);
    // The undo log refers to row 1, a number the next drawing uses again. An entry surviving Close
    // would therefore act on an unrelated object.
    retireRow(s, 1); // a Delete: row 1 logged "out"
    closeUndoStep(s);
    app.dialogs.messageAnswers.push_back(MsgResult::No);
    run(s, "fil5");

    drawLine(s, 7, 7, 8, 8); // row 1 again, in the new drawing
    // This undo takes out the line just drawn. The one after it finds nothing belonging to this
    // drawing and must leave row 1 out.
    run(s, "undu");
    EXPECT_EQ(s.objects[1].status, Status::Out);
    // The Delete of the closed drawing would bring the new row 1 back.
    run(s, "undu");
    EXPECT_EQ(s.objects[1].status, Status::Out);
}

TEST_F(FileMenu, OpenRemembersTheFolderAndRenamesTheBackup) {
    // The backup's name is matched with its case: pmbak.pmd is shown as recovery.pmd, PMBAK.pmd
    // keeps its own name. The three files hold the same drawing, so it does not matter if a file
    // system takes the last two for one file.
    const struct {
        const char* file;
        const char* shown;
    } cases[] = {{"house.pmd", "house.pmd"}, {"pmbak.pmd", "recovery.pmd"}, {"PMBAK.pmd", "PMBAK.pmd"}};
    {
        test::TestApp maker;
        drawLine(maker.s, 1, 2, 30, 40);
        for (const auto& c : cases) ASSERT_TRUE(writeDrawing(maker.s, at(c.file)));
    }
    // The file is found by the full path the dialog returns, wherever the
    // process happens to stand.
    const auto cwd = std::filesystem::current_path();
    // The current folder belongs to the whole process, so the old one is kept and put back after
    // the loop; otherwise later tests would run from the root.
    std::filesystem::current_path("/");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        test::TestApp app;
        app.dialogs.openAnswers.push_back(at(c.file));
        run(app.s, "fil4");
        EXPECT_EQ(app.s.objects.nextObjectIndex, 2);
        EXPECT_EQ(app.s.file.drawingName, c.shown);
        EXPECT_NE(app.s.ui.caption.find(std::string("Drawing Name: ") + c.shown), std::string::npos);
        EXPECT_EQ(app.s.folders.drawingFolder, dir);
        // The second open is cancelled. Its request must already start in the folder of the first,
        // and no question comes before it because the drawing just opened is unchanged.
        app.dialogs.openAnswers.push_back(std::nullopt);
        run(app.s, "fil4");
        EXPECT_EQ(app.dialogs.openRequests.at(1).initialFolder, dir);
        EXPECT_EQ(app.s.objects.nextObjectIndex, 2); // a cancelled open changes nothing
    }
    std::filesystem::current_path(cwd);
}

TEST_F(FileMenu, OpeningAFileThatIsNoDrawingKeepsTheDrawing) {
    {
        // The inner block closes the file when f goes out of scope, so the text is on disk before
        // the program tries to read it.
        QFile f(QString::fromStdString(at("notes.pmd")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a drawing");
    }
    test::TestApp app;
    AppState& s = app.s;
    drawLine(s, 0, 0, 9, 9);
    // The name is planted to catch a reader that clears or overwrites rows before it knows that
    // the file is a drawing.
    s.objects[1].associateName = "chair";
    app.dialogs.messageAnswers.push_back(MsgResult::No);
    app.dialogs.openAnswers.push_back(at("notes.pmd"));
    run(s, "fil4");
    EXPECT_EQ(app.dialogs.messages.size(), 2u); // the question, then the reader's notice
    EXPECT_EQ(s.objects.nextObjectIndex, 2);
    EXPECT_EQ(s.objects[1].associateName, "chair");
    EXPECT_EQ(s.file.drawingName, "untitled.pmd");
    EXPECT_TRUE(hasUnsavedChanges(s));
}

TEST_F(FileMenu, SaveDrawingNamesTheDrawingOnlyOnceItIsWritten) {
    test::TestApp app;
    AppState& s = app.s;
    drawLine(s, 0, 0, 5, 5);
    // Selected beforehand, so the last part of the test can show that a completed save puts the
    // row back to On.
    s.objects[1].status = Status::Sel;

    // A failed write: the user has been told, the drawing keeps its name and
    // stays unsaved.
    app.dialogs.saveAnswers.push_back(missingFolder());
    run(s, "fil7");
    EXPECT_EQ(s.file.drawingName, "untitled.pmd");
    EXPECT_TRUE(hasUnsavedChanges(s));

    app.dialogs.saveAnswers.push_back(std::nullopt);
    run(s, "fil7");
    EXPECT_EQ(s.file.drawingName, "untitled.pmd");

    // The third attempt succeeds, and the new name and the saved count are taken over together.
    // The count becomes 2: the header and one line.
    app.dialogs.saveAnswers.push_back(at("plan.pmd"));
    run(s, "fil7");
    EXPECT_EQ(s.file.drawingName, "plan.pmd");
    EXPECT_EQ(s.file.savedObjectCount, 2);
    EXPECT_EQ(s.folders.drawingFolder, dir);
    EXPECT_EQ(s.objects[1].status, Status::On);
    // The third request starts in the folder chosen for the failed save: Save Drawing remembers
    // the folder even when the write fails, and the cancelled second request leaves it alone. The
    // save offered before leaving a drawing does not move it.
    EXPECT_EQ(app.dialogs.saveRequests.at(2).initialFolder, dir + "/no such folder");
}

TEST_F(FileMenu, SaveDrawingKeepsTheTextBeingTyped) {
    test::TestApp app;
    AppState& s = app.s;
    s.cmd.currentFunction = "Place Text";
    // With Place Text at step 1, the entry box holds text in progress. A save must hand the focus
    // back to it; at step 0, tried at the end, the focus goes to the drawing instead.
    s.cmd.step = 1;
    s.ui.entry = "Kitchen";
    s.ui.entryCaretCharacters = 3;
    // First a cancelled save, then a completed one: both must leave the typing as it was. The
    // caret moves from 3 to 7, the end of "Kitchen".
    for (std::optional<std::string> answer : {std::optional<std::string>{}, std::optional<std::string>{at("t.pmd")}}) {
        app.dialogs.saveAnswers.push_back(answer);
        run(s, "fil7");
        EXPECT_EQ(s.ui.entry, "Kitchen");
        EXPECT_EQ(s.ui.focus, Focus::Entry);
        EXPECT_EQ(s.ui.entryCaretCharacters, 7);
    }
    s.cmd.step = 0;
    app.dialogs.saveAnswers.push_back(std::nullopt);
    run(s, "fil7");
    EXPECT_EQ(s.ui.focus, Focus::Pic1);
}

TEST_F(FileMenu, SaveSelectedWritesTheSelectionAndDropsIt) {
    test::TestApp app;
    AppState& s = app.s;
    drawLine(s, 0, 0, 1, 1);
    drawLine(s, 2, 2, 3, 3);
    drawLine(s, 4, 4, 5, 5);

    // With no row selected the command stops before the dialog and puts its message in the entry
    // box.
    run(s, "fil9");
    EXPECT_EQ(s.ui.entry, "Nothing Selected!");
    EXPECT_TRUE(app.dialogs.saveRequests.empty());
    EXPECT_EQ(s.ui.focus, Focus::Pic1);

    s.objects[2].status = Status::Sel;
    app.dialogs.saveAnswers.push_back(std::nullopt);
    run(s, "fil9");
    EXPECT_EQ(s.objects[2].status, Status::On); // dropped even when cancelled
    EXPECT_EQ(s.folders.drawingFolder, "");

    // Rows 1 and 3 are chosen with a gap between them, so the file has to close the gap rather
    // than copy row numbers.
    s.objects[1].status = Status::Sel;
    s.objects[3].status = Status::Sel;
    app.dialogs.saveAnswers.push_back(at("part.pmd"));
    run(s, "fil9");
    const FileRequest& r = app.dialogs.saveRequests.at(1);
    EXPECT_EQ(r.title, "Save Selected");
    EXPECT_EQ(r.fileName, "selected.pmd");
    EXPECT_EQ(r.filter, "Pelmora Drawing (*.pmd)|*.pmd");
    EXPECT_TRUE(r.overwritePrompt);
    EXPECT_EQ(s.objects[1].status, Status::On);
    EXPECT_EQ(s.objects[3].status, Status::On);
    // A part written elsewhere is not a save of the drawing: the name stays, and the work still
    // counts as unsaved. The folder of the dialogs does follow.
    EXPECT_EQ(s.file.drawingName, "untitled.pmd");
    EXPECT_TRUE(hasUnsavedChanges(s));
    EXPECT_EQ(s.folders.drawingFolder, dir);

    test::TestApp reader;
    ASSERT_TRUE(readDrawing(reader.s, at("part.pmd")));
    // The header and two lines. The old row 3, starting at x = 4, has become row 2 of the written
    // drawing.
    ASSERT_EQ(reader.s.objects.nextObjectIndex, 3);
    EXPECT_EQ(reader.s.objects[1].x1, 0);
    EXPECT_EQ(reader.s.objects[2].x1, 4);
}

// A drawing opened from a file cut in half shows only what was read: the
// first save over that file asks before replacing the whole with it, by
// whichever way it comes (Exit's save, Save Drawing); No writes nothing, a
// save to another name asks nothing, and once replaced the file asks no more.
TEST_F(FileMenu, TheFirstSaveOverACutOffDrawingAsksBeforeReplacingIt) {
    // Gives the file's content, or an empty string when it cannot be opened. The half file is not
    // empty, so a missing file cannot pass for an untouched one.
    const auto bytesOf = [](const std::string& path) {
        QFile f(QString::fromStdString(path));
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    };
    {
        test::TestApp writer;
        for (int i = 0; i < 20; ++i) drawLine(writer.s, 0, static_cast<float>(10 * i), 100, static_cast<float>(10 * i));
        ASSERT_TRUE(writeDrawing(writer.s, at("plan.pmd")));
    }
    const std::string whole = bytesOf(at("plan.pmd"));
    // Keeps the first half and seven bytes more; a file of 1000 bytes would be cut to 507. The
    // whole drawing would give a next free row of 21, so the check after opening asks for less
    // than that but more than 5.
    const std::string half = whole.substr(0, whole.size() / 2 + 7);
    {
        QFile f(QString::fromStdString(at("plan.pmd")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(half.data(), static_cast<qint64>(half.size()));
    }

    test::TestApp app;
    AppState& s = app.s;
    app.dialogs.openAnswers.push_back(at("plan.pmd"));
    run(s, "fil4");
    // The new app has nothing unsaved, so the single message is the notice about the cut.
    ASSERT_EQ(app.dialogs.messages.size(), 1u);
    EXPECT_NE(app.dialogs.messages[0].text.find("plan.pmd was cut off: at least "), std::string::npos);
    EXPECT_TRUE(s.objects.nextObjectIndex > 5 && s.objects.nextObjectIndex < 21) << "the lines before the cut";
    const std::string question = "The file plan.pmd was cut off when it was opened, and may hold more than was read. "
                                 "Replace it with the drawing as it is shown?";

    // Exit offers the save; No to the replacement keeps the file and the
    // program with the work.
    drawLine(s, 5, 5, 50, 50);
    // The answers are used in order: Yes to saving the changes, then No to replacing the file.
    // With the notice from opening, that makes three messages, and the replacement question is at
    // index 2.
    app.dialogs.messageAnswers = {MsgResult::Yes, MsgResult::No};
    app.dialogs.saveAnswers.push_back(at("plan.pmd"));
    run(s, "fil14");
    ASSERT_EQ(app.dialogs.messages.size(), 3u);
    EXPECT_EQ(app.dialogs.messages[2].text, question);
    EXPECT_EQ(app.dialogs.messages[2].buttons, MsgButtons::YesNo);
    EXPECT_EQ(app.host.ends, 0);
    EXPECT_EQ(bytesOf(at("plan.pmd")), half);
    EXPECT_TRUE(hasUnsavedChanges(s));

    // Save Drawing: asked again, and No again.
    app.dialogs.messageAnswers = {MsgResult::No};
    app.dialogs.saveAnswers.push_back(at("plan.pmd"));
    run(s, "fil7");
    EXPECT_EQ(app.dialogs.messages.back().text, question);
    EXPECT_EQ(bytesOf(at("plan.pmd")), half);
    EXPECT_EQ(s.file.drawingName, "plan.pmd");

    // Another name asks nothing; the cut file still asks.
    const size_t asked = app.dialogs.messages.size();
    // Saving under another name renames the drawing, but must not forget that plan.pmd on disk is
    // still the cut file.
    app.dialogs.saveAnswers.push_back(at("copy.pmd"));
    run(s, "fil7");
    EXPECT_EQ(app.dialogs.messages.size(), asked);
    EXPECT_EQ(s.file.drawingName, "copy.pmd");
    app.dialogs.messageAnswers = {MsgResult::Yes};
    // The same file spelled another way. The question must still come, so the match cannot rest on
    // comparing the two path strings as they are.
    app.dialogs.saveAnswers.push_back(dir + "/./plan.pmd");
    run(s, "fil7");
    EXPECT_EQ(app.dialogs.messages.size(), asked + 1);
    EXPECT_EQ(app.dialogs.messages.back().text, question);
    // The same drawing was written to both names, so equal bytes show that the cut file was
    // replaced in full.
    EXPECT_EQ(bytesOf(at("plan.pmd")), bytesOf(at("copy.pmd")));

    // Replaced: the file is whole, and saving over it asks no more.
    app.dialogs.saveAnswers.push_back(at("plan.pmd"));
    run(s, "fil7");
    EXPECT_EQ(app.dialogs.messages.size(), asked + 1);
    EXPECT_FALSE(hasUnsavedChanges(s));
}

TEST(FileNames, TheFolderIsThePathBeforeItsLastSeparator) {
    EXPECT_EQ(folderOf("/home/u/house.pmd"), "/home/u");
    EXPECT_EQ(folderOf("C:\\drawings\\house.pmd"), "C:\\drawings");
    // The root keeps its separator. Cutting it off would give an empty string, which is the answer
    // for a name with no folder at all.
    EXPECT_EQ(folderOf("/house.pmd"), "/");
    EXPECT_EQ(folderOf("house.pmd"), "");
}

TEST(FileNames, ANameFromAFileCannotLeaveItsFolder) {
    // Separators and control characters are dropped and the rest is joined: "../../etc/passwd"
    // loses three slashes and becomes "....etcpasswd", a plain name. The bytes c2 85 are one
    // control character in UTF-8 and go together, while c3 a9, a letter, stays. A result of dots
    // alone, as from "/./", becomes empty, since "." and ".." name folders.
    const struct {
        const char* name;
        const char* offered;
    } cases[] = {
        {"walls", "walls"},
        {"../../etc/passwd", "....etcpasswd"},
        {"..\\..\\boot.ini", "....boot.ini"},
        {"a\tb\r\nc\x7f", "abc"},
        {"caf\xc3\xa9", "caf\xc3\xa9"},
        {"x\xc2\x85y", "xy"},
        {"..", ""},
        {"/./", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(safeFileName(c.name), c.offered) << c.name;
}

// A line picked in one drawing must not be taken as picked in the next: the
// same file opened again, as a drawing or as DXF, or the same line drawn
// again after Close, brings a row of the same shape to the same place, and
// the point picked before would tell Trim and Fillet a side the user never
// showed in this drawing.
// A function running when the drawing is replaced starts over in the new
// one: the next press is its first point, never one joined to a point of the
// drawing that was left (Line goes on from its last end until then).
TEST_F(FileMenu, ARunningFunctionStartsOverInTheDrawingThatReplacesIt) {
    const std::string pmd = at("line.pmd"), dxf = at("line.dxf");
    writeOneLine(pmd, dxf);
    // The three ways of replacing a drawing. Close shows no open dialog, so it has no file, and no
    // answer is scripted for it.
    const struct {
        const char* command;
        const std::string* file;
    } ways[] = {{"fil4", &pmd}, {"fildxf1", &dxf}, {"fil5", nullptr}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.command);
        test::Scenario u;
        AppState& s = u.s;
        u.command("funkli");
        u.press(0, 0);
        u.press(100, 0);
        ASSERT_EQ(s.objects.nextObjectIndex, 2);
        ASSERT_EQ(s.cmd.step, 1) << "Line goes on from (100, 0)";
        // The line just drawn is unsaved, so each of the three ways asks first; No lets it go on.
        u.app.dialogs.messageAnswers.push_back(MsgResult::No);
        if (way.file) u.app.dialogs.openAnswers.push_back(*way.file);
        u.command(way.command);
        EXPECT_EQ(s.cmd.currentFunction, "Line");
        // Read from the table because the ways differ: Close leaves row 1 free, an opened file
        // leaves the row after its own objects.
        const int32_t next = s.objects.nextObjectIndex;
        u.press(50, 50);
        // Were the old step still in force, this press would add a line from (100, 0) to (50, 50)
        // and the count would rise.
        EXPECT_EQ(s.objects.nextObjectIndex, next) << "the press is a first point";
        u.press(80, 50);
        ASSERT_EQ(s.objects.nextObjectIndex, next + 1);
        const LineFields line{s.objects[next]};
        EXPECT_EQ(line.start().x, 50);
        EXPECT_EQ(line.start().y, 50);
        EXPECT_EQ(line.end().x, 80);
        EXPECT_EQ(line.end().y, 50);
        EXPECT_EQ(s.cmd.step, 1) << "and goes on from (80, 50)";
    }
}

TEST_F(FileMenu, EveryOpenAndCloseForgetsThePointsPicked) {
    const std::string pmd = at("line.pmd"), dxf = at("line.dxf");
    writeOneLine(pmd, dxf);
    enum class Way { OpenDrawing, OpenDxf, Close };
    for (const Way way : {Way::OpenDrawing, Way::OpenDxf, Way::Close}) {
        SCOPED_TRACE(static_cast<int>(way));
        test::Scenario u;
        AppState& s = u.s;
        // Called twice per way: once to get a line to pick, once to replace it with the same line
        // in a new drawing. Close needs its answer just when a line is there to lose, and draws
        // the line again itself because it leaves the drawing empty.
        const auto bringTheLine = [&] {
            switch (way) {
            case Way::OpenDrawing:
                u.app.dialogs.openAnswers.push_back(pmd);
                u.command("fil4");
                break;
            case Way::OpenDxf:
                u.app.dialogs.openAnswers.push_back(dxf);
                u.command("fildxf1");
                break;
            case Way::Close:
                u.app.dialogs.messageAnswers.push_back(MsgResult::No);
                u.command("fil5");
                drawLine(s, 0, 0, 120, 0);
                break;
            }
        };
        bringTheLine();
        int32_t row = 0;
        // Looks for the first line instead of assuming row 1. Row 0 is the header, so 0 can mean
        // that none was found, and it also ends the loop as soon as row is set.
        for (int32_t i = 1; i < s.objects.nextObjectIndex && !row; ++i)
            if (s.objects[i].kind == Kind::Line) row = i;
        ASSERT_GT(row, 0);
        const LineFields line{s.objects[row]};
        // A point a quarter of the way along, nearer the start: x = 30 on the line from 0 to 120.
        // Taking y from the start is enough because the lines are horizontal.
        const PointF on{line.start().x + (line.end().x - line.start().x) / 4, line.start().y};
        u.command("funkos");
        u.press(on.x, on.y);
        float x = 0, y = 0;
        ASSERT_EQ(s.objects[row].status, Status::Sel);
        // The pick point has to exist first; without this check the final one would pass even if
        // picking stored nothing.
        ASSERT_TRUE(pickPointOf(s.objects, row, x, y));

        bringTheLine();
        // The new line is in the same row as the picked one, which is the case that matters: a
        // point remembered by row number alone would still be found here.
        ASSERT_EQ(s.objects[row].kind, Kind::Line);
        ASSERT_EQ(s.objects[row].status, Status::On);
        EXPECT_FALSE(pickPointOf(s.objects, row, x, y)) << "picked at " << x << ", " << y;
    }
}
