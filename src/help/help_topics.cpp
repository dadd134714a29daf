// The help window's fixed texts: the introduction and the topics of its list, each
// line ended by CR LF.
#include "help/help_topics.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace pel {

namespace {

// The texts are kept as lines so that a blank at a line's end stays visible;
// each line gets its CR LF when the text is put together.
std::string joined(std::initializer_list<const char*> lines) {
    // The text starts empty and only grows, so an empty list gives an empty string. The result
    // owns its characters: the pointers in `lines` are read only during this call, which lets a
    // caller pass the `c_str()` of a string built elsewhere, as helpTopics does with the DXF note.
    std::string text;
    // Lines are added in list order. An entry need not be a single line: one that already holds CR
    // LF inside is copied as it stands and simply counts as several lines once helpParagraphs
    // splits the text.
    for (const char* line : lines) {
        text += line;
        // The break follows the last line as well, so a text made here ends in CR LF unless the
        // list was empty. An entry of "" therefore becomes an empty line, which is what separates
        // the headings and paragraphs of a topic.
        text += "\r\n";
    }
    return text;
}

// A hand break inside a sentence: a line this long that stops on a word, not
// on a sentence's or a heading's end, was cut because the next word did not
// fit. Shorter ones are the lines of lists.
constexpr size_t ShortestCutLine = 40;

// True for an empty line too, since nothing is found in it. Only the space character counts: a
// line holding a tab is not blank. cutByHand relies on both answers before it calls front() or
// back(), which need at least one character.
bool blank(std::string_view line) { return line.find_first_not_of(' ') == std::string_view::npos; }

// Gives a view into the same characters, not a copy, so the result lives only as long as the text
// behind `line`. Blanks at the front stay, because leading blanks mark an indented line that must
// keep its place.
std::string_view trimmedEnd(std::string_view line) {
    // This is the index of the last character that is not a space, hence the + 1 below to turn it
    // into a length. For "ab  " the index is 1 and the view kept is 2 characters long.
    const size_t end = line.find_last_not_of(' ');
    // A line of nothing but spaces has no such index. It must be caught here, since npos + 1 wraps
    // round to 0 only by the arithmetic of the unsigned type; the empty view says plainly what is
    // meant.
    return end == std::string_view::npos ? std::string_view{} : line.substr(0, end + 1);
}

// Decides whether the break between two neighbouring lines may be replaced by a blank. The tests
// run from certain to likely: first the cases that keep the break whatever the words are, then the
// width test that proves a wrap, and last a guess from the line's final character and its length.
// The order matters, as a line that ends a sentence but had no room for the next word still counts
// as wrapped.
bool cutByHand(std::string_view line, std::string_view next) {
    // An empty or all-space line on either side is a paragraph's edge, and a next line that begins
    // with a blank is laid out on purpose, as the group codes "  0" and "  2" in the DXF example
    // are. blank(next) has to come before next.front(), which must not be called on an empty view.
    if (blank(line) || blank(next) || next.front() == ' ') return false;
    // Blanks at the end would otherwise hide the final character and lengthen the line in both
    // tests below. The blank test above has already passed, so something is left after the trim
    // and line.back() is valid.
    line = trimmedEnd(line);
    // When `next` is a single word, find gives npos and min brings it down to the whole length.
    // `next` does not begin with a blank here, so the word holds at least one character.
    // Punctuation attached to it counts, as it did when the line was broken.
    const std::string_view firstWord = next.substr(0, std::min(next.find(' '), next.size()));
    // The next word would have overrun the line: whatever the line ends on,
    // the break is the hand's wrap.
    if (line.size() + 1 + firstWord.size() > HelpLineWidth) return true;
    // From here on the next word would have fitted, so the break was not forced by the width and
    // only the look of the line can tell. The character taken is the last one that is not a blank.
    const char last = line.back();
    // A closing bracket or quotation mark counts as an end too, because many list lines and
    // headings stop on one. A comma is not in the set, so a long line that stops on a comma runs
    // on into the next.
    const bool endsSentence = std::string_view(".:;!?)\"").find(last) != std::string_view::npos;
    // Both conditions are needed. "CHOOSE A TRUETYPE FONT THAT IS INSTALLED ON" has 43 characters
    // and stops on a word, so it is joined with "YOUR SYSTEM."; a short list entry such as
    // "SECTION" also stops on a word but stays below ShortestCutLine and keeps its break. New help
    // text follows the same rule: a line of 40 characters or more that must stand alone needs one
    // of the end characters.
    return !endsSentence && line.size() >= ShortestCutLine;
}

// `text` broken before each word that would pass the box's width, as the
// topics' hand breaks are, so the viewer joins the lines into one paragraph;
// its last line is left without CR LF, as a line of a topic is.
std::string wrappedLines(std::string_view text) {
    // `out` holds the finished lines, each with its CR LF, and `line` the one still being filled.
    // A word goes to `line` only after the test has shown whether it still fits. With a width of
    // 10, "aaaa bbbb cc" fills "aaaa bbbb" (4 + 1 + 4 = 9); "cc" would make 12, so it starts a
    // second line.
    std::string out, line;
    size_t at = 0;
    while (at < text.size()) {
        // The last word has no blank after it; min turns npos into the end of the text, so that
        // word is taken like the others.
        const size_t end = std::min(text.find(' ', at), text.size());
        const std::string_view word = text.substr(at, end - at);
        // The 1 is the blank that would go before the word. A line of exactly HelpLineWidth
        // characters is still allowed. This is the same sum that cutByHand uses, and the two have
        // to stay alike: a break made here is recognised there as a wrap because the next word
        // would have overrun. The test for an empty line lets a word wider than the box stand on a
        // line of its own instead of putting an empty line before it.
        if (!line.empty() && line.size() + 1 + word.size() > HelpLineWidth) {
            // No blank is left before the break, since a blank is added only together with the
            // word that follows it. The width test in cutByHand therefore sees the same length as
            // the test above.
            out += line + "\r\n";
            line.clear();
        }
        // The first word of a line gets no blank in front. That matters beyond looks: cutByHand
        // takes a line beginning with a blank for an indented one and would not join it to the
        // line before.
        if (!line.empty()) line += ' ';
        line += word;
        // Steps over the blank. After the last word `end` is the text's size, so `at` passes it by
        // one and the loop ends; this is why the loop tests with < and not with an unequal sign.
        at = end + 1;
    }
    // The line still being filled has not reached `out` yet and is added here. For an empty text
    // both strings are empty and so is the result. Where the result becomes an entry of joined,
    // the missing CR LF is supplied there.
    return out + line;
}

// The kinds of `kinds` that leave `places` in the drawing, each by its words
// and its name, "lines (LINE), arcs (ARC) and texts (TEXT)"; empty for none.
std::string kindsThatPlace(std::span<const DxfKindRead> kinds, DxfKindPlaces places) {
    // The matching kinds are gathered before any text is written because the separator depends on
    // how many there are, and the kinds sought may be scattered among others in the table. The
    // pointers refer to the caller's table, which outlives this call, so nothing is copied.
    std::vector<const DxfKindRead*> named;
    // The order of `kinds` is kept, so the order of the table's rows is also the order in which
    // the user reads them.
    for (const DxfKindRead& k : kinds)
        if (k.places == places) named.push_back(&k);
    std::string list;
    for (size_t i = 0; i < named.size(); ++i) {
        // Nothing goes before the first name, " and " before the last, ", " before those between.
        // With three kinds, i = 1 gives ", " and i = 2 gives " and "; with two, i = 1 is already
        // the last and gives " and " alone; a single kind gets no separator. No comma is set
        // before the "and".
        if (i > 0) list += i + 1 == named.size() ? " and " : ", ";
        list += named[i]->words;
        list += " (";
        list += named[i]->name;
        list += ')';
    }
    // The list stays empty when no kind matched. dxfKindsNote uses that to tell whether its second
    // sentence has anything to say.
    return list;
}

} // namespace

// Puts the note together from the table of kinds, so the help names what the table holds and a row
// added there appears here without a change to the text. The sentences are first joined into one
// long line and only then broken, because the length of the lists is not known beforehand. A kind
// marked with a value other than Rows or Nothing would be named in neither list.
std::string dxfKindsNote(std::span<const DxfKindRead> kinds) {
    std::string note = "Note: Pelmora will load " + kindsThatPlace(kinds, DxfKindPlaces::Rows) + ".";
    // Kept in a variable because it is needed twice: to decide whether the sentence is written at
    // all, and as part of that sentence.
    const std::string taken = kindsThatPlace(kinds, DxfKindPlaces::Nothing);
    // Without the test a table with no such kind would give a sentence with a gap where the names
    // belong. The sentence brings its own leading blank, so leaving it out does not leave two
    // blanks in the note.
    if (!taken.empty()) note += " It also reads " + taken + ", but they add nothing to the drawing.";
    // The two literals are one string to the compiler; the split serves the source's width only
    // and puts no break into the note. The leading blank separates this sentence from whichever of
    // the two came before it.
    note += " It passes over every other kind of entity and counts them by kind in its message at the end of the "
            "open.";
    // Wrapping comes last and over the whole note, since adding words to text already broken would
    // leave lines past the width. The result has breaks inside but none at its end, as joined adds
    // that one when the note takes its place in the File topic.
    return wrappedLines(note);
}

// Undoes the hand breaks so that a viewer can wrap the paragraphs to its own width. The work has
// two passes: the text is split into lines at each CR LF, then the lines are written out again
// with either a blank or the break between them, as cutByHand decides for each neighbouring pair.
// Breaks around empty lines, headings, short list lines and indented lines survive.
std::string helpParagraphs(std::string_view text) {
    // These are views into `text`, so splitting copies nothing. They stay valid because the
    // caller's characters are untouched until the function returns, and the result is built in a
    // string of its own.
    std::vector<std::string_view> lines;
    size_t start = 0;
    // A text that ends in CR LF brings `start` exactly to its size, and the loop stops without
    // adding an empty last line. An empty text never enters the loop and gives an empty result.
    while (start < text.size()) {
        const size_t end = text.find("\r\n", start);
        // What remains after the last CR LF is a line without a break of its own. The loop has to
        // be left by hand here, because `start` is not moved on in this branch. A lone CR or LF is
        // not a break and stays inside its line.
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        // The 2 is the length of CR LF. Two breaks in a row make the next search find one at
        // `start` itself, which adds a line of length 0; that is how empty lines come through the
        // split.
        start = end + 2;
    }
    // The split loses this difference: "a\r\nb\r\n" and "a\r\nb" both give the lines "a" and "b".
    // It is recorded here so that the result ends as the text did. The size is tested first
    // because size() - 2 would wrap round for a shorter text and substr would throw.
    const bool finalBreak = text.size() >= 2 && text.substr(text.size() - 2) == "\r\n";
    std::string out;
    // The text's size is enough for the result: a join puts one blank in place of the two
    // characters CR LF and may drop blanks before it, and a kept break costs what it did before.
    // The string therefore does not have to grow while it is filled.
    out.reserve(text.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        // The bound is tested before lines[i + 1] is read, so the last line never joins and always
        // takes the other branch. The test is given the lines as they were typed, not the
        // paragraph growing in `out`; the lengths must be those of the hand-broken lines, or every
        // long paragraph would pass the width test and swallow the line after it.
        const bool joinNext = i + 1 < lines.size() && cutByHand(lines[i], lines[i + 1]);
        if (joinNext) {
            // Blanks at the line's end are dropped and exactly one is put back, so the words on
            // both sides of the former break stand one blank apart however the line was typed. The
            // next line cannot bring a blank of its own, as cutByHand refuses one that begins so.
            // Several joins in a row simply go on adding to the same paragraph.
            out += trimmedEnd(lines[i]);
            out += ' ';
        } else {
            // A line that keeps its break is copied whole, blanks at its end included, so lists
            // and laid-out examples come through unchanged.
            out += lines[i];
            // Between two lines the break is always written. After the last one it is written only
            // when the text had one, so a text without any joins comes back exactly as it went in.
            if (i + 1 < lines.size() || finalBreak) out += "\r\n";
        }
    }
    return out;
}

// The text is built at the first call and the same string is handed out from then on, so the
// reference stays good until the program ends and a caller may keep it. It still holds the hand
// breaks; joining them is left to helpParagraphs.
const std::string& helpIntroduction() {
    // A static inside the function is set up once, even when two threads make the first call
    // together. The line breaks in the list are part of the data: where a line ends, and on which
    // character, decides whether helpParagraphs joins it with the next. After rewording a line,
    // check both it and the one before it against the rule of cutByHand.
    static const std::string text = joined({
        "Caption:",
        "The caption at the top of the main window holds the program name, followed by the drawing name,",
        "followed by the current function and its prompt information.",
        "",
        "NOTE: RIGHT CLICKING ON THE DRAWING AREA WILL DISPLAY THE EDIT FUNCTIONS. ",
        "",
        "NOTE: HITTING THE ESC KEY WILL END ANY FUNCTION.",
        "",
        "NOTE: IF YOU CHANGE OPERATING SYSTEMS OR LOAD A DRAWING FROM ANOTHER COMPUTER, THE TEXT OF",
        "THE DRAWING MAY LOOK COMPLETELY WRONG (WRONG SIZE, NOT ROTATED PROPERLY). THIS HAPPENS WHEN",
        "THE SYSTEM DOES NOT HAVE THE FONTS THE DRAWING WAS MADE WITH. TO CORRECT IT, SELECT ALL TEXT",
        "WITH THE FILTER AND CHANGE THE SELECTED FONT TO A FONT OF THE CURRENT SYSTEM. PELMORA CAN",
        "SCALE AND ROTATE ONLY TRUETYPE FONTS.",
        "THE SAME CAN HAPPEN THE FIRST TIME PELMORA IS LOADED, WHEN THE SYSTEM DOES NOT HAVE THE",
        "DEFAULT FONT. CHOOSING A FONT OF THE SYSTEM WITH THE FONT ITEM OF THE TEXT MENU MENDS IT.",
        "CHOOSE A TRUETYPE FONT THAT IS INSTALLED ON",
        "YOUR SYSTEM.",
    });
    return text;
}

// Builds the topics at the first call and hands out the same array afterwards, so references and
// pointers into it, such as those helpTopicCaptioned returns, stay valid until the program ends.
// Each entry pairs a caption with its text. The captions are also the keys of that search, so a
// caption reworded here must be reworded wherever a topic is asked for by it.
const std::array<HelpTopic, HelpTopicCount>& helpTopics() {
    // Has to stand before `topics`, whose File entry reads dxfNote.c_str() while it is being
    // built. joined copies the characters, so the pointer is not needed after that, but the string
    // must be complete at that moment. Passing the c_str() of a temporary kept in a variable would
    // leave it dangling.
    static const std::string dxfNote = dxfKindsNote(DxfKindsRead);
    // The outer braces belong to std::array and the inner ones to the array within it. More
    // entries than HelpTopicCount do not compile, but fewer do, and would leave value-initialised
    // topics at the end, so the constant has to be changed together with the list. The note takes
    // one place in its list although it may run over several lines; joined ends its last line like
    // any other.
    static const std::array<HelpTopic, HelpTopicCount> topics{{
        {"File Menu Items:",
         joined({
             "The file system is standard Windows.",
             "",
             "Open Drawing:",
             "Shows the file selector. If the drawing in work was changed since the last save, you are first",
             "prompted to save the changes.",
             "",
             "Close:",
             "Removes the current drawing from memory. If it was changed since the last save, you are first",
             "prompted to save the changes.",
             "",
             "Save Drawing:",
             "Shows the file selector.",
             "",
             "Save Selected:",
             "The entities to save are first selected with one of the select functions. Then this item shows",
             "the file selector.",
             "",
             "Open DXF:",
             "Shows the file selector. If the drawing in work was changed since the last save, you are first",
             "prompted to save the changes.",
             "",
             "Save DXF:",
             "The entities to save are first selected with one of the select functions. Then this item shows",
             "the file selector.",
             "",
             "Set DXF Text Aspect Ratio:",
             "The width of a line of text may differ in the program that reads the DXF file. The aspect ratio",
             "of the text written to a DXF file can be adjusted to make up for it. The value may be as small",
             "as 0.5 and as large as 2.0.",
             "",
             dxfNote.c_str(),
             "It writes a graphic representation of all selected entities.",
             "Where possible, use fonts that the target program also has.",
             "Pelmora writes Release 12. It opens the text DXF files of other releases too, later ones among",
             "them, and reads the same kinds of entity in them, passing over the others as in any file; a",
             "binary DXF file is refused. A DXF file can be opened in a text editor by choosing the All Files",
             "option. A file Pelmora writes begins as follows, with the group codes right-aligned in three",
             "characters:",
             "  0",
             "SECTION",
             "  2",
             "HEADER",
             "  9",
             "$ACADVER",
             "  1",
             "AC1009",
             "",
             "Save Bitmap:",
             "Shows the file selector. The saved bitmap is a black-on-white picture of the drawing area.",
             "",
             "Print Weight:",
             "The menu has three print weight options. They make up for the difference between printing on a",
             "small and on a large sheet: on larger sheets the normal line weights may be too thin for a print",
             "of good contrast. The values listed reflect the printed sheet size.",
             "",
             "Printer Setup:",
             "Shows the standard printer setup dialogue.",
             "",
             "Print:",
             "Shows the print scale form. Clicking its print button, or pressing Enter twice, prints the",
             "selected objects fitted to the page. To print at a given scale, click the scale box and enter",
             "the ratio: a quarter inch to the foot is entered as 48 (a ratio of 48:1), three inches to the",
             "foot as 4, and one inch to 40 feet as 480. The cancel button deselects all selected objects and",
             "closes the form. The selected objects are printed centred at any scale.",
             "",
             "Exit:",
             "Ends the program. If the drawing was changed since the last save, you are prompted to save the",
             "changes.",
             "",
             "Note: If you close the program with the control box (X) at the top right of the window, you",
             "are prompted to save the changes the same way.",
         })},
        {"Utilities Menu Items:",
         joined({
             "Measure Distance:",
             "Follow the instructions in the prompt label. The result is shown in the Entry Display box.",
             "Only a measurement begun and ended with a snap is accurate.",
             "",
             "Measure Area:",
             "Follow the instructions in the prompt label. The result is shown in the Entry Display box.",
             "Each point must be entered with a snap for an accurate result.",
             "",
             "Measure Angle:",
             "Follow the instructions in the prompt label. The result is shown in the Entry Display box.",
             "Each point must be entered with a snap for an accurate result.",
             "",
             "Numeric Display:",
             "The menu offers Feet and Inches, 2 Place Feet, 4 Place Inches, Metric or Comma Metric.",
             "The same length reads as follows in each:",
             "Feet and Inches: 12'-3 1/2\"",
             "2 Place Feet: 12.29'",
             "4 Place Inches: 147.5\"",
             "3 Place Meters: 12.290 m (12,290 m with Comma Metric on)",
             "3 Place Centimeters: 12.290 cm (12,290 cm with Comma Metric on)",
             "3 Place Millimeters: 12.290 mm (12,290 mm with Comma Metric on)",
             "",
             "Note: In Feet and Inches mode, you may enter a common fraction after the decimal point.",
             "",
             "Angular Display:",
             "The menu offers 3 Place Degrees or Degrees-Minutes-Seconds.",
             "",
             "Functions:",
             "",
             "Total length selected: ",
             "Shows the total length of all objects selected with one of the select functions.",
             "",
             "Match Selected Properties: ",
             "Sets the current property settings to the properties of the object or objects selected with",
             "one of the select functions.",
             "",
         })},
        {"Multiple Lines Menu Items:",
         joined({
             "Place:",
             "Lists the loaded multiple-line definitions in the list box. Clicking a definition name there",
             "starts its placement. Click the points of the path; each segment is drawn when the next point",
             "is given. Esc, a second click on the last point, or another function ends the path and keeps",
             "its last segment with a square end.",
             "",
             "Create:",
             "Draw a short sample of the lines, all in the same direction, select them with one of the select",
             "functions and click this menu. Enter a name and then a reference point for the lines.",
             "",
             "Open:",
             "The file selector shows only \"*.pmm\" files. Opening one puts the file name in the list box on",
             "the right of the screen and puts the program in Multiple Lines mode, ready for placement.",
             "",
             "Save:",
             "Lists the multiple-line definitions created in the list box (lower-right corner of the screen).",
             "Clicking a name shows the file selector.",
             "",
             "Remove:",
             "Lists all multiple lines in the list box. Clicking a name removes it from the list and from",
             "memory.",
         })},
        {"Hatch Menu Items:",
         joined({
             "Place:",
             "Lists the loaded hatch definitions in the list box. After a name is clicked, define the area to",
             "hatch by drawing a boundary around it. Snapping to the first boundary point, or pressing F1,",
             "fills the bounded area with the chosen hatch pattern.",
             "",
             "Note: Turn Otho mode to Ortho/On when you draw a truly vertical or horizontal boundary.",
             "Snapping to the end points of an existing line that only looks perfectly vertical or",
             "horizontal, with Ortho at Ortho/Off, may leave objects not trimmed properly. Ortho should read",
             "\"Ortho/On\" for such a boundary.",
             "",
             "Scale:",
             "Shows the current hatch scale and asks for a new one. A scale of 1 fills areas with the pattern",
             "at the size at which it was created.",
             "Warning! Very small scales will create a large number of entities, and filling the area then",
             "takes so long that it may look like a crash.",
             "",
             "Create:",
             "Draw a group of objects (lines, circles or arcs) that forms a pattern when it is laid in an",
             "area in a checkerboard fashion, select them with one of the selection functions and click this",
             "menu. You are asked for a name for the hatch, then for the upper-left corner of the pattern,",
             "then for its lower-right corner.",
             "",
             "Open:",
             "The file selector shows only \"*.pmh\" files. Opening one puts the file name in the list box on",
             "the right of the screen and puts the program in Hatch mode, ready for placement.",
             "",
             "Save:",
             "Lists the hatch definitions created in the list box (lower-right corner of the interface).",
             "Clicking a name shows the file selector.",
             "",
             "Remove:",
             "Lists all hatches in the list box. Clicking a name removes it from the list and from memory.",
             "",
             "Explode Selected:",
             "Converts all selected hatches into the individual objects of which they are made.",
             "",
             "Note: Pelmora hatches are now true hatches.",
             "With Object Select the whole hatch is selected at once. With Window Select parts of it can be",
             "selected and edited without exploding it.",
         })},
        {"Associates Menu Items:",
         joined({
             "Associates are collections of objects that can be placed in the drawing as a group.",
             "",
             "Place:",
             "Lists all loaded associate names in the list box. Clicking a name shows the associate on the",
             "screen for placement.",
             "Note: To place another copy of the same associate, left-click on the screen and another copy is",
             "shown for placement.",
             "",
             "Scale:",
             "Asks for a new X scale and then a new Y scale. Both are limited to 36 and -36.",
             "Note: Text and dimensions in an associate cannot be scaled by a negative value, and the X and",
             "Y scales must then be the same.",
             "",
             "Create:",
             "Objects must be selected first. Asks for a name for the new associate, then, after Enter, for",
             "its reference point. Entering that point finishes.",
             "",
             "Open:",
             "The file selector shows only \"*.pma\" files. Opening one puts the file name in the list box on",
             "the right of the screen and puts the program in Associate mode, ready for placement.",
             "",
             "Save:",
             "Lists all loaded or created associate names in the list box. Clicking one shows the file",
             "selector.",
             "",
             "Remove:",
             "Lists all loaded or created associates in the list box. Clicking one removes it from the list",
             "and from memory.",
         })},
        {"Dimensions Menu Items:",
         joined({
             "Open Arrow Style: Speaks for itself.",
             "Closed Arrow Style: Speaks for itself.",
             "Slash Style: Speaks for itself.",
             "",
             "Change Selected Style:",
             "Changes all selected dimensions to the current arrow style setting.",
             "",
             "Arrow Size:",
             "Shows the current arrow size and asks for a new arrow length, in real-world dimensions, preset",
             "to 4 inches. The size on the printout depends on the print scale, so some experimenting is",
             "advised. The arrow size is also the dimension text size.",
             "",
             "Move Dimension Text:",
             "Asks for a dimension text to be selected (linear dimensions only). Clicking a dimension text",
             "highlights it, and clicking a new location moves it there.",
             "",
             "Tolerance:",
             " 1/4\": Sets dimension calculations to nearest 1/4\"",
             "1/8\": Sets dimension calculations to nearest 1/8\"",
             " 1/16\": Sets dimension calculations to nearest 1/16\"",
             "1/32\": Sets dimension calculations to nearest 1/32\"",
             " 1/64\": Sets dimension calculations to nearest 1/64\"",
             "NOTE: Tolerance only effects feet and inches mode.",
             "   ",
             "Return Radius: The menu item toggles between \"Return Radius\" and \"Return Diameter\".",
             "The Radial Dimension function gives the radius or the diameter according to this",
             "setting.",
             "   ",
             "NOTE: The ortho angle is also the dimension angle.",
         })},
        {"Text Menu Items:",
         joined({
             "Size:",
             "Shows the current text size and asks for a new one, in real-world dimensions. The advice given",
             "for the arrow length applies here too.",
             "",
             "Font:",
             "Shows the font dialog. The chosen font's style is shown in the settings box. OK accepts, Cancel",
             "leaves.",
             "Note: Not all versions of Windows have the same fonts. If you share your work with others, make",
             "sure that all of you have the same fonts, or the text may not look the same on their",
             "computers.",
             "Note: The Style and Size choices in the dialog box have no effect on Pelmora.",
             "",
             "Left Justifiction: Speaks for itself.",
             "Center Justification: Speaks for itself.",
             "Right Justification: Speaks for itself.",
             "",
             "Underlined(False): The menu's caption toggles between \"Underlined(False)\" and",
             "\"Underlined(True)\". While it reads \"Underlined(True)\", all text entered is",
             "underlined.",
             "",
             "Change Select Font:",
             "With one or more lines of text or dimensions selected by a selection function, shows the font",
             "dialog. OK changes the font of the selected text or dimensions to the choice, Cancel leaves.",
             "Note: The Style and Size choices have no effect on Pelmora.",
             "",
             "Scale Select Font:",
             "With one or more lines of text or dimensions selected, shows an input box that asks for a scale",
             "factor. OK scales the font sizes of all selected items.",
             "",
             "Note: When placing text, you may right click the Entry Display to paste the last measured",
             "angle and length into it (choose the text location first).",
         })},
        {"Layers Menu Items:",
         joined({
             "Layers let you trace over earlier work and hide the layers you are not working on.",
             "For example, draw the plan of a room addition on one layer, its dimensions on another and its",
             "electrical plan on a third. For each printout, display the layers you want combined: the plan",
             "with its dimensions for the builder, the plan with the electrical plan for the electrician.",
             "Keep the border of the sheet on a layer of its own and combine it with the others.",
             "That way nothing is drawn twice.",
             "Hide the layers you do not need while you work, and display them again when you want to",
             "see how the parts fit together. Objects are always drawn on the Working Layer, which is",
             "never hidden.",
             "",
             "Set Working Layer:",
             "Click this menu, then a layer: that layer becomes the Working Layer, on which drawing data is",
             "stored.",
             "",
             "Hide All Layers:",
             "Hides all layers except the Working Layer.",
             "",
             "Display All Layers:",
             "Displays all layers.",
             "",
             "Hide/Display Layer:",
             "Click this menu, then a layer: the layer is hidden if it is on and displayed if it is off.",
             "",
             "Name Layer:",
             "Click this menu, then a layer: its name is shown in the text box at the top, where it can be",
             "changed. Enter stores the new name.",
             "Warning: Do not put the word \"layer\" or \"LAYER\" in layer names.",
             "",
             "Un-name Layer:",
             "Click this menu, then a named layer: the name reverts to the layer's number.",
             "",
             "Add Layer:",
             "Puts the cursor in the text box at the top for the new layer's name. Enter stores the new layer",
             "and its name.",
             "",
             "Load:",
             "Lists all layers in the list box. Clicking a layer shows the file selector. Opening a drawing",
             "places it in the current drawing on the chosen layer.",
             "",
             "Save:",
             "Lists all layers in the list box. Clicking a layer shows the file selector.",
             "",
             "Note: The layers are displayed in the list box as follows;",
             "first whether the layer holds objects (Yes or No),",
             "then its state (On when displayed, Off when hidden, WK for the working layer),",
             "then the layer's name.",
         })},
        {"Line Width Menu Items:",
         joined({
             "The menu lists the choices 1 to 8. Each corresponds to a colour, which is shown in the Line",
             "Color and Style box. The numbers are the line widths of the printout, 1 the thinnest and 8 the",
             "thickest.",
         })},
        {"Line Style Menu Items:",
         joined({
             "The menu lists the line types. The choice is shown in the Line Color and Style box.",
             "Lines of the non-solid types sometimes seem not to meet at corners; this is only a display",
             "problem and does not show on the printout.",
             "The styles are as follows;",
             "Solid:______________________________",
             "Dash:__ __ __ __ __ __ __ __ __ __ __ _",
             "Dot:......................................................",
             "Dash-Dot:__ . __ . __ . __ . __ . __ . __ .",
             "Dash-Dot-Dot:__ . . __ . . __ . . __ . . __ . .",
         })},
        {"Undo:", joined({
                      "Undo:",
                      "Undoes the last data that you entered into the program.",
                      "",
                  })},
        {"Redo:", joined({
                      "Redo:",
                      "Redoes the last undo.",
                  })},
        {"Interface Text Boxes:",
         joined({
             "Entry Display(Do not click on box):",
             "Prompted-for information is shown here.",
             "",
             "NOTE: Entering distances in the input textbox;",
             "In the Feet and Inches, 2 Place Feet and 4 Place Inches modes, feet and inches are typed as",
             "12'3.5 (twelve feet three and a half inches), 12' (twelve feet) or 3.5 (three and a half",
             "inches). 12.292' or 147.500 give the same result as 12'3.5.",
             "In the metric modes only the value is typed.",
             "With the Comma Metric menu item on, all output has a comma in place of the decimal point; that",
             "item works only in the metric modes.",
             "A decimal point or a comma may be typed, with the same result, in any of the numeric modes.",
             "",
             "Ortho: ",
             "Shows the current drawing angle. Click the box and enter a new angle to change it. Entering",
             "\"m\" or \"M\" asks for the beginning and the end of a match line and sets the angle to match",
             "that line. Degrees, minutes and seconds may be entered too: 35 degrees, 34 minutes and 23",
             "seconds are typed as 35'34\"23.",
             "",
             "Text: ",
             "Shows the current text rotation. It is changed the same way, also by \"m\" or \"M\" and a match",
             "line.",
             "",
             "Associate:",
             "Shows the current associate rotation. Click the box and enter a new rotation to change it.",
             "",
             "Hatch:",
             "Shows the current hatch rotation. Click the box and enter a new rotation to change it.",
             "",
             "Snap %: ",
             "Shows the current snap percentage. Click the box and enter a new percentage to change it.",
             "",
             "Line Color and Style: ",
             "Shows the current line colour and style settings.",
         })},
        {"Interface Buttons:",
         joined({
             "NOTE: All distances are relative coordinates.",
             "Every point may be entered with a left click, with a snap function, or by moving the mouse",
             "pointer away from the last point in the wanted direction, typing the distance and pressing",
             "Enter. Do not click the entry box: simply begin to type, and the keys appear in it.",
             "This works wherever the prompt asks for a point or a distance.",
             "",
             "ZmLast: (Returns the screen to the last zoom value)",
             "ZmWindow: (Increases the size of all visible objects)",
             "ZmAll: (Fits all visible objects on the screen)",
             "ZmOut: (Reduces the size of all visible objects)",
             "Note: The arrow keys will scroll the drawing in the direction of the arrow key pressed.",
             "",
             "Blank/Off or Blank/On:",
             "Turns the blank line on or off. Clicking the button while it reads \"Blank/Off\" starts a line",
             "function and saves the current state. Blank lines can then be drawn from a reference point to a",
             "new point, at which the last function resumes. For example, to place a circle at a point B that",
             "lies 36 inches from a point A: click C2 (2pt. Circle), then Blank/Off, then SP (Snap Point) and",
             "point A; move the cursor toward B, type 36 and press Enter; then click Blank/On. The 2pt. Circle",
             "function goes on at B, where the radius is given by moving the cursor and typing it. The",
             "function is useful for inserting associates at an exact place.",
             "",
             "Ortho/Off or Ortho/On: ",
             "While the button reads \"Ortho/On\", cursor movement is held to the angle in the Angle display.",
             "While it reads \"Ortho/Off\", the cursor moves freely.",
             "",
             "SP:",
             "Snap to a point and ellipse foci",
             "",
             "SO:",
             "Snap to an object",
             "",
             "SM:",
             "Snap to the midpoint of a line, circle or arc",
             "",
             "SI:",
             "Snap to an intersection",
             "",
             "ST:",
             "Snap tangent to an arc, circle or ellipse",
             "",
             "SN:",
             "Snap perpendicular to an object",
             "",
             "SF:",
             "Snap to a percentage of an object",
             "",
             "(All snap functions are active for one mouse click on the screen only.",
             "Any prompted-for point may be entered with a snap. The results vary, so some experimenting is",
             "advised.)",
             "Note: Holding down Ctrl while left-clicking snaps to a point; holding down Shift while",
             "left-clicking snaps to an object.",
             "",
             "LI:",
             "Line",
             "A continuous function. It begins with a left click or a snap. Each next point comes from a",
             "left click, a snap, or the cursor's direction and a typed distance. The line goes on from the",
             "last point in the same way.",
             "",
             "C2:",
             "2pt. Circle",
             "Begins with a left click or a snap. The radius point comes from a left click, a snap, or the",
             "cursor's direction and a typed distance.",
             " ",
             "C3:",
             "3pt. Circle (No keyboard entry)",
             "All three points come from left clicks or snaps.",
             "",
             "A2:",
             "2pt. Arc",
             "Begins with a left click or a snap. The radius point comes from a left click, a snap, or the",
             "cursor's direction and a typed distance. The end of the arc comes from a left click or a snap.",
             "",
             "A3:",
             "3pt. Arc (No keyboard entry)",
             "All three points come from left clicks or snaps.",
             "",
             "CV:",
             "Curve (A series of tangent arcs) (No keyboard entry)",
             "All points come from left clicks or snaps.",
             "",
             "EL:",
             "Ellipse",
             "The beginning of the first axis comes from a left click or a snap. The end of the first axis",
             "and the end of the second axis come from a left click, a snap, or the cursor's direction and a",
             "typed distance.",
             "",
             "PT:",
             "Point",
             "",
             "PO:",
             "Polygon",
             "The number of sides is shown in the prompt and is changed by typing a number and pressing Enter",
             "(maximum 64). The centre comes from a left click or a snap, the vertex from a left click, a",
             "snap, or the cursor's direction and a typed distance.",
             "",
             "DTL:",
             "Double Tangent Line",
             "Draws a line tangent to two circles or arcs once they are selected, on the side of them",
             "nearest to the last place clicked while selecting them. Select the smallest last.",
             "",
             "TP:",
             "Text Place",
             "Puts the program in Text Place mode. The prompt guides you.",
             "",
             "TE:",
             "Text Edit",
             "Puts the program in Text Edit mode. Clicking a line of text or a dimension opens it for",
             "editing.",
             "",
             "DO:",
             "Ortho Dimension",
             "Snap functions give the two points. The distance is measured at the current ortho angle. You",
             "are then asked for the offset, given as a typed distance or by a click. Snapping to a next",
             "point continues the dimension.",
             "",
             "DR:",
             "Radial Dimension",
             "Click near a circle or an arc, then click on the screen to give the offset.",
             "",
             "DA:",
             "Angular Dimension",
             "Snap functions give the vertex, the first ray and the second ray. The offset point is then",
             "given by a click.",
             "",
             "DL:",
             "Leader",
             "Puts the program in Leader(Pointer) mode: type the leader's text and press Enter, then click",
             "three times: the starting point of the pointer, the shoulder point, and then left or right of",
             "the shoulder for the side of the text. Enter alone gives a leader without text.",
             "",
             "OS:",
             "Object Select",
             "Clicking an object selects it for editing or for creating an associate. A toggle: clicking a",
             "selected object deselects it.",
             "",
             "WS:",
             "Window Select",
             "A window placed around objects selects them for editing or for creating an associate.",
             "",
             "WF:",
             "Window Select(Filtered)",
             "Shows the filter settings form. A window placed around objects then selects only the objects",
             "whose properties match those set in the Filter Settings form.",
             "",
             "SL:",
             "Select Last",
             "Selects the last object or objects created in the program.",
         })},
        {"Edit Menu Items:",
         joined({
             "Hide Menu:",
             "Hides the Edits menu.",
             "",
             "Break:",
             "Object break. Several parallel lines can be broken at the same time. On an arc or a circle the",
             "part removed runs clockwise from the first break point to the second.",
             "",
             "Trim:",
             "Object trim. Several lines or arcs can be trimmed at once when all trim to the same object.",
             "The objects to trim are selected with Object Select (OS). When trimming to an arc or a circle",
             "there are two possible trim points, and the one closest to where the trim-to object was clicked",
             "is taken. Select an arc near the end to keep, a line on the side to keep.",
             "",
             "Stretch:",
             "Object stretch. Select all objects to be moved or stretched. Objects wholly inside the window",
             "are moved, objects partly inside it are stretched.",
             "",
             "Copy:",
             "Object copy. The offset may be typed. After the first copy, a click repeats it, or type the",
             "number of further copies.",
             "",
             "Concentric Copy:",
             "A positive number gives a larger copy, a negative number a smaller one. Arcs and circles only.",
             "",
             "Radial Copy:",
             "Copies the selected objects in a circle around a radius point.",
             "",
             "Mirror Copy: ",
             "Makes a mirror image of the selected objects on the other side of a reference line.",
             "",
             "Move: ",
             "Moves objects. The offset may be typed.",
             "",
             "Rotate: ",
             "Rotates objects.",
             "",
             "Scale: ",
             "Scales objects. Linear and radial dimensions are not scaled, so that a detail with its",
             "dimensions and text can be enlarged while its dimensions stay right. To recalculate the",
             "dimensions after scaling, select the objects and move them slightly with Stretch, with all",
             "their points selected.",
             "",
             "Fillet: ",
             "Rounds the intersection of two lines, of a line and an arc, or of two arcs. Select the objects",
             "with Object Select (OS), clicking each as far from the intersection as possible. In this mode",
             "the fillet radius is changed by typing a new radius and pressing Enter.",
             "",
             "Delete:",
             "Deletes the selected objects.",
             "",
             "3pt. Radial Copy:",
             "Asks for three points, which form the rotation angle of the first copy, then for the number of",
             "copies (the objects being copied included), and repeats the angular copy until that many",
             "copies exist.",
             "",
             "3pt. Rotate:",
             "Asks for three points, which form the rotation angle.",
             "",
             "Change Properties:",
             "Changes the layer, colour and style of the selected objects.",
             "",
             "Deselect All:",
             "Deselects all selected objects.",
             "",
             "Intersection:",
             "Click near the intersection of two pairs of lines. Move the cursor until the wanted",
             "configuration shows and click a second time: the intersection is trimmed to what is shown.",
             "Do not click the lines beyond their ends.",
             "",
             "Quit Current Function:",
             "The same as pressing the Esc key.",
         })},
    }};
    return topics;
}

// Walks the topics in order and returns the first whose caption is the same character for
// character: case, blanks and the closing colon count. "Undo:" finds its topic, "Undo" does not.
// Should two topics ever share a caption, only the earlier one can be reached this way.
const HelpTopic* helpTopicCaptioned(std::string_view caption) {
    // The loop variable has to be a reference. With a copy, the address returned below would be
    // that of a local object gone at the end of the step, instead of an element of the lasting
    // array.
    for (const HelpTopic& t : helpTopics())
        if (t.caption == caption) return &t;
    // No topic has this caption. The caller has to test for null before using the result.
    return nullptr;
}

} // namespace pel
