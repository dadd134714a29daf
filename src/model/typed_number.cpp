// The one reader of the numbers users type: distances, counts, angles, factors and
// the parts of a feet-and-inches entry.
#include "model/typed_number.h"

#include "model/bounds.h"
#include "model/numbers.h"

#include <charconv>

namespace pel {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

namespace {

// The text without its blanks and sign when it is written as a decimal
// number; nothing otherwise.
std::optional<std::string_view> decimalBody(std::string_view text, bool& negative) {
    size_t b = 0, e = text.size();
    while (b < e && isBlank(text[b])) ++b;
    while (e > b && isBlank(text[e - 1])) --e;
    std::string_view t = text.substr(b, e - b);

    negative = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    int digits = 0, points = 0;
    for (char c : t) {
        if (isDigit(c)) ++digits;
        else if (c == '.') ++points;
        else return std::nullopt;
    }
    if (digits == 0 || points > 1) return std::nullopt;
    return t;
}

} // namespace

std::optional<double> readDecimal(std::string_view text) {
    bool negative = false;
    const std::optional<std::string_view> t = decimalBody(text, negative);
    if (!t) return std::nullopt;
    // A value too large for a double does not read either.
    double v = 0;
    auto res = std::from_chars(t->data(), t->data() + t->size(), v, std::chars_format::fixed);
    if (res.ec != std::errc() || res.ptr != t->data() + t->size()) return std::nullopt;
    return negative ? -v : v;
}

bool decimalOutOfRange(std::string_view text) {
    bool negative = false;
    return decimalBody(text, negative) && !readDecimal(text);
}

std::optional<double> readBoundedDecimal(std::string_view text) {
    const std::optional<double> v = readDecimal(text);
    if (!v || !withinBound(*v)) return std::nullopt;
    return v;
}

std::optional<double> readWhole(std::string_view text) {
    std::optional<double> v = readDecimal(text);
    if (!v) return std::nullopt;
    return roundHalfEven(*v);
}

} // namespace pel
