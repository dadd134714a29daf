// Change in the Edits menu and the dialog's Accept and Cancel in the change
// mode: copies by kind that start from a clean row, one undo group, an Accept
// that asks for no change, the drawing that is full and the change too large
// for the undo ring.
#include "core/buttons.h"
#include "core/undo.h"
#include "snapselect/filter_dialog.h"
#include "support/rows.h"
#include "support/scenario.h"
#include "support/undo_step.h"

#include <gtest/gtest.h>

#include <vector>

using namespace pel;
using test::add;
using test::shape;

namespace {

// One object of each kind that a Change copies, selected, drawn from the
// Line function; each row beyond the table's end holds leftovers of an
// earlier occupant.
struct Selection : test::Scenario {
    std::vector<int32_t> selected;
    Selection() {
        DrawingObject line = shape(Kind::Line, {1, 2, 3, 4});
        line.lineStyle = 2;
        line.colour = Colour::Green;
        DrawingObject circle = shape(Kind::Circle, {5, 6}, 7);
        circle.text = "Hatch";
        DrawingObject arc = shape(Kind::Arc, {1, 2, 3, 4, 5, 6, 7, 8}, 9);
        arc.startAngle = 0.5, arc.endAngle = 1.5;
        DrawingObject ellipse = shape(Kind::Ellipse, {1, 2, 3, 4, 0.5f, 6});
        DrawingObject point = shape(Kind::Point, {8, 9});
        point.lineStyle = 3;
        DrawingObject text = shape(Kind::Text, {1, 2, 96, 1, 1, 0, 3, 4}, 55);
        text.startAngle = 30, text.text = "Kitchen", text.fontName = "Arial", text.lineStyle = 2;
        DrawingObject ortho = shape(Kind::OrthoDimension, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        ortho.arrowStyle = 2, ortho.arrowSize = 48, ortho.startAngle = 90, ortho.endAngle = 48;
        ortho.text = "12'", ortho.fontName = "Arial", ortho.lineStyle = 4;
        DrawingObject radial = shape(Kind::RadialDimension, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        radial.lineStyle = 1;
        DrawingObject leader = shape(Kind::Leader, {1, 2, 3, 4, 5, 6, 0, 0, 9, 10});
        leader.text = "Note";
        DrawingObject angular = shape(Kind::AngularDimension, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 25);
        angular.lineStyle = 3, angular.textAngle = 45, angular.arrowStyle = 48, angular.startAngle = 0.1;
        for (const DrawingObject& o : {line, circle, arc, ellipse, point, text, ortho, radial, leader, angular}) {
            const int32_t row = add(s, o);
            s.objects[row].status = Status::Sel;
            selected.push_back(row);
        }
        for (int32_t i = s.objects.nextObjectIndex; i < s.objects.nextObjectIndex + 20; ++i) {
            DrawingObject& junk = s.objects[i];
            junk.x5 = 777, junk.y3 = 777, junk.textAngle = 777, junk.radius = 777;
            junk.associateName = "Door", junk.dxfTag = "1F", junk.fontName = "Junk", junk.text = "Endhatch";
        }
    }
    // The copy of the i-th selected object.
    const DrawingObject& copyOf(size_t i) const { return s.objects[selected.back() + 1 + static_cast<int32_t>(i)]; }
};

// What a copy holds besides layer, colour and style: the object's own fields
// by its kind, and nothing else.
DrawingObject expectedCopy(const DrawingObject& from) {
    DrawingObject to;
    to.kind = from.kind;
    to.status = Status::On;
    to.layer = from.layer, to.colour = from.colour, to.lineStyle = from.lineStyle;
    to.x1 = from.x1, to.y1 = from.y1;
    if (from.kind != Kind::Ellipse) to.text = from.text;
    if (from.kind != Kind::Point) to.x2 = from.x2, to.y2 = from.y2;
    switch (from.kind) {
    case Kind::Circle: to.x2 = to.y2 = 0, to.radius = from.radius; break;
    case Kind::Arc:
        to.x3 = from.x3, to.y3 = from.y3, to.x4 = from.x4, to.y4 = from.y4, to.radius = from.radius;
        to.startAngle = from.startAngle, to.endAngle = from.endAngle;
        break;
    case Kind::Ellipse: to.x3 = from.x3, to.y3 = from.y3; break;
    case Kind::Text:
        to.x3 = from.x3, to.x4 = from.x4, to.y4 = from.y4, to.radius = from.radius, to.startAngle = from.startAngle;
        to.fontName = from.fontName;
        break;
    case Kind::OrthoDimension:
    case Kind::RadialDimension:
    case Kind::Leader:
    case Kind::AngularDimension:
        to.x3 = from.x3, to.y3 = from.y3, to.x4 = from.x4, to.y4 = from.y4, to.x5 = from.x5, to.y5 = from.y5;
        to.arrowStyle = from.arrowStyle, to.arrowSize = from.arrowSize;
        to.startAngle = from.startAngle, to.endAngle = from.endAngle, to.fontName = from.fontName;
        if (from.kind == Kind::AngularDimension) to.textAngle = from.textAngle, to.radius = from.radius;
        break;
    default: break;
    }
    return to;
}

TEST(ChangeProperties, AcceptReplacesEachObjectByACleanCopy) {
    Selection t;
    AppState& s = t.s;
    const int32_t group = s.undo.undoGroup;
    t.command("editschange");
    EXPECT_EQ(s.cmd.currentFunction, "Change");
    EXPECT_EQ(s.cmd.baseFunction, "Line");
    EXPECT_TRUE(s.cmd.editHoldsSelection);
    EXPECT_EQ(s.ui.filter.caption, "Change Properties");
    EXPECT_TRUE(s.ui.filter.visible);
    EXPECT_EQ(s.ui.focus, Focus::FilterList);
    ASSERT_EQ(s.ui.filter.list1.size(), 16u);

    s.routines.events.filterList1Click(s, 1); // the layer the objects are on
    t.command("frmfilter.Command1");
    ASSERT_EQ(t.rows(), 20);
    for (size_t i = 0; i < t.selected.size(); ++i) {
        const DrawingObject& original = s.objects[t.selected[i]];
        DrawingObject expected = expectedCopy(original);
        // Points, texts, ortho and radial dimensions and leaders lose their
        // line style; angular dimensions keep theirs (their arrow style).
        if (original.kind >= Kind::Point && original.kind <= Kind::Leader) expected.lineStyle = 0;
        EXPECT_EQ(t.copyOf(i), expected) << "kind " << original.kind;
        EXPECT_EQ(original.status, Status::Out);
    }
    // One group: the copies "on" in row order, then the originals "out".
    EXPECT_EQ(s.undo.undoGroup, group + 1);
    EXPECT_EQ(s.undo.undoCursor, group + 1);
    for (int32_t p = 10; p < 30; ++p) EXPECT_EQ(s.undo.records[static_cast<size_t>(p)].group, group);
    EXPECT_EQ(s.undo.records[10].objectIndex, t.selected.back() + 1);
    EXPECT_EQ(s.undo.records[10].action, UndoAction::On);
    EXPECT_EQ(s.undo.records[20].objectIndex, t.selected.front());
    EXPECT_EQ(s.undo.records[20].action, UndoAction::Out);

    EXPECT_EQ(s.cmd.currentFunction, "Line");
    EXPECT_EQ(s.cmd.step, 0);
    EXPECT_FALSE(s.cmd.editHoldsSelection);
    EXPECT_FALSE(s.ui.filter.visible);
    EXPECT_EQ(s.ui.focus, Focus::Pic1);
    EXPECT_TRUE(t.pic.has(test::SurfaceCall::Cls)) << "repainted";

    // One Undo brings the originals back, not selected.
    undo(s);
    for (int32_t row : t.selected) EXPECT_EQ(s.objects[row].status, Status::On);
    for (size_t i = 0; i < t.selected.size(); ++i) EXPECT_EQ(t.copyOf(i).status, Status::Out);
}

// Every box at All asks for no change: no copies and no undo step, the
// selection held for another choice, and the entry box says so.
TEST(ChangeProperties, AcceptWithEveryBoxAtAllChangesNothingAndSaysSo) {
    Selection t;
    AppState& s = t.s;
    const int32_t position = s.undo.undoPosition, group = s.undo.undoGroup;
    t.command("editschange");
    t.command("frmfilter.cu10");
    t.command("frmfilter.Text3"); // the colour back to All
    t.command("frmfilter.Command1");
    EXPECT_EQ(s.ui.entry, NothingToChangeMessage);
    EXPECT_EQ(t.rows(), 10);
    EXPECT_EQ(s.undo.undoPosition, position);
    EXPECT_EQ(s.undo.undoGroup, group);
    for (int32_t row : t.selected) EXPECT_EQ(s.objects[row].status, Status::Sel) << row;
    EXPECT_EQ(s.cmd.currentFunction, "Line");
    EXPECT_FALSE(s.cmd.editHoldsSelection);
    EXPECT_FALSE(s.ui.filter.visible);
    EXPECT_EQ(s.ui.focus, Focus::Pic1);

    // The selection serves the next Change as it is.
    t.command("editschange");
    t.command("frmfilter.cu10");
    t.command("frmfilter.Command1");
    EXPECT_EQ(t.rows(), 20);
    EXPECT_EQ(t.copyOf(0).colour, Colour::Brown);
}

// The selection gone while the dialog was open (Esc in the main window
// ended the edit): Accept has nothing to copy, and says so rather than
// closing as if it had changed something.
TEST(ChangeProperties, AcceptAfterTheSelectionIsGoneChangesNothingAndSaysSo) {
    Selection t;
    AppState& s = t.s;
    t.command("editschange");
    t.esc();
    ASSERT_FALSE(anySelected(s));
    const int32_t position = s.undo.undoPosition, group = s.undo.undoGroup;
    t.command("frmfilter.cu8"); // red
    t.command("frmfilter.Command1");
    EXPECT_EQ(s.ui.entry, NothingSelectedToChangeMessage);
    EXPECT_EQ(t.rows(), 10);
    EXPECT_EQ(s.undo.undoPosition, position);
    EXPECT_EQ(s.undo.undoGroup, group);
    EXPECT_FALSE(s.ui.filter.visible);
    EXPECT_EQ(s.ui.filter.text3, "All");
}

TEST(ChangeProperties, LayerColourAndStyleFollowTheBoxesAndTheKind) {
    Selection t;
    AppState& s = t.s;
    s.layers.rows[5].layerState = "Off:";
    t.command("editschange");
    s.routines.events.filterList1Click(s, 5);
    t.command("frmfilter.cu10");
    t.command("frmfilter.st6");
    t.command("frmfilter.Command1");
    for (size_t i = 0; i < t.selected.size(); ++i) {
        const DrawingObject& copy = t.copyOf(i);
        const int16_t kind = s.objects[t.selected[i]].kind;
        EXPECT_EQ(copy.layer, 5);
        EXPECT_EQ(copy.status, Status::On) << "on a hidden layer too";
        EXPECT_EQ(copy.colour, Colour::Brown) << "kind " << kind;
        const int16_t style = kind <= Kind::Ellipse ? 1 : kind == Kind::AngularDimension ? 3 : 0;
        EXPECT_EQ(copy.lineStyle, style) << "kind " << kind;
    }
    EXPECT_EQ(s.layers.rows[5].layerUsed, "Yes:");
    // The next Window Select Filtered starts from All.
    EXPECT_EQ(s.filter.layer, -1);
    EXPECT_EQ(s.filter.colour, 0);
    EXPECT_EQ(s.filter.lineStyle, -1);
    EXPECT_EQ(s.ui.filter.text3, "All");
}

TEST(ChangeProperties, ASelectedHatchRunIsCopiedIntoARunAgain) {
    test::Scenario t;
    AppState& s = t.s;
    add(s, shape(Kind::Line, {0, 0, 5, 5}));
    const char* markers[] = {"Beginhatch", "Hatch", "Hatch", "Endhatch"};
    const int16_t kinds[] = {Kind::Line, Kind::Circle, Kind::Point, Kind::Arc};
    for (int i = 0; i < 4; ++i) {
        DrawingObject o = shape(kinds[i], {10.0f * i, 10, 20, 20}, 3);
        o.text = markers[i];
        o.status = Status::Sel;
        add(s, o);
    }
    t.command("editschange");
    t.command("frmfilter.cu5");
    t.command("frmfilter.Command1");
    ASSERT_EQ(t.rows(), 9);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s.objects[6 + i].text, markers[i]);
        EXPECT_EQ(s.objects[6 + i].kind, kinds[i]);
        EXPECT_EQ(s.objects[6 + i].colour, Colour::Blue);
    }
    EXPECT_EQ(s.objects[1].status, Status::On) << "not selected, not touched";
}

TEST(ChangeProperties, CancelDropsTheSelectionAndWritesNothing) {
    Selection t;
    AppState& s = t.s;
    t.command("editschange");
    t.command("frmfilter.cu10");
    t.command("frmfilter.Command2");
    EXPECT_EQ(t.rows(), 10);
    EXPECT_EQ(s.undo.undoPosition, 10);
    for (int32_t row : t.selected) EXPECT_EQ(s.objects[row].status, Status::On);
    EXPECT_EQ(s.cmd.currentFunction, "Line");
    EXPECT_FALSE(s.cmd.editHoldsSelection);
    EXPECT_FALSE(s.ui.filter.visible);
    EXPECT_EQ(s.ui.filter.text3, "All");
    EXPECT_EQ(s.filter.colour, 0);
    EXPECT_EQ(s.ui.focus, Focus::Pic1);
}

// A press in the drawing area closes the dialog as its Cancel: the edit ends
// with nothing changed and the selection let go, and the press is only that
// (no point for the function resumed, no pop-up menu).
TEST(ChangeProperties, APressInTheDrawingAreaIsTheDialogsCancel) {
    for (const int button : {Button::Left, Button::Right}) {
        SCOPED_TRACE(button == Button::Left ? "left" : "right");
        Selection t;
        AppState& s = t.s;
        t.command("editschange");
        EXPECT_EQ(s.cmd.stepPrompt, "(Choose in the Change Properties dialog:)");
        t.command("frmfilter.cu8"); // 4:Red
        const int popups = t.app.host.popups;
        t.press(500, 500, button);
        EXPECT_FALSE(s.ui.filter.visible);
        EXPECT_EQ(s.cmd.currentFunction, "Line");
        EXPECT_EQ(s.cmd.step, 0);
        EXPECT_EQ(s.cmd.stepPrompt, "(Enter beginning point of line:)");
        EXPECT_FALSE(s.cmd.editHoldsSelection);
        EXPECT_EQ(t.app.host.popups, popups);
        for (const int32_t row : t.selected) EXPECT_EQ(s.objects[row].status, Status::On) << row;
        EXPECT_EQ(t.rows(), 10);
        EXPECT_EQ(s.ui.filter.text3, "All");
    }
}

// Another function started while the dialog is open takes the edit's place,
// and the dialog goes with the edit: a choice left in it could otherwise be
// accepted on the next function's selection.
TEST(ChangeProperties, AFunctionStartedWhileTheDialogIsOpenClosesIt) {
    Selection t;
    AppState& s = t.s;
    t.command("editschange");
    t.command("frmfilter.cu8"); // 4:Red
    const int hides = t.app.host.filterHides;
    t.command("funkc2");
    EXPECT_EQ(s.cmd.currentFunction, "2pt. Circle");
    EXPECT_FALSE(s.ui.filter.visible);
    EXPECT_GT(t.app.host.filterHides, hides);
    EXPECT_EQ(s.ui.filter.text3, "All");
    EXPECT_EQ(t.rows(), 10);
}

TEST(ChangeProperties, ChangeWithNothingSelectedOpensNothingAndStillResetsTheFilter) {
    test::Scenario t;
    AppState& s = t.s;
    add(s, shape(Kind::Line, {0, 0, 5, 5}));
    t.command("funkwf");
    t.command("frmfilter.ob6");
    t.command("frmfilter.Command1");
    const int shows = t.app.host.filterShows;
    s.ui.text1 = "typed";
    t.command("editschange");
    EXPECT_EQ(s.ui.entry, "Nothing selected!");
    EXPECT_EQ(s.ui.text1, "");
    EXPECT_EQ(s.ui.focus, Focus::Pic1);
    EXPECT_EQ(t.app.host.filterShows, shows);
    EXPECT_FALSE(s.ui.filter.visible);
    EXPECT_EQ(s.cmd.currentFunction, "Window Select Filtered");
    EXPECT_FALSE(s.cmd.editHoldsSelection);
    EXPECT_EQ(s.filter.kind, -1);
    EXPECT_EQ(s.ui.filter.text2, "All");
}

TEST(ChangeProperties, AChangeThatDoesNotFitChangesNothingAndSaysSo) {
    Selection t;
    AppState& s = t.s;
    // Nine free rows for ten copies.
    s.objects.nextObjectIndex = ObjectTable::MaxObjects + 1 - 9;
    for (size_t i = 0; i < t.selected.size(); ++i) {
        DrawingObject& o = s.objects[s.objects.nextObjectIndex - 1 - static_cast<int32_t>(i)];
        o = s.objects[t.selected[i]];
        s.objects[t.selected[i]].status = Status::On;
    }
    const int32_t next = s.objects.nextObjectIndex, position = s.undo.undoPosition, group = s.undo.undoGroup;
    t.command("editschange");
    t.command("frmfilter.cu10");
    t.command("frmfilter.Command1");
    ASSERT_EQ(t.app.dialogs.messages.size(), 1u);
    EXPECT_EQ(t.app.dialogs.messages[0].text, DrawingFullMessage);
    EXPECT_EQ(s.objects.nextObjectIndex, next);
    EXPECT_EQ(s.undo.undoPosition, position);
    EXPECT_EQ(s.undo.undoGroup, group);
    for (int32_t i = 1; i < next; ++i) EXPECT_NE(s.objects[i].status, Status::Out) << i;
    // The edit ends as Cancel ends it.
    EXPECT_EQ(s.objects[next - 1].status, Status::On);
    EXPECT_EQ(s.cmd.currentFunction, "Line");
    EXPECT_FALSE(s.cmd.editHoldsSelection);
    EXPECT_FALSE(s.ui.filter.visible);
}

TEST(ChangeProperties, AChangeBeyondTheUndoRingIsMadeOnlyWhenTheUserSaysYes) {
    for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
        test::Scenario t;
        AppState& s = t.s;
        // 15,001 copies and as many retired rows: 30,002 records.
        for (int i = 0; i < 15001; ++i) {
            DrawingObject& o = newRow(s);
            o = shape(Kind::Point, {static_cast<float>(i), 0});
            o.status = Status::Sel;
            commitNewRow(s);
        }
        closeUndoStep(s);
        const int32_t position = s.undo.undoPosition;
        t.command("editschange");
        t.command("frmfilter.cu10");
        t.app.dialogs.messageAnswers.push_back(answer);
        t.command("frmfilter.Command1");
        ASSERT_EQ(t.app.dialogs.messages.size(), 1u);
        EXPECT_EQ(t.app.dialogs.messages[0].buttons, MsgButtons::YesNo);
        if (answer == MsgResult::No) {
            EXPECT_EQ(t.rows(), 15001);
            EXPECT_EQ(s.undo.undoPosition, position);
            EXPECT_EQ(s.objects[1].status, Status::Sel);
            EXPECT_EQ(s.cmd.currentFunction, "Change") << "the edit stays open";
            EXPECT_TRUE(s.ui.filter.visible);
        } else {
            EXPECT_EQ(t.rows(), 30002);
            EXPECT_EQ(s.objects[1].status, Status::Out);
            EXPECT_EQ(s.objects[30002].colour, Colour::Brown);
            EXPECT_EQ(s.cmd.currentFunction, s.cmd.baseFunction);
        }
    }
}

} // namespace
