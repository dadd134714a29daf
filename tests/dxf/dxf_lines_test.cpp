// The form of the file's lines: number texts, codes, integers and texts.
#include "dxf/dxf_lines.h"

#include "dxf/dxf_pairs.h"
#include "model/numbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace pel::dxf {
namespace {

// Seven digits in the general form where they give back what the value
// stands for once read, more where they do not, in the same form.
TEST(DxfNumberText, SinglePrecisionInSevenDigitsOrAsManyMoreAsTheReadingNeeds) {
    const struct {
        float v;
        const char* text;
    } cases[] = {
        {4.0f, "4"},
        {2.5f, "2.5"},
        {0.5f, "0.5"},
        {-2.5f, "-2.5"},
        {-0.0f, "0"},
        {0.0f, "0"},
        {1.0f / 3, "0.33333334"},
        {0.0001f, "0.0001"},
        {1e-5f, "1E-05"},
        {9999999.0f, "9999999"},
        {12345678.0f, "1.2345678E+07"},
        {-12345678.0f, "-1.2345678E+07"},
        {2.664f, "2.664"},
        {0.8660254f, "0.8660254"},
        // A survey's northing: seven digits would read back as 1768912.
        {1768911.625f, "1768911.6"},
        {83333336.0f, "8.3333336E+07"},
        {std::numeric_limits<float>::quiet_NaN(), "0"},
        {std::numeric_limits<float>::infinity(), "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(numberText(c.v), c.text) << c.v;
}

// Over floats of every magnitude a drawing holds, each text reads back as
// Open DXF reads it (narrowed to a float, times 12) to the drawing units the
// value stands for, in the fewest digits from seven on; where seven do, the
// text is the seven-digit one files always had.
TEST(DxfNumberText, EverySinglePrecisionValueReadsBackInTheFewestDigits) {
    const auto drawingUnits = [](const std::string& text) {
        const std::optional<double> v = readDxfNumber(text);
        return v ? static_cast<float>(*v) * 12.0f : std::numeric_limits<float>::quiet_NaN();
    };
    const auto digitsOf = [](const std::string& text) {
        const std::string mantissa = text.substr(0, text.find('E'));
        const size_t first = mantissa.find_first_not_of("-0.");
        int n = 0;
        for (size_t i = first; i < mantissa.size(); ++i) n += mantissa[i] != '.';
        return n;
    };
    int sevens = 0, more = 0;
    for (float x = 1e-6f; x < 1.2e9f; x *= 1.0137f) {
        float v = x / 12.0f;
        for (int k = 0; k < 40; ++k, v = std::nextafter(v, 2 * v)) {
            for (const float w : {v, -v}) {
                const std::string text = numberText(w), seven = formatGeneral(w, 7);
                ASSERT_EQ(drawingUnits(text), w * 12.0f) << text;
                if (drawingUnits(seven) == w * 12.0f) {
                    ASSERT_EQ(text, seven);
                    ++sevens;
                    continue;
                }
                ++more;
                ASSERT_LE(digitsOf(text), 9) << text;
                // One digit fewer would not do.
                ASSERT_NE(drawingUnits(formatGeneral(w, digitsOf(text) - 1)), w * 12.0f) << text;
                ASSERT_EQ(text.find('E') != std::string::npos, std::abs(w) >= 1e7f || std::abs(w) < 1e-4f) << text;
            }
        }
    }
    EXPECT_GT(sevens, 0);
    EXPECT_GT(more, 0);
}

TEST(DxfNumberText, DoublePrecisionInTheGeneralFormOfFifteenDigits) {
    const struct {
        double v;
        const char* text;
    } cases[] = {
        {1.5707963267948966 * 57.29578, "90.0000007648485"},
        {48.0 / 12.0 * 0.666, "2.664"},
        {0.0, "0"},
        {-0.0, "0"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {-30.0, "-30"},
        {0.1, "0.1"},
    };
    for (const auto& c : cases) EXPECT_EQ(numberText(c.v), c.text) << c.v;
}

// A double the reading keeps as it stands (a text's angle) comes back
// whole: in fifteen digits where they give it back, else in sixteen or
// seventeen, whichever are the fewest that do.
TEST(DxfNumberText, AKeptDoubleComesBackWhole) {
    const struct {
        double v;
        const char* text;
    } cases[] = {
        {30.0, "30"}, {0.1, "0.1"}, {100.0 / 3, "33.333333333333336"}, {-1.0 / 3, "-0.3333333333333333"}, {0.0, "0"},
    };
    for (const auto& c : cases) {
        Lines out;
        out.keptNumber(50, c.v);
        EXPECT_EQ(out.bytes(), std::string(" 50\r\n") + c.text + "\r\n") << c.v;
        EXPECT_EQ(readDxfNumber(c.text), c.v);
    }
}

TEST(DxfLines, CodesIntegersAndValuesEachOnALineEndingInCrLf) {
    Lines out;
    out.code(0);
    out.code(9);
    out.code(62);
    out.code(100);
    out.int6(70, 3020);
    out.int6(70, -1);
    out.number(10, 1.5f);
    out.number(50, 90.0);
    out.pair(1, "");
    EXPECT_EQ(out.bytes(), "  0\r\n  9\r\n 62\r\n100\r\n 70\r\n  3020\r\n 70\r\n    -1\r\n 10\r\n1.5\r\n 50\r\n90\r\n"
                           "  1\r\n\r\n");
}

TEST(DxfLines, IntegersWiderThanSixAndCodesBeyondThreeDigitsAreWrittenWhole) {
    const struct {
        int value;
        const char* text;
    } integers[] = {{0, "     0"},        {-99999, "-99999"},       {999999, "999999"},
                    {1234567, "1234567"}, {INT_MIN, "-2147483648"}, {INT_MAX, "2147483647"}};
    for (const auto& c : integers) {
        Lines out;
        out.int6(70, c.value);
        EXPECT_EQ(out.bytes(), std::string(" 70\r\n") + c.text + "\r\n") << c.value;
    }
    Lines out;
    out.code(999);
    out.code(1071);
    out.code(-5);
    EXPECT_EQ(out.bytes(), "999\r\n1071\r\n -5\r\n");
}

TEST(DxfLines, TextsGoOutInWindows1252WithControlCharactersAsBlanks) {
    const struct {
        const char* utf8;
        const char* file;
    } cases[] = {
        {"plain", "plain"},           {"two\r\nlines", "two  lines"},
        {"tab\there", "tab here"},    {"caf\xC3\xA9", "caf\xE9"}, // é
        {"\xE2\x82\xAC 5", "\x80 5"},                             // the euro sign
        {"\xE4\xB8\xAD", "?"},                                    // outside the code page
        {"c1\xC2\x81", "c1 "},                                    // a C1 control
        {"del\x7F", "del "},
    };
    for (const auto& c : cases) {
        Lines out;
        out.text(1, c.utf8);
        EXPECT_EQ(out.bytes(), std::string("  1\r\n") + c.file + "\r\n") << c.utf8;
        EXPECT_EQ(fileText(c.utf8), c.file);
    }
}

} // namespace
} // namespace pel::dxf
