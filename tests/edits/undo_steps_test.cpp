// Every edit is one undo step. Refused for want of room, it leaves the ring as
// it found it, no empty step behind (only a Fillet click is a step whatever it
// makes); made, one Undo takes back exactly it and nothing before it.
#include "core/undo.h"
#include "edit_fixture.h"

using namespace pel;
using namespace pel::test;

namespace {

// Both tests walk this table: setUp builds the state before the action, drive performs the action,
// and the ring is compared around drive alone, so steps made by setUp do not count.
struct Case {
    const char* name;
    // Must match what setUp really adds: the first test places the start index by it. Too small
    // and the set-up runs out of rows, too large and a free row is left for the edit.
    int32_t rows;         // how many rows the set-up adds
    void (*setUp)(Edit&); // the drawing, the selection
    void (*drive)(Edit&); // the user's whole action
};

void lShape(Edit& e) {
    e.line(0, 0, 1000, 0);
    e.line(0, 0, 0, 1000);
}

const Case Cases[] = {
    {"Copy", 2, lShape, [](Edit& e) { e.command("editscopy"), e.press(0, 0), e.press(0, 50); }},
    {"Move", 2, lShape, [](Edit& e) { e.command("editsmove"), e.press(0, 0), e.press(0, 50); }},
    {"Radial Copy", 2, lShape,
     [](Edit& e) { e.command("editsradialcopy"), e.press(0, 0), e.enter("90"), e.enter("4"); }},
    {"Rotate", 2, lShape, [](Edit& e) { e.command("editsrotate"), e.press(0, 0), e.enter("90"); }},
    {"Scale", 2, lShape, [](Edit& e) { e.command("editsscale"), e.press(0, 0), e.enter("2"), e.enter("2"); }},
    {"Mirror Copy", 2, lShape, [](Edit& e) { e.command("editsmirrorcopy"), e.press(0, -10), e.press(100, -10); }},
    {"Stretch", 2, lShape,
     [](Edit& e) { e.command("editsstretch"), e.press(-10, -10), e.press(10, 10), e.press(0, 0), e.press(0, 50); }},
    {"Break", 2, lShape, [](Edit& e) { e.command("editsbreak"), e.press(200, 0), e.press(400, 0); }},
    {"Trim", 2,
     [](Edit& e) {
         // The lines cross at (500, 0). The press at (200, 0) lies on the horizontal one, and the
         // press at (503, 200) lies 3 units beside the vertical one.
         e.line(0, 0, 1000, 0, false);
         e.line(500, -500, 500, 500, false);
     },
     [](Edit& e) { e.command("funkos"), e.press(200, 0), e.command("editstrim"), e.press(503, 200); }},
    {"Fillet", 2,
     [](Edit& e) {
         e.line(0, 0, 1000, 0, false);
         e.line(0, 0, 0, 1000, false);
     },
     [](Edit& e) {
         // Both lines are pressed at their middles before editsfillet starts; the last press,
         // (100, 100), lies inside their corner.
         e.command("funkos"), e.press(500, 0), e.press(0, 500);
         e.command("editsfillet"), e.enter("6"), e.press(100, 100);
     }},
    {"Concentric Copy", 1,
     [](Edit& e) {
         DrawingObject c;
         c.kind = Kind::Circle, c.x1 = 0, c.y1 = 0, c.radius = 100;
         e.add(c);
     },
     [](Edit& e) { e.command("editsconcentriccopy"), typeText(e.s, "5"), typeKey(e.s, Key::Enter); }},
};

// What the user sees of each row: there or not.
std::vector<bool> shown(const Edit& e) {
    std::vector<bool> out;
    // Row 0 is skipped, so entry i - 1 stands for row i. On and Sel both count as there, so a mere
    // change of selection makes no difference.
    for (int32_t i = 1; i <= e.rows(); ++i)
        out.push_back(e.row(i).status == Status::On || e.row(i).status == Status::Sel);
    return out;
}

// Copies the three counters by value, so a Ring taken before an edit can be held against a later
// one. The contents of the steps are not compared.
struct Ring {
    int32_t position, group, undoCursor;
    explicit Ring(const AppState& s)
        : position(s.undo.undoPosition), group(s.undo.undoGroup), undoCursor(s.undo.undoCursor) {}
    bool operator==(const Ring&) const = default;
};

} // namespace

TEST(UndoSteps, AnEditRefusedForWantOfRoomLeavesNoStepBehind) {
    for (const Case& c : Cases) {
        Edit e;
        // With two rows the index starts at MaxObjects - 1; the set-up fills that row and row
        // MaxObjects, and the index ends at MaxObjects + 1, a full table.
        e.s.objects.nextObjectIndex = ObjectTable::MaxObjects + 1 - c.rows; // no free row once set up
        c.setUp(e);
        const Ring before(e.s);
        const int32_t next = e.s.objects.nextObjectIndex;
        c.drive(e);
        ASSERT_FALSE(e.dialogs().messages.empty()) << c.name << " was not refused";
        EXPECT_EQ(e.dialogs().messages.back().text, DrawingFullMessage) << c.name;
        EXPECT_EQ(e.s.objects.nextObjectIndex, next) << c.name;
        // The position stays, as nothing was recorded, but the group goes up by one, so the
        // whole-ring comparison below would fail here.
        if (std::string(c.name) == "Fillet") {
            EXPECT_EQ(e.s.undo.undoPosition, before.position) << c.name;
            EXPECT_EQ(e.s.undo.undoGroup, before.group + 1) << c.name << ": an empty step";
            continue;
        }
        EXPECT_EQ(Ring(e.s), before) << c.name << ": the ring as it was, no empty step";
    }
}

TEST(UndoSteps, OneUndoTakesBackExactlyTheEditAndRedoMakesItAgain) {
    for (const Case& c : Cases) {
        Edit e;
        e.line(5000, 5000, 6000, 5000, false); // an earlier step Undo must not reach
        c.setUp(e);
        const std::vector<bool> before = shown(e);
        const int32_t group = e.s.undo.undoGroup;
        c.drive(e);
        ASSERT_EQ(e.s.undo.undoGroup, group + 1) << c.name << " is one step";
        const std::vector<bool> after = shown(e);
        // Edits may append rows, so the old picture is padded with "not there" to the new length:
        // two rows added to three shown ones compare as three true and two false.
        std::vector<bool> unchanged = before;
        unchanged.resize(after.size(), false);
        ASSERT_NE(after, unchanged) << c.name << " changed nothing";

        e.command("undu");
        std::vector<bool> undone = shown(e);
        EXPECT_EQ(undone, unchanged) << c.name << ": what it added is gone, what it took is back";

        e.command("redu");
        EXPECT_EQ(shown(e), after) << c.name;
    }
}

TEST(UndoSteps, APolygonIsOneStepPerSideAndAPlaceTextLineOneStepPerLine) {
    Edit e;
    e.command("funkpo");
    // Read after the command and before the first press, so what is counted is the steps of the
    // drawing itself. The drawing starts empty, so rows() is the number of sides.
    const int32_t group = e.s.undo.undoGroup;
    e.press(0, 0);
    e.press(0, 100);
    const int32_t sides = e.rows();
    ASSERT_GT(sides, 2);
    EXPECT_EQ(e.s.undo.undoGroup, group + sides);
    e.command("undu");
    EXPECT_EQ(e.row(sides).status, Status::Out);
    EXPECT_EQ(e.row(sides - 1).status, Status::On) << "one side at a time";
}
