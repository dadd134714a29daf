/*
 * Backs stored settings, clipboard text and the printer's page with Qt objects. Settings calls
 * each open their own QSettings and drop it on return, so no values are held here between calls.
 * The printer is chosen once, at construction, while its page layout is read afresh on request.
 */
#include "platform/qt/qt_services.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSettings>

namespace pel {

namespace {

std::unique_ptr<QSettings> open(const QString& iniPath, const std::string& app) {
    // With an explicit path `app` is ignored, so two applications using the same section and key
    // share one value.
    if (!iniPath.isEmpty()) return std::make_unique<QSettings>(iniPath, QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Pelmora"),
                                       QString::fromStdString(app));
}

// The slash is QSettings' group separator: "View" and "Zoom" give "View/Zoom", key Zoom under
// [View].
QString groupKey(const std::string& section, const std::string& key) {
    return QString::fromStdString(section) + QLatin1Char('/') + QString::fromStdString(key);
}

} // namespace

std::string QtSettingsStore::get(const std::string& app, const std::string& section, const std::string& key,
                                 const std::string& defaultValue) const {
    auto settings = open(iniPath_, app);
    const QVariant v = settings->value(groupKey(section, key));
    // Only a missing key gives the default; a stored empty string comes back empty.
    if (!v.isValid()) return defaultValue;
    return v.toString().toStdString();
}

void QtSettingsStore::save(const std::string& app, const std::string& section, const std::string& key,
                           const std::string& value) {
    auto settings = open(iniPath_, app);
    settings->setValue(groupKey(section, key), QString::fromStdString(value));
}

void QtClipboard::clear() {
    if (auto* cb = QGuiApplication::clipboard()) cb->clear();
}

void QtClipboard::setText(const std::string& text) {
    if (auto* cb = QGuiApplication::clipboard()) cb->setText(QString::fromStdString(text));
}

QtPrinter::QtPrinter() {
    if (!QPrinterInfo::defaultPrinter().isNull()) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
}

// Defined here because deleting the printer needs the complete QPrinter, which the header only
// declares.
QtPrinter::~QtPrinter() = default;

PageInfo QtPrinter::page() const {
    PageInfo info;
    if (!printer_) return info;
    const QPageLayout layout = printer_->pageLayout();
    const QRectF paint = layout.paintRect(QPageLayout::Point);
    // Points to twips: 20 to a point.
    info.available = true;
    // Margins are excluded: 595 points less two of 20 give 555 * 20 = 11100.
    info.scaleWidth = paint.width() * 20;
    info.scaleHeight = paint.height() * 20;
    info.orientation = layout.orientation() == QPageLayout::Landscape ? 2 : 1;
    return info;
}

} // namespace pel
