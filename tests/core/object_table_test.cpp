// The appenders' fields kind by kind, the append protocol, and the capacity of
// the table.
#include "model/kinds/text.h"
#include "model/object_table.h"
#include "model/state.h"
#include "support/scripted.h"
#include "support/undo_step.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace pel;

namespace {

// Point i of a row's values, each told apart from the others: (10 i, 10 i + 1).
PointF pt(int i) { return {10.0f * static_cast<float>(i), 10.0f * static_cast<float>(i) + 1}; }

} // namespace

TEST(Appenders, WriteTheCommonFieldsAndOnlyTheRowAtTheNextIndex) {
    test::TestApp app;
    AppState& s = app.s;
    // Layer, colour and line style are not arguments of the appenders. They are copied from the
    // settings at the time of the append.
    s.settings.workingLayer = 7;
    s.settings.currentColour = Colour::Red;
    s.settings.currentLineStyle = 3;
    appendLine(s, pt(1), pt(2));
    // The first row of an empty table is number 1, the index that nextObjectIndex starts from.
    const DrawingObject& o = s.objects[1];
    EXPECT_EQ(o.kind, Kind::Line);
    EXPECT_EQ(o.status, Status::On);
    EXPECT_EQ(o.layer, 7);
    EXPECT_EQ(o.colour, Colour::Red);
    EXPECT_EQ(o.lineStyle, 3);
    EXPECT_EQ(o.x1, 10.0f);
    // The second point is pt(2) = (20, 21), so y2 is 21.
    EXPECT_EQ(o.y2, 21.0f);
    // An appender neither advances the table nor logs nor marks the layer.
    EXPECT_EQ(s.objects.nextObjectIndex, 1);
    // Logging and marking the layer are left to commitNewRow, so an append that is not committed
    // leaves no trace in the undo records.
    EXPECT_EQ(s.undo.undoPosition, 0);
    EXPECT_EQ(s.layers.rows[7].layerUsed, "No :");

    // A second appender on the same row: its values stand.
    appendPoint(s, pt(1));
    // The next index has not moved, so the point replaces the line in row 1. Its x2 is 0 and not
    // the line's 20, which shows that the row was cleared first.
    EXPECT_EQ(s.objects[1].kind, Kind::Point);
    EXPECT_EQ(s.objects[1].x2, 0.0f);
}

TEST(Appenders, DimensionsKeepArrowStyleAndSizeWhereEachKindStoresThem) {
    test::TestApp app;
    AppState& s = app.s;
    // Style 2, size 30 and line style 4 all differ, so each number found in a row tells which
    // setting it came from.
    s.settings.arrowStyle = 2;
    s.settings.arrowSize = 30;
    s.settings.currentLineStyle = 4;
    s.ui.text1 = "12'-6\"";

    appendOrthoDimension(s, {.firstPoint = pt(5),
                             .secondPoint = pt(6),
                             .lineEndOnSecond = pt(7),
                             .lineEndOnFirst = pt(8),
                             .text = pt(1),
                             .textAngle = 0});
    // This is a copy of the row. It has to be taken again after each append below, or the checks
    // would read the previous kind.
    DrawingObject o = s.objects[1];
    EXPECT_EQ(o.kind, Kind::OrthoDimension);
    EXPECT_EQ(o.arrowStyle, 2.0f);
    EXPECT_EQ(o.arrowSize, 30.0f);
    // The arrow size is kept a second time here, as a double, beside the float in arrowSize.
    EXPECT_EQ(o.endAngle, 30.0);
    // The current line style of 4 is not taken over by this kind.
    EXPECT_EQ(o.lineStyle, 0);
    EXPECT_EQ(o.text, "12'-6\"");
    EXPECT_EQ(o.x1, 50.0f); // the first point
    EXPECT_EQ(o.x5, 10.0f); // the text's

    appendRadialDimension(s, {.centre = pt(1), .elbow = pt(2), .shoulderEnd = pt(5), .arrowTip = pt(3), .text = pt(4)});
    o = s.objects[1];
    EXPECT_EQ(o.x3, 50.0f); // the shoulder's end
    EXPECT_EQ(o.x4, 30.0f); // the arrow's tip
    EXPECT_EQ(o.startAngle, 0.0);

    appendLeader(s, {.arrowTip = pt(1), .elbow = pt(2), .shoulderEnd = pt(3), .text = pt(4)});
    o = s.objects[1];
    EXPECT_EQ(o.kind, Kind::Leader);
    EXPECT_EQ(o.x5, 40.0f);
    EXPECT_EQ(o.arrowStyle, 2.0f);

    appendAngularDimension(s, {.vertex = pt(1),
                               .firstRayPoint = pt(7),
                               .secondRayPoint = pt(8),
                               .arcStart = pt(3),
                               .text = pt(2),
                               .radius = 99,
                               .startAngle = 0.5,
                               .endAngle = 1.5,
                               .textAngle = 45});
    o = s.objects[1];
    EXPECT_EQ(o.arrowStyle, 30.0f); // the size, not the style
    EXPECT_EQ(o.lineStyle, 2);      // the style
    EXPECT_EQ(o.textAngle, 45.0);
    EXPECT_EQ(o.radius, 99.0f);
    EXPECT_EQ(o.x2, 70.0f); // the first ray's point
}

TEST(Appenders, TextTakesTheSettingsAndAnInsertedLineStandsLevelAndLeftAtItsPoint) {
    test::TestApp app;
    AppState& s = app.s;
    s.settings.textJustification = 2;
    s.settings.textRotation = 30;
    s.settings.textSize = 24;
    s.cmd.anchorX = 5;
    s.cmd.anchorY = 6;
    s.ui.text1 = "NOTE";
    s.platform.pic1->setFontName("Arial");
    // The underline is the setting's, whatever the menu's mark shows.
    s.ui.setChecked("tk12", true);

    appendText(s, TextStand::AsSet, {1, 2}, 77);
    // The view reads the row itself and not a copy, so the checks after the second append use the
    // same `t` and see the new values.
    const TextFields<const DrawingObject> t{s.objects[1]};
    const auto xy = [](PointF p) { return std::make_pair(p.x, p.y); };
    EXPECT_EQ(xy(t.outputPoint()), std::make_pair(1.0f, 2.0f));
    EXPECT_EQ(t.height(), 24.0f);
    EXPECT_EQ(t.justification(), 2.0f);
    // The menu mark is on and the setting off, and the row follows the setting. The second append
    // turns both round to show the same from the other side.
    EXPECT_EQ(t.underline(), 0.0f);
    EXPECT_EQ(xy(t.insertionPoint()), std::make_pair(5.0f, 6.0f));
    EXPECT_EQ(t.angle(), 30.0);
    EXPECT_EQ(t.width(), 77.0f);
    EXPECT_EQ(t.string(), "NOTE");
    EXPECT_EQ(t.font(), "Arial");
    EXPECT_EQ(s.objects[1].lineStyle, 0);

    s.settings.textUnderline = true;
    s.ui.setChecked("tk12", false);
    // An inserted line ignores the justification of 2, the rotation of 30 and the anchor (5, 6)
    // that the first append took from the state. The underline still follows its setting.
    appendText(s, TextStand::Inserted, {1, 2}, 77);
    EXPECT_EQ(t.underline(), 1.0f);
    EXPECT_EQ(t.justification(), 0.0f);
    EXPECT_EQ(t.angle(), 0.0);
    EXPECT_EQ(xy(t.insertionPoint()), std::make_pair(1.0f, 2.0f)); // the output point itself
}

TEST(AppendProtocol, LogsMarksTheLayerAndAdvances) {
    test::TestApp app;
    AppState& s = app.s;
    s.settings.workingLayer = 3;
    appendCircle(s, {}, 0);
    // The order matters: the appender fills the row at the next index, the commit logs that row
    // and moves the index on, and closing the step ends the undo group.
    commitNewRow(s);
    closeUndoStep(s);
    EXPECT_EQ(s.objects.nextObjectIndex, 2);
    EXPECT_EQ(s.layers.rows[3].layerUsed, "Yes:");
    EXPECT_EQ(s.undo.undoPosition, 1);
    EXPECT_EQ(s.undo.records[0].objectIndex, 1);
    EXPECT_EQ(s.undo.records[0].action, UndoAction::On);
    // The record carries the number the group had while it was open, 0. Closing the step moves the
    // counter to 1 for the records that follow.
    EXPECT_EQ(s.undo.records[0].group, 0);
    EXPECT_EQ(s.undo.undoGroup, 1);
    EXPECT_EQ(s.undo.undoCursor, 1);

    // Retiring keeps the row in the table and changes its status, and it logs a second record of
    // its own.
    retireRow(s, 1);
    EXPECT_EQ(s.objects[1].status, Status::Out);
    EXPECT_EQ(s.undo.records[1].action, UndoAction::Out);
}

TEST(AppendProtocol, ANewRowStartsClearedWhateverTheRowHeldBefore) {
    test::TestApp app;
    AppState& s = app.s;
    // None of these three is a field a line fills in, so a value still there after the append
    // could only be left over from before.
    s.objects[1].text = "Beginhatch";
    s.objects[1].radius = 12;
    s.objects[1].associateName = "DOOR";
    appendLine(s, {}, {});
    EXPECT_EQ(s.objects[1].text, "");
    EXPECT_EQ(s.objects[1].radius, 0.0f);
    EXPECT_EQ(s.objects[1].associateName, "");
}

TEST(Capacity, AnOperationThatDoesNotFitAppendsNothingAndSaysTheDrawingIsFull) {
    test::TestApp app;
    AppState& s = app.s;
    // Rows are numbered from 1 to MaxObjects, so a next index equal to MaxObjects leaves that last
    // row free, and MaxObjects + 1 means a full table.
    s.objects.nextObjectIndex = ObjectTable::MaxObjects; // one free row left
    EXPECT_TRUE(ensureRoom(s, 1));
    EXPECT_TRUE(app.dialogs.messages.empty());
    EXPECT_FALSE(ensureRoom(s, 2));
    ASSERT_EQ(app.dialogs.messages.size(), 1u);
    EXPECT_EQ(app.dialogs.messages[0].text, DrawingFullMessage);
    EXPECT_EQ(s.objects.nextObjectIndex, ObjectTable::MaxObjects);
    EXPECT_EQ(s.undo.undoPosition, 0);

    // The refusal above changed nothing, so the last row can still be filled. After that even a
    // single row is refused.
    appendLine(s, {}, {});
    commitNewRow(s);
    EXPECT_EQ(s.objects.nextObjectIndex, ObjectTable::MaxObjects + 1);
    EXPECT_FALSE(ensureRoom(s, 1));
}

TEST(Capacity, TheUndoGroupAsksForTheRowsBeforeTheRecordsAndSaysWhyItRefuses) {
    // The question writes the ring's size as the user reads numbers.
    EXPECT_EQ(UndoRingFullQuestion, "This change needs more than the 30,000 undo records the program keeps, so it "
                                    "cannot be undone. Make it anyway?");
    using Room = UndoGroup::Room;
    // `answer` is empty where no question may be asked, and `asked` lists the expected messages in
    // order.
    struct Case {
        const char* what;
        int32_t freeRows;
        int64_t rows, records;
        std::optional<MsgResult> answer; // to the ring question
        Room room;
        std::vector<std::string> asked;
    };
    // The second case exceeds both limits and expects just the drawing-full message, which fixes
    // the order of the two checks. In the third, 2^32 rows cut to 32 bits would be 0 and seem to
    // fit, so the count has to stay 64 bits wide.
    const Case cases[] = {
        {"rows and records fit", 2, 2, UndoRing::Size, std::nullopt, Room::Granted, {}},
        {"one row too many: no question follows",
         2,
         3,
         UndoRing::Size + 1,
         std::nullopt,
         Room::DrawingFull,
         {DrawingFullMessage}},
        {"more rows than 32 bits hold", 2, int64_t{1} << 32, 0, std::nullopt, Room::DrawingFull, {DrawingFullMessage}},
        {"no rows on a full table", 0, 0, 1, std::nullopt, Room::Granted, {}},
        {"more records than the ring, declined",
         2,
         1,
         UndoRing::Size + 1,
         MsgResult::No,
         Room::Declined,
         {UndoRingFullQuestion}},
        {"more records than the ring, accepted",
         2,
         1,
         UndoRing::Size + 1,
         MsgResult::Yes,
         Room::Granted,
         {UndoRingFullQuestion}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestApp app;
        AppState& s = app.s;
        // With 2 free rows the next index is MaxObjects - 1, leaving that row and MaxObjects. With
        // 0 it is MaxObjects + 1, a full table.
        s.objects.nextObjectIndex = ObjectTable::MaxObjects + 1 - c.freeRows;
        if (c.answer) app.dialogs.messageAnswers.push_back(*c.answer);
        {
            // The inner block ends the group before the checks below, so they also cover what its
            // destructor does.
            UndoGroup group(s);
            EXPECT_EQ(group.ask(c.rows, c.records), c.room);
        }
        // ASSERT, because the loop after it indexes the messages by the expected count.
        ASSERT_EQ(app.dialogs.messages.size(), c.asked.size());
        for (size_t i = 0; i < c.asked.size(); ++i) EXPECT_EQ(app.dialogs.messages[i].text, c.asked[i]);
        // Asking writes nothing, so the group leaves no step behind.
        EXPECT_EQ(s.undo.undoPosition, 0);
        EXPECT_EQ(s.undo.undoGroup, 0);
    }
}
