// The Line Width, Line Style and Numeric Display menus, driven by their
// control names as the window drives them.
#include "files/current_settings.h"
#include "menu_command.h"
#include "model/object_table.h"
#include "model/state.h"
#include "support/scripted.h"

#include <gtest/gtest.h>

using namespace pel;

namespace {

using test::run;

// The result follows the order of this list, not the order of the clicks, so an expected list
// names the number style first and num5 last.
std::vector<std::string> checkedNumberItems(const AppState& s) {
    std::vector<std::string> on;
    for (const char* i : {"num1", "num2", "num3", "num4", "num4a", "num4b", "num5"})
        if (s.ui.checked(i)) on.push_back(i);
    return on;
}

using Names = std::vector<std::string>;

} // namespace

TEST(CurrentSettings, EachPenSetsTheBoxAndTheColourOfTheNextObject) {
    const struct {
        const char* item;
        int32_t colour;
    } pens[] = {{"lw3", 0xFF0000}, {"lw4", 0x00FF00}, {"lw5", 0xFFFF00}, {"lw6", 0x0000FF},
                {"lw7", 0xFF00FF}, {"lw8", 0x0080FF}, {"lw9", 0x00FFFF}, {"lw10", 0xFFFFFF}};
    test::TestApp app;
    AppState& s = app.s;
    for (const auto& p : pens) {
        run(s, p.item);
        EXPECT_EQ(s.ui.settsColour, p.colour) << p.item;
        EXPECT_EQ(s.settings.currentColour, p.colour) << p.item;
    }
    // The loop ended on white, so the row below must carry a colour picked after it. With red in
    // the low byte, 0x0080FF is full red and half green.
    run(s, "lw8"); // "6:Brown" is an orange
    appendLine(s, {}, {});
    commitNewRow(s);
    EXPECT_EQ(s.objects[1].colour, 0x0080FF);
    EXPECT_EQ(s.ui.setts, "Solid"); // a colour leaves the style's name alone
}

TEST(CurrentSettings, EachStyleShowsItsNameAndStylesTheNextLine) {
    test::TestApp app;
    AppState& s = app.s;
    const char* items[] = {"ls3", "ls4", "ls5", "ls6", "ls7"};
    const char* names[] = {"Solid", "Dash", "Dot", "Dash-Dot", "Dash-Dot-Dot"};
    for (int16_t i = 0; i < 5; ++i) {
        // The style stored is the item's place in the menu: ls3 gives 0 and ls7 gives 4, which is
        // what the line committed after the loop carries.
        run(s, items[i]);
        EXPECT_EQ(s.ui.setts, names[i]);
        EXPECT_EQ(s.settings.currentLineStyle, i);
    }
    appendLine(s, {}, {});
    commitNewRow(s);
    EXPECT_EQ(s.objects[1].lineStyle, 4);
    // No pen was picked in this test, so the box still has its start colour: a style leaves the
    // colour alone.
    EXPECT_EQ(s.ui.settsColour, Colour::Aqua);
}

TEST(CurrentSettings, TheFocusGoesBackToTheTextBeingTyped) {
    const struct {
        const char* function;
        int16_t step;
        Focus focus;
    } cases[] = {
        {"Place Text", 1, Focus::Entry}, {"Place Text", 0, Focus::Pic1}, {"Text Edit", 3, Focus::Entry},
        {"Leader", 0, Focus::Entry},     {"Leader", 1, Focus::Pic1},     {"Line", 1, Focus::Pic1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.function) + " step " + std::to_string(c.step));
        // A new app for each case, so that the focus left by one cannot pass for the result of the
        // next.
        test::TestApp app;
        AppState& s = app.s;
        s.cmd.currentFunction = c.function;
        s.cmd.step = c.step;
        s.ui.entry = "Room 12";
        // The caret starts inside the text, so the 7 expected below, the length of "Room 12",
        // shows that it was moved to the end.
        s.ui.entryCaretCharacters = 2;
        run(s, "lw6");
        EXPECT_EQ(s.ui.focus, c.focus);
        EXPECT_EQ(s.ui.entry, "Room 12");
        if (c.focus == Focus::Entry) {
            EXPECT_EQ(s.ui.entryCaretCharacters, 7);
        }
        run(s, "ls4");
        EXPECT_EQ(s.ui.focus, c.focus);
    }
}

TEST(CurrentSettings, NumberStylesCheckOneItemAndKeepTheCommaOnlyWhenMetric) {
    test::TestApp app;
    AppState& s = app.s;
    EXPECT_EQ(checkedNumberItems(s), Names{"num1"});

    // Comma Metric does nothing at all under an imperial style.
    s.ui.focus = Focus::Entry;
    // The focus is put in the entry first because an accepted item moves it to Pic1, as the metric
    // case below shows; here it has to stay.
    run(s, "num5");
    EXPECT_EQ(s.settings.commaMetric, 0);
    EXPECT_EQ(checkedNumberItems(s), Names{"num1"});
    EXPECT_EQ(s.ui.focus, Focus::Entry);

    run(s, "num4");
    EXPECT_EQ(s.settings.unitsCode, "br");
    run(s, "num5");
    EXPECT_EQ(s.settings.commaMetric, 1);
    EXPECT_EQ(checkedNumberItems(s), (Names{"num4", "num5"}));
    // The boxes are rewritten at once with the new decimal sign, without waiting for the pointer
    // to move.
    EXPECT_EQ(s.ui.snapper, "025,000");
    EXPECT_EQ(s.ui.focus, Focus::Pic1);

    run(s, "num4b"); // between metric styles the comma stays
    EXPECT_EQ(s.settings.unitsCode, "mm");
    EXPECT_EQ(s.settings.commaMetric, 1);
    EXPECT_EQ(checkedNumberItems(s), (Names{"num4b", "num5"}));

    run(s, "num5"); // toggles back
    EXPECT_EQ(s.settings.commaMetric, 0);
    EXPECT_EQ(s.ui.angle, "000.000");
    // Turns the comma on again, so that the imperial style picked next has something to clear.
    run(s, "num5");

    run(s, "num2"); // an imperial style clears it
    EXPECT_EQ(s.settings.unitsCode, "2f");
    EXPECT_EQ(s.settings.commaMetric, 0);
    EXPECT_EQ(checkedNumberItems(s), Names{"num2"});
    EXPECT_EQ(s.ui.snapper, "025.000");

    const struct {
        const char* item;
        const char* code;
    } styles[] = {{"num1", "us"}, {"num2", "2f"}, {"num3", "3i"}, {"num4", "br"}, {"num4a", "cm"}, {"num4b", "mm"}};
    // The comma was cleared by num2 above and must not come back on the return to a metric style,
    // so one item is checked at a time.
    for (const auto& st : styles) {
        run(s, st.item);
        EXPECT_EQ(s.settings.unitsCode, st.code);
        EXPECT_EQ(checkedNumberItems(s), Names{st.item});
    }
}
