#include "files/record_codec.h"

#include "model/bounds.h"
#include "model/numbers.h"
#include "model/object_table.h"
#include "model/state.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <initializer_list>

namespace pel {

namespace {

// Unicode of the bytes 0x80..0x9F; the rest of the code page is Latin-1.
constexpr std::array<char32_t, 32> HighControls{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void putUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char cp1252Byte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (size_t i = 0; i < HighControls.size(); ++i)
        if (HighControls[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

bool isAscii(std::string_view t) {
    for (const char c : t)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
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
float getF32(const unsigned char* p) { return std::bit_cast<float>(getU<uint32_t>(p)); }
double getF64(const unsigned char* p) { return std::bit_cast<double>(getU<uint64_t>(p)); }
int32_t getI32(const unsigned char* p) { return static_cast<int32_t>(getU<uint32_t>(p)); }
int16_t getI16(const unsigned char* p) { return static_cast<int16_t>(getU<uint16_t>(p)); }

// One name field: its byte count, then its bytes.
bool appendFieldBytes(std::string& out, std::string_view bytes) {
    if (bytes.size() > MaxFieldBytes) return false;
    char len[2];
    putU16(len, static_cast<uint16_t>(bytes.size()));
    out.append(len, 2);
    out.append(bytes);
    return true;
}

bool appendField(std::string& out, std::string_view text) {
    return isAscii(text) ? appendFieldBytes(out, text) : appendFieldBytes(out, utf8ToCp1252(text));
}

RecordRead readField(ByteInput& in, std::string& text) {
    const unsigned char* p = nullptr;
    if (!in.take(2, p)) return RecordRead::CutString;
    const size_t n = getU16(p);
    if (!in.take(n, p)) return RecordRead::CutString;
    const std::string_view bytes(reinterpret_cast<const char*>(p), n);
    if (isAscii(bytes)) text.assign(bytes);
    else text = cp1252ToUtf8(bytes);
    return RecordRead::Complete;
}

// The single-precision fields that open every record, in their order.
void getSingles(const unsigned char* p, std::initializer_list<float*> fields) {
    for (float* field : fields) {
        *field = getF32(p);
        p += 4;
    }
}

// Starts a record: End when nothing is left, CutFixed when the fixed part is
// not whole.
RecordRead takeFixed(ByteInput& in, size_t n, const unsigned char*& p) {
    if (in.atEnd()) return RecordRead::End;
    return in.take(n, p) ? RecordRead::Complete : RecordRead::CutFixed;
}

} // namespace

std::string cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    for (const char ch : bytes) {
        const unsigned char b = static_cast<unsigned char>(ch);
        putUtf8(out, b >= 0x80 && b < 0xA0 ? HighControls[b - 0x80] : static_cast<char32_t>(b));
    }
    return out;
}

std::string utf8ToCp1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        size_t len = 0;
        char32_t c = 0;
        if (b < 0x80) { len = 1; c = b; }
        else if ((b & 0xE0) == 0xC0) { len = 2; c = b & 0x1F; }
        else if ((b & 0xF0) == 0xE0) { len = 3; c = b & 0x0F; }
        else if ((b & 0xF8) == 0xF0) { len = 4; c = b & 0x07; }
        bool valid = len > 0 && i + len <= text.size();
        for (size_t k = 1; valid && k < len; ++k) {
            const unsigned char cont = static_cast<unsigned char>(text[i + k]);
            if ((cont & 0xC0) != 0x80) valid = false;
            else c = (c << 6) | (cont & 0x3F);
        }
        // Overlong forms and surrogates are not characters either.
        static constexpr char32_t Least[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (valid && (c < Least[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) valid = false;
        if (!valid) {
            out += '?';
            i += 1;
            continue;
        }
        out += cp1252Byte(c);
        i += len;
    }
    return out;
}

namespace {

// Appends a fixed part and its name fields; nothing when a name is too long.
bool appendRecord(std::string& out, const char* fixed, size_t fixedBytes,
                  std::initializer_list<const std::string*> names) {
    const size_t start = out.size();
    out.append(fixed, fixedBytes);
    for (const std::string* name : names) {
        if (!appendField(out, *name)) {
            out.resize(start);
            return false;
        }
    }
    return true;
}

void putSingles(char* f, std::initializer_list<float> values) {
    for (const float v : values) {
        putF32(f, v);
        f += 4;
    }
}

} // namespace

bool appendObjectRecord(std::string& out, const DrawingObject& o) {
    char f[ObjectRecordFixedBytes];
    putSingles(f, {o.x1, o.y1, o.x2, o.y2, o.x3, o.y3, o.x4, o.y4, o.x5, o.y5, o.arrowStyle, o.arrowSize, o.radius});
    putF64(f + 52, o.startAngle);
    putF64(f + 60, o.endAngle);
    putF64(f + 68, o.textAngle);
    putI32(f + 76, o.colour);
    putI16(f + 80, o.layer);
    putI16(f + 82, o.lineStyle);
    putI16(f + 84, o.kind);
    return appendRecord(out, f, sizeof f, {&o.text, &o.fontName});
}

bool appendHatchRecord(std::string& out, const HatchElement& e) {
    char f[HatchRecordFixedBytes];
    putSingles(f, {e.x1, e.y1, e.x2, e.y2, e.x3, e.y3, e.x4, e.y4, e.repeatX, e.repeatY, e.radius});
    putF64(f + 44, e.startAngle);
    putF64(f + 52, e.endAngle);
    putI32(f + 60, e.colour);
    putI16(f + 64, e.lineStyle);
    putI16(f + 66, e.kind);
    return appendRecord(out, f, sizeof f, {&e.hatchName});
}

bool appendMultiLineRecord(std::string& out, const MultiLineElement& e) {
    char f[MultiLineRecordFixedBytes];
    putSingles(f, {e.offset, e.segmentStartX, e.segmentStartY, e.segmentEndX, e.segmentEndY});
    putI32(f + 20, e.colour);
    putI16(f + 24, e.lineStyle);
    return appendRecord(out, f, sizeof f, {&e.styleName});
}

ByteInput::ByteInput(std::string_view bytes)
    : data_(reinterpret_cast<const unsigned char*>(bytes.data())), len_(bytes.size()) {}

ByteInput::ByteInput(std::FILE* file) : file_(file) {
    const long at = std::ftell(file);
    if (at < 0 || std::fseek(file, 0, SEEK_END) != 0) return;
    const long end = std::ftell(file);
    if (std::fseek(file, at, SEEK_SET) == 0 && end >= at) fileLeft_ = static_cast<size_t>(end - at);
}

size_t ByteInput::fill(size_t n) {
    if (!file_ || failed_) return len_ - pos_;
    if (len_ - pos_ >= n) return len_ - pos_;
    const size_t left = len_ - pos_;
    // Reads go in chunks of 1 MiB at least, so a full drawing takes a few
    // calls to the system; a longer name widens the buffer. A smaller file
    // takes a buffer of its own size.
    if (capacity_ < n || !buffer_) {
        const size_t wanted = std::max(n, std::min(fileLeft_, size_t{1} << 20));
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
        const size_t got = std::fread(buffer_.get() + len_, 1, capacity_ - len_, file_);
        len_ += got;
        if (got == 0) {
            if (std::ferror(file_)) failed_ = true;
            break;
        }
    }
    return len_ - pos_;
}

bool ByteInput::takeSlow(size_t n, const unsigned char*& p) {
    if (fill(n) < n) {
        pos_ = len_;
        return false;
    }
    p = data_ + pos_;
    pos_ += n;
    return true;
}

bool ByteInput::atEnd() { return fill(1) == 0; }

RecordRead readObjectRecord(ByteInput& in, DrawingObject& o) {
    const unsigned char* p = nullptr;
    const RecordRead r = takeFixed(in, ObjectRecordFixedBytes, p);
    if (r != RecordRead::Complete) return r;
    getSingles(p, {&o.x1, &o.y1, &o.x2, &o.y2, &o.x3, &o.y3, &o.x4, &o.y4, &o.x5, &o.y5, &o.arrowStyle, &o.arrowSize, &o.radius});
    o.startAngle = getF64(p + 52);
    o.endAngle = getF64(p + 60);
    o.textAngle = getF64(p + 68);
    o.colour = getI32(p + 76);
    o.layer = getI16(p + 80);
    o.lineStyle = getI16(p + 82);
    o.kind = getI16(p + 84);
    if (readField(in, o.text) != RecordRead::Complete) return RecordRead::CutString;
    return readField(in, o.fontName);
}

RecordRead readHatchRecord(ByteInput& in, HatchElement& e) {
    const unsigned char* p = nullptr;
    const RecordRead r = takeFixed(in, HatchRecordFixedBytes, p);
    if (r != RecordRead::Complete) return r;
    getSingles(p, {&e.x1, &e.y1, &e.x2, &e.y2, &e.x3, &e.y3, &e.x4, &e.y4, &e.repeatX, &e.repeatY, &e.radius});
    e.startAngle = getF64(p + 44);
    e.endAngle = getF64(p + 52);
    e.colour = getI32(p + 60);
    e.lineStyle = getI16(p + 64);
    e.kind = getI16(p + 66);
    return readField(in, e.hatchName);
}

RecordRead readMultiLineRecord(ByteInput& in, MultiLineElement& e) {
    const unsigned char* p = nullptr;
    const RecordRead r = takeFixed(in, MultiLineRecordFixedBytes, p);
    if (r != RecordRead::Complete) return r;
    getSingles(p, {&e.offset, &e.segmentStartX, &e.segmentStartY, &e.segmentEndX, &e.segmentEndY});
    e.colour = getI32(p + 20);
    e.lineStyle = getI16(p + 24);
    return readField(in, e.styleName);
}

// One comparison: a NaN compares false and an infinity is above the bound.
bool isSaneNumber(double v) { return withinBound(v); }

bool isKnownKind(int16_t kind) {
    return (kind >= Kind::Line && kind <= Kind::AssociateTemplateLast) || kind == Kind::DrawingHeader ||
           kind == Kind::LayerName || kind == Kind::DxfPolylineSegment || kind == Kind::DxfBlockInsert;
}

bool isLayerRow(double row) { return row >= 0 && row < LayerTable::MaxLayers; }

double layerNamedBy(const DrawingObject& o) { return roundHalfEven(o.x1 - 2.0f); }

bool isDamagedObject(const DrawingObject& o) {
    if (!isKnownKind(o.kind) || !isLayerRow(o.layer) || !rowWithinBound(o)) return true;
    return o.kind == Kind::LayerName && !isLayerRow(layerNamedBy(o));
}

bool isDamagedHatchElement(const HatchElement& e) {
    if (e.kind != Kind::Line && e.kind != Kind::Circle && e.kind != Kind::Arc && e.kind != Kind::Point) return true;
    const double numbers[13] = {e.x1, e.y1, e.x2, e.y2, e.x3, e.y3, e.x4, e.y4, e.repeatX, e.repeatY, e.radius,
                                e.startAngle, e.endAngle};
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
