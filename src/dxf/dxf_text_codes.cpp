// A DXF file's texts and names as the program's own: the header's code page, the
// "\U+XXXX" escapes and the control codes of a text.
#include "dxf/dxf_text_codes.h"

#include "files/record_codec.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <limits>

#include <iconv.h>

namespace pel {

namespace {

// The code pages files declare, by the name the system's converter knows
// them by. Only these names reach the converter: a header is the file's
// content, not a choice of the user's.
struct CodePage {
    const char* file;
    const char* system;
    // One byte a character, each read alone: no pairs of bytes, and no mark
    // that joins the letter before it.
    bool byteByByte;
};
constexpr CodePage CodePages[] = {
    {"ANSI_874", "CP874", true},       {"ANSI_932", "CP932", false},      {"ANSI_936", "CP936", false},
    {"ANSI_949", "CP949", false},      {"ANSI_950", "CP950", false},      {"ANSI_1250", "CP1250", true},
    {"ANSI_1251", "CP1251", true},     {"ANSI_1253", "CP1253", true},     {"ANSI_1254", "CP1254", true},
    {"ANSI_1255", "CP1255", false},    {"ANSI_1256", "CP1256", true},     {"ANSI_1257", "CP1257", true},
    {"ANSI_1258", "CP1258", false},    {"ANSI_1361", "JOHAB", false},     {"DOS437", "CP437", true},
    {"DOS850", "CP850", true},         {"DOS852", "CP852", true},         {"DOS855", "CP855", true},
    {"DOS857", "CP857", true},         {"DOS860", "CP860", true},         {"DOS861", "CP861", true},
    {"DOS863", "CP863", true},         {"DOS864", "CP864", true},         {"DOS865", "CP865", true},
    {"DOS866", "CP866", true},         {"DOS869", "CP869", true},         {"DOS932", "CP932", false},
    {"MACINTOSH", "MACINTOSH", true},  {"BIG5", "BIG5", false},           {"GB2312", "GB2312", false},
    {"KSC5601", "CP949", false},       {"JOHAB", "JOHAB", false},         {"ISO8859-1", "ISO-8859-1", true},
    {"ISO8859-2", "ISO-8859-2", true}, {"ISO8859-3", "ISO-8859-3", true}, {"ISO8859-4", "ISO-8859-4", true},
    {"ISO8859-5", "ISO-8859-5", true}, {"ISO8859-6", "ISO-8859-6", true}, {"ISO8859-7", "ISO-8859-7", true},
    {"ISO8859-8", "ISO-8859-8", true}, {"ISO8859-9", "ISO-8859-9", true},
};

// The program's own code page, and the names it goes by in files: this
// program writes "ascii" for it.
constexpr const char* Windows1252Names[] = {"ANSI_1252", "ASCII"};

constexpr const char Replacement[] = "\xEF\xBF\xBD"; // U+FFFD, which no code page holds

std::string upper(std::string_view s) {
    std::string u(s);
    for (char& c : u) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    return u;
}

bool isAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return (c & 0x80) == 0; });
}

int32_t hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The code of "\U+XXXX" at the start of `s`; -1 when it is not one.
int32_t escapeAt(std::string_view s) {
    if (s.size() < 7 || s.compare(0, 3, "\\U+") != 0) return -1;
    int32_t code = 0;
    for (size_t i = 3; i < 7; ++i) {
        const int32_t d = hexDigit(s[i]);
        if (d < 0) return -1;
        code = code * 16 + d;
    }
    return code;
}

bool isHighSurrogate(int32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(int32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

} // namespace

// The system's converter from one code page to UTF-8, opened once a value
// needs it and kept for the file.
struct DxfTextDecoder::Converter {
    iconv_t cd;
    // The UTF-8 of each byte from 0x80 on, where the code page reads byte by
    // byte: asked of the system once, not for every text.
    std::array<std::string, 128> high;
    bool byteByByte;

    Converter(iconv_t c, bool oneByteEach) : cd(c), byteByByte(oneByteEach) {
        if (!byteByByte) return;
        for (size_t b = 0; b < high.size(); ++b) high[b] = convert(std::string(1, static_cast<char>(0x80 + b)));
    }
    ~Converter() { iconv_close(cd); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    std::string toUtf8(std::string_view bytes) {
        if (!byteByByte) return convert(bytes);
        std::string out;
        out.reserve(3 * bytes.size());
        for (const char c : bytes) {
            const auto b = static_cast<unsigned char>(c);
            if (b < 0x80) out += c;
            else out += high[b - 0x80];
        }
        return out;
    }

    // Every byte that is no character of the code page (or begins none) is
    // read as U+FFFD and the rest goes on from the byte after it.
    std::string convert(std::string_view bytes) {
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        std::string out(4 * bytes.size() + 16, '\0');
        size_t used = 0;
        char* in = const_cast<char*>(bytes.data());
        size_t inLeft = bytes.size();
        // One call: with no input, it hands over what the converter holds
        // back (a letter that a combining mark may still follow).
        const auto step = [&](bool flush) {
            char* at = out.data() + used;
            size_t outLeft = out.size() - used;
            const size_t r =
                flush ? iconv(cd, nullptr, nullptr, &at, &outLeft) : iconv(cd, &in, &inLeft, &at, &outLeft);
            used = static_cast<size_t>(at - out.data());
            const int error = r != static_cast<size_t>(-1) ? 0 : errno;
            if (error == E2BIG) out.resize(2 * out.size());
            return error;
        };
        while (inLeft > 0) {
            const int error = step(false);
            if (error == 0 || error == E2BIG) continue;
            while (step(true) == E2BIG) {}
            out.replace(used, sizeof Replacement - 1, Replacement);
            used += sizeof Replacement - 1;
            ++in, --inLeft;
        }
        while (step(true) == E2BIG) {}
        out.resize(used);
        return out;
    }
};

DxfTextDecoder::DxfTextDecoder() = default;
DxfTextDecoder::~DxfTextDecoder() = default;

void DxfTextDecoder::setVersion(std::string_view v) {
    versionUtf8_ = false;
    if (v.size() < 3 || v.substr(0, 2) != "AC") return;
    int32_t n = 0;
    for (const char c : v.substr(2)) {
        if (c < '0' || c > '9' || n > 100000) return;
        n = n * 10 + (c - '0');
    }
    versionUtf8_ = n >= 1021;
}

void DxfTextDecoder::setCodePage(std::string_view codePage) {
    declared_ = codePage;
    const std::string name = upper(codePage);
    converter_.reset();
    codePageUtf8_ = name == "UTF-8" || name == "UTF8";
    unknown_ = false;
    systemName_.clear();
    shownName_.clear();
    if (codePageUtf8_ || name.empty()) return;
    for (const char* n : Windows1252Names)
        if (name == n) return;
    for (const CodePage& c : CodePages) {
        if (name == c.file) {
            systemName_ = c.system;
            byteByByte_ = c.byteByByte;
            return;
        }
    }
    unknownCodePage(codePage);
}

// Read as Windows-1252 instead; its name kept to be shown where it can be.
void DxfTextDecoder::unknownCodePage(std::string_view codePage) {
    unknown_ = true;
    systemName_.clear();
    const bool shown = codePage.size() <= 32 &&
                       std::all_of(codePage.begin(), codePage.end(), [](char c) { return c > ' ' && c < 0x7F; });
    shownName_ = shown ? std::string(codePage) : std::string();
}

DxfTextDecoder::Source DxfTextDecoder::source() const {
    if (versionUtf8_ || codePageUtf8_) return Source::Utf8;
    if (!systemName_.empty()) return Source::Converted;
    return Source::Windows1252;
}

// The characters of the file's bytes, in UTF-8.
std::string DxfTextDecoder::unicodeOf(std::string_view bytes) {
    if (isAscii(bytes)) return std::string(bytes);
    switch (source()) {
    case Source::Utf8: return std::string(bytes);
    case Source::Converted:
        if (!converter_) {
            const iconv_t cd = iconv_open("UTF-8", systemName_.c_str());
            if (cd == reinterpret_cast<iconv_t>(-1)) {
                // A system without the code page reads it as an unknown one.
                unknownCodePage(declared_);
                break;
            }
            converter_ = std::make_unique<Converter>(cd, byteByByte_);
        }
        return converter_->toUtf8(bytes);
    case Source::Windows1252: break;
    }
    if (unknown_) guessed_ = true;
    return cp1252ToUtf8(bytes);
}

// The character "%%nnn" stands for: that code of the file's code page, or
// of Unicode in a UTF-8 file.
std::string DxfTextDecoder::characterOfCode(int32_t code) {
    std::string out;
    if (source() == Source::Utf8) appendUtf8(out, static_cast<char32_t>(code));
    else if (code > 0xFF) out = Replacement;
    else out = unicodeOf(std::string(1, static_cast<char>(code)));
    return out;
}

namespace {

// Whether a value holds something more to read than its characters.
bool holdsEscapes(std::string_view value, bool controlCodes) {
    return value.find('\\') != std::string_view::npos || (controlCodes && value.find("%%") != std::string_view::npos);
}

} // namespace

std::string DxfTextDecoder::unicode(std::string_view value, bool controlCodes) {
    const bool escapes = holdsEscapes(value, controlCodes);
    if (!escapes && isAscii(value)) return std::string(value);
    std::string text = unicodeOf(value);
    return escapes ? readEscapes(text, controlCodes) : text;
}

std::string DxfTextDecoder::kept(std::string_view unicode, int32_t* replaced) {
    if (isAscii(unicode)) return std::string(unicode);
    const std::string bytes = utf8ToCp1252(unicode);
    if (replaced) {
        const auto marks = [](std::string_view s) { return std::count(s.begin(), s.end(), '?'); };
        const auto n = marks(bytes) - marks(unicode);
        *replaced += static_cast<int32_t>(std::min<std::ptrdiff_t>(n, std::numeric_limits<int32_t>::max() - *replaced));
    }
    return cp1252ToUtf8(bytes);
}

std::string DxfTextDecoder::decode(std::string_view value, bool controlCodes, int32_t* replaced) {
    const bool escapes = holdsEscapes(value, controlCodes);
    if (!escapes && isAscii(value)) return std::string(value);
    // Windows-1252 read as it stands holds nothing its code page lacks.
    if (!escapes && source() == Source::Windows1252) return unicodeOf(value);
    return kept(unicode(value, controlCodes), replaced);
}

// "\U+XXXX" as its character, and in a text the "%%" control codes; what
// an escape stands for is not read again.
std::string DxfTextDecoder::readEscapes(std::string_view t, bool controlCodes) {
    std::string read;
    read.reserve(t.size());
    for (size_t i = 0; i < t.size();) {
        if (const int32_t code = escapeAt(t.substr(i)); code >= 0) {
            i += 7;
            char32_t c = static_cast<char32_t>(code);
            if (isHighSurrogate(code)) {
                // A character beyond the first 65,536 is written as two.
                const int32_t low = escapeAt(t.substr(i));
                if (isLowSurrogate(low)) {
                    c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(low) - 0xDC00);
                    i += 7;
                } else {
                    c = 0xFFFD;
                }
            } else if (isLowSurrogate(code)) {
                c = 0xFFFD;
            }
            appendUtf8(read, c);
            continue;
        }
        if (controlCodes && t.compare(i, 2, "%%") == 0 && i + 2 < t.size()) {
            const char* sign = nullptr;
            switch (t[i + 2]) {
            case 'd':
            case 'D': sign = "\xC2\xB0"; break; // degree
            case 'c':
            case 'C': sign = "\xC3\x98"; break; // diameter
            case 'p':
            case 'P': sign = "\xC2\xB1"; break; // plus or minus
            case '%': sign = "%"; break;
            // Under- and overline on and off: a text row has no such run.
            case 'u':
            case 'U':
            case 'o':
            case 'O': sign = ""; break;
            default: break;
            }
            if (sign) {
                read += sign;
                i += 3;
                continue;
            }
            const std::string_view digits = t.substr(i + 2, 3);
            const auto digit = [](char d) { return d >= '0' && d <= '9'; };
            if (digits.size() == 3 && std::all_of(digits.begin(), digits.end(), digit)) {
                read += characterOfCode((digits[0] - '0') * 100 + (digits[1] - '0') * 10 + (digits[2] - '0'));
                i += 5;
                continue;
            }
        }
        read += t[i++];
    }
    return read;
}

// The capitals of Windows-1252 beyond ASCII take two bytes in UTF-8, led by
// 0xC3 or 0xC5; no byte that follows a lead byte is either of those or a
// letter of ASCII, so each byte can be looked at in turn.
void dxfNameKey(std::string_view name, std::string& key) {
    key.assign(name);
    for (size_t i = 0; i < key.size(); ++i) {
        const auto c = static_cast<unsigned char>(key[i]);
        if (c >= 'A' && c <= 'Z') {
            key[i] = static_cast<char>(c + ('a' - 'A'));
            continue;
        }
        if ((c != 0xC3 && c != 0xC5) || i + 1 == key.size()) continue;
        const auto next = static_cast<unsigned char>(key[i + 1]);
        if (c == 0xC3 && next >= 0x80 && next <= 0x9E && next != 0x97) {
            key[i + 1] = static_cast<char>(next + 0x20); // "À" to "Þ" but "×"
        } else if (c == 0xC5 && (next == 0xA0 || next == 0x92 || next == 0xBD)) {
            key[i + 1] = static_cast<char>(next + 1); // "Š", "Œ", "Ž"
        } else if (c == 0xC5 && next == 0xB8) {
            key[i] = static_cast<char>(0xC3); // "Ÿ" (U+0178) to "ÿ" (U+00FF)
            key[i + 1] = static_cast<char>(0xBF);
        }
    }
}

std::string dxfNameKey(std::string_view name) {
    std::string key;
    dxfNameKey(name, key);
    return key;
}

std::string shownBlockName(std::string_view name) {
    constexpr size_t Longest = 32;
    std::string whole = shownNameWhole(name);
    size_t characters = 0;
    for (size_t i = 0; i < whole.size(); ++i)
        if ((static_cast<unsigned char>(whole[i]) & 0xC0) != 0x80 && ++characters > Longest)
            return whole.substr(0, i) + "...";
    return whole;
}

std::string shownNameWhole(std::string_view name) {
    std::string shown = DxfTextDecoder::kept(name, nullptr);
    for (char& c : shown)
        if (const auto byte = static_cast<unsigned char>(c); byte < 0x20 || byte == 0x7F) c = '?';
    return shown;
}

bool cutToField(std::string& text) {
    // A character takes at least one byte: a text of no more bytes fits.
    if (text.size() <= MaxFieldBytes) return false;
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (++characters > MaxFieldBytes) {
            text.resize(i);
            return true;
        }
    }
    return false;
}

std::string dxfEscaped(std::string_view text) {
    const bool percents = text.find("%%") != std::string_view::npos;
    bool escapes = false;
    for (size_t at = text.find('\\'); at != std::string_view::npos && !escapes; at = text.find('\\', at + 1))
        escapes = escapeAt(text.substr(at)) >= 0;
    if (!percents && !escapes) return std::string(text);
    std::string out;
    out.reserve(text.size() + 16);
    for (size_t i = 0; i < text.size(); ++i) {
        if (percents && text[i] == '%') out += "%%%";
        else if (text[i] == '\\' && escapeAt(text.substr(i)) >= 0) out += "\\U+005C";
        else out += text[i];
    }
    return out;
}

} // namespace pel
