// The entry box's grammar: which keys a typed value takes, and how a length reads
// in feet and inches or in metric units.
#include "core/entry_grammar.h"

#include "model/bounds.h"
#include "model/routines.h"
#include "model/typed_number.h"

#include <optional>

namespace pel {

namespace {

bool isDigit(int k) { return k >= '0' && k <= '9'; }

bool hasDigit(std::string_view text) {
    for (char c : text)
        if (isDigit(c)) return true;
    return false;
}

// A part of a typed length: an empty part is 0; one that is not a number, or
// one beyond what a drawing can hold, spoils the whole reading.
struct Part {
    LengthReading reading = LengthReading::Read;
    float value = 0;
};
Part part(const std::string& t) {
    if (t.empty()) return {};
    const std::optional<double> v = readDecimal(t);
    if (!v) return {decimalOutOfRange(t) ? LengthReading::BeyondBound : LengthReading::NotANumber, 0};
    if (!withinBound(*v)) return {LengthReading::BeyondBound, 0};
    return {LengthReading::Read, static_cast<float>(*v)};
}

// A length no drawing can hold (a fraction over a tiny denominator can even
// overflow) is refused as beyond the bound.
TypedLength bounded(float drawingUnits) {
    if (!withinBound(drawingUnits)) return {LengthReading::BeyondBound, 0};
    return {LengthReading::Read, drawingUnits};
}

// The inches of a text that holds a slash: whole.numerator/denominator.
TypedLength fractionInches(const std::string& inchPart, float& inches) {
    std::string whole, numerator, denominator;
    enum { Whole, Numerator, Denominator } at = Whole;
    for (char c : inchPart) {
        if (c == '.' && at == Whole) {
            at = Numerator;
        } else if (c == '/' && at != Denominator) {
            if (at == Whole) return {LengthReading::SlashWithoutPoint, 0};
            at = Denominator;
        } else {
            (at == Whole ? whole : at == Numerator ? numerator : denominator) += c;
        }
    }
    const Part w = part(whole), n = part(numerator), d = part(denominator);
    for (const Part& p : {w, n, d})
        if (p.reading != LengthReading::Read) return {p.reading, 0};
    inches = d.value == 0.0f ? 0.0f : w.value + n.value / d.value;
    return {LengthReading::Read, 0};
}

TypedLength readFeetAndInches(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    bool slash = false;
    bool feetClosed = false;
    std::string feetPart, collected;
    for (char c : text) {
        if (c == '-') continue;
        if (c == '\'') {
            if (!feetClosed) {
                feetPart = collected;
                collected.clear();
                feetClosed = true;
            }
            continue;
        }
        if (c == '/') slash = true;
        collected += c;
    }
    float inches = 0;
    if (slash) {
        // The slash message comes first: it tells the user how to mend the text.
        const TypedLength f = fractionInches(collected, inches);
        if (f.reading != LengthReading::Read) return f;
    } else {
        const Part i = part(collected);
        if (i.reading != LengthReading::Read) return {i.reading, 0};
        inches = i.value;
    }
    const Part feet = part(feetPart);
    if (feet.reading == LengthReading::NotANumber || !hasDigit(text)) return {LengthReading::NotANumber, 0};
    if (feet.reading != LengthReading::Read) return {feet.reading, 0};
    float total = feet.value * 12.0f + inches;
    if (negative) total = -total;
    return bounded(total * 12.0f);
}

TypedLength readMetric(std::string_view text, const std::string& unitsCode) {
    if (text.empty()) return {LengthReading::NotANumber, 0};
    const Part v = part(std::string(text));
    if (v.reading != LengthReading::Read) return {v.reading, 0};
    const float factor = unitsCode == "br" ? 39.34f : unitsCode == "cm" ? 0.3934f : 0.03934f;
    const float inches = v.value * factor;
    return bounded(inches * 12.0f);
}

} // namespace

bool feetAndInchesStyle(const std::string& u) { return u == "us" || u == "2f" || u == "3i"; }

int filterDistanceKey(int key, const std::string& unitsCode) {
    if (isDigit(key) || key == '+' || key == '-' || key == '.' || key == Key::Backspace) return key;
    if (key == ',') return '.';
    if (key == '/') return unitsCode == "us" || unitsCode == "3i" ? key : 0;
    if (key == '\'') return feetAndInchesStyle(unitsCode) ? key : 0;
    return 0;
}

int filterDigitsKey(int key) { return isDigit(key) || key == Key::Backspace ? key : 0; }

int filterNumericKey(int key) {
    return isDigit(key) || key == '-' || key == '.' || key == '/' || key == Key::Backspace ? key : 0;
}

TypedLength readTypedLength(std::string_view text, const std::string& unitsCode) {
    return feetAndInchesStyle(unitsCode) ? readFeetAndInches(text) : readMetric(text, unitsCode);
}

} // namespace pel
