// Insert Text File: the lines a file gives, their placing and their undo.
#include "text_app.h"

#include "dxf/dxf_import.h"
#include "dxf/dxf_support.h"
#include "files/drawing_file.h"
#include "files/file_test_support.h"
#include "model/modes.h"
#include "support/file_calls.h"
#include "text/insert_text.h"

#include <QTemporaryDir>

#include <fstream>
#include <functional>

using namespace pel;
using namespace pel::test;

namespace {

std::string writeFile(const QTemporaryDir& dir, const std::string& name, const std::string& bytes) {
    const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

} // namespace

// UTF-16 of an ASCII text, little- or big-endian, with its mark.
std::string utf16(const std::string& ascii, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : ascii) out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    return out;
}

TEST(TextFileLines, LineEndsAndEncodings) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
        int32_t replaced = 0;
    } cases[] = {
        {"CR LF, LF and CR", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a last line ending adds none", "a\r\n", {"a"}},
        {"empty lines count", "\n\nx", {"", "", "x"}},
        {"an empty file", "", {}},
        {"UTF-8", "caf\xC3\xA9", {"caf\xC3\xA9"}},
        {"UTF-8 without a mark keeps what the code page lacks, as ever", "\xCE\xA9", {"\xCE\xA9"}},
        {"Windows-1252", "caf\xE9 \x80", {"caf\xC3\xA9 \xE2\x82\xAC"}},
        {"a byte-order mark is no character", "\xEF\xBB\xBFok", {"ok"}},
        {"UTF-8 with a mark: what the code page lacks is ?",
         "\xEF\xBB\xBF\xCE\xA9=? \xE2\x82\xAC\r\n\xF0\x9F\x99\x82",
         {"?=? \xE2\x82\xAC", "?"},
         2},
        {"UTF-8 with a mark: a stray byte is ?",
         "\xEF\xBB\xBF"
         "a\xFF"
         "b",
         {"a?b"},
         1},
        {"UTF-16 LE", utf16("one\r\ntwo", false), {"one", "two"}},
        {"UTF-16 BE", utf16("one\rtwo\n", true), {"one", "two"}},
        {"UTF-16 LE beyond Latin",
         std::string("\xFF\xFE\xE9\x00\xAC\x20\xA9\x03\x3D\xD8\x00\xDE\x0A\x00", 14),
         {"\xC3\xA9\xE2\x82\xAC??"},
         2},
        {"UTF-16 BE: half a pair and an odd last byte", std::string("\xFE\xFF\xD8\x3D\x00\x41\x00", 7), {"?A?"}, 2},
    };
    for (const Case& c : cases) {
        const auto text = textFileLines(c.bytes);
        ASSERT_TRUE(text) << c.name;
        EXPECT_EQ(text->lines, c.lines) << c.name;
        EXPECT_EQ(text->replaced, c.replaced) << c.name;
    }

    std::string many;
    for (int i = 1; i <= 1200; ++i) many += std::to_string(i) + "\r\n";
    const auto text = textFileLines(many);
    ASSERT_EQ(text->lines.size(), 1000u);
    EXPECT_EQ(text->lines.back(), "1000");

    EXPECT_FALSE(textFileLines(std::string(70000, 'x'))) << "too long for a text object";
    EXPECT_FALSE(textFileLines(utf16(std::string(70000, 'x'), false))) << "too long in UTF-16 too";
}

TEST(InsertTextFile, ThreeLinesAtTheClickLeftJustifiedUnrotatedInOneUndoStep) {
    QTemporaryDir dir;
    TextApp t;
    AppState& s = t.s;
    t.app.dialogs.openAnswers.push_back(writeFile(dir, "notes.txt", "one\r\ntwo\r\nthree\r\n"));
    s.settings.textJustification = 1;
    s.settings.textRotation = 30;
    setTextUnderline(s, true);
    t.command("funkli");
    t.command("speca23");
    ASSERT_EQ(t.app.dialogs.openRequests.size(), 1u);
    EXPECT_EQ(t.app.dialogs.openRequests[0].title, "Open Text File");
    EXPECT_EQ(t.app.dialogs.openRequests[0].filter, "Text File (*.txt)|*.txt");
    EXPECT_EQ(s.folders.textFileFolder, dir.path().toStdString());
    EXPECT_EQ(s.cmd.currentFunction, "Insert Text");
    EXPECT_NE(s.ui.caption.find("(Enter insertion point of text:)"), std::string::npos);

    t.pic.clear();
    t.move(10, 20);
    const auto preview = t.pic.texts();
    ASSERT_EQ(preview.size(), 3u);
    EXPECT_DOUBLE_EQ(preview[0].a1, 30) << "the preview shows the current settings";

    const int32_t group = s.undo.undoGroup;
    t.press(10, 20);
    ASSERT_EQ(t.rows(), 3);
    const float ys[] = {20, 87.2f, 154.4f};
    const char* texts[] = {"one", "two", "three"};
    for (int i = 0; i < 3; ++i) {
        const DrawingObject& o = t.row(i + 1);
        SCOPED_TRACE(i);
        EXPECT_EQ(o.text, texts[i]);
        EXPECT_EQ(o.x1, 10);
        EXPECT_FLOAT_EQ(o.y1, ys[i]);
        EXPECT_EQ(o.x4, o.x1);
        EXPECT_EQ(o.y4, o.y1);
        EXPECT_EQ(o.y2, 0);
        EXPECT_EQ(o.startAngle, 0);
        EXPECT_EQ(o.x3, 1) << "the underline carries over";
        EXPECT_FLOAT_EQ(o.radius, TextApp::width(48, texts[i]));
    }
    EXPECT_EQ(s.undo.undoGroup, group + 1);
    EXPECT_EQ(s.cmd.currentFunction, "Line");
    EXPECT_EQ(s.layers.rows[static_cast<size_t>(s.settings.workingLayer)].layerUsed, "Yes:");
    t.command("undu");
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(t.row(i).status, Status::Out);
}

TEST(InsertTextFile, RefusalsChangeNothing) {
    QTemporaryDir dir;
    {
        TextApp t; // cancel
        t.app.dialogs.openAnswers.push_back(std::nullopt);
        t.command("speca23");
        EXPECT_EQ(t.s.cmd.currentFunction, "Line");
    }
    {
        TextApp t; // a file that is not there
        t.app.dialogs.openAnswers.push_back(dir.filePath("gone.txt").toStdString());
        t.command("speca23");
        EXPECT_EQ(t.messages(), std::vector<std::string>{TextFileUnreadableMessage});
        EXPECT_EQ(t.s.cmd.currentFunction, "Line");
    }
    {
        TextApp t; // a table too full for every line: none goes in
        t.app.dialogs.openAnswers.push_back(writeFile(dir, "three.txt", "a\nb\nc"));
        t.s.objects.nextObjectIndex = ObjectTable::MaxObjects - 1;
        const int32_t position = t.s.undo.undoPosition;
        t.command("speca23");
        t.press(10, 20);
        EXPECT_EQ(t.messages(), std::vector<std::string>{DrawingFullMessage});
        EXPECT_EQ(t.s.objects.nextObjectIndex, ObjectTable::MaxObjects - 1);
        EXPECT_EQ(t.s.undo.undoPosition, position);
        EXPECT_EQ(t.s.cmd.currentFunction, "Line");
    }
    {
        TextApp t; // an empty file stores nothing
        t.app.dialogs.openAnswers.push_back(writeFile(dir, "empty.txt", ""));
        const int32_t group = t.s.undo.undoGroup;
        t.command("speca23");
        EXPECT_EQ(t.s.textFile.insertTextLastLine, -1);
        t.press(10, 20);
        EXPECT_EQ(t.rows(), 0);
        EXPECT_EQ(t.s.undo.undoGroup, group);
    }
}

// A file in the root folder: the next Open Text File starts there, as the
// other file dialogs do, not in the documents folder as if none was chosen.
TEST(InsertTextFile, AFileInTheRootFolderIsWhereTheNextDialogOpens) {
    ServedFile served("/a.txt", 3, 3, 'x');
    CallsInForce inForce(served);
    TextApp t;
    t.app.dialogs.openAnswers.push_back("/a.txt");
    t.command("speca23");
    ASSERT_EQ(t.s.textFile.insertTextLines, std::vector<std::string>{"xxx"});
    EXPECT_EQ(t.s.folders.textFileFolder, "/");
    t.esc();
    t.app.dialogs.openAnswers.push_back(std::nullopt);
    t.command("speca23");
    ASSERT_EQ(t.app.dialogs.openRequests.size(), 2u);
    EXPECT_EQ(t.app.dialogs.openRequests[1].initialFolder, "/");
}

// A file whose lines would reach beyond the bound adds nothing and leaves
// nothing past the drawing either; nor do the opens after it, which clear
// the rows past the new drawing up to the row the old one was drawing in.
TEST(InsertTextFile, ARefusalBeyondTheBoundAndTheOpensAfterItLeaveTheRowsPastTheDrawingAsAFreshTable) {
    TextApp t;
    AppState& s = t.s;
    const std::filesystem::path dir = ownFolder();
    const auto rowsPastTheDrawing = [&s] {
        std::vector<int32_t> out;
        for (int32_t i = s.objects.nextObjectIndex; i < static_cast<int32_t>(s.objects.rows.size()); ++i)
            if (!(s.objects[i] == DrawingObject{})) out.push_back(i);
        return out;
    };
    for (int i = 0; i < 3; ++i) t.addRow(line(0, static_cast<float>(i), 10, static_cast<float>(i)));

    // The second line, ten capitals at this height, runs past the bound.
    s.settings.textSize = 2e8f;
    writeBytes(dir / "far.txt", "a\nABCDEFGHIJ\nb");
    t.app.dialogs.openAnswers.push_back((dir / "far.txt").string());
    t.command("speca23");
    t.press(0, 0);
    EXPECT_EQ(t.messages(), std::vector<std::string>{TextFileBeyondBoundMessage});
    EXPECT_EQ(s.objects.nextObjectIndex, 4);
    EXPECT_EQ(rowsPastTheDrawing(), std::vector<int32_t>{});

    writeBytes(dir / "one.pmd", objectRecord(header()) + objectRecord(line(0, 0, 5, 5)));
    writeBytes(dir / "one.dxf", dxfFile(entitiesSection({{0, "LINE"}, {11, "1"}})));
    const std::pair<const char*, std::function<bool()>> opens[] = {
        {"Open Drawing", [&] { return readDrawing(s, (dir / "one.pmd").string()).ok(); }},
        {"Open DXF", [&] { return importDxf(s, (dir / "one.dxf").string()).ok(); }},
    };
    for (const auto& [name, open] : opens) {
        SCOPED_TRACE(name);
        // A row being drawn, as a function's appender writes it before
        // the row is taken into the drawing.
        for (int i = 0; i < 3; ++i) t.addRow(line(0, 0, 1, 1));
        newRow(s) = line(1, 1, 2, 2);
        ASSERT_TRUE(open());
        EXPECT_EQ(rowsPastTheDrawing(), std::vector<int32_t>{});
    }
}

// A file without line ends is turned away after little of it is read: by its
// size before a byte when it tells its size, else as soon as its first line
// passes what a text can hold.
TEST(InsertTextFile, AFileWithoutLineEndsIsRefusedAfterReadingLittle) {
    constexpr uint64_t Huge = 300'000'000;
    struct Case {
        const char* what;
        uint64_t claimed; // the size the file says it has
        const char* message;
        uint64_t mostRead;
    } cases[] = {
        {"a file that tells its size", Huge, TextFileTooLargeMessage, 0},
        {"a file that does not", 0, TextLineTooLongMessage, 1u << 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ServedFile file("/served/one line.txt", c.claimed, Huge, 'x');
        const CallsInForce inForce(file);
        TextApp t;
        t.app.dialogs.openAnswers.push_back("/served/one line.txt");
        t.command("speca23");
        EXPECT_EQ(t.messages(), std::vector<std::string>{c.message});
        EXPECT_LE(file.bytesRead, c.mostRead);
        EXPECT_EQ(t.s.cmd.currentFunction, "Line");
        EXPECT_TRUE(t.s.textFile.insertTextLines.empty());
    }
}

TEST(InsertTextFile, AUtf16FileIsStoredInTheCodePageAndTheClosingMessageCountsWhatItLacks) {
    QTemporaryDir dir;
    TextApp t;
    // "Ωmega ≥ 1" and "café" in UTF-16 LE: Ω and ≥ are not in the code page.
    const std::string bytes("\xFF\xFE\xA9\x03m\0e\0g\0a\0 \0\x65\x22 \0001\0\r\0\n\0c\0a\0f\0\xE9\0", 32);
    t.app.dialogs.openAnswers.push_back(writeFile(dir, "unicode.txt", bytes));
    t.command("speca23");
    EXPECT_TRUE(t.messages().empty()) << "said when the lines are stored";
    t.press(10, 20);
    ASSERT_EQ(t.rows(), 2);
    EXPECT_EQ(t.row(1).text, "?mega ? 1");
    EXPECT_EQ(t.row(2).text, "caf\xC3\xA9");
    EXPECT_EQ(t.messages(),
              std::vector<std::string>{
                  "2 characters of the text file are not in the drawing's code page and were stored as \"?\"."});
}
