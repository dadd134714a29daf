// The entry box's Enter for Place Text and Text Edit, on the text
// subsystem's own routines: each line a text row of its own undo step, a line
// or replacement no drawing can hold refused, the fields each picked kind
// keeps, and every row of the table of typed texts typed key by key.
#include "text_app.h"

#include "core/undo.h"
#include "model/kinds/text.h"
#include "text/text_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

using namespace pel;
using namespace pel::test;

namespace {

struct KeysApp : TextApp {
    void start(const char* function, int16_t step) { startAt(s, function, step); }
    void enter(const char* text) { enterInBox(s, text); }
};

// Place Text after its insertion point was clicked at (100, 200).
void preparePlaceText(KeysApp& app) {
    AppState& s = app.s;
    app.start("Place Text", 1);
    s.cmd.anchorX = 100;
    s.cmd.anchorY = 200;
    s.settings.textSize = 48;
}

struct PlaceApp : KeysApp {
    PlaceApp() { preparePlaceText(*this); }
};

} // namespace

// ------------------------------------------------------------ Place Text

TEST(TextKeys, PlaceTextAppendsOneTextObjectPerLineEachItsOwnUndoStep) {
    PlaceApp app;
    AppState& s = app.s;
    const int32_t group = s.undo.undoGroup;
    app.enter("Hall");
    app.enter(""); // a blank line
    app.enter("Bath");

    ASSERT_EQ(s.objects.nextObjectIndex, 3);
    const TextFields hall{s.objects[1]};
    const TextFields bath{s.objects[2]};
    EXPECT_EQ(hall.row.kind, Kind::Text);
    EXPECT_EQ(hall.string(), "Hall");
    EXPECT_FLOAT_EQ(hall.outputPoint().x, 100) << "left justified: the line starts at its insertion point";
    EXPECT_FLOAT_EQ(hall.outputPoint().y, 200);
    EXPECT_FLOAT_EQ(hall.insertionPoint().x, 100);
    EXPECT_FLOAT_EQ(hall.insertionPoint().y, 200);
    EXPECT_FLOAT_EQ(hall.width(), TextApp::width(48, "Hall"));
    EXPECT_EQ(hall.row.colour, s.settings.currentColour);
    EXPECT_EQ(bath.string(), "Bath");
    EXPECT_FLOAT_EQ(bath.insertionPoint().y, 200 + 2 * 1.6f * 48);
    EXPECT_EQ(s.undo.undoGroup, group + 2);
    EXPECT_EQ(s.undo.records[0].group, group);
    EXPECT_EQ(s.undo.records[1].group, group + 1);
    EXPECT_EQ(s.layers.rows[static_cast<size_t>(hall.row.layer)].layerUsed, "Yes:");
    EXPECT_EQ(s.cmd.step, 1);
    EXPECT_FLOAT_EQ(s.cmd.anchorY, 200 + 3 * 1.6f * 48);
    EXPECT_EQ(s.ui.entry, "");
    EXPECT_EQ(s.ui.text1, "");
    EXPECT_EQ(s.ui.focus, Focus::Entry);
    EXPECT_EQ(app.pic.foreColor(), Colour::White);
    EXPECT_EQ(app.pic.drawStyle(), PenStyle::Dot);

    undo(s);
    EXPECT_EQ(s.objects[2].status, Status::Out);
    EXPECT_EQ(s.objects[1].status, Status::On);
}

TEST(TextKeys, APlacedLineTooWideForTheBoundStaysInTheBox) {
    PlaceApp app;
    AppState& s = app.s;
    s.settings.textSize = 5e8f; // four characters of this height reach past the bound
    app.app.dialogs.messageAnswers.push_back(MsgResult::Ok);
    app.enter("Hall");
    EXPECT_EQ(app.messages(), std::vector<std::string>{TextBeyondBoundMessage});
    EXPECT_EQ(s.objects.nextObjectIndex, 1);
    EXPECT_EQ(s.objects[1], DrawingObject{}) << "no row holds the refused line";
    EXPECT_EQ(s.undo.undoPosition, 0);
    EXPECT_EQ(s.ui.entry, "Hall");
    EXPECT_EQ(app.pic.foreColor(), Colour::White);
    EXPECT_EQ(app.pic.drawStyle(), PenStyle::Dot);
}

TEST(TextKeys, PlaceTextShowsTheLineAsItIsTyped) {
    PlaceApp app;
    AppState& s = app.s;
    s.ui.focus = Focus::Entry;
    app.pic.clear();
    entryKey(s, 'H');
    entryKey(s, 'a');
    EXPECT_EQ(s.ui.text1, "Ha");
    ASSERT_EQ(app.pic.texts().size(), 2u) << "drawn again at each key";
    EXPECT_EQ(app.pic.texts().back().text, "Ha");
    entryKey(s, Key::Backspace);
    EXPECT_EQ(s.ui.text1, "H");
}

// ------------------------------------------------------------ Text Edit

namespace {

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
void prepareTextEdit(KeysApp& app, int16_t kind) {
    AppState& s = app.s;
    s.objects[1] = sampleObject(kind);
    s.objects.nextObjectIndex = 2;
    app.pic.setScale({0, 0, 6090, 6170}); // 10 drawing units to the pixel
    app.start("Text Edit", 0);
    s.cmd.pickedIndex = 1;
    s.ui.entry = s.ui.text1 = "Old"; // what the pick put there
    s.ui.entryCaretCharacters = 3;
}

struct EditApp : KeysApp {
    explicit EditApp(int16_t kind) { prepareTextEdit(*this, kind); }
    void retype(const char* text) {
        s.ui.focus = Focus::Entry;
        for (int i = 0; i < 3; ++i) entryKey(s, Key::Backspace);
        for (const char* k = text; *k; ++k) entryKey(s, *k);
        entryKey(s, Key::Enter);
    }
};

} // namespace

TEST(TextKeys, TextEditOfACopyTooWideForTheBoundReplacesNothingAndSaysSo) {
    EditApp app(Kind::Text);
    AppState& s = app.s;
    s.objects[1].x2 = 9e8f; // three characters of this height reach past the bound
    const DrawingObject before = s.objects[1];
    const int32_t group = s.undo.undoGroup;
    app.app.dialogs.messageAnswers.push_back(MsgResult::Ok);
    app.retype("New");
    ASSERT_EQ(app.app.dialogs.messages.size(), 1u);
    EXPECT_EQ(app.app.dialogs.messages[0].text, TextBeyondBoundMessage);
    EXPECT_EQ(app.app.dialogs.messages[0].icon, MsgIcon::Exclamation);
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
    EXPECT_EQ(TextFields{s.objects[2]}.string(), "N");
    EXPECT_EQ(s.objects[1].status, Status::Out);
}

TEST(TextKeys, TextEditReplacesATextByAMeasuredCopy) {
    EditApp app(Kind::Text);
    AppState& s = app.s;
    const int32_t group = s.undo.undoGroup;
    app.retype("New");

    ASSERT_EQ(s.objects.nextObjectIndex, 3);
    const TextFields n{s.objects[2]};
    EXPECT_EQ(n.row.kind, Kind::Text);
    EXPECT_EQ(n.string(), "New");
    // 48 units high in a view 6170 high on 617 pixels: 4.8 pixels; three
    // characters of the stand-in font are 8.64 pixels, 86.4 units.
    EXPECT_NEAR(n.width(), 86.4, 1e-3);
    // Centred as the old text was: the output point half the new width back
    // from the insertion point.
    EXPECT_NEAR(n.outputPoint().x, 7 - 43.2, 0.1);
    EXPECT_NEAR(n.outputPoint().y, 8, 0.5);
    EXPECT_FLOAT_EQ(n.height(), 48);
    EXPECT_FLOAT_EQ(n.justification(), 2);
    EXPECT_FLOAT_EQ(n.underline(), 1);
    EXPECT_FLOAT_EQ(n.insertionPoint().x, 7);
    EXPECT_FLOAT_EQ(n.insertionPoint().y, 8);
    EXPECT_DOUBLE_EQ(n.angle(), 0.5);
    // The fields a text does not keep are not carried over.
    EXPECT_FLOAT_EQ(n.row.y3, 0);
    EXPECT_DOUBLE_EQ(n.row.endAngle, 0);
    EXPECT_EQ(n.row.lineStyle, 0);
    EXPECT_EQ(n.font(), "Arial");
    EXPECT_EQ(n.row.layer, 3);
    EXPECT_EQ(n.row.colour, Colour::Red);
    EXPECT_EQ(n.row.status, Status::On);
    EXPECT_EQ(s.objects[1].status, Status::Out);
    EXPECT_EQ(app.pic.scale(), (ScaleRect{0, 0, 6090, 6170}));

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

// The replacement of a dimension or leader keeps its points and arrows as
// stored, field by field.
TEST(TextKeys, TextEditCopiesTheFieldsEachKindKeeps) {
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

TEST(TextKeys, TextEditActsOnlyOnAFreshLivePick) {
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

// ------------------------------------------------ the typed texts, row by row

namespace {

// What a row's function had before the keys were typed.
enum class Before {
    PlaceText, // the insertion point at (100, 200), text 48 high
    EditText,
    EditOrtho,
    EditLeader,
    EditAngular, // a picked object of that kind reading "Old"
};

struct Row {
    const char* function;
    int16_t step;
    Before before;
    // The keys typed into the box: \r is Enter, \b Backspace.
    std::string typed;
    // Afterwards: the step, the focus, the live texts, dimensions and leaders
    // ("|" between them), the undo steps taken, and as far as the row says,
    // the insertion point's y, the new row's line style and the pick.
    int16_t stepAfter;
    Focus focus;
    const char* texts;
    int undoSteps;
    const char* anchorY = nullptr;
    int16_t newLineStyle = -1;
    int32_t picked = 0;
};

std::string liveTexts(const AppState& s) {
    std::string texts;
    for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i) {
        const DrawingObject& o = s.objects[i];
        if (o.status != Status::On || o.kind < Kind::Text || o.kind > Kind::AngularDimension) continue;
        texts += (texts.empty() ? "" : "|") + o.text;
    }
    return texts;
}

void prepare(KeysApp& app, const Row& r) {
    AppState& s = app.s;
    switch (r.before) {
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
    s.ui.text1 = picked;
    s.ui.focus = Focus::Entry;
}

// The keys a class lets into the box, typed as 7-,.x/+' in feet and inches:
// free text takes them all.
constexpr const char* AllKeys = "7-,.x/+'";

const Row TypedTexts[] = {
    // Place Text: one text object per line, each its own undo step; an empty
    // line leaves a blank line; the step stays, whatever it is.
    {"Place Text", 1, Before::PlaceText, "Hall\r\rBath\r", 1, Focus::Entry, "Hall|Bath", 2, "430.4"},
    {"Place Text", 2, Before::PlaceText, AllKeys + std::string("\r"), 2, Focus::Entry, AllKeys, 1},
    {"Place Text", 1, Before::PlaceText, "\r", 1, Focus::Entry, "", 0, "276.8"},
    // Text Edit: the picked object replaced by one with the new text; only
    // an angular dimension keeps its line style; only a text drops the pick.
    {"Text Edit", 0, Before::EditText, "\b\b\bNew\r", 0, Focus::Pic1, "New", 1, nullptr, 0, -1},
    {"Text Edit", 0, Before::EditOrtho, "\b\b\b12'\r", 0, Focus::Pic1, "12'", 1, nullptr, 0, 1},
    {"Text Edit", 0, Before::EditLeader, "\b\b\bUp\r", 0, Focus::Pic1, "Up", 1, nullptr, 0, 1},
    {"Text Edit", 0, Before::EditAngular, "\b\b\b30\r", 0, Focus::Pic1, "30", 1, nullptr, 3, 1},
    {"Text Edit", 1, Before::EditText, std::string("\b\b\b") + AllKeys + "\r", 0, Focus::Pic1, AllKeys, 1, nullptr, -1,
     -1},
};

} // namespace

// Every row typed key by key as the window passes them to the box: Enter
// empties it and stores the line or the replacement, the step and the focus
// follow, and no edit is handed anything.
TEST(TextKeys, EveryTypedTextIsTakenAsItsRowSays) {
    for (const Row& r : TypedTexts) {
        KeysApp app;
        AppState& s = app.s;
        prepare(app, r);
        const int32_t groupBefore = s.undo.undoGroup;
        typeInEntry(s, r.typed);
        const std::string what =
            std::string(r.function) + " at step " + std::to_string(r.step) + ", typed " + visibleKeys(r.typed);
        EXPECT_EQ(s.ui.entry, "") << what;
        EXPECT_EQ(s.cmd.step, r.stepAfter) << what;
        EXPECT_EQ(s.ui.focus, r.focus) << what;
        EXPECT_TRUE(s.cmd.editHoldsSelection) << what;
        EXPECT_EQ(liveTexts(s), r.texts) << what;
        EXPECT_EQ(s.undo.undoGroup - groupBefore, r.undoSteps) << what;
        if (r.anchorY) {
            EXPECT_FLOAT_EQ(s.cmd.anchorY, std::stof(r.anchorY)) << what;
        }
        if (r.newLineStyle >= 0) {
            EXPECT_EQ(s.objects[s.objects.nextObjectIndex - 1].lineStyle, r.newLineStyle) << what;
        }
        if (r.picked != 0) {
            EXPECT_EQ(s.cmd.pickedIndex, r.picked) << what;
        }
    }
}
