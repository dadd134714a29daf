// A DXF file read as pairs of a group-code line and a value line, with the number
// reading the scanner applies only where a group holds a number.
#include "dxf/dxf_pairs.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <limits>

namespace pel {

namespace {
constexpr size_t BufferBytes = 1 << 16;
// The first line of a binary DXF file, before its bytes.
constexpr std::string_view BinaryDxfMarker = "AutoCAD Binary DXF";
} // namespace

DxfPairs::DxfPairs(std::FILE* file) : file_(file), buffer_(new char[BufferBytes]) { data_ = buffer_.get(); }

DxfPairs::DxfPairs(std::string_view bytes) : data_(bytes.data()), len_(bytes.size()) {}

bool DxfPairs::fill() {
    if (!file_ || failed_) return false;
    // The bytes before the pair being read are summed before the buffer
    // takes others; those of the pair stay at hand in its head.
    if (sum_) sumTo(std::max(summed_, bufferStart_ + pairFrom_));
    if (pairFrom_ < len_) pairHead_.append(data_ + pairFrom_, len_ - pairFrom_);
    pairFrom_ = 0;
    bufferStart_ += len_;
    const size_t n = std::fread(buffer_.get(), 1, BufferBytes, file_);
    if (n == 0 && std::ferror(file_)) failed_ = true;
    pos_ = 0;
    len_ = n;
    return n > 0;
}

bool DxfPairs::seek(uint64_t at) {
    insidePair_ = false;
    pairFrom_ = 0;
    pairHead_.clear();
    sum_ = nullptr;
    if (!file_) {
        pos_ = static_cast<size_t>(std::min<uint64_t>(at, len_));
        return at <= len_;
    }
    // A place the buffer still holds is read from it: the blocks read
    // again mostly lie close together.
    if (!failed_ && at >= bufferStart_ && at - bufferStart_ <= len_) {
        pos_ = static_cast<size_t>(at - bufferStart_);
        return true;
    }
    if (failed_ || at > static_cast<uint64_t>(std::numeric_limits<long>::max()) ||
        std::fseek(file_, static_cast<long>(at), SEEK_SET) != 0) {
        failed_ = true;
        return false;
    }
    bufferStart_ = at;
    pos_ = len_ = 0;
    return true;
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
        if (out.size() + n > MaxLineBytes + 1) return tooLong(out.size());
        out.append(start, n);
        pos_ += n;
        if (lf) {
            ++pos_;
            break;
        }
    }
    ++lines_;
    if (!out.empty() && out.back() == '\r') out.pop_back();
    if (out.size() <= MaxLineBytes) return Line::Read;
    tooLong_ = {lines_, static_cast<int64_t>(out.size())};
    return Line::TooLong;
}

// The rest of a line found too long, read to its end to be measured: `had`
// bytes of it were read already.
DxfPairs::Line DxfPairs::tooLong(size_t had) {
    auto bytes = static_cast<int64_t>(had);
    char last = '\0';
    for (;;) {
        if (pos_ == len_ && !fill()) break;
        const char* start = data_ + pos_;
        const void* lf = std::memchr(start, '\n', len_ - pos_);
        const size_t n = lf ? static_cast<size_t>(static_cast<const char*>(lf) - start) : len_ - pos_;
        if (n > 0) last = start[n - 1];
        bytes += static_cast<int64_t>(n);
        pos_ += n;
        if (lf) {
            ++pos_;
            break;
        }
    }
    if (last == '\r') --bytes;
    tooLong_ = {++lines_, bytes};
    return Line::TooLong;
}

void DxfPairs::sumTo(uint64_t at) {
    if (!sum_ || at <= summed_) return;
    if (summed_ < bufferStart_) {
        // Bytes of the pair that began in an earlier buffer: its head.
        const uint64_t headEnd = std::min(at, bufferStart_);
        sum_->add(pairHead_.data() + (summed_ - pairStart_), static_cast<size_t>(headEnd - summed_));
        summed_ = headEnd;
    }
    if (at > summed_) sum_->add(data_ + (summed_ - bufferStart_), static_cast<size_t>(at - summed_));
    summed_ = at;
}

DxfPairs::Next DxfPairs::next() {
    if (!pairHead_.empty()) {
        if (sum_) sumTo(bufferStart_);
        pairHead_.clear();
    }
    pairFrom_ = pos_;
    pairStart_ = bufferStart_ + pos_;
    switch (readLine(codeLine_)) {
    case Line::End: return Next::Broken;
    case Line::TooLong: return Next::TooLong;
    case Line::Read: break;
    }
    const std::string_view c = trimBlanks(codeLine_);
    int32_t code = 0;
    const char* first = c.data();
    if (!c.empty() && c.front() == '+') ++first;
    const auto [end, ec] = std::from_chars(first, c.data() + c.size(), code);
    if (c.empty() || ec != std::errc() || end != c.data() + c.size()) {
        binary_ = !begun_ && codeLine_.starts_with(BinaryDxfMarker);
        return Next::NotPairs;
    }
    begun_ = true;
    code_ = code;
    switch (readLine(value_)) {
    case Line::End: insidePair_ = true; return Next::Broken;
    case Line::TooLong: return Next::TooLong;
    case Line::Read: break;
    }
    if (code_ == 0 && trimmedValue() == "EOF") return Next::End;
    return Next::Pair;
}

std::string_view DxfPairs::trimmedValue() const { return trimBlanks(value_); }

bool DxfPairs::blankToEnd() {
    if (!trimBlanks(codeLine_).empty()) return false;
    for (;;) {
        switch (readLine(codeLine_)) {
        case Line::End: return !failed_;
        case Line::TooLong: return false;
        case Line::Read:
            if (!trimBlanks(codeLine_).empty()) return false;
            break;
        }
    }
}

std::string_view trimBlanks(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    return text.substr(b, e - b);
}

namespace {

// A number too large or too small for a double: an infinity when its decimal
// magnitude is positive (integer digits after leading zeros plus the
// exponent), else 0. The text is known to be a well-formed number.
double outOfRange(std::string_view text) {
    long magnitude = 0, exponent = 0;
    bool significant = false, point = false;
    size_t i = 0;
    for (; i < text.size() && text[i] != 'E' && text[i] != 'e'; ++i) {
        const char c = text[i];
        if (c == '.') point = true;
        if (c < '0' || c > '9') continue;
        if (c != '0') significant = true;
        if (!point && significant) ++magnitude;
        if (point && !significant) --magnitude;
    }
    if (i < text.size()) {
        bool negative = false;
        for (++i; i < text.size(); ++i) {
            if (text[i] == '-') negative = true;
            else if (text[i] >= '0' && text[i] <= '9' && exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
        }
        if (negative) exponent = -exponent;
    }
    const double big = significant && magnitude + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return text[0] == '-' ? -big : big;
}

} // namespace

constexpr double NoNumber = std::numeric_limits<double>::quiet_NaN();

double dxfNumberOrNaN(std::string_view text) {
    text = trimBlanks(text);
    if (text.empty()) return NoNumber;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (*first == '+' && ++first < last && *first == '-') return NoNumber;
    // Digits or a point must open the number (after one sign): from_chars
    // alone would also read "inf" and "nan".
    const char* body = first < last && *first == '-' ? first + 1 : first;
    if (body == last || !(std::isdigit(static_cast<unsigned char>(*body)) || *body == '.')) return NoNumber;
    // Most values are short plain decimals: up to 15 digits make a whole
    // number a double holds exactly, and one division by an exact power of
    // ten then rounds as correctly as the full reader does.
    {
        static constexpr double Tens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const bool minus = *first == '-';
        const char* p = minus ? first + 1 : first;
        uint64_t m = 0;
        int digits = 0, decimals = -1;
        for (; p < last && digits <= 15; ++p) {
            if (*p >= '0' && *p <= '9') {
                m = m * 10 + static_cast<uint64_t>(*p - '0');
                ++digits;
                if (decimals >= 0) ++decimals;
            } else if (*p == '.' && decimals < 0) {
                decimals = 0;
            } else {
                break;
            }
        }
        if (p == last && digits > 0 && digits <= 15) {
            // A whole number needs no division, which alone takes longer
            // than reading the digits.
            const double v = decimals <= 0 ? static_cast<double>(m) : static_cast<double>(m) / Tens[decimals];
            return minus ? -v : v;
        }
    }
    double v = 0;
    const auto [end, ec] = std::from_chars(first, last, v, std::chars_format::general);
    if (end != last) return NoNumber;
    if (ec == std::errc::result_out_of_range) return outOfRange(text);
    if (ec != std::errc()) return NoNumber;
    return v;
}

} // namespace pel
