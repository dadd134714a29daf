// The user's settings file: read once at start through the file layer, with the
// lines and values it cannot use told of, and written back whole at the end.
#include "files/settings_file.h"

#include "files/file_io.h"
#include "files/user_settings.h"
#include "model/utf8.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <set>
#include <system_error>

namespace pel {

namespace {

// More than the settings could ever fill: a larger file is no settings file.
constexpr uint64_t MostSettingsBytes = 16u << 20;

// A value shown in a message is cut short after this many bytes; of the
// keys written more than once this many are named.
constexpr size_t MostShownValueBytes = 40;
constexpr size_t MostKeysNamed = 10;

std::string_view trimmed(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r')) t.remove_suffix(1);
    return t;
}

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool isCommentOrBlank(std::string_view t) { return t.empty() || t.front() == ';' || t.front() == '#'; }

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
            while (digits < 2 && i + 1 < v.size() && hexDigit(v[i + 1]) >= 0)
                code = code * 16 + hexDigit(v[++i]), ++digits;
            out += static_cast<char>(code);
            break;
        }
        default: out += c; break;
        }
    }
    return out;
}

// A value as it stands after the equals sign. A quoted one ends at its
// closing quote, so a ";" inside it is kept; a bare one ends where a blank
// and ";" start a comment, as the common INI readers read them.
std::string valueOf(std::string_view v) {
    if (!v.empty() && v.front() == '"') {
        size_t close = 1;
        while (close < v.size() && v[close] != '"') close += v[close] == '\\' ? 2 : 1;
        if (close < v.size() && isCommentOrBlank(trimmed(v.substr(close + 1))))
            return unescaped(v.substr(0, close + 1));
    }
    for (size_t i = 1; i < v.size(); ++i)
        if (v[i] == ';' && (v[i - 1] == ' ' || v[i - 1] == '\t')) return unescaped(trimmed(v.substr(0, i)));
    return unescaped(v);
}

// The characters of a value one by one: a byte that starts none is a
// character of its own, which the file and the messages escape.
template <typename Each>
void forEachCharacter(std::string_view v, Each each) {
    for (size_t i = 0; i < v.size();) {
        const size_t len = utf8CharacterAt(v, i);
        each(v.substr(i, std::max<size_t>(len, 1)), len > 0);
        i += std::max<size_t>(len, 1);
    }
}

std::string hexEscape(unsigned char c) {
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned>(c));
    return hex;
}

std::string escaped(const std::string& v) {
    bool plain = v.empty() || (v.front() != ' ' && v.back() != ' ' && v.front() != '"');
    forEachCharacter(v, [&plain](std::string_view ch, bool valid) {
        const char c = ch.front();
        plain =
            plain && valid && static_cast<unsigned char>(c) >= 0x20 && c != '\\' && c != '"' && c != ';' && c != ',';
    });
    if (plain) return v;
    std::string out = "\"";
    forEachCharacter(v, [&out](std::string_view ch, bool valid) {
        const auto c = static_cast<unsigned char>(ch.front());
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: out += valid && c >= 0x20 ? std::string(ch) : hexEscape(c);
        }
    });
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
            // Keys read before any section (they sort first) stay before any.
            if (!at.first.empty()) out += '[' + at.first + "]\n";
        }
        out += at.second + '=' + escaped(value) + '\n';
    }
    return out;
}

std::string shownSettingValue(std::string_view value) {
    if (value.size() <= MostShownValueBytes) return escaped(std::string(value));
    // Cut at the start of the first character that does not fit, never
    // inside one; the characters are counted to the end.
    size_t cut = 0, characters = 0;
    bool fits = true;
    forEachCharacter(value, [&](std::string_view ch, bool) {
        fits = fits && cut + ch.size() <= MostShownValueBytes;
        if (fits) cut += ch.size();
        characters += 1;
    });
    return escaped(std::string(value.substr(0, cut))) + "... (" + std::to_string(characters) + " characters)";
}

std::map<std::pair<std::string, std::string>, std::string>
readSettingsText(std::string_view text, SettingsReading* read, KnownSettingKey known) {
    std::map<std::pair<std::string, std::string>, std::string> values;
    std::set<SettingAddress> namedAgain, namedUnknown;
    SettingsReading unused;
    SettingsReading& r = read ? *read : unused;
    // Editors put a byte-order mark first; files from other systems end their
    // lines in CR alone.
    if (text.starts_with(ByteOrderMark)) text.remove_prefix(ByteOrderMark.size());
    std::string section;
    while (!text.empty()) {
        const size_t end = std::min(text.find_first_of("\r\n"), text.size());
        const std::string_view line = trimmed(text.substr(0, end));
        const bool crLf = end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n';
        text.remove_prefix(std::min(end + (crLf ? 2 : 1), text.size()));
        if (line.empty()) continue;
        if (line.front() == ';' || line.front() == '#') {
            ++r.unkept;
            continue;
        }
        if (line.front() == '[') {
            const size_t close = line.back() == ']' ? line.size() - 1 : line.find(']');
            if (close != std::string_view::npos && isCommentOrBlank(trimmed(line.substr(close + 1)))) {
                section = std::string(trimmed(line.substr(1, close - 1)));
                continue;
            }
        }
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            ++r.unkept;
            continue;
        }
        SettingAddress at{section, std::string(trimmed(line.substr(0, eq)))};
        if (known && !known(at.first, at.second)) {
            ++r.unknownLines;
            if (namedUnknown.insert(at).second) r.unknown.push_back(std::move(at));
            continue;
        }
        auto [it, added] = values.try_emplace(std::move(at));
        // The later value stands; each key written again is named once.
        if (!added && namedAgain.insert(it->first).second) r.repeated.push_back(it->first);
        it->second = valueOf(trimmed(line.substr(eq + 1)));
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
    SettingsReading read;
    values_ = readSettingsText(bytes, &read, isUserSettingKey);
    // A file that has text but none of the program's keys (another program's
    // file, or one in an encoding it does not read) would otherwise pass for
    // a first run, and the exit would write the program's keys beside the
    // user's text.
    const bool blank = std::string_view(bytes).find_first_not_of(" \t\r\n"
                                                                 "\xEF\xBB\xBF") == std::string_view::npos;
    if (values_.empty() && !blank) {
        problem_ = path_ + " holds no setting Pelmora knows";
        return;
    }
    notice_ = readingNotice(read);
    // Written at the next save whatever changes, so it is said once.
    if (!notice_.empty()) changed_ = true;
}

namespace {

// Keys as a notice names them: a file of thousands of such keys by its first
// few, each with its section where that is not the settings' own.
std::string namedKeys(const std::vector<SettingAddress>& keys) {
    std::string said;
    const size_t named = std::min(keys.size(), MostKeysNamed);
    for (size_t i = 0; i < named; ++i) {
        const auto& [section, key] = keys[i];
        said += (i == 0 ? "" : i + 1 == keys.size() ? " and " : ", ") + shownSettingValue(key);
        if (section.empty()) said += " (before any section)";
        else if (section != SettingsSection) said += " (in [" + shownSettingValue(section) + "])";
    }
    const size_t others = keys.size() - named;
    if (others > 0) said += " and " + std::to_string(others) + (others == 1 ? " other key" : " other keys");
    return said;
}

} // namespace

std::string SettingsFile::readingNotice(const SettingsReading& read) const {
    std::string said;
    const size_t lines = read.unkept + read.unknownLines;
    if (lines > 0) {
        // What such a line is: the kinds the file has.
        std::string what = "a comment, or no \"=\"";
        if (!read.unknown.empty())
            what = (read.unkept > 0 ? "a comment, no \"=\", or a key Pelmora does not know: "
                                    : "a key Pelmora does not know: ") +
                   namedKeys(read.unknown);
        said = where() + " has " + std::to_string(lines) + (lines == 1 ? " line that holds" : " lines that hold") +
               " no setting (" + what +
               "). Every setting in it is read; those lines are not kept when Pelmora saves its settings.";
    }
    if (read.repeated.empty()) return said;
    said += said.empty() ? where() + " writes " : " It writes ";
    return said + namedKeys(read.repeated) + " more than once: the later value stands" +
           (read.repeated.size() == 1 ? "" : " in each") + ", and only it is kept when Pelmora saves its settings.";
}

std::string SettingsFile::get(const std::string&, const std::string& section, const std::string& key,
                              const std::string& defaultValue) const {
    const auto it = values_.find({section, key});
    return it == values_.end() ? defaultValue : it->second;
}

bool SettingsFile::contains(const std::string&, const std::string& section, const std::string& key) const {
    return values_.contains({section, key});
}

void SettingsFile::save(const std::string&, const std::string& section, const std::string& key,
                        const std::string& value) {
    auto [it, added] = values_.try_emplace({section, key}, value);
    if (!added && it->second == value) return;
    it->second = value;
    changed_ = true;
}

bool SettingsFile::flush(std::string& why) {
    if (!changed_) return true;
    // A file that could not be read is left as it is, and what changed is
    // not kept; the start said so.
    if (!problem_.empty()) {
        why = problem_;
        return false;
    }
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

bool SettingsFile::hasEarlierCopy() const {
    std::error_code ec;
    return std::filesystem::exists(path_, ec);
}

} // namespace pel
