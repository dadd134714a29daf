// Insert Text File: the lines of a plain text file placed as left-justified,
// unrotated text objects stacked down from a clicked point.
#pragma once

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
inline constexpr const char* TextFileBeyondBoundMessage =
    "The lines of the text file would reach beyond the drawing's limits from this point. Nothing was added.";

// The lines of a text file's bytes, at most 1000 (the rest is not read).
// Lines end at CR LF, LF or CR; a last line without an ending counts. The
// bytes are UTF-8 when they are valid UTF-8, else Windows-1252. Nothing when
// a line is too long for a text object.
std::optional<std::vector<std::string>> textFileLines(std::string_view bytes);

// The menu item: asks for the file, reads its lines and waits for the point.
void insertTextFile(AppState& s);
// The lines follow the pointer, drawn as Place Text would draw them.
void insertTextPreview(AppState& s);
// Stores every line at the clicked point, one undo group, and returns to the
// function the item interrupted.
void insertTextClick(AppState& s);

// The record of the function, registered by the subsystem.
extern const FunctionRecord InsertTextFunction;

} // namespace pel
