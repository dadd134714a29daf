// The bytes of the record files: little-endian numbers one field at a time, and
// names as a byte count and Windows-1252 text.
#include "files/record_codec.h"

#include "model/bounds.h"
#include "model/kinds/layer_name.h"
#include "model/numbers.h"
#include "model/object_table.h"
#include "model/state.h"
#include "model/utf8.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

namespace pel {

namespace {

// The most a file is read in one call. A quarter of a mebibyte takes a full
// drawing in a few dozen calls and stays in the cache while it is decoded.
constexpr size_t ReadChunkBytes = size_t{256} << 10;

// Unicode of the bytes 0x80..0x9F; the rest of the code page is Latin-1.
constexpr std::array<char32_t, 32> HighControls{0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Writes the UTF-8 of `c` (below 0x10000) at `out`; returns where it ends.
char* putUtf8(char* out, char32_t c) {
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

char cp1252Byte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    // The others lie up to U+02DC and from U+2013 to U+2122: a text in
    // another script is turned away at once.
    if (c > 0x2122 || (c > 0x02DC && c < 0x2013)) return '?';
    for (size_t i = 0; i < HighControls.size(); ++i)
        if (HighControls[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

template <typename U>
U loadBytes(const char* p) {
    U v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// A word at a time, the last one overlapping those before: names are short,
// and nearly always plain ASCII.
bool isAscii(std::string_view t) {
    const char* p = t.data();
    const size_t n = t.size();
    uint64_t bits = 0;
    if (n >= 8) {
        for (size_t i = 0; i + 8 <= n; i += 8) bits |= loadBytes<uint64_t>(p + i);
        bits |= loadBytes<uint64_t>(p + n - 8);
    } else if (n >= 4) {
        bits = loadBytes<uint32_t>(p) | loadBytes<uint32_t>(p + n - 4);
    } else {
        for (size_t i = 0; i < n; ++i) bits |= static_cast<unsigned char>(p[i]);
    }
    return (bits & 0x8080808080808080ULL) == 0;
}

// The code page's bytes of `text` at `out`, one a character: never more bytes
// than `text` has. Returns how many were written.
size_t putCp1252(char* out, std::string_view text) {
    char* const start = out;
    size_t i = 0;
    while (i < text.size()) {
        char32_t c = 0;
        const size_t len = utf8CharacterAt(text, i, &c);
        *out++ = len > 0 ? cp1252Byte(c) : '?';
        i += len > 0 ? len : 1;
    }
    return static_cast<size_t>(out - start);
}

// The UTF-8 of the code page's `bytes` at `out`, at most three bytes each.
// Returns how many were written.
size_t putUtf8Of(char* out, std::string_view bytes) {
    char* const start = out;
    for (const char ch : bytes) {
        const unsigned char b = static_cast<unsigned char>(ch);
        out = putUtf8(out, b >= 0x80 && b < 0xA0 ? HighControls[b - 0x80] : static_cast<char32_t>(b));
    }
    return static_cast<size_t>(out - start);
}

// Little-endian numbers, one field at a time, whatever the host's order.
template <typename U>
U littleEndian(U v) {
    if constexpr (std::endian::native == std::endian::little) {
        return v;
    } else {
        U r = 0;
        for (size_t i = 0; i < sizeof v; ++i, v = static_cast<U>(v >> 8)) r = static_cast<U>((r << 8) | (v & 0xFF));
        return r;
    }
}
template <typename U>
void putU(char* p, U v) {
    v = littleEndian(v);
    std::memcpy(p, &v, sizeof v);
}
template <typename U>
U getU(const unsigned char* p) {
    U v;
    std::memcpy(&v, p, sizeof v);
    return littleEndian(v);
}
void putU16(char* p, uint16_t v) { putU(p, v); }
void putF32(char* p, float v) { putU(p, std::bit_cast<uint32_t>(v)); }
void putF64(char* p, double v) { putU(p, std::bit_cast<uint64_t>(v)); }
void putI32(char* p, int32_t v) { putU(p, static_cast<uint32_t>(v)); }
void putI16(char* p, int16_t v) { putU(p, static_cast<uint16_t>(v)); }

uint16_t getU16(const unsigned char* p) { return getU<uint16_t>(p); }
double getF64(const unsigned char* p) { return std::bit_cast<double>(getU<uint64_t>(p)); }
int32_t getI32(const unsigned char* p) { return static_cast<int32_t>(getU<uint32_t>(p)); }
int16_t getI16(const unsigned char* p) { return static_cast<int16_t>(getU<uint16_t>(p)); }

// The single-precision fields that open every record, in their order.
template <typename... Singles>
void putSingles(char* at, Singles... values) {
    ((putF32(at, values), at += 4), ...);
}
// Reading them gives the largest of their magnitudes too, as bits
// (bounds.h), taken as each number goes by.
float takeSingle(const unsigned char* p, uint32_t& largest) {
    const uint32_t bits = getU<uint32_t>(p);
    largest = std::max(largest, magnitudeBits(bits));
    return std::bit_cast<float>(bits);
}
template <typename... Singles>
uint32_t getSingles(const unsigned char* p, Singles&... fields) {
    uint32_t largest = 0;
    ((fields = takeSingle(p, largest), p += 4), ...);
    return largest;
}
double takeDouble(const unsigned char* p, uint64_t& largest) {
    const uint64_t bits = getU<uint64_t>(p);
    largest = std::max(largest, magnitudeBits(bits));
    return std::bit_cast<double>(bits);
}

// One name field at `at`: its byte count, then its bytes in the code page.
// nullptr when they are more than the count can say.
char* putField(char* at, std::string_view text) {
    char* const bytes = at + 2;
    size_t n = text.size();
    if (n > 0) {
        if (isAscii(text)) std::memcpy(bytes, text.data(), n);
        else n = putCp1252(bytes, text);
        if (n > MaxFieldBytes) return nullptr;
    }
    putU16(at, static_cast<uint16_t>(n));
    return bytes + n;
}

// The most bytes a name field of `text` takes.
size_t fieldBound(std::string_view text) { return 2 + text.size(); }

// Takes one name field into `text`, in the room it has. Most rows have no
// text and no font: an empty field only empties the text.
bool readField(ByteInput& in, std::string& text) {
    const unsigned char* p = nullptr;
    if (!in.take(2, p)) return false;
    const size_t n = getU16(p);
    if (n == 0) {
        text.clear();
        return true;
    }
    if (!in.take(n, p)) return false;
    const std::string_view bytes(reinterpret_cast<const char*>(p), n);
    if (isAscii(bytes)) {
        text.resize(n);
        std::memcpy(text.data(), bytes.data(), n);
    } else {
        text.resize(3 * n);
        text.resize(putUtf8Of(text.data(), bytes));
    }
    return true;
}

// Starts a record: End when nothing is left, CutFixed when the fixed part is
// not whole.
RecordRead takeFixed(ByteInput& in, size_t n, const unsigned char*& p) {
    if (in.atEnd()) return RecordRead::End;
    return in.take(n, p) ? RecordRead::Complete : RecordRead::CutFixed;
}

// Ends a record with its name fields.
RecordRead readFields(ByteInput& in, std::string& first, std::string* second = nullptr) {
    if (!readField(in, first)) return RecordRead::CutString;
    return !second || readField(in, *second) ? RecordRead::Complete : RecordRead::CutString;
}

// The rest of isDamagedObject: a kind or layer no Pelmora file holds, or a
// LayerName record naming a row outside 0..999.
bool kindOrLayerDamaged(const DrawingObject& o) {
    if (!isKnownKind(o.kind) || !isLayerRow(o.layer)) return true;
    return o.kind == Kind::LayerName && !isLayerRow(layerNamedBy(o));
}

// Appends the record `put` writes, in room for `bound` bytes.
template <typename Record>
bool appendRecord(std::string& out, const Record& r, size_t bound, char* (*put)(char*, const Record&)) {
    const size_t start = out.size();
    out.resize(start + bound);
    const char* end = put(out.data() + start, r);
    out.resize(end ? static_cast<size_t>(end - out.data()) : start);
    return end != nullptr;
}

char* putHatchRecord(char* f, const HatchElement& e) {
    putSingles(f, e.x1, e.y1, e.x2, e.y2, e.x3, e.y3, e.x4, e.y4, e.repeatX, e.repeatY, e.radius);
    putF64(f + 44, e.startAngle);
    putF64(f + 52, e.endAngle);
    putI32(f + 60, e.colour);
    putI16(f + 64, e.lineStyle);
    putI16(f + 66, e.kind);
    return putField(f + HatchRecordFixedBytes, e.hatchName);
}

char* putMultiLineRecord(char* f, const MultiLineElement& e) {
    putSingles(f, e.offset, e.segmentStartX, e.segmentStartY, e.segmentEndX, e.segmentEndY);
    putI32(f + 20, e.colour);
    putI16(f + 24, e.lineStyle);
    return putField(f + MultiLineRecordFixedBytes, e.styleName);
}

} // namespace

std::string cp1252ToUtf8(std::string_view bytes) {
    std::string out(3 * bytes.size(), '\0');
    out.resize(putUtf8Of(out.data(), bytes));
    return out;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string utf8ToCp1252(std::string_view text) {
    std::string out(text.size(), '\0');
    out.resize(putCp1252(out.data(), text));
    return out;
}

size_t objectRecordBound(const DrawingObject& o) {
    return ObjectRecordFixedBytes + fieldBound(o.text) + fieldBound(o.fontName);
}

char* putObjectRecord(char* f, const DrawingObject& o) {
    putSingles(f, o.x1, o.y1, o.x2, o.y2, o.x3, o.y3, o.x4, o.y4, o.x5, o.y5, o.arrowStyle, o.arrowSize, o.radius);
    putF64(f + 52, o.startAngle);
    putF64(f + 60, o.endAngle);
    putF64(f + 68, o.textAngle);
    putI32(f + 76, o.colour);
    putI16(f + 80, o.layer);
    putI16(f + 82, o.lineStyle);
    putI16(f + 84, o.kind);
    char* const end = putField(f + ObjectRecordFixedBytes, o.text);
    return end ? putField(end, o.fontName) : nullptr;
}

bool appendObjectRecord(std::string& out, const DrawingObject& o) {
    return appendRecord(out, o, objectRecordBound(o), putObjectRecord);
}

bool appendHatchRecord(std::string& out, const HatchElement& e) {
    return appendRecord(out, e, HatchRecordFixedBytes + fieldBound(e.hatchName), putHatchRecord);
}

bool appendMultiLineRecord(std::string& out, const MultiLineElement& e) {
    return appendRecord(out, e, MultiLineRecordFixedBytes + fieldBound(e.styleName), putMultiLineRecord);
}

ByteInput::ByteInput(std::string_view bytes)
    : data_(reinterpret_cast<const unsigned char*>(bytes.data())), len_(bytes.size()) {}

ByteInput::ByteInput(ReadableFile& file) : file_(&file), fileLeft_(file.facts().size) {}

size_t ByteInput::fill(size_t n) {
    if (!file_ || failed_) return len_ - pos_;
    if (len_ - pos_ >= n) return len_ - pos_;
    const size_t left = len_ - pos_;
    // Reads go in chunks that stay in the processor's cache between the read
    // and the decoding; a longer name widens the buffer. A smaller file takes
    // a buffer of its own size.
    if (capacity_ < n || !buffer_) {
        const size_t wanted = std::max(n, std::min(fileLeft_, ReadChunkBytes));
        auto wider = std::make_unique_for_overwrite<unsigned char[]>(wanted);
        if (left) std::memcpy(wider.get(), data_ + pos_, left);
        buffer_ = std::move(wider);
        capacity_ = wanted;
    } else if (left) {
        std::memmove(buffer_.get(), data_ + pos_, left);
    }
    data_ = buffer_.get();
    pos_ = 0;
    len_ = left;
    while (len_ < n) {
        const long got = file_->read(buffer_.get() + len_, capacity_ - len_);
        if (got <= 0) {
            if (got < 0) failed_ = true;
            break;
        }
        len_ += static_cast<size_t>(got);
    }
    return len_ - pos_;
}

bool ByteInput::takeSlow(size_t n, const unsigned char*& p) {
    if (const size_t left = fill(n); left < n) {
        lacked_ = n - left;
        pos_ = len_;
        return false;
    }
    p = data_ + pos_;
    pos_ += n;
    return true;
}

RecordRead readObjectRecord(ByteInput& in, DrawingObject& o, bool& damaged, size_t* lacking) {
    const unsigned char* p = nullptr;
    const RecordRead r = takeFixed(in, ObjectRecordFixedBytes, p);
    // Cut in its fixed part, the record needs the rest of it and two byte
    // counts at the least.
    if (r == RecordRead::CutFixed && lacking) *lacking = in.lacked() + 4;
    if (r != RecordRead::Complete) return r;
    // Whether its numbers lie within the coordinate bound is judged on
    // their bytes as they are taken, as rowWithinBound judges a row's.
    const uint32_t single =
        getSingles(p, o.x1, o.y1, o.x2, o.y2, o.x3, o.y3, o.x4, o.y4, o.x5, o.y5, o.arrowStyle, o.arrowSize, o.radius);
    uint64_t angle = 0;
    o.startAngle = takeDouble(p + 52, angle);
    o.endAngle = takeDouble(p + 60, angle);
    o.textAngle = takeDouble(p + 68, angle);
    o.colour = getI32(p + 76);
    o.layer = getI16(p + 80);
    o.lineStyle = getI16(p + 82);
    o.kind = getI16(p + 84);
    // Settled while the numbers are at hand, before the names are read.
    const bool numbersDamaged = single > SingleBoundBits || angle > DoubleBoundBits;
    damaged = false;
    // Cut in its text, it needs the font name's byte count too.
    if (!readField(in, o.text)) {
        if (lacking) *lacking = in.lacked() + 2;
        return RecordRead::CutString;
    }
    if (!readField(in, o.fontName)) {
        if (lacking) *lacking = in.lacked();
        return RecordRead::CutString;
    }
    damaged = numbersDamaged || kindOrLayerDamaged(o);
    return RecordRead::Complete;
}

RecordRead readObjectRecord(ByteInput& in, DrawingObject& o) {
    bool damaged = false;
    return readObjectRecord(in, o, damaged);
}

RecordRead readHatchRecord(ByteInput& in, HatchElement& e) {
    const unsigned char* p = nullptr;
    const RecordRead r = takeFixed(in, HatchRecordFixedBytes, p);
    if (r != RecordRead::Complete) return r;
    getSingles(p, e.x1, e.y1, e.x2, e.y2, e.x3, e.y3, e.x4, e.y4, e.repeatX, e.repeatY, e.radius);
    e.startAngle = getF64(p + 44);
    e.endAngle = getF64(p + 52);
    e.colour = getI32(p + 60);
    e.lineStyle = getI16(p + 64);
    e.kind = getI16(p + 66);
    return readFields(in, e.hatchName);
}

RecordRead readMultiLineRecord(ByteInput& in, MultiLineElement& e) {
    const unsigned char* p = nullptr;
    const RecordRead r = takeFixed(in, MultiLineRecordFixedBytes, p);
    if (r != RecordRead::Complete) return r;
    getSingles(p, e.offset, e.segmentStartX, e.segmentStartY, e.segmentEndX, e.segmentEndY);
    e.colour = getI32(p + 20);
    e.lineStyle = getI16(p + 24);
    return readFields(in, e.styleName);
}

// One comparison: a NaN compares false and an infinity is above the bound.
bool isSaneNumber(double v) { return withinBound(v); }

bool isKnownKind(int16_t kind) {
    return (kind >= Kind::Line && kind <= Kind::AssociateTemplateLast) || kind == Kind::DrawingHeader ||
           kind == Kind::LayerName || kind == Kind::DxfPolylineSegment || kind == Kind::DxfBlockInsert;
}

bool isLayerRow(double row) { return row >= 0 && row < LayerTable::MaxLayers; }

double layerNamedBy(const DrawingObject& o) { return roundHalfEven(LayerNameFields{o}.layerRowPlusTwo() - 2.0f); }

bool isDamagedObject(const DrawingObject& o) { return !rowWithinBound(o) || kindOrLayerDamaged(o); }

bool isDamagedHatchElement(const HatchElement& e) {
    if (e.kind != Kind::Line && e.kind != Kind::Circle && e.kind != Kind::Arc && e.kind != Kind::Point) return true;
    const double numbers[13] = {e.x1, e.y1,      e.x2,      e.y2,     e.x3,         e.y3,      e.x4,
                                e.y4, e.repeatX, e.repeatY, e.radius, e.startAngle, e.endAngle};
    for (const double v : numbers)
        if (!isSaneNumber(v)) return true;
    return false;
}

bool isDamagedMultiLineElement(const MultiLineElement& e) {
    const double numbers[5] = {e.offset, e.segmentStartX, e.segmentStartY, e.segmentEndX, e.segmentEndY};
    for (const double v : numbers)
        if (!isSaneNumber(v)) return true;
    return false;
}

bool fitsInField(std::string_view text) { return utf8ToCp1252(text).size() <= MaxFieldBytes; }

} // namespace pel
