// The Associates menu: Scale's answers and messages, the rotation box, and
// Open, Place, Save and Remove with their lists, files and refusals.
#include "associate_fixture.h"
#include "associates/associate_menu.h"
#include "files/file_test_support.h"
#include "model/angles.h"

#include <gtest/gtest.h>

using namespace pel;
using namespace pel::test;

// X is asked first, then Y. A refused answer shows a message and ends the command, so a refused X
// means Y is not asked, while an X already accepted stays: "2" then "36.001" leaves 2 and 1. An
// empty or cancelled prompt keeps its factor without a message, and the next one is still asked.
TEST(AssociateScale, AnswersAreReadOrRefusedWithTheirMessages) {
    struct Case {
        std::vector<std::optional<std::string>> answers; // X, then Y when asked
        float x, y;
        const char* message; // "" for none
        size_t asked;
    };
    // The limits are inclusive: 36 and -36 pass and 36.001 does not. Zero is refused in either
    // spelling, "0" or "-0", and so are a tiny fraction and 400 nines, which no double can hold. A
    // comma works as the decimal point, so "1,5" is 1.5.
    const Case cases[] = {
        {{"1,5", "-2"}, 1.5f, -2, "", 2},
        {{"40"}, 1, 1, ScaleOutOfRangeMessage, 1},
        {{"2x"}, 1, 1, ScaleInvalidCharacterMessage, 1},
        {{"", "3"}, 1, 3, "", 2},
        {{std::nullopt, "3"}, 1, 3, "", 2},
        {{"36", "-36"}, 36, -36, "", 2},
        {{"2", "36.001"}, 2, 1, ScaleOutOfRangeMessage, 2},
        {{"0"}, 1, 1, ScaleOutOfRangeMessage, 1},
        {{"2", "-0"}, 2, 1, ScaleOutOfRangeMessage, 2},
        {{"0.0000000000000000000000000000000000000000000001"}, 1, 1, ScaleOutOfRangeMessage, 1},
        {{"1-2", ".5"}, 1, 0.5f, "", 2}, // digits that read as no number keep the factor
        {{std::string(400, '9')}, 1, 1, ScaleOutOfRangeMessage, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers[0].value_or("(cancel)"));
        Assoc a;
        for (const auto& answer : c.answers) a.dialogs().inputAnswers.push_back(answer);
        a.command("ass5");
        EXPECT_EQ(a.s.settings.associateScaleX, c.x);
        EXPECT_EQ(a.s.settings.associateScaleY, c.y);
        EXPECT_EQ(a.dialogs().inputPrompts.size(), c.asked);
        // The first character is tested, so an empty string means no message is expected. The
        // ASSERT on the count must come before messages[0] is read.
        if (*c.message) {
            ASSERT_EQ(a.dialogs().messages.size(), 1u);
            EXPECT_EQ(a.dialogs().messages[0].text, c.message);
        } else {
            EXPECT_TRUE(a.dialogs().messages.empty());
        }
    }
}

// A negative factor mirrors every copy placed after it, and a mirrored copy
// leaves the texts and dimensions out: the user hears it as the factor is set.
TEST(AssociateScale, ANegativeFactorSaysWhatAMirroredCopyLeavesOut) {
    struct Case {
        std::vector<std::optional<std::string>> answers;
        const char* current; // the associate being placed
        const char* said;
    };
    const Case cases[] = {
        {{"-1", ""}, "??????", "The texts and dimensions of an associate are left out of a mirrored copy."},
        {{"", "-0.5"}, "door", "The texts and dimensions of door are left out of a mirrored copy."},
        {{"2", "3"}, "door", ""},
        {{"-40"}, "door", ""}, // refused: the factor stays 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers[0].value_or("(cancel)"));
        Assoc a;
        a.s.currentAssociateName = c.current;
        // Emptied first, so an expected "" shows that the command itself wrote nothing here.
        a.s.ui.entry.clear();
        for (const auto& answer : c.answers) a.dialogs().inputAnswers.push_back(answer);
        a.command("ass5");
        EXPECT_EQ(a.s.ui.entry, c.said);
    }
}

// With commaMetric at 1 the factor has a decimal comma, three decimals and no zero before the
// comma: 0.5 reads ",500" and 1 reads "1,000". The two empty answers keep the factors, so both
// prompts appear.
TEST(AssociateScale, ThePromptShowsTheCurrentFactorInTheNumberDisplay) {
    Assoc a;
    a.scales(0.5f, 1);
    a.s.settings.commaMetric = 1;
    a.dialogs().inputAnswers = {"", ""};
    a.command("ass5");
    ASSERT_EQ(a.dialogs().inputPrompts.size(), 2u);
    EXPECT_EQ(a.dialogs().inputPrompts[0], "Current X Scale is: ,500\n\rEnter New X Scale.");
    EXPECT_EQ(a.dialogs().inputPrompts[1], "Current Y Scale is: 1,000\n\rEnter New Y Scale.");
    EXPECT_EQ(a.dialogs().inputTitles[0], "Associate Scale");
    EXPECT_EQ(a.dialogs().inputDefaults[0], "");
}

TEST(AssociateRotationBox, TypedDegreesBecomeTheRotationAndTheBoxShowsIt) {
    struct Case {
        const char* typed;
        int16_t commaMetric;
        double degrees; // the rotation afterwards
        const char* shown;
    };
    // A negative angle gets one full turn added, once: -30 becomes 330, but -400 only reaches -40.
    // -720 is still taken and gives -360, while -721 and 400 are refused and leave the 45 set
    // beforehand. An empty entry also keeps 45, but a lone "-" counts as 0. In "12,5x" the comma
    // is a decimal point and the letter is dropped.
    const Case cases[] = {
        {"90", 0, 90, "090.000"},      {"90", 1, 90, "090,000"}, {"-30", 0, 330, "330.000"},
        {"-400", 0, -40, "-040.000"},  {"-", 0, 0, "000.000"},   {"400", 0, 45, "045.000"},
        {"12,5x", 0, 12.5, "012.500"}, {"", 0, 45, "045.000"},   {"-720", 0, -360, "-360.000"},
        {"-721", 0, 45, "045.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Assoc a;
        // Starting from 45 rather than 0 tells a kept rotation from one that was read as zero. The
        // setting is held in radians, hence the division.
        a.s.settings.associateRotation = 45 / DegreesPerRadian;
        a.s.settings.commaMetric = c.commaMetric;
        // Clicking the box empties it, so the typed characters do not join the old value.
        a.s.routines.boxes.at("assrot").click(a.s);
        EXPECT_EQ(a.s.ui.assrot, "");
        a.typeInBox("assrot", std::string(c.typed) + "\r");
        EXPECT_NEAR(a.s.settings.associateRotation * DegreesPerRadian, c.degrees, 1e-9);
        EXPECT_EQ(a.s.ui.focus, Focus::Pic1);
        EXPECT_EQ(a.s.ui.assrot, c.shown);
    }
    Assoc a;
    a.rotation("90");
    // Compared exactly, without a tolerance: dividing by a fuller constant such as 57.29577951
    // gives a slightly different number and would fail.
    EXPECT_EQ(a.s.settings.associateRotation, 90 / 57.29578);
}

TEST(AssociateFiles, TheNameComesFromTheFileName) {
    // Four characters are cut from the end, whatever they are: "door.x" has six, so "do" is left.
    // "door" and "ab", with no ending to cut, stay whole. A backslash separates folders as a slash
    // does, and a path ending in a slash gives an empty name.
    const std::pair<const char*, const char*> cases[] = {
        {"/home/u/door.pma", "door"},
        {"C:\\plans\\door.pma", "door"},
        {"door.x", "do"},
        {"/a/door", "door"},
        {"/a/ab", "ab"},
        {"/a/b.c/", ""},
    };
    for (const auto& [path, name] : cases) EXPECT_EQ(associateNameOfFile(path), name) << path;
}

// The first block saves and the rest opens, each with its own Assoc, so the file is all that links
// them. The steps after that build on each other: the row and message counts carry over from one
// to the next.
TEST(AssociateFiles, SaveOpenTwiceRemoveAndPlaceAsAUserWould) {
    const auto dir = testFolder();
    const std::string file = (dir / "door.pma").string();
    {
        Assoc a;
        a.s.folders.associateFolder = dir.string();
        a.command("ass9"); // nothing loaded: nothing happens
        EXPECT_TRUE(a.dialogs().saveRequests.empty());
        a.command("ass3");
        EXPECT_EQ(a.s.ui.entry, NoAssociateLoadedMessage);

        a.line(0, 0, 100, 0);
        a.line(0, 0, 0, 100);
        a.create("door", 0, 0);
        a.command("ass9");
        EXPECT_EQ(a.s.ui.label3, "Save Associate");
        EXPECT_EQ(a.s.ui.focus, Focus::List1);
        // The answer is queued before the click, because clicking a name in the Save list brings
        // up the file dialog at once.
        a.dialogs().saveAnswers.push_back(file);
        a.clickName("door");
        ASSERT_EQ(a.dialogs().saveRequests.size(), 1u);
        EXPECT_EQ(a.dialogs().saveRequests[0].fileName, "door.pma");
        EXPECT_EQ(a.dialogs().saveRequests[0].initialFolder, dir.string());
        EXPECT_EQ(readBytes(file).size() % 2, 0u);
        EXPECT_FALSE(readBytes(file).empty());
    }
    Assoc a;
    // A folder other than the file's own, so the later check shows that opening moved
    // associateFolder to where the file lies.
    a.s.folders.associateFolder = "/elsewhere";
    a.dialogs().openAnswers.push_back(file);
    a.command("ass10");
    ASSERT_EQ(a.dialogs().openRequests.size(), 1u);
    EXPECT_EQ(a.dialogs().openRequests[0].title, "Open Associate");
    EXPECT_EQ(a.dialogs().openRequests[0].filter, "Pelmora Associate (*.pma)|*.pma");
    EXPECT_EQ(a.dialogs().openRequests[0].initialFolder, "/elsewhere");
    EXPECT_EQ(a.s.folders.associateFolder, dir.string());
    ASSERT_EQ(a.rows(), 2) << "one row per template of the file";
    EXPECT_EQ(a.row(1).associateName, "door");
    EXPECT_EQ(a.row(1).status, Status::Out);
    EXPECT_EQ(a.s.ui.list1, std::vector<std::string>{"door"});
    EXPECT_EQ(a.s.cmd.currentFunction, "Place Associate");
    EXPECT_EQ(a.s.cmd.baseFunction, "Place Associate");
    EXPECT_EQ(a.s.cmd.step, 1);
    EXPECT_EQ(a.s.cmd.stepPrompt, "(Enter location of associate:)");
    EXPECT_EQ(a.s.currentAssociateName, "door");
    // Opening already chose the associate, so no name is clicked. Two template rows plus their two
    // placed copies make four.
    a.press(500, 500);
    EXPECT_EQ(a.rows(), 4) << "the next click places";

    a.dialogs().openAnswers.push_back(file);
    a.command("ass10");
    ASSERT_EQ(a.dialogs().messages.size(), 1u);
    EXPECT_EQ(a.dialogs().messages[0].text, AlreadyLoadedMessage);
    EXPECT_EQ(a.rows(), 4);

    // A cancelled dialog changes nothing and says nothing.
    a.dialogs().openAnswers.push_back(std::nullopt);
    a.command("ass10");
    // The messages pile up over the test, so a count still at 1 means the cancelled dialog added
    // none.
    EXPECT_EQ(a.dialogs().messages.size(), 1u);

    a.command("ass21");
    EXPECT_EQ(a.s.ui.label3, "Remove Associate");
    a.clickName("door");
    EXPECT_TRUE(a.s.ui.list1.empty());
    // Removing takes the name off the template rows but leaves the rows in the table, so the
    // placed copies keep their row numbers. Without the name the list is empty and Place refuses
    // as if nothing had been loaded.
    EXPECT_EQ(a.row(1).associateName, NoName);
    EXPECT_EQ(a.row(1).status, Status::Out);
    a.command("ass3");
    EXPECT_EQ(a.s.ui.entry, NoAssociateLoadedMessage);
}

TEST(AssociateFiles, AFileNameThatGivesNoAssociateNameIsRefused) {
    for (const char* path : {"/plans/??????.pma", "/plans/"}) {
        SCOPED_TRACE(path);
        Assoc a;
        a.dialogs().openAnswers.push_back(path);
        a.command("ass10");
        EXPECT_EQ(a.rows(), 0);
        ASSERT_EQ(a.dialogs().messages.size(), 1u);
        EXPECT_NE(a.dialogs().messages[0].text.find("Nothing was loaded"), std::string::npos);
        EXPECT_NE(a.s.cmd.currentFunction, "Place Associate");
    }
}

TEST(AssociateFiles, SaveOffersANameThatCannotLeaveTheFolder) {
    Assoc a;
    a.line(0, 0, 100, 0);
    // The literal is split after \x01 because a hex escape takes every hex digit that follows, and
    // the "d" of "door" is one.
    a.create("../up/\x01"
             "door",
             0, 0);
    ASSERT_EQ(a.s.ui.list1.size(), 1u);
    a.command("ass9");
    a.dialogs().saveAnswers.push_back(std::nullopt);
    a.clickName(a.s.ui.list1[0]);
    ASSERT_EQ(a.dialogs().saveRequests.size(), 1u);
    // The slashes and the control character are dropped and the dots stay, so "../up/" shrinks to
    // "..up". Only the offered file name changes; the associate keeps its name as typed.
    EXPECT_EQ(a.dialogs().saveRequests[0].fileName, "..updoor.pma");
    EXPECT_EQ(a.s.currentAssociateName, "../up/\x01"
                                        "door")
        << "a cancelled save keeps the name clicked";
}
