// Message and input boxes and the common dialogs as Qt's own (non-native)
// widgets, so they look alike everywhere and a test can find and answer them.
#pragma once

#include "platform/dialogs.h"

class QWidget;
class QPrinter;

namespace pel {

class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    void setPrinter(QPrinter* printer) { printer_ = printer; }

    MsgResult messageBox(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title) override;
    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    std::optional<std::string> openFile(const FileRequest& request) override;
    std::optional<std::string> saveFile(const FileRequest& request) override;
    std::optional<FontChoice> chooseFont(const FontChoice& initial) override;
    bool printerSetup(const std::string& proposedFile) override;

    // "Pelmora Drawing (*.pmd)|*.pmd" -> "Pelmora Drawing (*.pmd)"; pairs
    // become separate filters.
    static std::string toQtFilter(const std::string& filter);

private:
    std::optional<std::string> runFileDialog(const FileRequest& request, bool save);
    QWidget* parent_;
    QPrinter* printer_ = nullptr;
};

} // namespace pel
