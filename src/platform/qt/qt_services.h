// The per-user settings store, the clipboard and the printer's page on Qt.
#pragma once

#include "platform/services.h"

#include <QString>
#include <memory>

class QPrinter;

namespace pel {

// QSettings in INI form under the user's configuration folder, one file per
// application name; sections are groups. A path given explicitly (tests) is
// used as the file instead.
class QtSettingsStore : public SettingsStore {
public:
    explicit QtSettingsStore(QString iniPath = {}) : iniPath_(std::move(iniPath)) {}
    std::string get(const std::string& app, const std::string& section, const std::string& key,
                    const std::string& defaultValue = {}) const override;
    void save(const std::string& app, const std::string& section, const std::string& key,
              const std::string& value) override;

private:
    QString iniPath_;
};

class QtClipboard : public Clipboard {
public:
    void clear() override;
    void setText(const std::string& text) override;
};

class QtPrinter : public Printer {
public:
    QtPrinter();
    ~QtPrinter() override;
    PageInfo page() const override;
    QPrinter* printer() { return printer_.get(); }

private:
    std::unique_ptr<QPrinter> printer_;
};

} // namespace pel
