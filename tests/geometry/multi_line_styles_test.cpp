// The multiple-line styles: Create Multiple Lines from sample lines, the
// names it refuses, a library too full for a style, the Multiple Lines menu
// and the selection list's three modes, and a style saved and opened again.
#include "drafting.h"
#include "files/file_test_support.h"
#include "geometry/multi_line_styles.h"
#include "model/object_table.h"
#include "support/rows.h"

#include <gtest/gtest.h>

#include <vector>

using namespace pel;

namespace {

// One sample line: its start, its end and its colour. The order of the two ends matters, because
// the direction of a sample decides the sign of the offsets.
struct Sample {
    float x1, y1, x2, y2;
    int32_t colour;
};

// The sample lines, selected, then Create, a name typed and the reference
// point clicked.
void createStyle(test::Drafting& t, const std::vector<Sample>& samples, const std::string& name,
                 PointF reference = {50, 0}) {
    // The samples go into the object table already selected, because Create works on the selection
    // as it stands when its command runs. They share line style 3, so a test can tell that the
    // style was copied from them.
    for (const Sample& k : samples) {
        DrawingObject o = test::shape(Kind::Line, {k.x1, k.y1, k.x2, k.y2});
        o.colour = k.colour;
        o.lineStyle = 3;
        o.status = Status::Sel;
        test::add(t.s, o);
    }
    t.command("ml3");
    t.s.ui.entry.clear(); // as the user finds it after any click in the drawing
    t.type(name);
    t.press(reference.x, reference.y);
}

// Gives the offsets in row order and looks only at the rows below the element count. A removed
// style is not found, since Remove replaces the name in its rows.
std::vector<float> offsetsOf(const AppState& s, const std::string& name) {
    std::vector<float> v;
    for (int32_t i = 0; i < s.multiLines.multiLineElementCount; ++i)
        if (s.multiLines.rows[static_cast<size_t>(i)].styleName == name)
            v.push_back(s.multiLines.rows[static_cast<size_t>(i)].offset);
    return v;
}

} // namespace

// An offset is the signed distance of a sample's start from the reference point, across the
// direction of the first sample that has a length. With y growing downward it is dy * ux - dx *
// uy. For the reference point (50, 0), a start at (0, 10) gives 10 when the first sample runs to
// the right and -10 when it runs to the left.
TEST(MultiLineStyles, CreateTakesEachSampleLinesOffsetFromItsStart) {
    struct Case {
        const char* what;
        std::vector<Sample> samples;
        std::vector<float> offsets;
    };
    // The end of a later sample plays no part: the slanted one starts 20 below the reference point
    // and gets 20. In the last case the second sample sets the direction (0, 1), so the starts at
    // x = 5 and x = 0 lie 45 and 50 from x = 50. The sample of no length still gets its row.
    const Case cases[] = {
        {"left to right",
         {{0, 0, 100, 0, Colour::Red}, {0, 10, 100, 10, Colour::Green}, {0, -10, 100, -10, Colour::Blue}},
         {0, 10, -10}},
        {"right to left",
         {{100, 0, 0, 0, Colour::Red}, {100, 10, 0, 10, Colour::Green}, {100, -10, 0, -10, Colour::Blue}},
         {0, -10, 10}},
        {"a sample not parallel", {{0, 0, 100, 0, Colour::Red}, {50, 20, 80, 90, Colour::Green}}, {0, 20}},
        {"a first sample of no length", {{5, 5, 5, 5, Colour::Red}, {0, 0, 0, 100, Colour::Green}}, {45, 50}},
    };
    for (const Case& k : cases) {
        // A fresh drawing and library for each case, so that library row i belongs to sample i.
        test::Drafting t;
        AppState& s = t.s;
        createStyle(t, k.samples, "wall");
        EXPECT_EQ(offsetsOf(s, "wall"), k.offsets) << k.what;
        for (size_t i = 0; i < k.samples.size(); ++i) {
            EXPECT_EQ(s.multiLines.rows[i].colour, k.samples[i].colour) << k.what;
            EXPECT_EQ(s.multiLines.rows[i].lineStyle, 3) << k.what;
        }
        EXPECT_FALSE(anySelected(s)) << k.what;
        EXPECT_EQ(s.cmd.currentFunction, "Line") << "back to the base function";
        EXPECT_EQ(s.ui.label3, "Select Multiple Lines");
        EXPECT_EQ(s.ui.list1, std::vector<std::string>{"wall"});
        EXPECT_EQ(s.multiLines.currentMultiLineName, "wall");
        // The count is that of the samples alone: Create adds rows to the library, not to the
        // drawing.
        EXPECT_EQ(t.rows(), static_cast<int32_t>(k.samples.size())) << "nothing is drawn";
    }
}

// Without one sample that has a length there is no direction to measure across, so no row is made.
// The function still ends as after a success: the selection is dropped and Line resumes.
TEST(MultiLineStyles, CreateWithoutALineOfAnyLengthAddsNoRow) {
    test::Drafting t;
    AppState& s = t.s;
    createStyle(t, {{5, 5, 5, 5, Colour::Red}}, "dot");
    EXPECT_EQ(s.multiLines.multiLineElementCount, 0);
    EXPECT_FALSE(anySelected(s));
    EXPECT_EQ(s.cmd.currentFunction, "Line");
    EXPECT_TRUE(s.ui.list1.empty());
}

// A style is stored whole or not at all: two rows are free and three are needed, so even the first
// two samples must leave no trace.
TEST(MultiLineStyles, AStyleThatDoesNotFitTheLibraryAddsNoRow) {
    test::Drafting t;
    AppState& s = t.s;
    s.multiLines.multiLineElementCount = MultiLineLibrary::Rows - 2;
    for (int32_t i = 0; i < s.multiLines.multiLineElementCount; ++i)
        s.multiLines.rows[static_cast<size_t>(i)].styleName = "old";
    createStyle(t, {{0, 0, 100, 0, Colour::Red}, {0, 10, 100, 10, Colour::Red}, {0, 20, 100, 20, Colour::Red}}, "new");
    EXPECT_EQ(s.multiLines.multiLineElementCount, MultiLineLibrary::Rows - 2);
    EXPECT_TRUE(offsetsOf(s, "new").empty());
    ASSERT_EQ(t.app.dialogs.messages.size(), 1u);
    EXPECT_EQ(t.app.dialogs.messages[0].text, MultiLineLibraryFullMessage);
    // The refused name must not become the current style, as no rows carry it.
    EXPECT_EQ(s.multiLines.currentMultiLineName, NoName);
    EXPECT_EQ(s.cmd.currentFunction, "Line");
}

TEST(MultiLineStyles, ANameInUseIsRefusedAndARemovedOneIsFreeAgain) {
    test::Drafting t;
    AppState& s = t.s;
    createStyle(t, {{0, 0, 100, 0, Colour::Red}}, "wall");
    // The first Create dropped its selection, so another selected line is needed for Create to get
    // as far as asking for a name.
    test::add(s, [] {
        DrawingObject o = test::shape(Kind::Line, {0, 0, 10, 0});
        o.status = Status::Sel;
        return o;
    }());
    t.command("ml3");
    t.type("wall");
    EXPECT_EQ(s.ui.entry, "Name already exists!");
    // The refusal leaves the function at the step that takes the name, so another could be typed
    // at once.
    EXPECT_EQ(s.cmd.step, 0);
    t.esc();

    t.command("ml9");
    EXPECT_EQ(s.ui.label3, "Remove Multiple Lines");
    s.routines.events.list1Click(s, 0);
    EXPECT_TRUE(s.ui.list1.empty());
    // Remove takes the name off the rows but does not close the gap, so the element count never
    // tells how many styles can be chosen.
    EXPECT_EQ(s.multiLines.multiLineElementCount, 1) << "Remove keeps the rows";
    EXPECT_EQ(s.multiLines.rows[0].styleName, NoName);
    t.command("ml5");
    EXPECT_TRUE(s.ui.list1.empty()) << "Save no longer offers it";
    t.command("mla1");
    EXPECT_EQ(s.ui.entry, "No Multiple Line loaded:");

    // Esc left the extra line selected: it joins the new sample.
    createStyle(t, {{0, 0, 100, 0, Colour::Red}}, "wall");
    // Two samples are selected here, the line left over from the refused attempt and the new one,
    // so the style has two rows.
    EXPECT_EQ(offsetsOf(s, "wall").size(), 2u);
    // The nameless row of the removed style is not used again: 1 old row and 2 new ones make 3.
    EXPECT_EQ(s.multiLines.multiLineElementCount, 3);
}

TEST(MultiLineStyles, CreateWithNothingSelectedSaysSo) {
    test::Drafting t;
    t.command("ml3");
    EXPECT_EQ(t.s.ui.entry, "Nothing Selected!");
    EXPECT_EQ(t.s.cmd.currentFunction, "Line");
}

TEST(MultiLineStyles, ASavedStyleOpensBackAndOnlyOnce) {
    test::Drafting t;
    AppState& s = t.s;
    const auto dir = test::testFolder();
    s.folders.multiLineFolder = dir.string();
    createStyle(t, {{0, 0, 100, 0, Colour::Red}, {0, 10, 100, 10, Colour::Green}}, "a/wall");
    // A copy, because Remove changes the names in the library's own rows before they are compared.
    const std::vector<MultiLineElement> before(s.multiLines.rows.begin(), s.multiLines.rows.begin() + 2);

    t.command("ml5");
    EXPECT_EQ(s.ui.label3, "Save Multiple Lines");
    const std::string file = (dir / "awall.pmm").string();
    // The answer is queued first, since the click on the list is what opens the dialog.
    t.app.dialogs.saveAnswers.push_back(file);
    s.routines.events.list1Click(s, 0);
    ASSERT_EQ(t.app.dialogs.saveRequests.size(), 1u);
    const FileRequest& asked = t.app.dialogs.saveRequests[0];
    EXPECT_EQ(asked.title, "Save Multiple Lines");
    EXPECT_EQ(asked.fileName, "awall.pmm") << "a name from the library never names a folder";
    EXPECT_EQ(asked.initialFolder, dir.string());
    EXPECT_EQ(asked.filter, "Multiple Lines (*.pmm)|*.pmm");
    EXPECT_TRUE(asked.overwritePrompt);
    // Saving leaves no style current, so one has to be picked again before lines can be drawn in
    // it.
    EXPECT_EQ(s.multiLines.currentMultiLineName, NoName);

    // Removed, then opened again: the same rows come back after the old ones.
    t.command("ml9");
    s.routines.events.list1Click(s, 0);
    t.app.dialogs.openAnswers.push_back(file);
    t.command("ml6");
    ASSERT_EQ(t.app.dialogs.openRequests.size(), 1u);
    EXPECT_EQ(t.app.dialogs.openRequests[0].title, "Open Multiple Lines");
    // The two nameless rows still hold places 0 and 1, so the opened rows land at 2 and 3.
    ASSERT_EQ(s.multiLines.multiLineElementCount, 4);
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(s.multiLines.rows[i + 2], before[i]) << i;
    EXPECT_EQ(s.cmd.currentFunction, "Multiple Lines");
    EXPECT_EQ(s.cmd.baseFunction, "Multiple Lines");
    EXPECT_EQ(s.multiLines.currentMultiLineName, "awall") << "the file's name, up to its first point";
    // The list shows the name stored in the rows, slash included, while the current name comes
    // from the file and has none. The two differ here.
    EXPECT_EQ(s.ui.list1, std::vector<std::string>{"a/wall"});
    EXPECT_EQ(s.folders.multiLineFolder, dir.string());

    t.app.dialogs.openAnswers.push_back(file);
    // The same file again, with its style still in the library: nothing is added, and the current
    // style is cleared instead of staying on the one loaded before.
    t.command("ml6");
    ASSERT_EQ(t.app.dialogs.messages.size(), 1u);
    EXPECT_EQ(t.app.dialogs.messages[0].text, "Multiple Line is already loaded!");
    EXPECT_EQ(s.multiLines.multiLineElementCount, 4);
    EXPECT_EQ(s.multiLines.currentMultiLineName, NoName);
}
