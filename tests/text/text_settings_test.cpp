// The Text menu, the rotation box and the Text Size dialog.
#include "text_app.h"

#include "core/size_dialog.h"

using namespace pel;
using namespace pel::test;

namespace {
// Compared whole with the message shown, so a change of wording in the size dialog has to be made
// here as well.
const char* const TextsTooLarge =
    "Texts of this size would reach beyond the drawing's limits. Enter a smaller Text Size.";
} // namespace

// The cases run through codes 2, 1 and 0 in that order, so the 0 of tk7 is reached from 1 and
// cannot be mistaken for a setting nobody touched.
TEST(TextMenu, JustificationMarksOneItemAndTheCaretGoesBackToATextBeingTyped) {
    struct Case {
        const char* item;
        int16_t code;
    } cases[] = {{"tk8", 2}, {"tk9", 1}, {"tk7", 0}};
    TextApp t;
    AppState& s = t.s;
    t.command("funktp");
    t.press(100, 100);
    s.ui.entry = "ROOM";
    s.ui.entryCaretCharacters = 0;
    for (const Case& c : cases) {
        // Focus is taken off the entry box before each pick, or the check below would pass without
        // the menu giving it back. The caret was put at 0 and has to end at 4, behind the last
        // letter of ROOM.
        s.ui.focus = Focus::Pic1;
        t.command(c.item);
        EXPECT_EQ(s.settings.textJustification, c.code) << c.item;
        // The std::string makes this a comparison of text; two plain char pointers would be
        // compared by address.
        for (const char* item : {"tk7", "tk8", "tk9"}) EXPECT_EQ(s.ui.checked(item), item == std::string(c.item));
        EXPECT_EQ(s.ui.focus, Focus::Entry);
        EXPECT_EQ(s.ui.entryCaretCharacters, 4);
    }
    t.command("funkli");
    // tk12 is a toggle: picked twice it sets the underline and clears it again, and the check mark
    // has to follow both times.
    t.command("tk12");
    EXPECT_TRUE(s.settings.textUnderline);
    EXPECT_TRUE(s.ui.checked("tk12"));
    EXPECT_EQ(s.ui.focus, Focus::Pic1) << "nothing is being typed in Line";
    t.command("tk12");
    EXPECT_FALSE(s.settings.textUnderline);
    EXPECT_FALSE(s.ui.checked("tk12"));
}

TEST(TextMenu, ChangeFontTakesOnlyTheFaceAndCancelKeepsTheFont) {
    TextApp t;
    AppState& s = t.s;
    const std::string before = s.settings.fontName;
    t.app.dialogs.fontAnswers.push_back(std::nullopt);
    t.command("tk5");
    EXPECT_EQ(s.settings.fontName, before);
    // Besides the name, this answer carries a number and three flags set to true, so the underline
    // check below shows that not everything in an answer is applied.
    t.app.dialogs.fontAnswers.push_back(FontChoice{"Courier", 72, true, true, true});
    t.command("tk5");
    EXPECT_EQ(s.settings.fontName, "Courier");
    EXPECT_EQ(s.ui.settsFontName, "Courier");
    EXPECT_EQ(t.pic.fontName(), "Courier");
    EXPECT_FALSE(t.pic.fontUnderline());
}

TEST(TextMenu, TheTrueTypeHintShowsOnceForTheTextAndDimensionsMenus) {
    TextApp t;
    t.command("tk1");
    t.command("tk1");
    t.command("dim1");
    // The whole list is compared, so a second hint from the repeated tk1 or from dim1 would fail
    // here.
    EXPECT_EQ(t.messages(), std::vector<std::string>{"You must choose a TrueType font for Pelmora to work Properly"});
    EXPECT_EQ(t.app.store.get(AppTitle, "1strun", "1strun2"), "okrundun");
}

// A comma is read as a decimal point, letters are dropped (1x2a gives 12), a lone minus counts as
// 0, and 360 stays 360 instead of folding to 0.
TEST(TextRotationBox, TypedAnglesWithinAFullTurnAreTaken) {
    struct Case {
        const char* typed;
        double rotation;
        const char* shown;      // after Enter
        const char* afterFocus; // once the box lost the focus
    } cases[] = {
        {"45\r", 45, "045.000", "045.000"},   {"-30\r", -30, "-030.000", "-030.000"},
        {"400\r", 10, "400", "010.000"},      {"12,5\r", 12.5, "012.500", "012.500"},
        {"1x2a\r", 12, "012.000", "012.000"}, {"-\r", 0, "000.000", "000.000"},
        {"360\r", 360, "360.000", "360.000"},
    };
    for (const Case& c : cases) {
        TextApp t;
        AppState& s = t.s;
        // The old angle of 10 tells refusal from wrapping: 400 would wrap to 40, but 10 is
        // expected, the old angle kept. The box still shows 400 after Enter, and losing the focus
        // rewrites it from the setting as 010.000.
        s.settings.textRotation = 10;
        s.routines.events.boxClick(s, "textrot");
        EXPECT_EQ(s.ui.textrot, "");
        t.typeInBox("textrot", c.typed);
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(s.settings.textRotation, c.rotation);
        EXPECT_EQ(s.ui.textrot, c.shown);
        EXPECT_EQ(s.ui.focus, Focus::Pic1);
        s.routines.events.boxLostFocus(s, "textrot");
        EXPECT_EQ(s.ui.textrot, c.afterFocus);
        EXPECT_EQ(s.ui.label17, "Text \xC2\xB0");
    }
}

TEST(TextRotationBox, CommaMetricShowsACommaAndMStartsTheMatch) {
    TextApp t;
    AppState& s = t.s;
    s.settings.commaMetric = 1;
    s.routines.events.boxClick(s, "textrot");
    t.typeInBox("textrot", "12,5\r");
    s.routines.events.boxLostFocus(s, "textrot");
    EXPECT_EQ(s.ui.textrot, "012,500");
    // In this box m acts as a command: it starts the match and is swallowed, so the formatted
    // angle has to stand unchanged.
    t.typeInBox("textrot", "m");
    EXPECT_EQ(s.cmd.currentFunction, "Text Rotation Match");
    EXPECT_EQ(s.ui.textrot, "012,500") << "the letter is not typed";
}

// In us a plain number counts 12 units and a foot mark multiplies by 12 again: 1'6 is (12 + 6) *
// 12 = 216, and 3.1/2 is 3.5 * 12 = 42. In 2f a plain 2 gives 24. In mm 25.419542 makes 12 units,
// so 101.637 gives 47.98. A minus is refused as a character, while 0 and input without digits are
// refused as out of range.
TEST(TextSize, AnswersInEachNumberStyle) {
    struct Case {
        const char* units;
        const char* answer;
        float size; // drawing units; 48 when refused
        const char* message;
    } cases[] = {
        {"us", "6", 72, nullptr},
        {"us", "1'6", 216, nullptr},
        {"us", "5'", 720, nullptr},
        {"us", "1'2'3", 420, nullptr},
        {"us", "3.1/2", 42, nullptr},
        {"us", "1,5", 18, nullptr},
        {"2f", "2", 24, nullptr},
        {"2f", "2'", 288, nullptr},
        {"mm", "25.419542", 12, nullptr},
        {"mm", "101.637", 47.98f, nullptr},
        {"us", ".", 48, OutOfRangeMessage},
        {"us", "''", 48, OutOfRangeMessage},
        {"us", "0", 48, OutOfRangeMessage},
        {"us", "4a", 48, InvalidCharacterMessage},
        {"us", "-4", 48, InvalidCharacterMessage},
        {"mm", "1/2", 48, InvalidCharacterMessage},
        // No text of such a size could be stored: the largest is a quarter
        // of the coordinate bound.
        {"us", "83333333", 48, TextsTooLarge},
        {"mm", "3000000000", 48, TextsTooLarge},
        {"us", "20000000", 2.4e8f, nullptr},
    };
    for (const Case& c : cases) {
        TextApp t;
        AppState& s = t.s;
        s.settings.unitsCode = c.units;
        t.app.dialogs.inputAnswers.push_back(std::string(c.answer));
        t.command("tk3");
        SCOPED_TRACE(std::string(c.units) + " " + c.answer);
        // A refused answer must leave the starting size of 48, so the size is checked for refusals
        // as well as for accepted answers.
        EXPECT_NEAR(s.settings.textSize, c.size, 0.01);
        if (c.message) {
            EXPECT_EQ(t.messages(), std::vector<std::string>{c.message});
        } else EXPECT_TRUE(t.messages().empty());
        EXPECT_EQ(t.app.dialogs.inputTitles[0], "Text Size");
    }
}

TEST(TextSize, ThePromptShowsTheSizeInTheCurrentStyleAndThePendingLineSurvives) {
    struct Case {
        const char* units;
        int16_t comma;
        float size;
        const char* shown;
    } cases[] = {{"us", 0, 48, "4.000"}, {"us", 0, 6, ".500"}, {"mm", 0, 48, "101.637"}, {"cm", 1, 48, "10,164"}};
    for (const Case& c : cases) {
        TextApp t;
        AppState& s = t.s;
        s.settings.unitsCode = c.units;
        s.settings.commaMetric = c.comma;
        s.settings.textSize = c.size;
        t.command("funktp");
        t.press(100, 100);
        s.ui.entry = "HALL";
        t.app.dialogs.inputAnswers.push_back(std::nullopt);
        t.command("tk3");
        EXPECT_EQ(t.app.dialogs.inputPrompts[0],
                  std::string("Current Text Size is ") + c.shown + ":\n\rEnter a new Text Size.");
        EXPECT_EQ(s.settings.textSize, c.size);
        // The test fills only entry, so finding HALL in text1 shows that the pending line was
        // carried over although the dialog was cancelled.
        EXPECT_EQ(s.ui.text1, "HALL");
        EXPECT_EQ(s.ui.focus, Focus::Entry);
    }
}
