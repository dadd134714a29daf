// File > Save DXF as the user runs it: the selection, the dialog, the file
// on disk, and what the drawing looks like afterwards, also when the file
// cannot be written.
#include "dxf_test_support.h"

#include "dxf/dxf_import.h"
#include "model/kinds/text.h"
#include "support/scenario.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace pel::test {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the CR LF pairs that the byte checks below compare. A file that cannot be
// opened reads as an empty string, so a missing file shows up as a failed comparison in the
// caller, not as an error here.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary that closes at the end of the statement, so the bytes are on disk
// before a caller changes permissions or runs the save.
void writeFile(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// Sorted because a directory iterator gives its entries in no set order. Callers compare the whole
// list, so a leftover temporary file fails them as surely as a missing one. Subfolders are listed
// by name and not entered.
std::vector<std::string> entriesOf(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The members are public because this is a struct, which lets the free function expectRefused
// reach them. `user` has to stay declared before `s` and `dialogs`, since both references are
// bound into it.
struct SaveDxf : ::testing::Test {
    Scenario user;
    AppState& s = user.s;
    ScriptedDialogs& dialogs = user.app.dialogs;
    fs::path dir;

    void SetUp() override {
        dir = ownFolder();
        // Two lines and a circle drawn with the mouse, then all three selected.
        user.command("funkli");
        // Three presses make two lines, (0,0) to (120,0) and on to (120,120). They take rows 1 and
        // 2, and the escape ends the chain before the circle is begun.
        user.press(0, 0);
        user.press(120, 0);
        user.press(120, 120);
        user.esc();
        user.command("funkc2");
        user.press(60, 60);
        user.press(84, 60);
        // The tests address rows by fixed index, so a circle at row 3 proves the two lines went
        // before it. A fatal failure in SetUp keeps the test body from running.
        ASSERT_EQ(s.objects[3].kind, Kind::Circle);
        for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i) s.objects[i].status = Status::Sel;
        // Forgets the painting done while drawing, so that a Cls found later, or an empty call
        // list, speaks for the save command alone.
        user.pic.clear();
    }
    // A test that made the folder read-only can leave early through a skip, so the rights are
    // given back here. The error_code overload keeps a failure from throwing out of the teardown.
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, ec);
    }

    // Expects every row to be On, so it suits only drawings without Off rows. The Cls check relies
    // on the call list having been cleared before the command ran.
    void expectSelectionDropped() {
        for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i) EXPECT_EQ(s.objects[i].status, Status::On) << i;
        EXPECT_TRUE(user.pic.has(SurfaceCall::Cls)) << "the drawing area is repainted";
        EXPECT_EQ(s.ui.focus, Focus::Pic1);
    }
};

TEST_F(SaveDxf, WithNothingSelectedItSaysSoAndOpensNoDialog) {
    for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i) s.objects[i].status = Status::On;
    // One row is Off and the others On, so neither status may count as selected.
    s.objects[2].status = Status::Off;
    user.command("fildxf2");
    EXPECT_EQ(s.ui.entry, "Nothing Selected!");
    EXPECT_TRUE(dialogs.saveRequests.empty());
    EXPECT_TRUE(user.pic.calls.empty()) << "no repaint either";
    EXPECT_EQ(s.ui.focus, Focus::Pic1);
}

TEST_F(SaveDxf, WritesTheFileAndLeavesTheDrawingAsItWasButDeselected) {
    // Differs from the folder the scripted answer lies in, so the checks below can tell the folder
    // offered to the dialog from the one remembered after it.
    s.folders.dxfFolder = "/somewhere/else";
    const int32_t undoPosition = s.undo.undoPosition, undoGroup = s.undo.undoGroup;
    const int32_t saved = s.file.savedObjectCount;
    const std::string name = s.file.drawingName;
    // Answers are queued before the command runs, because the dialog is answered from this list
    // while the command is under way.
    dialogs.saveAnswers.push_back((dir / "untitled.dxf").string());

    user.command("fildxf2");

    ASSERT_EQ(dialogs.saveRequests.size(), 1u);
    const FileRequest& r = dialogs.saveRequests[0];
    EXPECT_EQ(r.title, "Save DXF File");
    EXPECT_EQ(r.initialFolder, "/somewhere/else");
    EXPECT_EQ(r.fileName, "untitled.dxf");
    EXPECT_EQ(r.filter, "DXF File Format (*.dxf)|*.dxf");
    EXPECT_TRUE(r.overwritePrompt);
    EXPECT_EQ(s.folders.dxfFolder, dir.string());

    const std::string bytes = readFile(dir / "untitled.dxf");
    const std::vector<std::string> lines = fileLines(bytes);
    ASSERT_GE(lines.size(), 2u);
    // The file has to close with the pair of group code 0, padded to three characters, and the
    // value EOF.
    EXPECT_EQ(lines[lines.size() - 2], "  0");
    EXPECT_EQ(lines.back(), "EOF");
    std::vector<std::string> types;
    for (const Entity& e : entitiesOf(bytes)) types.push_back(e.type);
    // The order counts too: the entities come out in the order of their rows, 1 to 3.
    EXPECT_EQ(types, (std::vector<std::string>{"LINE", "LINE", "CIRCLE"}));
    EXPECT_EQ(entriesOf(dir), std::vector<std::string>{"untitled.dxf"}) << "no temporary file left";

    expectSelectionDropped();
    EXPECT_EQ(s.objects[1].dxfTag, "ENT");
    EXPECT_EQ(s.undo.undoPosition, undoPosition) << "no undo record";
    EXPECT_EQ(s.undo.undoGroup, undoGroup);
    EXPECT_EQ(s.file.savedObjectCount, saved);
    EXPECT_EQ(s.file.drawingName, name);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(SaveDxf, ACancelledDialogWritesNothingAndStillDropsTheSelection) {
    // A path unlike the test folder, so that a cancel which stored any other folder would be
    // noticed.
    s.folders.dxfFolder = dir.string() + "/kept";
    // An empty optional plays the user's cancel.
    dialogs.saveAnswers.push_back(std::nullopt);
    user.command("fildxf2");
    EXPECT_EQ(s.folders.dxfFolder, dir.string() + "/kept");
    EXPECT_TRUE(entriesOf(dir).empty());
    expectSelectionDropped();
}

TEST_F(SaveDxf, ReplacesAnExistingFileAndTakesANameAsTyped) {
    writeFile(dir / "plan", "an older file");
    dialogs.saveAnswers.push_back((dir / "plan").string());
    user.command("fildxf2");
    EXPECT_EQ(entriesOf(dir), std::vector<std::string>{"plan"}) << "no extension is added";
    const std::string bytes = readFile(dir / "plan");
    // The first 20 bytes are 5 for the padded 0 and its line end, 9 for SECTION, 5 for the padded
    // 2 and 1 for the H. They pin the padding and the CR LF ends, and show that nothing of the
    // older file is left at the front.
    EXPECT_EQ(bytes.substr(0, 20), "  0\r\nSECTION\r\n  2\r\nH");
}

// A failed save: the user is told, whatever was there stays exactly as it
// was, no partial file is left, and the selection is dropped as after a
// cancel.
void expectRefused(SaveDxf& t, const fs::path& target, const std::vector<std::string>& entries) {
    ASSERT_EQ(t.dialogs.messages.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The reason inside the bracket is left uncompared.
    EXPECT_EQ(t.dialogs.messages[0].text.rfind("The DXF file could not be saved to " + target.string() + " (", 0), 0u)
        << t.dialogs.messages[0].text;
    EXPECT_EQ(t.dialogs.messages[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(entriesOf(t.dir), entries);
    t.expectSelectionDropped();
}

TEST_F(SaveDxf, IntoAFolderThatIsNotThereFailsWithAMessage) {
    const fs::path target = dir / "missing" / "plan.dxf";
    dialogs.saveAnswers.push_back(target.string());
    user.command("fildxf2");
    // The empty list also shows that the missing folder was not created on the way.
    expectRefused(*this, target, {});
}

TEST_F(SaveDxf, OverAFolderOfTheSameNameFailsAndLeavesIt) {
    // The inner folder makes the target non-empty, and finding it afterwards shows that the target
    // was not removed and made anew.
    fs::create_directories(dir / "plan.dxf" / "inside");
    dialogs.saveAnswers.push_back((dir / "plan.dxf").string());
    user.command("fildxf2");
    expectRefused(*this, dir / "plan.dxf", {"plan.dxf"});
    EXPECT_TRUE(fs::is_directory(dir / "plan.dxf" / "inside"));
}

TEST_F(SaveDxf, IntoAReadOnlyFolderTheOldFileStays) {
    writeFile(dir / "plan.dxf", "the old file");
    // Without the write right no entry can be created or replaced in the folder, while listing it
    // and reading the old file still work.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    // A superuser passes this check whatever the mode says, and the save would then succeed, so
    // the test is skipped.
    if (::access(dir.c_str(), W_OK) == 0) GTEST_SKIP() << "this user may write into any folder";
    dialogs.saveAnswers.push_back((dir / "plan.dxf").string());
    user.command("fildxf2");
    fs::permissions(dir, fs::perms::owner_all);
    expectRefused(*this, dir / "plan.dxf", {"plan.dxf"});
    EXPECT_EQ(readFile(dir / "plan.dxf"), "the old file");
}

TEST_F(SaveDxf, OverAReadOnlyFileTheOldFileStays) {
    writeFile(dir / "plan.dxf", "protected");
    // Only the file is protected and its folder stays writable. On POSIX systems a rename over a
    // file asks for rights on the folder alone, so the refusal has to come from the file's own
    // mode.
    fs::permissions(dir / "plan.dxf", fs::perms::owner_read);
    if (::access((dir / "plan.dxf").c_str(), W_OK) == 0) GTEST_SKIP() << "this user may write any file";
    dialogs.saveAnswers.push_back((dir / "plan.dxf").string());
    user.command("fildxf2");
    expectRefused(*this, dir / "plan.dxf", {"plan.dxf"});
    EXPECT_EQ(readFile(dir / "plan.dxf"), "protected");
}

// Objects on hidden layers are in no selection: once the file is written,
// Save DXF says how many of them are not in it and on which layers, so that
// the user can show them and save again.
TEST(SaveDxfHiddenLayers, SaysHowManyObjectsOnHiddenLayersAreNotInTheFile) {
    // Builds consecutive layers with the same number of objects each: layers(2, 12, 1) gives
    // layers 2 to 13 with one object apiece.
    const auto layers = [](int first, int count, int objects) {
        std::vector<std::pair<int16_t, int>> out;
        for (int l = first; l < first + count; ++l) out.emplace_back(static_cast<int16_t>(l), objects);
        return out;
    };
    const struct {
        const char* what;
        // Listed in the order they are hidden, which need not be layer order. In the two-layer
        // case 2 and 1,200 objects add up to 1,202, and layer 5 goes unnamed as it holds none. Of
        // twelve layers ten are named, by number where they have no name, and 12 - 10 = 2 are
        // counted.
        std::vector<std::pair<int16_t, int>> hidden; // layer and its objects
        // Empty where no message box may appear at all.
        std::string message;
    } cases[] = {
        {"no hidden layer", {}, ""},
        {"a hidden layer without objects", {{5, 0}}, ""},
        {"one object", {{3, 1}}, "1 object on the hidden layer DIMS was not selected and is not in the file."},
        {"one layer", {{3, 4}}, "4 objects on the hidden layer DIMS were not selected and are not in the file."},
        {"two layers, in layer order",
         {{4, 2}, {3, 1200}, {5, 0}},
         "1,202 objects on the hidden layers DIMS and LABELS were not selected and are not in the file."},
        {"twelve layers", layers(2, 12, 1),
         "12 objects on the hidden layers 2, DIMS, LABELS, 5, 6, 7, 8, 9, 10, 11 and 2 others were not selected "
         "and are not in the file."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new program for each case, so no hidden layer, object or message carries over to the
        // next.
        Scenario user;
        AppState& s = user.s;
        s.layers.rows[3].layerName = "DIMS";
        s.layers.rows[4].layerName = "LABELS";
        DrawingObject shown = lineRow(0, 0, 120, 0);
        shown.status = Status::On;
        add(s, shown);
        for (const auto& [layer, objects] : c.hidden)
            for (int i = 0; i < objects; ++i) {
                DrawingObject o = lineRow(0, 12.f * static_cast<float>(i), 120, 12.f * static_cast<float>(i));
                o.layer = layer;
                o.status = Status::On;
                add(s, o);
            }
        for (const auto& hidden : c.hidden) {
            // The command is given again for each layer, and the click in the list then picks the
            // layer by its number.
            user.command("ly7");
            s.routines.events.list1Click(s, hidden.first);
        }
        // Everything shown selected, as a window round the drawing leaves it.
        for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i)
            if (s.objects[i].status == Status::On) s.objects[i].status = Status::Sel;
        user.app.dialogs.saveAnswers.push_back((ownFolder() / "plan.dxf").string());
        user.command("fildxf2");
        EXPECT_EQ(entitiesOf(readFile(ownFolder() / "plan.dxf")).size(), 1u) << "the line shown alone";
        if (c.message.empty()) {
            EXPECT_TRUE(user.app.dialogs.messages.empty());
            continue;
        }
        ASSERT_EQ(user.app.dialogs.messages.size(), 1u);
        EXPECT_EQ(user.app.dialogs.messages[0].text, c.message);
        EXPECT_EQ(user.app.dialogs.messages[0].icon, MsgIcon::Information);
        // A cancelled save writes nothing and so says nothing.
        for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i)
            if (s.objects[i].status == Status::On) s.objects[i].status = Status::Sel;
        // The first save dropped the selection, so the shown line had to be selected again above;
        // otherwise the command would stop at "Nothing Selected!" and never reach the dialog to be
        // cancelled.
        user.app.dialogs.saveAnswers.push_back(std::nullopt);
        user.command("fildxf2");
        // Still the one message of the first save.
        EXPECT_EQ(user.app.dialogs.messages.size(), 1u);
    }
}

// Once the file is written, Save DXF names the layers it wrote under other
// names, old and new, ten of them and the rest counted, before what it left
// out.
TEST(SaveDxfRenamedLayers, SaysWhichLayersTheFileNamesOtherwise) {
    const std::string why =
        " as a DXF name holds none of <>/\\\":;?*|=` and readers take names alike in any case for one: ";
    const struct {
        const char* what;
        // The layers from 1 up to this number get a name with a slash in it.
        int renamed;
        bool hidden;
        std::string message;
    } cases[] = {
        {"none", 0, false, ""},
        {"one", 1, false, "1 layer was written under another name," + why + "L/1 as L_1."},
        {"twelve, and a hidden layer", 12, true,
         "12 layers were written under other names," + why +
             "L/1 as L_1, L/2 as L_2, L/3 as L_3, L/4 as L_4, L/5 as L_5, L/6 as L_6, L/7 as L_7, L/8 as L_8, "
             "L/9 as L_9, L/10 as L_10 and 2 others. 1 object on the hidden layer 14 was not selected and is not in "
             "the file."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario user;
        AppState& s = user.s;
        for (int16_t l = 1; l <= 12; ++l) {
            if (l <= c.renamed) s.layers.rows[static_cast<size_t>(l)].layerName = "L/" + std::to_string(l);
            DrawingObject o = lineRow(0, 12.f * l, 120, 12.f * l);
            o.layer = l;
            // The status is left as lineRow gives it, which the save takes as selected. The row on
            // layer 14 below is set to On instead, so that it counts as left out.
            add(s, o);
        }
        if (c.hidden) {
            DrawingObject o = lineRow(0, 0, 120, 0);
            o.layer = 14;
            o.status = Status::On;
            add(s, o);
            user.command("ly7");
            s.routines.events.list1Click(s, 14);
        }
        user.app.dialogs.saveAnswers.push_back((ownFolder() / "plan.dxf").string());
        user.command("fildxf2");
        if (c.message.empty()) {
            EXPECT_TRUE(user.app.dialogs.messages.empty());
            continue;
        }
        ASSERT_EQ(user.app.dialogs.messages.size(), 1u);
        EXPECT_EQ(user.app.dialogs.messages[0].text, c.message);
        EXPECT_EQ(user.app.dialogs.messages[0].icon, MsgIcon::Information);
    }
}

// A row holding a longer text than a text can (which nothing the user does
// makes) is written cut to what a text holds, so that the file opens again,
// and the save says so.
TEST(SaveDxfHiddenLayers, ATextOrLayerNameLongerThanATextHoldsIsWrittenCutAndTold) {
    Scenario user;
    // 4,465 characters over the limit of 65,535. The name reaches the file because the text lies
    // on this layer, so name and text make the 2 in the message.
    user.s.layers.rows[2].layerName = std::string(70000, 'L');
    // Percent signs open control codes such as %%d in DXF text, so a text made of nothing else
    // also shows that they come back unchanged.
    DrawingObject text = textRow(0, 0, 24, 0, std::string(70000, '%'));
    text.layer = 2;
    add(user.s, text);
    user.app.dialogs.saveAnswers.push_back((ownFolder() / "long.dxf").string());
    user.command("fildxf2");
    ASSERT_EQ(user.app.dialogs.messages.size(), 1u);
    EXPECT_EQ(
        user.app.dialogs.messages[0].text,
        "2 texts or names were longer than the 65,535 characters a text can hold and were cut there in the file.");
    // Read into a fresh program, where the text becomes row 1 and no layer name is left from the
    // first.
    TestApp again;
    const FileResult opened = importDxf(again.s, (ownFolder() / "long.dxf").string());
    ASSERT_TRUE(opened.ok()) << opened.message;
    EXPECT_EQ(opened.message, "");
    // Compared inside EXPECT_TRUE, so a failure does not print both long strings.
    EXPECT_TRUE(TextFields{again.s.objects[1]}.string() == std::string(65535, '%'));
    // The layer is looked up through the object, so the check does not depend on the import giving
    // it number 2 again.
    EXPECT_EQ(again.s.layers.rows[static_cast<size_t>(again.s.objects[1].layer)].layerName, std::string(65535, 'L'));
}

} // namespace
} // namespace pel::test
