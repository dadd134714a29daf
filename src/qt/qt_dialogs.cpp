// Message boxes, input boxes and the common dialogs as Qt's own non-native
// widgets, so that tests can find and answer them.
#include "qt/qt_dialogs.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace pel {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }

// The program's prompts break their lines with LF CR (and a few with CR LF):
// either pair is one break on screen, and the next line starts at the margin.
QString shownLines(const std::string& s) {
    QString text = q(s);
    text.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// The extension a save adds to a typed name that has none: the first
// pattern's ("pmd" for "Pelmora Drawing (*.pmd)|*.pmd"), or none.
std::string filterExtension(const std::string& filter) {
    const size_t bar = filter.find('|');
    if (bar == std::string::npos) return {};
    const std::string pattern = filter.substr(bar + 1, filter.find_first_of("|;", bar + 1) - bar - 1);
    if (!pattern.starts_with("*.")) return {};
    const std::string extension = pattern.substr(2);
    return extension.find_first_of("*?.") == std::string::npos ? extension : std::string();
}

// The path with ".extension" added when its file name has no "." at all, by
// the rule the file dialog adds its own; otherwise as typed.
QString withExtension(const QString& path, const QString& extension) {
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (name.isEmpty() || name.contains(QLatin1Char('.'))) return path;
    return path + QLatin1Char('.') + extension;
}

// A message box that knows whether the user left it without a button: Esc
// and the frame's close button would otherwise click its escape button (No
// of Yes and No), and a question left so would be answered.
class LeavableBox final : public QMessageBox {
public:
    explicit LeavableBox(QWidget* parent) : QMessageBox(parent) {}
    bool left() const { return left_; }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->matches(QKeySequence::Cancel)) left_ = true;
        QMessageBox::keyPressEvent(e);
    }
    // Also sent as a button closes the box; then the button answers.
    void closeEvent(QCloseEvent* e) override {
        if (!clickedButton()) left_ = true;
        QMessageBox::closeEvent(e);
    }

private:
    bool left_ = false;
};

} // namespace

MsgResult QtDialogs::messageBox(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title) {
    LeavableBox box(parent_);
    box.setObjectName(QStringLiteral("MsgBox"));
    box.setWindowTitle(q(title));
    // Messages carry file names and values read from files: shown as
    // written, never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(shownLines(text));
    switch (icon) {
    case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    }
    switch (buttons) {
    case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    const int answer = box.exec();
    if (box.left()) return MsgResult::Cancel;
    switch (answer) {
    case QMessageBox::Ok: return MsgResult::Ok;
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    default: return MsgResult::Cancel;
    }
}

std::optional<std::string> QtDialogs::inputBox(const std::string& prompt, const std::string& title,
                                               const std::string& defaultText) {
    QInputDialog dlg(parent_);
    dlg.setObjectName(QStringLiteral("InputBox"));
    dlg.setOption(QInputDialog::NoButtons, false);
    dlg.setWindowTitle(q(title));
    dlg.setLabelText(shownLines(prompt));
    dlg.setTextValue(q(defaultText));
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    return dlg.textValue().toStdString();
}

std::string QtDialogs::toQtFilter(const std::string& filter) {
    // Pairs of description and pattern; Qt wants the descriptions, which
    // carry their patterns in parentheses, one per line.
    std::string out;
    size_t start = 0;
    int field = 0;
    while (start <= filter.size()) {
        size_t bar = filter.find('|', start);
        if (bar == std::string::npos) bar = filter.size();
        if (field % 2 == 0) {
            if (!out.empty()) out += ";;";
            out += filter.substr(start, bar - start);
        }
        ++field;
        start = bar + 1;
    }
    return out;
}

std::optional<std::string> QtDialogs::runFileDialog(const FileRequest& r, bool save) {
    QFileDialog dlg(parent_, q(r.title), q(r.initialFolder), q(toQtFilter(r.filter)));
    dlg.setObjectName(QStringLiteral("cdlOne"));
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save && !r.overwritePrompt) dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    // The dialog adds it before it asks about overwriting, so the question
    // names the file that will be written.
    if (save) dlg.setDefaultSuffix(q(filterExtension(r.filter)));
    if (!r.fileName.empty()) dlg.selectFile(q(r.fileName));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    return dlg.selectedFiles().first().toStdString();
}

std::optional<std::string> QtDialogs::openFile(const FileRequest& r) { return runFileDialog(r, false); }
std::optional<std::string> QtDialogs::saveFile(const FileRequest& r) { return runFileDialog(r, true); }

std::optional<FontChoice> QtDialogs::chooseFont(const FontChoice& initial) {
    QFont font(q(initial.name));
    if (initial.size > 0) font.setPointSizeF(initial.size);
    font.setBold(initial.bold);
    font.setItalic(initial.italic);
    font.setUnderline(initial.underline);
    QFontDialog dlg(font, parent_);
    dlg.setObjectName(QStringLiteral("cdlOne"));
    dlg.setOption(QFontDialog::DontUseNativeDialog, true);
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    const QFont f = dlg.selectedFont();
    return FontChoice{f.family().toStdString(), f.pointSizeF(), f.bold(), f.italic(), f.underline()};
}

// Qt's own print dialog stands in for the setup dialog: the printer or a PDF
// file, the paper and the orientation. It never prints.
bool QtDialogs::printerSetup(const std::string& proposedFile) {
    if (!printer_) return false;
    QPrintDialog dlg(printer_, parent_);
    dlg.setObjectName(QStringLiteral("cdlOne"));
    dlg.setWindowTitle(QStringLiteral("Printer Setup"));
    dlg.setOptions(QAbstractPrintDialog::PrintToFile);
    // The PDF file's box: our own proposal until the user has chosen a file.
    auto* file = dlg.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (file && printer_->outputFileName().isEmpty() && !proposedFile.empty()) file->setText(q(proposedFile));
    // It only chooses the printer, so its accept button does not say Print.
    if (auto* box = dlg.findChild<QDialogButtonBox*>())
        if (QPushButton* ok = box->button(QDialogButtonBox::Ok)) {
            ok->setText(QStringLiteral("OK"));
            // A name typed without an extension becomes a PDF file's name
            // before the dialog checks it and asks about overwriting, which
            // happens when OK is clicked, by mouse or key.
            if (file)
                QObject::connect(ok, &QAbstractButton::pressed, file, [file] {
                    if (file->isEnabled()) file->setText(withExtension(file->text(), QStringLiteral("pdf")));
                });
        }
    return dlg.exec() == QDialog::Accepted;
}

} // namespace pel
