// The Hatch menu: the name listing behind Place, Save and Remove, Open with
// its refusals, the Hatch Scale box and the hatch rotation box.
#include "files/file_test_support.h"
#include "files/record_codec.h"
#include "hatch/hatch_menu.h"
#include "hatch/hatch_user.h"
#include "model/angles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using namespace pel;

namespace {

using Names = std::vector<std::string>;

// A pattern file of one line and one circle per name.
void writePattern(const std::filesystem::path& p, const Names& names) {
    std::string bytes;
    for (const std::string& n : names) {
        // Each name yields two records, so a file with one name adds two rows to the library. A
        // failed assertion here leaves only this helper; the calling test runs on with the failure
        // recorded.
        for (int16_t kind : {Kind::Line, Kind::Circle}) {
            HatchElement e;
            e.x2 = 12;
            e.radius = kind == Kind::Circle ? 6.0f : 0.0f;
            e.repeatX = e.repeatY = 24;
            e.kind = kind;
            e.hatchName = n;
            ASSERT_TRUE(appendHatchRecord(bytes, e));
        }
    }
    test::writeBytes(p, bytes);
}

} // namespace

TEST(HatchMenu, PlaceSaveAndRemoveListEachLivePatternOnceInItsMode) {
    struct Case {
        const char* item;
        Names library;
        const char* label3; // "" where the list stays as it was
        Names list;
        const char* entry;
        Focus focus;
    };
    // The first library repeats names and has a removed row in the middle; its six rows must give
    // the three entries a, b and c. The second has rows but no live name, which sets it apart from
    // an empty library.
    const Names live{"a", "a", "b", NoName, "c", "c"}, removed{NoName, NoName};
    // With no live pattern the three items differ: Place says so and moves the focus to the
    // drawing, while Save and Remove leave entry, list and focus untouched.
    const Case cases[] = {
        {"ht3", live, "Select Hatch", {"a", "b", "c"}, "", Focus::List1},
        {"ht7", live, "Save Hatch", {"a", "b", "c"}, "", Focus::List1},
        {"ht11", live, "Remove Hatch", {"a", "b", "c"}, "", Focus::List1},
        {"ht3", {}, "", {"old"}, "No Hatch loaded:", Focus::Pic1},
        {"ht3", removed, "", {"old"}, "No Hatch loaded:", Focus::Pic1},
        {"ht7", removed, "", {"old"}, "", Focus::Entry},
        {"ht11", {}, "", {"old"}, "", Focus::Entry},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " with " + std::to_string(c.library.size()) + " rows");
        test::HatchUser u;
        AppState& s = u.s;
        u.addElements(c.library);
        s.ui.label3 = "Selection List";
        s.ui.list1 = {"old"};
        s.ui.focus = Focus::Entry;
        s.ui.entry.clear();
        s.cmd.step = 1;
        u.command(c.item);
        EXPECT_EQ(s.ui.label3, *c.label3 ? c.label3 : "Selection List");
        EXPECT_EQ(s.ui.list1, c.list);
        EXPECT_EQ(s.ui.entry, c.entry);
        EXPECT_EQ(s.ui.focus, c.focus);
        // The step depends on the number of rows, not on live names, so a library with nothing but
        // removed rows still resets it.
        EXPECT_EQ(s.cmd.step, c.library.empty() ? 1 : 0) << "rows in the library start the function over";
        if (*c.label3) {
            // Filling the list sets the current name as it goes, so the last entry is current
            // before the user has clicked one.
            EXPECT_EQ(s.hatch.currentHatchName, "c") << "the last name listed";
        }
        EXPECT_EQ(u.elements(), static_cast<int32_t>(c.library.size()));
    }
}

TEST(HatchMenu, RemoveThenPlaceFindsNoPatternWhileTheRowsStillCount) {
    test::HatchUser u;
    AppState& s = u.s;
    u.addElements({"brick", "brick"});
    u.command("ht11");
    // The click on the list entry performs the removal; the menu item only filled the list.
    s.routines.events.list1Click(s, 0);
    EXPECT_TRUE(s.ui.list1.empty());
    u.command("ht3");
    EXPECT_EQ(s.ui.entry, "No Hatch loaded:");
    // Removing takes the name off the rows but does not close the gap, so both rows still count
    // towards the size of the library.
    EXPECT_EQ(u.elements(), 2);
    // The name is free to be created again; its new rows come after the old.
    u.addSelected(test::shape(Kind::Point, {120, 140}));
    u.create("brick", {100, 100}, {150, 130});
    // Two removed rows and the one new point make three. The list shows brick once, since the old
    // rows no longer carry the name.
    EXPECT_EQ(u.elements(), 3);
    EXPECT_EQ(s.ui.list1, Names{"brick"});
}

// Removing the pattern a Place Hatch places ends it with words, whether it
// runs or waits as the base function under another; removing another
// pattern leaves it placing.
TEST(HatchMenu, RemovingThePatternPlaceHatchPlacesEndsItAloud) {
    struct Case {
        const char* what;
        Names library;
        const char* placed;
        const char* removed;
        const char* runningBeside; // a command started after the choice, or ""
        bool ends;
    };
    // In the second case another command is started after the pattern is chosen, so Place Hatch
    // waits as the base function when its pattern goes. The third removes a pattern that is not
    // being placed.
    const Case cases[] = {
        {"the only pattern", {"diag"}, "diag", "diag", "", true},
        {"under Measure Distance", {"diag"}, "diag", "diag", "ut3", true},
        {"another pattern", {"diag", "brick"}, "brick", "diag", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::HatchUser u;
        AppState& s = u.s;
        u.addElements(c.library);
        u.command("ht3");
        // The index is looked up in the list as it stands at the call, because each menu item
        // fills the list anew and the same name may move. A missing name would give the size of
        // the list.
        const auto row = [&s](const char* name) {
            return static_cast<int>(std::find(s.ui.list1.begin(), s.ui.list1.end(), name) - s.ui.list1.begin());
        };
        s.routines.events.list1Click(s, row(c.placed));
        ASSERT_EQ(s.cmd.currentFunction, "Place Hatch");
        // The command has to come after the choice from the list, since choosing makes Place Hatch
        // both the current and the base function.
        if (*c.runningBeside) u.command(c.runningBeside);

        u.command("ht11");
        s.routines.events.list1Click(s, row(c.removed));
        if (c.ends) {
            // Both functions must change. If Place Hatch remained as the base function, it would
            // come back later with a pattern that no longer exists.
            EXPECT_EQ(s.cmd.currentFunction, "Object Select");
            EXPECT_EQ(s.cmd.baseFunction, "Object Select");
            EXPECT_EQ(s.ui.entry,
                      std::string("The hatch ") + c.removed +
                          " was removed, so Place Hatch has ended. Choose another hatch from Hatch > Place.");
            EXPECT_TRUE(s.ui.caption.ends_with("Object Select(Click near object:)")) << s.ui.caption;
        } else {
            EXPECT_EQ(s.cmd.currentFunction, "Place Hatch");
            EXPECT_EQ(s.hatch.currentHatchName, c.placed);
        }
        // Four clicks and F1: an outline that nothing fills only while Place
        // Hatch still runs with a live pattern.
        const int32_t rows = u.rows();
        for (const PointF p : {PointF{10, 10}, PointF{110, 10}, PointF{110, 110}, PointF{10, 110}}) {
            u.move(p.x, p.y);
            u.press(p.x, p.y);
        }
        // F1 is pressed in every case. Where Place Hatch has ended, the clicks before it must not
        // have gathered a boundary, so no rows appear; where it still runs, the square is filled.
        // Either way no edges are left over.
        u.key(Key::F1);
        EXPECT_EQ(u.rows() > rows, !c.ends) << "pieces placed";
        EXPECT_EQ(s.boundary.edgeCount, 0);
    }
}

TEST(HatchMenu, OpenStartsPlaceHatchWithThePatternNamedAfterTheFile) {
    test::HatchUser u;
    AppState& s = u.s;
    const auto dir = test::testFolder();
    // The name has two dots. The pattern name expected below is "brick", so the file name is cut
    // at its first dot and not just at the extension.
    const auto brick = dir / "brick.old.pmh";
    writePattern(brick, {"brick"});
    u.addElements({"tile"});
    s.folders.hatchFolder = "/somewhere/else";
    // A half-drawn boundary and a later step are left standing so that the test can see Open clear
    // both when it starts Place Hatch.
    s.boundary.edgeCount = 3;
    s.cmd.step = 2;
    u.app.dialogs.openAnswers.push_back(brick.string());
    u.command("ht8");

    const FileRequest& asked = u.app.dialogs.openRequests.at(0);
    EXPECT_EQ(asked.title, "Open Hatch");
    // The dialog opens in the folder remembered before; only after a file is picked does the
    // folder of that file take its place.
    EXPECT_EQ(asked.initialFolder, "/somewhere/else");
    EXPECT_EQ(asked.filter, "Pelmora Hatch (*.pmh)|*.pmh");
    EXPECT_EQ(s.folders.hatchFolder, dir.string());
    // One row of tile and the two records of the file make three.
    EXPECT_EQ(u.elements(), 3);
    EXPECT_EQ(s.ui.label3, "Select Hatch");
    EXPECT_EQ(s.ui.list1, (Names{"tile", "brick"}));
    EXPECT_EQ(s.hatch.currentHatchName, "brick");
    EXPECT_EQ(s.cmd.currentFunction, "Place Hatch");
    EXPECT_EQ(s.cmd.baseFunction, "Place Hatch");
    EXPECT_EQ(s.cmd.step, 0);
    EXPECT_EQ(s.boundary.edgeCount, 0);
    EXPECT_EQ(s.ui.entry, "Press F1 to finish.");
    EXPECT_TRUE(s.ui.caption.ends_with("(Enter the first point on the boundary:)"));
    EXPECT_EQ(s.ui.focus, Focus::Pic1);

    // The same file again: refused, and nothing but the step changes.
    u.command("funkli");
    s.ui.label3 = "Selection List";
    u.app.dialogs.openAnswers.push_back(brick.string());
    u.command("ht8");
    ASSERT_EQ(u.app.dialogs.messages.size(), 1u);
    EXPECT_EQ(u.app.dialogs.messages[0].text, "Hatch is already loaded!");
    EXPECT_EQ(u.elements(), 3);
    EXPECT_EQ(s.ui.label3, "Selection List") << "the list is not refilled";
    EXPECT_EQ(s.cmd.currentFunction, "Line");
    EXPECT_EQ(s.hatch.currentHatchName, "brick");

    // Cancel changes nothing but the focus.
    s.ui.focus = Focus::List1;
    // An empty optional stands for a cancelled dialog. The focus is put on the list beforehand, so
    // its move to the drawing can be seen.
    u.app.dialogs.openAnswers.push_back(std::nullopt);
    u.command("ht8");
    EXPECT_EQ(s.cmd.currentFunction, "Line");
    EXPECT_EQ(s.folders.hatchFolder, dir.string());
    EXPECT_EQ(s.ui.focus, Focus::Pic1);
}

TEST(HatchMenu, OpenOfAFileWhoseRecordsNameAnotherPatternPlacesTheFilesName) {
    test::HatchUser u;
    const auto stone = test::testFolder() / "stone.pmh";
    writePattern(stone, {"granite"});
    u.app.dialogs.openAnswers.push_back(stone.string());
    u.command("ht8");
    // The list is built from the names in the records, while the current name is taken from the
    // file, so the two differ here.
    EXPECT_EQ(u.s.ui.list1, Names{"granite"});
    EXPECT_EQ(u.s.hatch.currentHatchName, "stone");
    EXPECT_EQ(u.s.cmd.currentFunction, "Place Hatch");
}

TEST(HatchMenu, HatchScaleTakesANumberFrom0Point1To64WithEitherDecimalMark) {
    struct Case {
        std::optional<std::string> reply;
        float scale;         // afterwards, from 1.0
        const char* message; // "" for none
    };
    const char* invalid = "You have entered an invalid character!";
    // The refusal names the range, so the next reply can be right.
    const char* range = "Value is out of range! The Hatch Scale runs from 0.1 to 64.";
    // Both ends of the range are allowed. A sign other than plus or a letter is refused as a
    // character. "+", "1..2" and "1,5," hold only permitted characters but make no number, and get
    // the range message. A comma is a decimal mark, so "1,000" means 1 and not a thousand. An
    // empty reply and Cancel change nothing and say nothing.
    const Case cases[] = {
        {"2", 2.0f, ""},          {"64", 64.0f, ""},     {"0.1", 0.1f, ""},     {"64.01", 1.0f, range},
        {"0.09", 1.0f, range},    {"-2", 1.0f, invalid}, {"2x", 1.0f, invalid}, {"", 1.0f, ""},
        {std::nullopt, 1.0f, ""}, {"1,5", 1.5f, ""},     {",5", 0.5f, ""},      {"+3", 3.0f, ""},
        {"+", 1.0f, range},       {"1..2", 1.0f, range}, {"1,000", 1.0f, ""},   {"1,5,", 1.0f, range},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply.value_or("(Cancel)"));
        test::HatchUser u;
        u.app.dialogs.inputAnswers.push_back(c.reply);
        u.command("ht10");
        EXPECT_EQ(u.s.settings.hatchScale, c.scale);
        if (*c.message) {
            ASSERT_EQ(u.app.dialogs.messages.size(), 1u);
            EXPECT_EQ(u.app.dialogs.messages[0].text, c.message);
        } else {
            EXPECT_TRUE(u.app.dialogs.messages.empty());
        }
    }
    // With Comma Metric the range is written as the prompt writes the scale.
    test::HatchUser u;
    u.s.settings.commaMetric = 1;
    // The reply is read as 0.05, just below the lower limit, so it brings up the range message
    // with its comma.
    u.app.dialogs.inputAnswers.push_back("0,05");
    u.command("ht10");
    ASSERT_EQ(u.app.dialogs.messages.size(), 1u);
    EXPECT_EQ(u.app.dialogs.messages[0].text, "Value is out of range! The Hatch Scale runs from 0,1 to 64.");
    EXPECT_EQ(u.s.settings.hatchScale, 1.0f);
}

TEST(HatchMenu, HatchScaleShowsTheCurrentScaleAndGivesTheCaretBackToATextBeingTyped) {
    struct Case {
        int16_t commaMetric;
        const char* function;
        int16_t step;
        const char* shown;
        Focus focus;
    };
    // The focus goes to the drawing unless the running function is taking text, as Place Text does
    // at step 1 and Leader at step 0; there it returns to the entry line. The scale is shown with
    // three decimals and no leading zero.
    const Case cases[] = {
        {0, "Line", 1, ".500", Focus::Pic1},
        {1, "Line", 1, ",500", Focus::Pic1},
        {0, "Place Text", 1, ".500", Focus::Entry},
        {0, "Leader", 0, ".500", Focus::Entry},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.function) + " " + c.shown);
        test::HatchUser u;
        AppState& s = u.s;
        s.settings.hatchScale = 0.5f;
        s.settings.commaMetric = c.commaMetric;
        s.cmd.currentFunction = c.function;
        s.cmd.step = c.step;
        s.ui.entry = "typed";
        // The caret starts at 0, so the 5 expected below, the length of "typed", shows that it was
        // moved to the end of the text.
        s.ui.entryCaretCharacters = 0;
        u.app.dialogs.inputAnswers.push_back("2");
        u.command("ht10");
        EXPECT_EQ(u.app.dialogs.inputTitles.at(0), "Hatch Scale");
        // The box itself opens empty; the current scale appears only in the prompt.
        EXPECT_EQ(u.app.dialogs.inputDefaults.at(0), "");
        EXPECT_EQ(u.app.dialogs.inputPrompts.at(0),
                  std::string("Current Hatch Scale is ") + c.shown + ":\n\rEnter a new Hatch Scale.");
        EXPECT_EQ(s.ui.focus, c.focus);
        if (c.focus == Focus::Entry) {
            EXPECT_EQ(s.ui.entryCaretCharacters, 5);
        }
    }
}

TEST(HatchMenu, TheRotationBoxTakesDegreesAndShowsTheStoredRotation) {
    struct Case {
        const char* typed;
        double degrees;     // stored afterwards, from 30
        const char* atRest; // once the box lost the focus
        int16_t commaMetric = 0;
    };
    // A negative angle gains one full turn and no more: -90 becomes 270, but -500 becomes -140.
    // 361 and -721 are refused and leave the earlier 30, while 360 is kept as it is. A lone minus
    // counts as 0, and an empty box changes nothing.
    const Case cases[] = {
        {"45", 45, "045.000"},      {"-90", 270, "270.000"},  {"361", 30, "030.000"},    {"-721", 30, "030.000"},
        {"-500", -140, "-140.000"}, {"-", 0, "000.000"},      {"12,5", 12.5, "012.500"}, {"", 30, "030.000"},
        {"360", 360, "360.000"},    {"45", 45, "045,000", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        test::HatchUser u;
        AppState& s = u.s;
        s.settings.commaMetric = c.commaMetric;
        s.routines.events.boxClick(s, "hatrot");
        // A rotation of 30 is stored first, so that a refused entry can be told from one that was
        // taken as 0.
        u.typeInBox("hatrot", "30\r");
        // The focus is taken off the box before it is clicked again. That click empties it, so the
        // new digits do not follow the old ones.
        s.ui.focus = Focus::None;
        s.routines.events.boxClick(s, "hatrot");
        EXPECT_EQ(s.ui.hatrot, "");
        u.typeInBox("hatrot", std::string(c.typed) + "\r");
        EXPECT_EQ(s.ui.focus, Focus::Pic1);
        // The text is put in its resting form, three digits before the mark and three after, only
        // when the box loses the focus.
        s.routines.events.boxLostFocus(s, "hatrot");
        // The setting is in radians. The expected value uses the same division as the conversion,
        // because the comparison is exact.
        EXPECT_EQ(s.settings.hatchRotation, c.degrees / DegreesPerRadian);
        EXPECT_EQ(s.ui.hatrot, c.atRest);
    }
}

TEST(HatchMenu, TheRotationBoxLetsOnlyNumberKeysThrough) {
    test::HatchUser u;
    u.s.routines.events.boxClick(u.s, "hatrot");
    // The letters are dropped and the comma turns into a point. The minus gets through and the
    // backspace takes it away again; if the minus were dropped, the backspace would remove the 5
    // instead.
    u.typeInBox("hatrot", "1a2,5x-\b");
    EXPECT_EQ(u.s.ui.hatrot, "12.5");
}
