// The form of the file's lines: number texts, codes, integers and texts.
#include "dxf/dxf_lines.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace pel::dxf {
namespace {

TEST(DxfNumberText, SinglePrecisionInTheGeneralFormOfSevenDigits) {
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
        {1.0f / 3, "0.3333333"},
        {0.0001f, "0.0001"},
        {1e-5f, "1E-05"},
        {9999999.0f, "9999999"},
        {12345678.0f, "1.234568E+07"},
        {-12345678.0f, "-1.234568E+07"},
        {2.664f, "2.664"},
        {0.8660254f, "0.8660254"},
        {std::numeric_limits<float>::quiet_NaN(), "0"},
        {std::numeric_limits<float>::infinity(), "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(numberText(c.v), c.text) << c.v;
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
