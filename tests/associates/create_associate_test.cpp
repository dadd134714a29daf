// Create Associate: the template rows it writes field by field, its clicks
// and names, and what it refuses.
#include "associate_fixture.h"
#include "associates/associate_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sstream>

using namespace pel;
using namespace pel::test;

namespace {

// A member with every field set, distinct, on layer 5.
DrawingObject fullMember(int16_t kind) {
    // Each coordinate has its own value, so a field copied from the wrong place shows up. None is
    // zero, which makes a field that should have been left out visible as well.
    DrawingObject o = object(kind, {110, 210, 120, 220, 130, 230, 140, 240, 150, 250});
    o.arrowStyle = 2, o.arrowSize = 3, o.radius = 4;
    o.startAngle = 5, o.endAngle = 6, o.textAngle = 7;
    o.lineStyle = 2, o.layer = 5;
    // Every kind gets the hatch marker as its text, including those that carry none, so the test
    // can see that a plain member's template drops it.
    o.text = "Beginhatch", o.fontName = "Arial";
    return o;
}

struct Field {
    const char* name;
    std::function<double(const DrawingObject&)> number;
};
// The numeric fields that the field lists may name. Each is widened to double so one loop can
// compare them; kind, status, layer, colour and the strings are checked separately. A field
// missing here would go unchecked.
const Field Numbers[] = {
    {"x1", [](const DrawingObject& o) { return o.x1; }},
    {"y1", [](const DrawingObject& o) { return o.y1; }},
    {"x2", [](const DrawingObject& o) { return o.x2; }},
    {"y2", [](const DrawingObject& o) { return o.y2; }},
    {"x3", [](const DrawingObject& o) { return o.x3; }},
    {"y3", [](const DrawingObject& o) { return o.y3; }},
    {"x4", [](const DrawingObject& o) { return o.x4; }},
    {"y4", [](const DrawingObject& o) { return o.y4; }},
    {"x5", [](const DrawingObject& o) { return o.x5; }},
    {"y5", [](const DrawingObject& o) { return o.y5; }},
    {"arrowStyle", [](const DrawingObject& o) { return o.arrowStyle; }},
    {"arrowSize", [](const DrawingObject& o) { return o.arrowSize; }},
    {"radius", [](const DrawingObject& o) { return o.radius; }},
    {"startAngle", [](const DrawingObject& o) { return o.startAngle; }},
    {"endAngle", [](const DrawingObject& o) { return o.endAngle; }},
    {"textAngle", [](const DrawingObject& o) { return o.textAngle; }},
    {"lineStyle", [](const DrawingObject& o) { return o.lineStyle; }},
};

// Splits at white space, and an empty list gives an empty set, as the Point case needs for its
// copied fields.
std::set<std::string> words(const char* list) {
    std::istringstream in(list);
    std::set<std::string> out;
    for (std::string w; in >> w;) out.insert(w);
    return out;
}

struct TemplateCase {
    int16_t kind;
    const char* shifted; // position fields, less the reference point
    const char* copied;  // fields taken as they are; every other one stays 0
    bool texts;          // text and font carried
};
// The order matters: the test adds the members in this order and expects template k to come from
// entry k. An ellipse's x3 is copied, not shifted, and so are a text's x2, y2 and x3, because the
// reference point must not alter them. A leader's x4 and y4 are in neither list and must be 0
// although the member has them set.
const TemplateCase TemplateCases[] = {
    {Kind::Line, "x1 y1 x2 y2", "lineStyle", false},
    {Kind::Circle, "x1 y1", "radius lineStyle", false},
    {Kind::Arc, "x1 y1 x2 y2 x3 y3 x4 y4", "radius startAngle endAngle lineStyle", false},
    {Kind::Ellipse, "x1 y1 x2 y2", "x3 lineStyle", false},
    {Kind::Point, "x1 y1", "", false},
    {Kind::Text, "x1 y1", "x2 y2 x3 startAngle", true},
    {Kind::OrthoDimension, "x1 y1 x2 y2 x3 y3 x4 y4 x5 y5", "arrowStyle arrowSize startAngle endAngle", true},
    {Kind::RadialDimension, "x1 y1 x2 y2 x3 y3 x4 y4 x5 y5", "arrowStyle arrowSize startAngle endAngle", true},
    {Kind::Leader, "x1 y1 x2 y2 x3 y3 x5 y5", "arrowStyle arrowSize startAngle endAngle", true},
    {Kind::AngularDimension, "x1 y1 x2 y2 x3 y3 x4 y4 x5 y5",
     "arrowStyle arrowSize startAngle endAngle textAngle radius lineStyle", true},
};

} // namespace

TEST(CreateAssociate, EveryKindBecomesATemplateRowFieldByFieldInRowOrder) {
    Assoc a;
    std::vector<int32_t> members;
    for (const TemplateCase& c : TemplateCases) members.push_back(a.add(fullMember(c.kind)));
    a.add(fullMember(Kind::Line), false); // not selected: not a member
    // Taken after the unselected line was added, so it is the row where the first template must
    // land. Ten new rows are expected; an eleventh would mean that line was taken in too.
    const int32_t first = a.s.objects.nextObjectIndex;
    const int32_t undoBefore = a.undoRecords(), groupBefore = a.s.undo.undoGroup;

    a.create("door", 10, 20);

    ASSERT_EQ(a.s.objects.nextObjectIndex, first + 10);
    for (size_t k = 0; k < std::size(TemplateCases); ++k) {
        const TemplateCase& c = TemplateCases[k];
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        const DrawingObject& m = a.row(members[k]);
        const DrawingObject& t = a.row(first + static_cast<int32_t>(k));
        EXPECT_EQ(t.kind, c.kind + 10);
        EXPECT_EQ(t.status, Status::Out);
        EXPECT_EQ(t.layer, 1) << "the working layer, not the member's";
        EXPECT_EQ(t.colour, Colour::Green);
        EXPECT_EQ(t.associateName, "door");
        const std::set<std::string> shifted = words(c.shifted), copied = words(c.copied);
        for (const Field& f : Numbers) {
            const std::string n = f.name;
            double want = 0;
            // The first letter of the field name picks the axis. With the reference point (10,
            // 20), x1 goes from 110 to 100 and y1 from 210 to 190.
            if (shifted.count(n)) want = f.number(m) - (n[0] == 'x' ? 10 : 20);
            else if (copied.count(n)) want = f.number(m);
            EXPECT_EQ(f.number(t), want) << n;
        }
        EXPECT_EQ(t.text, c.texts ? "Beginhatch" : "") << "no hatch marker on plain members";
        EXPECT_EQ(t.fontName, c.texts ? "Arial" : "");
        EXPECT_EQ(m.status, Status::On) << "the member is deselected";
    }
    EXPECT_EQ(a.undoRecords(), undoBefore) << "templates write no undo record";
    EXPECT_EQ(a.s.undo.undoGroup, groupBefore);
    EXPECT_EQ(a.s.layers.rows[1].layerUsed, "Yes:");
}

TEST(CreateAssociate, ALineBecomesATemplateTheBaseFunctionGoesOnAndTheListShowsTheName) {
    Assoc a;
    // Makes Line the base function, the one that has to be current again, at step 0, once the
    // associate is created.
    a.command("funkli");
    const int32_t line = a.line(100, 50, 200, 50);
    a.s.objects[line].lineStyle = 1;
    a.command("ass7");
    EXPECT_EQ(a.s.cmd.currentFunction, "Create Associate");
    EXPECT_EQ(a.s.cmd.stepPrompt, "(Enter new associate name:)");
    // A press before the name creates nothing.
    a.press(300, 300);
    EXPECT_EQ(a.rows(), 1);
    a.typeName("door");
    EXPECT_EQ(a.s.cmd.stepPrompt, "(Enter associate reference point:)");
    // The reference point is the line's own start, so the template runs from (0, 0) to (100, 0).
    a.press(100, 50);

    ASSERT_EQ(a.rows(), 2);
    const DrawingObject& t = a.row(2);
    EXPECT_EQ(t.kind, 11);
    EXPECT_EQ(t.x1, 0);
    EXPECT_EQ(t.y1, 0);
    EXPECT_EQ(t.x2, 100);
    EXPECT_EQ(t.y2, 0);
    EXPECT_EQ(t.lineStyle, 1);
    EXPECT_EQ(t.colour, Colour::Red);
    EXPECT_EQ(a.row(line).status, Status::On);
    EXPECT_EQ(a.s.ui.label3, "Select Associate");
    EXPECT_EQ(a.s.ui.list1, std::vector<std::string>{"door"});
    // Creating an associate lists its name but does not choose it for placing.
    EXPECT_EQ(a.s.currentAssociateName, NoName);
    EXPECT_EQ(a.s.cmd.currentFunction, "Line");
    EXPECT_EQ(a.s.cmd.step, 0);

    // A second definition: both listed, in creation order, each once.
    a.line(0, 0, 10, 10);
    a.create("window", 0, 0);
    EXPECT_EQ(a.s.ui.list1, (std::vector<std::string>{"door", "window"}));

    // Undo leaves the definitions alone.
    a.command("undu");
    EXPECT_EQ(a.row(2).associateName, "door");
    EXPECT_EQ(a.row(2).status, Status::Out);
}

TEST(CreateAssociate, AReferencePointOnTheAnchorAnEarlierFunctionLeftStillCreates) {
    Assoc a;
    a.line(0, 0, 10, 0);
    // The press will fall exactly on the anchor already stored, so the command must not take it
    // for a repeated point and ignore it. The line starts at 0, which makes the template's x1 0 -
    // 40 = -40.
    a.s.cmd.anchorX = 40, a.s.cmd.anchorY = 60;
    a.create("door", 40, 60);
    ASSERT_EQ(a.rows(), 2);
    EXPECT_EQ(a.row(2).x1, -40);
    EXPECT_EQ(a.s.cmd.currentFunction, a.s.cmd.baseFunction);
}

// Each block has its own Assoc, so a refusal is judged on a fresh table and a fresh list of
// messages.
TEST(CreateAssociate, RefusalsLeaveTheTableAsItWas) {
    {
        SCOPED_TRACE("nothing selected");
        Assoc a;
        a.line(0, 0, 10, 0, false);
        a.command("funkli");
        a.command("ass7");
        EXPECT_EQ(a.s.ui.entry, "Nothing Selected!");
        EXPECT_EQ(a.s.cmd.currentFunction, "Line");
    }
    {
        SCOPED_TRACE("a name in use");
        Assoc a;
        a.line(0, 0, 10, 0);
        a.create("door", 0, 0);
        // A second selected line is needed because creating "door" deselected the first. Without
        // it the command would stop at "Nothing Selected!" and never reach the name.
        a.line(0, 0, 20, 0);
        a.command("ass7");
        a.typeName("door");
        EXPECT_EQ(a.s.ui.entry, "Name already exists!");
        // Still at the step that waits for a name, so another one can be typed.
        EXPECT_EQ(a.s.cmd.step, 0);
    }
    {
        SCOPED_TRACE("a full drawing");
        Assoc a;
        a.line(0, 0, 10, 0);
        a.line(0, 0, 20, 0);
        // Two members need two rows and one is left, so the refusal must come before anything is
        // written: the index stays put and the members stay selected.
        a.s.objects.nextObjectIndex = ObjectTable::MaxObjects; // room for one row only
        // Rows 3 and up are given a kind, so the table looks filled up to the index instead of
        // holding blank rows.
        for (int32_t i = 3; i < ObjectTable::MaxObjects; ++i) a.s.objects[i].kind = Kind::Line;
        a.create("door", 5, 5);
        EXPECT_EQ(a.s.objects.nextObjectIndex, ObjectTable::MaxObjects);
        ASSERT_EQ(a.dialogs().messages.size(), 1u);
        EXPECT_EQ(a.dialogs().messages[0].text, DrawingFullMessage);
        EXPECT_EQ(a.row(1).status, Status::Sel) << "nothing changed";
        EXPECT_EQ(a.s.cmd.currentFunction, "Create Associate") << "another reference point may be given";
    }
    {
        SCOPED_TRACE("offsets beyond the bound");
        Assoc a;
        // Either coordinate is 9.0e8 in size, but the offset is -9.0e8 - 9.0e8 = -1.8e9, which is
        // past the bound. The check therefore has to look at the difference, not just at the
        // points themselves.
        a.line(-9.0e8f, 0, 0, 0);
        a.create("door", 9.0e8f, 0);
        EXPECT_EQ(a.rows(), 1);
        ASSERT_EQ(a.dialogs().messages.size(), 1u);
        EXPECT_EQ(a.dialogs().messages[0].text, CreateBeyondBoundMessage);
    }
}
