// Fixed number patterns and the rounding of conversions to integers.
#include "model/numbers.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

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

namespace {

// The general form as the library writes it with a precision, an upper-case
// exponent, and "0" for a zero or a value that is not finite: what
// formatGeneral must give, character for character.
std::string libraryGeneral(double v, int digits) {
    if (v == 0 || !std::isfinite(v)) return "0";
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, digits);
    std::string text(buf, r.ptr);
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

// Every value also with its sign turned and with its neighbours on either
// side, in the seven digits of a single and the fifteen of a double.
void expectLibraryForms(double v, int& failures) {
    for (double x : {v, -v, std::nextafter(v, 0.0), std::nextafter(v, HUGE_VAL)}) {
        for (int digits : {7, 15}) {
            const std::string want = libraryGeneral(x, digits);
            if (formatGeneral(x, digits) == want) continue;
            if (++failures <= 20)
                ADD_FAILURE() << std::hexfloat << x << std::defaultfloat << " with " << digits
                              << " digits: " << formatGeneral(x, digits) << " instead of " << want;
        }
    }
}

} // namespace

TEST(FormatGeneral, WritesTheLibrarysGeneralFormForHardCases) {
    struct Case {
        double v;
        int digits;
        const char* text;
    };
    const Case cases[] = {
        {1234567.5, 7, "1234568"}, // a tie goes to the even neighbour
        {1234568.5, 7, "1234568"}, //
        {562949953421312.5, 15, "562949953421312"},
        {12345675.0, 7, "1.234568E+07"}, // ties above the digits kept
        {12345665.0, 7, "1.234566E+07"}, //
        {9999999.5, 7, "1E+07"},         // rounding up carries into the exponent
        {99999.995, 7, "99999.99"},      // the binary value lies below the tie
        {0.0001, 7, "0.0001"},           // the smallest plain decimal
        {0.000099999999, 7, "0.0001"},   // rounded up into it
        {0.00001, 7, "1E-05"},
        {8589934592.0, 7, "8.589935E+09"},
        {1e100, 15, "1E+100"},
        {-1.5e-300, 7, "-1.5E-300"},
        {5e-324, 15, "4.94065645841247E-324"},
        {1.7976931348623157e308, 15, "1.79769313486232E+308"},
        {-0.0, 7, "0"},
        {HUGE_VAL, 15, "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatGeneral(c.v, c.digits), c.text) << c.v;
}

TEST(FormatGeneral, EqualsTheLibrarysGeneralFormOverASweep) {
    int failures = 0;
    // Powers of ten and the ties and nines just below them, at every decimal
    // exponent a double reaches.
    for (int e = -320; e <= 308; ++e) {
        const double p = std::pow(10.0, e);
        for (double m : {1.0, 9.9999995, 9.99999999999999, 9.999999999999995, 1.0000005, 1.000000000000005, 5.0})
            expectLibraryForms(m * p, failures);
    }
    // Every power of two, and singles as they come from whole drawing units
    // divided by twelve.
    for (int e = -1074; e <= 1023; ++e) expectLibraryForms(std::ldexp(1.0, e), failures);
    for (int units = -100000; units <= 100000; units += 7) {
        expectLibraryForms(static_cast<float>(units) / 12.0f, failures);
        expectLibraryForms(units / 12.0, failures);
    }
    // Random bit patterns of both precisions, over all exponents, and random
    // values of drawing sizes.
    std::mt19937_64 random(47);
    for (int i = 0; i < 300000; ++i) {
        const uint64_t bits = random();
        expectLibraryForms(std::bit_cast<double>(bits), failures);
        expectLibraryForms(std::bit_cast<float>(static_cast<uint32_t>(bits >> 32)), failures);
        const double sized = std::ldexp(static_cast<double>(bits >> 11), -53) * 2e6 - 1e6;
        expectLibraryForms(sized, failures);
        expectLibraryForms(static_cast<float>(sized), failures);
    }
    EXPECT_EQ(failures, 0);
}
