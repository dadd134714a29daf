#include "text/insert_text.h"

#include "core/status.h"
#include "display/primitives.h"
#include "display/redraw.h"
#include "files/file_io.h"
#include "files/record_codec.h"
#include "model/current_function.h"
#include "model/function_names.h"
#include "model/object_table.h"
#include "model/routines.h"
#include "model/state.h"
#include "text/pending_text.h"

#include <cstdio>

namespace pel {

namespace {

bool validUtf8(std::string_view b) {
    size_t i = 0;
    while (i < b.size()) {
        const unsigned char c = static_cast<unsigned char>(b[i]);
        int more = 0;
        unsigned int cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            more = 1, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            more = 2, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            more = 3, cp = c & 0x07;
        } else {
            return false;
        }
        if (i + static_cast<size_t>(more) >= b.size()) return false;
        for (int k = 1; k <= more; ++k) {
            const unsigned char d = static_cast<unsigned char>(b[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Overlong forms, surrogates and values past the last code point are
        // not UTF-8 but a legacy file that happens to look like it.
        const unsigned int least[] = {0, 0x80, 0x800, 0x10000};
        if (cp < least[more] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += static_cast<size_t>(more) + 1;
    }
    return true;
}

// The file's bytes up to the end of its 1000th line (or its end).
std::optional<std::string> readLeadingLines(const std::string& path) {
    FileHandle f = openForReading(path);
    if (!f) return std::nullopt;
    std::string bytes;
    int ends = 0;
    int previous = -1;
    for (int c; (c = std::fgetc(f.get())) != EOF;) {
        // A CR LF pair ends one line, not two.
        if (c == '\n' && previous == '\r') {
            bytes += static_cast<char>(c);
            previous = c;
            continue;
        }
        if (ends == TextFileLines::Rows) break;
        bytes += static_cast<char>(c);
        if (c == '\r' || c == '\n') ++ends;
        previous = c;
    }
    if (std::ferror(f.get())) return std::nullopt;
    return bytes;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

void message(AppState& s, const char* text) {
    s.platform.dialogs->messageBox(text, MsgButtons::Ok, MsgIcon::Exclamation, AppTitle);
}

} // namespace

std::optional<std::vector<std::string>> textFileLines(std::string_view bytes) {
    // A byte-order mark says how the file is written; it is no character.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    const bool utf8 = validUtf8(bytes);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size() && lines.size() < TextFileLines::Rows) {
        size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string_view raw = bytes.substr(start, end - start);
        std::string line = utf8 ? std::string(raw) : cp1252ToUtf8(raw);
        // The drawing file keeps a text in Windows-1252 with a 16-bit length.
        if (utf8ToCp1252(line).size() > MaxFieldBytes) return std::nullopt;
        lines.push_back(std::move(line));
        start = end;
        if (start < bytes.size()) {
            if (bytes[start] == '\r' && start + 1 < bytes.size() && bytes[start + 1] == '\n') ++start;
            ++start;
        }
    }
    return lines;
}

void insertTextFile(AppState& s) {
    FileRequest rq;
    rq.title = "Open Text File";
    rq.initialFolder = s.folders.textFileFolder;
    rq.filter = "Text File (*.txt)|*.txt";
    const std::optional<std::string> path = s.platform.dialogs->openFile(rq);
    if (!path || path->empty()) return;
    s.folders.textFileFolder = folderOf(*path);
    const std::optional<std::string> bytes = readLeadingLines(*path);
    if (!bytes) {
        message(s, TextFileUnreadableMessage);
        return;
    }
    std::optional<std::vector<std::string>> lines = textFileLines(*bytes);
    if (!lines) {
        message(s, TextLineTooLongMessage);
        return;
    }
    TextFileLines& t = s.textFile;
    t.insertTextLines = std::move(*lines);
    t.insertTextLastLine = static_cast<int16_t>(static_cast<int>(t.insertTextLines.size()) - 1);
    startFunction(s.cmd, fn::InsertText, 1);
    s.platform.pic1->setForeColor(Colour::White);
    refreshStatus(s);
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
    bool fits = ensureRoom(s, count);
    if (fits) {
        const int32_t first = s.objects.nextObjectIndex;
        float y = c.cursorY;
        for (int32_t i = 0; i < count && fits; ++i) {
            s.ui.text1 = lines[static_cast<size_t>(i)];
            s.work.workX[1] = c.cursorX;
            s.work.workY[1] = y;
            s.work.textWidth = measureTextWidth(s, s.settings.fontName, s.settings.textSize, s.ui.text1);
            appendText(s);
            fits = rowWithinBound(s.objects[s.objects.nextObjectIndex]);
            ++s.objects.nextObjectIndex;
            y += spacing;
        }
        s.objects.nextObjectIndex = first;
        if (!fits) {
            message(s, TextFileBeyondBoundMessage);
        } else {
            for (int32_t i = 0; i < count; ++i) commitNewRow(s);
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
    .orthoOnMove = false,
    .prompts = InsertTextPrompts,
    .blankReentry = BlankReentry::Point,
};

} // namespace pel
