// The Dimensions menu and Angular Display: each item's setting and check
// marks, where the focus goes back to, the radial text mode, the one-time
// hint, Move Dimension Text's start and the Arrow Size dialog.
#include "dimensions/dimension_menu.h"

#include "core/size_dialog.h"
#include "support/scenario.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace pel;

namespace {

// The expected text is spelled out here and compared in full, so a change of wording in the dialog
// must be made here too.
const char* const ArrowsTooLarge = "Dimensions and leaders with arrows of this size would reach beyond the drawing's "
                                   "limits. Enter a smaller Arrow Size.";

// Gives back the checked items in the order asked. Comparing the whole list with a single name
// shows both that this item is checked and that its neighbours are not.
std::vector<std::string> checkedAmong(const AppState& s, std::initializer_list<const char*> items) {
    std::vector<std::string> on;
    for (const char* i : items)
        if (s.ui.checked(i)) on.push_back(i);
    return on;
}

// Each of these groups expands to a braced list, so the same text serves as an argument of
// checkedAmong and as the group of a Case.
#define ARROW_ITEMS                                                                                                    \
    { "dim3", "dim4", "dim5" }
#define TOLERANCE_ITEMS                                                                                                \
    { "dtol2", "dtol3", "dtol4", "dtol5", "dtol6" }
#define ANGLE_ITEMS                                                                                                    \
    { "ang1", "ang2" }
using Names = std::vector<std::string>;

} // namespace

// Each row is chosen in turn in one scenario, so a row starts from what the rows before it left.
// The starting marks are tested first, and the item already marked in a group comes after another
// of its group. Choosing dim5, dtol3 or ang1 therefore has to change something to pass.
TEST(DimensionMenu, EachItemSetsItsValueAndTheOnlyCheckMarkOfItsGroup) {
    struct Case {
        const char* item;
        std::function<bool(const DrawingSettings&)> set;
        // Refers to an array it does not own. The arrays live as long as `cases`, which is
        // initialised in place; a Case copied out of it must not outlive it.
        std::initializer_list<const char*> group;
    };
    // The arrow items run against their stored numbers: dim3 stores 3, dim4 stores 2 and dim5
    // stores 1. The tolerances halve from 1/4 down to 1/64 of an inch.
    const Case cases[] = {
        {"dim3", [](const DrawingSettings& d) { return d.arrowStyle == 3; }, ARROW_ITEMS},
        {"dim4", [](const DrawingSettings& d) { return d.arrowStyle == 2; }, ARROW_ITEMS},
        {"dim5", [](const DrawingSettings& d) { return d.arrowStyle == 1; }, ARROW_ITEMS},
        {"dtol2", [](const DrawingSettings& d) { return d.dimTolerance == 0.25f; }, TOLERANCE_ITEMS},
        {"dtol3", [](const DrawingSettings& d) { return d.dimTolerance == 0.125f; }, TOLERANCE_ITEMS},
        {"dtol4", [](const DrawingSettings& d) { return d.dimTolerance == 0.0625f; }, TOLERANCE_ITEMS},
        {"dtol5", [](const DrawingSettings& d) { return d.dimTolerance == 0.03125f; }, TOLERANCE_ITEMS},
        {"dtol6", [](const DrawingSettings& d) { return d.dimTolerance == 0.015625f; }, TOLERANCE_ITEMS},
        {"ang2", [](const DrawingSettings& d) { return d.angularDisplay == 1; }, ANGLE_ITEMS},
        {"ang1", [](const DrawingSettings& d) { return d.angularDisplay == 0; }, ANGLE_ITEMS},
    };
    test::Scenario t;
    EXPECT_EQ(checkedAmong(t.s, ARROW_ITEMS), Names{"dim5"});
    EXPECT_EQ(checkedAmong(t.s, TOLERANCE_ITEMS), Names{"dtol3"});
    EXPECT_EQ(checkedAmong(t.s, ANGLE_ITEMS), Names{"ang1"});
    for (const Case& c : cases) {
        t.command(c.item);
        EXPECT_TRUE(c.set(t.s.settings)) << c.item;
        EXPECT_EQ(checkedAmong(t.s, c.group), Names{c.item});
    }
    // A new tolerance rounds the next length.
    t.command("dtol6");
    // Lengths are held in twelfths of an inch, so 100 is 8.333 inches. That is 533.33
    // sixty-fourths, rounded to 533, or 8 21/64. The starting tolerance of 1/8 would have given 8
    // 3/8.
    EXPECT_EQ(t.s.routines.formatLength(t.s, 100, LengthKind::Distance).text, "8 21/64\"");
}

TEST(DimensionMenu, ASettingChosenWhileTypingATextKeepsTheCaretInTheEntryBox) {
    test::Scenario t;
    AppState& s = t.s;
    s.cmd.currentFunction = s.cmd.baseFunction = "Place Text";
    s.cmd.step = 1;
    s.ui.entry = "ROOM 1";
    s.ui.entryCaretCharacters = 2;
    for (const char* item : {"dtol4", "dim3"}) {
        // Cleared on every pass, so that the focus found afterwards was set by this command and
        // not by the one before.
        s.ui.focus = Focus::None;
        t.command(item);
        EXPECT_EQ(s.ui.focus, Focus::Entry) << item;
        // The caret goes from 2 to 6, the length of "ROOM 1": it lands behind the last character,
        // not where it stood.
        EXPECT_EQ(s.ui.entryCaretCharacters, 6) << item;
        EXPECT_EQ(s.ui.entry, "ROOM 1");
    }
    // The angle display leaves the focus alone.
    s.ui.focus = Focus::None;
    t.command("ang2");
    EXPECT_EQ(s.ui.focus, Focus::None);

    // With a drawing function current, the same kind of item hands the focus to the drawing area,
    // even though the entry box still holds text.
    s.cmd.currentFunction = s.cmd.baseFunction = "Line";
    t.command("dtol2");
    EXPECT_EQ(s.ui.focus, Focus::Pic1);
}

TEST(DimensionMenu, ReturnRadiusTogglesItsCaptionOnly) {
    test::Scenario t;
    EXPECT_EQ(t.s.ui.captionOr("retrad", "Return Radius"), "Return Radius");
    t.command("retrad");
    // The fallback is "?" from here on, so a caption that was never stored could not pass for the
    // right one.
    EXPECT_EQ(t.s.ui.captionOr("retrad", "?"), "Return Diameter");
    t.command("retrad");
    EXPECT_EQ(t.s.ui.captionOr("retrad", "?"), "Return Radius");
}

TEST(DimensionMenu, TheTrueTypeHintShowsOnceForAnyStoredValue) {
    test::Scenario t;
    // One answer is queued for the one message expected; the second dim1 below must not ask again.
    t.app.dialogs.messageAnswers.push_back(MsgResult::Ok);
    t.command("dim1");
    ASSERT_EQ(t.app.dialogs.messages.size(), 1u);
    EXPECT_EQ(t.app.dialogs.messages[0].text, "You must choose a TrueType font for Pelmora to work Properly");
    EXPECT_EQ(t.app.dialogs.messages[0].buttons, MsgButtons::Ok);
    // The extra parentheses keep the commas of the braced key from being read as separators of the
    // macro's arguments.
    EXPECT_EQ((t.app.store.values[{AppTitle, "1strun", "1strun2"}]), "okrundun");
    t.command("dim1");
    EXPECT_EQ(t.app.dialogs.messages.size(), 1u);

    test::Scenario other;
    // This differs from the value the menu itself stores, and still keeps the hint away: what
    // counts is that something is stored, not what it says.
    other.app.store.values[{AppTitle, "1strun", "1strun2"}] = "seen";
    other.command("dim1");
    EXPECT_TRUE(other.app.dialogs.messages.empty());
}

TEST(DimensionMenu, MoveDimensionTextIsOfferedWithItsClicksAndStartsOnlyBetweenFunctions) {
    // The menu item depends on the function being registered already, so registerFunction has to
    // run before installDimensionMenu.
    Routines without;
    installDimensionMenu(without);
    EXPECT_EQ(without.commands.count("dim11"), 0u) << "its clicks come with Stretch";

    Routines with;
    registerFunction(with, {.name = "Move Dimension Text", .click = [](AppState&) {}});
    installDimensionMenu(with);
    ASSERT_EQ(with.commands.count("dim11"), 1u);

    test::Scenario t;
    AppState& s = t.s;
    // One press leaves Line at step 1, waiting for its next point. The start is then refused, yet
    // the focus still goes to the drawing area.
    t.press(5, 5);
    s.ui.focus = Focus::None;
    startMoveDimensionText(s);
    EXPECT_EQ(s.cmd.currentFunction, "Line") << "a function between its points keeps them";
    EXPECT_EQ(s.cmd.step, 1);
    EXPECT_EQ(s.ui.focus, Focus::Pic1);

    t.esc();
    startMoveDimensionText(s);
    EXPECT_EQ(s.cmd.currentFunction, "Move Dimension Text");
    // Only the current function changes; the base function stays Line.
    EXPECT_EQ(s.cmd.baseFunction, "Line");
    EXPECT_EQ(s.cmd.stepPrompt, "(Click near text:)");
}

TEST(ArrowSize, TheAnswerBecomesTheArrowSizeInTheCurrentNumberStyle) {
    struct Case {
        const char* units;
        int16_t comma;
        std::optional<std::string> answer;
        float size;          // the arrow size afterwards, from 48
        const char* shown;   // the size in the prompt
        const char* message; // "" for none
    };
    // Sizes are stored in twelfths of an inch: "0.5" gives 6, and "1'6" is 18 inches, so 216. In
    // "1'2'3" only the first foot mark counts, giving 12 + 23 = 35 inches, or 420. Under "2f" a
    // bare 2 is still inches, 24, while "2'" gives 288. The largest size is 250,000,000: 20000000
    // inches make 240,000,000 and pass, 21000000 make 252,000,000 and are refused.
    const Case cases[] = {
        {"us", 0, "0.5", 6, "4.000", ""},
        {"us", 0, "1'6", 216, "4.000", ""},
        {"us", 0, "1'2'3", 420, "4.000", ""},
        {"us", 0, "3.1/2", 42, "4.000", ""},
        {"us", 0, "1,5", 18, "4.000", ""},
        {"2f", 0, "2", 24, "4.000", ""},
        {"2f", 0, "2'", 288, "4.000", ""},
        {"mm", 0, "25.419542", 12, "101.637", ""},
        {"cm", 1, "25,419542", 120, "10,164", ""},
        {"us", 0, std::nullopt, 48, "4.000", ""},
        {"us", 0, "", 48, "4.000", ""},
        {"us", 0, "4a", 48, "4.000", InvalidCharacterMessage},
        {"us", 0, "-4", 48, "4.000", InvalidCharacterMessage},
        {"2f", 0, "1/2", 48, "4.000", InvalidCharacterMessage},
        {"br", 0, "1'", 48, ".102", InvalidCharacterMessage},
        // What reads as no size above 0 changes nothing, and says so.
        {"us", 0, ".", 48, "4.000", OutOfRangeMessage},
        {"us", 0, "''", 48, "4.000", OutOfRangeMessage},
        {"us", 0, "0", 48, "4.000", OutOfRangeMessage},
        {"us", 0, "1+2", 48, "4.000", OutOfRangeMessage},
        {"mm", 0, "1e5", 48, "101.637", InvalidCharacterMessage},
        // A size no dimension could be stored with: the largest is a
        // quarter of the bound, 20,833,333 1/3 inches.
        {"us", 0, "99999999999", 48, "4.000", ArrowsTooLarge},
        {"us", 0, "83333333", 48, "4.000", ArrowsTooLarge},
        {"us", 0, "21000000", 48, "4.000", ArrowsTooLarge},
        {"us", 0, "20000000", 2.4e8f, "4.000", ""},
        {"us", 0, "1/2", 48, "4.000", "Slash without a decimal point!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.units) + " \"" + c.answer.value_or("<cancel>") + "\"");
        test::Scenario t;
        AppState& s = t.s;
        s.settings.unitsCode = c.units;
        s.settings.commaMetric = c.comma;
        // Unlike the arrow size's 48, so a size written to the wrong setting would show.
        s.settings.textSize = 96;
        t.app.dialogs.inputAnswers.push_back(c.answer);
        // An answer is queued only for the rows that expect a message; the others must finish
        // without one.
        if (*c.message) t.app.dialogs.messageAnswers.push_back(MsgResult::Ok);
        t.command("dim7");
        // Stops the row here if no prompt came, since the next lines read the first element.
        ASSERT_EQ(t.app.dialogs.inputPrompts.size(), 1u);
        EXPECT_EQ(t.app.dialogs.inputPrompts[0],
                  std::string("Current Arrow Size is ") + c.shown + ":\n\rEnter a new Arrow Size.");
        EXPECT_EQ(t.app.dialogs.inputTitles[0], "Arrow Size");
        EXPECT_FLOAT_EQ(s.settings.arrowSize, c.size);
        EXPECT_EQ(s.settings.textSize, 96) << "the text size is its own";
        if (*c.message) {
            ASSERT_EQ(t.app.dialogs.messages.size(), 1u);
            EXPECT_EQ(t.app.dialogs.messages[0].text, c.message);
        } else {
            EXPECT_TRUE(t.app.dialogs.messages.empty());
        }
    }
}

// "6" is accepted and "abc" refused with a message, and both ways out must leave the typed line as
// it was.
TEST(ArrowSize, APlaceTextLineBeingTypedIsIntactAfterwards) {
    for (const char* answer : {"6", "abc"}) {
        test::Scenario t;
        AppState& s = t.s;
        s.cmd.currentFunction = s.cmd.baseFunction = "Place Text";
        s.cmd.step = 1;
        s.ui.entry = "HALL";
        s.ui.text1 = "scratch";
        t.app.dialogs.inputAnswers.push_back(answer);
        t.app.dialogs.messageAnswers.push_back(MsgResult::Ok);
        t.command("dim7");
        EXPECT_EQ(s.ui.entry, "HALL") << answer;
        // text1 does not get "scratch" back: it ends up holding the same text as the entry box.
        EXPECT_EQ(s.ui.text1, "HALL") << answer;
    }
    // An accepted answer gives the caret back where the typing stopped.
    test::Scenario t;
    t.s.cmd.currentFunction = "Place Text";
    t.s.cmd.step = 2;
    t.s.ui.entry = "HALL";
    t.app.dialogs.inputAnswers.push_back("6");
    t.command("dim7");
    EXPECT_EQ(t.s.ui.focus, Focus::Entry);
    // Four is the length of "HALL", so the caret stands behind its last letter.
    EXPECT_EQ(t.s.ui.entryCaretCharacters, 4);
}
