// Modal message and input boxes and the common dialogs, as the program asks
// for them. Qt stands in on the desktop; tests answer from a script.
#pragma once

#include <optional>
#include <string>

namespace pel {

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Information, Exclamation, Critical, Question };
enum class MsgResult { Ok, Cancel, Yes, No };

struct FileRequest {
    std::string title; // the dialog's caption; the file code reads its mode from it
    std::string initialFolder;
    std::string fileName; // proposed name
    std::string filter;   // "Description (*.ext)|*.ext" pairs joined by '|'; a save adds the first
                          // pattern's extension to a typed name that has none
    bool overwritePrompt = false;
};

struct FontChoice {
    std::string name;
    double size = 0;
    bool bold = false, italic = false, underline = false;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // The button chosen; Cancel, whatever the buttons, when the user leaves
    // the box by Esc or its close button: a Yes/No question so left is
    // answered neither Yes nor No.
    virtual MsgResult messageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                 const std::string& title) = 0;
    // nullopt when the user cancels.
    virtual std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                                const std::string& defaultText) = 0;
    // Full path of the chosen file, nullopt when cancelled.
    virtual std::optional<std::string> openFile(const FileRequest& request) = 0;
    virtual std::optional<std::string> saveFile(const FileRequest& request) = 0;
    virtual std::optional<FontChoice> chooseFont(const FontChoice& initial) = 0;
    // The printer setup dialog; false when cancelled. `proposedFile` is the
    // PDF file it offers while none has been chosen.
    virtual bool printerSetup(const std::string& proposedFile) = 0;
};

} // namespace pel
