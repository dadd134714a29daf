#include "model/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace pel {

double roundHalfEven(double v) {
    // nearbyint follows the rounding mode, which this program never changes
    // from the default (to nearest, ties to even).
    return std::nearbyint(v);
}

int16_t toInt16(double v) {
    const double r = roundHalfEven(v);
    if (!(r >= std::numeric_limits<int16_t>::min())) return std::numeric_limits<int16_t>::min();
    if (r > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
    return static_cast<int16_t>(r);
}

int32_t toInt32(double v) {
    const double r = roundHalfEven(v);
    if (!(r >= std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (r > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(r);
}

namespace {

// Decimal digits of |v| rounded to `decimals` places, halves away from zero,
// starting from its 15-significant-digit form. Returns the digit string of
// round(|v| * 10^decimals) without leading zeros ("0" for zero).
std::string scaledDigits(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));
    // buf: d.dddddddddddddde[+-]XX
    std::string mantissa;
    mantissa += buf[0];
    int i = 2;
    while (buf[i] != 'e') mantissa += buf[i++];
    const int exponent = std::atoi(buf + i + 1);
    // The value is 0.mantissa * 10^(exponent + 1); keep digits up to the
    // wanted decimal place and look at the next one.
    const int keep = exponent + 1 + decimals; // digits of mantissa kept
    std::string digits;
    bool roundUp = false;
    if (keep < 0) {
        digits.assign(1, '0');
    } else {
        for (int k = 0; k < keep; ++k) digits += k < static_cast<int>(mantissa.size()) ? mantissa[static_cast<size_t>(k)] : '0';
        if (keep < static_cast<int>(mantissa.size())) roundUp = mantissa[static_cast<size_t>(keep)] >= '5';
        if (digits.empty()) digits.assign(1, '0');
    }
    if (roundUp) {
        int k = static_cast<int>(digits.size()) - 1;
        while (k >= 0 && digits[static_cast<size_t>(k)] == '9') digits[static_cast<size_t>(k--)] = '0';
        if (k < 0) digits.insert(digits.begin(), '1');
        else digits[static_cast<size_t>(k)] += 1;
    }
    size_t nz = digits.find_first_not_of('0');
    return nz == std::string::npos ? "0" : digits.substr(nz);
}

} // namespace

std::string formatPattern(double v, const std::string& pattern) {
    const size_t dot = pattern.find('.');
    const std::string intPart = dot == std::string::npos ? pattern : pattern.substr(0, dot);
    const std::string fracPart = dot == std::string::npos ? std::string() : pattern.substr(dot + 1);
    const int decimals = static_cast<int>(fracPart.size());
    int minInt = 0;
    for (char c : intPart) minInt += c == '0';
    int minFrac = 0;
    for (char c : fracPart) minFrac += c == '0';
    if (std::isnan(v)) v = 0;

    std::string digits = scaledDigits(v, decimals);
    if (static_cast<int>(digits.size()) <= decimals) digits.insert(0, static_cast<size_t>(decimals) + 1 - digits.size(), '0');
    std::string whole = digits.substr(0, digits.size() - static_cast<size_t>(decimals));
    std::string frac = digits.substr(digits.size() - static_cast<size_t>(decimals));
    if (whole == "0") whole.clear();
    if (static_cast<int>(whole.size()) < minInt) whole.insert(0, static_cast<size_t>(minInt) - whole.size(), '0');
    while (static_cast<int>(frac.size()) > minFrac && frac.back() == '0') frac.pop_back();

    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    std::string out = (v < 0 && !zero) ? "-" : "";
    out += whole;
    if (dot != std::string::npos) out += "." + frac;
    return out;
}

std::string formatGeneral(double v, int digits) {
    if (v == 0 || !std::isfinite(v)) return "0";
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, digits);
    std::string text(buf, r.ptr);
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

std::string shortestFloat(float v) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

std::string intText(int64_t v) { return std::to_string(v); }

DegreesMinutesSeconds splitThreePlaceDegrees(const std::string& threePlaces) {
    int64_t thousandths = 0;
    for (char ch : threePlaces)
        if (ch >= '0' && ch <= '9') thousandths = thousandths * 10 + (ch - '0');
    const int64_t minuteParts = (thousandths % 1000) * 60; // minutes in thousandths
    // Seconds in thousandths are multiples of 60: never a half to round.
    return {thousandths / 1000, minuteParts / 1000, ((minuteParts % 1000) * 60 + 500) / 1000};
}

} // namespace pel
