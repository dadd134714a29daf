// Numbers as the program shows and reads them: fixed patterns, halves-to-even
// rounding, and the shortest form of a float or a double.
#include "model/numbers.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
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
        for (int k = 0; k < keep; ++k)
            digits += k < static_cast<int>(mantissa.size()) ? mantissa[static_cast<size_t>(k)] : '0';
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
    if (static_cast<int>(digits.size()) <= decimals)
        digits.insert(0, static_cast<size_t>(decimals) + 1 - digits.size(), '0');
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

namespace {

constexpr uint64_t Tens[20] = {1ULL,
                               10ULL,
                               100ULL,
                               1000ULL,
                               10000ULL,
                               100000ULL,
                               1000000ULL,
                               10000000ULL,
                               100000000ULL,
                               1000000000ULL,
                               10000000000ULL,
                               100000000000ULL,
                               1000000000000ULL,
                               10000000000000ULL,
                               100000000000000ULL,
                               1000000000000000ULL,
                               10000000000000000ULL,
                               100000000000000000ULL,
                               1000000000000000000ULL,
                               10000000000000000000ULL};

__extension__ typedef unsigned __int128 Wide;

// "00" to "99", two digits at a time.
constexpr struct DigitPairTable {
    char text[200];
    constexpr DigitPairTable() : text() {
        for (int n = 0; n < 100; ++n) {
            text[2 * n] = static_cast<char>('0' + n / 10);
            text[2 * n + 1] = static_cast<char>('0' + n % 10);
        }
    }
} DigitPairs;

int bitWidth(Wide v) {
    const auto high = static_cast<uint64_t>(v >> 64);
    return high ? 128 - std::countl_zero(high) : 64 - std::countl_zero(static_cast<uint64_t>(v));
}

// The whole part of m * 2^e * 10^k and whether the rest rounds it up (more
// than a half, or exactly a half on an odd whole part: ties to even, as the
// library's own general form rounds). Exact integer arithmetic throughout;
// false where it would not fit in 128 bits.
bool scaledWhole(uint64_t m, int e, int k, Wide& whole, bool& up) {
    if (k > 19 || k < -19) return false;
    if (k >= 0 && e < 0 && e > -64) {
        // A single's digits at the usual sizes: 64 bits suffice.
        uint64_t n = 0;
        if (!__builtin_mul_overflow(m, Tens[k], &n)) {
            const int shift = -e;
            const uint64_t w = n >> shift, rest = n & ((uint64_t{1} << shift) - 1), half = uint64_t{1} << (shift - 1);
            whole = w;
            up = rest > half || (rest == half && (w & 1));
            return true;
        }
    }
    Wide num = m, den = 1; // m below 2^53, so num stays below 2^117
    if (k >= 0) num *= Tens[k];
    else den = Tens[-k];
    if (e >= 0) {
        if (bitWidth(num) + e > 126) return false;
        num <<= e;
    } else if (den == 1) {
        // Over a power of two, the usual case: shifts alone.
        const int shift = -e;
        if (shift > 126) return false;
        const Wide w = num >> shift, rest = num - (w << shift), half = Wide{1} << (shift - 1);
        whole = w;
        up = rest > half || (rest == half && (w & 1));
        return true;
    } else {
        if (bitWidth(den) - e > 126) return false;
        den <<= -e;
    }
    if (den == 1) {
        whole = num;
        up = false;
        return true;
    }
    const Wide w = num / den, rest = num % den;
    whole = w;
    up = 2 * rest > den || (2 * rest == den && (w & 1));
    return true;
}

// The n digits of q at out.
void putDigits(char* out, uint64_t q, int n) {
    for (; n >= 2; n -= 2) {
        std::memcpy(out + n - 2, DigitPairs.text + 2 * (q % 100), 2);
        q /= 100;
    }
    if (n == 1) out[0] = static_cast<char>('0' + q);
}

// |v| (finite, not zero) rounded to `digits` significant digits: the digits
// as one whole number of exactly that many, and the decimal exponent of the
// first. False for what lies beyond scaledWhole's reach (the very small and
// the very large).
bool roundedDigits(double v, int digits, uint64_t& q, int& exponent) {
    const auto bits = std::bit_cast<uint64_t>(v);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    if (biased == 0) return false; // subnormal
    uint64_t m = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
    int e = biased - 1075;
    const int zeros = std::countr_zero(m);
    m >>= zeros;
    e += zeros;
    // floor(log10 2^E) for the binary exponent E, within one of the decimal
    // exponent; the exact test below settles it.
    int d = ((biased - 1023) * 78913) >> 18;
    for (int attempt = 0; attempt < 3; ++attempt) {
        Wide whole = 0;
        bool up = false;
        if (!scaledWhole(m, e, digits - 1 - d, whole, up)) return false;
        if (whole >= Tens[digits]) {
            ++d;
            continue;
        }
        if (whole < Tens[digits - 1]) {
            --d;
            continue;
        }
        q = static_cast<uint64_t>(whole) + (up ? 1 : 0);
        if (q == Tens[digits]) {
            q = Tens[digits - 1];
            ++d;
        }
        exponent = d;
        return true;
    }
    return false;
}

} // namespace

// The library's general form with a precision, written by hand: the library
// call costs more than all else a large DXF file needs per number. The tests
// hold the two equal over a sweep of values.
char* writeGeneral(char* out, double v, int digits) { return writeGeneral(out, v, digits, digits); }

char* writeGeneral(char* out, double v, int digits, int plainDigits) {
    if (v == 0 || !std::isfinite(v)) {
        *out = '0';
        return out + 1;
    }
    uint64_t q = 0;
    int exponent = 0;
    if (digits < 1 || digits > 17 || !roundedDigits(std::fabs(v), digits, q, exponent)) {
        const auto r = std::to_chars(out, out + GeneralTextMax, v, std::chars_format::general, digits);
        for (char* c = out; c < r.ptr; ++c)
            if (*c == 'e') *c = 'E';
        return r.ptr;
    }
    if (v < 0) *out++ = '-';
    int n = digits; // significant digits without the trailing zeros
    while (q % 10 == 0) {
        q /= 10;
        --n;
    }
    if (exponent < -4 || exponent >= plainDigits) {
        // d.ddd, the first digit moved ahead of the point
        putDigits(out + 1, q, n);
        out[0] = out[1];
        out[1] = '.';
        out += n > 1 ? n + 1 : 1;
        *out++ = 'E';
        *out++ = exponent < 0 ? '-' : '+';
        const int x = exponent < 0 ? -exponent : exponent;
        if (x >= 100) *out++ = static_cast<char>('0' + x / 100);
        *out++ = static_cast<char>('0' + x / 10 % 10);
        *out++ = static_cast<char>('0' + x % 10);
    } else if (exponent >= 0) {
        const int whole = exponent + 1;
        if (n <= whole) {
            putDigits(out, q, n);
            std::memset(out + n, '0', static_cast<size_t>(whole - n));
            out += whole;
        } else {
            // ddd.ddd, the whole digits moved ahead of the point
            putDigits(out + 1, q, n);
            std::memmove(out, out + 1, static_cast<size_t>(whole));
            out[whole] = '.';
            out += n + 1;
        }
    } else {
        *out++ = '0';
        *out++ = '.';
        std::memset(out, '0', static_cast<size_t>(-exponent - 1));
        out += -exponent - 1;
        putDigits(out, q, n);
        out += n;
    }
    return out;
}

std::string formatGeneral(double v, int digits) {
    char buf[GeneralTextMax];
    return std::string(buf, writeGeneral(buf, v, digits));
}

std::string shortestFloat(float v) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

std::string intText(int64_t v) { return std::to_string(v); }

std::string groupedCount(int64_t n) {
    const std::string digits = intText(n);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0 && digits[i - 1] != '-') out += ',';
        out += digits[i];
    }
    return out;
}

DegreesMinutesSeconds splitThreePlaceDegrees(const std::string& threePlaces) {
    int64_t thousandths = 0;
    for (char ch : threePlaces)
        if (ch >= '0' && ch <= '9') thousandths = thousandths * 10 + (ch - '0');
    const int64_t minuteParts = (thousandths % 1000) * 60; // minutes in thousandths
    // Seconds in thousandths are multiples of 60: never a half to round.
    return {thousandths / 1000, minuteParts / 1000, ((minuteParts % 1000) * 60 + 500) / 1000};
}

} // namespace pel
