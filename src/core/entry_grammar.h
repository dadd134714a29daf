// What the entry box accepts and how it reads a typed distance: the key
// classes of the typed values, and the feet-and-inches and metric grammars.
// Pure functions of the text and the number style.
#pragma once

#include <string>
#include <string_view>

namespace pel {

// The only message of a typed distance: a fraction needs its point, as in 3.1/2.
inline constexpr const char* SlashWithoutPointMessage = "Slash without a decimal point!";

// "us" feet and inches, "2f" two-place feet and "3i" four-place inches are
// read by the feet-and-inches grammar; "br", "cm" and "mm" are metric.
bool feetAndInchesStyle(const std::string& unitsCode);

// A key of a typed distance: the key itself when accepted, its replacement
// (a comma becomes the point), or 0 when discarded. Enter is the caller's.
int filterDistanceKey(int key, const std::string& unitsCode);
// Whole numbers: digits and Backspace.
int filterDigitsKey(int key);
// Decimal values: minus, point, slash, digits and Backspace (no comma).
int filterNumericKey(int key);

enum class LengthReading {
    Read,              // the length is in `drawingUnits`
    SlashWithoutPoint, // a fraction without its point: show the message, keep the text
    NotANumber,        // a part holds something that is no number: keep the text, act on nothing
    BeyondBound,       // a number, but the length lies beyond the coordinate bound: keep the
                       // text, act on nothing
};

struct TypedLength {
    LengthReading reading = LengthReading::NotANumber;
    float drawingUnits = 0; // 1/12 inch; computed in single precision
};

// Reads the entry box text as a length in the given number style.
//
// Feet and inches: a leading minus makes it negative and every minus is
// dropped; the first apostrophe ends the feet; a slash anywhere makes the
// inches a fraction whole.numerator/denominator (an empty numerator is 0, an
// empty or zero denominator makes the inches 0). Without an apostrophe the
// whole text is inches, in "2f" too.
// Metric: one signed decimal of metres, centimetres or millimetres, at 39.34
// inches to the metre (the factor the length read-outs divide by).
//
// An empty part counts as 0, but a text with no digit at all, or a part that
// holds something other than a number ("3+4", "1.2.3"), does not read: acting
// on it as 0 would put a point the user never asked for.
TypedLength readTypedLength(std::string_view text, const std::string& unitsCode);

} // namespace pel
