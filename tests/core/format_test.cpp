// Fixed number patterns and the rounding of conversions to integers.
#include "model/numbers.h"

#include <gtest/gtest.h>

using namespace pel;

TEST(FormatPattern, ShowsFixedDigitsAndRoundsHalvesAwayFromZeroInDecimal) {
    struct Case {
        double v;
        const char* pattern;
        const char* text;
    };
    const Case cases[] = {
        {0, "000.000", "000.000"},
        {25, "000.000", "025.000"},
        {-140, "000.000", "-140.000"},
        {0.0625, "000.000", "000.063"},
        {0.0025, "000.000", "000.003"},
        {0.0075, "000.000", "000.008"},
        {359.9996, "000.000", "360.000"},
        {1234.5, "000.000", "1234.500"},
        {-0.0001, "000.000", "000.000"},
        {0.5, "#.000", ".500"},
        {2.5, "0", "3"},
        {12.3456, "#0.00", "12.35"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatPattern(c.v, c.pattern), c.text) << c.v << " " << c.pattern;
}

TEST(RoundHalfEven, RoundsTiesToTheEvenNeighbour) {
    EXPECT_EQ(roundHalfEven(2.5), 2.0);
    EXPECT_EQ(roundHalfEven(3.5), 4.0);
    EXPECT_EQ(roundHalfEven(-2.5), -2.0);
    EXPECT_EQ(toInt16(452.5), 452);
    EXPECT_EQ(toInt16(1e9), 32767);
    EXPECT_EQ(toInt32(-1e12), INT32_MIN);
}

TEST(ShortestFloat, GivesTheShortestTextThatReadsBack) {
    EXPECT_EQ(shortestFloat(6.0f), "6");
    EXPECT_EQ(shortestFloat(0.125f), "0.125");
    EXPECT_EQ(shortestFloat(1.0f / 12.0f), "0.083333336");
}
