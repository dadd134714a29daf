// The user's settings file, the documents folder, the clipboard and the printer
// as Qt gives them.
#include "qt/qt_services.h"

#include "files/file_io.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace pel {

std::string userSettingsFile(const std::string& app) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return (folder + QStringLiteral("/Pelmora/") + QString::fromStdString(app) + QStringLiteral(".ini")).toStdString();
}

std::string userDocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents.toStdString();
    return QDir::homePath().toStdString();
}

void QtClipboard::clear() {
    if (auto* cb = QGuiApplication::clipboard()) cb->clear();
}

void QtClipboard::setText(const std::string& text) {
    if (auto* cb = QGuiApplication::clipboard()) cb->setText(QString::fromStdString(text));
}

QtPrinter::QtPrinter() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    printer_->setResolution(DotsPerInch);
    printer_->setFullPage(false);
    // Without a printer the page goes to a PDF file, chosen in Printer Setup.
    if (QPrinterInfo::defaultPrinter().isNull()) printer_->setOutputFormat(QPrinter::PdfFormat);
}

QtPrinter::~QtPrinter() {
    if (painter_ && painter_->isActive()) painter_->end();
}

PageInfo QtPrinter::page() const {
    PageInfo info;
    const QPageLayout layout = printer_->pageLayout();
    const QRectF paint = layout.paintRect(QPageLayout::Point);
    // Points to twips: 20 to a point.
    info.available = true;
    info.scaleWidth = paint.width() * 20;
    info.scaleHeight = paint.height() * 20;
    info.paperWidth = layout.fullRect(QPageLayout::Point).width() * 20;
    info.orientation = layout.orientation() == QPageLayout::Landscape ? 2 : 1;
    return info;
}

void QtPrinter::setOrientation(int orientation) {
    printer_->setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool QtPrinter::beginDocument(std::string& why) {
    if (printer_->outputFormat() == QPrinter::PdfFormat && printer_->outputFileName().isEmpty()) {
        why = "No printer or PDF file is chosen: choose one in Printer Setup.";
        return false;
    }
    QPaintDevice* device = printer_.get();
    pdfPath_.clear();
    if (printer_->outputFormat() == QPrinter::PdfFormat) {
        // The file is named in full, as the user is told where it went.
        pdfPath_ = QFileInfo(printer_->outputFileName()).absoluteFilePath();
        if (!QFileInfo(QFileInfo(pdfPath_).absolutePath()).isDir()) {
            why = "The file " + pdfPath_.toStdString() + " cannot be written: its folder does not exist.";
            return false;
        }
        pdfBytes_ = std::make_unique<QBuffer>();
        pdfBytes_->open(QIODevice::WriteOnly);
        pdfWriter_ = std::make_unique<QPdfWriter>(pdfBytes_.get());
        pdfWriter_->setResolution(DotsPerInch);
        pdfWriter_->setPageLayout(printer_->pageLayout());
        pdfWriter_->setTitle(printer_->docName());
        device = pdfWriter_.get();
    }
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(device)) {
        painter_.reset();
        pdfWriter_.reset();
        pdfBytes_.reset();
        why = printer_->outputFormat() == QPrinter::PdfFormat
                  ? "The file " + printer_->outputFileName().toStdString() + " cannot be written."
                  : std::string("The printer cannot be reached.");
        return false;
    }
    painter_->setRenderHint(QPainter::Antialiasing, true);
    painter_->setBrush(Qt::NoBrush);
    penWidth_ = 1;
    return true;
}

void QtPrinter::setPenWidth(int devicePixels) { penWidth_ = devicePixels; }

namespace {
// Twips from the printable area's corner to its device pixels.
constexpr double DevicePerTwip = Printer::DotsPerInch / 1440.0;
QPointF device(float x, float y) { return {x * DevicePerTwip, y * DevicePerTwip}; }
} // namespace

void QtPrinter::line(float x1, float y1, float x2, float y2) {
    if (!painter_) return;
    painter_->setPen(QPen(Qt::black, penWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter_->drawLine(device(x1, y1), device(x2, y2));
}

void QtPrinter::point(float x, float y) {
    if (!painter_) return;
    painter_->setPen(QPen(Qt::black, penWidth_, Qt::SolidLine, Qt::RoundCap));
    painter_->drawPoint(device(x, y));
}

void QtPrinter::text(const PrintedText& t) {
    if (!painter_ || !(t.height > 0)) return;
    QFont f(QString::fromStdString(t.face));
    // In points, which unlike pixels take a fraction: a small text keeps its
    // size to the drawing as closely as a large one.
    f.setPointSizeF(t.height * 72.0 / DotsPerInch);
    f.setUnderline(t.underline);
    painter_->save();
    painter_->setFont(f);
    painter_->setPen(Qt::black);
    // The string turns counter-clockwise as seen about its top-left corner.
    painter_->translate(t.x, t.y);
    painter_->rotate(-t.escapement / 10.0);
    painter_->drawText(QPointF(0, painter_->fontMetrics().ascent()), QString::fromStdString(t.text));
    painter_->restore();
}

std::string QtPrinter::outputFile() const { return pdfPath_.toStdString(); }

bool QtPrinter::endDocument(std::string& why) {
    if (!painter_) return true;
    const bool ended = painter_->end();
    painter_.reset();
    if (!pdfWriter_) {
        // The printer's own state tells a job the system dropped on the way,
        // which the painter's end does not.
        const QPrinter::PrinterState state = printer_->printerState();
        const bool sent = ended && state != QPrinter::Error && state != QPrinter::Aborted;
        if (!sent) why = "The page could not be finished.";
        return sent;
    }
    pdfWriter_.reset();
    const QByteArray bytes = pdfBytes_->data();
    const bool complete = ended && pdfBytes_->isOpen() && bytes.trimmed().endsWith("%%EOF");
    pdfBytes_.reset();
    const std::string file = pdfPath_.toStdString();
    if (!complete) {
        why = "The page could not be finished; the file " + file + " was left as it was.";
        return false;
    }
    // The file layer writes a file beside it, checks every write, the flush
    // and the close, and only then moves it over the earlier one.
    std::string reason;
    if (!replaceFile(file, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), reason)) {
        why = "The file " + file + " could not be written (" + reason +
              "); a file of that name from before is kept as it was.";
        return false;
    }
    return true;
}

} // namespace pel
