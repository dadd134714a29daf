// Lengths and areas as the program writes them: feet and inches to a fraction,
// decimal feet, inches and the metric styles, free of state.
#include "dimensions/length_format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <numeric>

namespace pel {

namespace {

constexpr double PerFoot = 144, PerInch = 12;
constexpr double PerSquareFoot = 20736, PerSquareInch = 144;
// 39.34 inches to the metre: the factor every drawing's metric texts were
// written with, kept so old and new texts agree.
constexpr double PerMetre = 472.08, PerCentimetre = 4.7208, PerMillimetre = 0.47208;

enum class Style { FeetInches, TwoPlaceFeet, FourPlaceInches, Metres, Centimetres, Millimetres };

Style styleOf(std::string_view code) {
    if (code == "2f") return Style::TwoPlaceFeet;
    if (code == "3i") return Style::FourPlaceInches;
    if (code == "br") return Style::Metres;
    if (code == "cm") return Style::Centimetres;
    if (code == "mm") return Style::Millimetres;
    return Style::FeetInches;
}

bool metric(Style s) { return s == Style::Metres || s == Style::Centimetres || s == Style::Millimetres; }

double metricDivisor(Style s) {
    return s == Style::Metres ? PerMetre : s == Style::Centimetres ? PerCentimetre : PerMillimetre;
}

const char* metricUnit(Style s) { return s == Style::Metres ? " m" : s == Style::Centimetres ? " cm" : " mm"; }

std::string withComma(std::string t) {
    for (char& c : t)
        if (c == '.') c = ',';
    return t;
}

// A whole number held in a double, in plain digits however large.
std::string wholeDigits(double v) {
    std::array<char, 400> buf{};
    const auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed, 0);
    std::string t = ec == std::errc{} ? std::string(buf.data(), end) : std::string("0");
    return t == "-0" ? "0" : t;
}

// Half to even, as every whole-number conversion of the length does.
double halfEven(double v) { return std::nearbyint(v); }

// Doubling or converting a length near the top of the double range would
// overflow; the text then shows the largest length there is.
double saturated(double v) { return std::isfinite(v) ? v : std::copysign(std::numeric_limits<double>::max(), v); }

// The fraction of an inch f as the nearest 64th in lowest terms ("3/8"), a
// value halfway between two 64ths taking the lower; "0" below 1/128.
std::string fractionText(float f) {
    const double v = f;
    if (!(v >= 1.0 / 128)) return "0";
    for (int k = 63; k >= 1; --k) {
        if (v > (2.0 * k - 1) / 128) {
            const int g = std::gcd(k, 64);
            return std::to_string(k / g) + "/" + std::to_string(64 / g);
        }
    }
    return "0";
}

FormattedLength feetAndInches(double L, float tolerance, LengthKind kind, bool diameter) {
    FormattedLength out;
    out.value = L;
    // A tolerance that is no step at all (0, negative, not a number) rounds
    // nothing: whole feet and inches, rounded down, and no fraction.
    const bool stepped = std::isfinite(tolerance) && tolerance > 0;
    const float t = stepped ? tolerance : 0.0f;
    const float h = 6 * t; // half a step, in drawing units

    double feet = halfEven(L / PerFoot);
    if (L + h < PerFoot * feet) feet -= 1;
    // Exact: the product is a whole multiple the difference cancels.
    double rest = std::fma(-PerFoot, feet, L);
    // Only a length far beyond any drawing (where one unit in the last place
    // is a foot or more) leaves a rest outside its step; it has no inches.
    if (!(rest >= -static_cast<double>(h) && rest + h < PerFoot)) rest = 0;
    const float r = static_cast<float>(rest);

    float inches = static_cast<float>(halfEven(r / 12.0f));
    if (r + h < 12 * inches) inches -= 1;
    if (h > r) inches = 0;

    const float q = static_cast<float>((r - 12.0 * inches) / 12.0);
    // The step count is a 16-bit number for every tolerance the menu offers;
    // it is held wider so a tiny stored tolerance cannot overflow it.
    double n = stepped ? halfEven(static_cast<double>(q) / t) : 0;
    if (n * t > 1) n -= 1;
    const float f = static_cast<float>(n * t);

    out.dime1 = wholeDigits(feet);
    out.dime2 = wholeDigits(inches);
    out.dime3 = fractionText(f);
    if (out.dime3 != "0") out.dime3 += '"';

    std::string& text = out.text;
    if (out.dime1 != "0") {
        text = out.dime1 + "'-" + out.dime2;
        text += out.dime3 == "0" ? std::string("\"") : " " + out.dime3;
    } else if (out.dime2 != "0") {
        text = out.dime2 + (out.dime3 == "0" ? std::string("\"") : " " + out.dime3);
    } else {
        text = out.dime3;
    }
    if (kind == LengthKind::Radius) text += diameter ? " D" : " R";
    return out;
}

} // namespace

RoundedDecimal roundToPlaces(double v, int places) {
    RoundedDecimal out;
    if (!std::isfinite(v)) v = 0;
    // 80 decimals hold the exact binary value of every double that can reach
    // half a unit of four places; smaller ones round to 0 whatever follows.
    std::array<char, 512> buf{};
    const auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed, 80);
    std::string all = ec == std::errc{} ? std::string(buf.data(), end) : std::string("0.0");
    const bool negative = all[0] == '-';
    if (negative) all.erase(0, 1);
    const size_t point = all.find('.');
    std::string kept = all.substr(0, point + 1 + static_cast<size_t>(places));
    const std::string dropped = all.substr(point + 1 + static_cast<size_t>(places));

    bool up = false;
    if (!dropped.empty() && dropped[0] > '5') {
        up = true;
    } else if (!dropped.empty() && dropped[0] == '5') {
        up = dropped.find_first_not_of('0', 1) != std::string::npos;
        if (!up) {
            const char last = kept.back() == '.' ? kept[kept.size() - 2] : kept.back();
            up = (last - '0') % 2 == 1;
        }
    }
    if (up) {
        size_t i = kept.size();
        bool carry = true;
        while (carry && i > 0) {
            --i;
            if (kept[i] == '.') continue;
            if (kept[i] == '9') {
                kept[i] = '0';
            } else {
                ++kept[i];
                carry = false;
            }
        }
        if (carry) kept.insert(kept.begin(), '1');
    }
    if (kept.back() != '.' && kept.find('.') != std::string::npos) {
        while (kept.back() == '0') kept.pop_back();
    }
    if (kept.back() == '.') kept.pop_back();
    if (negative && kept.find_first_not_of("0.") != std::string::npos) kept.insert(kept.begin(), '-');
    out.text = kept;
    std::from_chars(kept.data(), kept.data() + kept.size(), out.value);
    return out;
}

bool readsZero(const FormattedLength& f) { return f.text.find_first_of("123456789") == std::string::npos; }

FormattedLength formatLength(const LengthRequest& rq) {
    double L = std::isfinite(rq.length) ? rq.length : 0;
    if (rq.kind == LengthKind::Radius && rq.returnDiameter) L = saturated(L * 2);
    const Style style = styleOf(rq.unitsCode);
    const bool comma = rq.commaMetric == 1 && metric(style);

    if (rq.kind == LengthKind::Area || style == Style::TwoPlaceFeet) {
        double divisor = PerFoot;
        std::string unit = "'";
        if (rq.kind == LengthKind::Area) {
            switch (style) {
            case Style::FeetInches:
            case Style::TwoPlaceFeet: divisor = PerSquareFoot; break;
            case Style::FourPlaceInches: divisor = PerSquareInch, unit = "\""; break;
            default: divisor = metricDivisor(style) * metricDivisor(style), unit = metricUnit(style); break;
            }
        }
        const RoundedDecimal d = roundToPlaces(saturated(L / divisor), 2);
        FormattedLength out;
        out.value = d.value;
        out.dime1 = d.text + unit;
        if (comma) out.dime1 = withComma(out.dime1);
        out.text = out.dime1;
        return out;
    }
    if (style == Style::FourPlaceInches) {
        const RoundedDecimal d = roundToPlaces(L / PerInch, 4);
        FormattedLength out;
        out.value = d.value;
        out.dime1 = d.text + "\"";
        out.text = out.dime1;
        return out;
    }
    if (metric(style)) {
        const RoundedDecimal d = roundToPlaces(saturated(L / metricDivisor(style)), 3);
        FormattedLength out;
        out.value = d.value;
        out.dime2 = d.text;
        out.text = d.text + metricUnit(style);
        if (comma) out.text = withComma(out.text);
        return out;
    }
    return feetAndInches(L, rq.tolerance, rq.kind, rq.returnDiameter);
}

} // namespace pel
