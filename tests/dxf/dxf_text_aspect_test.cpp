// Set DXF Text Aspect: what it asks, what it takes and how it keeps it.
#include "../files/menu_command.h"
#include "model/state.h"
#include "support/scripted.h"

#include "core/size_dialog.h"
#include "core/startup.h"

#include <gtest/gtest.h>

using namespace pel;

namespace {

// The aspect after one answer, and the messages it brought.
std::pair<std::string, std::vector<std::string>> answered(const std::string& start, std::optional<std::string> answer) {
    // Each call has a TestApp of its own, so neither a setting nor a message carries over from one
    // answer to the next. `start` is put straight into the setting, without passing through the
    // command; an `answer` of nullopt stands for a cancel.
    test::TestApp app;
    app.s.settings.dxfTextAspect = start;
    app.dialogs.inputAnswers.push_back(std::move(answer));
    test::run(app.s, "setdxftextaspect");
    std::vector<std::string> said;
    for (const auto& m : app.dialogs.messages) said.push_back(m.text);
    return {app.s.settings.dxfTextAspect, said};
}

} // namespace

// The command runs twice on one drawing state: the first answer, "3", is kept as "3.00", and the
// second prompt and its default must show that text. The second answer is a cancel, so "3.00" must
// still stand at the end.
TEST(DxfTextAspect, AsksWithTheCurrentValue) {
    test::TestApp app;
    EXPECT_EQ(app.s.settings.dxfTextAspect, "1.0");
    app.dialogs.inputAnswers.push_back("3");
    app.dialogs.inputAnswers.push_back(std::nullopt);
    test::run(app.s, "setdxftextaspect");
    test::run(app.s, "setdxftextaspect");
    // An ASSERT, since the checks below index both prompts.
    ASSERT_EQ(app.dialogs.inputPrompts.size(), 2u);
    EXPECT_EQ(app.dialogs.inputPrompts[0], "Existing Aspect Ratio is 1.0. Enter new Aspect Ratio.");
    EXPECT_EQ(app.dialogs.inputTitles[0], "DXF Text Aspect Ratio");
    EXPECT_EQ(app.dialogs.inputDefaults[0], "1.0");
    EXPECT_EQ(app.dialogs.inputPrompts[1], "Existing Aspect Ratio is 3.00. Enter new Aspect Ratio.");
    EXPECT_EQ(app.dialogs.inputDefaults[1], "3.00");
    EXPECT_EQ(app.s.settings.dxfTextAspect, "3.00");
}

// An answer that is no number from 0.5 to 3 is refused with the message of
// the dialogs that ask for a size; an empty answer or a cancel says nothing.
TEST(DxfTextAspect, TakesNumbersFromHalfToThreeAndRefusesTheRestAloud) {
    // A number taken is rewritten with two decimals, so 2.999 rounds to "3.00" and a typed "1.0"
    // becomes "1.00". An empty answer or a cancel leaves the starting "1.0" as it was, which tells
    // the two apart.
    const std::vector<std::pair<std::optional<std::string>, std::string>> taken{
        {"3", "3.00"},      {"0.5", "0.50"},   {".75", "0.75"}, {"2.5", "2.50"},       {"1.0", "1.00"},
        {" 1.25 ", "1.25"}, {"2.999", "3.00"}, {"", "1.0"},     {std::nullopt, "1.0"},
    };
    for (const auto& [answer, expected] : taken) {
        const auto [aspect, said] = answered("1.0", answer);
        EXPECT_EQ(aspect, expected) << answer.value_or("<cancel>");
        EXPECT_TRUE(said.empty()) << answer.value_or("<cancel>");
    }
    // Some are refused for their form alone: "1e0" would be 1, well within the range.
    const std::vector<std::string> refused{
        "3.01",
        "0.49",
        "-1",
        "abc",
        "nan",
        "inf",
        "0x10",
        "1e0",
        "1,5",
        "1.2.3",
        "99999999999999999999999999999999999999999",
        std::string(2000, '7'),
    };
    for (const std::string& answer : refused) {
        // Starting from 1.25 rather than the default shows that a refusal keeps the old value
        // instead of resetting it.
        const auto [aspect, said] = answered("1.25", answer);
        EXPECT_EQ(aspect, "1.25") << answer.substr(0, 40);
        EXPECT_EQ(said, std::vector<std::string>{OutOfRangeMessage}) << answer.substr(0, 40);
    }
}

TEST(DxfTextAspect, SurvivesARestartAndADamagedStoredValueReadsAsTheDefault) {
    test::TestApp first;
    first.dialogs.inputAnswers.push_back("0.8");
    test::run(first.s, "setdxftextaspect");
    ASSERT_TRUE(formUnload(first.s));

    // Stored text that passes is kept as written, "0.8" not becoming "0.80". The check is stricter
    // than for typed answers: " 1.5" is turned down here for its leading space.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"0.80", "0.80"},
        {"0.8", "0.8"},
        {"3", "3"},
        {"abc", "1.0"},
        {"1.0\r\n  0", "1.0"},
        {"7", "1.0"},
        {"", "1.0"},
        {" 1.5", "1.0"},
        {"nan", "1.0"},
        // The longest text the setting keeps, 16 characters, and one more.
        {"1.00000000000000", "1.00000000000000"},
        {"1.000000000000000", "1.00"},
    };
    for (const auto& [storedText, expected] : cases) {
        test::TestApp next(false);
        next.store.values = first.store.values;
        // "0.80" is not written, so that case reads what the first session itself stored.
        if (storedText != "0.80") next.store.values[{AppTitle, "datest", "wkdxfasp"}] = storedText;
        formLoad(next.s);
        EXPECT_EQ(next.s.settings.dxfTextAspect, expected) << storedText;
    }
}
