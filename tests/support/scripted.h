// Scripted stand-ins for the platform: they record what the program asked and
// answer from a script the test sets up. An unscripted question fails the test.
#pragma once

#include "model/state.h"
#include "platform/quiet.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace pel::test {

struct AskedMessage {
    std::string text;
    MsgButtons buttons;
    MsgIcon icon;
    std::string title;
};

class ScriptedDialogs : public Dialogs {
public:
    // Answers, used in order; each kind of question has its own queue.
    std::deque<MsgResult> messageAnswers;
    std::deque<std::optional<std::string>> inputAnswers;
    std::deque<std::optional<std::string>> openAnswers;
    std::deque<std::optional<std::string>> saveAnswers;
    std::deque<std::optional<FontChoice>> fontAnswers;
    std::deque<bool> printerSetupAnswers;
    std::vector<std::string> printerSetupProposals;

    // What was asked.
    std::vector<AskedMessage> messages;
    std::vector<std::string> inputPrompts, inputTitles, inputDefaults;
    std::vector<FileRequest> openRequests;
    std::vector<FileRequest> saveRequests;
    int fontRequests = 0;

    MsgResult messageBox(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title) override;
    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    std::optional<std::string> openFile(const FileRequest& request) override;
    std::optional<std::string> saveFile(const FileRequest& request) override;
    std::optional<FontChoice> chooseFont(const FontChoice& initial) override;
    bool printerSetup(const std::string& proposedFile) override;
};

class RecordingHost : public WindowHost {
public:
    int popups = 0, filterShows = 0, filterHides = 0, helpShows = 0, auxCloses = 0, ends = 0;
    void popupEditsMenu() override { ++popups; }
    void showFilterDialog() override { ++filterShows; }
    void hideFilterDialog() override { ++filterHides; }
    void showHelpWindow() override { ++helpShows; }
    void closeAuxiliaryWindows() override { ++auxCloses; }
    void endProgram() override { ++ends; }
};

// A Letter page, portrait, printable 8 by 10.5 inches, that records what is
// printed on it.
class FixedPrinter : public Printer {
public:
    PageInfo info{true, 11520, 15120, 1, 12240};
    struct Stroke {
        float x1, y1, x2, y2;
        int width;
        friend bool operator==(const Stroke&, const Stroke&) = default;
    };
    std::vector<Stroke> lines, points;
    std::vector<PrintedText> texts;
    int begun = 0, ended = 0, orientation = 0, penWidth = 0;
    std::string refuseBegin; // when set, no document can begin, for this reason
    std::string file;        // the file the page goes into; empty for paper

    PageInfo page() const override { return info; }
    void setOrientation(int o) override { orientation = o; }
    bool beginDocument(std::string& why) override {
        if (!refuseBegin.empty()) {
            why = refuseBegin;
            return false;
        }
        ++begun;
        return true;
    }
    void setPenWidth(int w) override { penWidth = w; }
    void line(float x1, float y1, float x2, float y2) override { lines.push_back({x1, y1, x2, y2, penWidth}); }
    void point(float x, float y) override { points.push_back({x, y, x, y, penWidth}); }
    void text(const PrintedText& t) override { texts.push_back(t); }
    bool endDocument(std::string&) override {
        ++ended;
        return true;
    }
    std::string outputFile() const override { return file; }
};

// The user's documents folder as the scripted desktop reports it.
inline constexpr const char* DocumentsFolder = "/home/pat/Documents";

// A state with scripted services plugged in. `load` runs the window's load
// handler, as the program does before the user can act.
struct TestApp {
    AppState s;
    QuietSurface surface;
    ScriptedDialogs dialogs;
    MemorySettingsStore store;
    QuietClipboard clipboard;
    FixedPrinter printer;
    RecordingHost host;

    explicit TestApp(bool load = true);
    TestApp(const TestApp&) = delete;
    TestApp& operator=(const TestApp&) = delete;
};

} // namespace pel::test
