// File > Open DXF as the user runs it: the save question, the dialogs, the
// names it takes from the chosen file, refused files that change nothing,
// and Undo after an import.
#include "dxf_support.h"

#include "../files/menu_command.h"
#include "core/undo.h"
#include "model/kinds/line.h"
#include "model/object_table.h"
#include "support/scenario.h"

using namespace pel;
using test::Pairs;

namespace {

// One line from (0, 0) to (10, 5) on WALLS, the second of two layers. The tests expect it as row 1
// on layer index 1, ending at (120, -60): x is multiplied by 12 and y by -12.
const Pairs OneLine = test::layerTable({"0", "WALLS"}) +
                      test::entitiesSection({{0, "LINE"}, {8, "WALLS"}, {10, "0"}, {20, "0"}, {11, "10"}, {21, "5"}});

// Gives back the full path because the dialog answers are paths, and the tests cut the expected
// folder out of it at its last "/".
std::string writeFile(const std::string& name, const std::string& bytes) {
    const auto path = test::workFolder() / name;
    test::writeBytes(path, bytes);
    return path.string();
}

// Leaves one line in row 1 as unsaved work, which is what brings up the save question in the tests
// below. Esc ends the line command after its second point.
void drawLine(test::Scenario& u) {
    u.command("funkli");
    u.press(0, 0);
    u.press(144, 0);
    u.esc();
}

} // namespace

TEST(OpenDxf, AnUnchangedDrawingGoesStraightToTheOpenDialog) {
    test::Scenario u;
    AppState& s = u.s;
    // A folder unlike the one the file lies in, so that the request must show this one and the
    // check after the open must see it replaced.
    s.folders.dxfFolder = "/plans";
    const std::string path = writeFile("plan.dxf", test::dxfFile(OneLine));
    // Answers are queued before the command, since the dialogs are answered while it runs.
    u.app.dialogs.openAnswers.push_back(path);
    u.command("fildxf1");
    EXPECT_TRUE(u.app.dialogs.messages.empty());
    // An ASSERT, as the next line indexes the vector: with no request the test has to stop here.
    ASSERT_EQ(u.app.dialogs.openRequests.size(), 1u);
    const FileRequest& r = u.app.dialogs.openRequests[0];
    EXPECT_EQ(std::tie(r.title, r.initialFolder, r.fileName, r.filter),
              std::make_tuple(std::string("Open DXF File"), std::string("/plans"), std::string(),
                              std::string("DXF File Format(*.dxf)|*.dxf")));
    EXPECT_EQ(s.file.drawingName, "plan.pmd");
    // The last "/" of the path stands right after the folder, so the cut keeps the whole folder
    // and would drop only a trailing slash.
    EXPECT_EQ(s.folders.dxfFolder, test::workFolder().string().substr(0, path.rfind('/')));
    EXPECT_EQ(s.objects[1].layer, 1);
    EXPECT_NE(s.ui.caption.find("Drawing Name: plan.pmd"), std::string::npos) << s.ui.caption;
    EXPECT_EQ(s.ui.focus, Focus::Pic1);
    EXPECT_FALSE(hasUnsavedChanges(s));
}

TEST(OpenDxf, TheSaveQuestionGuardsUnsavedWork) {
    // One file serves all four cases, while each has its own Scenario, so no queued answer,
    // recorded message or drawn row carries over from one to the next.
    const std::string path = writeFile("site.dxf", test::dxfFile(OneLine));
    {
        // Yes, then Cancel in the Save dialog: nothing saved, nothing opened.
        test::Scenario u;
        drawLine(u);
        u.app.dialogs.messageAnswers.push_back(MsgResult::Yes);
        u.app.dialogs.saveAnswers.push_back(std::nullopt);
        // Taken after the line is drawn, so that equality below means the unsaved line survived
        // too.
        const test::Snapshot before(u.s);
        u.command("fildxf1");
        ASSERT_EQ(u.app.dialogs.messages.size(), 1u);
        EXPECT_EQ(u.app.dialogs.messages[0].text, "Save Changes to untitled.pmd");
        EXPECT_EQ(u.app.dialogs.messages[0].buttons, MsgButtons::YesNo);
        ASSERT_EQ(u.app.dialogs.saveRequests.size(), 1u);
        EXPECT_EQ(u.app.dialogs.saveRequests[0].title, "Save Drawing");
        EXPECT_TRUE(u.app.dialogs.openRequests.empty());
        EXPECT_TRUE(test::Snapshot(u.s) == before);
    }
    {
        // Yes, and the save fails: the command ends there.
        test::Scenario u;
        drawLine(u);
        u.app.dialogs.messageAnswers.push_back(MsgResult::Yes);
        // Nothing creates the folder "missing", so the save has no place to write to and fails.
        u.app.dialogs.saveAnswers.push_back((test::workFolder() / "missing" / "a.pmd").string());
        u.command("fildxf1");
        EXPECT_TRUE(u.app.dialogs.openRequests.empty());
        EXPECT_EQ(u.s.objects[1].kind, Kind::Line);
        EXPECT_EQ(u.s.file.drawingName, "untitled.pmd");
    }
    {
        // Yes and a save: the drawing is written, then the file opens.
        test::Scenario u;
        drawLine(u);
        const std::string saved = (test::workFolder() / "mine.pmd").string();
        u.app.dialogs.messageAnswers.push_back(MsgResult::Yes);
        u.app.dialogs.saveAnswers.push_back(saved);
        u.app.dialogs.openAnswers.push_back(path);
        u.command("fildxf1");
        EXPECT_TRUE(std::filesystem::exists(saved));
        // The name comes from the file opened last, not from mine.pmd, under which the old drawing
        // was just saved.
        EXPECT_EQ(u.s.file.drawingName, "site.pmd");
    }
    {
        // No: the drawing goes unsaved, and Undo has nothing of it to undo.
        test::Scenario u;
        drawLine(u);
        u.app.dialogs.messageAnswers.push_back(MsgResult::No);
        u.app.dialogs.openAnswers.push_back(path);
        u.command("fildxf1");
        EXPECT_EQ(u.s.file.drawingName, "site.pmd");
        // A copy, not a reference: Undo works on the live rows, and a reference would compare them
        // with themselves.
        const std::vector<DrawingObject> imported = u.s.objects.rows;
        u.command("undu");
        EXPECT_TRUE(u.s.objects.rows == imported) << "Undo acts on no row of the replaced drawing";
        EXPECT_FALSE(hasUnsavedChanges(u.s));
    }
}

TEST(OpenDxf, TheDrawingIsNamedAfterTheChosenFile) {
    // The expected names lose their last four characters when longer than four, whatever those
    // are: "site5" has five and keeps "s", while "abcd" and "a.b" stay whole before ".pmd" is
    // added. The case of what is kept does not change.
    const struct {
        const char* file;
        const char* name;
    } cases[] = {{"plan.dxf", "plan.pmd"},
                 {"PLAN.DXF", "PLAN.pmd"},
                 {"site5", "s.pmd"},
                 {"abcd", "abcd.pmd"},
                 {"a.b", "a.b.pmd"}};
    for (const auto& c : cases) {
        // A fresh, unchanged drawing for each name, so no save question needs an answer and no
        // earlier name or folder can satisfy the checks.
        test::Scenario u;
        const std::string path = writeFile(c.file, test::dxfFile(OneLine));
        u.app.dialogs.openAnswers.push_back(path);
        u.command("fildxf1");
        EXPECT_EQ(u.s.file.drawingName, c.name) << c.file;
        EXPECT_EQ(u.s.folders.dxfFolder, path.substr(0, path.rfind('/'))) << c.file;
    }
    EXPECT_EQ(dxfDrawingName("x"), "x.pmd");
}

TEST(OpenDxf, AFileEndingAfterItsLastSectionWithoutItsEndMarkerOpensAndSaysSo) {
    // After the last ENDSEC: nothing, blank lines, or the first bytes of
    // "0" "EOF".
    for (const char* end : {"", "\r\n  \r\n", "  0", "  0\r\n", "  0\r\nEO", "  0\r\nE\r\n"}) {
        // PrintToString escapes the line ends so the failing case can be told in the output; the
        // std::string keeps it from printing a pointer as well.
        SCOPED_TRACE(testing::PrintToString(std::string(end)));
        test::Scenario u;
        drawLine(u);
        u.app.dialogs.messageAnswers.push_back(MsgResult::No);
        // dxfText writes the pairs alone, whereas dxfFile closes the file with its end marker, so
        // each ending here is all that follows ENDSEC.
        u.app.dialogs.openAnswers.push_back(writeFile("plan.dxf", test::dxfText(OneLine) + end));
        u.command("fildxf1");
        // The save question is message 0 and the notice about the marker message 1.
        ASSERT_EQ(u.app.dialogs.messages.size(), 2u);
        EXPECT_EQ(u.app.dialogs.messages[1].text,
                  "The end marker (EOF) of plan.dxf is missing: it was read to the end of its last section.");
        EXPECT_EQ(u.s.file.drawingName, "plan.pmd");
        // Rows count from 1 and this is the next free one: one line and two layer names fill 1 to
        // 3.
        ASSERT_EQ(u.s.objects.nextObjectIndex, 4) << "the line and the names of two layers";
        const LineFields line{u.s.objects[1]};
        EXPECT_EQ(std::make_tuple(line.end().x, line.end().y, u.s.objects[1].layer),
                  std::make_tuple(120.f, -60.f, int16_t(1)));
        EXPECT_FALSE(hasUnsavedChanges(u.s));
    }
}

TEST(OpenDxf, AFileThatDoesNotReadChangesNothing) {
    const std::string good = test::dxfFile(OneLine);
    const struct {
        const char* what;
        // A std::string built with a length, as the binary cases hold zero bytes that would end a
        // plain literal. "\x7f" stands apart from "ELF" because the hex escape would otherwise
        // take in the E.
        std::string bytes;
        const char* message;
    } cases[] = {
        {"binary",
         std::string("\x7f"
                     "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0",
                     16),
         "The file bad.dxf is not a DXF file."},
        // A binary DXF file: its format's marker, then its bytes.
        {"binary DXF", std::string("AutoCAD Binary DXF\r\n\x1a\0\0\0\x02HEADER\0", 30),
         "The file bad.dxf is a binary DXF file: binary DXF files are not read. Save the drawing as a text DXF file "
         "and open that."},
        {"empty", "", "The file bad.dxf breaks off before its end."},
        {"truncated", good.substr(0, good.size() / 2), "The file bad.dxf breaks off before its end."},
        {"ending inside its last section",
         test::dxfText(test::layerTable({"0"}) + Pairs{{0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}}),
         "The file bad.dxf breaks off before its end."},
        // Cut after a whole section, in what was not its end marker.
        {"cut in the next section's name", test::dxfText(OneLine) + "  0\r\nSECTIO",
         "The file bad.dxf breaks off before its end."},
        {"cut after a code other than 0", test::dxfText(OneLine) + "999\r\n",
         "The file bad.dxf breaks off before its end."},
        {"cut after a comment", test::dxfText(OneLine) + "999\r\nwritten by hand\r\n",
         "The file bad.dxf breaks off before its end."},
        // A value longer than any line the program writes, read through
        // the file in pieces to be measured.
        {"a line longer than the reader takes",
         test::dxfFile(test::entitiesSection({{0, "TEXT"}, {1, std::string(200000, 'x')}})),
         "Line 8 of bad.dxf is 200,000 bytes long: the lines of a DXF file are read up to 196,605 bytes."},
    };
    for (const auto& c : cases) {
        test::Scenario u;
        drawLine(u);
        // A successful open moves this folder to that of the chosen file; a refused one must not.
        u.s.folders.dxfFolder = "/before";
        const test::Snapshot before(u.s);
        u.app.dialogs.messageAnswers.push_back(MsgResult::No);
        u.app.dialogs.openAnswers.push_back(writeFile("bad.dxf", c.bytes));
        u.command("fildxf1");
        ASSERT_EQ(u.app.dialogs.messages.size(), 2u) << c.what;
        EXPECT_EQ(u.app.dialogs.messages[1].text, std::string(c.message) + " The drawing was left as it was.");
        EXPECT_TRUE(test::Snapshot(u.s) == before) << c.what;
        EXPECT_EQ(u.s.folders.dxfFolder, "/before");
        // The drawing, its undo ring included, is the user's still.
        u.command("undu");
        // Undo marks the row of the drawn line Out, which shows that the refused open neither
        // emptied the undo ring nor added a step of its own.
        EXPECT_EQ(u.s.objects[1].status, Status::Out) << c.what;
    }
    // Nothing is drawn here, so no save question comes first and the refusal is the only message.
    test::Scenario u;
    const test::Snapshot before(u.s);
    // This file is never written, so the failure is in reading it at all, not in its contents.
    u.app.dialogs.openAnswers.push_back((test::workFolder() / "nowhere.dxf").string());
    u.command("fildxf1");
    ASSERT_EQ(u.app.dialogs.messages.size(), 1u);
    EXPECT_EQ(u.app.dialogs.messages[0].text,
              "The file nowhere.dxf could not be read. The drawing was left as it was.");
    EXPECT_TRUE(test::Snapshot(u.s) == before);

    // The same snapshot still serves, as the refused open before this left the drawing unchanged.
    u.app.dialogs.openAnswers.push_back(std::nullopt);
    u.command("fildxf1");
    EXPECT_TRUE(test::Snapshot(u.s) == before) << "a cancelled dialog";
}
