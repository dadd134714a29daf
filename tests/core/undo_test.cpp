// Undo and Redo over the ring: the worked walk, the edge cases users meet, and
// the turn of the ring.
#include "model/object_table.h"
#include "support/undo_step.h"
#include "model/state.h"
#include "core/undo.h"
#include "support/scripted.h"

#include <gtest/gtest.h>

using namespace pel;

namespace {

// One logged operation: `count` lines appended as one group.
void addLines(AppState& s, int count) {
    for (int i = 0; i < count; ++i) {
        s.work.workX[1] = static_cast<float>(i);
        s.work.workX[2] = static_cast<float>(i + 10);
        appendLine(s);
        commitNewRow(s);
    }
    closeUndoStep(s);
}

struct Counters {
    int32_t group, undoCursor, redoCursor;
};

Counters counters(const AppState& s) { return {s.undo.undoGroup, s.undo.undoCursor, s.undo.redoCursor}; }

} // namespace

TEST(Undo, WorkedWalkGivesTheStatedGroupsCursorsAndStatuses) {
    test::TestApp app;
    AppState& s = app.s;
    addLines(s, 1); // A: row 1, group 0
    addLines(s, 1); // B: row 2, group 1
    ASSERT_EQ(s.undo.undoGroup, 2);
    ASSERT_EQ(s.undo.undoCursor, 2);

    struct Step {
        void (*action)(AppState&);
        Status row1, row2;
        int32_t group, undoCursor, redoCursor, loggedGroup;
    };
    const Step walk[] = {
        {undo, Status::On, Status::Out, 3, 2 - 1, 3, 2},  // B out, logged as group 2
        {undo, Status::Out, Status::Out, 4, 0, 4, 3},     // A out, logged as group 3
        {redo, Status::On, Status::Out, 5, 5, 3, 4},      // A back, logged as group 4
        {redo, Status::On, Status::On, 6, 6, 2, 5},       // B back, logged as group 5
        {undo, Status::On, Status::Out, 7, 5, 7, 6},      // inverts group 5: B out again
    };
    for (const Step& st : walk) {
        st.action(s);
        EXPECT_EQ(s.objects[1].status, st.row1);
        EXPECT_EQ(s.objects[2].status, st.row2);
        EXPECT_EQ(s.undo.undoGroup, st.group);
        EXPECT_EQ(s.undo.undoCursor, st.undoCursor);
        EXPECT_EQ(s.undo.redoCursor, st.redoCursor);
        EXPECT_EQ(s.undo.records[static_cast<size_t>(s.undo.undoPosition - 1)].group, st.loggedGroup);
    }
    EXPECT_EQ(s.ui.focus, Focus::Pic1);
}

TEST(Undo, NothingHappensOnAnEmptyDrawing) {
    test::TestApp app;
    AppState& s = app.s;
    const Counters before = counters(s);
    undo(s);
    redo(s);
    EXPECT_EQ(s.undo.undoGroup, before.group);
    EXPECT_EQ(s.undo.undoPosition, 0);
    EXPECT_FALSE(s.file.undoSinceSave);
}

TEST(Undo, RedoBeforeUndoConsumesAnEmptyGroupFirst) {
    test::TestApp app;
    AppState& s = app.s;
    addLines(s, 1);
    redo(s); // inverts group -1 -> 39,999: nothing
    EXPECT_EQ(s.undo.redoCursor, UndoRing::CursorWrap);
    EXPECT_EQ(s.objects[1].status, Status::On);
    undo(s); // inverts the empty group the Redo used
    EXPECT_EQ(s.objects[1].status, Status::On);
    undo(s); // reaches the line
    EXPECT_EQ(s.objects[1].status, Status::Out);
}

TEST(Undo, InvertsSelectedAndHiddenRowsAlikeAndInRingOrder) {
    test::TestApp app;
    AppState& s = app.s;
    addLines(s, 2);
    s.objects[1].status = Status::Sel;
    s.objects[2].status = Status::Off;
    undo(s);
    EXPECT_EQ(s.objects[1].status, Status::Out);
    EXPECT_EQ(s.objects[2].status, Status::Out);

    // A group naming one row twice: the later record's inversion wins.
    retireRow(s, 1);
    writeUndoRecord(s, 1, UndoAction::On);
    closeUndoStep(s);
    undo(s);
    EXPECT_EQ(s.objects[1].status, Status::Out);
}

TEST(Undo, RowsAtOrBeyondTheNextFreeRowAreSkipped) {
    test::TestApp app;
    AppState& s = app.s;
    addLines(s, 1);
    writeUndoRecord(s, 5, UndoAction::On); // a record naming a row never appended
    closeUndoStep(s);
    undo(s);
    EXPECT_EQ(s.objects[5].status, Status::None);
}

TEST(Undo, EmptyingTheRingForgetsEveryRecord) {
    test::TestApp app;
    AppState& s = app.s;
    addLines(s, 3);
    emptyUndoRing(s);
    EXPECT_EQ(s.undo.undoPosition, 0);
    EXPECT_EQ(s.undo.undoGroup, 1); // the counters keep their values
    undo(s);
    EXPECT_EQ(s.objects[1].status, Status::On);
}

TEST(Undo, GroupsStillWholeInTheRingAreUndoneAcrossItsTurn) {
    test::TestApp app;
    AppState& s = app.s;
    addLines(s, 20000); // group 0, positions 0..19,999
    addLines(s, 15000); // group 1 straddles the turn: 20,000..29,999 and 0..4,999
    ASSERT_TRUE(s.undo.wrapped);
    ASSERT_EQ(s.undo.undoPosition, 5000);

    undo(s); // group 1 comes out whole, though half of it lies before the turn
    for (int row = 20001; row <= 35000; ++row) ASSERT_EQ(s.objects[row].status, Status::Out) << row;
    EXPECT_EQ(s.objects[20000].status, Status::On);

    // Group 0 has been partly overwritten: it is no longer taken back at all.
    undo(s);
    for (int row = 1; row <= 20000; ++row) ASSERT_EQ(s.objects[row].status, Status::On) << row;

    // The first Undo's inversions (group 2) are whole: Redo brings group 1 back.
    redo(s);
    redo(s);
    for (int row = 20001; row <= 35000; ++row) ASSERT_EQ(s.objects[row].status, Status::On) << row;
}

TEST(Undo, AGroupLargerThanTheRingIsNeverPartlyUndone) {
    test::TestApp app;
    AppState& s = app.s;
    addLines(s, 30001);
    undo(s);
    for (int row = 1; row <= 30001; ++row) ASSERT_EQ(s.objects[row].status, Status::On) << row;
}

TEST(Undo, AGroupThatFillsTheRingToItsLastRecordIsUndoneWhole) {
    // A group of 30,000 fills the ring: its first record is the oldest the
    // ring holds, where the scan of a turned ring starts. After earlier
    // records the group also straddles the turn.
    struct Case {
        int before, records;
    } cases[] = {{0, 30000}, {100, 30000}, {100, 29999}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " earlier records, a group of " + std::to_string(c.records));
        test::TestApp app;
        AppState& s = app.s;
        if (c.before) addLines(s, c.before);
        addLines(s, c.records);
        ASSERT_TRUE(s.undo.wrapped);
        undo(s);
        int on = 0;
        for (int row = c.before + 1; row <= c.before + c.records; ++row) on += s.objects[row].status == Status::On;
        EXPECT_EQ(on, 0) << "rows of the undone group left on";
    }
}
