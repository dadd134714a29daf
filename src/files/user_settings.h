// The user's settings kept between runs in the per-user settings store, and
// the decimal separator of the number boxes that the comma setting asks for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace pel {

struct AppState;
struct Routines;

// Where the settings live in the store.
inline constexpr const char* SettingsSection = "datest";

// Whether a key of the store is one the program reads: the 22 user settings
// and the first-use hint of the Text and Dimensions menus.
bool isUserSettingKey(const std::string& section, const std::string& key);

// Restores the saved settings over the start-up defaults. A store that holds
// none of the 22 keys (a first run) restores nothing; any other restores each
// key it holds, and one without a print weight keeps Normal. A missing value,
// one that cannot be read, or one the program could never have written keeps
// its default.
void loadSettings(AppState& s);

// Writes the 22 keys, in their fixed order.
void saveSettings(AppState& s);

// Shows the five number boxes of the main window with a full stop, or with a
// comma when metric values are written with a decimal comma.
void applyDecimalSeparator(AppState& s);

// The check marks that show the number style, comma, arrow style, tolerance,
// angle display and justification; each group is cleared first, and a value
// outside a group's list leaves the whole group unchecked.
void showSettingMarks(AppState& s);

// Numbers as the store holds them: written and read in one fixed form ("48",
// "0.125"), whatever the user's regional settings, so a store moves between
// machines and the program reads back exactly what it wrote.
std::string settingText(float v);
std::optional<float> readSettingFloat(const std::string& text);
std::optional<int16_t> readSettingInt16(const std::string& text);

void installUserSettings(Routines& r);

} // namespace pel
