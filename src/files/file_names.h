// File names as the file commands handle them: the folder of the path a
// dialog returns, and names taken from a file's content made safe to offer
// as file names.
#pragma once

#include <string>

namespace pel {

// The folder the dialogs remember: the chosen path up to, not including, its
// last "/" or "\" ("/" for a file in the root; empty for a bare name). The
// file's own name is fileTitleOf (file_result.h).
std::string folderOf(const std::string& path);

// A name read from a file (a layer, hatch pattern or style name) offered as a
// file name: path separators and control characters are removed, so the
// offer can never point into another folder; "." and ".." offer nothing.
std::string safeFileName(const std::string& name);

} // namespace pel
