// A DXF file as what it is: pairs of a group-code line and a value line. The
// reader never takes a value for a code, so a handle, a layer named "2" or a
// block named "ARC" stay values.
#pragma once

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
        NotPairs, // a code line that is not a whole number, or a line too long for any value
        Broken,   // the file ended (or could not be read further) before its "EOF"
    };
    Next next();

    int32_t code() const { return code_; }
    // The value line as written, without its line end.
    const std::string& value() const { return value_; }
    // The value with the blanks around it removed.
    std::string_view trimmedValue() const;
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

    // No DXF value comes near this; a longer line is not a DXF file, and a
    // value this long would not fit a drawing's text field either.
    static constexpr size_t MaxLineBytes = 65535;

private:
    enum class Line { Read, End, TooLong };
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
};

// Blanks (spaces and tabs) removed from both ends.
std::string_view trimBlanks(std::string_view text);

// A DXF number: blanks around an optional sign, digits with at most one point
// ("5.", ".5" too) and an optional exponent ("1.5E+07"). Anything else does not
// read. A number too large for a double reads as an infinity, so its entity is
// known to hold no drawable value.
std::optional<double> readDxfNumber(std::string_view text);

} // namespace pel
