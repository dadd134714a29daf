// The help texts and the help window's life, through the Help menu item and
// the routines the window calls.
#include "../files/menu_command.h"
#include "core/buttons.h"
#include "help/help_topics.h"
#include "help/help_window.h"
#include "model/dxf_kinds_read.h"
#include "model/kinds/line.h"
#include "model/one_shot_snaps.h"
#include "support/scripted.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <vector>

using namespace pel;

namespace {

// The text split at its CR LF pairs; a text must end with one.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find("\r\n", at);
        EXPECT_NE(end, std::string::npos) << "a line without CR LF after: " << text.substr(at, 40);
        if (end == std::string::npos) break;
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

bool holdsRun(const std::vector<std::string>& lines, const std::vector<std::string>& run) {
    for (size_t i = 0; i + run.size() <= lines.size(); ++i)
        if (std::equal(run.begin(), run.end(), lines.begin() + static_cast<long>(i))) return true;
    return false;
}

const HelpTopic& topic(const char* caption) {
    const HelpTopic* t = helpTopicCaptioned(caption);
    EXPECT_NE(t, nullptr) << caption;
    static const HelpTopic none{};
    return t ? *t : none;
}

} // namespace

TEST(HelpTexts, EveryTextIsLinesEndingCrLfNoneWiderThanTheBox) {
    std::vector<std::pair<std::string, const std::string*>> texts{{"introduction", &helpIntroduction()}};
    for (const HelpTopic& t : helpTopics()) texts.emplace_back(std::string(t.caption), &t.text);
    for (const auto& [name, text] : texts) {
        SCOPED_TRACE(name);
        ASSERT_GE(text->size(), 2u);
        EXPECT_EQ(text->substr(text->size() - 2), "\r\n");
        for (const std::string& line : linesOf(*text)) {
            EXPECT_LE(line.size(), HelpLineWidth) << line;
            EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
        }
    }
}

TEST(HelpTexts, TheFifteenCaptionsInListOrder) {
    const std::vector<std::string> expected{"File Menu Items:",
                                            "Utilities Menu Items:",
                                            "Multiple Lines Menu Items:",
                                            "Hatch Menu Items:",
                                            "Associates Menu Items:",
                                            "Dimensions Menu Items:",
                                            "Text Menu Items:",
                                            "Layers Menu Items:",
                                            "Line Width Menu Items:",
                                            "Line Style Menu Items:",
                                            "Undo:",
                                            "Redo:",
                                            "Interface Text Boxes:",
                                            "Interface Buttons:",
                                            "Edit Menu Items:"};
    std::vector<std::string> captions;
    for (const HelpTopic& t : helpTopics()) captions.emplace_back(t.caption);
    EXPECT_EQ(captions, expected);
    // Exactly: case and blanks count.
    EXPECT_EQ(helpTopicCaptioned("undo:"), nullptr);
    EXPECT_EQ(helpTopicCaptioned("Undo: "), nullptr);
    EXPECT_EQ(helpTopicCaptioned(HelpListInitialText), nullptr);
}

// Each of the fifteen captions, chosen in the window, shows its own topic:
// the topic's first line and, where two topics open alike, the file pattern
// only it names. A caption that is none of them changes nothing.
TEST(HelpTexts, EachCaptionChosenShowsItsOwnTopic) {
    struct Case {
        const char* caption;
        const char* firstLine;
        const char* names; // a text only this topic holds, or null
    };
    const Case cases[] = {
        {"File Menu Items:", "The file system is standard Windows.", nullptr},
        {"Utilities Menu Items:", "Measure Distance:", nullptr},
        {"Multiple Lines Menu Items:", "Place:", "\"*.pmm\""},
        {"Hatch Menu Items:", "Place:", "\"*.pmh\""},
        {"Associates Menu Items:",
         "Associates are collections of objects that can be placed in the drawing as a group.", "\"*.pma\""},
        {"Dimensions Menu Items:", "Open Arrow Style: Speaks for itself.", nullptr},
        {"Text Menu Items:", "Size:", nullptr},
        {"Layers Menu Items:", "Layers let you trace over earlier work and hide the layers you are not working on.",
         nullptr},
        {"Line Width Menu Items:",
         "The menu lists the choices 1 to 8. Each corresponds to a colour, which is shown in the Line", nullptr},
        {"Line Style Menu Items:",
         "The menu lists the line types. The choice is shown in the Line Color and Style box.", nullptr},
        {"Undo:", "Undo:", nullptr},
        {"Redo:", "Redo:", nullptr},
        {"Interface Text Boxes:", "Entry Display(Do not click on box):", nullptr},
        {"Interface Buttons:", "NOTE: All distances are relative coordinates.", nullptr},
        {"Edit Menu Items:", "Hide Menu:", nullptr},
    };
    test::TestApp app;
    AppState& s = app.s;
    test::run(s, "help1");
    ASSERT_EQ(s.ui.help.combo1Items.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(s.ui.help.combo1Items[i], c.caption);
        s.ui.help.combo1 = c.caption;
        chooseHelpTopic(s);
        const std::vector<std::string> lines = linesOf(s.ui.help.text1);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), c.firstLine);
        for (const Case& other : cases) {
            if (other.names) {
                EXPECT_EQ(s.ui.help.text1.find(other.names) != std::string::npos, other.names == c.names)
                    << other.names;
            }
        }
    }
    const std::string shown = s.ui.help.text1;
    s.ui.help.combo1 = "Help";
    chooseHelpTopic(s);
    EXPECT_EQ(s.ui.help.text1, shown);
}

TEST(HelpTexts, TheIntroductionsFixedLines) {
    const std::vector<std::string> lines = linesOf(helpIntroduction());
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines[0], "Caption:");
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], "NOTE: RIGHT CLICKING ON THE DRAWING AREA WILL DISPLAY THE EDIT FUNCTIONS. ");
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[6], "NOTE: HITTING THE ESC KEY WILL END ANY FUNCTION.");
    EXPECT_EQ(lines[7], "");
    EXPECT_EQ(lines[8].rfind("NOTE: IF YOU CHANGE OPERATING SYSTEMS OR LOAD A DRAWING FROM ANOTHER COMPUTER, ", 0), 0u);
    EXPECT_EQ(lines[16], "YOUR SYSTEM.");
}

// Each topic's quoted lines, its separators and its ending.
TEST(HelpTexts, QuotedLinesSeparatorsAndEndings) {
    struct Case {
        const char* caption;
        std::vector<std::string> run; // consecutive lines the text holds
    };
    const std::vector<Case> cases{
        {"File Menu Items:", {"The file system is standard Windows.", "", "Open Drawing:"}},
        {"File Menu Items:",
         {"  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", "AC1009", "", "Save Bitmap:"}},
        {"File Menu Items:", {"", "Set DXF Text Aspect Ratio:"}},
        {"Utilities Menu Items:",
         {"", "Note: In Feet and Inches mode, you may enter a common fraction after the decimal point.", ""}},
        {"Utilities Menu Items:", {"Functions:", "", "Total length selected: "}},
        {"Dimensions Menu Items:",
         {"Open Arrow Style: Speaks for itself.", "Closed Arrow Style: Speaks for itself.",
          "Slash Style: Speaks for itself.", ""}},
        {"Dimensions Menu Items:",
         {"Tolerance:", " 1/4\": Sets dimension calculations to nearest 1/4\"",
          "1/8\": Sets dimension calculations to nearest 1/8\"",
          " 1/16\": Sets dimension calculations to nearest 1/16\"",
          "1/32\": Sets dimension calculations to nearest 1/32\"",
          " 1/64\": Sets dimension calculations to nearest 1/64\"",
          "NOTE: Tolerance only effects feet and inches mode.", "   "}},
        {"Dimensions Menu Items:", {"   ", "NOTE: The ortho angle is also the dimension angle."}},
        {"Text Menu Items:",
         {"Left Justifiction: Speaks for itself.", "Center Justification: Speaks for itself.",
          "Right Justification: Speaks for itself."}},
        {"Text Menu Items:", {"Note: The Style and Size choices in the dialog box have no effect on Pelmora."}},
        {"Line Style Menu Items:",
         {"The styles are as follows;", "Solid:" + std::string(30, '_'), "Dash:__ __ __ __ __ __ __ __ __ __ __ _",
          "Dot:" + std::string(54, '.'), "Dash-Dot:__ . __ . __ . __ . __ . __ . __ .",
          "Dash-Dot-Dot:__ . . __ . . __ . . __ . . __ . ."}},
        {"Interface Text Boxes:", {"Entry Display(Do not click on box):"}},
        {"Interface Buttons:",
         {"", "ZmLast: (Returns the screen to the last zoom value)",
          "ZmWindow: (Increases the size of all visible objects)", "ZmAll: (Fits all visible objects on the screen)",
          "ZmOut: (Reduces the size of all visible objects)",
          "Note: The arrow keys will scroll the drawing in the direction of the arrow key pressed.", ""}},
        {"Interface Buttons:", {"", "SP:", "Snap to a point and ellipse foci", "", "SO:", "Snap to an object"}},
        {"Interface Buttons:", {" ", "C3:", "3pt. Circle (No keyboard entry)"}},
        {"Interface Buttons:", {"", "PT:", "Point", "", "PO:", "Polygon"}},
        {"Edit Menu Items:", {"Quit Current Function:"}},
        // A leader takes three clicks after its text, as its prompts ask.
        {"Interface Buttons:",
         {"Leader", "Puts the program in Leader(Pointer) mode: type the leader's text and press Enter, then click",
          "three times: the starting point of the pointer, the shoulder point, and then left or right of",
          "the shoulder for the side of the text. Enter alone gives a leader without text."}},
        {"Multiple Lines Menu Items:",
         {"starts its placement. Click the points of the path; each segment is drawn when the next point",
          "is given. Esc, a second click on the last point, or another function ends the path and keeps",
          "its last segment with a square end."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption + (" / " + c.run.front()));
        EXPECT_TRUE(holdsRun(linesOf(topic(c.caption).text), c.run));
    }

    // The endings: Undo with an empty line, Utilities with one empty line
    // after its last item, Redo right after its second line, the rest on the
    // last line of their last item.
    EXPECT_EQ(linesOf(topic("Undo:").text).size(), 3u);
    EXPECT_TRUE(topic("Undo:").text.ends_with("\r\n\r\n"));
    EXPECT_EQ(linesOf(topic("Redo:").text).size(), 2u);
    EXPECT_TRUE(topic("Utilities Menu Items:").text.ends_with(".\r\n\r\n"));
    for (const HelpTopic& t : helpTopics()) {
        if (t.caption == "Undo:" || t.caption == "Utilities Menu Items:") continue;
        EXPECT_FALSE(t.text.ends_with("\r\n\r\n")) << t.caption;
    }
    // Lines of blanks only where the topics want them.
    auto count = [](const HelpTopic& t, const std::string& line) {
        int n = 0;
        for (const std::string& l : linesOf(t.text)) n += l == line;
        return n;
    };
    EXPECT_EQ(count(topic("Dimensions Menu Items:"), "   "), 2);
    EXPECT_EQ(count(topic("Interface Buttons:"), " "), 1);
}

// The buttons' topic explains every snap button and every button of the
// function panel by its caption, a new snap's or function's too: the help
// text lists them by hand.
TEST(HelpTexts, TheButtonsTopicExplainsEverySnapAndFunctionButton) {
    const std::vector<std::string> lines = linesOf(topic("Interface Buttons:").text);
    std::vector<std::string> captions;
    for (const OneShotSnap& snap : OneShotSnaps) captions.push_back(snap.button.caption);
    const test::TestApp app;
    const std::vector<FunctionButton> panel = functionButtons(app.s.routines);
    ASSERT_FALSE(panel.empty());
    for (const FunctionButton& b : panel) captions.push_back(b.face.caption);
    for (const std::string& caption : captions) {
        const std::string heading = caption + ":";
        const auto at = std::find(lines.begin(), lines.end(), heading);
        ASSERT_NE(at, lines.end()) << heading;
        ASSERT_NE(at + 1, lines.end()) << heading;
        EXPECT_FALSE(at[1].empty()) << heading << " says what the button does";
    }
}

TEST(HelpWindow, OpensLoadedHidesKeepingItsContentsAndUnloadsAfresh) {
    test::TestApp app;
    AppState& s = app.s;
    const HelpWindowControls& h = s.ui.help;
    EXPECT_FALSE(h.loaded);

    test::run(s, "help1");
    EXPECT_TRUE(h.loaded && h.visible);
    EXPECT_EQ(s.ui.focus, Focus::HelpTopics);
    EXPECT_EQ(app.host.helpShows, 1);
    EXPECT_EQ(h.text1, helpIntroduction());
    EXPECT_EQ(h.combo1, HelpListInitialText);
    EXPECT_EQ(h.combo1Items.size(), 15u);

    // A caption typed by hand is only text; a chosen one shows its topic.
    s.ui.help.combo1 = "undo:";
    chooseHelpTopic(s);
    EXPECT_EQ(h.text1, helpIntroduction());
    s.ui.help.combo1 = "Undo:";
    chooseHelpTopic(s);
    EXPECT_EQ(h.text1, topic("Undo:").text);
    s.ui.help.text1 += "my own words";

    for (int i = 0; i < 3; ++i) {
        hideHelp(s);
        EXPECT_FALSE(h.visible);
        test::run(s, "help1");
        EXPECT_EQ(h.combo1Items.size(), 15u);
        EXPECT_EQ(h.text1, topic("Undo:").text + "my own words");
        EXPECT_EQ(h.combo1, "Undo:");
    }
    // Choosing it again shows the topic anew, without the typing.
    chooseHelpTopic(s);
    EXPECT_EQ(h.text1, topic("Undo:").text);

    unloadHelp(s);
    EXPECT_FALSE(h.loaded || h.visible);
    test::run(s, "help1");
    EXPECT_EQ(h.text1, helpIntroduction());
    EXPECT_EQ(h.combo1, HelpListInitialText);
    EXPECT_EQ(h.combo1Items.size(), 15u);
}

namespace {

// The DXF kinds a text names: its words in capitals (ATTRIBs counts as
// ATTRIB), but for the records read within a POLYLINE.
std::set<std::string> kindsNamed(std::string_view text) {
    std::set<std::string> kinds;
    std::string word;
    for (size_t i = 0; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : ' ';
        if (c >= 'A' && c <= 'Z') {
            word += c;
            continue;
        }
        if (word.size() > 1 && word != "VERTEX" && word != "SEQEND") kinds.insert(word);
        word.clear();
    }
    return kinds;
}

// The sentence of `text` that opens with `opening`, up to its full stop.
std::string sentenceOpening(const std::string& text, std::string_view opening) {
    const size_t at = text.find(opening);
    EXPECT_NE(at, std::string::npos) << opening;
    if (at == std::string::npos) return {};
    return text.substr(at, text.find(". ", at) - at);
}

// The kinds of the table that leave `places` in the drawing, or all of them.
std::set<std::string> tableKinds(std::span<const DxfKindRead> kinds, std::optional<DxfKindPlaces> places = {}) {
    std::set<std::string> named;
    for (const DxfKindRead& k : kinds)
        if (!places || k.places == *places) named.emplace(k.name);
    return named;
}

// A file of the checkout, its lines run into one, without the marks of
// comments that open them: Markdown and comments wrap their sentences over
// line ends.
std::string checkoutText(const char* rel) {
    std::ifstream file(std::string(PELMORA_TEST_DATA) + "/../../" + rel);
    EXPECT_TRUE(file.is_open()) << rel;
    std::string text;
    for (std::string line; std::getline(file, line);) text += (line.starts_with("// ") ? line.substr(3) : line) + ' ';
    return text;
}

// What to do when a list has gone stale, in the message of each check.
constexpr const char* RecipeStep =
    "\nFollow the README's recipe \"Adding a DXF entity kind\", its step that gives the kind its row in "
    "DxfKindsRead (src/model/dxf_kinds_read.h): the row says whether the kind places rows and how the help names "
    "it, and the step names every list that names the kinds read.";

} // namespace

// Every list of the kinds Open DXF reads is the table's: the help's note
// (made from it, the kinds that place rows apart from those that add
// nothing), the README's two lists of the kinds read and its list of kinds
// passed over, and the reader's header. The reader's own table is held to the
// same table when it compiles.
TEST(HelpTexts, EveryListOfTheKindsOpenDxfReadsIsTheTables) {
    const std::set<std::string> read = tableKinds(DxfKindsRead);

    const std::string shown = helpParagraphs(topic("File Menu Items:").text);
    const std::string loads = sentenceOpening(shown, "Note: Pelmora will load ");
    EXPECT_EQ(kindsNamed(loads), tableKinds(DxfKindsRead, DxfKindPlaces::Rows)) << loads << RecipeStep;
    for (const DxfKindRead& k : DxfKindsRead)
        EXPECT_NE(shown.find(std::string(k.words) + " (" + std::string(k.name) + ")"), std::string::npos) << k.name;
    EXPECT_EQ(loads.find("points"), std::string::npos) << "POINT is passed over";
    const std::set<std::string> addNothing = tableKinds(DxfKindsRead, DxfKindPlaces::Nothing);
    if (addNothing.empty()) EXPECT_EQ(shown.find("It also reads "), std::string::npos);
    else EXPECT_EQ(kindsNamed(sentenceOpening(shown, "It also reads ")), addNothing) << RecipeStep;

    const std::string readme = checkoutText("README.md");
    for (const char* opening : {"Open DXF reads ASCII DXF files, not every entity.** It takes ", "The reader takes "}) {
        const std::string sentence = sentenceOpening(readme, opening);
        EXPECT_EQ(kindsNamed(sentence.substr(sentence.find("takes"))), read) << sentence << RecipeStep;
    }
    const std::string passedOver = sentenceOpening(readme, "It passes over every other entity, among them ");
    std::set<std::string> readYetPassedOver;
    for (const std::string& kind : kindsNamed(passedOver))
        if (read.count(kind)) readYetPassedOver.insert(kind);
    EXPECT_EQ(readYetPassedOver, std::set<std::string>{}) << passedOver << RecipeStep;

    const std::string header = checkoutText("src/dxf/dxf_reader.h");
    const size_t from = header.find("the entities "), to = header.find(" of a file", from);
    ASSERT_NE(to, std::string::npos) << "the opening of src/dxf/dxf_reader.h names the entities it reads";
    const std::string listed = header.substr(from, to - from);
    EXPECT_EQ(kindsNamed(listed), read) << listed << RecipeStep;
}

// A kind the reader comes to take only for what it tells it (a VIEWPORT,
// which draws nothing) is not among those the note says it will load, but
// named apart as read: the note is made from the table, whatever it holds.
TEST(HelpTexts, TheDxfNoteTellsAKindThatAddsNothingFromThoseItLoads) {
    const DxfKindRead kinds[] = {{"LINE", DxfKindPlaces::Rows, "lines"},
                                 {"VIEWPORT", DxfKindPlaces::Nothing, "viewports"},
                                 {"ARC", DxfKindPlaces::Rows, "arcs"},
                                 {"TEXT", DxfKindPlaces::Rows, "texts"}};
    const std::string lines = dxfKindsNote(kinds);
    EXPECT_EQ(helpParagraphs(lines),
              "Note: Pelmora will load lines (LINE), arcs (ARC) and texts (TEXT). It also reads viewports (VIEWPORT), "
              "but they add nothing to the drawing. It passes over every other kind of entity and counts them by "
              "kind in its message at the end of the open.");
    for (const std::string& line : linesOf(lines + "\r\n")) EXPECT_LE(line.size(), HelpLineWidth) << line;
}

// What the note says of the releases holds: a file of a later release opens
// through File > Open DXF, its line drawn and the kind it does not read
// counted; only what Pelmora writes is Release 12 alone.
TEST(HelpTexts, TheDxfNoteSaysWhatAFileOfALaterReleaseGets) {
    const std::string shown = helpParagraphs(topic("File Menu Items:").text);
    EXPECT_EQ(shown.find("Release 12 only"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("can only read"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Pelmora writes Release 12. It opens the text DXF files of other releases too, later ones "
                         "among them, and reads the same kinds of entity in them, passing over the others"),
              std::string::npos)
        << shown;

    const std::filesystem::path path = test::ownFolder() / "release2000.dxf";
    {
        std::ofstream out(path, std::ios::binary);
        out << "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$ACADVER\r\n  1\r\nAC1015\r\n  0\r\nENDSEC\r\n"
               "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n"
               "  0\r\nLINE\r\n  8\r\n0\r\n 10\r\n1\r\n 20\r\n2\r\n 11\r\n3\r\n 21\r\n4\r\n"
               "  0\r\nLWPOLYLINE\r\n  8\r\n0\r\n 90\r\n2\r\n 10\r\n0\r\n 20\r\n0\r\n 10\r\n1\r\n 20\r\n1\r\n"
               "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    }
    test::TestApp app;
    app.dialogs.openAnswers.push_back(path.string());
    test::run(app.s, "fildxf1");
    std::vector<const DrawingObject*> drawn;
    for (int32_t i = 1; i < app.s.objects.nextObjectIndex; ++i)
        if (app.s.objects[i].kind != Kind::LayerName) drawn.push_back(&app.s.objects[i]);
    ASSERT_EQ(drawn.size(), 1u);
    ASSERT_EQ(drawn[0]->kind, Kind::Line);
    const LineFields line{*drawn[0]};
    EXPECT_EQ(std::tie(line.start().x, line.start().y, line.end().x, line.end().y),
              std::make_tuple(12.f, -24.f, 36.f, -48.f));
    ASSERT_EQ(app.dialogs.messages.size(), 1u);
    EXPECT_EQ(app.dialogs.messages[0].text, "1 LWPOLYLINE entity was not read. The rest was opened.");
}
