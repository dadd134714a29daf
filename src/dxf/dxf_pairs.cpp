#include "dxf/dxf_pairs.h"

#include <cctype>
#include <charconv>
#include <cstring>
#include <limits>

namespace pel {

namespace {
constexpr size_t BufferBytes = 1 << 16;
}

DxfPairs::DxfPairs(std::FILE* file) : file_(file), buffer_(new char[BufferBytes]) { data_ = buffer_.get(); }

DxfPairs::DxfPairs(std::string_view bytes) : data_(bytes.data()), len_(bytes.size()) {}

bool DxfPairs::fill() {
    if (!file_ || failed_) return false;
    const size_t n = std::fread(buffer_.get(), 1, BufferBytes, file_);
    if (n == 0 && std::ferror(file_)) failed_ = true;
    pos_ = 0;
    len_ = n;
    return n > 0;
}

// One line without its end: LF or CR LF ends it; a last line without an end
// is a line too.
DxfPairs::Line DxfPairs::readLine(std::string& out) {
    out.clear();
    bool any = false;
    for (;;) {
        if (pos_ == len_ && !fill()) {
            if (!any) return Line::End;
            break;
        }
        any = true;
        const char* start = data_ + pos_;
        const void* lf = std::memchr(start, '\n', len_ - pos_);
        const size_t n = lf ? static_cast<size_t>(static_cast<const char*>(lf) - start) : len_ - pos_;
        if (out.size() + n > MaxLineBytes + 1) return Line::TooLong;
        out.append(start, n);
        pos_ += n;
        if (lf) {
            ++pos_;
            break;
        }
    }
    if (!out.empty() && out.back() == '\r') out.pop_back();
    return out.size() > MaxLineBytes ? Line::TooLong : Line::Read;
}

DxfPairs::Next DxfPairs::next() {
    switch (readLine(codeLine_)) {
    case Line::End: return Next::Broken;
    case Line::TooLong: return Next::NotPairs;
    case Line::Read: break;
    }
    const std::string_view c = trimBlanks(codeLine_);
    int32_t code = 0;
    const char* first = c.data();
    if (!c.empty() && c.front() == '+') ++first;
    const auto [end, ec] = std::from_chars(first, c.data() + c.size(), code);
    if (c.empty() || ec != std::errc() || end != c.data() + c.size()) return Next::NotPairs;
    code_ = code;
    switch (readLine(value_)) {
    case Line::End: return Next::Broken;
    case Line::TooLong: return Next::NotPairs;
    case Line::Read: break;
    }
    if (code_ == 0 && trimmedValue() == "EOF") return Next::End;
    return Next::Pair;
}

std::string_view DxfPairs::trimmedValue() const { return trimBlanks(value_); }

std::string_view trimBlanks(std::string_view text) {
    const size_t b = text.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    const size_t e = text.find_last_not_of(" \t");
    return text.substr(b, e - b + 1);
}

std::optional<double> readDxfNumber(std::string_view text) {
    text = trimBlanks(text);
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const size_t mantissa = i;
    size_t digits = 0, points = 0;
    // The decimal magnitude, to tell a number too large for a double from one
    // too small: integer digits after leading zeros, or minus the zeros after
    // the point.
    long magnitude = 0;
    bool significant = false;
    for (; i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.'); ++i) {
        if (text[i] == '.') {
            ++points;
            continue;
        }
        ++digits;
        if (text[i] != '0') significant = true;
        if (points == 0 && significant) ++magnitude;
        if (points == 1 && !significant) --magnitude;
    }
    if (digits == 0 || points > 1) return std::nullopt;
    long exponent = 0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        size_t j = i + 1;
        bool negative = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) negative = text[j++] == '-';
        const size_t expDigits = j;
        for (; j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])); ++j)
            if (exponent < 100000) exponent = exponent * 10 + (text[j] - '0');
        if (j == expDigits) return std::nullopt;
        if (negative) exponent = -exponent;
        i = j;
    }
    if (i != text.size()) return std::nullopt;

    double v = 0;
    const auto [end, ec] = std::from_chars(text.data() + mantissa, text.data() + text.size(), v);
    const bool minus = mantissa > 0 && text[0] == '-';
    if (ec == std::errc::result_out_of_range) {
        v = significant && magnitude + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return minus ? -v : v;
}

} // namespace pel
