// The lines of an exported DXF file: group codes, integers, names and numbers, each
// ended by CR LF, gathered in memory until the file is written.
#include "dxf/dxf_lines.h"

#include "dxf/dxf_pairs.h"
#include "dxf/dxf_text_codes.h"
#include "files/record_codec.h"
#include "model/numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <optional>

#include <sys/mman.h>

namespace pel::dxf {

namespace {

bool isAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// A number read as Open DXF reads a coordinate or a length, in drawing
// units: narrowed to a float (past its range, an infinity), then scaled.
float readAsDrawingUnits(std::string_view text) {
    const std::optional<double> v = readDxfNumber(text);
    if (!v) return std::numeric_limits<float>::quiet_NaN();
    constexpr float Beyond = std::numeric_limits<float>::infinity();
    if (std::abs(*v) > std::numeric_limits<float>::max()) return *v > 0 ? Beyond : -Beyond;
    return static_cast<float>(*v) * 12.0f;
}

} // namespace

char* writeSingle(char* out, float v) {
    // Nine digits give back every float.
    constexpr int Fewest = 7, Most = 9;
    const float meant = v * 12.0f;
    for (int digits = Fewest; digits < Most; ++digits) {
        char* end = writeGeneral(out, v, digits, Fewest);
        if (readAsDrawingUnits(std::string_view(out, static_cast<size_t>(end - out))) == meant) return end;
    }
    return writeGeneral(out, v, Most, Fewest);
}

char* writeKeptDouble(char* out, double v) {
    // Seventeen digits give back every double.
    constexpr int Fewest = 15, Most = 17;
    for (int digits = Fewest; digits < Most; ++digits) {
        char* end = writeGeneral(out, v, digits, Fewest);
        if (readDxfNumber(std::string_view(out, static_cast<size_t>(end - out))) == v) return end;
    }
    return writeGeneral(out, v, Most, Fewest);
}

std::string numberText(float v) {
    char buf[GeneralTextMax];
    return std::string(buf, writeSingle(buf, v));
}

std::string numberText(double v) { return formatGeneral(v, 15); }

std::string fileText(std::string_view utf8) {
    std::string out = isAscii(utf8) ? std::string(utf8) : utf8ToCp1252(utf8);
    for (char& c : out) {
        const auto b = static_cast<unsigned char>(c);
        // The code page's five unassigned bytes carry the C1 controls of the
        // same number: no reader takes them as text.
        if (b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) c = ' ';
    }
    return out;
}

void Lines::reserve(size_t bytes) {
    if (bytes > capacity_) grow(bytes - used_);
}

void Lines::Release::operator()(char* p) const { std::free(p); }

void Lines::grow(size_t room) {
    size_t capacity = std::max({used_ + room, 2 * capacity_, size_t{4096}});
    // A large file's buffer lies on huge pages where the system gives them:
    // filling it page by page of the ordinary size would stop thousands of
    // times for the system to map each one.
    constexpr size_t HugePage = size_t{2} << 20;
    char* data = nullptr;
    if (capacity >= HugePage) {
        capacity = (capacity + HugePage - 1) / HugePage * HugePage;
        data = static_cast<char*>(std::aligned_alloc(HugePage, capacity));
#ifdef MADV_HUGEPAGE
        if (data) ::madvise(data, capacity, MADV_HUGEPAGE);
#endif
    }
    if (!data) data = static_cast<char*>(std::malloc(capacity));
    if (!data) throw std::bad_alloc();
    if (used_ > 0) std::memcpy(data, data_.get(), used_);
    data_.reset(data);
    capacity_ = capacity;
}

char* Lines::putOtherCode(char* p, int c) { return p + std::snprintf(p, CodeMax, "%3d\r\n", c); }

std::string_view Lines::heldToField(std::string_view utf8, std::string& held) {
    if (utf8.size() <= MaxFieldBytes) return utf8;
    held.assign(utf8);
    if (!cutToField(held)) return utf8;
    ++textsCut_;
    return held;
}

void Lines::text(int c, std::string_view utf8) {
    std::string held;
    fileValue(c, heldToField(utf8, held));
}

void Lines::fileValue(int c, std::string_view utf8) {
    if (!isAscii(utf8)) {
        pair(c, fileText(utf8));
        return;
    }
    char* p = putCode(at(CodeMax + utf8.size() + 2), c);
    for (const char ch : utf8) {
        const auto b = static_cast<unsigned char>(ch);
        *p++ = b < 0x20 || b == 0x7F ? ' ' : ch;
    }
    end(p);
}

// Within a drawing's text, each character of the string takes three bytes
// at the most once escaped: the reader takes every line this writes.
void Lines::textString(int c, std::string_view utf8) {
    std::string held;
    utf8 = heldToField(utf8, held);
    if (utf8.find('\\') == std::string_view::npos && utf8.find("%%") == std::string_view::npos) fileValue(c, utf8);
    else fileValue(c, dxfEscaped(utf8));
}

void Lines::int6(int c, int value) {
    char* p = putCode(at(CodeMax + 24), c);
    char digits[12];
    int n = 0;
    auto u = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    do {
        digits[n++] = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u > 0);
    if (value < 0) digits[n++] = '-';
    for (int i = n; i < 6; ++i) *p++ = ' ';
    while (n > 0) *p++ = digits[--n];
    end(p);
}

} // namespace pel::dxf
