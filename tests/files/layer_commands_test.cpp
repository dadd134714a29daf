// The layer commands as a user meets them: the Layers menu, the layer box and
// clicks on the selection list in the layer modes, with scripted dialogs and
// real files in a folder of the test's own.
#include "core/startup.h"
#include "file_test_support.h"
#include "files/drawing_file.h"
#include "files/layer_commands.h"
#include "model/object_table.h"
#include "support/scenario.h"
#include "support/undo_step.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace pel;
using test::SurfaceCall;

namespace {

// The user at the layer controls.
struct Layers : test::Scenario {
    // The calls below fill rows 1 to 5 in that order, so the row numbers written into the tests
    // (row 3 selected, row 6 the first free one) hold as long as no row is added, dropped or moved
    // here. Clearing the picture last drops whatever was recorded during setup, so repaints()
    // counts from zero.
    Layers() {
        // A small drawing over four layers: rows 1 and 5 on the working layer
        // 1 (5 selected), rows 2 and 3 on layer 2 (3 selected), row 4 a
        // deleted object of layer 3.
        test::addRow(s, test::line(0, 0, 100, 0, 1));
        // No status is given here; addRow turns None into On, which is why rows 1 and 2 read "on"
        // in statuses().
        test::addRow(s, test::line(0, 10, 100, 10, 2));
        add(test::line(0, 20, 100, 20, 2), Status::Sel);
        // The sole object of layer 3 is a deleted one. The layer list still reads "Yes" for that
        // layer, and several cases below depend on that difference.
        add(test::line(0, 30, 100, 30, 3), Status::Out);
        add(test::line(0, 40, 100, 40, 1), Status::Sel);
        // Ends the undo step that the five rows were recorded in, so a scenario starts with no
        // step of the setup's still open.
        closeUndoStep(s);
        pic.clear();
    }
    // The object is taken by value so its status can be set before the append. addRow replaces
    // None and keeps a status given here, so Sel and Out reach the table unchanged.
    void add(DrawingObject o, Status st) {
        o.status = st;
        test::addRow(s, o);
    }
    // Calls the list's handler directly. The row counts from 0 and equals the layer number while
    // layers are listed; what the click does depends on the menu item chosen before it.
    void click(int row) { s.routines.events.list1Click(s, row); }
    // The row made the working layer from the list.
    void clickRowOf(int row) {
        // The mode must be set before the click, since the same click would hide or name the layer
        // in another mode. This also leaves the list in Set Working mode for whatever follows.
        command("ly3");
        click(row);
    }
    // Keys typed into the layer box as the box takes them: the handler first,
    // then whatever it leaves is typed. "\r" is Enter.
    void typeInLayerBox(const std::string& keys) {
        // Goes byte by byte, so an accented letter in UTF-8 reaches the handler as two keys.
        for (char ch : keys) {
            // Without the cast to unsigned char, a byte above 127 would become a negative key code
            // where char is signed.
            int k = ch == '\r' ? Key::Enter : static_cast<unsigned char>(ch);
            // The handler can change k, and a key it sets to 0 has been swallowed. That is how
            // "ab" typed in Hide/Display mode leaves the box as it was.
            s.routines.events.boxKeyPress(s, "Combo3", k);
            // Enter is never typed as text, even when the handler leaves it in k; it serves to
            // confirm a name.
            if (k != 0 && k != Key::Enter) s.ui.combo3 += static_cast<char>(k);
        }
    }
    // The window's own step when the layer box loses the keyboard.
    void leaveLayerBox() { s.routines.events.boxLostFocus(s, "Combo3"); }
    // Both ends of the range are included, and the words are joined by single spaces: the
    // untouched drawing gives "on on sel out sel".
    std::string statuses(int32_t from = 1, int32_t to = 5) const {
        std::string out;
        for (int32_t i = from; i <= to; ++i)
            out += std::string(out.empty() ? "" : " ") + statusText(s.objects[i].status);
        return out;
    }
    // LayerName rows still in force, as "x1:text".
    std::vector<std::string> names() const {
        // A name record carries its list row plus 2 in x1, so a name on row 3 shows up as
        // "5:Walls" and one on row 16 as "18:Roof". Records come out in table order, oldest first.
        std::vector<std::string> out;
        for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i) {
            const DrawingObject& o = s.objects[i];
            // Un-naming marks records Out and leaves them in the table, so they have to be skipped
            // here for the result to mean names in force.
            if (o.kind == Kind::LayerName && o.status != Status::Out)
                out.push_back(std::to_string(static_cast<int>(o.x1)) + ":" + o.text);
        }
        return out;
    }
    // A repaint is counted by its clearing of the picture, so drawing without a clear does not
    // raise the number.
    size_t repaints() const { return pic.of(SurfaceCall::Cls).size(); }
    std::string listRow(size_t i) const { return i < s.ui.list1.size() ? s.ui.list1[i] : "<none>"; }
};

} // namespace

TEST(LayerStart, SixteenRowsListedWithRowOneWorking) {
    Layers u;
    ASSERT_EQ(u.s.ui.list1.size(), 16u);
    // A list line is three joined parts: used, state and name. Layer 0 has a row like the others,
    // so index and layer number agree, and an unnamed layer shows its number.
    EXPECT_EQ(u.s.ui.list1[0], "No :On :0");
    // The fixture's rows lie on layers 1, 2 and 3.
    EXPECT_EQ(u.s.ui.list1[1], "Yes:Wk :1");
    // Layer 3 reads "Yes" although its one object is deleted: a deleted row still counts as use.
    EXPECT_EQ(u.s.ui.list1[3], "Yes:On :3");
    EXPECT_EQ(u.s.ui.list1[4], "No :On :4");
    EXPECT_EQ(u.s.ui.list1[15], "No :On :15");
    EXPECT_EQ(u.s.ui.combo3, "Yes:Wk :1");
    EXPECT_EQ(u.s.ui.label3, "Set Working Layer");
}

// An object placed on a layer shows the layer used at once, in the list and
// in the layer box, in whichever layer mode the list is; a list of library
// names and a name being typed into the box are left as they are.
TEST(LayerUsed, ALayerDrawnOnReadsYesAtOnce) {
    // The before step puts the list and the box into some state and makes an unused layer the
    // working one; the line is then drawn on that layer.
    struct Case {
        const char* what;
        std::function<void(Layers&)> before;
        size_t row;          // the list row looked at
        const char* listRow; // what it reads after the line
        const char* combo3;  // what the layer box reads after it
    };
    // The cases use layers 5 to 9, none of which the starting drawing touches, so "No" can turn
    // into "Yes". Layers 10 to 15 stay unused in all of them and serve as the control group
    // checked at the end.
    const std::vector<Case> cases = {
        {"the working layer, listed to set it", [](Layers& u) { u.clickRowOf(5); }, 5, "Yes:Wk :5", "Yes:Wk :5"},
        {"listed to hide it",
         [](Layers& u) {
             // The layer is made working first, then the mode is switched without a further click,
             // so the row is merely listed and not hidden.
             u.clickRowOf(6);
             u.command("ly7");
         },
         6, "Yes:Wk :6", "Yes:Wk :6"},
        {"listed to save it",
         [](Layers& u) {
             u.clickRowOf(7);
             u.command("ly15");
         },
         7, "Yes:Wk :7", "Yes:Wk :7"},
        {"a list of hatch names",
         [](Layers& u) {
             u.clickRowOf(8);
             // Row 0 now holds a hatch name. Refreshing the list by layer number would overwrite
             // it, while the layer box must still change to "Yes:Wk :8".
             u.s.ui.list1 = {"Brick"};
         },
         0, "Brick", "Yes:Wk :8"},
        {"a name being typed",
         [](Layers& u) {
             // Here the list row must change and the box must not: refreshing both would wipe out
             // the half-typed "Roof".
             u.clickRowOf(9);
             u.command("ly11");
             u.typeInLayerBox("Roof");
         },
         9, "Yes:Wk :9", "Roof"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Layers u;
        c.before(u);
        const int32_t layer = u.s.settings.workingLayer;
        // Without this precondition the "Yes" expected below could have been there before the line
        // was drawn.
        ASSERT_EQ(u.s.layers.rows[static_cast<size_t>(layer)].layerUsed, "No :");
        u.command("funkli");
        // Two presses give the line its ends, and the second completes the object.
        u.press(0, 100);
        u.press(50, 100);
        // nextObjectIndex is the next free row, so the row before it is the line just drawn.
        ASSERT_EQ(u.s.objects[u.s.objects.nextObjectIndex - 1].layer, layer);
        EXPECT_EQ(u.listRow(c.row), c.listRow);
        EXPECT_EQ(u.s.ui.combo3, c.combo3);
        // Every other layer row reads as it did.
        for (size_t i = 10; i < 16 && u.s.ui.list1.size() == 16; ++i) {
            EXPECT_EQ(u.listRow(i), "No :On :" + std::to_string(i)) << i;
        }
    }
}

TEST(LayersMenu, EachItemGivesItsModeAndListsTheRowsWithoutFocusOrRepaint) {
    struct Case {
        const char* item;
        const char* caption;
    };
    const Case cases[] = {{"ly3", "Set Working Layer"}, {"ly7", "Hide/Display Layer"}, {"ly9", "Name Layer"},
                          {"ly9a", "Un-name Layer"},    {"ly13", "Load Layer"},        {"ly15", "Save Layer"}};
    for (const Case& c : cases) {
        Layers u;
        // A foreign list and a focus outside the layer controls are set first, so the checks below
        // show that the item replaced the one and left the other alone.
        u.s.ui.list1 = {"Brick"};
        u.s.ui.focus = Focus::Entry;
        u.command(c.item);
        EXPECT_EQ(u.s.ui.label3, c.caption) << c.item;
        // The table knows the layers carry objects; the list now shows it.
        EXPECT_EQ(u.listRow(2), "Yes:On :2") << c.item;
        EXPECT_EQ(u.s.ui.list1.size(), 16u) << c.item;
        EXPECT_EQ(u.s.ui.combo3, "Yes:Wk :1") << c.item;
        EXPECT_EQ(u.s.ui.focus, Focus::Entry) << c.item;
        EXPECT_EQ(u.repaints(), 0u) << c.item;
    }

    // Add is the exception among the items: it empties the box and moves the keyboard there, and
    // it does not relist the layers.
    Layers u;
    u.s.ui.list1 = {"Brick"};
    u.command("ly11");
    EXPECT_EQ(u.s.ui.label3, "Add Layer");
    EXPECT_EQ(u.s.ui.combo3, "");
    EXPECT_EQ(u.s.ui.focus, Focus::Combo3);
    EXPECT_EQ(u.s.ui.list1, std::vector<std::string>{"Brick"}) << "Add leaves the list as it was";
}

// The edge cases of the layer commands, each a short scenario from the same
// drawing, and what the user sees afterwards.
TEST(LayerCommands, ScenarioTable) {
    // The expected values describe the state after act has run. workingLayer comes last with a
    // default of 1, so a case names it just when the working layer changes.
    struct Case {
        const char* what;
        std::function<void(Layers&)> act;
        const char* label3;
        const char* combo3;
        std::vector<std::pair<size_t, const char*>> listRows;
        const char* statuses; // rows 1..5
        std::vector<std::string> names;
        size_t repaints;
        int16_t workingLayer = 1;
    };
    // A hidden layer's objects go to "off", which overwrites "sel". So hiding layer 2 turns "on on
    // sel out sel" into "on off off out sel", and showing it gives "on on on out sel", with one
    // repaint for each change. The deleted row 4 stays "out" throughout.
    const std::vector<Case> cases = {
        {"working layer's own row in Set Working mode",
         [](Layers& u) { u.command("ly3"), u.click(1); },
         "Set Working Layer",
         "Yes:Wk :1",
         {{1, "Yes:Wk :1"}},
         "on on sel out sel",
         {},
         0},
        {"a shown layer made working",
         [](Layers& u) { u.command("ly3"), u.click(2); },
         "Set Working Layer",
         "Yes:Wk :2",
         {{1, "Yes:On :1"}, {2, "Yes:Wk :2"}},
         "on on sel out sel",
         {},
         0,
         2},
        {"a hidden layer made working shows its objects, selected ones unselected",
         [](Layers& u) { u.command("ly7"), u.click(2), u.command("ly3"), u.click(2); },
         "Set Working Layer",
         "Yes:Wk :2",
         {{1, "Yes:On :1"}, {2, "Yes:Wk :2"}},
         "on on on out sel",
         {},
         2,
         2},
        {"the working layer's row in Hide/Display mode",
         [](Layers& u) { u.command("ly7"), u.click(1); },
         "Hide/Display Layer",
         "Yes:Wk :1",
         {{1, "Yes:Wk :1"}},
         "on on sel out sel",
         {},
         0},
        {"hiding a layer with a selected object, then showing it",
         [](Layers& u) { u.command("ly7"), u.click(2); },
         "Hide/Display Layer",
         "Yes:Wk :1",
         {{2, "Yes:Off:2"}},
         "on off off out sel",
         {},
         1},
        {"shown again, nothing stays selected",
         [](Layers& u) { u.command("ly7"), u.click(2), u.click(2); },
         "Hide/Display Layer",
         "Yes:Wk :1",
         {{2, "Yes:On :2"}},
         "on on on out sel",
         {},
         2},
        {"Hide All keeps the working layer as it was",
         [](Layers& u) { u.command("ly5"); },
         "Hide/Display Layer",
         "Yes:Wk :1",
         {{0, "No :Off:0"}, {1, "Yes:Wk :1"}, {2, "Yes:Off:2"}, {15, "No :Off:15"}},
         "on off off out sel",
         {},
         1},
        {"Display All leaves other layers' selections selected",
         [](Layers& u) { u.command("ly7"), u.click(3), u.command("ly6"); },
         "Hide/Display Layer",
         "Yes:Wk :1",
         {{3, "Yes:On :3"}},
         "on on sel out sel",
         {},
         2},
        {"naming row 3 twice appends two records",
         [](Layers& u) {
             // The second name does not rewrite the first record: both remain in force with x1 = 3
             // + 2 = 5, and the list shows the later one.
             u.command("ly9"), u.click(3), u.typeInLayerBox("Walls\r"), u.click(3), u.typeInLayerBox("Roof\r");
         },
         "Name Layer",
         "Roof",
         {{3, "Yes:On :Roof"}},
         "on on sel out sel",
         {"5:Walls", "5:Roof"},
         0},
        {"un-naming retires every record of the row",
         [](Layers& u) {
             // Two records are made on purpose. If un-naming retired just the latest, "5:Walls"
             // would still be in force.
             u.command("ly9"), u.click(3), u.typeInLayerBox("Walls\r"), u.click(3), u.typeInLayerBox("Roof\r");
             u.command("ly9a"), u.click(3);
         },
         "Un-name Layer",
         "Yes:Wk :1",
         {{3, "Yes:On :3"}},
         "on on sel out sel",
         {},
         0},
        {"naming with an empty box names nothing",
         [](Layers& u) { u.command("ly9"), u.click(3), u.typeInLayerBox("\r"); },
         "Name Layer",
         "",
         {{3, "Yes:On :3"}},
         "on on sel out sel",
         {},
         0},
        {"Enter in Name mode without a row picked names nothing",
         [](Layers& u) { u.command("ly9"), u.s.ui.combo3 = "Stray", u.typeInLayerBox("\r"); },
         "Name Layer",
         "Stray",
         {{0, "No :On :0"}},
         "on on sel out sel",
         {},
         0},
        {"Add makes row 16 whatever the list showed, and leaves row 1 working",
         [](Layers& u) { u.s.ui.list1 = {"Brick"}, u.command("ly11"), u.typeInLayerBox("Roof\r"); },
         "Set Working Layer",
         "Roof",
         {{1, "Yes:Wk :1"}, {16, "No :On :Roof"}},
         "on on sel out sel",
         {"18:Roof"},
         0},
        {"Add with an empty box adds nothing",
         [](Layers& u) { u.command("ly11"), u.typeInLayerBox("\r"); },
         "Add Layer",
         "",
         {{16, "<none>"}},
         "on on sel out sel",
         {},
         0},
        {"Save Layer on a layer no row carries shows no dialog",
         [](Layers& u) { u.command("ly15"), u.click(7); },
         "Save Layer",
         "Yes:Wk :1",
         {{7, "No :On :7"}},
         "on on sel out sel",
         {},
         0},
        {"a cancelled Save Layer dialog",
         [](Layers& u) { u.app.dialogs.saveAnswers.push_back(std::nullopt), u.command("ly15"), u.click(2); },
         "Set Working Layer",
         "Yes:Wk :1",
         {{2, "Yes:On :2"}},
         "on on sel out sel",
         {},
         0},
        {"a cancelled Load Layer dialog",
         [](Layers& u) { u.app.dialogs.openAnswers.push_back(std::nullopt), u.command("ly13"), u.click(2); },
         "Set Working Layer",
         "Yes:Wk :1",
         {{2, "Yes:On :2"}},
         "on on sel out sel",
         {},
         0},
        {"a layer whose only object is deleted still opens the Save Layer dialog",
         [](Layers& u) { u.app.dialogs.saveAnswers.push_back(std::nullopt), u.command("ly15"), u.click(3); },
         "Set Working Layer",
         "Yes:Wk :1",
         {{3, "Yes:On :3"}},
         "on on sel out sel",
         {},
         0},
        {"a click into the layer box while the list shows patterns",
         [](Layers& u) {
             // The caption stands for the list's mode, so setting it together with the list puts
             // the program outside the layer modes without running a hatch command.
             u.s.ui.label3 = "Select Hatch", u.s.ui.list1 = {"Brick"}, u.s.ui.combo3 = "x";
             u.s.routines.events.boxClick(u.s, "Combo3");
             // Checked inside the scenario because the table has no column for the focus.
             EXPECT_EQ(u.s.ui.focus, Focus::Pic1);
             u.leaveLayerBox();
         },
         "Select Hatch",
         "Yes:Wk :1",
         {{0, "Brick"}},
         "on on sel out sel",
         {},
         0},
        {"a key in the layer box outside Name and Add types nothing",
         [](Layers& u) { u.command("ly7"), u.s.ui.focus = Focus::Combo3, u.typeInLayerBox("ab\r"); },
         "Hide/Display Layer",
         "Yes:Wk :1",
         {{1, "Yes:Wk :1"}},
         "on on sel out sel",
         {},
         0},
    };
    for (const Case& c : cases) {
        // A fresh drawing for each case keeps row numbers, dialog answers and repaint counts
        // independent of the case before it.
        Layers u;
        c.act(u);
        EXPECT_EQ(u.s.ui.label3, c.label3) << c.what;
        EXPECT_EQ(u.s.ui.combo3, c.combo3) << c.what;
        for (const auto& [row, text] : c.listRows) EXPECT_EQ(u.listRow(row), text) << c.what << ", list row " << row;
        EXPECT_EQ(u.statuses(), c.statuses) << c.what;
        EXPECT_EQ(u.names(), c.names) << c.what;
        EXPECT_EQ(u.repaints(), c.repaints) << c.what;
        EXPECT_EQ(u.s.settings.workingLayer, c.workingLayer) << c.what;
        // The limits that do bring up a message, such as a full layer table or an overlong name,
        // have tests of their own further down.
        EXPECT_TRUE(u.app.dialogs.messages.empty()) << c.what << ": no layer command shows a message";
        // The box shows the working layer again once the keyboard leaves it.
        u.leaveLayerBox();
        EXPECT_EQ(u.s.ui.combo3, u.s.layers.rows[static_cast<size_t>(u.s.settings.workingLayer)].line()) << c.what;
    }
}

TEST(LayerCommands, NamesAndAddsWriteNoUndoAndStartFromAClearedRow) {
    Layers u;
    // A full copy, taken before any command, to compare the undo counters with afterwards.
    const UndoRing before = u.s.undo;
    // Leftovers of an earlier drawing in the rows about to be used.
    u.s.objects[6] = test::line(5, 5, 9, 9, 4, Colour::Red);
    // Row 6 is the next free row after the five of the setup. This field is one a layer name has
    // no use for, so it would survive if the row were filled in without being cleared first.
    u.s.objects[6].associateName = "Door";
    u.command("ly9");
    u.click(4);
    u.typeInLayerBox("Doors\r");
    u.command("ly11");
    u.typeInLayerBox("Roof\r");
    // Started at 6; the name for row 4 takes row 6 and the added layer's name takes row 7.
    ASSERT_EQ(u.s.objects.nextObjectIndex, 8);
    // Starts from a default object and sets four fields, so comparing whole objects catches a
    // leftover in any other field, such as the colour or "Door".
    DrawingObject expected;
    // List row 4 plus 2.
    expected.x1 = 6;
    expected.status = Status::On;
    expected.text = "Doors";
    expected.kind = Kind::LayerName;
    EXPECT_EQ(u.s.objects[6], expected);
    EXPECT_EQ(u.s.objects[7].x1, 18);
    EXPECT_EQ(u.s.undo.undoPosition, before.undoPosition);
    EXPECT_EQ(u.s.undo.undoGroup, before.undoGroup);
    // Layers 0 to 15 make 16, so the added one is number 16 and the count becomes 17.
    EXPECT_EQ(u.s.layers.layerCount, 17);
    EXPECT_EQ(u.s.layers.rows[16].layerNumber, 16);
    EXPECT_EQ(u.s.ui.focus, Focus::Pic1);
}

TEST(LayerCommands, FocusGoesBackToTheTextBeingTyped) {
    Layers u;
    // Sets up text entry halfway through: the function is running, is at step 1 and has "Hall"
    // typed.
    u.s.cmd.currentFunction = "Place Text";
    u.s.cmd.step = 1;
    u.s.ui.entry = "Hall";
    u.command("ly7");
    u.click(2);
    EXPECT_EQ(u.s.ui.focus, Focus::Entry);
    // The caret belongs after the four letters of "Hall", so that typing carries on where it
    // stopped.
    EXPECT_EQ(u.s.ui.entryCaretCharacters, 4);
    EXPECT_EQ(u.s.cmd.currentFunction, "Place Text") << "a layer command leaves the function going";
    EXPECT_EQ(u.s.cmd.step, 1);
}

TEST(LayerCommands, AddAtAThousandLayersAndNamingInAFullDrawingChangeNothing) {
    {
        Layers u;
        // Setting the count is enough to make the table look full, without adding the layers one
        // by one.
        u.s.layers.layerCount = LayerTable::MaxLayers;
        const int32_t next = u.s.objects.nextObjectIndex;
        u.command("ly11");
        u.typeInLayerBox("One too many\r");
        ASSERT_EQ(u.app.dialogs.messages.size(), 1u);
        EXPECT_EQ(u.app.dialogs.messages[0].text, LayersFullMessage);
        EXPECT_EQ(u.s.layers.layerCount, LayerTable::MaxLayers);
        EXPECT_EQ(u.s.objects.nextObjectIndex, next);
        // A refused Add stays in Add mode, whereas a successful one switches to Set Working Layer.
        EXPECT_EQ(u.s.ui.label3, "Add Layer");
    }
    for (const char* item : {"ly9", "ly11"}) {
        Layers u;
        // Rows count from 1, so a next free row of MaxObjects + 1 means that row MaxObjects is
        // taken and nothing more fits.
        u.s.objects.nextObjectIndex = ObjectTable::MaxObjects + 1;
        const int32_t count = u.s.layers.layerCount;
        u.command(item);
        // Naming needs a picked row, or Enter would do nothing and no message would appear. Add
        // makes its own row.
        if (std::string(item) == "ly9") u.click(3);
        u.typeInLayerBox("Walls\r");
        ASSERT_EQ(u.app.dialogs.messages.size(), 1u) << item;
        EXPECT_EQ(u.app.dialogs.messages[0].text, DrawingFullMessage) << item;
        EXPECT_EQ(u.s.objects.nextObjectIndex, ObjectTable::MaxObjects + 1) << item;
        EXPECT_EQ(u.s.layers.layerCount, count) << item;
        // The name must not reach the layer table when its record cannot be stored: row 3 keeps
        // its number as its name, and row 16 stays blank.
        EXPECT_EQ(u.s.layers.rows[3].layerName, "3") << item;
        EXPECT_EQ(u.s.layers.rows[16].layerName, "") << item;
    }
}

TEST(LayerCommands, ANameNoDrawingFileCanStoreIsRefused) {
    // 65,535 accented letters are two bytes each as typed but one each in the
    // file, so they fit; one letter more does not.
    std::string fits;
    // Each pass adds one accented letter as two UTF-8 bytes, 131,070 bytes in the end. A limit
    // applied to the typed bytes would wrongly refuse this name.
    for (int i = 0; i < 65535; ++i) fits += "\xC3\xA9";
    for (const std::string& name : {fits, fits + "a"}) {
        Layers u;
        u.command("ly9");
        u.click(3);
        // The name goes straight into the box, which spares a handler call for each of its bytes;
        // Enter alone then triggers the naming.
        u.s.ui.combo3 = name;
        u.typeInLayerBox("\r");
        // The two names differ by one byte, so the size tells which case is running.
        const bool fitsInFile = name.size() == fits.size();
        // Checks both directions at once: the name that fits must be stored, and the longer one
        // must not be.
        EXPECT_EQ(u.s.layers.rows[3].layerName == name, fitsInFile);
        EXPECT_EQ(u.names().size(), fitsInFile ? 1u : 0u);
        ASSERT_EQ(u.app.dialogs.messages.size(), fitsInFile ? 0u : 1u);
        if (!fitsInFile) {
            EXPECT_EQ(u.app.dialogs.messages[0].text, LayerNameTooLongMessage);
        }
    }
}

TEST(LayerCommands, SaveLayerWritesThatLayerUnderASafeNameAndKeepsTheDrawingsName) {
    Layers u;
    const auto dir = test::testFolder();
    u.command("ly9");
    u.click(2);
    u.typeInLayerBox("a/b\r");
    const std::string path = (dir / "walls.pmd").string();
    // The answer has to be queued before the click, because the dialog is opened and answered
    // while the click is being handled.
    u.app.dialogs.saveAnswers.push_back(path);
    u.command("ly15");
    u.click(2);
    ASSERT_EQ(u.app.dialogs.saveRequests.size(), 1u);
    const FileRequest& asked = u.app.dialogs.saveRequests[0];
    EXPECT_EQ(asked.title, "Save Layer");
    // The slash of "a/b" is dropped from the suggested name; the layer's name itself is not what
    // is checked here.
    EXPECT_EQ(asked.fileName, "ab.pmd") << "the name cannot steer the file into another folder";
    EXPECT_EQ(asked.filter, "Pelmora Drawing (*.pmd)|*.pmd");
    EXPECT_TRUE(asked.overwritePrompt);
    EXPECT_EQ(u.s.cmd.pickedIndex, 2);
    EXPECT_EQ(u.s.folders.drawingFolder, dir.string());
    EXPECT_EQ(u.s.ui.label3, "Set Working Layer");
    // Saving a layer is not saving the drawing: neither the drawing's name nor its saved object
    // count moves.
    EXPECT_EQ(u.s.file.drawingName, "untitled.pmd");
    EXPECT_EQ(u.s.file.savedObjectCount, 1);
    EXPECT_EQ(u.statuses(), "on on sel out sel") << "the selection is left as it was";

    const std::vector<DrawingObject> written = test::decodeObjects(test::readBytes(path));
    // Of the rows, 2 and 3 lie on layer 2, and with the header that makes three. The record of the
    // name "a/b" is not among them.
    ASSERT_EQ(written.size(), 3u) << "the header and the two objects of layer 2";
    EXPECT_EQ(written[0].kind, Kind::DrawingHeader);
    // The heights 10 and 20 identify rows 2 and 3 and show that they were written in table order.
    EXPECT_EQ(written[1].y1, 10);
    EXPECT_EQ(written[2].y1, 20);
}

TEST(LayerCommands, LoadLayerPutsTheFilesObjectsOntoTheClickedLayer) {
    const auto dir = test::testFolder();
    const std::string path = (dir / "roof.pmd").string();
    {
        // The file comes from a separate drawing that is gone before the loading one is made, so
        // the loading drawing still has its own five rows and nothing else.
        Layers first;
        ASSERT_TRUE(writeDrawing(first.s, path));
    }
    Layers u;
    u.app.dialogs.openAnswers.push_back(path);
    u.command("ly13");
    u.click(6);
    ASSERT_EQ(u.app.dialogs.openRequests.size(), 1u);
    EXPECT_EQ(u.app.dialogs.openRequests[0].title, "Load Layer");
    EXPECT_EQ(u.app.dialogs.openRequests[0].fileName, "");
    const int32_t firstLoaded = 6;
    // The fixture has four lines that are not deleted, so at least rows 6 to 9 must be filled. The
    // check leaves room for further rows.
    ASSERT_GE(u.s.objects.nextObjectIndex, firstLoaded + 4);
    // The lines were saved from layers 1 and 2, so a 6 here shows that the clicked layer replaces
    // the one in the file.
    for (int32_t i = firstLoaded; i < u.s.objects.nextObjectIndex; ++i) EXPECT_EQ(u.s.objects[i].layer, 6) << i;
    EXPECT_EQ(u.s.ui.label3, "Set Working Layer");
    EXPECT_EQ(u.listRow(6), "Yes:On :6");
    EXPECT_EQ(u.s.file.drawingName, "untitled.pmd");
    EXPECT_GE(u.repaints(), 1u);
}

TEST(LayerCommands, NamesSurviveSaveCloseAndOpenAndHiddenLayersComeBackShown) {
    Layers u;
    const auto dir = test::testFolder();
    const std::string path = (dir / "house.pmd").string();
    u.command("ly9");
    u.click(2);
    u.typeInLayerBox("Walls\r");
    u.command("ly7");
    u.click(2);
    // Confirms that layer 2 really is hidden before the save; otherwise coming back shown would
    // prove nothing.
    ASSERT_EQ(u.statuses(1, 3), "on off off");
    u.app.dialogs.saveAnswers.push_back(path);
    u.command("fil7");
    u.command("fil5");
    // Closing resets the list row to unused, shown and named by its number, so "Walls" further
    // down can only come from the file.
    EXPECT_EQ(u.listRow(2), "No :On :2");
    u.app.dialogs.openAnswers.push_back(path);
    u.command("fil4");
    EXPECT_EQ(u.listRow(2), "Yes:On :Walls");
    EXPECT_EQ(u.s.layers.rows[2].layerState, "On :");
    // The hidden objects were saved and come back; the deleted one did not.
    int32_t onLayer2 = 0;
    // Searches by layer and kind instead of by row number, since rows may move on opening. The
    // kind test keeps name records out of the count.
    for (int32_t i = 1; i < u.s.objects.nextObjectIndex; ++i)
        if (u.s.objects[i].layer == 2 && u.s.objects[i].kind == Kind::Line) {
            EXPECT_EQ(u.s.objects[i].status, Status::On);
            ++onLayer2;
        }
    // Rows 2 and 3 both return as On, including row 3, which was selected before its layer was
    // hidden.
    EXPECT_EQ(onLayer2, 2);
}
