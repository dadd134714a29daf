// The user's settings kept between runs: read at start, checked, written at the end,
// and the decimal separator the comma setting gives the number boxes.
#include "files/user_settings.h"

#include "core/commands.h"
#include "core/status.h"
#include "files/record_codec.h"
#include "files/settings_file.h"
#include "model/bounds.h"
#include "model/dimension_settings.h"
#include "model/dxf_text_aspect.h"
#include "model/numbers.h"
#include "model/routines.h"
#include "model/state.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <vector>

namespace pel {

namespace {

struct WeightMark {
    const char* item;
    const char* word;
};
constexpr std::array<WeightMark, 3> WeightMarks{{{"prtwt2", "normal"}, {"prtwt3", "medium"}, {"prtwt4", "large"}}};

std::string trimmed(const std::string& t) {
    const auto first = t.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return t.substr(first, t.find_last_not_of(' ') - first + 1);
}

// The whole text as one finite number, or nothing.
std::optional<double> readNumber(const std::string& text) {
    std::string t = trimmed(text);
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    if (t.empty()) return std::nullopt;
    double v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
    if (ec != std::errc{} || end != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::string get(AppState& s, const char* key) { return s.platform.store->get(AppTitle, SettingsSection, key); }
bool held(AppState& s, const char* key) { return s.platform.store->contains(AppTitle, SettingsSection, key); }
void put(AppState& s, const char* key, const std::string& value) {
    s.platform.store->save(AppTitle, SettingsSection, key, value);
}

// The stored values the program cannot use, each with the value it starts
// with instead, as the start says them.
using Refusals = std::vector<std::string>;

void refuse(AppState& s, Refusals& refused, const char* key, const std::string& used) {
    refused.push_back(std::string(key) + "=" + shownSettingValue(get(s, key)) + " (" + used + ")");
}

// A stored size the program can draw with, by the check every text and
// arrow size passes.
void restoreSize(AppState& s, Refusals& refused, const char* key, float& setting) {
    if (!held(s, key)) return;
    const auto v = readSettingFloat(get(s, key));
    if (v && isSettingSize(*v)) setting = *v;
    else refuse(s, refused, key, settingText(setting));
}

// A stored tolerance is one the Tolerance menu offers; any other would reach
// the length formatter as a step it cannot round to.
void restoreTolerance(AppState& s, Refusals& refused, float& setting) {
    if (!held(s, "ntolxa")) return;
    const auto v = readSettingFloat(get(s, "ntolxa"));
    if (v && isMenuTolerance(*v)) setting = *v;
    else refuse(s, refused, "ntolxa", settingText(setting));
}

// A stored choice that is one of the values its menu offers.
void restoreChoice(AppState& s, Refusals& refused, const char* key, int16_t& setting, int16_t low, int16_t high) {
    if (!held(s, key)) return;
    const auto v = readSettingInt16(get(s, key));
    if (v && *v >= low && *v <= high) setting = *v;
    else refuse(s, refused, key, intText(setting));
}

// The folders, drives and DXF text aspect: texts kept exactly as written,
// empty ones included; a key the store does not hold keeps the setting.
void restoreText(AppState& s, const char* key, std::string& setting) {
    if (held(s, key)) setting = get(s, key);
}

// The print weight the menu shows: with several checked the last one wins,
// with none (which no menu leaves behind) the design's Normal.
const char* checkedWeight(const AppState& s) {
    const char* weight = "normal";
    for (const WeightMark& m : WeightMarks)
        if (s.ui.checked(m.item)) weight = m.word;
    return weight;
}

void restoreWeight(AppState& s, Refusals& refused) {
    if (!held(s, "prtwt")) return;
    const std::string weight = get(s, "prtwt");
    const auto known = std::find_if(WeightMarks.begin(), WeightMarks.end(),
                                    [&weight](const WeightMark& m) { return weight == m.word; });
    if (known == WeightMarks.end()) return refuse(s, refused, "prtwt", checkedWeight(s));
    for (const WeightMark& m : WeightMarks) s.ui.setChecked(m.item, weight == m.word);
}

// The drawing area takes the font first; the settings box and the text
// settings then follow whatever face the drawing area reports. An empty name
// keeps the font in force; so does a name no drawing file can hold, which
// would make every save fail.
void restoreFont(AppState& s, Refusals& refused) {
    const std::string font = get(s, "tnamxa");
    if (font.empty()) return;
    if (!fitsInField(font)) return refuse(s, refused, "tnamxa", shownSettingValue(s.ui.settsFontName));
    s.platform.pic1->setFontName(font);
    s.ui.settsFontName = s.platform.pic1->fontName();
    s.settings.fontName = s.settings.fontNameCopy = s.ui.settsFontName;
}

void restoreUnits(AppState& s, Refusals& refused) {
    if (!held(s, "nstylexa")) return;
    const std::string units = get(s, "nstylexa");
    if (isUnitsCode(units)) s.settings.unitsCode = units;
    else refuse(s, refused, "nstylexa", s.settings.unitsCode);
}

// An empty aspect is the start's "1.0"; any other must be one the DXF Text
// Aspect dialog takes, as it goes into every exported text, and as short as
// the dialog keeps it. A value the dialog takes written out too long starts
// as the dialog would keep it, in two decimals.
void restoreTextAspect(AppState& s, Refusals& refused) {
    std::string& aspect = s.settings.dxfTextAspect;
    if (!held(s, "wkdxfasp")) return;
    const std::string stored = get(s, "wkdxfasp");
    if (stored.empty() || usableDxfTextAspect(stored)) {
        aspect = stored;
        return;
    }
    if (const std::optional<float> v = dxfTextAspectValue(stored)) aspect = formatPattern(*v, "0.00");
    else if (!usableDxfTextAspect(aspect)) aspect = DxfTextAspectDefault;
    refuse(s, refused, "wkdxfasp", aspect);
}

// What the start says once about the store: what the store itself read but
// will not keep, then the values the program could not use.
void sayWhatWasNotKept(AppState& s, const Refusals& refused) {
    std::string said = s.platform.store->notice();
    if (!refused.empty()) {
        if (!said.empty()) said += " It also holds";
        else said = (s.platform.store->where().empty() ? "The settings store" : s.platform.store->where()) + " holds";
        said += refused.size() == 1 ? " a value Pelmora cannot use" : " values Pelmora cannot use";
        said += ", and Pelmora starts with the value in brackets instead, which it saves at the end: ";
        for (size_t i = 0; i < refused.size(); ++i) said += (i == 0 ? "" : ", ") + refused[i];
        said += ".";
    }
    if (!said.empty()) s.platform.dialogs->messageBox(said, MsgButtons::Ok, MsgIcon::Information, AppTitle);
}

struct TextKey {
    const char* key;
    std::string FolderSettings::*folder;
};
constexpr std::array<TextKey, 11> FolderKeys{{
    {"wkdxa", &FolderSettings::drawingDrive},
    {"wkpmadxa", &FolderSettings::associateDrive},
    {"wkpmhdxa", &FolderSettings::hatchDrive},
    {"wkpmmdxa", &FolderSettings::multiLineDrive},
    {"wkdxfdxa", &FolderSettings::dxfDrive},
    {"wkpxa", &FolderSettings::drawingFolder},
    {"wkpmapxa", &FolderSettings::associateFolder},
    {"wkpmhpxa", &FolderSettings::hatchFolder},
    {"wkpmmpxa", &FolderSettings::multiLineFolder},
    {"wkdxfpxa", &FolderSettings::dxfFolder},
    {"wktxtpxa", &FolderSettings::textFileFolder},
}};

// Every key saveSettings writes, and the first-use hint's of the Text and
// Dimensions menus.
constexpr std::array<const char*, 22> SettingKeys{
    "prtwt",    "tnamxa",   "tsizexa",  "asizexa",  "dstylexa", "tjustxa",  "ntolxa",   "ncomxa",
    "acomxa",   "nstylexa", "wkdxa",    "wkpmadxa", "wkpmhdxa", "wkpmmdxa", "wkdxfdxa", "wkpxa",
    "wkpmapxa", "wkpmhpxa", "wkpmmpxa", "wkdxfpxa", "wktxtpxa", "wkdxfasp"};

} // namespace

bool isUserSettingKey(const std::string& section, const std::string& key) {
    if (section == FirstUseSection) return key == FirstUseKey;
    return section == SettingsSection &&
           std::any_of(SettingKeys.begin(), SettingKeys.end(), [&key](const char* k) { return key == k; });
}

std::string settingText(float v) {
    // Seven significant digits at most and no trailing zeros, as the store
    // has always held single-precision values ("48", "0.125").
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 7);
    return ec == std::errc{} ? std::string(buf, end) : std::string("0");
}

std::optional<float> readSettingFloat(const std::string& text) {
    const auto v = readNumber(text);
    if (!v || std::fabs(*v) > 3.4028234663852886e38) return std::nullopt;
    return static_cast<float>(*v);
}

std::optional<int16_t> readSettingInt16(const std::string& text) {
    const auto v = readNumber(text);
    if (!v) return std::nullopt;
    // Whole numbers are read as the store's integer conversion reads them:
    // rounded halves to even, and refused when they do not fit 16 bits.
    const double r = roundHalfEven(*v);
    if (r < -32768.0 || r > 32767.0) return std::nullopt;
    return static_cast<int16_t>(r);
}

void showSettingMarks(AppState& s) {
    Controls& ui = s.ui;
    const DrawingSettings& d = s.settings;
    for (const NumberStyleItem& m : NumberStyleItems) ui.setChecked(m.item, d.unitsCode == m.code);
    ui.setChecked(CommaMetricItem, d.commaMetric == 1);
    for (const ChoiceItem& m : ArrowStyleChoices) ui.setChecked(m.item, d.arrowStyle == m.value);
    for (const ToleranceChoice& m : ToleranceChoices) ui.setChecked(m.item, d.dimTolerance == m.inches);
    for (const ChoiceItem& m : AngularDisplayChoices) ui.setChecked(m.item, d.angularDisplay == m.value);
    for (const ChoiceItem& m : JustificationChoices) ui.setChecked(m.item, d.textJustification == m.value);
}

void loadSettings(AppState& s) {
    // A store that could not be read is said once; the run goes on with the
    // start-up values, and the store keeps its file as it is.
    if (const std::string why = s.platform.store->problem(); !why.empty()) {
        s.platform.dialogs->messageBox("The settings could not be read: " + why +
                                           ". Pelmora starts with its start-up settings and leaves that file as it is.",
                                       MsgButtons::Ok, MsgIcon::Exclamation, AppTitle);
        return;
    }
    // A store that has never been written holds none of the keys: the first
    // run keeps every default and every check mark of the window's design.
    // A store that holds some restores each one it holds, and a missing
    // print weight is the design's Normal.
    const auto isHeld = [&s](const char* key) { return held(s, key); };
    if (std::none_of(SettingKeys.begin(), SettingKeys.end(), isHeld)) return sayWhatWasNotKept(s, {});
    Refusals refused;
    restoreWeight(s, refused);
    restoreFont(s, refused);
    DrawingSettings& d = s.settings;
    restoreSize(s, refused, "tsizexa", d.textSize);
    restoreSize(s, refused, "asizexa", d.arrowSize);
    restoreChoice(s, refused, "dstylexa", d.arrowStyle, 1, 3);
    restoreChoice(s, refused, "tjustxa", d.textJustification, 0, 2);
    restoreTolerance(s, refused, d.dimTolerance);
    restoreChoice(s, refused, "ncomxa", d.commaMetric, 0, 1);
    restoreChoice(s, refused, "acomxa", d.angularDisplay, 0, 1);
    restoreUnits(s, refused);
    for (const TextKey& k : FolderKeys) restoreText(s, k.key, s.folders.*k.folder);
    restoreTextAspect(s, refused);
    sayWhatWasNotKept(s, refused);

    showSettingMarks(s);
    applyDecimalSeparator(s);
}

void saveSettings(AppState& s) {
    put(s, "prtwt", checkedWeight(s));

    // The font of the settings box is the one new text is written in.
    const DrawingSettings& d = s.settings;
    put(s, "tnamxa", s.ui.settsFontName);
    put(s, "tsizexa", settingText(d.textSize));
    put(s, "asizexa", settingText(d.arrowSize));
    put(s, "dstylexa", intText(d.arrowStyle));
    put(s, "tjustxa", intText(d.textJustification));
    put(s, "ntolxa", settingText(d.dimTolerance));
    put(s, "ncomxa", intText(d.commaMetric));
    put(s, "acomxa", intText(d.angularDisplay));
    put(s, "nstylexa", d.unitsCode);
    for (const TextKey& k : FolderKeys) put(s, k.key, s.folders.*k.folder);
    put(s, "wkdxfasp", d.dxfTextAspect);
    std::string why;
    // A store that could not be read keeps its file as it was, as the start
    // said once.
    if (s.platform.store->flush(why) || !s.platform.store->problem().empty()) return;
    const char* kept = s.platform.store->hasEarlierCopy() ? " The settings file was left as it was." : "";
    s.platform.dialogs->messageBox("The settings could not be saved (" + why + ")." + kept, MsgButtons::Ok,
                                   MsgIcon::Exclamation, AppTitle);
}

void applyDecimalSeparator(AppState& s) {
    const int16_t comma = s.settings.commaMetric;
    if (comma != 0 && comma != 1) return;
    const char separator = comma == 1 ? ',' : '.';
    Controls& ui = s.ui;
    for (std::string* box : {&ui.angle, &ui.textrot, &ui.assrot, &ui.hatrot, &ui.snapper})
        for (char& c : *box)
            if (c == '.' || c == ',') c = separator;
}

void installUserSettings(Routines& r) {
    r.loadSettings = loadSettings;
    r.saveSettings = saveSettings;
}

} // namespace pel
