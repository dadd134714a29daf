// Typed values: counts, sides, names, angles, scale factors, the fillet
// radius and concentric offset, the leader text, the Place Text line loop, the
// Text Edit replacement and the Copy repeat. The routines of the edits and
// text subsystems are stood in for by recorders.
#include "model/object_table.h"
#include "support/undo_step.h"
#include "model/state.h"
#include "core/undo.h"
#include "entry_typing.h"

#include <gtest/gtest.h>

#include <vector>

using namespace pel;
using namespace pel::test;

namespace {

// What a stand-in routine saw when it was called.
struct Seen {
    int16_t step;
    double angle;
    int32_t count;
    int16_t editActive;
    float editX1, editY1;
    double length;
};
std::vector<Seen> g_seen;

void record(AppState& s) {
    g_seen.push_back({s.cmd.step, s.work.workAngle[5], s.cmd.pickedIndex, s.cmd.editActive, s.work.editX1,
                      s.work.editY1, s.work.workLength});
}

struct ValueApp : EntryApp {
    ValueApp() {
        g_seen.clear();
        s.routines.rotateRadialCopy = record;
        s.routines.scaleObjects = record;
        s.routines.concentricCopy = record;
    }
    // The clicks that lead there have emptied the box.
    void start(const char* function, int16_t step) {
        s.cmd.currentFunction = function;
        s.cmd.step = step;
        s.ui.entry.clear();
        s.ui.entryCaret = 0;
    }
    // Keys typed into the box and Enter, as the user types them there.
    void enter(const char* text) { enterInBox(s, text); }
};

} // namespace

TEST(EntryValues, PolygonSidesAreKeptOnlyFrom3To64) {
    struct Case {
        const char* typed;
        int16_t sides;
    };
    const Case cases[] = {{"2", 3}, {"65", 3}, {"64", 64}, {"8", 8}, {"", 3}, {"0", 3}, {"007", 7}, {"99999999999", 3}};
    for (const Case& c : cases) {
        ValueApp app;
        AppState& s = app.s;
        ASSERT_EQ(s.settings.polygonSides, 3);
        app.start("Polygon", 0);
        app.enter(c.typed);
        EXPECT_EQ(s.settings.polygonSides, c.sides) << c.typed;
        EXPECT_EQ(s.ui.entry, "") << c.typed;
        EXPECT_EQ(s.cmd.step, 0) << c.typed;
        EXPECT_EQ(s.ui.focus, Focus::Pic1) << c.typed;
    }
    ValueApp app;
    app.start("Polygon", 0);
    app.s.ui.focus = Focus::Entry;
    for (char k : std::string("1,x.2")) entryKey(app.s, k);
    EXPECT_EQ(app.s.ui.entry, "12");
}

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
        s.multiLines.rows[0].styleName = "Wall";
        s.multiLines.rows[1].styleName = "Wall";
        s.multiLines.multiLineElementCount = 2;
        s.hatch.rows[0].hatchName = "Brick";
        s.hatch.hatchElementCount = 1;
        app.addObject();
        s.objects[1].associateName = "Desk";
        app.start(c.function, 0);
        const std::string& name = std::string(c.function) == "Create Multiple Lines" ? s.multiLines.currentMultiLineName
                                  : std::string(c.function) == "Create Hatch"       ? s.hatch.currentHatchName
                                                                                    : s.currentAssociateName;
        const std::string before = name;
        app.enter(c.typed);
        if (c.exists) {
            EXPECT_EQ(s.ui.entry, "Name already exists!") << c.typed;
            EXPECT_EQ(s.ui.entryCaret, 20) << c.typed;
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
    s.ui.entryCaret = 0;
    app.enter("Brick 2");
    EXPECT_EQ(s.hatch.currentHatchName, "Brick 2");
    EXPECT_EQ(s.cmd.step, 1);
}

TEST(EntryValues, RadialCopyAngleIsLimitedToOneTurn) {
    struct Case {
        const char* typed;
        double angle;
    };
    const Case cases[] = {{"400", 360}, {"-500", -360}, {"90", 90}, {"-12.5", -12.5}, {"360", 360}};
    for (const Case& c : cases) {
        ValueApp app;
        AppState& s = app.s;
        app.start("Radial Copy", 1);
        app.enter(c.typed);
        EXPECT_DOUBLE_EQ(s.work.workAngle[5], c.angle) << c.typed;
        EXPECT_EQ(s.cmd.step, 2) << c.typed;
        EXPECT_EQ(s.ui.entry, "") << c.typed;
        EXPECT_EQ(s.ui.focus, Focus::Entry) << c.typed;
        EXPECT_TRUE(g_seen.empty());
    }
}

TEST(EntryValues, RadialCopyCountIsLimitedTo2To64) {
    struct Case {
        const char* typed;
        int32_t count;
    };
    const Case cases[] = {{"1", 2}, {"100", 64}, {"", 2}, {"2.5", 2}, {"3.5", 4}, {"7", 7}, {"-3", 2}};
    for (const Case& c : cases) {
        ValueApp app;
        AppState& s = app.s;
        app.start("Radial Copy", 2);
        s.work.workAngle[5] = 180;
        s.cmd.editActive = 1;
        app.enter(c.typed);
        ASSERT_EQ(g_seen.size(), 1u) << c.typed;
        EXPECT_EQ(g_seen[0].count, c.count) << c.typed;
        EXPECT_EQ(g_seen[0].step, 3) << c.typed;
        EXPECT_DOUBLE_EQ(g_seen[0].angle, 180) << c.typed;
        EXPECT_EQ(g_seen[0].editActive, 0) << c.typed;
        EXPECT_EQ(s.ui.entry, "") << c.typed;
    }
}

TEST(EntryValues, ThreePointRadialCopyMultipliesTheMeasuredAngle) {
    struct Case {
        double measured;
        const char* typed;
        double angle;
    };
    const Case cases[] = {{30, "5", 120}, {100, "5", 360}, {-100, "5", -360}, {45, "", 45}};
    for (const Case& c : cases) {
        ValueApp app;
        app.start("3pt. Radial Copy", 2);
        app.s.cmd.countAwaited = 1; // the third point gave the angle
        app.s.work.workAngle[5] = c.measured;
        app.enter(c.typed);
        ASSERT_EQ(g_seen.size(), 1u);
        EXPECT_DOUBLE_EQ(g_seen[0].angle, c.angle) << c.measured << ' ' << c.typed;
        EXPECT_EQ(g_seen[0].step, 3);
    }
    // Before the third point there is no angle to repeat: at any step the
    // count is not taken.
    for (int16_t step : {0, 1, 2}) {
        ValueApp app;
        app.start("3pt. Radial Copy", step);
        app.s.work.workAngle[5] = 30;
        app.enter("5");
        EXPECT_TRUE(g_seen.empty()) << step;
        EXPECT_EQ(app.s.cmd.step, step);
    }
}

TEST(EntryValues, RotateTakesItsAngleOnlyOnceACentreWasGiven) {
    ValueApp app;
    AppState& s = app.s;
    app.start("Rotate", 0);
    s.work.workAngle[5] = 12;
    app.enter("45");
    EXPECT_TRUE(g_seen.empty());
    EXPECT_EQ(s.cmd.step, 0);
    EXPECT_EQ(s.ui.entry, "45");
    EXPECT_DOUBLE_EQ(s.work.workAngle[5], 12);

    s.ui.entry.clear();
    s.ui.entryCaret = 0;
    s.cmd.step = 1; // the centre click
    app.enter("45");
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].step, 3);
    EXPECT_DOUBLE_EQ(g_seen[0].angle, 45);
    EXPECT_EQ(s.ui.entry, "");

    ValueApp big;
    big.start("Rotate", 1);
    big.enter("-725");
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_DOUBLE_EQ(g_seen[0].angle, -360);
}

TEST(EntryValues, TextThatIsNoNumberActsOnNothing) {
    struct Case {
        const char* function;
        int16_t step;
        const char* typed;
    };
    const Case cases[] = {
        {"Rotate", 1, "4-5"},        {"Rotate", 1, "1.2.3"},      {"Rotate", 1, "."},
        {"Radial Copy", 1, "1/2"},   {"Radial Copy", 2, "3-4"},   {"3pt. Radial Copy", 2, "-"},
        {"Scale", 1, "1.2.3"},       {"Scale", 2, "--2"},         {"Scale", 2, "/"},
    };
    for (const Case& c : cases) {
        ValueApp app;
        AppState& s = app.s;
        app.start(c.function, c.step);
        s.work.workAngle[5] = 12;
        s.work.editX1 = 7;
        s.work.editY1 = 8;
        s.cmd.pickedIndex = 5;
        app.enter(c.typed);
        EXPECT_TRUE(g_seen.empty()) << c.function << ' ' << c.typed;
        EXPECT_EQ(s.ui.entry, c.typed) << c.function;
        EXPECT_EQ(s.cmd.step, c.step) << c.function;
        EXPECT_DOUBLE_EQ(s.work.workAngle[5], 12) << c.function;
        EXPECT_FLOAT_EQ(s.work.editX1, 7) << c.function;
        EXPECT_FLOAT_EQ(s.work.editY1, 8) << c.function;
        EXPECT_EQ(s.cmd.pickedIndex, 5) << c.function;
    }
}

TEST(EntryValues, NumericKeysRefuseTheComma) {
    ValueApp app;
    app.start("Rotate", 1);
    app.s.ui.focus = Focus::Entry;
    for (char k : std::string("-4,5.5/a")) entryKey(app.s, k);
    EXPECT_EQ(app.s.ui.entry, "-45.5/");
}

TEST(EntryValues, ScaleTakesXThenYAndAcceptsZeroAndNegatives) {
    ValueApp app;
    AppState& s = app.s;
    app.start("Scale", 1);
    s.cmd.editActive = 1;
    app.enter("0");
    EXPECT_FLOAT_EQ(s.work.editX1, 0);
    EXPECT_EQ(s.cmd.step, 2);
    EXPECT_EQ(s.ui.focus, Focus::Entry);
    EXPECT_TRUE(g_seen.empty());
    app.enter("-2.5");
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].step, 3);
    EXPECT_FLOAT_EQ(g_seen[0].editX1, 0);
    EXPECT_FLOAT_EQ(g_seen[0].editY1, -2.5);
    EXPECT_EQ(g_seen[0].editActive, 0);
}

TEST(EntryValues, AScaleFactorBeyondTheBoundIsNotTaken) {
    for (const std::string& typed : {std::string(39, '9'), std::string(400, '9'), std::string("1000000001")}) {
        ValueApp app;
        AppState& s = app.s;
        app.start("Scale", 1);
        app.enter(typed.c_str());
        EXPECT_EQ(s.cmd.step, 1) << typed;
        EXPECT_EQ(s.ui.entry, typed);
        EXPECT_EQ(s.work.editX1, 0);
        app.start("Scale", 2);
        app.enter(typed.c_str());
        EXPECT_TRUE(g_seen.empty()) << typed;
    }
}

TEST(EntryValues, OutsideTheirStepsRadialCopyAndScaleOnlyCollectKeys) {
    for (const auto& [function, step] : {std::pair{"Radial Copy", 0}, {"Radial Copy", 3}, {"Scale", 0}, {"Scale", 3}}) {
        ValueApp app;
        AppState& s = app.s;
        app.start(function, static_cast<int16_t>(step));
        app.enter("a,5");
        EXPECT_EQ(s.ui.entry, "a,5") << function << step;
        EXPECT_EQ(s.cmd.step, step) << function << step;
        EXPECT_TRUE(g_seen.empty());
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
    EXPECT_NE(none.s.work.workLength, 60);
}

TEST(EntryValues, LeaderTextMayBeEmptyAndMovesToStep1) {
    for (const auto& [text, step] : {std::pair{"", 0}, {"Door", 0}, {"", 3}}) {
        ValueApp app;
        AppState& s = app.s;
        app.start("Leader", static_cast<int16_t>(step));
        s.ui.text1 = "old";
        app.enter(text);
        EXPECT_EQ(s.ui.text1, text);
        EXPECT_EQ(s.cmd.step, 1);
        EXPECT_EQ(s.ui.entry, "");
        EXPECT_EQ(s.ui.focus, Focus::Pic1);
    }
}

// ------------------------------------------------------------ Copy repeat

namespace {

// Stands in for the copy of a one-line selection: each step from the second
// appends a copy displaced by one more multiple of 10 along x.
void copyStandIn(AppState& s) {
    g_seen.push_back({s.cmd.step, 0, 0, 0, 0, 0, 0});
    const float dx = 10.0f * static_cast<float>(s.cmd.step - 1);
    appendLineWithAttributes(s, dx, 0, dx + 5, 0, 1, 0, 0);
    commitNewRow(s);
    closeUndoStep(s);
}

struct CopyApp : ValueApp {
    CopyApp() {
        addObject();
        s.objects[1].status = Status::Sel;
        s.routines.functions.at("Copy").click = copyStandIn;
        s.cmd.currentFunction = "Copy";
        s.cmd.baseFunction = "Line";
        s.cmd.editActive = 1;
        s.cmd.step = 2; // the base point and the first copy are placed
    }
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
    EXPECT_EQ(s.cmd.editActive, 0);
    EXPECT_EQ(s.ui.entry, "");
}

TEST(EntryValues, CopyRepeatOfNoneStillEnds) {
    CopyApp app;
    app.enter("0");
    EXPECT_TRUE(g_seen.empty());
    EXPECT_EQ(app.s.objects[1].status, Status::On);
    EXPECT_EQ(app.s.cmd.currentFunction, "Line");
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
    app.s.ui.entryCaret = 1;
    entryKey(s, Key::Enter);
    EXPECT_EQ(g_seen.size(), 2u);
}

TEST(EntryValues, CopyRepeatKeysAreDigitsOnly) {
    CopyApp app;
    app.s.ui.focus = Focus::Entry;
    for (char k : std::string("1-.,a2")) entryKey(app.s, k);
    EXPECT_EQ(app.s.ui.entry, "12");
}

// ------------------------------------------------------------ Place Text

namespace {

int g_pendingDraws = 0;
void drawPendingStandIn(AppState& s) {
    ++g_pendingDraws;
    s.work.workX[1] = s.cmd.anchorX + 1; // a justified output point
    s.work.workY[1] = s.cmd.anchorY;
    s.work.textWidth = 5.0f * static_cast<float>(s.ui.text1.size());
}
void advanceLineStandIn(AppState& s) { s.cmd.anchorY += 1.6f * s.settings.textSize; }

struct TextApp : ValueApp {
    TextApp() {
        g_pendingDraws = 0;
        s.routines.drawPendingText = drawPendingStandIn;
        s.routines.advanceTextLine = advanceLineStandIn;
        start("Place Text", 1);
        s.cmd.anchorX = 100;
        s.cmd.anchorY = 200;
        s.settings.textSize = 48;
    }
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
    EXPECT_FLOAT_EQ(s.work.workY[1], s.cmd.anchorY);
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
    s.routines.drawPendingText = [](AppState& st) {
        drawPendingStandIn(st);
        st.work.textWidth = 2e9f;
    };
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
    app.s.routines.drawPendingText = nullptr;
    app.enter("Hall");
    EXPECT_EQ(app.s.objects.nextObjectIndex, 1);
    EXPECT_EQ(app.s.ui.entry, "Hall");
}

// ------------------------------------------------------------ Text Edit

namespace {

void drawEditedStandIn(AppState& s) {
    const DrawingObject& o = s.objects[s.cmd.pickedIndex];
    s.work.workX[1] = o.x4 + 2;
    s.work.workY[1] = o.y4 + 3;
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

struct EditApp : ValueApp {
    explicit EditApp(int16_t kind) {
        s.routines.drawEditedText = drawEditedStandIn;
        s.objects[1] = sampleObject(kind);
        s.objects.nextObjectIndex = 2;
        surface.setScale({0, 0, 6090, 6170}); // 10 drawing units to the pixel
        start("Text Edit", 0);
        s.cmd.pickedIndex = 1;
        s.ui.entry = s.ui.text1 = "Old"; // what the pick put there
        s.ui.entryCaret = 3;
    }
    void retype(const char* text) {
        s.ui.focus = Focus::Entry;
        for (int i = 0; i < 3; ++i) entryKey(s, Key::Backspace);
        for (const char* k = text; *k; ++k) entryKey(s, *k);
        entryKey(s, Key::Enter);
    }
};

} // namespace

TEST(EntryValues, TextEditOfACopyTooWideForTheBoundReplacesNothing) {
    EditApp app(Kind::Text);
    AppState& s = app.s;
    s.objects[1].x2 = 9e8f; // three characters of this height reach past the bound
    app.retype("New");
    EXPECT_EQ(s.objects.nextObjectIndex, 2);
    EXPECT_EQ(s.objects[1].status, Status::On);
    EXPECT_EQ(s.undo.undoPosition, 0);
    EXPECT_EQ(s.ui.entry, "New");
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
        s.routines.drawEditedText = nullptr; // not needed for these kinds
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
        {"no pick", -1, Kind::Text, Status::On},      {"beyond the table", 7, Kind::Text, Status::On},
        {"a line", 1, Kind::Line, Status::On},        {"a replaced row", 1, Kind::Text, Status::Out},
        {"a point", 1, Kind::Point, Status::On},      {"an associate row", 1, 16, Status::On},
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
