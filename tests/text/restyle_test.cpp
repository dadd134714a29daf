// Change Select Font and Scale Select Font on a selection: the copies, the
// deselected rest, the one undo step and the refusals that change nothing.
#include "text_app.h"

#include "core/size_dialog.h"
#include "text/restyle.h"

using namespace pel;
using namespace pel::test;

namespace {

// A line, a right-justified text, an ortho dimension, a radial dimension, an
// angular dimension and a leader, all selected.
struct MixedSelection : TextApp {
    // The tests address these rows by number, so the order of the addRow calls matters: 1 line, 2
    // text, 3 ortho, 4 radial, 5 angular, 6 leader. A kind added in the middle would shift every
    // later index.
    MixedSelection() {
        DrawingObject line;
        line.kind = Kind::Line, line.x2 = 100, line.status = Status::Sel, line.text = "??????";
        addRow(line);
        // Right-justified at x 200, so x1 is 200 less the width of two characters: 0.6 * 48 * 2 =
        // 57.6, which gives 142.4.
        DrawingObject text = textRow(200, 100, 48, 1, "AB");
        text.status = Status::Sel;
        addRow(text);
        DrawingObject ortho;
        ortho.kind = Kind::OrthoDimension, ortho.x5 = 50, ortho.y5 = 60, ortho.arrowSize = 24, ortho.endAngle = 24;
        ortho.arrowStyle = 2, ortho.text = "1'", ortho.fontName = "Times", ortho.status = Status::Sel;
        addRow(ortho);
        DrawingObject radial = ortho;
        // endAngle is 30 here, unlike the arrowSize of 24 taken over from ortho, so a test can
        // tell which of the two a copy's endAngle came from.
        radial.kind = Kind::RadialDimension, radial.endAngle = 30;
        addRow(radial);
        DrawingObject angular;
        angular.kind = Kind::AngularDimension, angular.arrowSize = 24, angular.arrowStyle = 24, angular.lineStyle = 3;
        angular.radius = 40, angular.startAngle = 0.5, angular.endAngle = 1.5, angular.textAngle = 20;
        angular.text = "45", angular.fontName = "Times", angular.status = Status::Sel;
        addRow(angular);
        DrawingObject leader = ortho;
        // The point is set to non-zero values so that a copy which drops it can be told from one
        // which keeps it.
        leader.kind = Kind::Leader, leader.x4 = 7, leader.y4 = 8, leader.text = "NOTE";
        addRow(leader);
    }
    int32_t undoRecords() const { return s.undo.undoPosition; }
};

} // namespace

// The five copies are appended in row order behind the six sources, so the copy of row i is row i
// + 5: the text of row 2 becomes row 7 and the leader of row 6 becomes row 11.
TEST(ChangeSelectFont, EveryTextAndDimensionIsReplacedAndTheLinesAreDeselected) {
    MixedSelection t;
    AppState& s = t.s;
    const std::string currentFont = s.ui.settsFontName;
    // The answer has to be queued before the command runs, because the command asks for the font
    // while it is running.
    t.app.dialogs.fontAnswers.push_back(FontChoice{"Courier", 10, true});
    const int32_t group = s.undo.undoGroup;
    t.command("tk14");
    ASSERT_EQ(t.rows(), 11);
    EXPECT_EQ(t.row(1).status, Status::On);
    for (int i = 2; i <= 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(t.row(i).status, Status::Out);
        // Starting from the whole source row and changing just the fields allowed to differ means
        // that a change to any other compared field fails the test too.
        DrawingObject expected = t.row(i);
        expected.status = Status::On;
        expected.fontName = "Courier";
        expected.associateName.clear(), expected.dxfTag.clear();
        if (expected.kind == Kind::Text) {
            // Measured at the size it is drawn at, the copy still ends at its
            // insertion point; the stored width is the source's.
            expected.x1 = 200 - TextApp::width(48, "AB");
        }
        if (expected.kind == Kind::Leader) expected.x4 = expected.y4 = 0; // a leader has no such point
        EXPECT_EQ(t.row(i + 5), expected);
    }
    EXPECT_EQ(t.row(10).lineStyle, 3) << "an angular dimension keeps its arrow style";
    // The font picked for the selection does not become the current font for new texts.
    EXPECT_EQ(s.ui.settsFontName, currentFont);
    EXPECT_EQ(s.settings.fontName, currentFont);
    EXPECT_EQ(s.undo.undoGroup, group + 1);
    EXPECT_EQ(s.ui.focus, Focus::Pic1);
    // One undo brings back all five sources, as On and no longer selected. The copies stay in the
    // table as Out rows.
    t.command("undu");
    for (int i = 2; i <= 6; ++i) EXPECT_EQ(t.row(i).status, Status::On);
    for (int i = 7; i <= 11; ++i) EXPECT_EQ(t.row(i).status, Status::Out);
}

TEST(ChangeSelectFont, RefusalsChangeNothingButTheSelection) {
    {
        TextApp t; // lines only
        DrawingObject line;
        line.kind = Kind::Line, line.x2 = 10, line.status = Status::Sel;
        t.addRow(line);
        t.command("tk14");
        EXPECT_EQ(t.messages(), std::vector<std::string>{NoValidEntityMessage});
        EXPECT_EQ(t.row(1).status, Status::On);
        EXPECT_EQ(t.app.dialogs.fontRequests, 0);
    }
    {
        MixedSelection t; // cancel
        t.app.dialogs.fontAnswers.push_back(std::nullopt);
        const int32_t records = t.undoRecords();
        t.command("tk14");
        EXPECT_EQ(t.rows(), 6);
        EXPECT_EQ(t.undoRecords(), records);
        // Cancelling the font dialog still drops the selection, although no row is replaced and
        // nothing is recorded.
        for (int i = 1; i <= 6; ++i) EXPECT_EQ(t.row(i).status, Status::On);
    }
    {
        MixedSelection t; // room for three copies of five
        t.s.objects.nextObjectIndex = ObjectTable::MaxObjects - 2;
        // Puts the six rows at MaxObjects - 8 to MaxObjects - 3, directly below the next free
        // index.
        for (int i = 1; i <= 6; ++i) t.s.objects[ObjectTable::MaxObjects - 9 + i] = t.row(i);
        const int32_t records = t.undoRecords();
        const int32_t group = t.s.undo.undoGroup;
        t.command("tk14");
        EXPECT_EQ(t.messages(), std::vector<std::string>{DrawingFullMessage});
        EXPECT_EQ(t.s.objects.nextObjectIndex, ObjectTable::MaxObjects - 2);
        EXPECT_EQ(t.undoRecords(), records);
        EXPECT_EQ(t.s.undo.undoGroup, group);
        // The room in the table is checked before the font dialog opens, so nobody picks a font
        // that cannot be applied.
        EXPECT_EQ(t.app.dialogs.fontRequests, 0);
    }
}

TEST(ChangeSelectFont, MoreRecordsThanTheRingKeepsAsksFirstAndNoChangesNothing) {
    TextApp t;
    AppState& s = t.s;
    DrawingObject text = textRow(100, 100, 48, 0, "A");
    text.status = Status::Sel;
    // The selection must be large enough for its replacement alone to overfill the undo ring; with
    // too few rows the question would not be asked.
    for (int i = 0; i < 15001; ++i) t.addRow(text);
    const int32_t next = s.objects.nextObjectIndex;
    t.app.dialogs.messageAnswers.push_back(MsgResult::No);
    t.command("tk14a");
    ASSERT_EQ(t.app.dialogs.messages.size(), 1u);
    EXPECT_EQ(t.app.dialogs.messages[0].text, UndoRingFullQuestion);
    EXPECT_EQ(t.app.dialogs.messages[0].buttons, MsgButtons::YesNo);
    // The question comes before the factor prompt. Answering No ends the command there and, unlike
    // a cancelled font dialog, leaves the texts selected.
    EXPECT_TRUE(t.app.dialogs.inputPrompts.empty());
    EXPECT_EQ(s.objects.nextObjectIndex, next);
    EXPECT_EQ(t.row(1).status, Status::Sel);
}

// Both bounds are exclusive and a comma counts as the decimal point. A character that cannot
// belong to a factor, such as a minus, a letter or a space, gets its own message and keeps the
// selection. Allowed characters that form no number in range, such as "." or "1.2.3", get the
// range message and deselect.
TEST(ScaleSelectFont, FactorAnswers) {
    struct Case {
        const char* answer;
        double factor; // 0: refused
        const char* message;
        bool keepsSelection;
    } cases[] = {
        {"2", 2, nullptr, false},
        {"1,5", 1.5, nullptr, false},
        {"0.26", 0.26, nullptr, false},
        {"3.99", 3.99, nullptr, false},
        {"0.25", 0, ScaleFactorMessage, false},
        {"4", 0, ScaleFactorMessage, false},
        {".", 0, ScaleFactorMessage, false},
        {"1.2.3", 0, ScaleFactorMessage, false},
        {"-2", 0, InvalidCharacterMessage, true},
        {"1.5x", 0, InvalidCharacterMessage, true},
        {"2 ", 0, InvalidCharacterMessage, true},
    };
    for (const Case& c : cases) {
        TextApp t;
        DrawingObject text = textRow(100, 100, 48, 0, "A");
        text.status = Status::Sel;
        t.addRow(text);
        t.app.dialogs.inputAnswers.push_back(std::string(c.answer));
        t.command("tk14a");
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(t.app.dialogs.inputPrompts[0], "Enter font scale factor:\n\r(Factor must be > 0.25 and < 4.)");
        EXPECT_EQ(t.app.dialogs.inputTitles[0], "Scale Select Font");
        if (c.factor > 0) {
            ASSERT_EQ(t.rows(), 2);
            EXPECT_FLOAT_EQ(t.row(2).x2, static_cast<float>(48 * c.factor));
            EXPECT_TRUE(t.messages().empty());
        } else {
            EXPECT_EQ(t.rows(), 1);
            EXPECT_EQ(t.messages(), std::vector<std::string>{c.message});
            EXPECT_EQ(t.row(1).status, c.keepsSelection ? Status::Sel : Status::On);
        }
    }
}

// Eight sources, seven of them with a text to scale, so the copy of row i is row i + 7: 9 text, 10
// ortho, 11 radial, 12 angular, 13 leader, 14 centred, 15 empty.
TEST(ScaleSelectFont, SizesScaleAndJustifiedOutputPointsMoveAboutTheInsertionPoint) {
    MixedSelection t;
    DrawingObject centred = textRow(300, 100, 48, 2, "ABCD");
    // textRow moves x1 back by the full width for every justification but 0. A centred text needs
    // half of it: 300 - 115.2 / 2 = 242.4.
    centred.x1 = 300 - TextApp::width(48, "ABCD") / 2;
    centred.status = Status::Sel;
    t.addRow(centred);
    DrawingObject empty = textRow(400, 100, 48, 1, "");
    empty.status = Status::Sel;
    t.addRow(empty);
    t.s.ui.text1 = "HALL"; // a Place Text line being typed
    t.app.dialogs.inputAnswers.push_back(std::string("2"));
    t.command("tk14a");
    EXPECT_EQ(t.s.ui.text1, "HALL");
    ASSERT_EQ(t.rows(), 15);
    const DrawingObject& text = t.row(9);
    EXPECT_FLOAT_EQ(text.x2, 96);
    // The distance from the insertion point to the output point grows with the factor: 57.6
    // becomes 115.2, so x1 moves from 142.4 to 84.8 while x4 stays at 200.
    EXPECT_FLOAT_EQ(text.x1, 200 - 2 * TextApp::width(48, "AB"));
    EXPECT_EQ(text.x4, 200);
    EXPECT_FLOAT_EQ(text.radius, TextApp::width(48, "AB")) << "the width is not scaled";
    EXPECT_FLOAT_EQ(t.row(14).x1, 300 - TextApp::width(48, "ABCD"));
    EXPECT_EQ(t.row(15).x1, 400) << "an empty text keeps its point";
    const DrawingObject& ortho = t.row(10);
    EXPECT_EQ(ortho.arrowSize, 48);
    EXPECT_EQ(ortho.endAngle, 48);
    EXPECT_EQ(ortho.x5, 50) << "the text position stays";
    // The source's endAngle was 30, so scaling that field would give 60; 48 comes from the
    // arrowSize of 24.
    EXPECT_EQ(t.row(11).endAngle, 48) << "a radial dimension's copy takes twice its arrow size";
    EXPECT_EQ(t.row(13).endAngle, 48) << "so does a leader's";
    EXPECT_EQ(t.row(13).arrowSize, 48);
    const DrawingObject& angular = t.row(12);
    // In an angular dimension arrowStyle holds a size and is scaled from 24 to 48, while lineStyle
    // holds the arrow style and must stay 3.
    EXPECT_EQ(angular.arrowStyle, 48);
    EXPECT_EQ(angular.arrowSize, 48);
    EXPECT_EQ(angular.radius, 40);
    EXPECT_EQ(angular.lineStyle, 3);
    t.command("undu");
    for (int i = 9; i <= 15; ++i) EXPECT_EQ(t.row(i).status, Status::Out);
}
