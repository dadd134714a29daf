// Match Selected Properties: which selected object gives which setting, the
// displays that follow, and values from odd files that no setting can hold.
#include "file_test_support.h"
#include "files/current_settings.h"
#include "model/modes.h"
#include "support/scenario.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace pel;
using test::SurfaceCall;

namespace {

// Runs the command speca12 on small drawings and compares the settings before and after it. The
// helpers build objects whose fields carry the values to be matched, and settingsOf gathers the
// scattered settings into one value. Each case states only what should differ from the starting
// settings, so an unwanted change fails as surely as a missing one. After the comparison, the
// displays are checked against the settings actually reached, not against the expected ones.
DrawingObject selected(DrawingObject o) {
    o.status = Status::Sel;
    return o;
}

// A text keeps its settings in coordinate fields: size in x2, justification in y2 and the
// underline flag in x3. They are floats, so a file can hold fractions or values with no meaning,
// which the cases below use.
DrawingObject text(float size, float justification, float underline, const char* font, int16_t layer = 1) {
    DrawingObject o;
    o.kind = Kind::Text;
    o.x2 = size;
    o.y2 = justification;
    o.x3 = underline;
    o.fontName = font;
    o.text = "Hall";
    o.layer = layer;
    o.colour = Colour::Yellow;
    return o;
}

// The arrow size is stored twice, in arrowSize and in endAngle. Most kinds are matched by the
// first and a leader by the second, so a case that needs to tell them apart changes endAngle
// afterwards.
DrawingObject dimension(int16_t kind, float arrowStyle, float arrowSize, const char* font, int16_t layer = 1) {
    DrawingObject o;
    o.kind = kind;
    o.arrowStyle = arrowStyle;
    o.arrowSize = arrowSize;
    o.endAngle = arrowSize;
    o.fontName = font;
    o.layer = layer;
    o.colour = Colour::Purple;
    return o;
}

// The settings Match may change, as one value to compare.
struct Settings {
    int32_t colour;
    int16_t lineStyle, workingLayer;
    float textSize;
    int16_t justification, arrowStyle;
    float arrowSize;
    std::string font;
    bool underline;
    friend bool operator==(const Settings&, const Settings&) = default;
    // Lets a failed comparison print both values in words instead of raw bytes.
    friend std::ostream& operator<<(std::ostream& os, const Settings& v) {
        return os << "colour " << v.colour << ", style " << v.lineStyle << ", layer " << v.workingLayer << ", text "
                  << v.textSize << "/" << v.justification << (v.underline ? "/underlined" : "") << ", arrow "
                  << v.arrowStyle << "/" << v.arrowSize << ", font " << v.font;
    }
};

Settings settingsOf(const AppState& s) {
    const DrawingSettings& d = s.settings;
    // The values must stand in the order in which Settings declares its members. Underline counts
    // as on only when the setting and the menu mark tk12 agree, so a case that expects it fails if
    // either was forgotten.
    return {d.currentColour, d.currentLineStyle,  d.workingLayer,
            d.textSize,      d.textJustification, d.arrowStyle,
            d.arrowSize,     d.fontName,          d.textUnderline && s.ui.checked("tk12")};
}

} // namespace

TEST(MatchSelectedProperties, EachKindGivesItsSettingsAndTheHighestRowDecides) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        std::vector<DrawingObject> rows;
        // A plain function pointer is enough because the lambdas capture nothing. Each one edits a
        // copy of the starting settings.
        void (*expect)(Settings&);
    };
    // The highest selected row gives colour, layer and line style, while text size and
    // justification come from a text and arrow values from a dimension, even when another row is
    // higher. Stored halves go to the even neighbour: justification 1.5 becomes 2, and arrow style
    // 2.5 also becomes 2, not 3. A value that cannot be used is passed over on its own, so in the
    // last case the line on layer -3 still gives its red.
    const Case cases[] = {
        {"only lines, among texts the repaint draws in other fonts",
         {text(12, 0, 0, "Courier"), selected(test::line(0, 0, 1, 1, 2, Colour::Red)), text(12, 0, 0, "Arial")},
         [](Settings& e) { e.colour = Colour::Red, e.workingLayer = 2; }},
        {"only lines: the last line's colour, style and layer, nothing else",
         {selected(test::line(0, 0, 1, 1, 3, Colour::Red)), test::line(0, 0, 1, 1, 5, Colour::Blue),
          selected(test::line(0, 0, 1, 1, 4, Colour::Green))},
         [](Settings& e) { e.colour = Colour::Green, e.workingLayer = 4; }},
        {"a text then an ortho dimension: text settings from the text, the rest from the dimension",
         {selected(text(96, 2, 1, "Arial", 3)), selected(dimension(Kind::OrthoDimension, 3, 30, "Courier", 2))},
         [](Settings& e) {
             e.colour = Colour::Purple, e.workingLayer = 2, e.textSize = 96, e.justification = 2, e.underline = true;
             e.arrowStyle = 3, e.arrowSize = 30, e.font = "Courier";
         }},
        {"a leader sizes its arrow by its second copy of the size",
         {selected([] {
             // With 30 in arrowSize and 60 in endAngle, the expected size of 60 shows which copy
             // is read.
             DrawingObject o = dimension(Kind::Leader, 2, 30, "Arial");
             o.endAngle = 60;
             return o;
         }())},
         [](Settings& e) { e.colour = Colour::Purple, e.arrowStyle = 2, e.arrowSize = 60, e.font = "Arial"; }},
        {"an angular dimension keeps its arrow style in its line style",
         {selected([] {
             // The arrowStyle field holds 24 here, which is no style. The 2 in lineStyle has to
             // end up both as the line style and as the arrow style.
             DrawingObject o = dimension(Kind::AngularDimension, 24, 24, "Arial");
             o.lineStyle = 2;
             return o;
         }())},
         [](Settings& e) {
             e.colour = Colour::Purple, e.lineStyle = 2, e.arrowStyle = 2, e.arrowSize = 24, e.font = "Arial";
         }},
        {"a radial dimension; stored halves round to even",
         {selected(text(60, 1.5f, 0, "Arial")), selected(dimension(Kind::RadialDimension, 2.5f, 36, "Arial"))},
         [](Settings& e) {
             e.colour = Colour::Purple, e.textSize = 60, e.justification = 2, e.arrowStyle = 2, e.arrowSize = 36;
             e.font = "Arial";
         }},
        {"an underline value other than 0 or 1 leaves the mark",
         {selected(text(60, 0, 7, "Arial"))},
         [](Settings& e) { e.colour = Colour::Yellow, e.textSize = 60, e.font = "Arial"; }},
        {"odd text values leave their settings",
         {selected(text(-5, 3, 0, ""))},
         [](Settings& e) { e.colour = Colour::Yellow; }},
        {"odd arrow values leave their settings",
         {selected(dimension(Kind::OrthoDimension, 7, 0, "Arial")),
          selected(dimension(Kind::Leader, nan, nan, "Arial"))},
         [](Settings& e) { e.colour = Colour::Purple, e.font = "Arial"; }},
        {"a size beyond the drawing's bound, a justification below 0",
         {selected(text(3e9f, -1, 0, "Arial")), selected(dimension(Kind::OrthoDimension, 0, 2e38f, "Arial"))},
         [](Settings& e) { e.colour = Colour::Purple, e.font = "Arial"; }},
        {"a layer row not in use, a colour no pen has, a style outside 0..4",
         {selected([] {
              // Layer 600 lies inside the table but is not in use, and style 9 is above the
              // highest style, 4. Neither may become a setting.
              DrawingObject o = test::line(0, 0, 1, 1, 600, 0x123456);
              o.lineStyle = 9;
              return o;
          }()),
          selected(test::line(0, 0, 1, 1, -3, Colour::Red))},
         [](Settings& e) { e.colour = Colour::Red; }},
    };
    for (const Case& c : cases) {
        test::Scenario u;
        // Gives every case the same known start, since the case with an underline value of 7
        // expects the mark to stay as it was.
        setTextUnderline(u.s, false);
        for (const DrawingObject& o : c.rows) test::addRow(u.s, o);
        Settings expected = settingsOf(u.s);
        // The expected font starts from the name on display, not from the font setting. When only
        // lines are selected, the setting must end up equal to that name, whatever font the
        // repaint used last.
        expected.font = u.s.ui.settsFontName;
        c.expect(expected);
        u.command("speca12");
        EXPECT_EQ(settingsOf(u.s), expected) << c.what;
        // Rows start at 1. The command also ends the selection, so rows that were Sel are On
        // again.
        for (int32_t i = 1; i < u.s.objects.nextObjectIndex; ++i)
            EXPECT_EQ(u.s.objects[i].status, Status::On) << c.what << ", row " << i;
        // Every display of the settings follows them.
        const Settings& now = settingsOf(u.s);
        EXPECT_EQ(u.s.ui.settsColour, now.colour) << c.what;
        EXPECT_EQ(u.s.ui.setts, lineStyleName(now.lineStyle)) << c.what;
        EXPECT_EQ(u.s.ui.settsFontName, now.font) << c.what;
        EXPECT_EQ(u.s.platform.pic1->fontName(), now.font) << c.what;
        // The control names run against the style numbers: dim5 marks style 1, dim4 style 2 and
        // dim3 style 3. At most one of them may be checked.
        const char* arrows[] = {"dim5", "dim4", "dim3"};
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(u.s.ui.checked(arrows[k]), now.arrowStyle == k + 1) << c.what << arrows[k];
        // Here too the names do not follow the values: tk7 stands for 0, tk9 for 1 and tk8 for 2.
        EXPECT_EQ(u.s.ui.checked("tk7"), now.justification == 0) << c.what;
        EXPECT_EQ(u.s.ui.checked("tk9"), now.justification == 1) << c.what;
        EXPECT_EQ(u.s.ui.checked("tk8"), now.justification == 2) << c.what;
        EXPECT_EQ(u.s.ui.label3, "Set Working Layer") << c.what;
        EXPECT_EQ(u.s.ui.combo3, u.s.layers.rows[static_cast<size_t>(now.workingLayer)].line()) << c.what;
        int working = 0;
        // In a list row such as "No :On :1", characters 4 to 7 are the layer's state. Exactly one
        // row may show "Wk :", and the check after the loop makes sure it is the row of the
        // working layer.
        for (const std::string& row : u.s.ui.list1) working += row.substr(4, 4) == "Wk :";
        EXPECT_EQ(working, 1) << c.what;
        EXPECT_EQ(u.s.ui.list1[static_cast<size_t>(now.workingLayer)].substr(4, 4), "Wk :") << c.what;
        EXPECT_EQ(u.s.ui.focus, Focus::Pic1) << c.what;
        EXPECT_EQ(u.pic.of(SurfaceCall::Cls).size(), 1u) << c.what << ": one repaint, without highlight";
    }
}

TEST(MatchSelectedProperties, NewObjectsGoOntoTheMatchedLayerAndTheOldOneIsShown) {
    test::Scenario u;
    test::addRow(u.s, selected(test::line(0, 0, 1, 1, 3, Colour::Red)));
    u.command("speca12");
    EXPECT_EQ(u.s.layers.rows[1].layerState, "On :");
    EXPECT_EQ(u.s.layers.rows[3].layerState, "Wk :");
    // Layer 1 was the working layer and falls back to "On :". Its list row has to be rewritten as
    // well, or two rows would show as working.
    EXPECT_EQ(u.s.ui.list1[1], "No :On :1");
    appendLine(u.s, {10, 0}, {20, 0});
    // The new line is looked up at nextObjectIndex itself, not at the row before it.
    EXPECT_EQ(u.s.objects[u.s.objects.nextObjectIndex].layer, 3);
    EXPECT_EQ(u.s.objects[u.s.objects.nextObjectIndex].colour, Colour::Red);
}

TEST(MatchSelectedProperties, WithNothingSelectedOnlyTheEntryBoxChanges) {
    test::Scenario u;
    // This text differs from the starting settings in several ways but is not selected, so any use
    // of it would show.
    test::addRow(u.s, text(96, 2, 1, "Arial"));
    // A successful match puts the layer list and its label here. Other content is set beforehand
    // to stand for a list the user has open.
    u.s.ui.label3 = "Select Hatch";
    u.s.ui.list1 = {"Brick"};
    const test::Snapshot before(u.s);
    u.command("speca12");
    EXPECT_EQ(u.s.ui.entry, "Nothing selected!");
    EXPECT_TRUE(test::Snapshot(u.s) == before);
    EXPECT_EQ(u.s.ui.focus, Focus::Pic1);
    // No drawing call at all is allowed, not even the repaint that ends a successful match.
    EXPECT_TRUE(u.pic.calls.empty());
}
