// Explode Selected: selected hatch members replaced by plain copies in one
// undo group, everything else only deselected, and nothing at all changed
// when the drawing cannot take the copies or the user declines an edit the
// undo ring cannot keep.
#include "hatch/hatch_user.h"
#include "model/object_table.h"
#include "support/undo_step.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pel;

namespace {

// A placed hatch of `members` lines, all selected; the rows it took.
std::vector<int32_t> addHatch(AppState& s, int32_t members, Status status = Status::Sel) {
    // Each row's index is read from nextObjectIndex before newRow and commitNewRow, so the
    // returned list names the rows in the order they were placed. The undo step is closed once,
    // after the loop, which makes the whole hatch one group that later group numbers build on.
    std::vector<int32_t> rows;
    for (int32_t i = 0; i < members; ++i) {
        DrawingObject o = test::shape(Kind::Line, {static_cast<float>(i), 0, static_cast<float>(i), 50});
        // The first test wins, so a call with one member would give "Beginhatch". With three
        // members the texts are "Beginhatch", "Hatch" and "Endhatch".
        o.text = i == 0 ? "Beginhatch" : i == members - 1 ? "Endhatch" : "Hatch";
        o.lineStyle = 2;
        o.status = status;
        const int32_t row = s.objects.nextObjectIndex;
        newRow(s) = o;
        commitNewRow(s);
        rows.push_back(row);
    }
    closeUndoStep(s);
    return rows;
}

} // namespace

TEST(ExplodeSelected, ReplacesEachSelectedMemberByAPlainCopyInOneUndoGroup) {
    test::HatchUser u;
    AppState& s = u.s;
    const std::vector<int32_t> hatch = addHatch(s, 40);
    const std::vector<int32_t> otherHatch = addHatch(s, 3, Status::On);
    // The second hatch is placed unselected and only its middle row is then selected, so the
    // command has to choose by member and not by whole hatch.
    s.objects[otherHatch[1]].status = Status::Sel; // one member of another hatch
    // These three rows are selected but are no hatch members: a line without a marker, a circle
    // whose text is NoName, and a Text object whose own words happen to be "Hatch". The last one
    // shows that the marker text alone does not make a member; the kind counts too.
    const int32_t plain = u.addSelected(test::shape(Kind::Line, {0, 100, 50, 100}));
    DrawingObject unnamed = test::shape(Kind::Circle, {0, 200}, 10);
    unnamed.text = NoName;
    const int32_t older = u.addSelected(unnamed);
    DrawingObject label = test::shape(Kind::Text, {0, 300});
    label.text = "Hatch";
    const int32_t text = u.addSelected(label);
    s.cmd.currentFunction = "Line";
    s.cmd.step = 1;
    // nextObjectIndex is the next free row, so n is the last row in use and the first copy lands
    // on n + 1. The undo group and position are noted before the command because the records are
    // checked relative to them.
    const int32_t n = s.objects.nextObjectIndex - 1, group = s.undo.undoGroup, at = s.undo.undoPosition;

    u.command("ht22");

    // Forty members of the first hatch and one of the second give 41 copies in rows n + 1 to n +
    // 41, which leaves n + 42 as the next free row.
    ASSERT_EQ(s.objects.nextObjectIndex, n + 42);
    std::vector<int32_t> exploded = hatch;
    exploded.push_back(otherHatch[1]);
    for (size_t k = 0; k < exploded.size(); ++k) {
        const DrawingObject& member = s.objects[exploded[k]];
        const DrawingObject& copy = s.objects[n + 1 + static_cast<int32_t>(k)];
        EXPECT_EQ(member.status, Status::Out) << k;
        EXPECT_EQ(copy.status, Status::On) << k;
        EXPECT_EQ(copy.text, NoName) << k;
        EXPECT_EQ(copy.x1, member.x1) << "in the order of the members";
        EXPECT_EQ(copy.y2, member.y2) << k;
        EXPECT_EQ(copy.lineStyle, 2) << k;
        EXPECT_EQ(copy.layer, member.layer) << k;
        EXPECT_EQ(copy.colour, member.colour) << k;
    }
    for (int32_t r : {plain, older, text, otherHatch[0], otherHatch[2]})
        EXPECT_EQ(s.objects[r].status, Status::On) << r;
    EXPECT_EQ(s.objects[otherHatch[0]].text, "Beginhatch") << "members not selected keep their markers";
    // The 41 copies and 41 members give 82 records. Record 0 names row n + 1 and record 40 row n +
    // 41; record 41 names exploded[0] and record 81 exploded[40]. All carry the group number that
    // was open before the command.
    for (int32_t k = 0; k < 82; ++k) {
        const UndoRecord& r = s.undo.records[static_cast<size_t>(at + k)];
        EXPECT_EQ(r.group, group) << k;
        EXPECT_EQ(r.action, k < 41 ? UndoAction::On : UndoAction::Out) << "every copy record first: " << k;
        EXPECT_EQ(r.objectIndex, k < 41 ? n + 1 + k : exploded[static_cast<size_t>(k - 41)]) << k;
    }
    EXPECT_EQ(s.undo.undoPosition, at + 82);
    EXPECT_EQ(s.undo.undoGroup, group + 1);
    EXPECT_EQ(s.undo.undoCursor, group + 1);
    // The command starts the running function over at step 0 but leaves Line current.
    EXPECT_EQ(s.cmd.step, 0);
    EXPECT_EQ(s.cmd.currentFunction, "Line");

    // A single undo takes back the whole group. The members return as On, not as selected, and
    // still carry their markers, because the command changed their status and wrote NoName only
    // into the copies.
    u.command("undu");
    for (int32_t r : hatch) EXPECT_EQ(s.objects[r].status, Status::On) << r;
    for (int32_t r = n + 1; r <= n + 41; ++r) EXPECT_EQ(s.objects[r].status, Status::Out) << r;
    EXPECT_EQ(s.objects[hatch[5]].text, "Hatch");
}

TEST(ExplodeSelected, ACopyHoldsOnlyTheFieldsOfItsKind) {
    test::HatchUser u;
    AppState& s = u.s;
    const int16_t kinds[] = {Kind::Line, Kind::Circle, Kind::Arc, Kind::Point};
    for (int16_t kind : kinds) {
        // Every object gets all ten coordinates, a radius, angles and text fields, whether its
        // kind uses them or not, so that a field copied needlessly has a value that shows.
        DrawingObject o = test::shape(kind, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 11);
        o.startAngle = 0.5;
        o.endAngle = 1.5;
        o.textAngle = 45;
        o.arrowSize = 12;
        o.fontName = "Arial";
        o.text = "Hatch";
        u.addSelected(o);
    }
    u.command("ht22");
    for (int32_t k = 0; k < 4; ++k) {
        const DrawingObject& c = s.objects[5 + k];
        // The expected copy starts from a default object and gains only the fields of its kind.
        // Comparing whole objects then fails on any stray field, such as a radius on a line or a
        // font name on an arc.
        DrawingObject want;
        want.kind = kinds[k];
        want.x1 = 1, want.y1 = 2;
        if (want.kind == Kind::Line || want.kind == Kind::Arc) want.x2 = 3, want.y2 = 4;
        if (want.kind == Kind::Circle || want.kind == Kind::Arc) want.radius = 11;
        if (want.kind == Kind::Arc) {
            want.x3 = 5, want.y3 = 6, want.x4 = 7, want.y4 = 8;
            want.startAngle = 0.5, want.endAngle = 1.5;
        }
        want.text = NoName;
        want.status = Status::On;
        want.layer = 1;
        want.colour = Colour::Aqua;
        EXPECT_EQ(c, want) << "kind " << kinds[k];
    }
}

TEST(ExplodeSelected, WithNoMemberSelectedOnlyDeselectsAndStillClosesAGroup) {
    test::HatchUser u;
    AppState& s = u.s;
    const int32_t line = u.addSelected(test::shape(Kind::Line, {0, 100, 50, 100}));
    // With nothing to copy, neither a row nor an undo record is added, so the position stays put
    // while the group number still moves on by one.
    const int32_t next = s.objects.nextObjectIndex, group = s.undo.undoGroup, at = s.undo.undoPosition;
    u.command("ht22");
    EXPECT_EQ(s.objects[line].status, Status::On);
    EXPECT_EQ(s.objects.nextObjectIndex, next);
    EXPECT_EQ(s.undo.undoPosition, at);
    EXPECT_EQ(s.undo.undoGroup, group + 1);
}

TEST(ExplodeSelected, ChangesNothingWhenTheDrawingCannotTakeEveryCopy) {
    for (int32_t free : {2, 3}) {
        SCOPED_TRACE(free);
        test::HatchUser u;
        AppState& s = u.s;
        // The three rows of the hatch are subtracted as well, so exactly `free` rows are left once
        // it is placed. With free = 2 the next row is MaxObjects - 1 and three copies do not fit;
        // with free = 3 it is MaxObjects - 2 and they fill the table to its last row.
        s.objects.nextObjectIndex = ObjectTable::MaxObjects + 1 - free - 3;
        const std::vector<int32_t> hatch = addHatch(s, 3);
        const int32_t next = s.objects.nextObjectIndex, group = s.undo.undoGroup;
        u.command("ht22");
        if (free == 3) {
            EXPECT_EQ(s.objects.nextObjectIndex, next + 3);
            EXPECT_TRUE(u.app.dialogs.messages.empty());
            continue;
        }
        ASSERT_EQ(u.app.dialogs.messages.size(), 1u);
        EXPECT_EQ(u.app.dialogs.messages[0].text, DrawingFullMessage);
        EXPECT_EQ(s.objects.nextObjectIndex, next);
        EXPECT_EQ(s.undo.undoGroup, group);
        // The refusal comes before any change: the members are even still selected, and the undo
        // group above is not closed.
        for (int32_t r : hatch) EXPECT_EQ(s.objects[r].status, Status::Sel) << r;
    }
}

TEST(ExplodeSelected, AsksFirstWhenItsRecordsWouldOutgrowTheUndoRing) {
    struct Case {
        int32_t members;
        std::vector<MsgResult> answers;
        bool exploded;
    };
    // Each member costs two undo records, one for the copy and one for the member taken out. So
    // 15,000 members make 30,000 records and pass without a question, while 15,001 make 30,002 and
    // need the user's consent.
    const Case cases[] = {
        {15000, {}, true},
        {15001, {MsgResult::No}, false},
        {15001, {MsgResult::Yes}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.members) + (c.answers.empty() ? "" : " answered"));
        test::HatchUser u;
        AppState& s = u.s;
        const std::vector<int32_t> hatch = addHatch(s, c.members);
        u.app.dialogs.messageAnswers.assign(c.answers.begin(), c.answers.end());
        const int32_t next = s.objects.nextObjectIndex;
        u.command("ht22");
        // As many messages as prepared answers means that the first case asks nothing and the
        // other two ask exactly once.
        EXPECT_EQ(u.app.dialogs.messages.size(), c.answers.size());
        if (!c.answers.empty()) {
            EXPECT_EQ(u.app.dialogs.messages[0].text, UndoRingFullQuestion);
            EXPECT_EQ(u.app.dialogs.messages[0].buttons, MsgButtons::YesNo);
        }
        EXPECT_EQ(s.objects.nextObjectIndex, c.exploded ? next + c.members : next);
        EXPECT_EQ(s.objects[hatch.back()].status, c.exploded ? Status::Out : Status::Sel);
    }
}
