// The Edits menu: the starters with and without a selection, Delete,
// Deselect, and the cancel of a running edit.
#include "core/undo.h"
#include "edit_fixture.h"

#include <algorithm>

using namespace pel;
using namespace pel::test;

// Each case sends the same menu command twice to a fresh fixture, first with the circle unselected
// and then with it selected, and ends with a cancel. The refusal therefore has to leave the state
// fit for the second start.
TEST(EditsMenu, StartersTakeTheSelectionOrRefuseWithoutOne) {
    struct Case {
        const char* control;
        const char* function;
        const char* prompt; // how the prompt begins
        // Only Concentric Copy and Fillet set this to 1; both open by asking for a number, while
        // the others open at step 0 with a place to click.
        int16_t step = 0;   // the first step
    };
    // The thirteen edits the menu starts alike.
    const Case cases[] = {
        {"editsbreak", "Break", "(Enter first break point:)"},
        {"editstrim", "Trim", "(Click near object to which to trim:)"},
        {"editsstretch", "Stretch", "(Place window around points to be moved:)"},
        {"editscopy", "Copy", "(Enter reference point:)"},
        {"editsradialcopy", "Radial Copy", "(Enter center of rotation:)"},
        {"edits3ptradialcopy", "3pt. Radial Copy", "(Enter the radius point:)"},
        {"editsrotate", "Rotate", "(Enter center of rotation:)"},
        {"edits3ptrotate", "3pt. Rotate", "(Enter the radius point:)"},
        {"editsmove", "Move", "(Enter reference point:)"},
        {"editsmirrorcopy", "Mirror Copy", "(Enter beginning of mirror line:)"},
        {"editsconcentriccopy", "Concentric Copy", "(Enter off-set distance:)", 1},
        {"editsscale", "Scale", "(Enter reference point:)"},
        {"editsfillet", "Fillet", "(Enter new radius (", 1},
    };
    for (const Case& c : cases) {
        Edit e;
        AppState& s = e.s;
        DrawingObject circle; // a kind every edit takes, Concentric Copy too
        circle.kind = Kind::Circle, circle.x1 = 50, circle.radius = 20;
        e.add(circle, false);
        // A step and a text left over from earlier make the refusal visible: the step must still
        // be 1 afterwards, while the text must be emptied.
        s.cmd.step = 1;
        s.ui.text1 = "scratch";
        e.command(c.control);
        EXPECT_EQ(s.ui.entry, "Nothing selected!") << c.control;
        EXPECT_EQ(s.cmd.currentFunction, "Line") << c.control;
        EXPECT_EQ(s.cmd.step, 1) << c.control;
        EXPECT_FALSE(s.cmd.editHoldsSelection) << c.control;
        EXPECT_EQ(s.ui.text1, "") << c.control;
        EXPECT_EQ(s.ui.focus, Focus::Pic1) << c.control;

        // Row 1 is the circle. Its status is set directly, so no pick and no other function comes
        // between the refusal and the second start.
        s.objects[1].status = Status::Sel;
        e.command(c.control);
        EXPECT_EQ(s.cmd.currentFunction, c.function);
        // The base function stays the one from before the edit, which is where the cancel below
        // returns to.
        EXPECT_EQ(s.cmd.baseFunction, "Line");
        EXPECT_EQ(s.cmd.step, c.step) << c.control;
        EXPECT_TRUE(s.cmd.editHoldsSelection);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // "begins with" test. It lets Fillet's prompt go on with the current radius, which the
        // table leaves out.
        EXPECT_EQ(s.cmd.stepPrompt.rfind(c.prompt, 0), 0u) << c.control << ": " << s.cmd.stepPrompt;
        EXPECT_EQ(s.objects[1].status, Status::Sel) << "the selection stays for the edit";

        // A cancel during the edit drops the selection.
        e.esc();
        EXPECT_EQ(s.cmd.currentFunction, "Line") << c.control;
        EXPECT_EQ(s.objects[1].status, Status::On) << c.control;
        EXPECT_FALSE(s.cmd.editHoldsSelection) << c.control;
    }
}

// Rows 1 and 3 are selected and row 2 is not, so Delete has to pass over a row in the middle, and
// its two records must name 1 and 3.
TEST(EditsMenu, DeleteIsOneUndoStepAndMarksTheDrawingChanged) {
    Edit e;
    AppState& s = e.s;
    e.line(0, 0, 10, 0);
    e.line(0, 5, 10, 5, false);
    e.point(3, 3);
    // Delete appends no row, so the next index stays 4 and would still equal the saved count. The
    // drawing shows as changed only because Delete lowers the saved count to 3.
    s.file.savedObjectCount = s.objects.nextObjectIndex; // just saved
    const int32_t group = s.undo.undoGroup, position = s.undo.undoPosition;
    e.command("editsdelete");
    EXPECT_EQ(e.row(1).status, Status::Out);
    EXPECT_EQ(e.row(2).status, Status::On);
    EXPECT_EQ(e.row(3).status, Status::Out);
    // One record for each deleted row, both under the group number read before the command; the
    // number moves on once, so a single undo brings both rows back.
    EXPECT_EQ(s.undo.undoPosition, position + 2);
    EXPECT_EQ(e.record(position).objectIndex, 1);
    EXPECT_EQ(e.record(position + 1).objectIndex, 3);
    EXPECT_EQ(e.record(position + 1).action, UndoAction::Out);
    EXPECT_EQ(e.record(position + 1).group, group);
    EXPECT_EQ(s.undo.undoGroup, group + 1);
    EXPECT_EQ(s.objects.nextObjectIndex, 4);
    EXPECT_EQ(s.file.savedObjectCount, 3) << "counts as changed";

    undo(s);
    EXPECT_EQ(e.row(1).status, Status::On);
    EXPECT_EQ(e.row(3).status, Status::On);
    // Undo restores the rows but not the saved count, so the drawing still counts as changed.
    EXPECT_EQ(s.file.savedObjectCount, 3);

    // Nothing selected: nothing changes.
    e.command("editsdelete");
    // The undo brought the rows back as On, not Sel, so this second Delete finds no selection.
    EXPECT_EQ(s.ui.entry, "Nothing selected!");
    EXPECT_EQ(s.file.savedObjectCount, 3);
}

TEST(EditsMenu, DeselectDuringAnEditLeavesItRunningOnNothing) {
    Edit e;
    AppState& s = e.s;
    e.line(0, 0, 10, 0);
    e.command("editsmove");
    e.command("editsdeselect");
    EXPECT_EQ(e.row(1).status, Status::On);
    EXPECT_EQ(s.cmd.currentFunction, "Move");
    // The flag stays set although no row is selected any more: it belongs to the running edit, not
    // to the rows.
    EXPECT_TRUE(s.cmd.editHoldsSelection);
    const int32_t group = s.undo.undoGroup;
    // The base point and then the destination. Move runs to its end with no rows, which closes the
    // undo group and returns to Line.
    e.press(0, 0);
    e.press(50, 50);
    EXPECT_EQ(s.objects.nextObjectIndex, 2) << "nothing to move";
    EXPECT_EQ(s.undo.undoGroup, group + 1) << "still one (empty) undo step";
    EXPECT_EQ(s.cmd.currentFunction, "Line");
}

// Move after its base point, Stretch after its base point and Intersection
// Trim after its first click draw the selection themselves (where it is
// going, or as it would be cut). Every repaint while they wait leaves it out
// of the picture, a zoom's as well as their own, so it is never shown twice.
TEST(EditsMenu, ARepaintWhileAFunctionDrawsTheSelectionItselfLeavesItOut) {
    // The start function brings a fresh fixture to the point where the edit waits and draws the
    // selection itself; the step is the one it must have reached by then.
    struct Case {
        const char* what;
        void (*start)(Edit&);
        int16_t step;
    };
    const Case cases[] = {
        {"Move",
         [](Edit& e) {
             e.line(0, 0, 100, 0);
             e.command("editsmove");
             e.press(0, 0);
         },
         1},
        {"Stretch",
         [](Edit& e) {
             e.line(0, 0, 100, 0);
             e.command("editsstretch");
             // The first two clicks span a window that holds only the end at (0, 0); the third is
             // the base point, hence step 3.
             e.press(-10, -10);
             e.press(50, 10);
             e.press(0, 0);
         },
         3},
        {"Intersection Trim",
         [](Edit& e) {
             // These lines start unselected, since Intersection Trim finds its four lines from the
             // click itself.
             e.line(-500, 0, 500, 0, false);
             e.line(-500, 100, 500, 100, false);
             e.line(0, -500, 0, 500, false);
             e.line(100, -500, 100, 500, false);
             e.command("editsintersectiontrim");
             e.press(40, 30);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Edit e;
        c.start(e);
        ASSERT_EQ(e.s.cmd.step, c.step);
        for (const char* zoom : {"Command44", "Command22"}) {
            SCOPED_TRACE(zoom);
            // Drops the calls made while the edit was started, so that what follows comes from the
            // zoom alone.
            e.pic.clear();
            e.command(zoom);
            const auto& calls = e.pic.calls;
            // The copy to the backing splits the calls in two: what is drawn before it belongs to
            // the picture, what comes after it is the function's own drawing on top.
            const auto backing = std::find_if(calls.begin(), calls.end(),
                                              [](const SurfaceCall& k) { return k.kind == SurfaceCall::ToBacking; });
            // Without this stop a missing repaint would make the range after it empty and the one
            // before it the whole list, and the two checks below would mislead.
            ASSERT_NE(backing, calls.end()) << "a repaint";
            EXPECT_TRUE(std::none_of(calls.begin(), backing, [](const SurfaceCall& k) {
                return k.kind == SurfaceCall::Line;
            })) << "the selected lines are left out of the picture";
            EXPECT_TRUE(std::any_of(backing, calls.end(), [](const SurfaceCall& k) {
                return k.kind == SurfaceCall::Line;
            })) << "and drawn by the function over it";
        }
    }
}
