// Where the user's settings live, the clipboard and the printer's page on Qt.
#pragma once

#include "platform/services.h"

#include <QString>
#include <memory>
#include <string>

class QBuffer;
class QPainter;
class QPdfWriter;
class QPrinter;

namespace pel {

// The file of the user's settings under the user's configuration folder, one
// file per application name, in Qt's test folder when tests run.
std::string userSettingsFile(const std::string& app);

// The user's documents folder, or the home folder when there is none.
std::string userDocumentsFolder();

class QtClipboard : public Clipboard {
public:
    void clear() override;
    void setText(const std::string& text) override;
};

// The system's default printer, or a PDF file when there is none: one
// QPrinter for the run, at 600 device pixels to the inch on any device. A PDF
// page is made in memory and replaces the chosen file in one step once it is
// complete, so a print that fails anywhere leaves the earlier file whole.
class QtPrinter : public Printer {
public:
    QtPrinter();
    ~QtPrinter() override;
    PageInfo page() const override;
    void setOrientation(int orientation) override;
    bool beginDocument(std::string& why) override;
    void setPenWidth(int devicePixels) override;
    void line(float x1, float y1, float x2, float y2) override;
    void point(float x, float y) override;
    void text(const PrintedText& t) override;
    bool endDocument(std::string& why) override;
    std::string outputFile() const override;
    QPrinter* printer() { return printer_.get(); }

private:
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QBuffer> pdfBytes_;
    std::unique_ptr<QPdfWriter> pdfWriter_;
    QString pdfPath_;
    std::unique_ptr<QPainter> painter_;
    int penWidth_ = 1;
};

} // namespace pel
