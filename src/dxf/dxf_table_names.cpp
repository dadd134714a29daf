// The names of a written file's table records: the characters other readers
// refuse written as "_", and names readers would take for one kept apart.
#include "dxf/dxf_table_names.h"

#include "dxf/dxf_lines.h"
#include "dxf/dxf_text_codes.h"
#include "files/record_codec.h"
#include "model/numbers.h"

#include <cstring>
#include <unordered_set>

namespace pel::dxf {

namespace {

// The first of "name (2)", "name (3)", ... whose key no name has taken yet,
// cut before its number where it would pass what a text holds.
std::string numbered(const std::string& name, const std::unordered_set<std::string>& taken) {
    for (int64_t n = 2;; ++n) {
        const std::string number = " (" + intText(n) + ")";
        std::string candidate = name.substr(0, MaxFieldBytes - number.size()) + number;
        if (!taken.contains(dxfNameKey(nameRead(candidate)))) return candidate;
    }
}

} // namespace

std::string writtenName(std::string_view held) {
    std::string name = fileText(held);
    for (char& c : name)
        if (c != '\0' && std::strchr("<>/\\\":;?*|=`", c)) c = '_';
    return name;
}

std::string nameRead(std::string_view fileName) { return cp1252ToUtf8(fileName); }

std::vector<std::string> tableNames(const std::vector<std::string_view>& names,
                                    const std::vector<std::string_view>& reserved) {
    std::unordered_set<std::string> taken;
    for (const std::string_view r : reserved) taken.insert(dxfNameKey(nameRead(writtenName(r))));
    std::vector<std::string> out(names.size());
    std::vector<bool> placed(names.size(), false);
    // Whole names first, in their order; then the changed ones, and whole
    // names another took first, each numbered where it meets one before it.
    for (size_t i = 0; i < names.size(); ++i) {
        out[i] = writtenName(names[i]);
        if (nameRead(out[i]) != names[i]) continue;
        placed[i] = taken.insert(dxfNameKey(names[i])).second;
    }
    for (size_t i = 0; i < names.size(); ++i) {
        if (placed[i]) continue;
        if (!taken.insert(dxfNameKey(nameRead(out[i]))).second) out[i] = numbered(out[i], taken);
        taken.insert(dxfNameKey(nameRead(out[i])));
    }
    return out;
}

} // namespace pel::dxf
