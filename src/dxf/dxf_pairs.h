// A DXF file as what it is: pairs of a group-code line and a value line. The
// reader never takes a value for a code, so a handle, a layer named "2" or a
// block named "ARC" stay values.
#pragma once

#include "files/record_codec.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pel {

// A checksum of a run of a file's bytes: what a block of a DXF file held
// when it was first read, to be weighed against what it holds when it is
// read again. The bytes come as the reader's buffer holds them, in runs of
// any length; the sum is of the bytes alone, however they were split. Four
// lanes of words are mixed side by side, so that the sum keeps up with the
// reading.
class DxfByteSum {
public:
    void add(const char* p, size_t n) {
        total_ += n;
        if (held_ > 0) {
            const size_t take = std::min(n, Stripe - held_);
            std::memcpy(tail_ + held_, p, take);
            held_ += take, p += take, n -= take;
            if (held_ < Stripe) return;
            stripe(tail_);
            held_ = 0;
        }
        for (; n >= Stripe; p += Stripe, n -= Stripe) stripe(p);
        std::memcpy(tail_, p, n);
        held_ = n;
    }
    uint64_t value() const {
        uint64_t h = mix(0x27D4EB2F165667C5ULL, total_);
        for (const uint64_t lane : lanes_) h = mix(h, lane);
        for (size_t i = 0; i < held_; i += 8) h = mix(h, load(tail_ + i, std::min<size_t>(8, held_ - i)));
        h = (h ^ (h >> 33)) * 0xFF51AFD7ED558CCDULL;
        h = (h ^ (h >> 33)) * 0xC4CEB9FE1A85EC53ULL;
        return h ^ (h >> 33);
    }

private:
    static constexpr size_t Stripe = 32;
    static uint64_t load(const char* p, size_t n) {
        uint64_t w = 0;
        std::memcpy(&w, p, n);
        return w;
    }
    static uint64_t mix(uint64_t h, uint64_t w) {
        return std::rotl(h ^ (w * 0x9E3779B97F4A7C15ULL), 31) * 0xC2B2AE3D27D4EB4FULL;
    }
    void stripe(const char* p) {
        for (size_t i = 0; i < 4; ++i) lanes_[i] = mix(lanes_[i], load(p + 8 * i, 8));
    }

    uint64_t lanes_[4] = {0x60EA27EEADC0B5D6ULL, 0xC2B2AE3D27D4EB4FULL, 0x165667B19E3779F9ULL, 0x85EBCA77C2B2AE63ULL};
    char tail_[Stripe] = {};
    size_t held_ = 0;
    uint64_t total_ = 0;
};

class DxfPairs {
public:
    // Reads an open file through a buffer, or a block in memory.
    explicit DxfPairs(std::FILE* file);
    explicit DxfPairs(std::string_view bytes);
    DxfPairs(const DxfPairs&) = delete;
    DxfPairs& operator=(const DxfPairs&) = delete;

    enum class Next {
        Pair,     // code() and value() hold the next pair
        End,      // the pair "0" "EOF" was read: the file is complete
        NotPairs, // a code line that is not a whole number
        TooLong,  // a line longer than MaxLineBytes: tooLongLine() says which and how long
        Broken,   // the file ended (or could not be read further) before its "EOF"
    };
    Next next();

    int32_t code() const { return code_; }
    // The value line as written, without its line end.
    const std::string& value() const { return value_; }
    // The value with the blanks around it removed.
    std::string_view trimmedValue() const;
    // The number (from 1) of the last line read: after a pair, its value's.
    // Counted from the start of the file, so not after seek().
    int64_t line() const { return lines_; }
    // True when the file could not be read (rather than ending early).
    bool failed() const { return failed_; }
    // True when the file was found not to be pairs because it is a binary
    // DXF file: its first line is that format's marker.
    bool binaryDxf() const { return binary_; }
    // After next() answered Broken: true when the file ended after a code
    // line, before its value line; code() is then that line's.
    bool endedInsidePair() const { return insidePair_; }
    // After next() answered NotPairs: true when the line it stopped at and
    // every line after it are blank, so that the file's pairs end there.
    bool blankToEnd();

    // Where the next pair begins: a place seek() comes back to.
    uint64_t offset() const { return bufferStart_ + pos_; }
    // Reads on from a place offset() gave; false when the file cannot be
    // read there (failed() then tells so).
    bool seek(uint64_t at);

    // The bytes read from `at` on, added to `sum` as they pass: `at` is
    // where the last pair read began, or offset(). Until stopSum(), sumTo()
    // adds them up to a place at or before offset().
    void startSum(DxfByteSum& sum, uint64_t at) {
        sum_ = &sum;
        summed_ = at;
    }
    void sumTo(uint64_t at);
    void stopSum() { sum_ = nullptr; }
    // Where the last pair next() read, or began to read, begins.
    uint64_t pairStart() const { return pairStart_; }

    // After next() answered TooLong: the line's number in the file (from 1)
    // and its length in bytes, its line end left out.
    struct LongLine {
        int64_t number = 0, bytes = 0;
    };
    const LongLine& tooLongLine() const { return tooLong_; }

    // The longest line read: a text of as many characters as a drawing's
    // text holds, each of them written in three (a "%" of a text holding
    // "%%" is written "%%%"), so that every file the program writes reads
    // back.
    static constexpr size_t MaxLineBytes = 3 * MaxFieldBytes;

private:
    enum class Line { Read, End, TooLong };
    Line tooLong(size_t had);
    Line readLine(std::string& out);
    bool fill();

    std::FILE* file_ = nullptr;
    std::unique_ptr<char[]> buffer_;
    const char* data_ = nullptr;
    size_t pos_ = 0, len_ = 0;
    uint64_t bufferStart_ = 0; // where in the file the buffer's bytes begin
    bool failed_ = false, begun_ = false, binary_ = false, insidePair_ = false;
    std::string codeLine_, value_;
    // The pair being read: where it begins in the buffer and in the file,
    // and the bytes of it an earlier buffer held.
    size_t pairFrom_ = 0;
    uint64_t pairStart_ = 0;
    std::string pairHead_;
    // The sum the bytes are added to, and the place up to which they are.
    DxfByteSum* sum_ = nullptr;
    uint64_t summed_ = 0;
    int32_t code_ = 0;
    int64_t lines_ = 0;
    LongLine tooLong_;
};

// Blanks (spaces and tabs) removed from both ends.
std::string_view trimBlanks(std::string_view text);

// The number of `text` as readDxfNumber() reads it, or a NaN where it holds
// none: no text that reads gives a NaN.
double dxfNumberOrNaN(std::string_view text);

// A DXF number: blanks around an optional sign, digits with at most one point
// ("5.", ".5" too) and an optional exponent ("1.5E+07"). Anything else does not
// read. A number too large for a double reads as an infinity, so its entity is
// known to hold no drawable value. Inline: an optional made at the end of a
// routine and read back by its caller took a third of the time of every
// number read (`bench_dxf_import`'s 80,000 entities, with whole numbers read
// without a division: 2 % of the open).
inline std::optional<double> readDxfNumber(std::string_view text) {
    const double v = dxfNumberOrNaN(text);
    if (std::isnan(v)) return std::nullopt;
    return v;
}

} // namespace pel
