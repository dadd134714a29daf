// The texts and names of a DXF file as the program's own: read in the code
// page the file's header declares, their "\U+XXXX" escapes and, in a text,
// the "%%" control codes read, and only what the drawing's code page holds
// kept, each other character as "?".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace pel {

class DxfTextDecoder {
public:
    DxfTextDecoder();
    ~DxfTextDecoder();
    DxfTextDecoder(const DxfTextDecoder&) = delete;
    DxfTextDecoder& operator=(const DxfTextDecoder&) = delete;

    // The header's $ACADVER: files from AC1021 on are written in UTF-8
    // whatever their code page says.
    void setVersion(std::string_view version);
    // The header's $DWGCODEPAGE, such as "ANSI_1251". One the reader does not
    // know is read as Windows-1252.
    void setCodePage(std::string_view codePage);

    // A value of the file as what it means, in UTF-8: every character,
    // escapes read. `controlCodes`: a TEXT's string, whose "%%d", "%%c",
    // "%%p", "%%%", "%%u", "%%o" and "%%nnn" are read too. Names are told
    // apart, and found, by this.
    std::string unicode(std::string_view value, bool controlCodes);
    // A text of `unicode` as the drawing keeps it: only what its code page,
    // Windows-1252, holds, each other character as "?" and added to
    // `replaced` when given.
    static std::string kept(std::string_view unicode, int32_t* replaced);
    // The two at once.
    std::string decode(std::string_view value, bool controlCodes, int32_t* replaced);

    // True once a value beyond ASCII was read as Windows-1252 because the
    // header declares a code page the reader does not know.
    bool codePageGuessed() const { return guessed_; }
    // That code page's name as the header writes it, when it can be shown
    // (printable and short); empty otherwise.
    const std::string& codePageName() const { return shownName_; }

private:
    enum class Source { Windows1252, Utf8, Converted };
    Source source() const;
    std::string unicodeOf(std::string_view bytes);
    std::string readEscapes(std::string_view text, bool controlCodes);
    void unknownCodePage(std::string_view codePage);
    std::string characterOfCode(int32_t code);

    struct Converter;
    std::unique_ptr<Converter> converter_;
    bool versionUtf8_ = false, codePageUtf8_ = false, unknown_ = false, guessed_ = false, byteByByte_ = false;
    std::string declared_, systemName_, shownName_;
};

// What layer and block names are matched by, as files name them without
// regard to case: the name (UTF-8, as `unicode` reads it) with the capitals
// of ASCII and of the drawing's code page, Windows-1252, in small letters.
// The name shown stays the one the table spells.
std::string dxfNameKey(std::string_view name);
// The same into `key`, whose room is kept for the next name.
void dxfNameKey(std::string_view name, std::string& key);

// A block's or layer's name as a message shows it: as the drawing would keep
// it, each control character as "?", and cut short after 32 characters.
std::string shownBlockName(std::string_view name);
// The same, whole.
std::string shownNameWhole(std::string_view name);

// Cuts a text of the drawing's code page (UTF-8 whose every character is one
// byte there) to the 65,535 characters a drawing's text holds (MaxFieldBytes);
// true when it was longer.
bool cutToField(std::string& text);

// A TEXT's string as a DXF file carries it, so that this reader and others
// read it back as it is: where the text holds "%%", each "%" is written
// "%%%"; a backslash that begins "\U+XXXX" is written "\U+005C". The result
// is still the program's own text (UTF-8).
std::string dxfEscaped(std::string_view text);

} // namespace pel
