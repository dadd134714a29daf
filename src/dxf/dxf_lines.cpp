#include "dxf/dxf_lines.h"

#include "files/record_codec.h"
#include "model/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace pel::dxf {

namespace {

bool isAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

} // namespace

std::string numberText(float v) { return formatGeneral(v, 7); }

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

namespace {

// Every code line there can be, made once: a large file writes one for each
// pair.
struct CodeLines {
    char text[1000][5];
    CodeLines() {
        for (int c = 0; c < 1000; ++c) {
            char* t = text[c];
            t[0] = t[1] = ' ';
            t[3] = '\r';
            t[4] = '\n';
            int v = c, i = 2;
            do {
                t[i--] = static_cast<char>('0' + v % 10);
                v /= 10;
            } while (v > 0);
        }
    }
};
const CodeLines codeLines;

} // namespace

void Lines::code(int c) {
    if (c >= 0 && c < 1000) {
        out_.append(codeLines.text[c], 5);
        return;
    }
    char buf[16];
    const int n = std::snprintf(buf, sizeof buf, "%3d\r\n", c);
    out_.append(buf, static_cast<size_t>(n));
}

void Lines::raw(std::string_view text) {
    out_ += text;
    out_ += "\r\n";
}

void Lines::text(int c, std::string_view utf8) {
    code(c);
    if (isAscii(utf8)) {
        const size_t start = out_.size();
        out_ += utf8;
        for (size_t i = start; i < out_.size(); ++i) {
            const auto b = static_cast<unsigned char>(out_[i]);
            if (b < 0x20 || b == 0x7F) out_[i] = ' ';
        }
        out_ += "\r\n";
    } else {
        raw(fileText(utf8));
    }
}

void Lines::int6(int c, int value) {
    code(c);
    char buf[24];
    const int n = std::snprintf(buf, sizeof buf, "%6d\r\n", value);
    out_.append(buf, static_cast<size_t>(n));
}

namespace {

void appendNumberLine(std::string& out, double v, int digits) {
    out += formatGeneral(v, digits);
    out += "\r\n";
}

} // namespace

void Lines::number(int c, float v) {
    code(c);
    appendNumberLine(out_, v, 7);
}

void Lines::number(int c, double v) {
    code(c);
    appendNumberLine(out_, v, 15);
}

} // namespace pel::dxf
