// The one reader of typed numbers, the key classes of the entry box, and the
// feet-and-inches and metric grammars of typed distances.
#include "core/entry_grammar.h"
#include "model/routines.h"
#include "model/typed_number.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace pel;

namespace {

// An empty value means the text must be refused. It can't be mistaken for 0, because an empty
// optional equals only another empty one.
struct NumberCase {
    const char* text;
    std::optional<double> value;
};

} // namespace

// Blanks around the number are skipped but one inside it refuses the text, so "  7 " reads and "3
// 4" does not. A point needs a digit on at least one side: "3." and ".5" read, "." does not.
TEST(TypedNumber, ReadsOnlyAWholeDecimalNumber) {
    const NumberCase cases[] = {
        {"3", 3},
        {"3.", 3},
        {".5", 0.5},
        {"+2", 2},
        {"-0.25", -0.25},
        {"  7 ", 7},
        {"\t12.5", 12.5},
        {"007", 7},
        {"-.5", -0.5},
        {"1234567.125", 1234567.125},
        {"", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"1.2.3", std::nullopt},
        {"3+4", std::nullopt},
        {"3-4", std::nullopt},
        {"1/2", std::nullopt},
        {"3 4", std::nullopt},
        {"1e5", std::nullopt},
        {"+-3", std::nullopt},
        {"--3", std::nullopt},
        {"3,5", std::nullopt},
        {"abc", std::nullopt},
        {"5'", std::nullopt},
        {"   ", std::nullopt},
    };
    for (const NumberCase& c : cases) {
        // The comparison is exact, which works because each expected fraction here, such as 0.25
        // or 1234567.125, has an exact binary form.
        EXPECT_EQ(readDecimal(c.text), c.value) << '"' << c.text << '"';
    }
}

// A half goes to the even neighbour, so 2.5 gives 2 while 3.5 gives 4. Text that is no number
// gives an empty result, not 0.
TEST(TypedNumber, WholeNumbersRoundHalvesToEven) {
    const NumberCase cases[] = {
        {"2.5", 2},    {"3.5", 4}, {"0.5", 0},         {"-2.5", -2},
        {"2.4999", 2}, {"7", 7},   {"", std::nullopt}, {"1.2.3", std::nullopt},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(readWhole(c.text), c.value) << '"' << c.text << '"';
    }
}

// The filter returns the key to pass on, perhaps changed, or 0 to drop it. A comma becomes a point
// in all six styles. The foot mark passes only in "us", "2f" and "3i", and the slash only in "us"
// and "3i".
TEST(EntryKeys, DistanceKeysFollowTheNumberStyle) {
    struct Case {
        int key;
        // Expected results per units code; f2 and i3 stand for "2f" and "3i", since an identifier
        // can't begin with a digit.
        int us, f2, i3, br, cm, mm;
    };
    const Case cases[] = {
        {'0', '0', '0', '0', '0', '0', '0'},
        {'9', '9', '9', '9', '9', '9', '9'},
        {'/', '/', 0, '/', 0, 0, 0},
        {'+', '+', '+', '+', '+', '+', '+'},
        {',', '.', '.', '.', '.', '.', '.'},
        {'-', '-', '-', '-', '-', '-', '-'},
        {'.', '.', '.', '.', '.', '.', '.'},
        {'\'', '\'', '\'', '\'', 0, 0, 0},
        {Key::Backspace, 8, 8, 8, 8, 8, 8},
        {'a', 0, 0, 0, 0, 0, 0},
        {' ', 0, 0, 0, 0, 0, 0},
        {'"', 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(filterDistanceKey(c.key, "us"), c.us) << c.key;
        EXPECT_EQ(filterDistanceKey(c.key, "2f"), c.f2) << c.key;
        EXPECT_EQ(filterDistanceKey(c.key, "3i"), c.i3) << c.key;
        EXPECT_EQ(filterDistanceKey(c.key, "br"), c.br) << c.key;
        EXPECT_EQ(filterDistanceKey(c.key, "cm"), c.cm) << c.key;
        EXPECT_EQ(filterDistanceKey(c.key, "mm"), c.mm) << c.key;
    }
}

// Unlike the distance filter, both classes drop a comma instead of turning it into a point.
// Numeric lets a slash in although readDecimal refuses "1/2", so text made of accepted keys may
// still fail to read.
TEST(EntryKeys, DigitAndNumericClasses) {
    struct Case {
        int key, digits, numeric;
    };
    const Case cases[] = {
        {'5', '5', '5'}, {'-', 0, '-'}, {'.', 0, '.'},          {'/', 0, '/'}, {',', 0, 0},
        {'+', 0, 0},     {'x', 0, 0},   {Key::Backspace, 8, 8}, {'\'', 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(filterDigitsKey(c.key), c.digits) << c.key;
        EXPECT_EQ(filterNumericKey(c.key), c.numeric) << c.key;
    }
}

namespace {

struct LengthCase {
    // The pointer is borrowed: rows filled from c_str() need their strings to outlive the table.
    const char* text;
    const char* units;
    LengthReading reading;
    // Compared only when the reading is Read; the 0 in other rows is a filler.
    float drawingUnits;
};

void expectLengths(const LengthCase* begin, const LengthCase* end) {
    for (const LengthCase* c = begin; c != end; ++c) {
        const TypedLength t = readTypedLength(c->text, c->units);
        EXPECT_EQ(t.reading, c->reading) << '"' << c->text << "\" in " << c->units;
        if (c->reading == LengthReading::Read) {
            // Exact equality in single precision, so expected values that aren't whole are written
            // as float products.
            EXPECT_EQ(t.drawingUnits, c->drawingUnits) << '"' << c->text << "\" in " << c->units;
        }
    }
}

constexpr LengthReading Read = LengthReading::Read;
constexpr LengthReading Slash = LengthReading::SlashWithoutPoint;
// A reading, not the floating-point value of that name.
constexpr LengthReading NaN = LengthReading::NotANumber;
constexpr LengthReading Beyond = LengthReading::BeyondBound;

} // namespace

// An inch is 12 drawing units: "5'3.1/2" is 60 + 3 + 0.5 = 63.5 inches, or 762. A leading minus
// negates the whole length, while a sign after the foot mark is ignored, so "-5'3" is -756 and
// "5'-3" is 756.
TEST(TypedLength, FeetAndInches) {
    // The point separates whole inches from the fraction, so "1/2" gets its own reading and ".1/2"
    // is half an inch. A missing numerator counts as 0 ("3./4" is 36), but a zero or missing
    // denominator makes the whole length 0, inches included.
    const LengthCase cases[] = {
        {"5'3.1/2", "us", Read, 762},
        {"5'", "us", Read, 720},
        {"5", "us", Read, 60},
        {"-5'3", "us", Read, -756},
        {"5'-3", "us", Read, 756},
        {"5'3'", "us", Read, 756},
        {".1/2", "us", Read, 6},
        {"3.1/0", "us", Read, 0},
        {"3.1/", "us", Read, 0},
        {"3./4", "us", Read, 36},
        {"1/2", "us", Slash, 0},
        {"5'1/2", "us", Slash, 0},
        {"/", "us", Slash, 0},
        {"10", "us", Read, 120},
        {"+5'+3", "us", Read, 756},
        {"0", "us", Read, 0},
        {"-10", "us", Read, -120},
        {"'", "us", NaN, 0},
        {"-", "us", NaN, 0},
        {"3+4", "us", NaN, 0},
        {"1.2.3", "us", NaN, 0},
        {".", "us", NaN, 0},
        {"5x'3", "us", NaN, 0},
        // Two-place feet: a number without the foot mark is inches there too.
        {"5.25", "2f", Read, 63},
        {"5.25'", "2f", Read, 756},
        // Four-place inches read the same way, fractions included.
        {"3.1/4", "3i", Read, 39},
        {"2'", "3i", Read, 288},
    };
    expectLengths(std::begin(cases), std::end(cases));
}

TEST(TypedLength, FeetPartKeepsLaterFootMarksOut) {
    // "1'2'3": the first mark ends the feet, the second is dropped: 1 foot 23 inches.
    EXPECT_EQ(readTypedLength("1'2'3", "us").drawingUnits, (12.0f + 23.0f) * 12.0f);
}

TEST(TypedLength, MetricInSinglePrecisionAt3934InchesToTheMetre) {
    const LengthCase cases[] = {
        {"2", "br", Read, 2.0f * 39.34f * 12.0f},
        {"2", "cm", Read, 2.0f * 0.3934f * 12.0f},
        {"2", "mm", Read, 2.0f * 0.03934f * 12.0f},
        {"-1", "br", Read, -39.34f * 12.0f},
        {"+1.5", "cm", Read, 1.5f * 0.3934f * 12.0f},
        {"1.2.3", "br", NaN, 0},
        {"3+4", "mm", NaN, 0},
        {"-", "cm", NaN, 0},
    };
    expectLengths(std::begin(cases), std::end(cases));
    // These literals don't use the factors above, so they still catch a factor changed in both the
    // table and the reader.
    EXPECT_FLOAT_EQ(readTypedLength("2", "br").drawingUnits, 944.16003f);
    EXPECT_FLOAT_EQ(readTypedLength("2", "cm").drawingUnits, 9.4416008f);
    EXPECT_FLOAT_EQ(readTypedLength("2", "mm").drawingUnits, 0.94415998f);
}

TEST(TypedNumber, NumbersTooLargeToHoldAreToldApartFromNoNumber) {
    const std::string nines38(38, '9'), nines400(400, '9');
    EXPECT_TRUE(decimalOutOfRange(nines400));
    EXPECT_TRUE(decimalOutOfRange("-" + nines400));
    EXPECT_FALSE(decimalOutOfRange(nines38)) << "a double holds it";
    // "1e309" counts as no number because exponents are outside the grammar, not because of its
    // size.
    for (const char* noNumber : {"", "abc", "1.2.3", "1e309"}) EXPECT_FALSE(decimalOutOfRange(noNumber)) << noNumber;

    // Coordinates, lengths and factors stop at the bound, whatever a double holds.
    EXPECT_EQ(readBoundedDecimal("1000000000"), 1e9);
    EXPECT_EQ(readBoundedDecimal("-1000000000"), -1e9);
    // The bound itself is accepted and half a unit more is not. Single precision can't tell the
    // two apart, as its steps near 1e9 are 64 wide.
    EXPECT_EQ(readBoundedDecimal("1000000000.5"), std::nullopt);
    EXPECT_EQ(readBoundedDecimal(nines38), std::nullopt);
    EXPECT_EQ(readBoundedDecimal(nines400), std::nullopt);
    EXPECT_EQ(readBoundedDecimal("x"), std::nullopt);
}

// The limit applies to drawing units, not to the typed figure: 8000000 feet times 144 is 1.152e9,
// over 1e9, while 6944444 feet gives 999999936 and still reads.
TEST(TypedLength, ALengthNoDrawingCanHoldReadsAsBeyondTheBound) {
    // 38 nines fit a single until multiplied by 12, 39 fit only a double, and 400 fit neither.
    const std::string nines38(38, '9'), nines39(39, '9'), nines400(400, '9');
    const std::string tiny = "0." + std::string(39, '0') + "1"; // 1e-40, a subnormal single
    const LengthCase cases[] = {
        {nines38.c_str(), "us", Beyond, 0},
        {nines39.c_str(), "us", Beyond, 0},
        {nines400.c_str(), "us", Beyond, 0},
        {nines38.c_str(), "br", Beyond, 0},
        {nines400.c_str(), "mm", Beyond, 0},
        {"8000000'", "us", Beyond, 0},
        {"2200000", "br", Beyond, 0}, // 2,200 km
        {"6944444'", "us", Read, 6944444.0f * 144.0f},
        {"1000000", "br", Read, 1000000.0f * 39.34f * 12.0f},
    };
    expectLengths(std::begin(cases), std::end(cases));
    // A fraction over a denominator too small for single precision overflows.
    EXPECT_EQ(readTypedLength(".999999999/" + tiny, "us").reading, Beyond);
    // The numerator is 999999999, so the quotient is near 1e18 inches. Single precision holds
    // that, so here the bound refuses the length, not an overflow.
    EXPECT_EQ(readTypedLength("5'.999999999/0.000000001", "us").reading, Beyond);
}
