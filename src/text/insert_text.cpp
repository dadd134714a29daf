// Insert Text File: the lines of a plain text file placed as left-justified texts
// stacked down from a clicked point.
#include "text/insert_text.h"

#include "core/status.h"
#include "display/primitives.h"
#include "display/redraw.h"
#include "files/file_io.h"
#include "files/file_names.h"
#include "files/record_codec.h"
#include "model/current_function.h"
#include "model/function_names.h"
#include "model/numbers.h"
#include "model/object_table.h"
#include "model/routines.h"
#include "model/state.h"
#include "model/utf8.h"
#include "text/pending_text.h"

#include <algorithm>
#include <cstdio>

namespace pel {

namespace {

// Overlong forms, surrogates and values past the last code point are not
// UTF-8 but a legacy file that happens to look like it.
bool validUtf8(std::string_view b) {
    for (size_t i = 0; i < b.size();) {
        const size_t len = utf8CharacterAt(b, i);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

// How a text file's characters are written, as its byte-order mark says.
enum class Mark { None, Utf8, Utf16Le, Utf16Be };

Mark markOf(std::string_view head) {
    if (head.substr(0, 3) == "\xEF\xBB\xBF") return Mark::Utf8;
    if (head.substr(0, 2) == "\xFF\xFE") return Mark::Utf16Le;
    if (head.substr(0, 2) == "\xFE\xFF") return Mark::Utf16Be;
    return Mark::None;
}

size_t markBytes(Mark m) { return m == Mark::None ? 0 : m == Mark::Utf8 ? 3 : 2; }

// UTF-16 as UTF-8; a half of a pair alone, or an odd last byte, is no
// character and becomes the replacement character.
std::string utf16ToUtf8(std::string_view b, bool bigEndian) {
    constexpr char32_t Replacement = 0xFFFD;
    std::string out;
    out.reserve(b.size());
    const auto unit = [&](size_t i) -> char32_t {
        const auto hi = static_cast<unsigned char>(b[bigEndian ? i : i + 1]);
        const auto lo = static_cast<unsigned char>(b[bigEndian ? i + 1 : i]);
        return static_cast<char32_t>(hi << 8 | lo);
    };
    size_t i = 0;
    for (; i + 2 <= b.size(); i += 2) {
        const char32_t u = unit(i);
        if (u >= 0xD800 && u < 0xDC00 && i + 4 <= b.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        appendUtf8(out, u >= 0xD800 && u < 0xE000 ? Replacement : u);
    }
    if (i < b.size()) appendUtf8(out, Replacement);
    return out;
}

enum class LinesRead { Read, Failed, TooLong };

// The file's bytes up to the end of its 1000th line (or its end). A line that
// runs past what any text can hold ends the reading at once, so a file
// without line ends is never taken into memory whole.
LinesRead readLeadingLines(std::FILE* f, std::string& bytes) {
    constexpr size_t Chunk = 64 * 1024;
    std::string chunk(Chunk, '\0');
    size_t unit = 1;
    bool bigEndian = false;
    size_t pos = 0;
    bool started = false;
    size_t lineQuarters = 0;
    int ends = 0;
    char32_t previous = 0;
    for (;;) {
        const size_t got = std::fread(chunk.data(), 1, Chunk, f);
        if (got == 0) break;
        bytes.append(chunk.data(), got);
        if (!started) {
            // A mark is read in the first chunk whole: a file reads in full
            // chunks until its end.
            const Mark m = markOf(bytes);
            unit = m == Mark::Utf16Le || m == Mark::Utf16Be ? 2 : 1;
            bigEndian = m == Mark::Utf16Be;
            pos = markBytes(m);
            started = true;
        }
        for (; pos + unit <= bytes.size(); pos += unit) {
            const auto b0 = static_cast<unsigned char>(bytes[pos]);
            const char32_t u = unit == 1   ? b0
                               : bigEndian ? char32_t(b0 << 8 | static_cast<unsigned char>(bytes[pos + 1]))
                                           : char32_t(static_cast<unsigned char>(bytes[pos + 1]) << 8 | b0);
            // A CR LF pair ends one line, not two.
            const bool pairEnd = u == '\n' && previous == '\r';
            previous = u;
            if (pairEnd) continue;
            if (ends == TextFileLines::Rows) {
                bytes.resize(pos);
                return LinesRead::Read;
            }
            if (u == '\r' || u == '\n') {
                ++ends;
                lineQuarters = 0;
                continue;
            }
            // The fewest characters the line can hold, in quarters: an ASCII
            // byte or a whole UTF-16 unit is one, any other byte at least a
            // quarter of one (UTF-8 takes four bytes at most), half a pair a
            // half.
            lineQuarters += unit == 1 ? (u < 0x80 ? 4 : 1) : (u >= 0xD800 && u < 0xE000 ? 2 : 4);
            if (lineQuarters > 4 * MaxFieldBytes) return LinesRead::TooLong;
        }
    }
    return std::ferror(f) ? LinesRead::Failed : LinesRead::Read;
}

void message(AppState& s, const std::string& text) {
    s.platform.dialogs->messageBox(text, MsgButtons::Ok, MsgIcon::Exclamation, AppTitle);
}

} // namespace

std::optional<TextFileText> textFileLines(std::string_view bytes) {
    // A byte-order mark says how the file is written; it is no character.
    const Mark mark = markOf(bytes);
    bytes.remove_prefix(markBytes(mark));
    std::string decoded;
    if (mark == Mark::Utf16Le || mark == Mark::Utf16Be) {
        decoded = utf16ToUtf8(bytes, mark == Mark::Utf16Be);
        bytes = decoded;
    }
    const bool utf8 = mark != Mark::None || validUtf8(bytes);
    TextFileText out;
    size_t start = 0;
    while (start < bytes.size() && out.lines.size() < TextFileLines::Rows) {
        size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string_view raw = bytes.substr(start, end - start);
        // The drawing file keeps a text in Windows-1252 with a 16-bit length.
        const std::string stored = utf8 ? utf8ToCp1252(raw) : std::string(raw);
        if (stored.size() > MaxFieldBytes) return std::nullopt;
        if (mark == Mark::None) {
            out.lines.push_back(utf8 ? std::string(raw) : cp1252ToUtf8(raw));
        } else {
            // A marked file's text is the code page's: what it lacks is "?".
            const auto asked = [](std::string_view t) { return std::count(t.begin(), t.end(), '?'); };
            out.replaced += static_cast<int32_t>(asked(stored) - asked(raw));
            out.lines.push_back(cp1252ToUtf8(stored));
        }
        start = end;
        if (start < bytes.size()) {
            if (bytes[start] == '\r' && start + 1 < bytes.size() && bytes[start + 1] == '\n') ++start;
            ++start;
        }
    }
    return out;
}

void insertTextFile(AppState& s) {
    FileRequest rq;
    rq.title = "Open Text File";
    rq.initialFolder = dialogFolder(s, s.folders.textFileFolder);
    rq.filter = "Text File (*.txt)|*.txt";
    const std::optional<std::string> path = s.platform.dialogs->openFile(rq);
    if (!path || path->empty()) return;
    s.folders.textFileFolder = folderOf(*path);
    std::string bytes;
    {
        FileFacts facts;
        ReadRefusal refusal;
        FileHandle f = openForReading(*path, &facts, &refusal);
        if (!f) {
            message(s, std::string("The text file could not be read") + unreadableTail(refusal));
            return;
        }
        // Its size is known before a byte is read: a file no drawing could
        // take is turned away whole.
        if (facts.size > MaxTextFileBytes) {
            message(s, TextFileTooLargeMessage);
            return;
        }
        switch (readLeadingLines(f.get(), bytes)) {
        case LinesRead::Read: break;
        case LinesRead::Failed: message(s, TextFileUnreadableMessage); return;
        case LinesRead::TooLong: message(s, TextLineTooLongMessage); return;
        }
    }
    std::optional<TextFileText> text = textFileLines(bytes);
    if (!text) {
        message(s, TextLineTooLongMessage);
        return;
    }
    TextFileLines& t = s.textFile;
    t.insertTextLines = std::move(text->lines);
    t.insertTextReplaced = text->replaced;
    t.insertTextLastLine = static_cast<int16_t>(static_cast<int>(t.insertTextLines.size()) - 1);
    startFunctionInstead(s, fn::InsertText, 1);
    s.platform.pic1->setForeColor(Colour::White);
    stepDone(s);
}

void insertTextPreview(AppState& s) {
    CommandState& c = s.cmd;
    if (c.step != 1) return;
    c.anchorX = c.cursorX;
    c.anchorY = c.cursorY;
    const float spacing = static_cast<float>(s.settings.textSize * 1.4);
    s.platform.pic1->restoreFromBacking();
    for (const std::string& line : s.textFile.insertTextLines) {
        s.ui.text1 = line;
        drawPendingText(s);
        c.anchorY += spacing;
    }
    s.ui.focus = Focus::Pic1;
}

void insertTextClick(AppState& s) {
    UndoGroup group(s);
    CommandState& c = s.cmd;
    const float spacing = static_cast<float>(s.settings.textSize * 1.4);
    s.platform.pic1->restoreFromBacking();
    const std::vector<std::string>& lines = s.textFile.insertTextLines;
    const int32_t count = static_cast<int32_t>(lines.size());

    // Every line is written and checked before any is committed: a file goes
    // in whole or not at all.
    bool fits = group.reserve(count, count);
    if (fits) {
        const int32_t first = s.objects.nextObjectIndex;
        float y = c.cursorY;
        int32_t written = 0;
        for (; written < count && fits; ++written) {
            s.ui.text1 = lines[static_cast<size_t>(written)];
            appendText(s, TextStand::Inserted, {c.cursorX, y},
                       measureTextWidth(s, s.settings.fontName, s.settings.textSize, s.ui.text1));
            fits = rowWithinBound(s.objects[s.objects.nextObjectIndex]);
            ++s.objects.nextObjectIndex;
            y += spacing;
        }
        s.objects.nextObjectIndex = first;
        if (!fits) {
            // The rows written past the drawing go as they came: an open
            // clears only up to the row being drawn.
            clearRowsPast(s.objects.rows, static_cast<size_t>(first),
                          static_cast<size_t>(first) + static_cast<size_t>(written));
            message(s, TextFileBeyondBoundMessage);
        } else {
            for (int32_t i = 0; i < count; ++i) commitNewRow(s);
            if (const int32_t n = s.textFile.insertTextReplaced; n > 0 && count > 0)
                message(s,
                        intText(n) + (n == 1 ? " character of the text file is" : " characters of the text file are") +
                            " not in the drawing's code page and " + (n == 1 ? "was" : "were") + " stored as \"?\".");
        }
    }
    c.step = 0;
    returnToBaseFunction(c);
    redrawAll(s);
    s.ui.focus = Focus::Pic1;
}

// The record of the function this file runs.
namespace {

constexpr StepPrompt InsertTextPrompts[] = {
    {1, StepPrompt::Exact, "(Enter insertion point of text:)"},
};

} // namespace

const FunctionRecord InsertTextFunction{
    .name = fn::InsertText,
    .click = insertTextClick,
    .preview = insertTextPreview,
    .ortho = {.onMove = false},
    .prompts = InsertTextPrompts,
    .blankReentry = BlankReentry::Point,
    .snaps = {.objectNearestAt = EveryStep, .pointKeptAt = EveryStep, .midpointKeptAt = EveryStep},
};

} // namespace pel
