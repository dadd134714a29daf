// Insert Text File: the lines of a plain text file placed as left-justified,
// unrotated text objects stacked down from a clicked point.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pel {

struct FunctionRecord;

struct AppState;

inline constexpr const char* TextFileUnreadableMessage = "The text file could not be read.";
inline constexpr const char* TextLineTooLongMessage =
    "A line of the text file is longer than the 65,535 characters a text can hold. Nothing was read.";
inline constexpr const char* TextFileTooLargeMessage =
    "The text file is larger than the 1000 lines of 65,535 characters a drawing can take from it. Nothing was read.";
inline constexpr const char* TextFileBeyondBoundMessage =
    "The lines of the text file would reach beyond the drawing's limits from this point. Nothing was added.";

// The largest file whose lines could all become texts: a mark, and 1000 lines
// of 65,535 characters of four bytes at most, each with its line end.
inline constexpr uint64_t MaxTextFileBytes = 3 + 1000 * (4 * uint64_t{65535} + 4);

struct TextFileText {
    std::vector<std::string> lines;
    int32_t replaced = 0; // characters the drawing's code page lacks, now "?"
};

// The lines of a text file's bytes, at most 1000 (the rest is not read).
// Lines end at CR LF, LF or CR; a last line without an ending counts. A file
// that starts with a byte-order mark is UTF-8, UTF-16 LE or UTF-16 BE as the
// mark says, and its characters are those of the drawing's code page, any
// other one a "?". Without a mark the bytes are UTF-8 when they are valid
// UTF-8, else Windows-1252. Nothing when a line is too long for a text object.
std::optional<TextFileText> textFileLines(std::string_view bytes);

// The menu item: asks for the file, reads its lines and waits for the point.
void insertTextFile(AppState& s);
// The lines follow the pointer, drawn as Place Text would draw them.
void insertTextPreview(AppState& s);
// Stores every line at the clicked point, one undo group, and returns to the
// function the item interrupted; says how many characters became "?".
void insertTextClick(AppState& s);

// The record of the function, registered by the subsystem.
extern const FunctionRecord InsertTextFunction;

} // namespace pel
