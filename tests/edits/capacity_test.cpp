// Edits that cannot be made whole: copies that do not fit the table or the
// coordinate bound, and edits larger than the undo ring, change nothing.
#include "edit_fixture.h"
#include "edits/transform_pass.h"

using namespace pel;
using namespace pel::test;

namespace {

// The table and ring as a refused edit must leave them.
struct Snapshot {
    int32_t next, position, group;
    std::vector<Status> statuses;
    explicit Snapshot(const AppState& s)
        : next(s.objects.nextObjectIndex), position(s.undo.undoPosition), group(s.undo.undoGroup) {
        for (int32_t i = 1; i < next; ++i) statuses.push_back(s.objects[i].status);
    }
    bool operator==(const Snapshot&) const = default;
};

// The table filled to leave `free` rows, the last `selected` rows selected lines.
void fillLeaving(Edit& e, int32_t free, int32_t selected) {
    AppState& s = e.s;
    s.objects.nextObjectIndex = ObjectTable::MaxObjects + 1 - free - selected;
    for (int32_t i = 0; i < selected; ++i) e.line(0, static_cast<float>(i), 10, static_cast<float>(i));
}

} // namespace

TEST(EditCapacity, CopiesThatDoNotFitAppendNothing) {
    Edit e;
    AppState& s = e.s;
    fillLeaving(e, 1, 2);
    const Snapshot before(s);
    e.command("editscopy");
    e.press(0, 0);
    e.press(50, 0);
    EXPECT_EQ(Snapshot(s), before);
    ASSERT_EQ(e.dialogs().messages.size(), 1u);
    EXPECT_EQ(e.dialogs().messages[0].text, DrawingFullMessage);
    EXPECT_EQ(s.cmd.currentFunction, "Copy") << "Copy stays current";
    EXPECT_EQ(s.cmd.step, 1);

    // Move ends as a cancel does.
    e.esc();
    for (int32_t i = s.objects.nextObjectIndex - 2; i < s.objects.nextObjectIndex; ++i)
        s.objects[i].status = Status::Sel;
    e.command("editsmove");
    e.press(0, 0);
    e.press(50, 0);
    EXPECT_EQ(s.objects.nextObjectIndex, before.next);
    EXPECT_EQ(s.undo.undoPosition, before.position);
    EXPECT_EQ(e.countStatus(Status::Sel), 0);
    EXPECT_EQ(s.cmd.currentFunction, "Line");
    EXPECT_FALSE(s.cmd.editHoldsSelection);
}

TEST(EditCapacity, RadialCopiesCountEveryPassBeforeTheFirst) {
    Edit e;
    AppState& s = e.s;
    fillLeaving(e, 5, 2); // three passes of two rows do not fit
    const Snapshot before(s);
    e.command("editsradialcopy");
    e.press(0, 0);
    e.enter("90");
    e.enter("4");
    EXPECT_EQ(s.objects.nextObjectIndex, before.next);
    EXPECT_EQ(s.undo.undoPosition, before.position);
    EXPECT_EQ(e.countStatus(Status::Sel), 0) << "ends as a cancel does";
}

TEST(EditCapacity, CopiesBeyondTheCoordinateBoundAreRefused) {
    Edit e;
    AppState& s = e.s;
    e.point(9.0e8f, 0);
    const Snapshot before(s);
    e.command("editscopy");
    e.press(0, 0);
    e.press(2.0e8f, 0);
    EXPECT_EQ(Snapshot(s), before);
    ASSERT_EQ(e.dialogs().messages.size(), 1u);
    EXPECT_EQ(e.dialogs().messages[0].text, BeyondBoundMessage);
    EXPECT_EQ(s.objects[s.objects.nextObjectIndex].kind, 0) << "nothing of the refused copy lingers";
}

TEST(EditCapacity, AnEditLargerThanTheUndoRingAsksFirst) {
    Edit e;
    AppState& s = e.s;
    for (int i = 0; i < 15001; ++i) e.point(static_cast<float>(i), 0);
    const Snapshot before(s);
    e.command("editsmove");
    e.press(0, 0);
    e.dialogs().messageAnswers = {MsgResult::No};
    e.press(0, 50);
    ASSERT_EQ(e.dialogs().messages.size(), 1u);
    EXPECT_EQ(e.dialogs().messages[0].text, UndoRingFullQuestion);
    EXPECT_EQ(e.dialogs().messages[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(Snapshot(s), before) << "No changes nothing";
    EXPECT_EQ(s.cmd.currentFunction, "Move");
    EXPECT_EQ(s.cmd.step, 1) << "the second point is asked again";

    e.dialogs().messageAnswers = {MsgResult::Yes};
    e.press(0, 50);
    EXPECT_EQ(e.rows(), 30002);
    EXPECT_EQ(e.countStatus(Status::Out), 15001);

    // A Delete of more than the ring holds asks too.
    Edit d;
    for (int i = 0; i < 30001; ++i) d.point(static_cast<float>(i), 0);
    const Snapshot kept(d.s);
    const int32_t saved = d.s.file.savedObjectCount;
    d.dialogs().messageAnswers = {MsgResult::No};
    d.command("editsdelete");
    EXPECT_EQ(Snapshot(d.s), kept);
    EXPECT_EQ(d.s.file.savedObjectCount, saved);
    EXPECT_EQ(d.dialogs().messages.size(), 1u);

    // A Rotate declined waits for its angle again.
    Edit r;
    for (int i = 0; i < 15001; ++i) r.point(static_cast<float>(i), 5);
    r.command("editsrotate");
    r.press(0, 0);
    r.dialogs().messageAnswers = {MsgResult::No};
    r.enter("45");
    EXPECT_EQ(r.rows(), 15001);
    EXPECT_EQ(r.s.cmd.currentFunction, "Rotate");
    EXPECT_EQ(r.s.cmd.step, 1);
    EXPECT_TRUE(r.s.cmd.editHoldsSelection);
    EXPECT_EQ(r.countStatus(Status::Sel), 15001);
}
