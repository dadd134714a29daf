#include "files/settings_file.h"

#include "files/file_io.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace pel {

namespace {

// More than the settings could ever fill: a larger file is no settings file.
constexpr uint64_t MostSettingsBytes = 16u << 20;

std::string_view trimmed(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r')) t.remove_suffix(1);
    return t;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A value as written: in quotes with escapes, or bare (where a backslash
// escapes too).
std::string unescaped(std::string_view v) {
    const bool quoted = v.size() >= 2 && v.front() == '"' && v.back() == '"';
    if (quoted) v = v.substr(1, v.size() - 2);
    std::string out;
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i] != '\\' || i + 1 == v.size()) {
            out += v[i];
            continue;
        }
        const char c = v[++i];
        switch (c) {
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'x': {
            int code = 0, digits = 0;
            while (digits < 2 && i + 1 < v.size() && hexDigit(v[i + 1]) >= 0) code = code * 16 + hexDigit(v[++i]), ++digits;
            out += static_cast<char>(code);
            break;
        }
        default: out += c; break;
        }
    }
    return out;
}

std::string escaped(const std::string& v) {
    bool plain = v.empty() || (v.front() != ' ' && v.back() != ' ' && v.front() != '"');
    for (const char c : v)
        plain = plain && static_cast<unsigned char>(c) >= 0x20 && c != '\\' && c != '"' && c != ';' && c != ',';
    if (plain) return v;
    std::string out = "\"";
    for (const char c : v) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char hex[5];
                std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned>(static_cast<unsigned char>(c)));
                out += hex;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

} // namespace

std::string settingsText(const std::map<std::pair<std::string, std::string>, std::string>& values) {
    std::string out;
    const std::string* section = nullptr;
    for (const auto& [at, value] : values) {
        if (!section || *section != at.first) {
            if (section) out += '\n';
            section = &at.first;
            out += '[' + at.first + "]\n";
        }
        out += at.second + '=' + escaped(value) + '\n';
    }
    return out;
}

std::map<std::pair<std::string, std::string>, std::string> readSettingsText(std::string_view text) {
    std::map<std::pair<std::string, std::string>, std::string> values;
    std::string section;
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = trimmed(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[' && line.back() == ']') {
            section = std::string(line.substr(1, line.size() - 2));
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        values[{section, std::string(trimmed(line.substr(0, eq)))}] = unescaped(trimmed(line.substr(eq + 1)));
    }
    return values;
}

SettingsFile::SettingsFile(std::string path) : path_(std::move(path)) {
    std::error_code ec;
    // A first run: nothing to read, nothing the matter.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path_, ec)) || ec) return;
    FileFacts facts;
    ReadRefusal refusal;
    const FileHandle f = openForReading(path_, &facts, &refusal);
    if (!f) {
        problem_ = path_ + (refusal.notRegular ? " is not a regular file" : " cannot be opened");
        return;
    }
    if (facts.size > MostSettingsBytes) {
        problem_ = path_ + " is too large to be a settings file";
        return;
    }
    std::string bytes;
    char chunk[8192];
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, f.get())) > 0;) {
        bytes.append(chunk, got);
        if (bytes.size() > MostSettingsBytes) {
            problem_ = path_ + " is too large to be a settings file";
            return;
        }
    }
    if (std::ferror(f.get())) {
        problem_ = path_ + " cannot be read";
        return;
    }
    values_ = readSettingsText(bytes);
}

std::string SettingsFile::get(const std::string&, const std::string& section, const std::string& key,
                              const std::string& defaultValue) const {
    const auto it = values_.find({section, key});
    return it == values_.end() ? defaultValue : it->second;
}

void SettingsFile::save(const std::string&, const std::string& section, const std::string& key,
                        const std::string& value) {
    auto [it, added] = values_.try_emplace({section, key}, value);
    if (!added && it->second == value) return;
    it->second = value;
    changed_ = true;
}

bool SettingsFile::flush(std::string& why) {
    // A file that could not be read is left as it is; the start said so.
    if (!problem_.empty() || !changed_) return true;
    const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
    std::error_code ec;
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    if (ec) {
        why = ec.message();
        return false;
    }
    if (!replaceFile(path_, settingsText(values_), why)) return false;
    changed_ = false;
    return true;
}

} // namespace pel
