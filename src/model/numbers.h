// Numbers as the program shows and reads them: fixed patterns such as
// "000.000", halves-to-even rounding, and the shortest form of a float.
// Never the process locale.
#pragma once

#include <cstdint>
#include <string>

namespace pel {

// Rounds to the nearest whole number, halves to the even neighbour (2.5 -> 2,
// 3.5 -> 4), as every conversion of a number to an integer does.
double roundHalfEven(double v);
// The same, into a 16-bit or 32-bit integer; values beyond the type saturate.
int16_t toInt16(double v);
int32_t toInt32(double v);

// Formats v with a pattern of '0' (a digit always shown), '#' (a digit shown
// when significant) and one optional '.', e.g. "000.000" or "#.000". The value
// is first written with 15 significant digits and rounded in decimal, halves
// away from zero, so 0.0025 with three decimals gives 0.003. A minus sign goes
// in front ("-140.000").
std::string formatPattern(double v, const std::string& pattern);

// The shortest decimal text that reads back as the same single-precision
// number ("6" for 6.0f, "0.125", "0.083333336").
std::string shortestFloat(float v);
// A number in the general form of its precision: at most `digits`
// significant digits (7 for a float, 15 for a double), no trailing zeros,
// plain decimals from 0.0001 up to below 10 to the power `digits`, otherwise
// "1.234568E+07". A negative zero is written "0"; so is a value that is not
// finite, which nothing may hold, so that whatever reads the text still can.
std::string formatGeneral(double v, int digits);
// The same text written at `out`, which has room for GeneralTextMax
// characters; returns the end of what was written.
inline constexpr int GeneralTextMax = 32;
char* writeGeneral(char* out, double v, int digits);
// The same with the plain decimals kept below 10 to the power `plainDigits`
// whatever the digits: a number that needs more digits than its precision's
// usual form holds keeps that form's look ("1768911.6", "8.3333336E+07").
char* writeGeneral(char* out, double v, int digits, int plainDigits);
// Whole numbers in decimal with no leading blank.
std::string intText(int64_t v);
// A count as the messages show it: 1,234,567.
std::string groupedCount(int64_t n);

// The degree sign as the text boxes hold it (UTF-8).
inline constexpr const char* DegreeSign = "\xC2\xB0";

// An angle read out to three places ("#.000", as "20.150") split into whole
// degrees, minutes and seconds. The split works in whole thousandths of a
// degree: a thousandth is 3.6 seconds, so the seconds never fall on a half
// and never round up to 60, and 20.150 gives 20 degrees 9 minutes, never 8
// minutes 60 seconds. Anything but the digits (the point, a sign) is passed.
struct DegreesMinutesSeconds {
    int64_t degrees = 0, minutes = 0, seconds = 0;
};
DegreesMinutesSeconds splitThreePlaceDegrees(const std::string& threePlaces);

} // namespace pel
