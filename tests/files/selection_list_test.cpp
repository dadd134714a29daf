// The selection list in its library modes, each reached through the list's
// own click entry point, and the captions under which a click does nothing.
#include "core/status.h"
#include "file_test_support.h"
#include "files/selection_list.h"
#include "support/scenario.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace pel;
using test::SurfaceCall;

namespace {

// A drawing with two hatch patterns, two multiple-line styles and two
// associates loaded, and a line selected.
struct Libraries : test::Scenario {
    // Each library gets one name on two rows and another on a single row, so a test can tell an
    // action on all rows of a name from an action on one.
    Libraries() {
        for (const char* name : {"Brick", "Brick", "Tile"}) {
            HatchElement e;
            e.kind = Kind::Line;
            e.x2 = 12;
            e.hatchName = name;
            // The count is also the next free slot: Brick fills slots 0 and 1, Tile slot 2, and
            // the count ends at 3.
            s.hatch.rows[static_cast<size_t>(s.hatch.hatchElementCount++)] = e;
        }
        for (const char* name : {"Wall", "Wall", "Fence"}) {
            MultiLineElement e;
            e.offset = 6;
            e.styleName = name;
            s.multiLines.rows[static_cast<size_t>(s.multiLines.multiLineElementCount++)] = e;
        }
        // Object rows start at 1, unlike the two tables above: the Doors land at 1 and 2, the
        // Window at 3 and the selected line at 4.
        for (const char* name : {"Door", "Door", "Window"}) {
            DrawingObject o = test::line(0, 0, 10, 0);
            o.kind = Kind::Line + 10;
            o.status = Status::Out;
            o.associateName = name;
            test::addRow(s, o);
        }
        selected = test::addRow(s, test::line(0, 0, 50, 50));
        s.objects[selected].status = Status::Sel;
        // Forgets the surface calls of the set-up, so that whatever is recorded later came from
        // the click.
        pic.clear();
    }
    void show(const char* caption, std::vector<std::string> rows) {
        s.ui.label3 = caption;
        s.ui.list1 = std::move(rows);
    }
    // Calls the handler through the routine table held in the state. Rows count from 0, so a click
    // on 1 in {"Brick", "Tile"} picks Tile.
    void click(int row) { s.routines.events.list1Click(s, row); }
    std::vector<std::string> hatchNames() const {
        std::vector<std::string> out;
        for (int32_t i = 0; i < s.hatch.hatchElementCount; ++i)
            out.push_back(s.hatch.rows[static_cast<size_t>(i)].hatchName);
        return out;
    }
    std::vector<std::string> styleNames() const {
        std::vector<std::string> out;
        for (int32_t i = 0; i < s.multiLines.multiLineElementCount; ++i)
            out.push_back(s.multiLines.rows[static_cast<size_t>(i)].styleName);
        return out;
    }
    // Reads the template rows, which end just before the selected line. This holds because the
    // constructor adds that line last.
    std::vector<std::string> associateNames() const {
        std::vector<std::string> out;
        for (int32_t i = 1; i < selected; ++i) out.push_back(s.objects[i].associateName);
        return out;
    }
    int32_t selected = 0;
};

} // namespace

// "select hatch" differs from a real mode caption only in case, so captions must match exactly.
TEST(SelectionList, AClickUnderNoModeCaptionDoesNothing) {
    for (const char* caption : {"Add Layer", "Selection List", "select hatch", ""}) {
        Libraries u;
        u.show(caption, {"Brick", "Tile"});
        // Entry is neither of the places the modes move the focus to (Pic1 and List1), so any move
        // would show.
        u.s.ui.focus = Focus::Entry;
        const test::Snapshot before(u.s);
        const CommandState cmd = u.s.cmd;
        u.click(1);
        EXPECT_TRUE(test::Snapshot(u.s) == before) << caption;
        EXPECT_EQ(u.s.cmd.currentFunction, cmd.currentFunction) << caption;
        EXPECT_EQ(u.s.ui.focus, Focus::Entry) << caption;
        EXPECT_TRUE(u.pic.calls.empty()) << caption;
    }
}

TEST(SelectionList, ChoosingALibraryItemStartsItsFunction) {
    struct Case {
        const char* caption;
        const char* function;
        int16_t step;
        // Text expected in the entry box after the click. The box holds "12" before it, so an
        // empty text here means that the click cleared it.
        const char* entry;
    };
    const Case cases[] = {
        {"Select Hatch", "Place Hatch", 0, "Press F1 to finish."},
        {"Select Associate", "Place Associate", 1, ""},
        {"Select Multiple Lines", "Multiple Lines", 0, ""},
    };
    for (const Case& c : cases) {
        Libraries u;
        u.show(c.caption, {"Brick", "Tile"});
        u.s.boundary.edgeCount = 3;
        u.s.ui.entry = "12";
        u.click(1);
        EXPECT_EQ(u.s.cmd.currentFunction, c.function) << c.caption;
        EXPECT_EQ(u.s.cmd.baseFunction, c.function) << c.caption;
        EXPECT_EQ(u.s.cmd.step, c.step) << c.caption;
        EXPECT_EQ(u.s.ui.entry, c.entry) << c.caption;
        EXPECT_EQ(u.s.ui.label3, c.caption) << c.caption << ": the mode stays for another choice";
        EXPECT_EQ(u.s.ui.focus, Focus::Pic1) << c.caption;
        EXPECT_TRUE(u.pic.has(SurfaceCall::FromBacking)) << c.caption << ": the rubber band is wiped";
        // A new base function drops the selection.
        EXPECT_EQ(u.s.objects[u.selected].status, Status::On) << c.caption;
    }
    // One scenario takes three choices in a row, each landing in its own field. The name comes
    // from the list's text and not from the row number: Fence is row 0 of the list but slot 2 of
    // the library.
    Libraries u;
    u.show("Select Hatch", {"Brick", "Tile"});
    u.click(1);
    EXPECT_EQ(u.s.hatch.currentHatchName, "Tile");
    EXPECT_EQ(u.s.boundary.edgeCount, 0);
    u.show("Select Associate", {"Door"});
    u.click(0);
    EXPECT_EQ(u.s.currentAssociateName, "Door");
    u.show("Select Multiple Lines", {"Fence"});
    u.click(0);
    EXPECT_EQ(u.s.multiLines.currentMultiLineName, "Fence");
}

// Place Hatch is already the base function here, so choosing a pattern changes no base function
// and the selection survives. The step and the boundary edges still start again from 0.
TEST(SelectionList, ChoosingAPatternAgainRestartsPlaceHatchAndKeepsTheSelection) {
    Libraries u;
    u.s.cmd.currentFunction = u.s.cmd.baseFunction = "Place Hatch";
    u.s.cmd.step = 4;
    u.s.boundary.edgeCount = 4;
    // Has the state take up the function set by hand before the click. The entry and the selection
    // are set only afterwards, so this call cannot disturb them.
    takeUpBaseFunction(u.s);
    u.s.ui.entry.clear();
    u.s.objects[u.selected].status = Status::Sel;
    u.show("Select Hatch", {"Brick", "Tile"});
    u.click(0);
    EXPECT_EQ(u.s.cmd.step, 0);
    EXPECT_EQ(u.s.boundary.edgeCount, 0);
    EXPECT_EQ(u.s.ui.entry, "Press F1 to finish.");
    EXPECT_EQ(u.s.objects[u.selected].status, Status::Sel);
}

TEST(SelectionList, RemovingRenamesEveryRowOfTheNameAndDropsOnlyTheClickedRow) {
    struct Case {
        const char* caption;
        std::vector<std::string> (Libraries::*names)() const;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"Remove Hatch", &Libraries::hatchNames, {"??????", "??????", "Tile"}},
        {"Remove Multiple Lines", &Libraries::styleNames, {"??????", "??????", "Fence"}},
        {"Remove Associate", &Libraries::associateNames, {"??????", "??????", "Window"}},
    };
    // Runs parallel to the cases: entry k is the name case k removes, so both arrays must keep the
    // same order and length.
    const char* removed[] = {"Brick", "Wall", "Door"};
    for (size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        Libraries u;
        // The clicked name stands at rows 0 and 2. Row 0 must survive a click on row 2: the list
        // drops by position, while the library renames by name.
        u.show(c.caption, {removed[k], "Other", removed[k]});
        // Removal overwrites names in place and frees no row, so these three counts must be the
        // same after the click.
        const int32_t hatchCount = u.s.hatch.hatchElementCount, styleCount = u.s.multiLines.multiLineElementCount;
        const int32_t next = u.s.objects.nextObjectIndex;
        u.click(2);
        EXPECT_EQ((u.*c.names)(), c.expected) << c.caption;
        EXPECT_EQ(u.s.ui.list1, (std::vector<std::string>{removed[k], "Other"})) << c.caption;
        EXPECT_EQ(u.s.ui.label3, c.caption) << c.caption;
        EXPECT_EQ(u.s.ui.focus, Focus::List1) << c.caption;
        EXPECT_EQ(u.s.hatch.hatchElementCount, hatchCount) << c.caption;
        EXPECT_EQ(u.s.multiLines.multiLineElementCount, styleCount) << c.caption;
        EXPECT_EQ(u.s.objects.nextObjectIndex, next) << c.caption;
        EXPECT_EQ(u.s.objects[1].status, Status::Out) << c.caption << ": templates stay out of the drawing";
        // A row with no text removes nothing.
        u.show(c.caption, {""});
        u.click(0);
        EXPECT_EQ(u.s.ui.list1, std::vector<std::string>{""}) << c.caption;
    }
}

TEST(SelectionList, SavingALibraryItemOffersItsSafeNameAndWritesTheChosenPath) {
    struct Case {
        const char* caption;
        const char* title;
        const char* offered;
        const char* filter;
        // The setting the dialog starts in. An accepted path moves it to that path's folder, and a
        // cancel leaves it alone.
        std::string FolderSettings::*folder;
        // Gives access to the mode's current name. The three names sit in different parts of the
        // state, so a single pointer to member would not reach them all.
        std::string& (*current)(AppState&);
        const char* name;
    };
    const Case cases[] = {
        {"Save Hatch", "Save Hatch", "Brick.pmh", "Pelmora Hatch (*.pmh)|*.pmh", &FolderSettings::hatchFolder,
         [](AppState& s) -> std::string& { return s.hatch.currentHatchName; }, "Brick"},
        {"Save Multiple Lines", "Save Multiple Lines", "Fence.pmm", "Multiple Lines (*.pmm)|*.pmm",
         &FolderSettings::multiLineFolder,
         [](AppState& s) -> std::string& { return s.multiLines.currentMultiLineName; }, "Fence"},
        {"Save Associate", "Save Associate", "Door.pma", "Pelmora Associate (*.pma)|*.pma",
         &FolderSettings::associateFolder, [](AppState& s) -> std::string& { return s.currentAssociateName; }, "Door"},
    };
    const auto dir = test::testFolder();
    for (const Case& c : cases) {
        Libraries u;
        u.s.folders.*c.folder = "/start";
        u.s.cmd.step = 2;
        // The answer differs from the offer, "saved Brick.pmh" against "Brick.pmh", so finding
        // this file shows that the dialog's answer was used.
        const std::string path = (dir / (std::string("saved ") + c.offered)).string();
        u.app.dialogs.saveAnswers.push_back(path);
        u.show(c.caption, {"x", c.name});
        u.click(1);
        ASSERT_EQ(u.app.dialogs.saveRequests.size(), 1u) << c.caption;
        const FileRequest& asked = u.app.dialogs.saveRequests[0];
        EXPECT_EQ(asked.title, c.title);
        EXPECT_EQ(asked.fileName, c.offered);
        EXPECT_EQ(asked.filter, c.filter);
        EXPECT_EQ(asked.initialFolder, "/start");
        EXPECT_TRUE(asked.overwritePrompt);
        EXPECT_EQ(u.s.folders.*c.folder, dir.string()) << c.caption;
        // After a save the current name is the same run of question marks that a removed item
        // carries. After a cancel it is the clicked name.
        EXPECT_EQ(c.current(u.s), "??????") << c.caption;
        EXPECT_EQ(u.s.ui.label3, c.caption) << c.caption;
        EXPECT_EQ(u.s.ui.focus, Focus::Pic1) << c.caption;
        EXPECT_TRUE(std::filesystem::exists(path)) << c.caption << ": written at the full path the dialog chose";
        if (std::string(c.caption) == "Save Associate") {
            EXPECT_EQ(u.s.cmd.step, 0);
        }
        // A cancelled dialog writes nothing and keeps the clicked name.
        u.app.dialogs.saveAnswers.push_back(std::nullopt);
        // The caption and rows are still in place from the first click, so the same row can be
        // clicked again.
        u.click(1);
        EXPECT_EQ(c.current(u.s), c.name) << c.caption;
        EXPECT_EQ(u.s.folders.*c.folder, dir.string()) << c.caption;
    }
}

// Slashes and backslashes are dropped and the rest is kept: "..\..\etc\door" loses its three
// backslashes and becomes "....etcdoor". The name ".." leads to an empty offer, without even the
// extension.
TEST(SelectionList, ANameHoldingPathSeparatorsIsOfferedAsAPlainFileName) {
    struct Case {
        const char* caption;
        const char* name;
        const char* offered;
    };
    const Case cases[] = {
        {"Save Hatch", "a/b", "ab.pmh"},
        {"Save Associate", "..\\..\\etc\\door", "....etcdoor.pma"},
        {"Save Multiple Lines", "..", ""},
    };
    for (const Case& c : cases) {
        Libraries u;
        // Only the request matters here, so the dialog is cancelled and no file needs a place.
        u.app.dialogs.saveAnswers.push_back(std::nullopt);
        u.show(c.caption, {c.name});
        u.click(0);
        ASSERT_EQ(u.app.dialogs.saveRequests.size(), 1u) << c.caption;
        EXPECT_EQ(u.app.dialogs.saveRequests[0].fileName, c.offered) << c.caption;
    }
}
