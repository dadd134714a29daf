// The user's settings in a file of their own, read through the file layer
// once, when the program starts, and written back whole through its safe
// replace.
#pragma once

#include "platform/services.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pel {

// A key by its section and name.
using SettingAddress = std::pair<std::string, std::string>;

// One file for the one application the program stores under: sections in
// brackets, then key=value lines; a value with characters that would read
// otherwise is written in quotes with backslash escapes.
class SettingsFile : public SettingsStore {
public:
    // Reads the file at once. A missing or blank file is a first run. A file
    // that cannot be read (a pipe, a device, a folder, one without
    // permission), or one that holds none of the program's keys, is left
    // alone: the store starts empty, says why in problem(), and never writes
    // over it (flush then drops what changed and says so). Comment lines,
    // lines without "=" and lines of a key the program does not know (a
    // misspelt one, "PRTWT" for "prtwt") hold no setting, and of a key
    // written twice the later value stands: the file is written back from
    // the values of its known keys alone, so such lines and keys are said in
    // notice() and the next flush writes the file without them, also when no
    // value changed.
    explicit SettingsFile(std::string path);

    std::string get(const std::string& app, const std::string& section, const std::string& key,
                    const std::string& defaultValue = {}) const override;
    bool contains(const std::string& app, const std::string& section, const std::string& key) const override;
    void save(const std::string& app, const std::string& section, const std::string& key,
              const std::string& value) override;
    bool flush(std::string& why) override;
    std::string problem() const override { return problem_; }
    std::string notice() const override { return notice_; }
    std::string where() const override { return "The settings file " + path_; }
    bool hasEarlierCopy() const override;
    const std::string& path() const { return path_; }

private:
    std::string readingNotice(const struct SettingsReading& read) const;

    std::string path_;
    std::map<SettingAddress, std::string> values_;
    std::string problem_;
    std::string notice_;
    bool changed_ = false;
};

// What reading a file's text found beside its values: the lines that hold
// no value (comments, lines without "="), the keys written more than once
// (the later value stands), each once, and, where the reader is told which
// keys are known, the lines of the other keys and those keys, each once.
struct SettingsReading {
    size_t unkept = 0;
    std::vector<SettingAddress> repeated;
    size_t unknownLines = 0;
    std::vector<SettingAddress> unknown;
};
using KnownSettingKey = bool (*)(const std::string& section, const std::string& key);

// The file's text for these values, and the values of a file's text: of the
// keys `known` takes when it is given, and what else it found in `read`.
std::string settingsText(const std::map<SettingAddress, std::string>& values);
std::map<SettingAddress, std::string> readSettingsText(std::string_view text, SettingsReading* read = nullptr,
                                                       KnownSettingKey known = nullptr);

// A stored value as a message shows it: as the file writes it, in quotes with
// escapes where a character would not show (a NUL as \x00, a byte that is no
// part of a UTF-8 character as \xff), and cut short after a few dozen bytes,
// never inside a character, with its length in characters said.
std::string shownSettingValue(std::string_view value);

} // namespace pel
