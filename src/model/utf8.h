// The characters of UTF-8 text, read one at a time: texts of the program are
// UTF-8, but files and settings bring bytes that may be none.
#pragma once

#include <cstddef>
#include <string_view>

namespace pel {

// The length in bytes of the character that starts at `at`, with its code
// point in `code` when asked for; 0 where none does: a byte that only
// continues a character, a sequence cut short, an overlong form, a surrogate
// or a value past the last code point.
inline size_t utf8CharacterAt(std::string_view text, size_t at, char32_t* code = nullptr) {
    const auto b = static_cast<unsigned char>(text[at]);
    size_t len = 0;
    char32_t c = 0;
    if (b < 0x80) {
        len = 1;
        c = b;
    } else if ((b & 0xE0) == 0xC0) {
        len = 2;
        c = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        len = 3;
        c = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        len = 4;
        c = b & 0x07;
    }
    if (len == 0 || at + len > text.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        const auto cont = static_cast<unsigned char>(text[at + k]);
        if ((cont & 0xC0) != 0x80) return 0;
        c = (c << 6) | (cont & 0x3F);
    }
    static constexpr char32_t Least[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < Least[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    if (code) *code = c;
    return len;
}

} // namespace pel
