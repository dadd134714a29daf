// Place Text and Text Edit driven as the user drives them: the TP and TE
// buttons, presses and moves in the drawing area, typing and Enter.
#include "text_app.h"

#include "core/undo.h"
#include "files/drawing_file.h"
#include "support/test_folder.h"
#include "text/place_text.h"
#include "text/text_keys.h"

#include <cmath>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

using namespace pel;
using namespace pel::test;

// Each Enter stores its line as a row and closes an undo step. Undo marks a row Out rather than
// deleting it, so a single undo here must take out THREE and leave the other two On; lines sharing
// one step would go together.
TEST(PlaceText, LinesStackDownFromTheClickEachItsOwnUndoStep) {
    TextApp t;
    AppState& s = t.s;
    t.command("funktp");
    t.press(100, 100);
    EXPECT_NE(s.ui.caption.find("Place Text(Enter text:)"), std::string::npos);
    EXPECT_EQ(s.ui.focus, Focus::Entry);
    enterInBox(s, "ONE");
    enterInBox(s, "TWO");
    enterInBox(s, "THREE");
    ASSERT_EQ(t.rows(), 3);
    // The step from line to line is 76.8, which is 1.6 times the size 48: 100, then 176.8, then
    // 253.6.
    const float ys[] = {100, 176.8f, 253.6f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(t.row(i + 1).x1, 100);
        EXPECT_FLOAT_EQ(t.row(i + 1).y1, ys[i]);
        EXPECT_EQ(t.row(i + 1).kind, Kind::Text);
        EXPECT_FLOAT_EQ(t.row(i + 1).radius, TextApp::width(48, t.row(i + 1).text));
    }
    EXPECT_EQ(s.ui.entry, "");
    t.command("undu");
    EXPECT_EQ(t.row(3).status, Status::Out);
    EXPECT_EQ(t.row(2).status, Status::On);
    EXPECT_EQ(t.row(1).status, Status::On);
}

// An empty line adds no row and leaves the undo position alone, so there is no step for an undo to
// find. It still moves the insertion point: B lands at 100 + 76.8 = 176.8, one line below the
// click.
TEST(PlaceText, AnEmptyLineStoresNothingButMovesDown) {
    TextApp t;
    AppState& s = t.s;
    t.command("funktp");
    t.press(100, 100);
    const int32_t position = s.undo.undoPosition;
    enterInBox(s, "");
    EXPECT_EQ(t.rows(), 0);
    EXPECT_EQ(s.undo.undoPosition, position);
    enterInBox(s, "B");
    EXPECT_FLOAT_EQ(t.row(1).y1, 176.8f);
}

// A character is 0.6 of the size wide, so at 2.4e8 the ten characters of the first line reach
// 1.44e9 and are refused, while the two of the second take 2.88e8 and fit.
TEST(PlaceText, ALineNoDrawingCouldHoldIsRefusedAloudAndStaysInTheBox) {
    TextApp t;
    AppState& s = t.s;
    s.settings.textSize = 2.4e8f; // the largest sizes leave room for a short line only
    t.command("funktp");
    t.press(100, 100);
    const int32_t position = s.undo.undoPosition;
    t.app.dialogs.messageAnswers.push_back(MsgResult::Ok);
    enterInBox(s, "TEN LETTER");
    EXPECT_EQ(t.messages(), std::vector<std::string>{TextBeyondBoundMessage});
    EXPECT_EQ(t.rows(), 0);
    EXPECT_EQ(s.undo.undoPosition, position);
    EXPECT_EQ(s.ui.entry, "TEN LETTER") << "the line waits to be mended";
    EXPECT_EQ(s.ui.focus, Focus::Entry);
    // The refusal left its line in the box, so it is cleared before a shorter one is entered.
    // Unlike an empty line, a refused one must not move the insertion point, which is why AB still
    // lands at 100, 100.
    s.ui.entry.clear();
    enterInBox(s, "AB");
    ASSERT_EQ(t.rows(), 1);
    EXPECT_EQ(t.row(1).x1, 100) << "placed where the refused line would have gone";
    EXPECT_EQ(t.row(1).y1, 100);
}

// The next line lies 76.8 away, at a right angle to the text, with y growing downwards. At 0
// degrees that is straight down; at 90 it is to the right, 100 + 76.8 = 176.8. At 30 degrees x
// gains 76.8 * sin 30 = 38.4 and y gains 76.8 * cos 30 = 66.51. An angle of -90 must give the same
// place as 270.
TEST(PlaceText, TheNextLineFollowsTheRotationExactlyOnTheAxes) {
    struct Case {
        double rotation;
        float x, y;
    } cases[] = {{0, 100, 176.8f},  {90, 176.8f, 100},     {180, 100, 23.2f},
                 {270, 23.2f, 100}, {30, 138.4f, 166.51f}, {-90, 23.2f, 100}};
    for (const Case& c : cases) {
        TextApp t;
        t.s.settings.textRotation = c.rotation;
        t.s.cmd.anchorX = 100, t.s.cmd.anchorY = 100;
        advanceTextLine(t.s);
        EXPECT_NEAR(t.s.cmd.anchorX, c.x, 0.01) << c.rotation;
        EXPECT_NEAR(t.s.cmd.anchorY, c.y, 0.01) << c.rotation;
    }
}

// AB is 2 * 0.6 * 48 = 57.6 wide. Justification 1 ends the text on the clicked point, so it begins
// 57.6 before it; justification 2 centres it, so it begins 28.8 before it. Rotated by 90 degrees
// the text runs up the page, and its beginning moves down instead, to y = 157.6.
TEST(PlaceText, JustifiedLinesEndOrCentreOnTheirInsertionPoint) {
    struct Case {
        int16_t justification;
        double rotation;
        float x1, y1;
    } cases[] = {{0, 0, 100, 100}, {1, 0, 100 - 57.6f, 100}, {2, 0, 100 - 28.8f, 100}, {1, 90, 100, 157.6f}};
    for (const Case& c : cases) {
        TextApp t;
        t.s.settings.textJustification = c.justification;
        t.s.settings.textRotation = c.rotation;
        t.command("funktp");
        t.press(100, 100);
        enterInBox(t.s, "AB");
        SCOPED_TRACE(c.justification);
        EXPECT_NEAR(t.row(1).x1, c.x1, 0.001);
        EXPECT_NEAR(t.row(1).y1, c.y1, 0.001);
        // While x1 and y1 hold where the text begins, x4 keeps the clicked point itself, which a
        // later edit needs to place a text of another width.
        EXPECT_EQ(t.row(1).x4, 100);
        EXPECT_EQ(t.row(1).y2, c.justification);
        EXPECT_EQ(t.row(1).startAngle, c.rotation);
    }
}

// A line many times wider than the picture is drawn only where it can show,
// each stretch at the place it has in the whole line, and is stored at its
// whole width: typing on at its end then costs what a short line costs.
TEST(PlaceText, ALongLineIsDrawnWhereItShowsAndStoredAtItsWholeWidth) {
    struct Case {
        int16_t justification;
        double rotation;
    } cases[] = {{0, 0}, {1, 0}, {2, 0}, {0, 90}, {1, 90}, {0, 30}, {2, 210}};
    // The running numbers make one stretch of the line differ from another, so a stretch drawn
    // from the wrong place fails the comparison with the substring below.
    std::string line;
    for (int i = 0; line.size() < 3000; ++i) line += "Room " + std::to_string(i) + ", ";
    line.resize(3000);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.justification) + " at " + std::to_string(c.rotation));
        TextApp t;
        AppState& s = t.s;
        s.settings.textJustification = c.justification;
        s.settings.textRotation = c.rotation;
        t.command("funktp");
        t.press(600, 600); // the middle of the picture
        for (char ch : line) entryKey(s, static_cast<unsigned char>(ch));
        ASSERT_FALSE(t.pic.texts().empty());
        // Every key may draw the line again, so the last text call is the one that belongs to the
        // full line.
        const SurfaceCall drawn = t.pic.texts().back();
        ASSERT_LT(drawn.text.size(), line.size()) << "the whole line was drawn";

        // The expected geometry is worked out in pixels, apart from the program's own code. The
        // sine is negated because pixel y grows downwards while the rotation turns anticlockwise.
        const double advance = 0.6 * drawn.fontSize, whole = advance * static_cast<double>(line.size());
        const double turn = c.rotation * 3.14159265358979 / 180, dx = std::cos(turn), dy = -std::sin(turn);
        // The distance from the beginning of the text back to the clicked point: none when
        // left-justified, half the width when centred, the whole width when right-justified. The
        // click at 600 units falls on pixel 300.
        const double back = c.justification == 0 ? 0 : c.justification == 2 ? whole / 2 : whole;
        const double ox = 300 - back * dx, oy = 300 - back * dy; // the line's origin in pixels
        // Projecting the drawn position onto the text's direction gives how far into the line the
        // stretch starts, and dividing by the advance gives its first character. With an advance
        // of 14.4, a stretch 720 pixels along starts at character 50.
        const double along = (drawn.x1 - ox) * dx + (drawn.y1 - oy) * dy;
        const auto first = static_cast<size_t>(std::lround(along / advance));
        EXPECT_NEAR(along, static_cast<double>(first) * advance, 1.0) << "drawn from its own place";
        EXPECT_EQ(drawn.text, line.substr(first, drawn.text.size()));
        // Every character whose place lies in the picture is in the stretch.
        for (size_t i = 0; i < line.size(); ++i) {
            const double x = ox + static_cast<double>(i) * advance * dx, y = oy + static_cast<double>(i) * advance * dy;
            if (x >= 0 && x <= t.pic.pixelWidth() && y >= 0 && y <= t.pic.pixelHeight()) {
                EXPECT_GE(i, first);
                EXPECT_LT(i, first + drawn.text.size());
            }
        }

        entryKey(s, Key::Enter);
        ASSERT_EQ(t.rows(), 1);
        EXPECT_EQ(t.row(1).text, line);
        // The stored radius is the width of all 3000 characters, 3000 * 28.8 = 86400, and not that
        // of the stretch on the screen.
        EXPECT_NEAR(t.row(1).radius, TextApp::width(48, line), 0.5);
    }
}

// The second click only lifts the pending line (step 2), and its own position does not matter. The
// third click puts the line at the last pointer move, 300, 320, rather than at its own 700, 700,
// so the line lands where the user last saw it.
TEST(PlaceText, ASecondClickLiftsTheLineAndAThirdPutsItWhereThePointerWas) {
    TextApp t;
    AppState& s = t.s;
    t.command("funktp");
    t.press(100, 100);
    enterInBox(s, "A");
    s.ui.entry = "BC";
    t.press(500, 500);
    EXPECT_EQ(s.cmd.step, 2);
    EXPECT_NE(s.ui.caption.find("(Enter new location of text line:)"), std::string::npos);
    // Cleared so that the one text counted below is what the move itself drew.
    t.pic.clear();
    t.move(300, 320);
    EXPECT_EQ(s.cmd.anchorX, 300);
    ASSERT_EQ(t.pic.texts().size(), 1u) << "the pending line follows the pointer";
    t.press(700, 700);
    EXPECT_EQ(s.cmd.step, 1);
    EXPECT_EQ(s.ui.entry, "BC") << "the line typed so far goes along";
    entryKey(s, Key::Enter);
    EXPECT_EQ(t.row(2).x1, 300);
    EXPECT_EQ(t.row(2).y1, 320);
}

TEST(TextEdit, APickPutsTheTextInTheBoxAndOnTheClipboardAndEnterReplacesIt) {
    TextApp t;
    AppState& s = t.s;
    // Some other text on the clipboard first, so that finding AB there proves the pick copied it.
    t.app.clipboard.text = "something else";
    t.addRow(textRow(100, 100, 48, 1, "AB"));
    t.command("funkte");
    // The right-justified text begins at 100 - 57.6 = 42.4, and a pick goes by that corner, not by
    // the insertion point at 100. The click lands 2 units inside it.
    t.press(100 - 57.6f + 2, 102);
    EXPECT_EQ(s.cmd.pickedIndex, 1);
    EXPECT_EQ(t.row(1).status, Status::Sel);
    EXPECT_EQ(s.ui.entry, "AB");
    EXPECT_EQ(t.app.clipboard.text, "AB");
    EXPECT_EQ(s.ui.focus, Focus::Entry);
    entryKey(s, 'C');
    entryKey(s, 'D');
    entryKey(s, Key::Enter);
    // An edit adds a new row and marks the old one Out instead of changing it in place. That lets
    // one undo swap them back.
    ASSERT_EQ(t.rows(), 2);
    EXPECT_EQ(t.row(1).status, Status::Out);
    const DrawingObject& c = t.row(2);
    EXPECT_EQ(c.text, "ABCD");
    EXPECT_EQ(c.x4, 100) << "a right-justified text keeps its insertion point";
    // ABCD is 115.2 wide, so its beginning moves from 42.4 to -15.2 while x4 stays at 100.
    EXPECT_NEAR(c.x1, 100 - TextApp::width(48, "ABCD"), 0.001);
    EXPECT_EQ(s.cmd.pickedIndex, -1);
    entryKey(s, Key::Enter);
    EXPECT_EQ(t.rows(), 2) << "a second Enter finds nothing picked";
    t.command("undu");
    EXPECT_EQ(t.row(1).status, Status::On);
    EXPECT_EQ(t.row(2).status, Status::Out);
}

TEST(TextEdit, ADimensionTextChangesAndItsGeometryStays) {
    TextApp t;
    AppState& s = t.s;
    // The dimension's text sits at x5, y5, which is why the click at 301, 301 picks it although
    // x1, y1 lie far off at 10, 10.
    DrawingObject d;
    d.kind = Kind::AngularDimension;
    d.x1 = 10, d.y1 = 10, d.x5 = 300, d.y5 = 300, d.arrowSize = 24, d.arrowStyle = 24, d.lineStyle = 2;
    d.textAngle = 33, d.radius = 50, d.text = "45.000", d.fontName = "Times";
    t.addRow(d);
    t.command("funkte");
    t.press(301, 301);
    EXPECT_EQ(s.ui.entry, "45.000");
    t.pic.clear();
    entryKey(s, '0');
    const auto texts = t.pic.texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_DOUBLE_EQ(texts[0].a1, 33) << "drawn at its own text angle";
    entryKey(s, Key::Enter);
    // Comparing whole rows catches a change in any field. The expected row is copied from the old
    // one, which is Out by now, so its status has to be set back to On along with the new text.
    DrawingObject expected = t.row(1);
    expected.text = "45.0000";
    expected.status = Status::On;
    EXPECT_EQ(t.row(2), expected);
}

namespace {

// The texts the drawing area shows now: every call replayed onto a picture
// and its backing image.
std::vector<std::string> textsShown(const RecordingSurface& pic) {
    std::vector<SurfaceCall> shown, backing;
    // A clear empties the picture but not the backing image; copying back replaces the whole
    // picture. Drawing AB, saving it, drawing ABC and copying back thus leaves AB alone. Other
    // calls are kept in order, and the texts are picked out at the end.
    for (const SurfaceCall& c : pic.calls) {
        switch (c.kind) {
        case SurfaceCall::Cls: shown.clear(); break;
        case SurfaceCall::ToBacking: backing = shown; break;
        case SurfaceCall::FromBacking: shown = backing; break;
        default: shown.push_back(c); break;
        }
    }
    std::vector<std::string> texts;
    for (const SurfaceCall& c : shown)
        if (c.kind == SurfaceCall::Text) texts.push_back(c.text);
    return texts;
}

} // namespace

// The picture leaves the picked text out while it is edited in its place.
// Every way out of Text Edit draws it again at once, as it is stored, and
// leaves nothing picked.
TEST(TextEdit, EveryWayOutDrawsThePickedTextAgainAndLeavesNothingPicked) {
    // The lambdas capture nothing, so they convert to plain function pointers and work on the
    // TextApp handed to them.
    struct Case {
        const char* way;
        void (*leave)(TextApp&);
    };
    const Case cases[] = {
        {"Esc in the entry box", [](TextApp& t) { entryKey(t.s, Key::Esc); }},
        {"Esc in the drawing area", [](TextApp& t) { t.esc(); }},
        {"Quit Current Function", [](TextApp& t) { t.command("quitcurrentfunction"); }},
        {"another function's button", [](TextApp& t) { t.command("funkli"); }},
        {"WS", [](TextApp& t) { t.command("funkws"); }},
        {"WF", [](TextApp& t) { t.command("funkwf"); }},
        {"Measure Distance chosen from the menu, then quit back into Text Edit",
         [](TextApp& t) {
             t.command("ut3");
             t.command("quitcurrentfunction");
         }},
        {"Esc while Zoom Window waits for its corners",
         [](TextApp& t) {
             t.command("Command43");
             t.esc();
         }},
    };
    for (const Case& c : cases) {
        TextApp t;
        t.addRow(textRow(100, 100, 48, 0, "AB"));
        t.command("funkte"); // a whole picture to start from
        t.press(102, 102);
        ASSERT_EQ(t.s.cmd.pickedIndex, 1) << c.way;
        entryKey(t.s, 'C');
        // During the edit the stored AB is left out and just the box's ABC shows. No way out below
        // presses Enter, so the C is dropped and AB must come back, once.
        ASSERT_EQ(textsShown(t.pic), std::vector<std::string>{"ABC"}) << c.way;
        c.leave(t);
        EXPECT_EQ(t.s.cmd.pickedIndex, -1) << c.way;
        EXPECT_EQ(textsShown(t.pic), std::vector<std::string>{"AB"}) << c.way;
    }
}

// A text picked for editing belongs to the drawing it was picked in. Once
// File > Open has put another drawing in its place, the text in the same row
// of the new one is drawn, and Enter in the box edits nothing.
TEST(TextEdit, EnterAfterAnotherDrawingWasOpenedEditsNothingInIt) {
    const std::string pmd = (test::ownFolder() / "other.pmd").string();
    const std::string dxf = (test::ownFolder() / "other.dxf").string();
    {
        TextApp maker;
        maker.addRow(textRow(300, 300, 48, 0, "NEW")).colour = Colour::Green;
        ASSERT_TRUE(writeDrawing(maker.s, pmd));
    }
    // The DXF file holds the same text at the same place as the drawing file: codes 10 and 20 give
    // the position, 40 the height and 1 the text itself.
    std::ofstream(dxf, std::ios::binary) << "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nTEXT\r\n  8\r\n0\r\n"
                                            " 10\r\n300\r\n 20\r\n300\r\n 40\r\n48\r\n  1\r\nNEW\r\n"
                                            "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    for (const auto& [command, file] : {std::pair{"fil4", pmd}, std::pair{"fildxf1", dxf}}) {
        SCOPED_TRACE(command);
        TextApp t;
        t.addRow(textRow(100, 100, 48, 0, "AB"));
        t.command("funkte");
        t.press(102, 102);
        ASSERT_EQ(t.s.cmd.pickedIndex, 1);
        entryKey(t.s, 'C');
        // Both answers are queued ahead because the dialogs are answered while the command runs.
        t.app.dialogs.messageAnswers.push_back(MsgResult::No);
        t.app.dialogs.openAnswers.push_back(file);
        t.pic.clear();
        t.command(command);
        ASSERT_EQ(t.row(1).text, "NEW");
        // The new text takes row 1, the very index that was picked. A pick that outlived the open
        // would leave NEW out of the picture, and the Enter below would replace it.
        EXPECT_EQ(textsShown(t.pic), std::vector<std::string>{"NEW"}) << "the open draws the text in the picked row";
        const int32_t rows = t.rows();
        entryKey(t.s, Key::Enter);
        EXPECT_EQ(t.rows(), rows);
        EXPECT_EQ(t.row(1).text, "NEW");
        EXPECT_EQ(t.row(1).status, Status::On);
    }
}

// The click at 900, 900 is far from the text at 100, 100. A miss must neither overwrite what was
// typed nor touch the clipboard.
TEST(TextEdit, AClickOnNothingLeavesTheBoxAsItWas) {
    TextApp t;
    t.addRow(textRow(100, 100, 48, 0, "AB"));
    t.command("funkte");
    t.s.ui.entry = "typed";
    t.press(900, 900);
    EXPECT_EQ(t.s.cmd.pickedIndex, -1);
    EXPECT_EQ(t.s.ui.entry, "typed");
    EXPECT_EQ(t.app.clipboard.text, "");
}

// An Undo or Redo that takes away the text being edited ends Text Edit as
// Esc does and says so: the box no longer holds a text that Enter would
// silently drop, and nothing of the removed text is drawn as edited.
TEST(TextEdit, AnUndoOrRedoThatRemovesTheEditedTextEndsTheEditAloud) {
    struct Case {
        const char* command;
        bool editedFirst; // the text edited, the edit undone, the old text picked again
        std::vector<std::string> shownAfter;
    };
    // Undo takes back the adding of AB, the only text, so nothing is left to show. For Redo, AB is
    // first edited to ABX and the edit undone; picking AB again and redoing marks it Out and
    // brings ABX back.
    const Case cases[] = {
        {"undu", false, {}},
        {"redu", true, {"ABX"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        TextApp t;
        AppState& s = t.s;
        t.addRow(textRow(100, 100, 48, 0, "AB"));
        t.command("funkte");
        if (c.editedFirst) {
            t.press(102, 102);
            entryKey(s, 'X');
            entryKey(s, Key::Enter);
            ASSERT_EQ(t.rows(), 2);
            t.command("undu");
            ASSERT_EQ(t.row(1).status, Status::On);
        }
        t.press(102, 102);
        ASSERT_EQ(s.cmd.pickedIndex, 1);
        entryKey(s, 'C');
        t.command(c.command);
        ASSERT_EQ(t.row(1).status, Status::Out);

        // The edit ends but the function does not: Text Edit is back at step 0, asking for the
        // next pick.
        EXPECT_EQ(s.cmd.pickedIndex, -1);
        EXPECT_EQ(s.cmd.currentFunction, "Text Edit");
        EXPECT_EQ(s.cmd.step, 0);
        EXPECT_EQ(s.cmd.stepPrompt, "(Click near upper-left of text:)");
        // The message opens with the name of the command that removed the text, and it appears in
        // the entry box itself.
        const std::string said = (c.command[0] == 'u' ? "Undo" : "Redo") + std::string(RemovedEditedTextMessage);
        EXPECT_EQ(s.ui.entry, said);
        EXPECT_EQ(s.ui.text1, "");
        EXPECT_EQ(textsShown(t.pic), c.shownAfter);

        // What is typed next starts afresh and replaces nothing.
        s.routines.events.entryChange(s, EntryChange::Assigned); // as the window shows the message
        entryKey(s, 'Z');
        EXPECT_EQ(s.ui.entry, "Z");
        entryKey(s, Key::Enter);
        // The row count is unchanged: two rows where an edit came first, one otherwise.
        EXPECT_EQ(t.rows(), c.editedFirst ? 2 : 1);
    }
}
