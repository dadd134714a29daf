// Typed values: counts, sides, names, angles, scale factors, the fillet
// radius and concentric offset, the leader text, the Place Text line loop, the
// Text Edit replacement and the Copy repeat. The routines of the edits and
// text subsystems are stood in for by recorders. Every row of the table of
// typed values is one row of the table test at the end; the tests before it
// take the behaviours that need more than a row: unreadable text, values
// beyond the bound, a full drawing, the fields each kind keeps.
#include "core/entry_values.h"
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
    // The clicks that lead there have emptied the box.
    void start(const char* function, int16_t step) {
        s.cmd.currentFunction = function;
        s.cmd.step = step;
        s.ui.entry.clear();
        s.ui.entryCaretCharacters = 0;
    }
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
        s.cmd.radialCopy.degrees = 12;
        s.cmd.scale.factorX = 7;
        app.enter(c.typed);
        EXPECT_TRUE(g_seen.empty()) << c.function << ' ' << c.typed;
        EXPECT_EQ(s.ui.entry, c.typed) << c.function;
        EXPECT_EQ(s.cmd.step, c.step) << c.function;
        EXPECT_DOUBLE_EQ(s.cmd.radialCopy.degrees, 12) << c.function;
        EXPECT_FLOAT_EQ(s.cmd.scale.factorX, 7) << c.function;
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
        EXPECT_EQ(s.cmd.scale.factorX, 0);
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
            app.s.cmd.radialCopy.degrees = 30;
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

// ------------------------------------------------------------ Place Text

namespace {

int g_pendingDraws = 0;
void drawPendingStandIn(AppState&) { ++g_pendingDraws; }
// The line's row at a justified output point beside the insertion point,
// 5 units wide a character.
void appendLineStandIn(AppState& s, float widthPerCharacter) {
    s.work.workX[1] = s.cmd.anchorX + 1;
    s.work.workY[1] = s.cmd.anchorY;
    s.work.textWidth = widthPerCharacter * static_cast<float>(s.ui.text1.size());
    appendText(s, TextStand::AsSet);
}
void appendTypedLineStandIn(AppState& s) { appendLineStandIn(s, 5); }
void advanceLineStandIn(AppState& s) { s.cmd.anchorY += 1.6f * s.settings.textSize; }

// Place Text after its insertion point was clicked at (100, 200).
void preparePlaceText(ValueApp& app) {
    AppState& s = app.s;
    g_pendingDraws = 0;
    s.routines.drawPendingText = drawPendingStandIn;
    s.routines.appendTypedLine = appendTypedLineStandIn;
    s.routines.advanceTextLine = advanceLineStandIn;
    app.start("Place Text", 1);
    s.cmd.anchorX = 100;
    s.cmd.anchorY = 200;
    s.settings.textSize = 48;
}

struct TextApp : ValueApp {
    TextApp() { preparePlaceText(*this); }
};

} // namespace

TEST(EntryValues, PlaceTextAppendsOneTextObjectPerLineEachItsOwnUndoStep) {
    TextApp app;
    AppState& s = app.s;
    const int32_t group = s.undo.undoGroup;
    app.enter("Hall");
    app.enter(""); // a blank line
    app.enter("Bath");

    ASSERT_EQ(s.objects.nextObjectIndex, 3);
    const DrawingObject& hall = s.objects[1];
    const DrawingObject& bath = s.objects[2];
    EXPECT_EQ(hall.kind, Kind::Text);
    EXPECT_EQ(hall.text, "Hall");
    EXPECT_FLOAT_EQ(hall.x1, 101);
    EXPECT_FLOAT_EQ(hall.y1, 200);
    EXPECT_FLOAT_EQ(hall.x4, 100);
    EXPECT_FLOAT_EQ(hall.y4, 200);
    EXPECT_FLOAT_EQ(hall.radius, 20);
    EXPECT_EQ(hall.colour, s.settings.currentColour);
    EXPECT_EQ(bath.text, "Bath");
    EXPECT_FLOAT_EQ(bath.y4, 200 + 2 * 1.6f * 48);
    EXPECT_EQ(s.undo.undoGroup, group + 2);
    EXPECT_EQ(s.undo.records[0].group, group);
    EXPECT_EQ(s.undo.records[1].group, group + 1);
    EXPECT_EQ(s.layers.rows[static_cast<size_t>(hall.layer)].layerUsed, "Yes:");
    EXPECT_EQ(s.cmd.step, 1);
    EXPECT_FLOAT_EQ(s.cmd.anchorY, 200 + 3 * 1.6f * 48);
    EXPECT_EQ(s.ui.entry, "");
    EXPECT_EQ(s.ui.text1, "");
    EXPECT_EQ(s.ui.focus, Focus::Entry);
    EXPECT_EQ(app.surface.foreColor(), Colour::White);
    EXPECT_EQ(app.surface.drawStyle(), PenStyle::Dot);

    undo(s);
    EXPECT_EQ(s.objects[2].status, Status::Out);
    EXPECT_EQ(s.objects[1].status, Status::On);
}

TEST(EntryValues, APlacedLineTooWideForTheBoundStaysInTheBox) {
    TextApp app;
    AppState& s = app.s;
    s.routines.appendTypedLine = [](AppState& st) { appendLineStandIn(st, 5e8f); };
    app.enter("Hall");
    EXPECT_EQ(s.objects.nextObjectIndex, 1);
    EXPECT_EQ(s.undo.undoPosition, 0);
    EXPECT_EQ(s.ui.entry, "Hall");
    EXPECT_EQ(app.surface.foreColor(), Colour::White);
    EXPECT_EQ(app.surface.drawStyle(), PenStyle::Dot);
}

TEST(EntryValues, PlaceTextShowsTheLineAsItIsTyped) {
    TextApp app;
    AppState& s = app.s;
    s.ui.focus = Focus::Entry;
    entryKey(s, 'H');
    entryKey(s, 'a');
    EXPECT_EQ(s.ui.text1, "Ha");
    EXPECT_EQ(g_pendingDraws, 2);
    entryKey(s, Key::Backspace);
    EXPECT_EQ(s.ui.text1, "H");
}

TEST(EntryValues, PlaceTextWaitsForItsTextRoutines) {
    TextApp app;
    app.s.routines.appendTypedLine = nullptr;
    app.enter("Hall");
    EXPECT_EQ(app.s.objects.nextObjectIndex, 1);
    EXPECT_EQ(app.s.ui.entry, "Hall");
}

// ------------------------------------------------------------ Text Edit

namespace {

PointF drawReplacingStandIn(AppState& s) {
    const DrawingObject& o = s.objects[s.cmd.pickedIndex];
    return {o.x4 + 2, o.y4 + 3};
}

DrawingObject sampleObject(int16_t kind) {
    DrawingObject o;
    o.x1 = 1, o.y1 = 2, o.x2 = 48, o.y2 = 2, o.x3 = 1, o.y3 = 6, o.x4 = 7, o.y4 = 8, o.x5 = 9, o.y5 = 10;
    o.arrowStyle = 2, o.arrowSize = 36, o.radius = 99;
    o.startAngle = 0.5, o.endAngle = 36, o.textAngle = 30;
    o.colour = Colour::Red, o.layer = 3, o.status = Status::On, o.lineStyle = 3, o.kind = kind;
    o.text = "Old", o.fontName = "Arial", o.associateName = "??????";
    return o;
}

// Text Edit just after a click picked the one object, of this kind, reading "Old".
void prepareTextEdit(ValueApp& app, int16_t kind) {
    AppState& s = app.s;
    s.routines.drawReplacingText = drawReplacingStandIn;
    s.objects[1] = sampleObject(kind);
    s.objects.nextObjectIndex = 2;
    app.surface.setScale({0, 0, 6090, 6170}); // 10 drawing units to the pixel
    app.start("Text Edit", 0);
    s.cmd.pickedIndex = 1;
    s.ui.entry = s.ui.text1 = "Old"; // what the pick put there
    s.ui.entryCaretCharacters = 3;
}

struct EditApp : ValueApp {
    explicit EditApp(int16_t kind) { prepareTextEdit(*this, kind); }
    void retype(const char* text) {
        s.ui.focus = Focus::Entry;
        for (int i = 0; i < 3; ++i) entryKey(s, Key::Backspace);
        for (const char* k = text; *k; ++k) entryKey(s, *k);
        entryKey(s, Key::Enter);
    }
};

} // namespace

TEST(EntryValues, TextEditOfACopyTooWideForTheBoundReplacesNothingAndSaysSo) {
    EditApp app(Kind::Text);
    AppState& s = app.s;
    s.objects[1].x2 = 9e8f; // three characters of this height reach past the bound
    const DrawingObject before = s.objects[1];
    const int32_t group = s.undo.undoGroup;
    app.retype("New");
    ASSERT_EQ(app.dialogs.messages.size(), 1u);
    EXPECT_EQ(app.dialogs.messages[0].text, TextBeyondBoundMessage);
    EXPECT_EQ(app.dialogs.messages[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(s.objects.nextObjectIndex, 2);
    EXPECT_EQ(s.objects[1], before);
    EXPECT_EQ(s.objects[2], DrawingObject{}) << "no row holds the refused copy";
    EXPECT_EQ(s.undo.undoPosition, 0);
    EXPECT_EQ(s.undo.undoGroup, group) << "a refusal is no undo step";
    EXPECT_EQ(s.ui.entry, "New");
    EXPECT_EQ(s.ui.focus, Focus::Entry);
    EXPECT_EQ(s.cmd.pickedIndex, 1) << "the text waits to be mended";

    // Shortened, the same pick takes it.
    app.retype("N");
    ASSERT_EQ(s.objects.nextObjectIndex, 3);
    EXPECT_EQ(s.objects[2].text, "N");
    EXPECT_EQ(s.objects[1].status, Status::Out);
}

TEST(EntryValues, TextEditReplacesATextByAMeasuredCopy) {
    EditApp app(Kind::Text);
    AppState& s = app.s;
    const int32_t group = s.undo.undoGroup;
    app.retype("New");

    ASSERT_EQ(s.objects.nextObjectIndex, 3);
    const DrawingObject& n = s.objects[2];
    EXPECT_EQ(n.kind, Kind::Text);
    EXPECT_EQ(n.text, "New");
    EXPECT_FLOAT_EQ(n.x1, 9); // the justified output point of the edited text
    EXPECT_FLOAT_EQ(n.y1, 11);
    EXPECT_FLOAT_EQ(n.x2, 48);
    EXPECT_FLOAT_EQ(n.y2, 2);
    EXPECT_FLOAT_EQ(n.x3, 1);
    EXPECT_FLOAT_EQ(n.y3, 0);
    EXPECT_FLOAT_EQ(n.x4, 7);
    EXPECT_FLOAT_EQ(n.y4, 8);
    EXPECT_DOUBLE_EQ(n.startAngle, 0.5);
    EXPECT_DOUBLE_EQ(n.endAngle, 0);
    // 48 units high in a view 6170 high on 617 pixels: 4.8 pixels; three
    // characters of the stand-in font are 8.64 pixels, 86.4 units.
    EXPECT_NEAR(n.radius, 86.4, 1e-3);
    EXPECT_EQ(n.lineStyle, 0);
    EXPECT_EQ(n.fontName, "Arial");
    EXPECT_EQ(n.layer, 3);
    EXPECT_EQ(n.colour, Colour::Red);
    EXPECT_EQ(n.status, Status::On);
    EXPECT_EQ(s.objects[1].status, Status::Out);
    EXPECT_EQ(app.surface.scale(), (ScaleRect{0, 0, 6090, 6170}));

    ASSERT_EQ(s.undo.undoPosition, 2);
    EXPECT_EQ(s.undo.records[0].objectIndex, 2);
    EXPECT_EQ(s.undo.records[0].action, UndoAction::On);
    EXPECT_EQ(s.undo.records[1].objectIndex, 1);
    EXPECT_EQ(s.undo.records[1].action, UndoAction::Out);
    EXPECT_EQ(s.undo.records[1].group, group);
    EXPECT_EQ(s.undo.undoGroup, group + 1);
    EXPECT_EQ(s.layers.rows[3].layerUsed, "Yes:");
    EXPECT_EQ(s.cmd.pickedIndex, -1);
    EXPECT_EQ(s.cmd.step, 0);
    EXPECT_EQ(s.ui.entry, "");
    EXPECT_EQ(s.ui.text1, "");
    EXPECT_EQ(s.ui.focus, Focus::Pic1);

    undo(s);
    EXPECT_EQ(s.objects[1].status, Status::On);
    EXPECT_EQ(s.objects[2].status, Status::Out);
}

TEST(EntryValues, TextEditCopiesTheFieldsEachKindKeeps) {
    struct Case {
        int16_t kind;
        bool keepsX4, keepsTextAngleAndRadius;
        int16_t lineStyle;
    };
    const Case cases[] = {
        {Kind::OrthoDimension, true, false, 0},
        {Kind::RadialDimension, true, false, 0},
        {Kind::Leader, false, false, 0},
        {Kind::AngularDimension, true, true, 3},
    };
    for (const Case& c : cases) {
        EditApp app(c.kind);
        AppState& s = app.s;
        s.routines.drawReplacingText = nullptr; // not needed for these kinds
        app.retype("12'");
        ASSERT_EQ(s.objects.nextObjectIndex, 3) << c.kind;
        const DrawingObject& n = s.objects[2];
        const DrawingObject old = sampleObject(c.kind);
        EXPECT_EQ(n.kind, c.kind);
        EXPECT_EQ(n.text, "12'");
        EXPECT_FLOAT_EQ(n.x1, old.x1);
        EXPECT_FLOAT_EQ(n.y3, old.y3);
        EXPECT_FLOAT_EQ(n.x4, c.keepsX4 ? old.x4 : 0) << c.kind;
        EXPECT_FLOAT_EQ(n.x5, old.x5);
        EXPECT_FLOAT_EQ(n.y5, old.y5);
        EXPECT_FLOAT_EQ(n.arrowStyle, old.arrowStyle);
        EXPECT_FLOAT_EQ(n.arrowSize, old.arrowSize);
        EXPECT_DOUBLE_EQ(n.startAngle, old.startAngle);
        EXPECT_DOUBLE_EQ(n.endAngle, old.endAngle);
        EXPECT_DOUBLE_EQ(n.textAngle, c.keepsTextAngleAndRadius ? old.textAngle : 0) << c.kind;
        EXPECT_FLOAT_EQ(n.radius, c.keepsTextAngleAndRadius ? old.radius : 0) << c.kind;
        EXPECT_EQ(n.lineStyle, c.lineStyle) << c.kind;
        EXPECT_EQ(s.objects[1].status, Status::Out);
        // The replaced row stays named, but it is no longer live: a second
        // Enter replaces nothing.
        EXPECT_EQ(s.cmd.pickedIndex, 1);
        app.enter("again");
        EXPECT_EQ(s.objects.nextObjectIndex, 3) << c.kind;
    }
}

TEST(EntryValues, TextEditActsOnlyOnAFreshLivePick) {
    struct Case {
        const char* what;
        int32_t picked;
        int16_t kind;
        Status status;
    };
    const Case cases[] = {
        {"no pick", -1, Kind::Text, Status::On},       {"beyond the table", 7, Kind::Text, Status::On},
        {"a line", 1, Kind::Line, Status::On},         {"a replaced row", 1, Kind::Text, Status::Out},
        {"a point", 1, Kind::Point, Status::On},       {"an associate row", 1, 16, Status::On},
        {"an emptied box", 1, Kind::Text, Status::On},
    };
    for (const Case& c : cases) {
        EditApp app(c.kind);
        AppState& s = app.s;
        s.objects[1].status = c.status;
        s.cmd.pickedIndex = c.picked;
        app.retype(std::string(c.what) == "an emptied box" ? "" : "New");
        EXPECT_EQ(s.objects.nextObjectIndex, 2) << c.what;
        EXPECT_EQ(s.objects[1].status, c.status) << c.what;
        EXPECT_EQ(s.undo.undoPosition, 0) << c.what;
    }
}

// ------------------------------------------------ the whole table, row by row

namespace {

// What a row's function had before the keys were typed.
enum class Before {
    Plain,     // nothing beyond the function and step
    Copy,      // one selected line, after Copy's first copy
    Libraries, // the names "Wall", "Brick" and "Desk" in use
    Counting,  // 3pt. Radial Copy whose three points gave the angle
    PlaceText, // the insertion point at (100, 200), text 48 high
    EditText,
    EditOrtho,
    EditLeader,
    EditAngular, // a picked object of that kind reading "Old"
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
    Picked,
    Radius,
    Text1,
    MultiLineName,
    HatchName,
    AssociateName,
    Caret,
    Selected,
    Texts,
    UndoSteps,
    AnchorY,
    NewLineStyle,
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

std::string storedValue(const AppState& s, Reg reg, int32_t groupBefore) {
    switch (reg) {
    case Reg::Function: return s.cmd.currentFunction;
    case Reg::Sides: return shown(s.settings.polygonSides);
    case Reg::KeptAngle: return shown(s.cmd.radialCopy.degrees);
    case Reg::KeptX: return shown(s.cmd.scale.factorX);
    case Reg::Angle: return g_seen.empty() ? "no call" : shown(g_seen.back().angle);
    case Reg::Copies: return g_seen.empty() ? "no call" : shown(g_seen.back().count);
    case Reg::FactorY: return g_seen.empty() ? "no call" : shown(g_seen.back().factorY);
    case Reg::Distance: return g_seen.empty() ? "no call" : shown(g_seen.back().length);
    case Reg::Picked: return shown(s.cmd.pickedIndex);
    case Reg::Radius: return shown(s.settings.filletRadius);
    case Reg::Text1: return s.ui.text1;
    case Reg::MultiLineName: return s.multiLines.currentMultiLineName;
    case Reg::HatchName: return s.hatch.currentHatchName;
    case Reg::AssociateName: return s.currentAssociateName;
    case Reg::Caret: return shown(s.ui.entryCaretCharacters);
    case Reg::Selected: {
        int n = 0;
        for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i) n += s.objects[i].status == Status::Sel;
        return shown(n);
    }
    case Reg::Texts: { // the live texts, dimensions and leaders
        std::string texts;
        for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i) {
            const DrawingObject& o = s.objects[i];
            if (o.status != Status::On || o.kind < Kind::Text || o.kind > Kind::AngularDimension) continue;
            texts += (texts.empty() ? "" : "|") + o.text;
        }
        return texts;
    }
    case Reg::UndoSteps: return shown(s.undo.undoGroup - groupBefore);
    case Reg::AnchorY: return shown(s.cmd.anchorY);
    case Reg::NewLineStyle: return shown(s.objects[s.objects.nextObjectIndex - 1].lineStyle);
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
    case Before::PlaceText: preparePlaceText(app); break;
    case Before::EditText: prepareTextEdit(app, Kind::Text); break;
    case Before::EditOrtho: prepareTextEdit(app, Kind::OrthoDimension); break;
    case Before::EditLeader: prepareTextEdit(app, Kind::Leader); break;
    case Before::EditAngular: prepareTextEdit(app, Kind::AngularDimension); break;
    }
    const bool editing = r.before >= Before::EditText;
    const std::string picked = editing ? s.ui.entry : ""; // what the pick put there
    app.start(r.function, r.step);                        // the clicks that lead there empty the box
    s.ui.entry = picked;
    s.ui.entryCaretCharacters = static_cast<int32_t>(picked.size());
    s.cmd.editHoldsSelection = true;
    s.cmd.stepPrompt = "(kept)";
    s.cmd.radialCopy.degrees = r.angle;
    s.settings.polygonSides = 8;
    s.ui.text1 = picked;
    s.ui.focus = Focus::Entry;
}

std::string visible(std::string_view typed) {
    std::string v;
    for (char c : typed) {
        if (c == '\r') v += "<Enter>";
        else if (c == '\b') v += "<Bs>";
        else if (c == '\x1b') v += "<Esc>";
        else v += c;
    }
    return v;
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

    // Leader: any text, empty too, and step 1, also in the middle of a leader.
    {.function = "Leader",
     .step = 0,
     .typed = "Door\r",
     .stepAfter = 1,
     .prompt = "(Enter beginning point of leader:)",
     .stored = {{Reg::Text1, "Door"}}},
    {.function = "Leader", .step = 0, .typed = "\r", .stepAfter = 1, .stored = {{Reg::Text1, ""}}},
    {.function = "Leader", .step = 3, .typed = "\r", .stepAfter = 1, .stored = {{Reg::Text1, ""}}},
    {.function = "Leader",
     .step = 0,
     .typed = AllKeys + std::string("\r"),
     .stepAfter = 1,
     .stored = {{Reg::Text1, AllKeys}}},

    // Place Text: one text object per line, each its own undo step; an empty
    // line leaves a blank line; the step stays, whatever it is.
    {.function = "Place Text",
     .step = 1,
     .before = Before::PlaceText,
     .typed = "Hall\r\rBath\r",
     .stepAfter = 1,
     .focus = Focus::Entry,
     .stored = {{Reg::Texts, "Hall|Bath"}, {Reg::UndoSteps, "2"}, {Reg::AnchorY, "430.4"}}},
    {.function = "Place Text",
     .step = 2,
     .before = Before::PlaceText,
     .typed = AllKeys + std::string("\r"),
     .stepAfter = 2,
     .focus = Focus::Entry,
     .stored = {{Reg::Texts, AllKeys}, {Reg::UndoSteps, "1"}}},
    {.function = "Place Text",
     .step = 1,
     .before = Before::PlaceText,
     .typed = "\r",
     .stepAfter = 1,
     .focus = Focus::Entry,
     .stored = {{Reg::Texts, ""}, {Reg::UndoSteps, "0"}, {Reg::AnchorY, "276.8"}}},

    // Text Edit: the picked object replaced by one with the new text; only
    // an angular dimension keeps its line style; only a text drops the pick.
    {.function = "Text Edit",
     .step = 0,
     .before = Before::EditText,
     .typed = "\b\b\bNew\r",
     .stored = {{Reg::Texts, "New"}, {Reg::UndoSteps, "1"}, {Reg::NewLineStyle, "0"}, {Reg::Picked, "-1"}}},
    {.function = "Text Edit",
     .step = 0,
     .before = Before::EditOrtho,
     .typed = "\b\b\b12'\r",
     .stored = {{Reg::Texts, "12'"}, {Reg::UndoSteps, "1"}, {Reg::NewLineStyle, "0"}, {Reg::Picked, "1"}}},
    {.function = "Text Edit",
     .step = 0,
     .before = Before::EditLeader,
     .typed = "\b\b\bUp\r",
     .stored = {{Reg::Texts, "Up"}, {Reg::UndoSteps, "1"}, {Reg::NewLineStyle, "0"}, {Reg::Picked, "1"}}},
    {.function = "Text Edit",
     .step = 0,
     .before = Before::EditAngular,
     .typed = "\b\b\b30\r",
     .stored = {{Reg::Texts, "30"}, {Reg::UndoSteps, "1"}, {Reg::NewLineStyle, "3"}, {Reg::Picked, "1"}}},
    {.function = "Text Edit",
     .step = 1,
     .before = Before::EditText,
     .typed = std::string("\b\b\b") + AllKeys + "\r",
     .stored = {{Reg::Texts, AllKeys}, {Reg::Picked, "-1"}}},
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
        const int32_t groupBefore = s.undo.undoGroup;
        for (char k : r.typed) entryKey(s, static_cast<unsigned char>(k));
        const std::string what =
            std::string(r.function) + " at step " + std::to_string(r.step) + ", typed " + visible(r.typed);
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
        for (const Stored& st : r.stored) EXPECT_EQ(storedValue(s, st.reg, groupBefore), st.value) << what;
    }
}
