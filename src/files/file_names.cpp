// File names as the file commands handle them: the folder of a chosen path, and
// names from a file's content made safe to offer.
#include "files/file_names.h"

namespace pel {

std::string folderOf(const std::string& path) {
    const auto cut = path.find_last_of("/\\");
    if (cut == std::string::npos) return {};
    return cut == 0 ? path.substr(0, 1) : path.substr(0, cut);
}

std::string safeFileName(const std::string& name) {
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') continue;
        // The C1 controls, U+0080 to U+009F, as the program's texts hold them.
        if (c == 0xC2 && i + 1 < name.size()) {
            const auto next = static_cast<unsigned char>(name[i + 1]);
            if (next >= 0x80 && next <= 0x9F) {
                ++i;
                continue;
            }
        }
        out += static_cast<char>(c);
    }
    if (out == "." || out == "..") return {};
    return out;
}

} // namespace pel
