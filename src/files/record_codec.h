// The bytes of the record files: little-endian numbers written and read one
// field at a time, names as a 16-bit byte count and Windows-1252 bytes, and
// the three record layouts (object, hatch element, multiple-line element).
#pragma once

#include "files/file_io.h"
#include "model/records.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pel {

struct HatchElement;
struct MultiLineElement;

// Windows-1252, the code page every record file's texts are written in. The
// five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// stand for the control characters of the same number, so every byte reads
// and writes back unchanged. A character the code page cannot hold, or a byte
// that is not UTF-8, is written as "?".
std::string cp1252ToUtf8(std::string_view bytes);
std::string utf8ToCp1252(std::string_view text);
// The UTF-8 of one character appended.
void appendUtf8(std::string& out, char32_t c);

// The longest text a name field can hold, in bytes.
inline constexpr size_t MaxFieldBytes = 65535;
// Whether a text of the program's own (UTF-8) fits a name field once written
// in the code page.
bool fitsInField(std::string_view text);

// Fixed parts of the three records; each is followed by its name field(s).
inline constexpr size_t ObjectRecordFixedBytes = 86;
inline constexpr size_t HatchRecordFixedBytes = 68;
inline constexpr size_t MultiLineRecordFixedBytes = 26;

// The most bytes a record can take: its fixed part and its names as the
// program holds them (a name in the code page is never longer than in UTF-8).
size_t objectRecordBound(const DrawingObject& o);
// Writes one record at `at`, which has room for objectRecordBound(o) bytes,
// and returns where it ends; nullptr when a text is longer than a name field
// can hold (the bytes at `at` are then of no use).
char* putObjectRecord(char* at, const DrawingObject& o);

// Appends one record. False (and nothing appended) when a text is longer
// than a name field can hold.
bool appendObjectRecord(std::string& out, const DrawingObject& o);
bool appendHatchRecord(std::string& out, const HatchElement& e);
bool appendMultiLineRecord(std::string& out, const MultiLineElement& e);

// Bytes to read from: a block in memory, or an open file read in chunks
// through a buffer of its own, so that a file of any size takes little memory.
class ByteInput {
public:
    explicit ByteInput(std::string_view bytes);
    explicit ByteInput(ReadableFile& file);
    ByteInput(const ByteInput&) = delete;
    ByteInput& operator=(const ByteInput&) = delete;

    // Points `p` at the next n bytes and moves past them. False when fewer
    // than n are left: those are then passed over and the input is at its end.
    bool take(size_t n, const unsigned char*& p) {
        if (len_ - pos_ < n) return takeSlow(n, p);
        p = data_ + pos_;
        pos_ += n;
        return true;
    }
    // True when no byte is left.
    bool atEnd() { return pos_ == len_ && fill(1) == 0; }
    // True when the file could not be read (as opposed to ending).
    bool failed() const { return failed_; }
    // How many bytes the last take that came up short lacked.
    size_t lacked() const { return lacked_; }

private:
    size_t fill(size_t n);
    bool takeSlow(size_t n, const unsigned char*& p);

    ReadableFile* file_ = nullptr;
    std::unique_ptr<unsigned char[]> buffer_;
    size_t capacity_ = 0;
    size_t fileLeft_ = SIZE_MAX; // the bytes the file says it holds past where reading began
    const unsigned char* data_ = nullptr;
    size_t pos_ = 0, len_ = 0;
    size_t lacked_ = 0;
    bool failed_ = false;
};

// How reading one record ended.
enum class RecordRead {
    Complete,
    End,       // no byte was left: the file ended between records
    CutFixed,  // the file ended inside the fixed part
    CutString, // a name's byte count runs past the end of the file
};

// Reads one record into `o` (every stored field; the others are left as they
// are).
RecordRead readObjectRecord(ByteInput& in, DrawingObject& o);
// The same read, telling too whether a record read whole is damaged
// (isDamagedObject), judged as its bytes are taken, and of a record the end
// of the file cuts, how many more bytes it needed at the least (`lacking`).
RecordRead readObjectRecord(ByteInput& in, DrawingObject& o, bool& damaged, size_t* lacking = nullptr);
RecordRead readHatchRecord(ByteInput& in, HatchElement& e);
RecordRead readMultiLineRecord(ByteInput& in, MultiLineElement& e);

// Values a Pelmora file can hold: a number beyond the coordinate bound marks
// a record as damaged.
bool isSaneNumber(double v);
// Kind codes the program knows.
bool isKnownKind(int16_t kind);
bool isLayerRow(double row);
// The layer row a LayerName record names: its x1 less 2, halves to even.
double layerNamedBy(const DrawingObject& o);
// True when an object record holds nothing a Pelmora file holds: a layer
// outside 0..999, an unknown kind, a number that is not sane, or a LayerName
// record naming a row outside 0..999.
bool isDamagedObject(const DrawingObject& o);
bool isDamagedHatchElement(const HatchElement& e);
bool isDamagedMultiLineElement(const MultiLineElement& e);

} // namespace pel
