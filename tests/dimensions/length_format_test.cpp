// The length formatter on its own: every number style and tolerance, the ties
// of its roundings, the radius and diameter forms, the read-outs' texts and
// what it does with values no drawing should hold.
#include "dimensions/length_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace pel;

namespace {

struct Case {
    double length;
    const char* units;
    float tolerance;
    const char* function;
    const char* text;
    bool diameter = false;
    int16_t comma = 0;
};

// The kind of length the function a case names formats.
LengthKind kindOf(const std::string& function) {
    if (function == "Measure Area") return LengthKind::Area;
    if (function == "Radial Dimension") return LengthKind::Radius;
    return LengthKind::Distance;
}

std::string format(const Case& c) {
    return formatLength({c.length, c.units, c.tolerance, c.comma, kindOf(c.function), c.diameter}).text;
}

} // namespace

TEST(LengthFormat, WorkedExamplesInEveryStyle) {
    const Case cases[] = {
        // Feet and inches at the start tolerance of 1/8".
        {0, "us", 0.125f, "", "0"},
        {1, "us", 0.125f, "", "1/8\""},
        {12.5, "us", 0.125f, "", "1\""},
        {100, "us", 0.125f, "", "8 3/8\""},
        {150, "us", 0.125f, "", "1'-0 1/2\""},
        {143.2, "us", 0.125f, "", "11 7/8\""},
        {143.25, "us", 0.125f, "", "1'-0\""}, // exactly half a step below the foot
        {143.95, "us", 0.125f, "", "1'-0\""},
        {1000, "us", 0.125f, "", "6'-11 3/8\""},
        {1440, "us", 0.125f, "", "10'-0\""},
        // The other four tolerances.
        {1, "us", 0.25f, "", "0"},
        {100, "us", 0.25f, "", "8 1/4\""},
        {143.5, "us", 0.25f, "", "1'-0\""},
        {1, "us", 0.0625f, "", "1/16\""},
        {100, "us", 0.0625f, "", "8 5/16\""},
        {143.5, "us", 0.0625f, "", "11 15/16\""},
        {1, "us", 0.03125f, "", "3/32\""},
        {100, "us", 0.03125f, "", "8 11/32\""},
        {143.5, "us", 0.03125f, "", "11 31/32\""},
        {1, "us", 0.015625f, "", "5/64\""},
        {100, "us", 0.015625f, "", "8 21/64\""},
        {143.5, "us", 0.015625f, "", "11 61/64\""},
        // Ties inside an inch go to the even step count: 1.5 and 2.5 steps
        // both give two, half a step gives none.
        {2.25, "us", 0.125f, "", "1/4\""},
        {3.75, "us", 0.125f, "", "1/4\""},
        {0.75, "us", 0.125f, "", "0"},
        // An unknown code is feet and inches.
        {150, "zz", 0.125f, "", "1'-0 1/2\""},
        // Four-place inches.
        {0, "3i", 0.125f, "", "0\""},
        {1, "3i", 0.125f, "", "0.0833\""},
        {12.5, "3i", 0.125f, "", "1.0417\""},
        {150, "3i", 0.125f, "", "12.5\""},
        // Decimal feet and the metric styles.
        {0, "2f", 0.125f, "", "0'"},
        {1, "2f", 0.125f, "", "0.01'"},
        {12.5, "2f", 0.125f, "", "0.09'"},
        {150, "2f", 0.125f, "", "1.04'"},
        {1440, "2f", 0.125f, "", "10'"},
        {0, "br", 0.125f, "", "0 m"},
        {1, "br", 0.125f, "", "0.002 m"},
        {12.5, "br", 0.125f, "", "0.026 m"},
        {150, "br", 0.125f, "", "0.318 m"},
        {1440, "br", 0.125f, "", "3.05 m"},
        {0, "cm", 0.125f, "", "0 cm"},
        {1, "cm", 0.125f, "", "0.212 cm"},
        {12.5, "cm", 0.125f, "", "2.648 cm"},
        {150, "cm", 0.125f, "", "31.774 cm"},
        {1440, "cm", 0.125f, "", "305.033 cm"},
        {0, "mm", 0.125f, "", "0 mm"},
        {1, "mm", 0.125f, "", "2.118 mm"},
        {12.5, "mm", 0.125f, "", "26.479 mm"},
        {150, "mm", 0.125f, "", "317.743 mm"},
        {1440, "mm", 0.125f, "", "3050.33 mm"},
        // Comma Metric touches the metric styles only.
        {150, "br", 0.125f, "", "0,318 m", false, 1},
        {150, "2f", 0.125f, "", "1.04'", false, 1},
        {150, "3i", 0.125f, "", "12.5\"", false, 1},
        // Radial dimensions: the suffix in feet and inches only, the
        // diameter form doubling the length in every style.
        {150, "us", 0.125f, "Radial Dimension", "1'-0 1/2\" R"},
        {150, "us", 0.125f, "Radial Dimension", "2'-1\" D", true},
        {150, "br", 0.125f, "Radial Dimension", "0.318 m"},
        {150, "br", 0.125f, "Radial Dimension", "0.635 m", true},
        // The diameter mode means nothing outside Radial Dimension.
        {150, "us", 0.125f, "Ortho Dimension", "1'-0 1/2\"", true},
        // Areas, in square drawing units.
        {20736, "us", 0.125f, "Measure Area", "1'"},
        {20736, "2f", 0.125f, "Measure Area", "1'"},
        {20736, "3i", 0.125f, "Measure Area", "144\""},
        {20736, "br", 0.125f, "Measure Area", "0.09 m"},
        {20736, "cm", 0.125f, "Measure Area", "930.45 cm"},
        {144, "mm", 0.125f, "Measure Area", "646.15 mm"},
        {20736 * 1.5, "cm", 0.125f, "Measure Area", "1395,68 cm", false, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(format(c), c.text) << c.length << " in \"" << c.units << "\" at " << c.tolerance << " under \""
                                     << c.function << "\"";
}

TEST(LengthFormat, PartsAndConvertedValueAreLeftAsEachStyleWritesThem) {
    struct Parts {
        Case c;
        const char *dime1, *dime2, *dime3;
        double value;
    };
    const Parts cases[] = {
        {{150, "us", 0.125f, "", ""}, "1", "0", "1/2\"", 150},
        {{150, "us", 0.125f, "Radial Dimension", "", true}, "2", "1", "0", 300},
        {{143.2, "us", 0.125f, "", ""}, "0", "11", "7/8\"", 143.2},
        {{1, "3i", 0.125f, "", ""}, "0.0833\"", "0", "0", 0.0833},
        {{150, "2f", 0.125f, "", ""}, "1.04'", "0", "0", 1.04},
        {{150, "br", 0.125f, "", "", false, 1}, "0", "0.318", "0", 0.318},
        {{20736, "br", 0.125f, "Measure Area", "", false, 1}, "0,09 m", "0", "0", 0.09},
        {{150, "br", 0.125f, "Radial Dimension", "", true}, "0", "0.635", "0", 0.635},
    };
    for (const Parts& p : cases) {
        const FormattedLength f =
            formatLength({p.c.length, p.c.units, p.c.tolerance, p.c.comma, kindOf(p.c.function), p.c.diameter});
        SCOPED_TRACE(f.text);
        EXPECT_EQ(f.dime1, p.dime1);
        EXPECT_EQ(f.dime2, p.dime2);
        EXPECT_EQ(f.dime3, p.dime3);
        EXPECT_EQ(f.value, p.value);
    }
}

TEST(LengthFormat, DecimalTiesAreJudgedOnTheExactValueHeld) {
    struct Tie {
        double v;
        int places;
        const char* text;
    };
    const Tie cases[] = {
        {0.125, 2, "0.12"}, // an exact half: to the even digit
        {0.375, 2, "0.38"},     {2.5, 0, "2"},     {3.5, 0, "4"},   {0.135, 2, "0.14"}, // held a little above the half
        {2.675, 2, "2.67"},                                                             // held a little below it
        {1.0005, 3, "1"},                                                               // held below: no carry
        {9.9996, 3, "10"},                                                              // a carry through every digit
        {0.00005, 4, "0.0001"}, {0.00004, 4, "0"}, {12.0, 4, "12"}, {-0.0001, 2, "0"},  // no minus on a zero
        {-1.25, 1, "-1.2"},
    };
    for (const Tie& t : cases) {
        const RoundedDecimal r = roundToPlaces(t.v, t.places);
        EXPECT_EQ(r.text, t.text) << t.v << " to " << t.places;
        EXPECT_EQ(r.value, std::stod(t.text)) << t.v << " to " << t.places;
    }
}

TEST(LengthFormat, AToleranceNoMenuOffersNeverOverflowsOrDividesByZero) {
    // Zero rounds nothing: the whole feet and inches, rounded down.
    EXPECT_EQ(format({1000, "us", 0.0f, "", ""}), "6'-11\"");
    EXPECT_EQ(format({143.99, "us", 0.0f, "", ""}), "11\"");
    EXPECT_EQ(format({0.5, "us", 0.0f, "", ""}), "0");
    // Negative and non-finite steps behave as no step.
    for (float t : {-0.125f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity()})
        EXPECT_EQ(format({1000, "us", t, "", ""}), "6'-11\"") << t;
    // A step far finer than a 64th: the count would not fit 16 bits; the
    // fraction is shown to the nearest 64th.
    EXPECT_EQ(format({143.99, "us", 1e-30f, "", ""}), "11 63/64\"");
    EXPECT_EQ(format({1000, "us", std::numeric_limits<float>::denorm_min(), "", ""}), "6'-11 21/64\"");
    // A stored 1/128": a fraction halfway between two 64ths takes the lower.
    EXPECT_EQ(format({0.09375, "us", 0.0078125f, "", ""}), "0");
    EXPECT_EQ(format({0.28125, "us", 0.0078125f, "", ""}), "1/64\"");
    // Absurdly coarse steps give some text, never a crash.
    EXPECT_FALSE(format({1000, "us", 3e38f, "", ""}).empty());
}

TEST(LengthFormat, AnyFiniteLengthIsPlainDigits) {
    EXPECT_EQ(format({1e12, "us", 0.125f, "", ""}), "6944444444'-5 3/8\"");
    EXPECT_EQ(format({1e12, "3i", 0.125f, "", ""}), "83333333333.3333\"");
    EXPECT_EQ(format({1e12, "mm", 0.125f, "", ""}), "2118285036434.503 mm");
    const double huge = std::numeric_limits<double>::max();
    for (const char* units : {"us", "2f", "3i", "br", "cm", "mm"}) {
        for (const char* function : {"", "Radial Dimension", "Measure Area"}) {
            const std::string t = format({huge, units, 0.125f, function, "", true});
            SCOPED_TRACE(std::string(units) + " " + function + ": " + t.substr(0, 40));
            EXPECT_GT(t.size(), 300u);
            EXPECT_EQ(t.find_first_of("eE"), std::string::npos);
            EXPECT_EQ(t.find("inf"), std::string::npos);
        }
    }
    // Nothing can hand it a non-finite length; if something did, it is 0.
    EXPECT_EQ(format({std::nan(""), "us", 0.125f, "", ""}), "0");
    EXPECT_EQ(format({-std::numeric_limits<double>::infinity(), "br", 0.125f, "", ""}), "0 m");
}
