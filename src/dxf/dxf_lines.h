// The lines of an exported DXF file: group codes, integers, names and number
// texts, each line ended by CR LF, gathered in memory until the file is
// written in one piece.
#pragma once

#include "model/numbers.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace pel::dxf {

// A computed number in the general form of its precision: no trailing
// zeros, plain decimals from 0.0001 up to below 10^7 (10^15), otherwise
// "1.234568E+07". A double has at most 15 significant digits. A float has 7
// where they give back the row Open DXF makes of it, and otherwise the
// fewest more that do (writeSingle). A negative zero (0 / -12) is written
// "0"; a value that is not finite, which no row may hold, is written "0" too
// so the file still reads.
std::string numberText(float v);
std::string numberText(double v);

// A float's text at `out` (room for GeneralTextMax characters), its end
// returned. Open DXF narrows what it reads to a float and scales it by 12
// into drawing units, so seven digits can bring a point far from the origin
// back a whole step of the drawing's precision away: the survey point
// 1,768,911.667 written "1768912" comes back at 1,768,912. The text has as
// many digits, seven to nine, as it takes for the reading to give back the
// drawing units `v` stands for; seven where they do, as always.
char* writeSingle(char* out, float v);
// A double that Open DXF keeps as it reads it (a text's angle): fifteen
// digits where they give it back, otherwise the fewest more that do.
char* writeKeptDouble(char* out, double v);

// A text of the drawing (a layer, font or object text) as the file carries
// it: Windows-1252, a character outside it as "?", and every control
// character, a line break above all, as a blank so that it cannot split its
// pair.
std::string fileText(std::string_view utf8);

// Every code line there can be in three characters, made once: a large file
// writes one for each pair.
struct CodeLines {
    char text[1000][5];
    constexpr CodeLines() : text() {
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
inline constexpr CodeLines CodeLineTable{};

// Each line is written in place at the end of one buffer, reserved for the
// whole file up front (and grown, should that guess fall short), which the
// file layer then writes in one call.
class Lines {
public:
    explicit Lines(size_t reserve = 0) { this->reserve(reserve); }

    // Room for at least `bytes` in all, kept from the start.
    void reserve(size_t bytes);

    // A group code right-justified in three characters (" 10").
    void code(int c) { used_ = putCode(at(CodeMax), c) - data_.get(); }
    // A value line written as it stands: keywords and the template's fixed texts.
    void raw(std::string_view text) {
        char* p = at(text.size() + 2);
        std::memcpy(p, text.data(), text.size());
        end(p + text.size());
    }
    // A group code and a fixed value.
    void pair(int c, std::string_view text) {
        char* p = putCode(at(CodeMax + text.size() + 2), c);
        std::memcpy(p, text.data(), text.size());
        end(p + text.size());
    }
    // A group code and a drawing's text, made safe by fileText.
    void text(int c, std::string_view utf8);
    // A TEXT's string, written so that readers read it back as it is
    // (dxfEscaped).
    void textString(int c, std::string_view utf8);
    // Texts and names longer than a drawing's text holds (which no row
    // should hold), written cut to its 65,535 characters so that the file
    // reads back.
    int32_t textsCut() const { return textsCut_; }
    // `utf8`, or when it is longer than a drawing's text its first 65,535
    // characters in `held`, counted among textsCut.
    std::string_view heldToField(std::string_view utf8, std::string& held);
    // A header or table integer, right-justified in six characters.
    void int6(int c, int value);
    void number(int c, float v) {
        char* p = putCode(at(CodeMax + GeneralTextMax + 2), c);
        end(writeSingle(p, v));
    }
    void number(int c, double v) { number(c, v, 15); }
    // A double the reading keeps as it stands, written to come back whole.
    void keptNumber(int c, double v) {
        char* p = putCode(at(CodeMax + GeneralTextMax + 2), c);
        end(writeKeptDouble(p, v));
    }

    std::string_view bytes() const { return {data_.get(), used_}; }

private:
    // The longest code line: a code beyond three digits (which no entity
    // writes) and its line end.
    static constexpr size_t CodeMax = 16;

    char* at(size_t room) {
        if (capacity_ - used_ < room) grow(room);
        return data_.get() + used_;
    }
    void grow(size_t room);
    // A text as fileText makes it, as it stands.
    void fileValue(int c, std::string_view utf8);
    // The line end after a value that ends at `p`.
    void end(char* p) {
        p[0] = '\r';
        p[1] = '\n';
        used_ = static_cast<size_t>(p + 2 - data_.get());
    }
    static char* putCode(char* p, int c) {
        if (c < 0 || c >= 1000) return putOtherCode(p, c);
        std::memcpy(p, CodeLineTable.text[c], 5);
        return p + 5;
    }
    static char* putOtherCode(char* p, int c);
    void number(int c, double v, int digits) {
        char* p = putCode(at(CodeMax + GeneralTextMax + 2), c);
        end(writeGeneral(p, v, digits));
    }

    struct Release {
        void operator()(char* p) const;
    };
    std::unique_ptr<char, Release> data_;
    size_t used_ = 0, capacity_ = 0;
    int32_t textsCut_ = 0;
};

} // namespace pel::dxf
