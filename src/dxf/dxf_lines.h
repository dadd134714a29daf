// The lines of an exported DXF file: group codes, integers, names and number
// texts, each line ended by CR LF, gathered in memory until the file is
// written in one piece.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pel::dxf {

// A computed number in the general form of its precision: at most 7
// significant digits for a float, 15 for a double, no trailing zeros, plain
// decimals from 0.0001 up to below 10^7 (10^15), otherwise "1.234568E+07".
// A negative zero (0 / -12) is written "0"; a value that is not finite, which
// no row may hold, is written "0" too so the file still reads.
std::string numberText(float v);
std::string numberText(double v);

// A text of the drawing (a layer, font or object text) as the file carries
// it: Windows-1252, a character outside it as "?", and every control
// character, a line break above all, as a blank so that it cannot split its
// pair.
std::string fileText(std::string_view utf8);

class Lines {
public:
    explicit Lines(size_t reserve = 0) { out_.reserve(reserve); }

    // A group code right-justified in three characters (" 10").
    void code(int c);
    // A value line written as it stands: keywords and the template's fixed texts.
    void raw(std::string_view text);
    // A group code and a fixed value.
    void pair(int c, std::string_view text) {
        code(c);
        raw(text);
    }
    // A group code and a drawing's text, made safe by fileText.
    void text(int c, std::string_view utf8);
    // A header or table integer, right-justified in six characters.
    void int6(int c, int value);
    void number(int c, float v);
    void number(int c, double v);

    const std::string& bytes() const { return out_; }
    std::string& bytes() { return out_; }

private:
    std::string out_;
};

} // namespace pel::dxf
