// Undo and Redo over the ring: the worked walk, the edge cases users meet, and
// the turn of the ring.
#include "core/undo.h"
#include "model/object_table.h"
#include "model/state.h"
#include "support/scripted.h"
#include "support/undo_step.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

using namespace pel;

namespace {

// One logged operation: `count` lines appended as one group.
void addLines(AppState& s, int count) {
    for (int i = 0; i < count; ++i) {
        appendLine(s, {static_cast<float>(i), 0}, {static_cast<float>(i + 10), 0});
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
        {undo, Status::On, Status::Out, 3, 2 - 1, 3, 2}, // B out, logged as group 2
        {undo, Status::Out, Status::Out, 4, 0, 4, 3},    // A out, logged as group 3
        {redo, Status::On, Status::Out, 5, 5, 3, 4},     // A back, logged as group 4
        {redo, Status::On, Status::On, 6, 6, 2, 5},      // B back, logged as group 5
        {undo, Status::On, Status::Out, 7, 5, 7, 6},     // inverts group 5: B out again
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

// A press with nothing left to take back changes nothing, not even a
// counter, and the next press that has something does it at once.
TEST(Undo, PressesWithNothingLeftChangeNothingAndUseNoGroupNumber) {
    struct Case {
        const char* what;
        void (*before)(AppState&);
        void (*press)(AppState&);
        Status row1After, row2After; // after the press and one more real one
        void (*next)(AppState&);
    };
    const Case cases[] = {
        {"Redo before any Undo", [](AppState&) {}, redo, Status::On, Status::Out, undo},
        {"Undo past the first action", [](AppState& s) { undo(s), undo(s); }, undo, Status::On, Status::Out, redo},
        {"Redo past the last Undo", [](AppState& s) { undo(s), redo(s); }, redo, Status::On, Status::Out, undo},
        {"Redo after Undo, Redo, Undo, Redo", [](AppState& s) { undo(s), redo(s), undo(s), redo(s); }, redo, Status::On,
         Status::Out, undo},
        {"Undo once the ring was emptied", emptyUndoRing, undo, Status::On, Status::On, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestApp app;
        AppState& s = app.s;
        addLines(s, 1);
        addLines(s, 1);
        c.before(s);
        const Counters before = counters(s);
        const int32_t position = s.undo.undoPosition;
        const Status row1 = s.objects[1].status, row2 = s.objects[2].status;
        c.press(s);
        EXPECT_EQ(counters(s).group, before.group);
        EXPECT_EQ(counters(s).undoCursor, before.undoCursor);
        EXPECT_EQ(counters(s).redoCursor, before.redoCursor);
        EXPECT_EQ(s.undo.undoPosition, position);
        EXPECT_EQ(s.objects[1].status, row1);
        EXPECT_EQ(s.objects[2].status, row2);
        if (c.next) c.next(s);
        EXPECT_EQ(s.objects[1].status, c.row1After);
        EXPECT_EQ(s.objects[2].status, c.row2After);
    }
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

    // Group 0 has been partly overwritten: it is no longer taken back at all,
    // and the press uses no group number.
    const int32_t group = s.undo.undoGroup;
    undo(s);
    for (int row = 1; row <= 20000; ++row) ASSERT_EQ(s.objects[row].status, Status::On) << row;
    EXPECT_EQ(s.undo.undoGroup, group);

    // The first Undo's inversions (group 2) are whole: Redo brings group 1 back.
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

// Whatever Undo and Redo presses follow a session, the drawing is one that the
// session's actions made: also once the ring has lost the oldest actions, and
// when the presses run past either end.
TEST(Undo, AnyRunOfPressesShowsADrawingTheActionsMade) {
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        test::TestApp app;
        AppState& s = app.s;
        std::mt19937 rng(seed);
        auto below = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        auto visible = [&s] {
            std::vector<int32_t> rows;
            for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i)
                if (s.objects[i].status == Status::On) rows.push_back(i);
            return rows;
        };
        std::set<std::vector<int32_t>> made{visible()};
        for (int action = 0; action < 16; ++action) {
            const std::vector<int32_t> shown = visible();
            if (action % 4 == 3 && !shown.empty()) {
                for (int k = 0; k < 20; ++k)
                    retireRow(s, shown[static_cast<size_t>(below(static_cast<int>(shown.size())))]);
                closeUndoStep(s);
            } else {
                addLines(s, 1000 + below(5000));
            }
            made.insert(visible());
        }
        ASSERT_TRUE(s.undo.wrapped);
        for (int run = 0; run < 60; ++run) {
            void (*press)(AppState&) = below(2) ? undo : redo;
            for (int n = 1 + below(12); n > 0; --n) {
                press(s);
                ASSERT_TRUE(made.count(visible())) << "run " << run;
            }
        }
    }
}

// A long session as a user has it: more points than the ring holds, then
// Undo and Redo pressed past both ends. The last Redo gives back the drawing
// the first Undo started from, row for row. The points lie beyond the view,
// so that the repaint after each press has little to draw.
TEST(Undo, PressesPastBothEndsOfALongSessionEndWhereTheyStarted) {
    test::TestApp app;
    AppState& s = app.s;
    constexpr int Points = 31000, Presses = 31050;
    s.routines.commands.at("funkpt")(s);
    for (int i = 0; i < Points; ++i) {
        const float x = static_cast<float>(-50000 - i % 300), y = static_cast<float>(-50000 - i / 300);
        s.routines.events.pic1MouseMove(s, 0, 0, x, y);
        s.routines.events.pic1MouseDown(s, Button::Left, 0, x, y);
    }
    ASSERT_EQ(s.objects.nextObjectIndex, Points + 1);
    const std::vector<DrawingObject> before(s.objects.rows.begin(), s.objects.rows.begin() + Points + 1);
    for (int i = 0; i < Presses; ++i) s.routines.commands.at("undu")(s);
    EXPECT_EQ(s.objects[Points].status, Status::Out);
    for (int i = 0; i < Presses; ++i) s.routines.commands.at("redu")(s);
    ASSERT_EQ(s.objects.nextObjectIndex, Points + 1);
    for (int32_t i = 1; i <= Points; ++i) ASSERT_EQ(s.objects[i], before[static_cast<size_t>(i)]) << "row " << i;
}
