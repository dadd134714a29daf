// The user settings between runs: a first run, a full round trip through the
// store, damaged values, the fixed number form and the decimal separator.
#include "core/startup.h"
#include "core/status.h"
#include "file_test_support.h"
#include "files/current_settings.h"
#include "files/drawing_file.h"
#include "files/settings_file.h"
#include "files/user_settings.h"
#include "menu_command.h"
#include "model/state.h"
#include "qt/qt_services.h"
#include "support/file_calls.h"
#include "support/numbered.h"
#include "support/scripted.h"

#include <QSettings>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

using namespace pel;

namespace {

using Stored = decltype(MemorySettingsStore::values);

// A key that was never written gives "<missing>", which keeps it apart from a key stored as empty
// text. Several tests depend on that difference, since an unset folder is saved as "".
std::string stored(const test::TestApp& app, const std::string& key) {
    auto it = app.store.values.find({AppTitle, "datest", key});
    return it == app.store.values.end() ? std::string("<missing>") : it->second;
}

// A second run of the program on the store a first run left behind.
std::unique_ptr<test::TestApp> restart(const Stored& values) {
    // Built with false and started by the formLoad below, because the values must be in the store
    // before the start reads them.
    auto next = std::make_unique<test::TestApp>(false);
    next->store.values = values;
    formLoad(next->s);
    return next;
}

// Changes one key without going through the program, so a test can plant a value that saveSettings
// would not write.
void store(test::TestApp& app, const std::string& key, const std::string& value) {
    app.store.values[{AppTitle, "datest", key}] = value;
}

// Returns the ticked items in the order asked. Comparing the result with a single name therefore
// also proves that no other item of the group is ticked.
std::vector<std::string> checkedAmong(const AppState& s, std::initializer_list<const char*> items) {
    std::vector<std::string> on;
    for (const char* i : items)
        if (s.ui.checked(i)) on.push_back(i);
    return on;
}

using Names = std::vector<std::string>;

// The open dialog of each kind of file, by its menu item, with the key its
// work folder is kept under.
struct WorkFolder {
    const char* item;
    const char* key;
};
constexpr WorkFolder WorkFolders[] = {{"fil4", "wkpxa"},   {"ass10", "wkpmapxa"},   {"ht8", "wkpmhpxa"},
                                      {"ml6", "wkpmmpxa"}, {"fildxf1", "wkdxfpxa"}, {"speca23", "wktxtpxa"}};
// Five drives stand against six work folders: the folder for text files has no drive key.
constexpr const char* DriveKeys[] = {"wkdxa", "wkpmadxa", "wkpmhdxa", "wkpmmdxa", "wkdxfdxa"};

// Where the item's open dialog starts; the user cancels it.
std::string opensIn(test::TestApp& app, const char* item) {
    // The cancel is queued before the command runs, because the dialog takes its answer while the
    // command is still going. The last request is read, since one app serves several items in a
    // row.
    app.dialogs.openAnswers.push_back(std::nullopt);
    test::run(app.s, item);
    return app.dialogs.openRequests.empty() ? std::string("<no dialog>")
                                            : app.dialogs.openRequests.back().initialFolder;
}

// One byte longer than a name field of a drawing file can hold.
const std::string LongFontName(65536, 'F');
// These macros expand to braced lists that checkedAmong takes as its initializer_list. Their
// commas stay inside that call's parentheses and so do not split the arguments of EXPECT_EQ. A
// Names list of several items needs parentheses of its own for the same reason.
#define UNITS_ITEMS                                                                                                    \
    { "num1", "num2", "num3", "num4", "num4a", "num4b", "num5" }
// The tests below tie three of these to their values: dtol3 to 0.125, dtol5 to 0.03125 and dtol6
// to 0.015625.
#define TOLERANCE_ITEMS                                                                                                \
    { "dtol2", "dtol3", "dtol4", "dtol5", "dtol6" }
// The stored words for these are "normal" for prtwt2, "medium" for prtwt3 and "large" for prtwt4.
#define WEIGHT_ITEMS                                                                                                   \
    { "prtwt2", "prtwt3", "prtwt4" }

} // namespace

TEST(UserSettings, AFirstRunKeepsEveryDefaultAndItsEndWritesAllKeys) {
    test::TestApp app;
    AppState& s = app.s;
    EXPECT_FLOAT_EQ(s.settings.textSize, 48);
    EXPECT_EQ(s.settings.unitsCode, "us");
    EXPECT_EQ(s.settings.fontName, "Garamond");
    EXPECT_EQ(s.folders.drawingFolder, "");
    EXPECT_EQ(s.folders.dxfDrive, "");
    EXPECT_EQ(s.settings.dxfTextAspect, "1.0");
    EXPECT_EQ(checkedAmong(s, UNITS_ITEMS), Names{"num1"});
    EXPECT_EQ(checkedAmong(s, TOLERANCE_ITEMS), Names{"dtol3"});
    EXPECT_EQ(checkedAmong(s, WEIGHT_ITEMS), Names{"prtwt2"});
    EXPECT_EQ(checkedAmong(s, {"dim3", "dim4", "dim5", "ang1", "ang2", "tk7", "tk8", "tk9"}),
              (Names{"dim5", "ang1", "tk7"}));
    // A start only reads: nothing may reach the store until the settings are saved.
    EXPECT_TRUE(app.store.values.empty());

    saveSettings(s);
    // Six folders, five drives and eleven other settings make 22. A new setting raises this
    // number.
    EXPECT_EQ(app.store.values.size(), 22u);
    EXPECT_EQ(stored(app, "prtwt"), "normal");
    // The font of the settings box, not the text setting, is what is kept.
    EXPECT_EQ(stored(app, "tnamxa"), "Times New Roman");
    EXPECT_EQ(stored(app, "tsizexa"), "48");
    EXPECT_EQ(stored(app, "ntolxa"), "0.125");
    EXPECT_EQ(stored(app, "dstylexa"), "1");
    EXPECT_EQ(stored(app, "nstylexa"), "us");
    // A folder that is not set is written as empty text and not left out, so the key exists after
    // the first exit.
    EXPECT_EQ(stored(app, "wkpxa"), "");
    EXPECT_EQ(stored(app, "wkdxfasp"), "1.0");

    // The next run takes the box's font everywhere.
    auto second = restart(app.store.values);
    // On the first run the setting said Garamond and the box Times New Roman. After a restart the
    // stored name must reach the setting, its copy, the box and the drawing surface alike.
    EXPECT_EQ(second->s.settings.fontName, "Times New Roman");
    EXPECT_EQ(second->s.settings.fontNameCopy, "Times New Roman");
    EXPECT_EQ(second->s.ui.settsFontName, "Times New Roman");
    EXPECT_EQ(second->surface.fontName(), "Times New Roman");
}

// A store with some of the keys, written by hand or by a tool that dropped a
// line: each key held comes back, the rest keep their defaults, and the exit
// writes back what was held. A store with none of them is a first run.
TEST(UserSettings, AStoreWithSomeKeysRestoresEachOneItHolds) {
    struct Case {
        const char* what;
        Stored values;
        // A 7 can only have come from the store, while 48 is the default and shows that the case
        // holds no text size.
        float textSize;
        const char* folder;
        const char* weightItem;
    } cases[] = {
        {"no print weight",
         {{{AppTitle, "datest", "wkpxa"}, "/srv/plans"}, {{AppTitle, "datest", "tsizexa"}, "7"}},
         7,
         "/srv/plans",
         "prtwt2"},
        {"an empty print weight",
         {{{AppTitle, "datest", "prtwt"}, ""}, {{AppTitle, "datest", "tsizexa"}, "7"}},
         7,
         "",
         "prtwt2"},
        {"the print weight alone", {{{AppTitle, "datest", "prtwt"}, "large"}}, 48, "", "prtwt4"},
        {"only the first-use hint", {{{AppTitle, "1strun", "1strun2"}, "okrundun"}}, 48, "", "prtwt2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto app = restart(c.values);
        AppState& s = app->s;
        EXPECT_EQ(s.settings.textSize, c.textSize);
        EXPECT_EQ(s.folders.drawingFolder, c.folder);
        EXPECT_EQ(checkedAmong(s, WEIGHT_ITEMS), Names{c.weightItem});
        // Keys not held keep their defaults and the marks that show them.
        EXPECT_EQ(s.settings.unitsCode, "us");
        EXPECT_EQ(s.settings.fontName, "Garamond");
        EXPECT_EQ(s.settings.dxfTextAspect, "1.0");
        EXPECT_EQ(checkedAmong(s, UNITS_ITEMS), Names{"num1"});
        EXPECT_EQ(checkedAmong(s, TOLERANCE_ITEMS), Names{"dtol3"});

        saveSettings(s);
        // The expected number goes through the program's own conversion, so 7 is compared as "7"
        // and 48 as "48".
        EXPECT_EQ(stored(*app, "tsizexa"), settingText(c.textSize));
        EXPECT_EQ(stored(*app, "wkpxa"), c.folder);
        // A missing or empty weight leaves prtwt2 ticked, and the exit then stores "normal". Only
        // the case that held "large" writes "large" back.
        EXPECT_EQ(stored(*app, "prtwt"), std::string(c.weightItem) == "prtwt4" ? "large" : "normal");
    }
}

// The documents folder is a fallback worked out when a dialog opens. If opening a dialog stored it
// as the work folder, the saved keys would not be empty, and the second run would still open in
// the first run's folder.
TEST(UserSettings, WorkFoldersNotYetSetOpenInTheDocumentsFolderAndAreNotPinnedThere) {
    test::TestApp first;
    for (const WorkFolder& w : WorkFolders) EXPECT_EQ(opensIn(first, w.item), test::DocumentsFolder) << w.item;
    saveSettings(first.s);
    for (const WorkFolder& w : WorkFolders) EXPECT_EQ(stored(first, w.key), "") << w.key;
    for (const char* key : DriveKeys) EXPECT_EQ(stored(first, key), "") << key;

    // The next run, where the user's documents folder may lie elsewhere.
    auto next = std::make_unique<test::TestApp>(false);
    // The start is spelled out here because restart calls formLoad itself, and the documents
    // folder must be changed before that.
    next->store.values = first.store.values;
    next->s.platform.documentsFolder = "/home/pat/Documents moved";
    formLoad(next->s);
    for (const WorkFolder& w : WorkFolders) EXPECT_EQ(opensIn(*next, w.item), "/home/pat/Documents moved") << w.item;
}

TEST(UserSettings, FoldersAndDrivesAnEarlierVersionStoredLoadAndSaveUnchanged) {
    // The settings of an earlier version hold every folder and drive, all
    // started in the program's own: a folder stored is a folder set, and
    // saving writes each back unchanged.
    test::TestApp first;
    // This save fills in the other keys too, so the comparison of whole stores at the end covers
    // every setting and not only the folders and drives.
    saveSettings(first.s);
    for (const WorkFolder& w : WorkFolders) store(first, w.key, "/opt/pelmora");
    for (const char* key : DriveKeys) store(first, key, "/o");
    const Stored written = first.store.values;

    auto next = restart(written);
    for (const WorkFolder& w : WorkFolders) EXPECT_EQ(opensIn(*next, w.item), "/opt/pelmora") << w.item;
    saveSettings(next->s);
    // The maps are compared whole, so a key added, lost or rewritten in another form fails as well
    // as a changed folder.
    EXPECT_EQ(next->store.values, written);
}

// The values differ from the defaults, so a setting that is lost on the way shows up. The
// exceptions are the associate folder and drive, left empty among set neighbours to show that an
// empty value comes back empty.
TEST(UserSettings, EverySettingComesBackAfterARestart) {
    test::TestApp app;
    AppState& s = app.s;
    DrawingSettings& d = s.settings;
    d.textSize = 6.5f;
    // No float equals 0.1 exactly. The store holds the short text "0.1", and reading it must give
    // the very same float, which is why the check below uses plain equality.
    d.arrowSize = 0.1f;
    d.arrowStyle = 3;
    d.textJustification = 2;
    d.dimTolerance = 0.015625f;
    d.commaMetric = 1;
    d.angularDisplay = 1;
    d.unitsCode = "mm";
    d.dxfTextAspect = "0.8";
    // The save takes the font from this box, so the box is set here and the font setting is
    // checked after the restart.
    s.ui.settsFontName = "Courier";
    // The weight is given only by the menu ticks, and the save turns them into "large". The old
    // tick has to be taken off by hand, since setChecked is called here for one item at a time.
    s.ui.setChecked("prtwt2", false);
    s.ui.setChecked("prtwt4", true);
    FolderSettings& f = s.folders;
    f.drawingFolder = "/home/u/drawings";
    f.associateFolder = "";
    f.hatchFolder = "/home/u/hatch";
    f.multiLineFolder = "/home/u/ml";
    f.dxfFolder = "/home/u/dxf";
    f.textFileFolder = "/home/u/txt";
    f.drawingDrive = "D:";
    f.associateDrive = "";
    f.hatchDrive = "H:";
    f.multiLineDrive = "M:";
    f.dxfDrive = "X:";
    saveSettings(s);
    EXPECT_EQ(stored(app, "asizexa"), "0.1");
    EXPECT_EQ(stored(app, "ntolxa"), "0.015625");
    EXPECT_EQ(stored(app, "prtwt"), "large");

    auto next = restart(app.store.values);
    const AppState& r = next->s;
    EXPECT_EQ(r.settings.textSize, 6.5f);
    EXPECT_EQ(r.settings.arrowSize, 0.1f);
    EXPECT_EQ(r.settings.arrowStyle, 3);
    EXPECT_EQ(r.settings.textJustification, 2);
    EXPECT_EQ(r.settings.dimTolerance, 0.015625f);
    EXPECT_EQ(r.settings.commaMetric, 1);
    EXPECT_EQ(r.settings.angularDisplay, 1);
    EXPECT_EQ(r.settings.unitsCode, "mm");
    EXPECT_EQ(r.settings.dxfTextAspect, "0.8");
    EXPECT_EQ(r.settings.fontName, "Courier");
    EXPECT_EQ(r.folders.drawingFolder, f.drawingFolder);
    EXPECT_EQ(r.folders.associateFolder, "");
    EXPECT_EQ(r.folders.hatchFolder, f.hatchFolder);
    EXPECT_EQ(r.folders.multiLineFolder, f.multiLineFolder);
    EXPECT_EQ(r.folders.dxfFolder, f.dxfFolder);
    EXPECT_EQ(r.folders.textFileFolder, f.textFileFolder);
    EXPECT_EQ(r.folders.drawingDrive, "D:");
    EXPECT_EQ(r.folders.associateDrive, "");
    EXPECT_EQ(r.folders.hatchDrive, "H:");
    EXPECT_EQ(r.folders.multiLineDrive, "M:");
    EXPECT_EQ(r.folders.dxfDrive, "X:");

    // Two ticks are expected among the units items, where the first run had only num1: this group
    // is not one in which a single item is ticked at a time.
    EXPECT_EQ(checkedAmong(r, UNITS_ITEMS), (Names{"num4b", "num5"}));
    EXPECT_EQ(checkedAmong(r, TOLERANCE_ITEMS), Names{"dtol6"});
    EXPECT_EQ(checkedAmong(r, WEIGHT_ITEMS), Names{"prtwt4"});
    // The item numbers do not follow the stored values. Arrow style 1 ticks dim5 and style 3 ticks
    // dim3; justification 0 ticks tk7 and 2 ticks tk8; angular display 0 ticks ang1 and 1 ticks
    // ang2.
    EXPECT_EQ(checkedAmong(r, {"dim3", "dim4", "dim5", "ang1", "ang2", "tk7", "tk8", "tk9"}),
              (Names{"dim3", "ang2", "tk8"}));
    // The comma shows in every number box at once.
    EXPECT_EQ(r.ui.snapper, "025,000");
    EXPECT_EQ(r.ui.angle, "000,000");
}

// Each case saves a full set of settings, damages one key and starts again. A value is refused for
// its own key alone, so one bad entry never costs the user the rest.
TEST(UserSettings, ADamagedValueKeepsItsDefaultAndTheOthersStillLoad) {
    struct Case {
        const char* key;
        const char* value;
        // Looks at the field and, in many cases, at the menu tick or box text that shows it,
        // because a refused value must leave both at the default.
        std::function<bool(const AppState&)> atDefault;
    };
    const auto textSizeDefault = [](const AppState& s) { return s.settings.textSize == 48; };
    // The tolerance leaves two traces, the number and the tick. If only one fell back, the menu
    // would show a step that is not in use.
    const auto toleranceDefault = [](const AppState& s) {
        return s.settings.dimTolerance == 0.125f && s.ui.checked("dtol3");
    };
    // The cases fail in different ways. "12abc" starts as a number but does not end as one, "1e50"
    // is beyond the largest float of about 3.4e38, "0,125" has a comma where the stored form has a
    // point, and "-5" is a proper number outside the allowed range.
    const Case cases[] = {
        {"tsizexa", "abc", textSizeDefault},
        {"tsizexa", "", textSizeDefault},
        {"tsizexa", "12abc", textSizeDefault},
        {"tsizexa", "nan", textSizeDefault},
        {"tsizexa", "inf", textSizeDefault},
        {"tsizexa", "1e50", textSizeDefault},
        {"tsizexa", "-5", textSizeDefault},
        {"tsizexa", "0", textSizeDefault},
        {"asizexa", "x", [](const AppState& s) { return s.settings.arrowSize == 48; }},
        {"ntolxa", "1/8", toleranceDefault},
        {"ntolxa", "0,125", toleranceDefault},
        // Only the five tolerances of the menu: any other step is no step
        // the length formatter can round to.
        {"ntolxa", "0.001", toleranceDefault},
        {"ntolxa", "1e-30", toleranceDefault},
        {"ntolxa", "0.2", toleranceDefault},
        {"ntolxa", "0", toleranceDefault},
        {"dstylexa", "7", [](const AppState& s) { return s.settings.arrowStyle == 1 && s.ui.checked("dim5"); }},
        {"dstylexa", "99999", [](const AppState& s) { return s.settings.arrowStyle == 1; }},
        {"tjustxa", "-1", [](const AppState& s) { return s.settings.textJustification == 0 && s.ui.checked("tk7"); }},
        {"ncomxa", "2", [](const AppState& s) { return s.settings.commaMetric == 0 && s.ui.snapper == "025.000"; }},
        {"acomxa", "one", [](const AppState& s) { return s.settings.angularDisplay == 0 && s.ui.checked("ang1"); }},
        {"nstylexa", "xx", [](const AppState& s) { return s.settings.unitsCode == "us" && s.ui.checked("num1"); }},
        {"prtwt", "heavy", [](const AppState& s) { return s.ui.checked("prtwt2") && !s.ui.checked("prtwt4"); }},
        {"tnamxa", "", [](const AppState& s) { return s.settings.fontName == "Garamond"; }},
        // Values a drawing's header cannot carry: the reader would refuse
        // every drawing saved with them, and no save could write the name.
        {"tsizexa", "1e30", textSizeDefault},
        {"tsizexa", "1.1e9", textSizeDefault},
        {"asizexa", "1e30", [](const AppState& s) { return s.settings.arrowSize == 48; }},
        {"ntolxa", "1e30", toleranceDefault},
        {"tnamxa", LongFontName.c_str(),
         [](const AppState& s) { return s.settings.fontName == "Garamond" && s.ui.settsFontName != LongFontName; }},
    };
    for (const Case& c : cases) {
        // The value is cut to 24 characters for the trace, since one of the font names is 65536
        // characters long.
        SCOPED_TRACE(std::string(c.key) + " = \"" + std::string(c.value).substr(0, 24) + "\"");
        test::TestApp first;
        // Each setting checked for its default is moved away from it first. A default found after
        // the restart can then only come from the refusal, not from a value that was never
        // changed.
        first.s.settings.textSize = 12;
        first.s.settings.arrowSize = 24;
        first.s.settings.dimTolerance = 0.25f;
        first.s.settings.arrowStyle = 2;
        first.s.settings.textJustification = 1;
        first.s.settings.commaMetric = 1;
        first.s.settings.angularDisplay = 1;
        first.s.settings.unitsCode = "br";
        first.s.folders.drawingFolder = "/kept";
        first.s.ui.settsFontName = "Courier";
        first.s.ui.setChecked("prtwt2", false);
        first.s.ui.setChecked("prtwt4", true);
        saveSettings(first.s);
        // The damage is done after the save, which would otherwise overwrite it with a good value.
        store(first, c.key, c.value);

        auto next = restart(first.store.values);
        EXPECT_TRUE(c.atDefault(next->s));
        // The key's neighbours are restored all the same.
        EXPECT_EQ(next->s.folders.drawingFolder, "/kept");
        // When the units code is itself the damaged key, it cannot serve as the neighbour that
        // survives; atDefault has already checked it.
        if (std::string(c.key) != "nstylexa") {
            EXPECT_EQ(next->s.settings.unitsCode, "br");
        }
    }
}

// Follows refused values to the place where they would do harm. The start must drop them, so that
// a drawing can then be written and read back with the defaults in its header.
TEST(UserSettings, AStoreOfValuesNoDrawingCanHoldStillSavesAndReopensDrawings) {
    test::TestApp first;
    saveSettings(first.s);
    store(first, "tsizexa", "1e30");
    // A name field holds at most 65535 bytes, so this name could not be written into a drawing.
    store(first, "tnamxa", std::string(70000, 'G'));
    auto next = restart(first.store.values);
    AppState& s = next->s;
    EXPECT_EQ(s.settings.textSize, 48);

    // The first row goes to index 1, so after the file is read back the next free index is 2.
    test::addRow(s, test::line(0, 0, 100, 0));
    const std::string path = (test::testFolder() / "plan.pmd").string();
    // The message text is read only when the write fails, because the streamed part of an
    // assertion is evaluated only then. On success the list may be empty, and front() must not be
    // called on it.
    ASSERT_TRUE(writeDrawing(s, path)) << next->dialogs.messages.front().text;
    const FileResult read = readDrawing(s, path);
    EXPECT_EQ(read.outcome, FileOutcome::Done) << read.message;
    EXPECT_EQ(s.objects.nextObjectIndex, 2);
    EXPECT_EQ(s.settings.textSize, 48);
}

// The stored text does not depend on how the value was computed: 48 has no decimal point, and a
// third is written with seven significant digits. Reading also takes blanks around the number, a
// leading plus sign and an exponent.
TEST(UserSettings, NumbersAreConvertedInOneFixedForm) {
    EXPECT_EQ(settingText(48), "48");
    EXPECT_EQ(settingText(0.125f), "0.125");
    EXPECT_EQ(settingText(0.1f), "0.1");
    EXPECT_EQ(settingText(1.0f / 3), "0.3333333");
    EXPECT_EQ(readSettingFloat(" 0.125 "), 0.125f);
    EXPECT_EQ(readSettingFloat("+6"), 6.0f);
    EXPECT_EQ(readSettingFloat("1e-05"), 1e-5f);
    // Whole numbers: rounded halves to even, refused beyond 16 bits.
    struct IntCase {
        const char* text;
        // No value means that the text is refused, and the caller then keeps its default.
        std::optional<int16_t> value;
    };
    // The range is checked after rounding. 32767.4 becomes 32767 and passes, 32767.5 goes to the
    // even 32768 and is refused, and -32768.5 goes to the even -32768, the lowest 16-bit number,
    // and passes.
    const IntCase ints[] = {{"2", 2},
                            {"2.5", 2},
                            {"3.5", 4},
                            {"-2.5", -2},
                            {"32767.4", 32767},
                            {"32767.5", std::nullopt},
                            {"-32768.5", -32768},
                            {"-32769", std::nullopt},
                            {"", std::nullopt}};
    for (const IntCase& c : ints) EXPECT_EQ(readSettingInt16(c.text), c.value) << c.text;
}

TEST(UserSettings, TheStoreDoesNotFollowTheProcessLocale) {
    // Locale names differ between systems, in the spelling of UTF-8 and in what is installed, so
    // several are tried. Each of these languages writes decimals with a comma.
    const char* comma[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8"};
    const char* found = nullptr;
    for (const char* name : comma)
        if (std::setlocale(LC_ALL, name)) {
            // setlocale returns a name only when it has also switched the process over, so the
            // comma locale is already in force when the loop stops.
            found = name;
            break;
        }
    if (!found) {
        // CI installs one (scripts/setup.sh): there, a missing one is a fault.
        if (qEnvironmentVariable("CI") == QLatin1String("true")) FAIL() << "no locale with a decimal comma installed";
        GTEST_SKIP() << "no locale with a decimal comma installed";
    }
    test::TestApp app;
    // The value needs a fraction: a conversion that followed the locale would write "0,0625", or
    // stop reading at the point. It must also be one of the menu's tolerances, or the start would
    // refuse it.
    app.s.settings.dimTolerance = 0.0625f;
    saveSettings(app.s);
    auto next = restart(app.store.values);
    // Saving and restarting are done by now. The locale belongs to the whole process, so it is put
    // back before later tests can meet it.
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(stored(app, "ntolxa"), "0.0625");
    EXPECT_EQ(next->s.settings.dimTolerance, 0.0625f);
}

// The boxes start out mixed, angle with a point and textrot with a comma. Switching to the comma
// changes the first and leaves the second; switching back changes both.
TEST(UserSettings, TheDecimalSeparatorFollowsTheCommaSetting) {
    test::TestApp app;
    AppState& s = app.s;
    s.ui.angle = "045.500";
    s.ui.textrot = "1,5";
    s.settings.commaMetric = 1;
    applyDecimalSeparator(s);
    EXPECT_EQ(s.ui.angle, "045,500");
    EXPECT_EQ(s.ui.textrot, "1,5");
    // The test never wrote to these boxes: their start-up texts are converted along with the
    // others.
    EXPECT_EQ(s.ui.assrot, "000,000");
    EXPECT_EQ(s.ui.hatrot, "000,000");
    EXPECT_EQ(s.ui.snapper, "025,000");
    s.settings.commaMetric = 0;
    applyDecimalSeparator(s);
    EXPECT_EQ(s.ui.angle, "045.500");
    EXPECT_EQ(s.ui.textrot, "1.5");
    EXPECT_EQ(s.ui.snapper, "025.000");
    // Nothing but the boxes' texts changes.
    EXPECT_EQ(s.settings.snapFraction, 0.25f);
}

// The desktop's own store: a file under the user's configuration folder,
// here in Qt's test location so no real settings are touched.
TEST(UserSettings, TheDesktopStoreKeepsTheSettingsAcrossARestart) {
    const std::string file = userSettingsFile(AppTitle);
    // Ends the test before the removal below unless the path lies in Qt's test location, so that a
    // user's real settings file cannot be deleted.
    ASSERT_NE(file.find(".qttest"), std::string::npos) << file;
    // A file left by an interrupted run would make the first start load it instead of the
    // defaults. Removing a file that does not exist is no error.
    std::filesystem::remove(file);
    {
        SettingsFile store(file);
        // The app is built without starting, so that its store can be replaced before formLoad
        // reads it. The store is declared first and so outlives the app that points to it.
        test::TestApp first(false);
        first.s.platform.store = &store;
        formLoad(first.s);
        EXPECT_EQ(first.s.settings.unitsCode, "us"); // a first run
        // The units go through the menu command, while the tolerance and folders are written
        // straight into the state. The save has to pick up both.
        test::run(first.s, "num4a");
        first.s.settings.dimTolerance = 0.03125f;
        first.s.folders.drawingFolder = "/tmp/plans";
        first.s.folders.textFileFolder = "";
        first.s.routines.saveSettings(first.s);
        EXPECT_TRUE(first.dialogs.messages.empty());
    }
    {
        SettingsFile fresh(file); // nothing kept in memory between the runs
        test::TestApp second(false);
        second.s.platform.store = &fresh;
        formLoad(second.s);
        EXPECT_EQ(second.s.settings.unitsCode, "cm");
        EXPECT_TRUE(second.s.ui.checked("num4a"));
        // Loading must take off the default tick as well as set the new one, or two units would
        // look chosen.
        EXPECT_FALSE(second.s.ui.checked("num1"));
        EXPECT_EQ(second.s.settings.dimTolerance, 0.03125f);
        EXPECT_TRUE(second.s.ui.checked("dtol5"));
        EXPECT_FALSE(second.s.ui.checked("dtol3"));
        EXPECT_EQ(second.s.folders.drawingFolder, "/tmp/plans");
        EXPECT_EQ(second.s.folders.textFileFolder, "");
        EXPECT_TRUE(second.dialogs.messages.empty());
    }
    std::filesystem::remove(file);
}

TEST(UserSettings, TheSettingsFileKeepsEveryTextExactly) {
    // These are the texts a plain INI reader would trim, split, cut short or take for a section or
    // comment. The one with a NUL is built with its length of 5, since it would otherwise end
    // after "nul".
    const std::vector<std::string> values = {
        "",    " leading", "trailing ",  "\"quoted\"", "C:\\plans\\old",         "a;b",         "a,b",  "a=b",
        "[x]", "#1",       "two\nlines", "tab\there",  std::string("nul\0!", 5), "caf\xC3\xA9", "\x7F", "\xFF\xC3"};
    std::map<std::pair<std::string, std::string>, std::string> written;
    // Even positions go under 1strun and odd ones under datest, so both sections take part, and
    // the numbered keys keep the values apart.
    for (size_t i = 0; i < values.size(); ++i)
        written[{i % 2 ? "datest" : "1strun", test::numbered("k", static_cast<int>(i))}] = values[i];
    EXPECT_EQ(readSettingsText(settingsText(written)), written);
    // Bytes that are no UTF-8 are written escaped: the file stays text.
    EXPECT_NE(settingsText(written).find("=\"\\xff\\xc3\"\n"), std::string::npos) << settingsText(written);

    // What an earlier run may have left: quoted and escaped values, spaces
    // about the equals sign, comments and CR LF.
    const auto read = readSettingsText("; comment\r\n[datest]\r\nwkpxa = \"C:\\\\Pelmora, plans\"\r\nntolxa=0.125\r\n");
    // Inside quotes a doubled backslash stands for one and the comma is part of the text. The CR
    // of each line end must not become part of a value, as the bare 0.125 below shows.
    EXPECT_EQ(read.at({"datest", "wkpxa"}), "C:\\Pelmora, plans");
    EXPECT_EQ(read.at({"datest", "ntolxa"}), "0.125");
}

TEST(UserSettings, ASettingsFileThatIsNoRegularFileIsLeftAloneAndSaidOnce) {
    const std::filesystem::path dir = test::testFolder();
    const std::string fifo = (dir / "settings.ini").string();
    // A named pipe exists at the path, so the store cannot take it for a missing file and treat
    // the start as a first run.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    SettingsFile store(fifo); // would wait for a writer for ever if it opened the pipe to read
    test::TestApp app(false);
    app.s.platform.store = &store;
    formLoad(app.s);
    ASSERT_EQ(app.dialogs.messages.size(), 1u);
    EXPECT_EQ(app.dialogs.messages[0].text,
              "The settings could not be read: " + fifo +
                  " is not a regular file. Pelmora starts with its start-up settings and leaves that file as it is.");
    EXPECT_EQ(app.s.settings.textSize, 48);
    EXPECT_EQ(app.s.settings.unitsCode, "us");

    // Changes a setting and saves, so that there is something to write. The save must neither
    // bring a second message nor put a regular file in place of the pipe.
    test::run(app.s, "num4b");
    app.s.routines.saveSettings(app.s);
    EXPECT_EQ(app.dialogs.messages.size(), 1u) << "said once";
    EXPECT_TRUE(std::filesystem::is_fifo(fifo)) << "left alone";
}

TEST(UserSettings, ASettingsSaveThatFailsSaysSoOnceWithTheReason) {
    const std::filesystem::path dir = test::testFolder();
    const std::string file = (dir / "settings.ini").string();
    // The content is written by hand so that it can be compared byte for byte after the failed
    // save.
    test::writeBytes(file, "[datest]\nprtwt=normal\nnstylexa=us\n");
    SettingsFile store(file);
    test::TestApp app(false);
    app.s.platform.store = &store;
    formLoad(app.s);
    test::run(app.s, "num4b");
    {
        // A disk with no room at all, in force only inside this block. The later save meets the
        // real file system again.
        test::FillingDisk full(0);
        const test::CallsInForce inForce(full);
        app.s.routines.saveSettings(app.s);
    }
    ASSERT_EQ(app.dialogs.messages.size(), 1u);
    EXPECT_EQ(app.dialogs.messages[0].text,
              "The settings could not be saved (No space left on device). The settings file was left as it was.");
    EXPECT_EQ(test::readBytes(file), "[datest]\nprtwt=normal\nnstylexa=us\n");
    // No half-written file may stay beside the settings after the failure.
    EXPECT_EQ(test::folderEntries(dir), std::vector<std::string>{"settings.ini"});

    // The program goes on, and a later save with room keeps the changes.
    app.s.routines.saveSettings(app.s);
    // The one message is still that of the failed save: a save that succeeds says nothing.
    EXPECT_EQ(app.dialogs.messages.size(), 1u);
    // Read through a new SettingsFile, so the value must come from the disk and not from what the
    // first store still remembers.
    EXPECT_EQ(SettingsFile(file).get(AppTitle, "datest", "nstylexa"), "mm");
}

// The program started on the settings file at `file`.
struct StartedOn {
    // Declared before the app, because members are destroyed in reverse order and the app keeps a
    // pointer to this store.
    SettingsFile store;
    // Built with false, so that the start waits until the constructor has put the store in place.
    test::TestApp app{false};
    explicit StartedOn(const std::string& file) : store(file) {
        // The platform now holds the address of this object's own member, so a StartedOn must stay
        // where it was built and not be copied.
        app.s.platform.store = &store;
        formLoad(app.s);
    }
};

// Settings files as editors and other systems leave them, and as the earlier
// store (Qt's INI settings) wrote them: each opens with every setting.
TEST(UserSettings, ASettingsFileReadsAsTheCommonReadersReadIt) {
    const std::filesystem::path dir = test::testFolder();
    const std::string file = (dir / "settings.ini").string();
    // "medium" and "mm" both differ from the defaults "normal" and "us", so a file that was
    // silently not read cannot pass.
    const std::string noFolder = "prtwt=medium\nnstylexa=mm\n";
    const std::string lines = noFolder + "wkpxa=/plans\n";
    // Writes the common lines again with another line end. Given "\r", it makes a file without a
    // single LF, which a reader that splits only at LF would see as one line.
    auto ended = [&lines](const char* end) {
        std::string out;
        for (const char c : lines) out += c == '\n' ? std::string(end) : std::string(1, c);
        return out;
    };
    // The blank before a semicolon decides: "/plans ;old" reads as "/plans", while "/plans;old" is
    // kept whole. Inside quotes a semicolon belongs to the value either way, and a comment may
    // still follow the closing quote.
    struct Case {
        const char* what;
        std::string bytes;
        std::string folder; // what "wkpxa" reads as
    } cases[] = {
        {"a byte-order mark", "\xEF\xBB\xBF[datest]\n" + lines, "/plans"},
        {"CR line ends", "[datest]\r" + ended("\r"), "/plans"},
        {"CR LF line ends", "[datest]\r\n" + ended("\r\n"), "/plans"},
        {"a mark and CR line ends", "\xEF\xBB\xBF[datest]\r" + ended("\r"), "/plans"},
        {"blanks around the section name", "  [ datest ]\t\n" + lines, "/plans"},
        {"a comment after the section", "[datest] ; written by hand\n" + lines, "/plans"},
        {"an inline comment", "[datest]\nprtwt=medium ; the weight\nnstylexa = mm\t; metric\nwkpxa=/plans ;old\n",
         "/plans"},
        {"a semicolon with no blank before it", "[datest]\n" + noFolder + "wkpxa=/plans;old\n", "/plans;old"},
        {"a quoted value keeps its semicolon", "[datest]\n" + noFolder + "wkpxa=\"/plans ; old\" ; comment\n",
         "/plans ; old"},
        {"a quoted value with quotes inside", "[datest]\n" + noFolder + "wkpxa=\"/a \\\"b\\\" ; c\"\n", "/a \"b\" ; c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::writeBytes(file, c.bytes);
        StartedOn started(file);
        test::TestApp& app = started.app;
        // These forms are all accepted, so the user is told nothing about them.
        EXPECT_TRUE(app.dialogs.messages.empty());
        EXPECT_TRUE(app.s.ui.checked("prtwt3"));
        EXPECT_EQ(app.s.settings.unitsCode, "mm");
        EXPECT_EQ(app.s.folders.drawingFolder, c.folder);
        // The exit writes the keys where they were read, and nothing beside them.
        app.s.routines.saveSettings(app.s);
        const std::string text = test::readBytes(file);
        // A section with an empty name would mean that the header was not recognised, for example
        // because of the mark in front of it, and that its keys were kept under no section.
        EXPECT_EQ(text.find("[]"), std::string::npos) << text;
        const auto written = readSettingsText(text);
        for (const auto& [at, value] : written) EXPECT_EQ(at.first, "datest") << at.second;
        // Lookup with at throws when the key is absent, so a key written under the wrong section
        // fails the test as well.
        EXPECT_EQ(written.at({"datest", "wkpxa"}), c.folder);
    }
}

TEST(UserSettings, AFileTheEarlierStoreWroteOpensWithEveryValue) {
    const std::filesystem::path dir = test::testFolder();
    const std::string file = (dir / "settings.ini").string();
    // Between them the values hold blanks at both ends, backslashes, semicolons with and without
    // blanks, quotes, a comma, a tab, a character beyond ASCII and an empty text, so the earlier
    // store has to quote or escape some of them.
    const std::map<std::string, std::string> values = {{"prtwt", "large"},
                                                       {"tnamxa", "Times New Roman"},
                                                       {"nstylexa", "cm"},
                                                       {"wkpxa", " /my plans "},
                                                       {"wkpmapxa", "C:\\plans\\old"},
                                                       {"wkpmhpxa", "a;b"},
                                                       {"wkpmmpxa", "a ; b"},
                                                       {"wkdxfpxa", "\"quoted\""},
                                                       {"wktxtpxa", "caf\xC3\xA9, tab\there"},
                                                       {"wkdxa", ""},
                                                       {"wkdxfasp", "0.8"}};
    {
        // The object lives in a block of its own because QSettings writes its pending changes at
        // the latest when it is destroyed, and the file must be complete before SettingsFile opens
        // it.
        QSettings earlier(QString::fromStdString(file), QSettings::IniFormat);
        for (const auto& [key, value] : values)
            earlier.setValue(QString::fromStdString("datest/" + key), QString::fromStdString(value));
        earlier.setValue(QStringLiteral("1strun/1strun2"), QStringLiteral("okrundun"));
    }
    SettingsFile store(file);
    EXPECT_EQ(store.problem(), "");
    for (const auto& [key, value] : values) EXPECT_EQ(store.get(AppTitle, "datest", key), value) << key;
    EXPECT_EQ(store.get(AppTitle, "1strun", "1strun2"), "okrundun");
}

// What no key of the program can be read from is left as it is, and said
// once; a blank file is a first run.
TEST(UserSettings, AFileWithNoKnownKeyIsSaidOnceAndLeftAsItWas) {
    const std::filesystem::path dir = test::testFolder();
    const std::string file = (dir / "settings.ini").string();
    // The mark FF FE followed by a zero byte after each character makes little-endian UTF-16. The
    // keys are ones the program knows, but read byte by byte none of them matches.
    std::string utf16 = "\xFF\xFE";
    for (const char c : std::string("[datest]\r\nprtwt=medium\r\nnstylexa=mm\r\n")) utf16 += std::string{c, '\0'};
    struct Case {
        const char* what;
        std::string bytes;
        // True when the start must give a message, and then the file must also stay as it was.
        // False marks a blank file, which counts as a first run and may be written.
        bool said;
    } cases[] = {
        {"a file in UTF-16", utf16, true},
        {"another program's settings", "[window]\nwidth=800\n", true},
        {"the keys outside their section", "prtwt=medium\nnstylexa=mm\n", true},
        {"comments only", "; settings\n# more\n", true},
        {"an empty file", "", false},
        {"blank lines and a mark", "\xEF\xBB\xBF\r\n  \n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::writeBytes(file, c.bytes);
        StartedOn started(file);
        test::TestApp& app = started.app;
        EXPECT_EQ(app.s.settings.unitsCode, "us");
        // The change gives the save something to write in both kinds of case, so an untouched file
        // shows that the save was held back.
        test::run(app.s, "num4b");
        app.s.routines.saveSettings(app.s);
        if (c.said) {
            ASSERT_EQ(app.dialogs.messages.size(), 1u) << "said once, at the start";
            EXPECT_EQ(app.dialogs.messages[0].text,
                      "The settings could not be read: " + file +
                          " holds no setting Pelmora knows. Pelmora starts with its start-up settings and leaves "
                          "that file as it is.");
            EXPECT_EQ(test::readBytes(file), c.bytes);
            // The refusal lasts as long as the store. Asked directly, it still fails and gives the
            // same reason, although the save above showed no second message.
            std::string why;
            EXPECT_FALSE(started.store.flush(why)) << "the change is dropped, and the store says so";
            EXPECT_EQ(why, file + " holds no setting Pelmora knows");
        } else {
            EXPECT_TRUE(app.dialogs.messages.empty());
            // A blank file is no obstacle: the changed units have reached the disk.
            EXPECT_EQ(SettingsFile(file).get(AppTitle, "datest", "nstylexa"), "mm");
        }
    }
}

// Stands in for a folder no one may write into: every open to write is refused.
class RefusedWrites : public FileCalls {
public:
    // Reading still goes to the real call, so a settings file that already exists can be loaded.
    // errno is set because the reason shown to the user comes from it: EACCES reads as "Permission
    // denied".
    int open(const char* path, int flags, unsigned mode) override {
        if ((flags & (O_WRONLY | O_RDWR)) != 0) {
            errno = EACCES;
            return -1;
        }
        return FileCalls::open(path, flags, mode);
    }
};

TEST(UserSettings, AFailedSaveSaysTheFileWasLeftOnlyWhenThereIsOne) {
    const std::filesystem::path dir = test::testFolder();
    const std::string file = (dir / "settings.ini").string();
    struct Case {
        const char* what;
        const char* earlier; // nullptr: no file yet
        std::string message;
    } cases[] = {
        {"over an earlier file", "[datest]\nprtwt=normal\n",
         "The settings could not be saved (Permission denied). The settings file was left as it was."},
        {"with no file yet", nullptr, "The settings could not be saved (Permission denied)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both cases share one folder, so the file of the case before has to go. Removing a file
        // that is not there is no error.
        std::filesystem::remove(file);
        if (c.earlier) test::writeBytes(file, c.earlier);
        StartedOn started(file);
        test::TestApp& app = started.app;
        test::run(app.s, "num4b");
        {
            // Only the save meets the refusal, since the start has already read the file. The
            // calls object is declared before the guard that refers to it, so the guard ends
            // first.
            RefusedWrites refused;
            const test::CallsInForce inForce(refused);
            app.s.routines.saveSettings(app.s);
        }
        ASSERT_EQ(app.dialogs.messages.size(), 1u);
        EXPECT_EQ(app.dialogs.messages[0].text, c.message);
        // With no earlier file the folder must stay empty: a failed save may leave neither a
        // settings file nor a partial one.
        EXPECT_EQ(test::folderEntries(dir),
                  c.earlier ? std::vector<std::string>{"settings.ini"} : std::vector<std::string>{});
    }
}

// The same with the file system's own permissions, which only an ordinary
// user meets.
TEST(UserSettings, ASaveIntoAReadOnlyFolderWithNoSettingsFileYet) {
    const std::filesystem::path dir = test::testFolder();
    // There is no file to read, so this is a first run without a message, and the only message
    // counted later is that of the save.
    StartedOn started((dir / "settings.ini").string());
    test::TestApp& app = started.app;
    test::run(app.s, "num4b");
    // The owner may still list and enter the folder but may not create a file in it.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // A superuser passes this check whatever the mode bits say, and the save would then succeed.
    // The permissions are restored before skipping, so that the folder can be cleaned up.
    if (::access(dir.c_str(), W_OK) == 0) {
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
        GTEST_SKIP() << "this user may write into any folder (the refused writes above stand in)";
    }
    app.s.routines.saveSettings(app.s);
    // Restored before the assertions, because a failing ASSERT leaves the function at once and
    // would leave a read-only folder behind.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
    ASSERT_EQ(app.dialogs.messages.size(), 1u);
    EXPECT_EQ(app.dialogs.messages[0].text, "The settings could not be saved (Permission denied).");
    EXPECT_TRUE(test::folderEntries(dir).empty());
}

// A settings file edited by hand: its comments and lines without "=" are
// said once at the start, every setting in it is read, and the exit writes
// the file without them.
TEST(UserSettings, LinesThatHoldNoSettingAreSaidOnceAndTheSettingsAroundThemKept) {
    const std::filesystem::path dir = test::testFolder();
    const std::string file = (dir / "settings.ini").string();
    // Three lines hold no setting: the two comments, one of them ahead of the section, and "size
    // seven", which has no "=".
    test::writeBytes(file, "; my settings\n[datest]\n# where the plans are\nwkpxa=/srv/plans\nsize seven\ntsizexa=7\n");
    {
        StartedOn started(file);
        test::TestApp& app = started.app;
        ASSERT_EQ(app.dialogs.messages.size(), 1u);
        EXPECT_EQ(app.dialogs.messages[0].text,
                  "The settings file " + file +
                      " has 3 lines that hold no setting (a comment, or no \"=\"). Every setting in it is read; "
                      "those lines are not kept when Pelmora saves its settings.");
        EXPECT_EQ(app.s.folders.drawingFolder, "/srv/plans");
        EXPECT_EQ(app.s.settings.textSize, 7);
        // No setting was changed since the start, yet the save must rewrite the file without the
        // three lines, or the next start would report them again.
        app.s.routines.saveSettings(app.s);
        EXPECT_EQ(app.dialogs.messages.size(), 1u);
    }
    const std::string text = test::readBytes(file);
    EXPECT_EQ(text.find("plans are"), std::string::npos) << text;
    EXPECT_EQ(text.find("size seven"), std::string::npos) << text;
    StartedOn again(file);
    EXPECT_TRUE(again.app.dialogs.messages.empty()) << "said once";
    EXPECT_EQ(again.app.s.folders.drawingFolder, "/srv/plans");
    EXPECT_EQ(again.app.s.settings.textSize, 7);
    // The hand-written file had no print weight. The default stands after a save and a second
    // start as well.
    EXPECT_TRUE(again.app.s.ui.checked("prtwt2"));
}

// A value the program cannot use is one the setting's own dialog or menu
// would refuse: the start names the key, shows the value safely (cut short,
// a NUL made visible) and the value used instead, and the settings around
// it load all the same. A value the dialog takes is said nowhere.
TEST(UserSettings, AValueTheProgramCannotUseIsNamedAtTheStartWithTheValueUsedInstead) {
    const std::string file = (test::testFolder() / "settings.ini").string();
    // Repeats a character of three bytes so that the 40-byte limit falls inside one. The six bytes
    // of "Café " and eleven signs make 39; a twelfth would end at 42, so the notice shows eleven.
    const auto euros = [](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += "\xE2\x82\xAC";
        return s;
    };
    const std::string longNumber(100000, '1');
    const std::string longFont(65536, 'F');
    // This is 70002 characters long and lies just below 1, so at two decimals it becomes the 1.00
    // named in its refusal.
    const std::string manyNines = "0." + std::string(70000, '9');
    // Most keys have both a refused and an accepted value or stand at an edge. For the arrow size
    // 1e-45 is refused and 2e-38 taken: they lie on either side of the smallest normal float,
    // about 1.18e-38.
    struct Case {
        const char* key;
        std::string value;   // as the file holds it
        std::string refusal; // as the start shows it; empty when the value is used
    } cases[] = {
        {"tsizexa", "-5", "tsizexa=-5 (48)"},
        {"tsizexa", "1e308", "tsizexa=1e308 (48)"},
        {"tsizexa", "NaN", "tsizexa=NaN (48)"},
        {"tsizexa", "inf", "tsizexa=inf (48)"},
        {"tsizexa", "", "tsizexa= (48)"},
        {"tsizexa", longNumber, "tsizexa=" + longNumber.substr(0, 40) + "... (100000 characters) (48)"},
        {"tsizexa",
         std::string("4\0"
                     "8",
                     3),
         "tsizexa=\"4\\x008\" (48)"},
        {"asizexa", "1e-45", "asizexa=1e-45 (48)"},
        {"asizexa", "2e-38", ""},
        {"tsizexa", "7", ""},
        {"prtwt", "bold", "prtwt=bold (normal)"},
        {"prtwt", "large", ""},
        {"dstylexa", "7", "dstylexa=7 (1)"},
        {"tjustxa", "-1", "tjustxa=-1 (0)"},
        {"ncomxa", "2", "ncomxa=2 (0)"},
        {"acomxa", "one", "acomxa=one (0)"},
        {"ntolxa", "0.2", "ntolxa=0.2 (0.125)"},
        {"ntolxa", "0.0625", ""},
        {"nstylexa", "xx", "nstylexa=xx (us)"},
        {"wkdxfasp", "9", "wkdxfasp=9 (1.0)"},
        {"wkdxfasp", "", ""},
        {"wkdxfasp", "0.8", ""},
        // Too long to go into an exported text as it stands: the dialog's
        // two decimals instead.
        {"wkdxfasp", manyNines, "wkdxfasp=" + manyNines.substr(0, 40) + "... (70002 characters) (1.00)"},
        {"wkdxfasp", "0.75000000000000000", "wkdxfasp=0.75000000000000000 (0.75)"},
        // Shown whole up to 40 bytes, then cut before the character that
        // would not fit, and counted in characters.
        {"nstylexa", std::string(40, 'm'), "nstylexa=" + std::string(40, 'm') + " (us)"},
        {"nstylexa", std::string(39, 'm') + "\xC3\xA9mm",
         "nstylexa=" + std::string(39, 'm') + "... (42 characters) (us)"},
        // Characters of two and three bytes before the cut: as many as fit
        // in 40 bytes are shown whole, and all 22 are counted.
        {"nstylexa", "Caf\xC3\xA9 " + euros(12) + " Sans",
         "nstylexa=Caf\xC3\xA9 " + euros(11) + "... (22 characters) (us)"},
        // A byte that is no part of a UTF-8 character is shown escaped.
        {"nstylexa", "m\xFFm", "nstylexa=\"m\\xffm\" (us)"},
        {"tnamxa", longFont, "tnamxa=" + longFont.substr(0, 40) + "... (65536 characters) ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = \"" + c.value.substr(0, 24) + "\"");
        // The value goes in without quotes, as someone editing by hand would write it. The folder
        // line before it must load whatever happens to the key under test.
        test::writeBytes(file, "[datest]\nwkpxa=/plans\n" + std::string(c.key) + "=" + c.value + "\n");
        StartedOn started(file);
        test::TestApp& app = started.app;
        EXPECT_EQ(app.s.folders.drawingFolder, "/plans");
        if (c.refusal.empty()) {
            EXPECT_TRUE(app.dialogs.messages.empty()) << app.dialogs.messages.front().text;
            continue;
        }
        ASSERT_EQ(app.dialogs.messages.size(), 1u);
        const std::string said = app.dialogs.messages[0].text;
        const std::string opening = "The settings file " + file +
                                    " holds a value Pelmora cannot use, and Pelmora starts with the value in "
                                    "brackets instead, which it saves at the end: ";
        // Only the beginning is compared. The refusal of the long font ends at the opening
        // bracket, because the table does not fix which font is used instead.
        EXPECT_EQ(said.substr(0, opening.size() + c.refusal.size()), opening + c.refusal);
        // The message stays short even for a value of 100000 characters, so it still fits a
        // dialog.
        EXPECT_LT(said.size(), 400u);
    }
}

// A file edited by hand with a comment, a key written twice and a value the
// program cannot use: one notice says all three, the later of the two values
// stands, and the exit writes a file the next start has nothing to say about.
TEST(UserSettings, OneNoticeSaysTheLinesTheKeysWrittenTwiceAndTheValuesNotUsed) {
    const std::string file = (test::testFolder() / "settings.ini").string();
    // The nstylexa under [other] is an unknown key and not a third value of the one in [datest]:
    // the units come out as cm, not x. With the comment it makes up the two lines that hold no
    // setting.
    test::writeBytes(file, "[datest]\n; by hand\ntsizexa=12\nnstylexa=mm\ntsizexa=7\nprtwt=bold\nnstylexa=cm\n"
                           "[other]\nnstylexa=x\n");
    {
        StartedOn started(file);
        test::TestApp& app = started.app;
        ASSERT_EQ(app.dialogs.messages.size(), 1u);
        EXPECT_EQ(app.dialogs.messages[0].text,
                  "The settings file " + file +
                      " has 2 lines that hold no setting (a comment, no \"=\", or a key Pelmora does not know: "
                      "nstylexa (in [other])). Every setting in it is read; those lines are not kept when Pelmora "
                      "saves its settings. It writes tsizexa and nstylexa more "
                      "than once: the later value stands in each, and only it is kept when Pelmora saves its "
                      "settings. It also holds a value Pelmora cannot use, and Pelmora starts with the value in "
                      "brackets instead, which it saves at the end: prtwt=bold (normal).");
        EXPECT_EQ(app.s.settings.textSize, 7);
        EXPECT_EQ(app.s.settings.unitsCode, "cm");
        EXPECT_TRUE(app.s.ui.checked("prtwt2"));
        // The save writes each known key once and puts "normal" in place of "bold", which is why
        // the second start has nothing left to report.
        app.s.routines.saveSettings(app.s);
    }
    StartedOn again(file);
    EXPECT_TRUE(again.app.dialogs.messages.empty()) << again.app.dialogs.messages.front().text;
    EXPECT_EQ(again.app.s.settings.textSize, 7);
    EXPECT_EQ(again.app.s.settings.unitsCode, "cm");
}

// The keys a notice names: those the program does not know (a misspelt
// one among them) with the lines that hold no setting, and those written
// more than once, each once; a file of thousands of either by its first ten.
// Neither is kept by the next save.
TEST(UserSettings, TheNoticeNamesEachUnknownAndEachRepeatedKeyOnce) {
    const std::string file = (test::testFolder() / "settings.ini").string();
    std::string unknownKeys, knownKeysTwice;
    // Makes the keys k0 to k2999. The notice names the first ten and counts the other 2990.
    for (int i = 0; i < 3000; ++i) ((unknownKeys += test::numbered("k", i)) += "=1\n");
    // The twelve keys are written through once and then again, so the two lines of a key are not
    // neighbours. The value 7 serves as a folder or drive text and also as the text size checked
    // in the loop.
    for (int round = 0; round < 2; ++round)
        for (const char* key : {"wkdxa", "wkpmadxa", "wkpmhdxa", "wkpmmdxa", "wkdxfdxa", "wkpxa", "wkpmapxa",
                                "wkpmhpxa", "wkpmmpxa", "wkdxfpxa", "wktxtpxa", "tsizexa"})
            ((knownKeysTwice += key) += "=7\n");
    const std::string noSetting = " no setting (";
    const std::string notKept = "). Every setting in it is read; those lines are not kept when Pelmora saves its "
                                "settings.";
    const std::string standsInEach =
        " more than once: the later value stands in each, and only it is kept when Pelmora saves its settings.";
    // A repeated unknown key is named once, but each of its lines counts: two PRTWT lines and a
    // comment make 3. The case with eleven keys cuts off the first wkdxa line, so that key is left
    // with only its second one and is no longer repeated.
    struct Case {
        const char* what;
        std::string bytes;
        std::string notice; // after "The settings file <file>"
    } cases[] = {
        {"a key in capitals", "[datest]\nPRTWT=large\ntsizexa=7\n",
         " has 1 line that holds" + noSetting + "a key Pelmora does not know: PRTWT" + notKept},
        {"a comment, and a key written twice", "[datest]\n; mine\nPRTWT=large\nPRTWT=medium\ntsizexa=7\n",
         " has 3 lines that hold" + noSetting + "a comment, no \"=\", or a key Pelmora does not know: PRTWT" + notKept},
        {"keys of other sections, and one before any",
         "editor=vi\n[datest]\ntsizexa=7\n[other]\nx=1\n[1strun]\n1strun2=okrundun\nshown=0\n",
         " has 3 lines that hold" + noSetting +
             "a key Pelmora does not know: editor (before any section), x (in [other]) and shown (in [1strun])" +
             notKept},
        {"thousands of unknown keys", "[datest]\ntsizexa=7\n" + unknownKeys,
         " has 3000 lines that hold" + noSetting +
             "a key Pelmora does not know: k0, k1, k2, k3, k4, k5, k6, k7, k8, k9 and 2990 other keys" + notKept},
        {"a key written three times", "[datest]\ntsizexa=5\ntsizexa=6\ntsizexa=7\n",
         " writes tsizexa more than once: the later value stands, and only it is kept when Pelmora saves its "
         "settings."},
        {"twelve keys written twice", "[datest]\n" + knownKeysTwice,
         " writes wkdxa, wkpmadxa, wkpmhdxa, wkpmmdxa, wkdxfdxa, wkpxa, wkpmapxa, wkpmhpxa, wkpmmpxa, wkdxfpxa and 2 "
         "other keys" +
             standsInEach},
        {"eleven keys written twice", "[datest]\n" + knownKeysTwice.substr(knownKeysTwice.find("wkpmadxa")),
         " writes wkpmadxa, wkpmhdxa, wkpmmdxa, wkdxfdxa, wkpxa, wkpmapxa, wkpmhpxa, wkpmmpxa, wkdxfpxa, wktxtpxa "
         "and 1 other key" +
             standsInEach},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::writeBytes(file, c.bytes);
        {
            StartedOn started(file);
            test::TestApp& app = started.app;
            ASSERT_EQ(app.dialogs.messages.size(), 1u);
            EXPECT_EQ(app.dialogs.messages[0].text, "The settings file " + file + c.notice);
            EXPECT_EQ(app.s.settings.textSize, 7);
            // Keys are matched by case: PRTWT=large sets nothing, and the weight stays at its
            // default.
            EXPECT_TRUE(app.s.ui.checked("prtwt2"));
            app.s.routines.saveSettings(app.s);
        }
        const auto written = readSettingsText(test::readBytes(file));
        // The program's own test for known keys is applied to each key in the saved file, so an
        // unknown one that slipped through is named in the failure.
        for (const auto& [at, value] : written) EXPECT_TRUE(isUserSettingKey(at.first, at.second)) << at.second;
        StartedOn again(file);
        EXPECT_TRUE(again.app.dialogs.messages.empty()) << again.app.dialogs.messages.front().text;
        EXPECT_EQ(again.app.s.settings.textSize, 7);
    }
}
