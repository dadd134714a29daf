// A DXF file as what it is: pairs of a group-code line and a value line. The
// reader never takes a value for a code, so a handle, a layer named "2" or a
// block named "ARC" stay values.
#pragma once

#include "files/record_codec.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pel {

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
    int32_t code_ = 0;
    int64_t lines_ = 0;
    LongLine tooLong_;
};

// Blanks (spaces and tabs) removed from both ends.
std::string_view trimBlanks(std::string_view text);

// A DXF number: blanks around an optional sign, digits with at most one point
// ("5.", ".5" too) and an optional exponent ("1.5E+07"). Anything else does not
// read. A number too large for a double reads as an infinity, so its entity is
// known to hold no drawable value.
std::optional<double> readDxfNumber(std::string_view text);

} // namespace pel
