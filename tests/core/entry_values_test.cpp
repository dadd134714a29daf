// Typed values: counts, sides, names, angles, scale factors, the fillet
// radius and concentric offset, and the Copy repeat. The routines of the edits
// are stood in for by recorders. Every row of the table of typed values is one
// row of the table test at the end; the tests before it take the behaviours
// that need more than a row: unreadable text, values beyond the bound, a full
// drawing.
#include "core/entry_values.h"
#include "core/function_memory.h"
#include "core/undo.h"
#include "entry_typing.h"
#include "model/object_table.h"
#include "model/state.h"
#include "support/undo_step.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

using namespace pel;
using namespace pel::test;

namespace {

// What a stand-in routine saw when it was called, and the values it was given.
struct Seen {
    int16_t step;
    double angle = 0;
    int32_t count = 0;
    float factorX = 0, factorY = 0;
    double length = 0;
};
std::vector<Seen> g_seen;

void record(AppState& s) { g_seen.push_back({s.cmd.step}); }
void recordTurn(AppState& s, double degrees, int32_t copies) {
    g_seen.push_back({.step = s.cmd.step, .angle = degrees, .count = copies});
}
void recordScale(AppState& s, float factorX, float factorY) {
    g_seen.push_back({.step = s.cmd.step, .factorX = factorX, .factorY = factorY});
}
void recordOffset(AppState& s, double distance) { g_seen.push_back({.step = s.cmd.step, .length = distance}); }

struct ValueApp : EntryApp {
    ValueApp() {
        g_seen.clear();
        s.routines.rotateRadialCopy = recordTurn;
        s.routines.scaleObjects = recordScale;
        s.routines.concentricCopy = recordOffset;
    }
    void start(const char* function, int16_t step) { startAt(s, function, step); }
    // Keys typed into the box and Enter, as the user types them there.
    void enter(const char* text) { enterInBox(s, text); }
};

// The names in use: the multiple-line style "Wall" (twice), the hatch
// "Brick" and the associate "Desk" of a drawn line.
void prepareLibraries(ValueApp& app) {
    AppState& s = app.s;
    s.multiLines.rows[0].styleName = "Wall";
    s.multiLines.rows[1].styleName = "Wall";
    s.multiLines.multiLineElementCount = 2;
    s.hatch.rows[0].hatchName = "Brick";
    s.hatch.hatchElementCount = 1;
    app.addObject();
    s.objects[1].associateName = "Desk";
}

} // namespace

TEST(EntryValues, NewLibraryNamesMustNotRepeatAnExactName) {
    struct Case {
        const char* function;
        const char* typed;
        bool exists;
    };
    const Case cases[] = {
        {"Create Multiple Lines", "Wall", true},  {"Create Multiple Lines", "wall", false},
        {"Create Multiple Lines", "Stud", false}, {"Create Hatch", "Brick", true},
        {"Create Hatch", "Tile", false},          {"Create Hatch", "Wall", false},
        {"Create Associate", "Desk", true},       {"Create Associate", "Chair", false},
        {"Create Associate", "??????", true},     {"Create Associate", "Name already exists", false},
    };
    for (const Case& c : cases) {
        ValueApp app;
        AppState& s = app.s;
        prepareLibraries(app);
        app.start(c.function, 0);
        const std::string& name = std::string(c.function) == "Create Multiple Lines" ? s.multiLines.currentMultiLineName
                                  : std::string(c.function) == "Create Hatch"        ? s.hatch.currentHatchName
                                                                                     : s.currentAssociateName;
        const std::string before = name;
        app.enter(c.typed);
        if (c.exists) {
            EXPECT_EQ(s.ui.entry, "Name already exists!") << c.typed;
            EXPECT_EQ(s.ui.entryCaretCharacters, 20) << c.typed;
            EXPECT_EQ(s.ui.focus, Focus::Entry) << c.typed;
            EXPECT_EQ(s.cmd.step, 0) << c.typed;
            EXPECT_EQ(name, before) << c.typed;
            // Enter again on the message names nothing.
            entryKey(s, Key::Enter);
            EXPECT_EQ(s.cmd.step, 0) << c.typed;
            EXPECT_EQ(name, before) << c.typed;
        } else {
            EXPECT_EQ(name, c.typed);
            EXPECT_EQ(s.ui.entry, "");
            EXPECT_EQ(s.cmd.step, 1);
            EXPECT_EQ(s.ui.focus, Focus::Pic1);
        }
    }
}

TEST(EntryValues, AnEmptyNameDoesNothingAndAMendedNameIsTaken) {
    ValueApp app;
    AppState& s = app.s;
    s.hatch.rows[0].hatchName = "Brick";
    s.hatch.hatchElementCount = 1;
    app.start("Create Hatch", 0);
    app.enter("");
    EXPECT_EQ(s.cmd.step, 0);
    app.enter("Brick");
    ASSERT_EQ(s.ui.entry, "Name already exists!");
    s.ui.entry.clear();
    s.ui.entryCaretCharacters = 0;
    app.enter("Brick 2");
    EXPECT_EQ(s.hatch.currentHatchName, "Brick 2");
    EXPECT_EQ(s.cmd.step, 1);
}

TEST(EntryValues, TextThatIsNoNumberActsOnNothing) {
    struct Case {
        const char* function;
        int16_t step;
        const char* typed;
    };
    const Case cases[] = {
        {"Rotate", 1, "4-5"},      {"Rotate", 1, "1.2.3"},    {"Rotate", 1, "."},
        {"Radial Copy", 1, "1/2"}, {"Radial Copy", 2, "3-4"}, {"3pt. Radial Copy", 2, "-"},
        {"Scale", 1, "1.2.3"},     {"Scale", 2, "--2"},       {"Scale", 2, "/"},
    };
    for (const Case& c : cases) {
        ValueApp app;
        AppState& s = app.s;
        app.start(c.function, c.step);
        coreMemory(s).radialCopy.degrees = 12;
        coreMemory(s).scale.factorX = 7;
        app.enter(c.typed);
        EXPECT_TRUE(g_seen.empty()) << c.function << ' ' << c.typed;
        EXPECT_EQ(s.ui.entry, c.typed) << c.function;
        EXPECT_EQ(s.cmd.step, c.step) << c.function;
        EXPECT_DOUBLE_EQ(coreMemory(s).radialCopy.degrees, 12) << c.function;
        EXPECT_FLOAT_EQ(coreMemory(s).scale.factorX, 7) << c.function;
    }
}

TEST(EntryValues, AScaleFactorBeyondTheBoundIsNotTaken) {
    for (const std::string& typed : {std::string(39, '9'), std::string(400, '9'), std::string("1000000001")}) {
        ValueApp app;
        AppState& s = app.s;
        app.start("Scale", 1);
        app.enter(typed.c_str());
        EXPECT_EQ(s.cmd.step, 1) << typed;
        EXPECT_EQ(s.ui.entry, typed);
        EXPECT_EQ(coreMemory(s).scale.factorX, 0);
        app.start("Scale", 2);
        app.enter(typed.c_str());
        EXPECT_TRUE(g_seen.empty()) << typed;
    }
}

TEST(EntryValues, FilletRadiusIsATypedLengthAndKeepsTheStep) {
    struct Case {
        const char* units;
        const char* typed;
        float radius;
    };
    const Case cases[] = {{"us", "6", 72}, {"us", "1'", 144}, {"us", "0.01", 0.12f}, {"br", "1", 39.34f * 12}};
    for (const Case& c : cases) {
        ValueApp app;
        AppState& s = app.s;
        s.settings.unitsCode = c.units;
        app.start("Fillet", 1); // an empty drawing makes no difference here
        app.enter(c.typed);
        EXPECT_FLOAT_EQ(s.settings.filletRadius, c.radius) << c.typed;
        EXPECT_EQ(s.cmd.step, 1);
        EXPECT_EQ(s.ui.entry, "");
        EXPECT_EQ(s.ui.focus, Focus::Pic1);
    }
    // A radius that is no number, none a drawing can hold, or no arc's (zero
    // or less) stays in the box.
    for (const std::string& typed :
         {std::string("3+4"), std::string("8000000'"), std::string(38, '9'), std::string("0"), std::string("-1")}) {
        ValueApp app;
        app.start("Fillet", 1);
        app.enter(typed.c_str());
        EXPECT_FLOAT_EQ(app.s.settings.filletRadius, 72) << typed;
        EXPECT_EQ(app.s.ui.entry, typed);
    }
}

TEST(EntryValues, ConcentricCopyTakesItsOffsetAsATypedLength) {
    ValueApp app;
    app.start("Concentric Copy", 1);
    app.enter("1'6");
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_DOUBLE_EQ(g_seen[0].length, 216);

    ValueApp none;
    none.s.routines.concentricCopy = nullptr;
    none.start("Concentric Copy", 1);
    none.enter("5");
    EXPECT_EQ(none.s.cmd.step, 1);
}

// The values typed one after another reach the edit as they were typed: the
// first is kept by the function until the second is typed.
TEST(EntryValues, EachEditIsHandedTheValuesTypedForIt) {
    struct Case {
        const char* function;
        int16_t step;
        bool counting; // 3pt. Radial Copy, its angle measured as 30 degrees
        const char* typed;
        Seen given;
    };
    const Case cases[] = {
        {"Rotate", 1, false, "-30\r", {.step = 3, .angle = -30, .count = 1}},
        {"Radial Copy", 1, false, "90\r5\r", {.step = 3, .angle = 90, .count = 5}},
        {"3pt. Radial Copy", 2, true, "4\r", {.step = 3, .angle = 90, .count = 4}},
        {"Scale", 1, false, "2\r-0.5\r", {.step = 3, .factorX = 2, .factorY = -0.5f}},
        {"Concentric Copy", 1, false, "6\r", {.step = 1, .length = 72}},
    };
    for (const Case& c : cases) {
        ValueApp app;
        app.start(c.function, c.step);
        if (c.counting) {
            app.s.cmd.countAwaited = 1;
            coreMemory(app.s).radialCopy.degrees = 30;
        }
        for (const char* k = c.typed; *k; ++k) entryKey(app.s, static_cast<unsigned char>(*k));
        ASSERT_EQ(g_seen.size(), 1u) << c.function;
        const Seen& seen = g_seen[0];
        EXPECT_EQ(seen.step, c.given.step) << c.function;
        EXPECT_DOUBLE_EQ(seen.angle, c.given.angle) << c.function;
        EXPECT_EQ(seen.count, c.given.count) << c.function;
        EXPECT_FLOAT_EQ(seen.factorX, c.given.factorX) << c.function;
        EXPECT_FLOAT_EQ(seen.factorY, c.given.factorY) << c.function;
        EXPECT_DOUBLE_EQ(seen.length, c.given.length) << c.function;
    }
}

// ------------------------------------------------------------ Copy repeat

namespace {

// Stands in for the copy of a one-line selection: each step from the second
// appends a copy displaced by one more multiple of 10 along x.
void copyStandIn(AppState& s) {
    g_seen.push_back({s.cmd.step});
    const float dx = 10.0f * static_cast<float>(s.cmd.step - 1);
    appendLineWithAttributes(s, dx, 0, dx + 5, 0, 1, 0, 0);
    commitNewRow(s);
    closeUndoStep(s);
}

// One selected line, and Copy after its first copy, called by `copy`.
void prepareCopy(ValueApp& app, Routine copy) {
    AppState& s = app.s;
    app.addObject();
    s.objects[1].status = Status::Sel;
    s.routines.functions.at("Copy").click = copy;
    s.cmd.currentFunction = "Copy";
    s.cmd.baseFunction = "Line";
    s.cmd.editHoldsSelection = true;
    s.cmd.step = 2; // the base point and the first copy are placed
}

struct CopyApp : ValueApp {
    CopyApp() { prepareCopy(*this, copyStandIn); }
};

} // namespace

TEST(EntryValues, CopyRepeatAddsNCopiesThenDropsTheSelectionAndEnds) {
    CopyApp app;
    AppState& s = app.s;
    app.enter("3");
    ASSERT_EQ(g_seen.size(), 3u);
    EXPECT_EQ(g_seen[0].step, 3);
    EXPECT_EQ(g_seen[2].step, 5);
    ASSERT_EQ(s.objects.nextObjectIndex, 5);
    EXPECT_FLOAT_EQ(s.objects[2].x1, 20);
    EXPECT_FLOAT_EQ(s.objects[4].x1, 40);
    EXPECT_EQ(s.objects[1].status, Status::On);
    EXPECT_EQ(s.cmd.currentFunction, "Line");
    EXPECT_EQ(s.cmd.step, 0);
    EXPECT_FALSE(s.cmd.editHoldsSelection);
    EXPECT_EQ(s.ui.entry, "");
}

TEST(EntryValues, CopyRepeatThatDoesNotReadOrFitMakesNoCopy) {
    for (const char* typed : {"", "40000"}) {
        CopyApp app;
        app.enter(typed);
        EXPECT_TRUE(g_seen.empty()) << typed;
        EXPECT_EQ(app.s.cmd.currentFunction, "Copy") << typed;
        EXPECT_EQ(app.s.cmd.step, 2) << typed;
        EXPECT_EQ(app.s.objects[1].status, Status::Sel) << typed;
        EXPECT_EQ(app.s.ui.entry, typed);
    }
    // Room for two more rows only: five copies are refused as a whole.
    CopyApp app;
    AppState& s = app.s;
    s.objects.nextObjectIndex = ObjectTable::MaxObjects - 1;
    app.enter("5");
    EXPECT_TRUE(g_seen.empty());
    ASSERT_EQ(app.dialogs.messages.size(), 1u);
    EXPECT_EQ(app.dialogs.messages[0].text, DrawingFullMessage);
    EXPECT_EQ(s.objects.nextObjectIndex, ObjectTable::MaxObjects - 1);
    EXPECT_EQ(s.objects[1].status, Status::Sel);
    app.s.ui.entry = "2";
    app.s.ui.entryCaretCharacters = 1;
    entryKey(s, Key::Enter);
    EXPECT_EQ(g_seen.size(), 2u);
}

// ------------------------------------------------ the whole table, row by row

namespace {

// What a row's function had before the keys were typed.
enum class Before {
    Plain,     // nothing beyond the function and step
    Copy,      // one selected line, after Copy's first copy
    Libraries, // the names "Wall", "Brick" and "Desk" in use
    Counting,  // 3pt. Radial Copy whose three points gave the angle
};

// A register a row stores its value in, shown as text.
enum class Reg {
    Function,
    Sides,
    KeptAngle, // Radial Copy's, until its count
    KeptX,     // Scale's X factor, until its Y factor
    Angle,     // given to the routine handed over to, as are the next three
    Copies,
    FactorY,
    Distance,
    Radius,
    MultiLineName,
    HatchName,
    AssociateName,
    Caret,
    Selected,
};
struct Stored {
    Reg reg;
    const char* value;
};

struct Row {
    const char* function;
    int16_t step;
    Before before = Before::Plain;
    double angle = 12; // Radial Copy's kept angle before the keys
    // The keys typed into the box: \r is Enter, \b Backspace, \x1b Esc.
    std::string typed;
    // Afterwards: the box, the step, the focus, the edit flag, the calls of
    // the routine handed over to and the steps it saw, the prompt (null: not
    // looked at) and the registers written.
    const char* box = "";
    int16_t stepAfter = 0;
    Focus focus = Focus::Pic1;
    bool editHoldsSelection = true;
    size_t calls = 0;
    int16_t firstSeen = 0, lastSeen = 0;
    const char* prompt = nullptr;
    std::vector<Stored> stored = {};
};

std::string shown(double v) {
    std::ostringstream o;
    o << v;
    return o.str();
}

std::string storedValue(const AppState& s, Reg reg) {
    switch (reg) {
    case Reg::Function: return s.cmd.currentFunction;
    case Reg::Sides: return shown(s.settings.polygonSides);
    case Reg::KeptAngle: return shown(coreMemory(s).radialCopy.degrees);
    case Reg::KeptX: return shown(coreMemory(s).scale.factorX);
    case Reg::Angle: return g_seen.empty() ? "no call" : shown(g_seen.back().angle);
    case Reg::Copies: return g_seen.empty() ? "no call" : shown(g_seen.back().count);
    case Reg::FactorY: return g_seen.empty() ? "no call" : shown(g_seen.back().factorY);
    case Reg::Distance: return g_seen.empty() ? "no call" : shown(g_seen.back().length);
    case Reg::Radius: return shown(s.settings.filletRadius);
    case Reg::MultiLineName: return s.multiLines.currentMultiLineName;
    case Reg::HatchName: return s.hatch.currentHatchName;
    case Reg::AssociateName: return s.currentAssociateName;
    case Reg::Caret: return shown(s.ui.entryCaretCharacters);
    case Reg::Selected: {
        int n = 0;
        for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i) n += s.objects[i].status == Status::Sel;
        return shown(n);
    }
    }
    return {};
}

void prepare(ValueApp& app, const Row& r) {
    AppState& s = app.s;
    switch (r.before) {
    case Before::Plain: break;
    case Before::Copy: prepareCopy(app, record); break;
    case Before::Libraries: prepareLibraries(app); break;
    case Before::Counting: s.cmd.countAwaited = 1; break; // the third point gave the angle
    }
    app.start(r.function, r.step); // the clicks that lead there empty the box
    s.cmd.editHoldsSelection = true;
    s.cmd.stepPrompt = "(kept)";
    coreMemory(s).radialCopy.degrees = r.angle;
    s.settings.polygonSides = 8;
    s.ui.focus = Focus::Entry;
}

// The keys a class lets into the box, typed as 7-,.x/+' in feet and inches:
// digits, numeric, the distance keys, and free text.
constexpr const char* AllKeys = "7-,.x/+'";

const Row TypedValues[] = {
    // Copy, step 2 or more: a whole repeat count, digits only.
    {.function = "Copy",
     .step = 2,
     .before = Before::Copy,
     .typed = "3\r",
     .editHoldsSelection = false,
     .calls = 3,
     .firstSeen = 3,
     .lastSeen = 5,
     .stored = {{Reg::Function, "Line"}, {Reg::Selected, "0"}}},
    {.function = "Copy",
     .step = 4,
     .before = Before::Copy,
     .typed = "1\r",
     .editHoldsSelection = false,
     .calls = 1,
     .firstSeen = 5,
     .lastSeen = 5,
     .stored = {{Reg::Function, "Line"}, {Reg::Selected, "0"}}},
    {.function = "Copy",
     .step = 2,
     .before = Before::Copy,
     .typed = "0\r",
     .editHoldsSelection = false,
     .stored = {{Reg::Function, "Line"}, {Reg::Selected, "0"}}},
    {.function = "Copy",
     .step = 2,
     .before = Before::Copy,
     .typed = "32767\r",
     .editHoldsSelection = false,
     .calls = 32767,
     .firstSeen = 3,
     .lastSeen = 32767,
     .stored = {{Reg::Function, "Line"}, {Reg::Selected, "0"}}},
    {.function = "Copy",
     .step = 2,
     .before = Before::Copy,
     .typed = "32768\r",
     .box = "32768",
     .stepAfter = 2,
     .focus = Focus::Entry,
     .stored = {{Reg::Function, "Copy"}, {Reg::Selected, "1"}}},
    {.function = "Copy",
     .step = 2,
     .before = Before::Copy,
     .typed = "\r",
     .stepAfter = 2,
     .focus = Focus::Entry,
     .stored = {{Reg::Function, "Copy"}, {Reg::Selected, "1"}}},
    {.function = "Copy",
     .step = 2,
     .before = Before::Copy,
     .typed = AllKeys,
     .box = "7",
     .stepAfter = 2,
     .focus = Focus::Entry},
    {.function = "Copy",
     .step = 3,
     .before = Before::Copy,
     .typed = "\x1b",
     .editHoldsSelection = false,
     .stored = {{Reg::Function, "Line"}, {Reg::Selected, "0"}}}, // Esc is a cancel before it is a count
    {.function = "Copy",
     .step = 1,
     .before = Before::Copy,
     .typed = AllKeys,
     .box = "7-../+'",
     .stepAfter = 1,
     .focus = Focus::Entry}, // before the first copy: a distance

    // Polygon, step 0: the number of sides, digits only, kept from 3 to 64.
    {.function = "Polygon", .step = 0, .typed = "3\r", .stored = {{Reg::Sides, "3"}}},
    {.function = "Polygon",
     .step = 0,
     .typed = "64\r",
     .prompt = "(Enter number of sides (64) or enter center of polygon:",
     .stored = {{Reg::Sides, "64"}}},
    {.function = "Polygon", .step = 0, .typed = "2\r", .stored = {{Reg::Sides, "8"}}},
    {.function = "Polygon", .step = 0, .typed = "65\r", .stored = {{Reg::Sides, "8"}}},
    {.function = "Polygon", .step = 0, .typed = "\r", .stored = {{Reg::Sides, "8"}}},
    {.function = "Polygon", .step = 0, .typed = "1,x.2\r", .stored = {{Reg::Sides, "12"}}},
    {.function = "Polygon", .step = 0, .typed = "007\r", .stored = {{Reg::Sides, "7"}}},
    {.function = "Polygon", .step = 0, .typed = "0\r", .stored = {{Reg::Sides, "8"}}},
    {.function = "Polygon", .step = 0, .typed = "99999999999\r", .stored = {{Reg::Sides, "8"}}},
    {.function = "Polygon", .step = 0, .typed = AllKeys, .box = "7", .focus = Focus::Entry},
    {.function = "Polygon",
     .step = 1,
     .typed = AllKeys,
     .box = "7-../+'",
     .stepAfter = 1,
     .focus = Focus::Entry}, // after the centre: a distance

    // The three names: free keys, a name not yet used, then step 1.
    {.function = "Create Multiple Lines",
     .step = 0,
     .before = Before::Libraries,
     .typed = "wall\r",
     .stepAfter = 1,
     .prompt = "(Enter reference point:)",
     .stored = {{Reg::MultiLineName, "wall"}}},
    {.function = "Create Multiple Lines",
     .step = 0,
     .before = Before::Libraries,
     .typed = "Wall\r",
     .box = "Name already exists!",
     .focus = Focus::Entry,
     .stored = {{Reg::MultiLineName, "??????"}, {Reg::Caret, "20"}}},
    {.function = "Create Hatch",
     .step = 0,
     .before = Before::Libraries,
     .typed = "Wall\r",
     .stepAfter = 1,
     .prompt = "(Enter upper-left corner of hatch:)",
     .stored = {{Reg::HatchName, "Wall"}}},
    {.function = "Create Hatch",
     .step = 0,
     .before = Before::Libraries,
     .typed = "Brick\r",
     .box = "Name already exists!",
     .focus = Focus::Entry,
     .stored = {{Reg::HatchName, "??????"}, {Reg::Caret, "20"}}},
    {.function = "Create Associate",
     .step = 0,
     .before = Before::Libraries,
     .typed = "Brick\r",
     .stepAfter = 1,
     .prompt = "(Enter associate reference point:)",
     .stored = {{Reg::AssociateName, "Brick"}}},
    {.function = "Create Associate",
     .step = 0,
     .before = Before::Libraries,
     .typed = "Desk\r",
     .box = "Name already exists!",
     .focus = Focus::Entry,
     .stored = {{Reg::AssociateName, "??????"}, {Reg::Caret, "20"}}},
    {.function = "Create Associate",
     .step = 1,
     .before = Before::Libraries,
     .typed = AllKeys + std::string("\r"),
     .stepAfter = 1,
     .stored = {{Reg::AssociateName, AllKeys}}},
    {.function = "Create Hatch",
     .step = 0,
     .before = Before::Libraries,
     .typed = "\r",
     .focus = Focus::Entry,
     .prompt = "(kept)",
     .stored = {{Reg::HatchName, "??????"}}},

    // Radial Copy: the angle at step 1, limited to one turn; the box asks for the count next.
    {.function = "Radial Copy",
     .step = 1,
     .typed = "400\r",
     .stepAfter = 2,
     .focus = Focus::Entry,
     .prompt = "(Enter total number of copies:)",
     .stored = {{Reg::KeptAngle, "360"}}},
    {.function = "Radial Copy",
     .step = 1,
     .typed = "-500\r",
     .stepAfter = 2,
     .focus = Focus::Entry,
     .stored = {{Reg::KeptAngle, "-360"}}},
    {.function = "Radial Copy",
     .step = 1,
     .typed = "-12.5\r",
     .stepAfter = 2,
     .focus = Focus::Entry,
     .stored = {{Reg::KeptAngle, "-12.5"}}},
    {.function = "Radial Copy",
     .step = 1,
     .typed = "360\r",
     .stepAfter = 2,
     .focus = Focus::Entry,
     .stored = {{Reg::KeptAngle, "360"}}},
    {.function = "Radial Copy",
     .step = 1,
     .typed = "90\r",
     .stepAfter = 2,
     .focus = Focus::Entry,
     .stored = {{Reg::KeptAngle, "90"}}},
    {.function = "Radial Copy",
     .step = 1,
     .typed = "\r",
     .stepAfter = 1,
     .focus = Focus::Entry,
     .stored = {{Reg::KeptAngle, "12"}}},
    {.function = "Radial Copy", .step = 1, .typed = AllKeys, .box = "7-./", .stepAfter = 1, .focus = Focus::Entry},
    // ... and the count at step 2, 2 to 64, an empty box 2, halves to the even.
    {.function = "Radial Copy",
     .step = 2,
     .angle = 180,
     .typed = "7\r",
     .stepAfter = 3,
     .focus = Focus::Entry,
     .editHoldsSelection = false,
     .calls = 1,
     .firstSeen = 3,
     .lastSeen = 3,
     .stored = {{Reg::Copies, "7"}, {Reg::Angle, "180"}}},
    {.function = "Radial Copy",
     .step = 2,
     .typed = "1\r",
     .stepAfter = 3,
     .focus = Focus::Entry,
     .editHoldsSelection = false,
     .calls = 1,
     .firstSeen = 3,
     .lastSeen = 3,
     .stored = {{Reg::Copies, "2"}}},
    {.function = "Radial Copy",
     .step = 2,
     .typed = "100\r",
     .stepAfter = 3,
     .focus = Focus::Entry,
     .editHoldsSelection = false,
     .calls = 1,
     .firstSeen = 3,
     .lastSeen = 3,
     .stored = {{Reg::Copies, "64"}}},
    {.function = "Radial Copy",
     .step = 2,
     .typed = "\r",
     .stepAfter = 3,
     .focus = Focus::Entry,
     .editHoldsSelection = false,
     .calls = 1,
     .firstSeen = 3,
     .lastSeen = 3,
     .stored = {{Reg::Copies, "2"}}},
    {.function = "Radial Copy",
     .step = 2,
     .typed = "2.5\r",
     .stepAfter = 3,
     .focus = Focus::Entry,
     .editHoldsSelection = false,
     .calls = 1,
     .firstSeen = 3,
     .lastSeen = 3,
     .stored = {{Reg::Copies, "2"}}},
    {.function = "Radial Copy",
     .step = 2,
     .typed = "3.5\r",
     .stepAfter = 3,
     .focus = Focus::Entry,
     .editHoldsSelection = false,
     .calls = 1,
     .firstSeen = 3,
     .lastSeen = 3,
     .stored = {{Reg::Copies, "4"}}},
    {.function = "Radial Copy",
     .step = 2,
     .typed = "-3\r",
     .stepAfter = 3,
     .focus = Focus::Entry,
     .editHoldsSelection = false,
     .calls = 1,
     .firstSeen = 3,
     .lastSeen = 3,
     .stored = {{Reg::Copies, "2"}}},
    {.function = "Radial Copy", .step = 2, .typed = AllKeys, .box = "7-./", .stepAfter = 2, .focus = Focus::Entry},
    // 3pt. Radial Copy: the measured angle times count - 1, then limited.
    {.function = "3pt. Radial Copy",
     .step = 2,
     .before = Before::Counting,
     .angle = 30,
     .typed = "5\r",
     .stepAfter = 3,
     .focus = Focus::Entry,
     .editHoldsSelection = false,
     .calls = 1,
     .firstSeen = 3,
     .lastSeen = 3,
     .stored = {{Reg::Angle, "120"}, {Reg::Copies, "5"}, {Reg::KeptAngle, "30"}}},
    {.function = "3pt. Radial Copy",
     .step = 2,
     .before = Before::Counting,
     .angle = 100,
     .typed = "5\r",
     .stepAfter = 3,
     .focus = Focus::Entry,
     .editHoldsSelection = false,
     .calls = 1,
     .firstSeen = 3,
     .lastSeen = 3,
     .stored = {{Reg::Angle, "360"}}},
    {.function = "3pt. Radial Copy",
     .step = 2,
     .before = Before::Counting,
     .angle = -100,
     .typed = "5\r",
     .stepAfter = 3,
     .focus = Focus::Entry,
     .editHoldsSelection = false,
     .calls = 1,
     .firstSeen = 3,
     .lastSeen = 3,
     .stored = {{Reg::Angle, "-360"}}},
    {.function = "3pt. Radial Copy",
     .step = 2,
     .before = Before::Counting,
     .angle = 45,
     .typed = "\r",
     .stepAfter = 3,
     .focus = Focus::Entry,
     .editHoldsSelection = false,
     .calls = 1,
     .firstSeen = 3,
     .lastSeen = 3,
     .stored = {{Reg::Angle, "45"}, {Reg::Copies, "2"}}},
    {.function = "3pt. Radial Copy",
     .step = 2,
     .before = Before::Counting,
     .typed = AllKeys,
     .box = "7-./",
     .stepAfter = 2,
     .focus = Focus::Entry},
    // Before its third point there is no angle to repeat: the box only collects.
    {.function = "3pt. Radial Copy",
     .step = 0,
     .typed = "5\r",
     .box = "5",
     .focus = Focus::Entry,
     .stored = {{Reg::KeptAngle, "12"}}},
    {.function = "3pt. Radial Copy",
     .step = 1,
     .typed = "5\r",
     .box = "5",
     .stepAfter = 1,
     .focus = Focus::Entry,
     .stored = {{Reg::KeptAngle, "12"}}},
    {.function = "3pt. Radial Copy",
     .step = 2,
     .typed = "5\r",
     .box = "5",
     .stepAfter = 2,
     .focus = Focus::Entry,
     .stored = {{Reg::KeptAngle, "12"}}},

    // Rotate: the angle, limited to one turn, once a centre was given; then at step 3.
    {.function = "Rotate",
     .step = 1,
     .typed = "45\r",
     .stepAfter = 3,
     .focus = Focus::Entry,
     .editHoldsSelection = false,
     .calls = 1,
     .firstSeen = 3,
     .lastSeen = 3,
     .stored = {{Reg::Angle, "45"}}},
    {.function = "Rotate",
     .step = 1,
     .typed = "-725\r",
     .stepAfter = 3,
     .focus = Focus::Entry,
     .editHoldsSelection = false,
     .calls = 1,
     .firstSeen = 3,
     .lastSeen = 3,
     .stored = {{Reg::Angle, "-360"}}},
    {.function = "Rotate", .step = 1, .typed = "\r", .stepAfter = 1, .focus = Focus::Entry},
    {.function = "Rotate", .step = 0, .typed = "45\r", .box = "45", .focus = Focus::Entry},
    {.function = "Rotate", .step = 1, .typed = AllKeys, .box = "7-./", .stepAfter = 1, .focus = Focus::Entry},

    // Scale: X at step 1, Y at step 2, any factor.
    {.function = "Scale",
     .step = 1,
     .typed = "0\r",
     .stepAfter = 2,
     .focus = Focus::Entry,
     .prompt = "(Enter Y scale:)",
     .stored = {{Reg::KeptX, "0"}}},
    {.function = "Scale",
     .step = 1,
     .typed = "-2.5\r",
     .stepAfter = 2,
     .focus = Focus::Entry,
     .stored = {{Reg::KeptX, "-2.5"}}},
    {.function = "Scale",
     .step = 2,
     .typed = "-2.5\r",
     .stepAfter = 3,
     .focus = Focus::Entry,
     .editHoldsSelection = false,
     .calls = 1,
     .firstSeen = 3,
     .lastSeen = 3,
     .stored = {{Reg::FactorY, "-2.5"}}},
    {.function = "Scale",
     .step = 2,
     .typed = "0\r",
     .stepAfter = 3,
     .focus = Focus::Entry,
     .editHoldsSelection = false,
     .calls = 1,
     .firstSeen = 3,
     .lastSeen = 3,
     .stored = {{Reg::FactorY, "0"}}},
    {.function = "Scale", .step = 1, .typed = "\r", .stepAfter = 1, .focus = Focus::Entry},
    {.function = "Scale", .step = 2, .typed = AllKeys, .box = "7-./", .stepAfter = 2, .focus = Focus::Entry},

    // Radial Copy and Scale at their other steps, Fillet and Concentric Copy
    // at step 0: the keys go in as typed and Enter does nothing.
    {.function = "Radial Copy", .step = 0, .typed = "a,5\r", .box = "a,5", .focus = Focus::Entry},
    {.function = "Radial Copy", .step = 3, .typed = "a,5\r", .box = "a,5", .stepAfter = 3, .focus = Focus::Entry},
    {.function = "Scale", .step = 0, .typed = "a,5\r", .box = "a,5", .focus = Focus::Entry},
    {.function = "Scale", .step = 3, .typed = "a,5\r", .box = "a,5", .stepAfter = 3, .focus = Focus::Entry},
    {.function = "Fillet",
     .step = 0,
     .typed = "a,5\r",
     .box = "a,5",
     .focus = Focus::Entry,
     .stored = {{Reg::Radius, "72"}}},
    {.function = "Concentric Copy", .step = 0, .typed = "a,5\r", .box = "a,5", .focus = Focus::Entry},

    // Fillet: the radius is a typed length; the step stays.
    {.function = "Fillet", .step = 1, .typed = "6\r", .stepAfter = 1, .stored = {{Reg::Radius, "72"}}},
    {.function = "Fillet",
     .step = 2,
     .typed = "1'\r",
     .stepAfter = 2,
     .prompt = "(Enter new radius (12) or click near inside of radius:",
     .stored = {{Reg::Radius, "144"}}},
    {.function = "Fillet", .step = 1, .typed = "6,5\r", .stepAfter = 1, .stored = {{Reg::Radius, "78"}}},
    {.function = "Fillet", .step = 1, .typed = "\r", .stepAfter = 1, .stored = {{Reg::Radius, "72"}}},
    {.function = "Fillet", .step = 1, .typed = AllKeys, .box = "7-../+'", .stepAfter = 1, .focus = Focus::Entry},
    // Concentric Copy: the offset is a typed length.
    {.function = "Concentric Copy",
     .step = 1,
     .typed = "1'6\r",
     .stepAfter = 1,
     .focus = Focus::Entry,
     .calls = 1,
     .firstSeen = 1,
     .lastSeen = 1,
     .stored = {{Reg::Distance, "216"}}},
    {.function = "Concentric Copy", .step = 1, .typed = "\r", .stepAfter = 1},
    {.function = "Concentric Copy",
     .step = 1,
     .typed = AllKeys,
     .box = "7-../+'",
     .stepAfter = 1,
     .focus = Focus::Entry},
};

} // namespace

// Every row of the typed-value table, typed key by key as the window passes
// them to the box: the keys each row lets in, what Enter stores, which step
// follows, where the focus goes and what is handed over.
TEST(EntryValues, EveryFunctionTakesItsTypedValueAsItsRowSays) {
    for (const Row& r : TypedValues) {
        ValueApp app;
        AppState& s = app.s;
        prepare(app, r);
        typeInEntry(s, r.typed);
        const std::string what =
            std::string(r.function) + " at step " + std::to_string(r.step) + ", typed " + visibleKeys(r.typed);
        EXPECT_EQ(s.ui.entry, r.box) << what;
        EXPECT_EQ(s.cmd.step, r.stepAfter) << what;
        EXPECT_EQ(s.ui.focus, r.focus) << what;
        EXPECT_EQ(s.cmd.editHoldsSelection, r.editHoldsSelection) << what;
        ASSERT_EQ(g_seen.size(), r.calls) << what;
        if (r.calls > 0) {
            EXPECT_EQ(g_seen.front().step, r.firstSeen) << what;
            EXPECT_EQ(g_seen.back().step, r.lastSeen) << what;
        }
        if (r.prompt) {
            EXPECT_EQ(s.cmd.stepPrompt, r.prompt) << what;
        }
        for (const Stored& st : r.stored) EXPECT_EQ(storedValue(s, st.reg), st.value) << what;
    }
}
